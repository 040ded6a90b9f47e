/*
 * Builds ScreenNode descriptions of the prompt builder's controls. The functions read their
 * control through a const reference and return a fresh node, so a description is a snapshot that
 * must be rebuilt after a change. Those for a control start from controlNode, which fills in role,
 * identity and place, and then add the text, state, action or range of their kind.
 */
#include "promptkit/describePromptkit.h"

#include "promptkit/ColourSwatch.h"
#include "promptkit/EditPane.h"
#include "promptkit/HintBar.h"
#include "promptkit/PaneScrollBar.h"
#include "promptkit/ProgressBar.h"
#include "promptkit/PushButton.h"
#include "promptkit/TextPane.h"
#include "toolkit/common/describeText.h"

#include <algorithm>

// Both corners belong to the rectangle, hence the + 1: x1 = 10 and x2 = 19 give a width of 10.
ScreenRect cornersRect(int x1, int y1, int x2, int y2) {
    return ScreenRect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

namespace {

// A node of the role for a control, which keeps its inclusive corners: its identity and place.
template <class Control> ScreenNode controlNode(Role role, const Control& control) {
    ScreenNode node;
    node.role = role;
    node.id = objectId(&control);
    node.rect = cornersRect(control.x1, control.y1, control.x2, control.y2);
    return node;
}

} // namespace

ScreenNode describeButton(const PushButton& button) {
    ScreenNode node = controlNode(Role::button, button);
    node.name = labelName(button.label);
    node.action = NodeAction::press;
    // A disabled button offers no shortcut, though its label may still mark a hot letter.
    if (button.disabled)
        node.states |= stDisabled;
    else
        node.key = labelShortcut(button.label);
    return node;
}

// Starts as a button, so a disabled swatch keeps stDisabled, then overrides what differs.
ScreenNode describeSwatch(const ColourSwatch& swatch, const std::string& name) {
    ScreenNode node = describeButton(swatch);
    node.role = Role::radio;
    node.name = name;
    node.action = NodeAction::select;
    node.key.clear(); // only a click picks a colour square
    if (swatch.down) node.states |= stChecked;
    return node;
}

// The value and cursor are the caller's, not read from the pane's buffer and cursorOffset, so they
// have to agree with each other.
ScreenNode describePane(const EditPane& pane, const std::string& name, const std::string& value,
                        int cursor) {
    ScreenNode node = controlNode(Role::textBox, pane);
    node.name = name;
    node.value = value;
    node.cursor = cursor;
    node.states |= stMultiLine;
    node.action = NodeAction::setText;
    return node;
}

ScreenNode describeHintBar(const HintBar& bar) {
    ScreenNode node = controlNode(Role::status, bar);
    node.name = trimmedScreenText(bar.hintText);
    node.live = true;
    return node;
}

ScreenNode describeProgress(const ProgressBar& bar) {
    ScreenNode node = controlNode(Role::progressBar, bar);
    node.name = trimmedScreenText(bar.caption);
    node.range.now = int(bar.current);
    node.range.max = int(bar.total);
    return node;
}

ScreenNode describeTextPane(const TextPane& pane) {
    ScreenNode node = controlNode(Role::document, pane);
    node.states |= stReadOnly | stMultiLine;
    int count = 0;
    // A null or empty table leaves the value empty and count 0.
    for (const char* const* line = pane.lines; line && *line; ++line, ++count) {
        if (count) node.value += '\n';
        node.value += screenText(*line);
    }
    node.range.now = pane.delta.y;
    node.range.max = count;
    // setLimits makes limit.y the line count less the rows shown: 50 lines in 20 rows give limit
    // 30, so 20 are visible; 5 lines give limit 0, so 5.
    node.range.visible = std::max(0, count - pane.limit.y);
    return node;
}

ScreenNode describeScrollBar(const PaneScrollBar& bar) {
    ScreenNode node = controlNode(Role::scrollBar, bar);
    node.range.now = bar.value;
    node.range.max = bar.maxValue;
    return node;
}

// No control stands behind this text, so the node's id is left unset.
ScreenNode describeText(const std::string& text, const ScreenRect& rect) {
    ScreenNode node;
    node.role = Role::text;
    node.name = text;
    node.rect = rect;
    return node;
}
