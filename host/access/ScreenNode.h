#pragma once
// host/access: what the screen means, beside its pixels, for people who cannot see it. A program
// hands the host a describer (Announcer::setDescriber) that builds a tree of ScreenNodes from its
// own objects, reading them and changing nothing: each control's role, name, value, state, its
// rectangle on the 640x480 screen and, for those that act, the action and the key that does it.
// The host asks for the tree only when the shown frame has changed and something listens
// (Announcer.h): the browser page mirrors it as accessible elements over its canvas, the speech
// output speaks what changed, and the announcement log writes the same as text lines.
//
// Texts in a node are UTF-8; screenText turns the program's code page 437 into it.

#include <cstdint>
#include <string>
#include <vector>

enum class Role : uint8_t {
    application, // the program's whole screen
    window,
    dialog,
    alert, // an error box
    menuBar,
    menu,
    menuItem,
    menuItemCheck, // an entry that is on or off
    separator,
    button,
    radioGroup,
    radio,
    text, // static text
    textBox,
    document, // a long text, scrolled
    scrollBar,
    progressBar,
    status, // the hint line
    image,
    group,
};

// NodeState bits (ScreenNode::states).
enum NodeState : uint16_t {
    stFocused = 0x0001,  // where the keys go
    stChecked = 0x0002,  // a radio or check entry that is on
    stDisabled = 0x0004, // shown greyed, takes no input
    stModal = 0x0008,    // a dialog that takes all input while it is up
    stDefault = 0x0010,  // the button Enter presses
    stReadOnly = 0x0020,
    stMultiLine = 0x0040,
    stHasPopup = 0x0080, // a menu entry that opens a menu
};

// What the user can do to a node.
enum class NodeAction : uint8_t {
    none,
    press,   // a button, a menu entry
    select,  // a radio
    setText, // a text box: typing
};

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
    bool contains(const ScreenRect& r) const {
        return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h;
    }
};

// A position within a range: a scroll bar's value, a progress bar's amount done, a scrolled
// text's first shown line (visible: how many lines show). Unset when max is 0 and min is 0.
struct NodeRange {
    int now = 0, min = 0, max = 0, visible = 0;
    bool operator==(const NodeRange&) const = default;
};

struct ScreenNode {
    Role role = Role::group;
    std::string name;
    std::string value; // a text box's text, a document's lines (one a line), a chart in words
    // Words told after the node when it takes the focus (what a preview shows of the text).
    std::string description;
    uint16_t states = 0;
    ScreenRect rect;
    NodeAction action = NodeAction::none;
    // The key that does the action, as a host script names it ("Alt+K", "1", "Enter"); empty
    // when only a click at the middle of the rectangle does it. It is also the shortcut a screen
    // reader tells.
    std::string key;
    int cursor = -1; // a text box: the cursor's place in value, in characters
    NodeRange range;
    // Told again whenever its name or value changes, though it has no focus (a hint, a colour).
    bool live = false;
    // Stays the same for the same object from one description to the next (its address).
    uint64_t id = 0;
    std::vector<ScreenNode> children;

    bool has(uint16_t state) const { return (states & state) != 0; }
};

// The id of the object behind a node: its address.
inline uint64_t objectId(const void* object) {
    return uint64_t(reinterpret_cast<uintptr_t>(object));
}

// The words of a role ("radio button") and its name in the tables and the page ("radio").
const char* roleWords(Role role);
const char* roleName(Role role);

// The node where the keys go: the last node in the tree, depth first, with stFocused; null when
// none has it.
const ScreenNode* focusedNode(const ScreenNode& root);

// The tree as a reviewed table: one line a node, indented two blanks a level, as
//   role "name" = "value" (now of min..max) [states] key K ~ "description" @x,y wxh
// (each part only when there is one; a long value by its first line and the number of further
// lines).
std::string describeTable(const ScreenNode& root);

// The tree as JSON for the browser page: {role, name, value, states: [...], x, y, w, h, action,
// key, cursor, range, live, id, children}.
std::string describeJson(const ScreenNode& root);

// text as a JSON string, quotes included.
std::string jsonQuoted(const std::string& text);

// Code page 437 text as UTF-8, without the control bytes the programs use as marks (highlight
// switches, the centred-line mark) and without the line-drawing characters; runs of blanks stay
// as they are. count < 0: up to the NUL.
std::string screenText(const char* text, int count = -1);
// screenText with the blanks at both ends taken off.
std::string trimmedScreenText(const char* text, int count = -1);
