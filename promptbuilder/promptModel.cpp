#include "promptbuilder/promptModel.h"

#include <cstring>
#include <string>
#include <string_view>

int foregroundColour = defaultForeground;
int backgroundColour = defaultBackground;

const int ansiToScreenColour[8] = {0, 1, 2, 6, 4, 5, 3, 11};

bool defaultColours() {
    return foregroundColour == defaultForeground && backgroundColour == defaultBackground;
}

void setDefaultColours() {
    foregroundColour = defaultForeground;
    backgroundColour = defaultBackground;
}

namespace {

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
}

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// What a code letter stands for in promptText; 0 for a letter DOS does not know.
char codeFor(char letter) {
    switch (upper(letter)) {
    case '$':
        return '$';
    case 'B':
        return '|';
    case 'D':
        return char(pcDate);
    case 'G':
        return '>';
    case 'H':
        return char(pcBackspace);
    case 'L':
        return '<';
    case 'N':
        return char(pcDrive);
    case 'P':
        return char(pcPath);
    case 'Q':
        return '=';
    case 'T':
        return char(pcTime);
    case 'V':
        return char(pcVersion);
    case '_':
        return char(pcNewLine);
    default:
        return 0;
    }
}

// The DOS letter of a promptText byte that needs one, or 0 for a byte shown as itself.
char letterFor(uint8_t ch) {
    switch (ch) {
    case pcTime:
        return 'T';
    case pcDate:
        return 'D';
    case pcPath:
        return 'P';
    case pcVersion:
        return 'V';
    case pcDrive:
        return 'N';
    case pcNewLine:
        return '_';
    case pcEscape:
        return 'E';
    case pcBackspace:
        return 'H';
    case '$':
        return '$';
    case '<':
        return 'L';
    case '=':
        return 'Q';
    case '>':
        return 'G';
    case '|':
        return 'B';
    default:
        return 0;
    }
}

// The number at the start of a two-character field (as many digits as it has, at most two).
int fieldNumber(std::string_view field) {
    int value = 0;
    for (size_t i = 0; i < field.size() && i < 2 && isDigit(field[i]); ++i)
        value = value * 10 + (field[i] - '0');
    return value;
}

void takeColour(int value) {
    if (value >= 30 && value <= 37) foregroundColour = value;
    if (value >= 40 && value <= 47) backgroundColour = value;
}

// rest starts just after an "E" code letter. When it holds one of the two colour forms ("[nnm"
// or "[nn;nnm"), sets the colours and returns how many characters the sequence takes; else 0.
size_t colourSequence(std::string_view rest) {
    if (rest.size() < 4 || rest[0] != '[') return 0;
    if (rest[3] == 'm') {
        takeColour(fieldNumber(rest.substr(1, 2)));
        return 4;
    }
    if (rest.size() >= 7 && rest[3] == ';' && rest[6] == 'm') {
        takeColour(fieldNumber(rest.substr(1, 2)));
        takeColour(fieldNumber(rest.substr(4, 2)));
        return 7;
    }
    return 0;
}

} // namespace

namespace {

bool isRawReplaced(uint8_t ch) {
    return isPromptCode(ch) || ch == '\r' || ch == '\n';
}

// One pass of the parse: text into result (promptTextLimit + 1 bytes), colours as found.
void parseInto(std::string_view in, char* result) {
    std::memset(result, 0, promptTextLimit + 1);
    size_t out = 0;
    size_t i = 0;
    while (i < in.size() && out < promptTextLimit) {
        if (in[i] != '$') {
            // A raw byte in the range of the codes is no DOS code; kept, it would be read as one.
            // A raw line end would end the PROMPT command in AUTOEXEC.BAT and leave the rest of
            // the prompt to run as a command of its own. Either stays one character wide, so
            // that a second parse of the converted prompt finds every colour sequence where the
            // first one did.
            result[out++] = isRawReplaced(uint8_t(in[i])) ? '?' : in[i];
            ++i;
            continue;
        }
        if (i + 1 >= in.size()) break; // a lone "$" at the end
        char letter = in[i + 1];
        i += 2;
        if (upper(letter) == 'E') {
            size_t taken = colourSequence(in.substr(i));
            if (taken == 0) result[out++] = char(pcEscape);
            i += taken;
            continue;
        }
        char code = codeFor(letter);
        if (code == 0) break; // a letter DOS does not know ends the prompt
        result[out++] = code;
    }
}

} // namespace

char* parseDosPrompt(const char* text) {
    static char result[promptTextLimit + 1];
    parseInto(text ? std::string_view(text) : std::string_view(), result);
    // A colour sequence taken out of the text can leave an escape code followed by characters
    // that read as a colour sequence once the prompt is written out. Parsing the written form
    // again until nothing changes gives a prompt that saves and reads back as itself; each
    // round that changes anything takes characters out, so this ends.
    for (;;) {
        char written[dosPromptBufferSize];
        std::memcpy(written, result, sizeof result);
        toDosPrompt(written, sizeof written);
        char again[promptTextLimit + 1];
        parseInto(written, again);
        if (std::memcmp(again, result, sizeof result) == 0) break;
        std::memcpy(result, again, sizeof result);
    }
    return result;
}

void toDosPrompt(char* buffer, size_t capacity) {
    if (capacity == 0) return;
    std::string converted;
    if (!defaultColours()) {
        converted = "$E[4b;3fm";
        converted[4] = char('0' + (backgroundColour - 40));
        converted[7] = char('0' + (foregroundColour - 30));
    }
    size_t length = strnlen(buffer, capacity - 1);
    for (size_t i = 0; i < length; ++i) {
        char letter = letterFor(uint8_t(buffer[i]));
        size_t needed = letter ? 2 : 1;
        if (converted.size() + needed > capacity - 1) break;
        if (letter) {
            converted += '$';
            converted += letter;
        } else {
            converted += buffer[i];
        }
    }
    std::memcpy(buffer, converted.c_str(), converted.size() + 1);
}
