/*
 * Fills a ScreenNode with the role, name, value, states and keys of one control. describeControl
 * finds the control's class by trying casts in turn and passes it to the matching helper. The
 * Described answer tells the caller how to go on: leaf when the node is complete, node when the
 * views inside are still to be described, nothing for what is left out, and notMine for a view
 * that is not handled here. Menus and progress windows add their child nodes themselves.
 * Everything is read from the controls as they are at the time of the call.
 */
#include "toolkit/controls/describeControls.h"

#include "toolkit/common/describeText.h"
#include "toolkit/common/hotLabel.h"
#include "toolkit/common/textTable.h"
#include "toolkit/controls/BevelPanel.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/ChoiceButton.h"
#include "toolkit/controls/ControlGoup.h"
#include "toolkit/controls/CriticalErrorBox.h"
#include "toolkit/controls/Editor.h"
#include "toolkit/controls/FramedTextView.h"
#include "toolkit/controls/MenuBar.h"
#include "toolkit/controls/MenuBox.h"
#include "toolkit/controls/MenuCheckItem.h"
#include "toolkit/controls/PictureView.h"
#include "toolkit/controls/ProgressWindow.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/StatusLine.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/controls/messageBox.h"
#include "toolkit/core/Application.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Dialog.h"

#include <algorithm>
#include <string>

namespace {

Described describeButton(Button& button, ScreenNode& node) {
    node.role = Role::button;
    node.name = labelName(button.label);
    node.action = NodeAction::press;
    // The state is asked of the command, not of the button. A disabled button is given no
    // shortcut, since the key would do nothing.
    if (!button.commandEnabled(button.command))
        node.states |= stDisabled;
    else
        node.key = labelShortcut(button.label);
    if (button.options & ofDefault) node.states |= stDefault;
    return Described::leaf;
}

Described describeChoice(ChoiceButton& choice, ScreenNode& node) {
    node.role = Role::radio;
    node.name = labelName(choice.label);
    node.action = NodeAction::select;
    if (choice.isChecked()) node.states |= stChecked;
    if (choice.disabled)
        node.states |= stDisabled;
    else
        node.key = labelShortcut(choice.label);
    return Described::leaf;
}

// An editor's text as read: the highlight switches (its delimiter) are not text.
std::string editorText(Editor& editor) {
    std::string text;
    for (const char* c = editor.buffer; c && *c; ++c) {
        // The delimiter is cut to its low byte and converted to char so that both sides have the
        // same sign: a byte 0xFE compares equal whether char is signed or not.
        if (*c == char(editor.delimiter & 0xFF)) continue;
        // A carriage return becomes one space, which keeps the words on either side apart and the
        // count of characters unchanged for the cursor.
        text += *c == '\r' ? ' ' : *c;
    }
    // The conversion comes last because the delimiter and the carriage return have to be
    // recognised in the raw bytes.
    return screenText(text.c_str());
}

Described describeEditor(Editor& editor, ScreenNode& node) {
    const std::string text = editorText(editor);
    if (!(editor.options & ofSelectable)) {
        // A frame for a text the program writes, as the survey's question and the message
        // boxes use it: read as text.
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) return Described::nothing;
        node.role = Role::text;
        // Trims spaces at both ends: in "  Yes " first is 2 and the last letter is at 4, so 3
        // characters are taken. The npos test above has already ruled out a text of spaces only.
        node.name = text.substr(first, text.find_last_not_of(' ') - first + 1);
        return Described::leaf;
    }
    node.role = Role::textBox;
    node.value = text;
    node.states |= stMultiLine;
    node.action = NodeAction::setText;
    // The cursor counts the characters before it, the highlight switches left out.
    int cursor = 0;
    // Skips the same bytes as editorText so that the cursor fits the value: with # as the
    // delimiter, offset 4 in "a#b#c" gives 2, the place before c. The loop also stops at the end
    // of the text if the offset lies beyond it.
    for (int i = 0; i < editor.cursorOffset && editor.buffer && editor.buffer[i]; ++i)
        if (editor.buffer[i] != char(editor.delimiter & 0xFF)) ++cursor;
    node.cursor = cursor;
    return Described::leaf;
}

