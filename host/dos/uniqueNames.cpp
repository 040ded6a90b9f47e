#include "host/dos/uniqueNames.h"

#include <algorithm>
#include <cstdio>

namespace {

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
}

bool isNameCharacter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

bool isHexDigit(char ch) {
    return (ch >= '0' && ch <= '9') || (upper(ch) >= 'A' && upper(ch) <= 'F');
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

std::string upperName(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), upper);
    return out;
}

} // namespace

bool validUniqueForm(UniqueNameForm form) {
    auto valid = [](std::string_view part, size_t most) {
        return part.size() <= most && std::all_of(part.begin(), part.end(), isNameCharacter);
    };
    return valid(form.prefix, 7) && valid(form.extension, 3);
}

int uniqueDigits(UniqueNameForm form) {
    return 8 - int(form.prefix.size());
}

std::string uniqueNameOf(UniqueNameForm form, uint32_t value) {
    char digits[9];
    int count = uniqueDigits(form);
    uint32_t mask = count >= 8 ? 0xFFFFFFFFu : (1u << (4 * count)) - 1;
    std::snprintf(digits, sizeof digits, "%0*X", count, unsigned(value & mask));
    std::string name = upperName(form.prefix) + digits;
    if (!form.extension.empty()) name += "." + upperName(form.extension);
    return name;
}

bool hasUniqueForm(std::string_view name, UniqueNameForm form) {
    size_t digits = size_t(uniqueDigits(form));
    size_t length = form.prefix.size() + digits;
    if (!form.extension.empty()) length += 1 + form.extension.size();
    if (name.size() != length || !sameName(name.substr(0, form.prefix.size()), form.prefix))
        return false;
    std::string_view hex = name.substr(form.prefix.size(), digits);
    if (!std::all_of(hex.begin(), hex.end(), isHexDigit)) return false;
    if (form.extension.empty()) return true;
    return name[form.prefix.size() + digits] == '.' &&
           sameName(name.substr(length - form.extension.size()), form.extension);
}
