#include "promptbuilder/model/promptCommand.h"

#include <memory>

namespace {

constexpr char ctrlZ = 0x1A;

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
}

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// Whether text starts with word, in any case.
bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (upper(text[i]) != word[i]) return false;
    return true;
}

std::string withSinglePercents(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return out;
}

std::string_view skipBlanks(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    return text.substr(start);
}

// What one line of a batch file sets PROMPT to when DOS runs it: nullopt when it does not.
std::optional<std::string> promptSetBy(std::string_view line) {
    while (!line.empty() && (isBlank(line.front()) || line.front() == '@'))
        line.remove_prefix(1);
    if (startsWithWord(line, "PROMPT")) {
        std::string_view rest = line.substr(6);
        if (!rest.empty() && !isBlank(rest.front()) && rest.front() != '=') return std::nullopt;
        rest = skipBlanks(rest);
        if (!rest.empty() && rest.front() == '=') rest = skipBlanks(rest.substr(1));
        return withSinglePercents(rest);
    }
    if (startsWithWord(line, "SET") && line.size() > 3 && isBlank(line[3])) {
        std::string_view rest = skipBlanks(line.substr(3));
        if (startsWithWord(rest, "PROMPT=")) return withSinglePercents(rest.substr(7));
    }
    return std::nullopt;
}

} // namespace

bool isPromptCommand(std::string_view line) {
    return startsWithWord(line, "PROMPT");
}

std::string promptOfCommand(std::string_view line) {
    size_t start = 0;
    while (start < line.size() && !isBlank(line[start]))
        ++start;
    return withSinglePercents(skipBlanks(line.substr(start)));
}

std::optional<std::string> promptAfterBatch(std::string_view text) {
    text = text.substr(0, text.find(ctrlZ));
    std::optional<std::string> prompt;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::optional<std::string> set = promptSetBy(line)) prompt = std::move(set);
    }
    return prompt;
}

std::optional<std::string> promptAfterAutoexec(DosFiles& files, char drive) {
    // Nothing is on the screen yet and the user asked for nothing: a drive that is not ready (a
    // browser that keeps no storage, a disk that cannot be read) gives no prompt, not an error box.
    DosErrors& errors = files.errors();
    DosErrors::Handler asked =
        errors.exchangeCriticalHandler([](const CriticalError&) { return CriticalAction::fail; });
    std::optional<std::string> text;
    if (std::unique_ptr<DosFile> file =
            files.open(std::string(1, drive) + ":\\AUTOEXEC.BAT", "rb")) {
        text.emplace();
        char chunk[512];
        for (size_t got; (got = file->read(chunk, sizeof chunk)) > 0;)
            text->append(chunk, got);
        if (file->failed()) text.reset();
    }
    errors.exchangeCriticalHandler(std::move(asked));
    if (!text) return std::nullopt;
    return promptAfterBatch(*text);
}