Described describeText(TextView& view, ScreenNode& node) {
    node.name = trimmedScreenText(view.text);
    if (node.name.empty()) return Described::nothing;
    node.role = Role::text;
    return Described::leaf;
}

std::string documentText(const char* const* lines) {
    std::string text;
    for (const char* const* line = lines; line && *line; ++line) {
        // The newline goes before every line but the first, so empty lines keep their place and
        // none is added at the end. Line n of the value is then entry n of the table, which is how
        // delta.y counts.
        if (line != lines) text += '\n';
        text += screenText(*line);
    }
    return text;
}

Described describeScroller(TextScroller& scroller, ScreenNode& node) {
    node.role = Role::document;
    node.states |= stReadOnly | stMultiLine;
    node.value = documentText(scroller.lines);
    int count = 0;
    for (const char* const* line = scroller.lines; line && *line; ++line)
        ++count;
    node.range.now = scroller.delta.y;
    node.range.max = count;
    // The limit is the largest first line, so what remains after it is one screenful: 100 lines
    // with a limit of 85 give 15 visible. The clamps keep the result within 0 and count for a
    // limit that is negative or larger than count.
    node.range.visible = std::max(0, std::min(count, count - scroller.limit.y));
    return Described::leaf;
}

// A menu entry's node: its label (a check entry's without the mark in its first character).
ScreenNode menuEntry(MenuView& menuView, MenuItem& entry, bool onBar, bool menuFocused) {
    ScreenNode node;
    node.id = objectId(&entry);
    const Rect r = menuView.getItemRect(&entry);
    const Point at = menuView.screenPosition();
    // An entry on the bar takes its top and height from the bar itself and only its horizontal
    // extent from the item's rectangle; an entry in an open menu uses the whole rectangle.
    node.rect = ScreenRect{at.x + r.a.x, onBar ? at.y : at.y + r.a.y, r.b.x - r.a.x,
                           onBar ? menuView.size.y + 1 : r.b.y - r.a.y};
    // An entry without a label is a separator. It must return here, because the code below reads
    // the label.
    if (!entry.label) {
        node.role = Role::separator;
        return node;
    }
    auto* check = dynamic_cast<MenuCheckItem*>(&entry);
    node.role = check ? Role::menuItemCheck : Role::menuItem;
    node.name = labelName(check ? entry.label + 1 : entry.label);
    if (check && check->checked()) node.states |= stChecked;
    if (entry.opensSubMenu()) node.states |= stHasPopup;
    node.action = NodeAction::press;
    // A disabled entry gets no key. An enabled one shows its Alt letter on the bar, or its
    // accelerator in an open menu.
    if (menuView.isDisabled(&entry)) {
        node.states |= stDisabled;
    } else if (onBar) {
        node.key = labelShortcut(entry.label);
    } else {
        node.key = keyTextShortcut(entry.keyText);
        // In an open menu the bare hot letter chooses the entry.
        if (node.key.empty() && hotLetterOf(entry.label))
            node.key = std::string(1, hotLetterOf(entry.label));
    }
    if (menuFocused && &entry == menuView.current) node.states |= stFocused;
    return node;
}

Described describeMenu(MenuView& menuView, ScreenNode& node) {
    auto* box = dynamic_cast<MenuBox*>(&menuView);
    // The focus is taken from the menu's own node and given to its current entry, so it has to be
    // read before it is cleared.
    const bool focused = node.has(stFocused);
    node.states &= uint16_t(~stFocused);
    node.role = box ? Role::menu : Role::menuBar;
    // An open menu has no title of its own, so it takes the label of the entry that is current in
    // its parent menu.
    if (box && menuView.parentMenu && menuView.parentMenu->current)
        node.name = labelName(menuView.parentMenu->current->label);
    for (MenuItem* e = menuView.menu ? menuView.menu->items : nullptr; e; e = e->next) {
        ScreenNode entry = menuEntry(menuView, *e, !box, focused);
        // The bar does not show separators; a title that does not fit is not on it.
        if (!box && (entry.role == Role::separator || entry.rect.w <= 0)) continue;
        node.children.push_back(std::move(entry));
    }
    return Described::leaf;
}

