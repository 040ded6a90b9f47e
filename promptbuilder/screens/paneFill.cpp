#include "promptbuilder/screens/paneFill.h"

#include "promptbuilder/model/promptModel.h"
#include "toolkit/common/wordWrap.h"

#include <algorithm>

namespace {

// The pane types no byte below the first code except the hard line break.
bool typed(uint8_t ch) {
    return ch >= pcTime || ch == uint8_t(hardLineBreak);
}

// Whether the pane lays out the first length bytes of keys in its lines; they are its text
// afterwards, laid out from the first line.
bool holds(EditPane& pane, const std::string& keys, size_t length) {
    return pane.setText(keys.substr(0, length).c_str()) && pane.reflow();
}

} // namespace

std::string paneKeys(const char* promptText, bool forPreview) {
    std::string keys;
    for (const char* p = promptText; p != nullptr && *p != 0; ++p) {
        uint8_t ch = uint8_t(*p);
        if (forPreview && ch == pcNewLine) ch = uint8_t(hardLineBreak);
        if (typed(ch)) keys += char(ch);
    }
    return keys;
}

size_t fillPane(EditPane& pane, const std::string& keys) {
    size_t length = std::min(keys.size(), size_t(std::max<int>(pane.maxLength, 0)));
    // Most prompts fit whole; otherwise the first byte that does not fit ends the text, as the
    // first refusal would have while typing.
    if (!holds(pane, keys, length)) {
        size_t fits = 0;
        while (fits < length && holds(pane, keys, fits + 1))
            ++fits;
        length = fits;
        // The last try was the first that did not fit.
        if (!holds(pane, keys, length)) length = 0;
    }
    pane.moveCursorTo(int(length));
    pane.draw();
    return length;
}
