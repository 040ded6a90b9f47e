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

ScreenRect cornersRect(int x1, int y1, int x2, int y2) {
    return ScreenRect{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

ScreenNode describeButton(const PushButton& button) {
    ScreenNode node;
    node.role = Role::button;
    node.id = objectId(&button);
    node.rect = cornersRect(button.x1, button.y1, button.x2, button.y2);
    node.name = labelName(button.label);
    node.action = NodeAction::press;
    if (button.disabled)
        node.states |= stDisabled;
    else
        node.key = labelShortcut(button.label);
    return node;
}

ScreenNode describeSwatch(const ColourSwatch& swatch, const std::string& name) {
    ScreenNode node = describeButton(swatch);
    node.role = Role::radio;
    node.name = name;
    node.action = NodeAction::select;
    node.key.clear(); // only a click picks a colour square
    if (swatch.down) node.states |= stChecked;
    return node;
}

ScreenNode describePane(const EditPane& pane, const std::string& name, const std::string& value,
                        int cursor) {
    ScreenNode node;
    node.role = Role::textBox;
    node.id = objectId(&pane);
    node.rect = cornersRect(pane.x1, pane.y1, pane.x2, pane.y2);
    node.name = name;
    node.value = value;
    node.cursor = cursor;
    node.states |= stMultiLine;
    node.action = NodeAction::setText;
    return node;
}

ScreenNode describeHintBar(const HintBar& bar) {
    ScreenNode node;
    node.role = Role::status;
    node.id = objectId(&bar);
    node.rect = cornersRect(bar.x1, bar.y1, bar.x2, bar.y2);
    node.name = trimmedScreenText(bar.hintText);
    node.live = true;
    return node;
}

ScreenNode describeProgress(const ProgressBar& bar) {
    ScreenNode node;
    node.role = Role::progressBar;
    node.id = objectId(&bar);
    node.rect = cornersRect(bar.x1, bar.y1, bar.x2, bar.y2);
    node.name = trimmedScreenText(bar.caption);
    node.range.now = int(bar.current);
    node.range.max = int(bar.total);
    return node;
}

ScreenNode describeTextPane(const TextPane& pane) {
    ScreenNode node;
    node.role = Role::document;
    node.id = objectId(&pane);
    node.rect = cornersRect(pane.x1, pane.y1, pane.x2, pane.y2);
    node.states |= stReadOnly | stMultiLine;
    int count = 0;
    for (const char* const* line = pane.lines; line && *line; ++line, ++count) {
        if (count) node.value += '\n';
        node.value += screenText(*line);
    }
    node.range.now = pane.delta.y;
    node.range.max = count;
    node.range.visible = std::max(0, count - pane.limit.y);
    return node;
}

ScreenNode describeScrollBar(const PaneScrollBar& bar) {
    ScreenNode node;
    node.role = Role::scrollBar;
    node.id = objectId(&bar);
    node.rect = cornersRect(bar.x1, bar.y1, bar.x2, bar.y2);
    node.range.now = bar.value;
    node.range.max = bar.maxValue;
    return node;
}

ScreenNode describeText(const std::string& text, const ScreenRect& rect) {
    ScreenNode node;
    node.role = Role::text;
    node.name = text;
    node.rect = rect;
    return node;
}