Described describeProgress(ProgressWindow& window, ScreenNode& node) {
    node.role = Role::dialog;
    node.name = trimmedScreenText(window.title);
    if (!window.bar || !window.client) return Described::leaf;
    ScreenNode bar;
    bar.role = Role::progressBar;
    bar.id = objectId(window.bar);
    // The node covers the whole client area, not the bar's present size, so its place does not
    // change as the job goes on.
    bar.rect = screenRectOf(*window.client);
    // The bar's width against the room it grows in, as a share of a hundred.
    Rect extent;
    window.client->getExtent(extent);
    const int room = extent.b.x - 2 * window.inset - 10;
    const int done = window.bar->size.x < 0 ? 0 : window.bar->size.x;
    // With a client 210 wide and no inset the room is 200, so a bar of 50 gives 25. Without room
    // the share is 0, which also avoids a division by zero.
    bar.range.now = room > 0 ? std::min(100, done * 100 / room) : 0;
    bar.range.max = 100;
    node.children.push_back(std::move(bar));
    return Described::leaf;
}

bool isErrorBox(View& view) {
    if (&view == criticalErrorBox.dialog) return true;
    const ShownMessageBox shown = shownMessageBox();
    // The kind shares the flag word with the button bits, so it is masked out before it is
    // compared.
    return &view == shown.dialog && (shown.flags & mfKindMask) == mfError;
}

} // namespace

// A cast also accepts derived classes, so a RadioButton is described as a ChoiceButton. A class
// that needs its own description must be tested before its base.
Described describeControl(View& view, ScreenNode& node) {
    if (auto* button = dynamic_cast<Button*>(&view)) return describeButton(*button, node);
    if (auto* choice = dynamic_cast<ChoiceButton*>(&view)) return describeChoice(*choice, node);
    if (auto* group = dynamic_cast<ControlGoup*>(&view)) {
        node.role = Role::radioGroup;
        node.name = trimmedScreenText(group->title);
        return Described::node;
    }
    if (auto* editor = dynamic_cast<Editor*>(&view)) return describeEditor(*editor, node);
    if (auto* text = dynamic_cast<TextView*>(&view)) return describeText(*text, node);
    if (auto* menu = dynamic_cast<MenuView*>(&view)) return describeMenu(*menu, node);
    if (auto* line = dynamic_cast<StatusLine*>(&view)) {
        node.role = Role::status;
        const char* hint = application ? application->getHint(line->helpCtx) : "";
        node.name = trimmedScreenText(hint);
        node.live = true;
        return Described::leaf;
    }
    if (auto* bar = dynamic_cast<ScrollBar*>(&view)) {
        node.role = Role::scrollBar;
        node.range.now = bar->value;
        node.range.max = bar->maxValue;
        return Described::leaf;
    }
    if (auto* scroller = dynamic_cast<TextScroller*>(&view))
        return describeScroller(*scroller, node);
    if (auto* progress = dynamic_cast<ProgressWindow*>(&view))
        return describeProgress(*progress, node);
    // A dialog that is not an error box falls through to notMine.
    if (auto* dialog = dynamic_cast<Dialog*>(&view); dialog && isErrorBox(view)) {
        node.role = Role::alert;
        node.name = trimmedScreenText(dialog->title);
        node.states |= stModal;
        return Described::node;
    }
    if (dynamic_cast<PictureView*>(&view) || dynamic_cast<BevelPanel*>(&view))
        return Described::nothing;
    return Described::notMine;
}
