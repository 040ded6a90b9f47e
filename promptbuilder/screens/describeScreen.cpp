/*
 * Builds a tree of nodes afresh from the program's globals at each call. describeKivoranScreen
 * takes the open boxes from OpenBox and the window's controls from mainWindowNodes, drops the
 * controls a box hides, and takes the focus from all but the topmost layer. The pane texts come
 * from spelledPrompt, which reads the stored codes, and previewLines, which renders them. boxNode
 * and boxButton are the pieces from which a box describes itself.
 */
#include "promptbuilder/screens/describeScreen.h"

#include "host/Host.h"
#include "promptbuilder/model/promptModel.h"
#include "promptbuilder/model/promptRender.h"
#include "promptbuilder/screens/InputPane.h"
#include "promptbuilder/screens/PreviewPane.h"
#include "promptbuilder/screens/mainWindow.h"
#include "promptbuilder/screens/programState.h"
#include "promptkit/ColourSwatch.h"
#include "promptkit/HintBar.h"
#include "promptkit/OpenBox.h"
#include "promptkit/PushButton.h"
#include "promptkit/describePromptkit.h"
#include "toolkit/common/describeText.h"

#include <algorithm>
#include <cstring>

namespace {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so the two bytes C3 A9 count
// as one character.
int characters(const std::string& utf8) {
    int count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// The mask keeps the index inside the eight names. The names end in a blank, which the swatch
// hints need and which is unwanted here.
std::string colourName(int ansi) {
    return trimmedScreenText(colourNames[ansi & 7]);
}

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// A colour button tells the colour whose square is shown chosen (latched down), and is told
// again when that changes. (While a box shows an old prompt the colour settings hold that
// prompt's colours, not the ones the window shows.)
ScreenNode colourButton(const PushButton& button, int firstSwatch) {
    ScreenNode node = describeButton(button);
    // If no swatch of the group is down, the value stays as describeButton left it.
    for (int i = firstSwatch; i < firstSwatch + ansiColourCount; ++i)
        if (swatches[i] && swatches[i]->down) node.value = colourName(i % 8);
    node.live = true;
    return node;
}

ScreenNode swatchGroup(const char* name, int first, int groupRect[4]) {
    ScreenNode group;
    group.role = Role::radioGroup;
    group.name = name;
    // The address of the group's first slot serves as its identity, so the two groups differ even
    // though both live in one array.
    group.id = objectId(swatches + first);
    for (int i = first; i < first + ansiColourCount; ++i) {
        if (!swatches[i]) continue;
        group.children.push_back(
            describeSwatch(*swatches[i], std::string(name) + " " + lowered(colourName(i % 8))));
    }
    group.rect = cornersRect(groupRect[0], groupRect[1], groupRect[2], groupRect[3]);
    return group;
}

std::vector<ScreenNode> mainWindowNodes() {
    std::vector<ScreenNode> nodes;
    if (previewPane) {
        ScreenNode preview = describePane(*previewPane, "Preview", previewLines(*previewPane), -1);
        preview.states |= stReadOnly;
        preview.action = NodeAction::none;
        nodes.push_back(std::move(preview));
    }
    if (inputPane) {
        int cursor = -1;
        const std::string text = spelledPrompt(*inputPane, &cursor);
        ScreenNode input = describePane(*inputPane, "Prompt", text, cursor);
        input.states |= stFocused;
        if (previewPane) {
            std::string shown = previewLines(*previewPane);
            // Line breaks become blanks so that the description reads as one line.
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            input.description = "shows as " + (shown.empty() ? std::string("nothing") : shown);
        }
        nodes.push_back(std::move(input));
    }
    for (PushButton* b : codeButtons)
        if (b) nodes.push_back(describeButton(*b));
    // These corners enclose the swatches laid out by createButtons: x runs from 545 to 590 + 39 =
    // 629, and the first group's y from 241 to 241 + 20 * 3 + 15 = 316. Move both together.
    int foregroundArea[4] = {545, 241, 629, 316}, backgroundArea[4] = {545, 357, 629, 432};
    if (foregroundButton) nodes.push_back(colourButton(*foregroundButton, 0));
    nodes.push_back(swatchGroup("Foreground", 0, foregroundArea));
    if (backgroundButton) nodes.push_back(colourButton(*backgroundButton, ansiColourCount));
    nodes.push_back(swatchGroup("Background", ansiColourCount, backgroundArea));
    for (PushButton* b : commandButtons)
        if (b) nodes.push_back(describeButton(*b));
    return nodes;
}

void clearFocus(ScreenNode& node) {
    node.states &= uint16_t(~stFocused);
    for (ScreenNode& child : node.children)
        clearFocus(child);
}

} // namespace

ScreenNode boxNode(const std::string& title, int x1, int y1, int x2, int y2) {
    ScreenNode box;
    box.role = Role::dialog;
    box.name = title;
    box.rect = cornersRect(x1, y1, x2, y2);
    box.states |= stModal;
    return box;
}

ScreenNode boxButton(const PushButton& button, bool isDefault) {
    ScreenNode node = describeButton(button);
    if (isDefault) node.states |= stDefault | stFocused;
    return node;
}

// Walks the buffer byte by byte up to its zero; a null buffer reads as empty text. With "A" and a
// Date code in the buffer, cursor offset 2 gives "A[Date]" and position 7.
std::string spelledPrompt(const EditPane& pane, int* cursor) {
    std::string text;
    const char* buffer = pane.buffer ? pane.buffer : "";
    for (int i = 0;; ++i) {
        // Tested before the end of the text is, so a cursor standing behind the last byte is also
        // reported. An offset past the zero leaves *cursor as the caller set it.
        if (i == pane.getCursorOffset() && cursor) *cursor = characters(text);
        const auto c = uint8_t(buffer[i]);
        if (c == 0) break;
        if (isPromptCode(c)) {
            // Relies on the codes running on from pcTime in the order of codeButtons, the same
            // pairing insertCode's callers use.
            const PushButton* b = codeButtons[c - pcTime];
            text += "[" + (b ? labelName(b->label) : std::string("?")) + "]";
        } else if (c != pane.delimiter) {
            const char one[2] = {char(c), 0};
            text += screenText(one);
        }
    }
    return text;
}

std::string previewLines(const EditPane& pane) {
    std::string text;
    if (!pane.buffer || !pane.lineStart || !pane.lineLength) return text;
    // Read once, so that all lines show the same moment.
    const DosDateTime now = Host::get().dos.now();
    // lastLine is an index, not a count, hence the inclusive test.
    for (int i = 0; i <= pane.lastLine; ++i) {
        char line[renderBufferSize] = {};
        // The cap leaves room for the closing zero that the cleared array supplies; a negative
        // length copies nothing. The copy is needed because renderPreviewLine expands the codes in
        // place.
        const int length = std::min<int>(pane.lineLength[i], renderBufferSize - 1);
        std::memcpy(line, pane.buffer + pane.lineStart[i], size_t(std::max(length, 0)));
        renderPreviewLine(line, now);
        if (i) text += '\n';
        text += screenText(line);
    }
    // A preview of nothing but blanks and breaks ends up empty, which mainWindowNodes reports as
    // "nothing".
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

ScreenNode describeKivoranScreen() {
    ScreenNode screen;
    screen.role = Role::application;
    screen.name = "Kivoran";
    screen.rect = ScreenRect{0, 0, 640, 480};
    std::vector<ScreenNode> boxes = OpenBox::describeAll();
    std::vector<ScreenNode> main = mainWindowNodes();
    // Added last, because the search for the hint line further down looks at the last child alone.
    if (hintBar) main.push_back(describeHintBar(*hintBar));
    // What a box, or a part of it, covers whole is not on the screen.
    std::vector<ScreenRect> covers;
    // Each rectangle is tested by itself: a control hidden by two of them together, but by neither
    // alone, is still listed.
    for (const ScreenNode& box : boxes) {
        covers.push_back(box.rect);
        for (const ScreenNode& part : box.children)
            covers.push_back(part.rect);
    }
    for (ScreenNode& node : main) {
        const bool covered = std::any_of(covers.begin(), covers.end(), [&](const ScreenRect& r) {
            return r.contains(node.rect);
        });
        if (covered) continue;
        // The input pane is always described as focused, so the focus has to be taken away here
        // while a box has the keys.
        if (!boxes.empty()) clearFocus(node);
        screen.children.push_back(std::move(node));
    }
    // The last box keeps its focus. Writing i + 1 < size() avoids the unsigned wrap that size() -
    // 1 would give with no boxes.
    for (size_t i = 0; i + 1 < boxes.size(); ++i)
        clearFocus(boxes[i]);
    // The hint line is read last, after the boxes.
    ScreenNode hint;
    // The role is checked because the hint bar may be missing or covered, and then another control
    // is last.
    const bool hintShown = !screen.children.empty() && screen.children.back().role == Role::status;
    if (hintShown) {
        hint = std::move(screen.children.back());
        screen.children.pop_back();
    }
    for (ScreenNode& box : boxes)
        screen.children.push_back(std::move(box));
    if (hintShown) screen.children.push_back(std::move(hint));
    return screen;
}
