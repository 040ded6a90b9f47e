/*
 * Turns a label or menu key text into plain words for a screen reader, each function building a
 * new string and leaving its input alone.
 */
#include "toolkit/common/describeText.h"

#include "host/access/ScreenNode.h"
#include "toolkit/common/hotLabel.h"

#include <string>

std::string labelName(const char* label) {
    if (!label) return "";
    std::string bare;
    for (const char* c = label; *c; ++c)
        if (*c != hotMark) bare += *c;
    return trimmedScreenText(bare.c_str());
}

std::string labelShortcut(const char* label) {
    const char letter = hotLetterOf(label);
    if (letter == 0) return "";
    return std::string("Alt+") + letter;
}

// Only the hyphen of a modifier at the very start changes, so a hyphen that is itself the key
// stays: "Alt--" gives "Alt+-".
std::string keyTextShortcut(const char* keyText) {
    if (!keyText) return "";
    std::string text = trimmedScreenText(keyText);
    for (const char* modifier : {"Alt-", "Ctrl-", "Shift-"}) {
        const std::string m = modifier;
        if (text.rfind(m, 0) == 0) text[m.size() - 1] = '+';
    }
    return text;
}
