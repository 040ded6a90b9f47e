#include "promptbuilder/model/promptModel.h"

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

// A colour number: the digits (at most two) from at, and how many there are.
struct ColourNumber {
    int value = 0;
    size_t digits = 0;
};

ColourNumber numberAt(std::string_view text, size_t at) {
    ColourNumber n;
    while (n.digits < 2 && at + n.digits < text.size() && isDigit(text[at + n.digits])) {
        n.value = n.value * 10 + (text[at + n.digits] - '0');
        ++n.digits;
    }
    return n;
}

void takeColour(int value) {
    if (value >= 30 && value <= 37) foregroundColour = value;
    if (value >= 40 && value <= 47) backgroundColour = value;
}

// rest starts just after an escape. The two colour forms are told apart by fixed places: "m" as
// the fourth character ("[nnm") or ";" as the fourth and "m" as the seventh ("[nn;nnm"). Within
// one, each number takes as many characters as it has digits, so "[5mm" ends at its first "m"
// and the second stays text, as it does on the screen. A sequence whose numbers do not lead to
// its "m" is none (ANSI.SYS would not read it as a colour either), so its characters stay text.
// Sets the colours and returns how many characters the sequence takes; 0 for none.
size_t colourSequence(std::string_view rest) {
    if (rest.size() < 4 || rest[0] != '[') return 0;
    const bool shortForm = rest[3] == 'm';
    const bool longForm = rest.size() >= 7 && rest[3] == ';' && rest[6] == 'm';
    if (!shortForm && !longForm) return 0;
    const ColourNumber first = numberAt(rest, 1);
    if (first.digits == 0) return 0;
    size_t at = 1 + first.digits;
    if (rest[at] == 'm') {
        takeColour(first.value);
        return at + 1;
    }
    if (rest[at] != ';') return 0;
    const ColourNumber second = numberAt(rest, at + 1);
    at += 1 + second.digits;
    if (second.digits == 0 || at >= rest.size() || rest[at] != 'm') return 0;
    takeColour(first.value);
    takeColour(second.value);
    return at + 1;
}

constexpr char rawEscape = '\x1b';

bool isRawReplaced(uint8_t ch) {
    return isPromptCode(ch) || ch == '\r' || ch == '\n';
}

// One pass of the parse: text into result (promptTextLimit + 1 bytes), colours as found.
void parseInto(std::string_view in, char* result) {
    std::memset(result, 0, promptTextLimit + 1);
    size_t out = 0;
    size_t i = 0;
    while (i < in.size() && out < promptTextLimit) {
        // DOS shows a raw escape as the escape that $E gives, so it reads the same way, colour
        // sequences included.
        const bool escape =
            in[i] == rawEscape || (in[i] == '$' && i + 1 < in.size() && upper(in[i + 1]) == 'E');
        if (escape) {
            i += in[i] == rawEscape ? 1 : 2;
            size_t taken = colourSequence(in.substr(i));
            if (taken == 0) result[out++] = char(pcEscape);
            i += taken;
            continue;
        }
        if (in[i] != '$') {
            // Any other raw byte in the range of the codes is no DOS code; kept, it would be
            // read as one. A raw line end would end the PROMPT command in AUTOEXEC.BAT and leave
            // the rest of the prompt to run as a command of its own. Either stays one character
            // wide, so that a second parse of the converted prompt finds every colour sequence
            // where the first one did.
            result[out++] = isRawReplaced(uint8_t(in[i])) ? '?' : in[i];
            ++i;
            continue;
        }
        if (i + 1 >= in.size()) break; // a lone "$" at the end
        char code = codeFor(in[i + 1]);
        i += 2;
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
