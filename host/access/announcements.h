#pragma once
// What a screen reader says when the screen's meaning changes: the differences between two
// descriptions (ScreenNode.h), in words. A dialog or an error box that is new is told with its
// texts; the focus moving, or the group around it changing (a new question), tells the focused
// control with its role, state and shortcut; typing in a text box tells what was typed or
// deleted; a scrolled text tells the lines that came into view; a changed hint and the changed
// value of a live node are told as they now read.

#include "host/access/ScreenNode.h"

#include <string>
#include <vector>

struct Announcement {
    enum class Kind : uint8_t {
        screen,  // a dialog or window that is new, with its texts
        alert,   // an error box that is new, with its message
        context, // the group the focus is in changed (a menu opened, a new question)
        focus,   // the focused control: name, role, state, shortcut
        edit,    // what typing did to the focused text box, or what its cursor is on
        lines,   // lines of a text that scrolled into view
        live,    // a live node's new name or value
        hint,    // the hint line's new text
    };
    Kind kind;
    std::string text;

    bool operator==(const Announcement&) const = default;
};

// "screen", "alert", "context", ... as the log writes them.
const char* kindName(Announcement::Kind kind);

// The announcements from before to after, in the order they are said; before null: the first
// description, where everything on the screen is new.
std::vector<Announcement> announcementsBetween(const ScreenNode* before, const ScreenNode& after);

// How a node is told when it takes the focus: "Short, radio button, checked, 1 of 3, shortcut
// Alt+S". parent (may be null) gives its place among its like siblings.
std::string focusPhrase(const ScreenNode& node, const ScreenNode* parent);
