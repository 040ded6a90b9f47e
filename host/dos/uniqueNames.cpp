/*
 * Builds and recognises 8.3 names made of a prefix, hex digits that fill the base name to eight
 * characters and an optional extension, with uniqueDigits setting the digit count for both
 * directions.
 */
#include "host/dos/uniqueNames.h"

#include "host/dos/dosNames.h"

#include <algorithm>
#include <cstdio>

namespace {

bool isNameCharacter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

bool isHexDigit(char ch) {
    return (ch >= '0' && ch <= '9') || (dosUpper(ch) >= 'A' && dosUpper(ch) <= 'F');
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
    // An empty prefix leaves eight digits, and shifting a 32-bit value by 32 is undefined, hence
    // the separate full mask. Prefix "AB" leaves six digits, so 0x12345678 gives AB345678.
    uint32_t mask = count >= 8 ? 0xFFFFFFFFu : (1u << (4 * count)) - 1;
    std::snprintf(digits, sizeof digits, "%0*X", count, unsigned(value & mask));
    std::string name = dosUpperName(form.prefix) + digits;
    if (!form.extension.empty()) name += "." + dosUpperName(form.extension);
    return name;
}

bool hasUniqueForm(std::string_view name, UniqueNameForm form) {
    size_t digits = size_t(uniqueDigits(form));
    size_t length = form.prefix.size() + digits;
    if (!form.extension.empty()) length += 1 + form.extension.size();
    // Checking the exact length first keeps the substr calls and the index of the dot below inside
    // the name.
    if (name.size() != length || !sameDosName(name.substr(0, form.prefix.size()), form.prefix))
        return false;
    std::string_view hex = name.substr(form.prefix.size(), digits);
    if (!std::all_of(hex.begin(), hex.end(), isHexDigit)) return false;
    if (form.extension.empty()) return true;
    return name[form.prefix.size() + digits] == '.' &&
           sameDosName(name.substr(length - form.extension.size()), form.extension);
}
