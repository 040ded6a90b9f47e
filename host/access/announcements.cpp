/*
 * Compares two screen trees and turns their differences into spoken phrases. New boxes are
 * collected first, and the list of boxes told is then passed to the focus pass and the pass over
 * later changes, so that neither repeats what a box's announcement covered. Nodes of the old and
 * new tree are matched by id, role and name, while nodes within one tree are matched by address.
 * The index, the paths and the told list hold bare pointers into the trees, so both trees must
 * stay alive and unmoved during a comparison.
 */
#include "host/access/announcements.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Kind = Announcement::Kind;
using Path = std::vector<const ScreenNode*>; // from the root down to a node, both included

bool isBox(Role role) {
    return role == Role::dialog || role == Role::alert || role == Role::window;
}

// Roles whose change around the focus is told before the focused control.
bool isContainer(Role role) {
    return role == Role::window || role == Role::dialog || role == Role::alert ||
           role == Role::menu || role == Role::menuBar || role == Role::radioGroup;
}

// Compares across two trees, where addresses mean nothing. An id that returns with another role or
// name counts as a different node, so a reused id is announced afresh.
bool sameNode(const ScreenNode& a, const ScreenNode& b) {
    return a.id == b.id && a.role == b.role && a.name == b.name;
}

// Every node of a tree by id (the first one for an id that repeats).
class NodeIndex {
public:
    // A null root leaves the index empty, so that every lookup misses and each node counts as new.
    explicit NodeIndex(const ScreenNode* root) {
        if (root) add(*root);
    }
    const ScreenNode* find(uint64_t id) const {
        auto found = nodes.find(id);
        return found == nodes.end() ? nullptr : found->second;
    }

private:
    void add(const ScreenNode& node) {
        // emplace keeps the entry already there, which makes the first node in preorder win for a
        // repeated id.
        nodes.emplace(node.id, &node);
        for (const ScreenNode& child : node.children)
            add(child);
    }
    std::unordered_map<uint64_t, const ScreenNode*> nodes;
};

// Depth-first search by address, so a repeated id cannot lead to the wrong node. Each node is
// pushed on the way in and popped when its subtree fails; on success path holds exactly the
// ancestors and the node, and on failure it is as it was.
bool pathTo(const ScreenNode& node, const ScreenNode* wanted, Path& path) {
    path.push_back(&node);
    if (&node == wanted) return true;
    for (const ScreenNode& child : node.children)
        if (pathTo(child, wanted, path)) return true;
    path.pop_back();
    return false;
}

// Empty both for a null tree and for one without a focused node; callers must test for that before
// using back().
Path focusPath(const ScreenNode* root) {
    Path path;
    if (!root) return path;
    if (const ScreenNode* focused = focusedNode(*root)) pathTo(*root, focused, path);
    return path;
}

// Sentences joined as they are read: a full stop only where a sentence has no mark of its own.
void addSentence(std::string& text, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!text.empty()) {
        const char last = text.back();
        if (last != '.' && last != '!' && last != '?' && last != ':') text += '.';
        text += ' ';
    }
    text += sentence;
}

// Splits at each newline and keeps empty lines: "a\n\nb" gives "a", "", "b", and an empty value
// gives one empty line.
std::vector<std::string> lineList(const std::string& value) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = value.find('\n', start);
        // For the last line end is npos, and substr cuts the oversized length down to what is
        // left.
        lines.push_back(value.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// Lines first .. first + count of a document as they read: a wrapped text's lines run on into
// each other, an empty line ends a paragraph.
std::string documentLines(const ScreenNode& document, int first, int count) {
    const std::vector<std::string> lines = lineList(document.value);
    std::string text;
    bool paragraphEnds = false;
    // A negative first gives no lines before 0 but still counts towards the range, and a count
    // past the end stops at the last line, so callers may pass a generous one.
    for (int i = std::max(first, 0); i < first + count && i < int(lines.size()); ++i) {
        const std::string& line = lines[size_t(i)];
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) {
            // Blank lines before any words end no paragraph. The lines "one", "two", "", "three"
            // read as "one two. three".
            paragraphEnds = !text.empty();
            continue;
        }
        const std::string words = line.substr(start, line.find_last_not_of(' ') - start + 1);
        if (paragraphEnds)
            addSentence(text, words);
        else
            text += (text.empty() ? "" : " ") + words;
        paragraphEnds = false;
    }
    return text;
}

// The texts of a box as they are read when it appears: static texts, an error's message and
// the lines of a scrolled text that show; not the controls, which are told as they take the
// focus.
void boxTexts(const ScreenNode& node, std::string& text) {
    for (const ScreenNode& child : node.children) {
        switch (child.role) {
        case Role::text:
        case Role::image:
            addSentence(text, child.name);
            addSentence(text, child.value);
            break;
        case Role::document:
            // A document that gives no visible count is read from its current line on, up to 1000
            // lines.
            addSentence(text, documentLines(child, child.range.now,
                                            child.range.visible ? child.range.visible : 1000));
            break;
        case Role::textBox:
            if (child.has(stReadOnly)) addSentence(text, child.name + ": " + child.value);
            break;
        case Role::radioGroup:
        case Role::group:
            boxTexts(child, text);
            break;
        default:
            break;
        }
    }
}

// "Name, role" of a box or group; the role alone when it has no name.
std::string namedRole(const ScreenNode& node) {
    if (node.name.empty()) return roleWords(node.role);
    const char last = node.name.back();
    const bool marked = last == '.' || last == '!' || last == '?' || last == ':';
    return node.name + (marked ? " " : ", ") + roleWords(node.role);
}

// An alert is told by its name without the role words, and a window by name and role alone, since
// its texts change with each step; the other boxes add their value and inner texts.
std::string boxPhrase(const ScreenNode& box) {
    std::string text = box.role == Role::alert ? box.name : namedRole(box);
    if (box.role == Role::window) return text;
    addSentence(text, box.value);
    boxTexts(box, text);
    return text;
}

// The static texts of a box, which it is told anew by when they change (a box the program
// reuses for another message); a window's change with every step it shows.
std::string staticTexts(const ScreenNode& node) {
    // Each text is led by a newline, so that words moving from one text to its neighbour still
    // make a difference. Documents and text boxes are left out: scrolling or typing in a box must
    // not have the whole box told again.
    std::string text = node.value;
    for (const ScreenNode& child : node.children)
        if (child.role == Role::text)
            text += "\n" + child.name;
        else if (child.role == Role::group || child.role == Role::radioGroup)
            text += "\n" + staticTexts(child);
    return text;
}

// A window stays the same while its id, role and name do, whatever texts it shows.
bool sameBox(const ScreenNode& was, const ScreenNode& now) {
    return sameNode(was, now) && (now.role == Role::window || staticTexts(was) == staticTexts(now));
}

// Boxes that were not on the screen before, outermost first.
void newBoxes(const ScreenNode& node, const ScreenNode* before, const NodeIndex& old,
              std::vector<Announcement>& out, std::vector<const ScreenNode*>& told) {
    // The box is handled before its children, which gives the outermost-first order. The walk goes
    // on below a box already known, so a new box inside an old one is still found.
    if (isBox(node.role)) {
        const ScreenNode* was = old.find(node.id);
        if (!before || !was || !sameBox(*was, node)) {
            out.push_back({node.role == Role::alert ? Kind::alert : Kind::screen, boxPhrase(node)});
            told.push_back(&node);
        }
    }
    for (const ScreenNode& child : node.children)
        newBoxes(child, before, old, out, told);
}

// Matches with sameNode because path and node come from different trees.
bool inPath(const Path& path, const ScreenNode& node) {
    for (const ScreenNode* p : path)
        if (sameNode(*p, node)) return true;
    return false;
}

// The text typed into or deleted from a text box, or what its cursor came to.
std::string editPhrase(const ScreenNode& was, const ScreenNode& now) {
    const std::string& a = was.value;
    const std::string& b = now.value;
    if (a == b) {
        // The negative test must stay ahead of the casts below, which would turn -1 into a huge
        // index. With "cat", cursor 1 says "a" and cursor 3 says "end of text".
        if (now.cursor == was.cursor || now.cursor < 0) return "";
        if (size_t(now.cursor) >= b.size()) return "end of text";
        const char c = b[size_t(now.cursor)];
        return c == ' ' ? "space" : std::string(1, c);
    }
    // The change is what remains between the common start and the common end: "cat" to "cart" has
    // front 2 and back 1, so "r" was added.
    size_t front = 0;
    while (front < a.size() && front < b.size() && a[front] == b[front])
        ++front;
    size_t back = 0;
    // The limits keep the common end from overlapping the common start. From "aa" to "aaa" front
    // is 2 and back must stay 0, which leaves one "a" as added; without them the lengths below
    // would wrap around.
    while (back < a.size() - front && back < b.size() - front &&
           a[a.size() - 1 - back] == b[b.size() - 1 - back])
        ++back;
    const std::string added = b.substr(front, b.size() - front - back);
    const std::string removed = a.substr(front, a.size() - front - back);
    // Blanks around a longer piece are not said; blanks alone are.
    auto said = [](const std::string& s) {
        const size_t first = s.find_first_not_of(' ');
        if (first == std::string::npos) return std::string("space");
        return s.substr(first, s.find_last_not_of(' ') - first + 1);
    };
    // The values differ here, so added and removed are never both empty. "cat" to "cut" reads "u
    // replaces a".
    if (!added.empty() && removed.empty()) return said(added);
    if (added.empty()) return "deleted " + said(removed);
    return said(added) + " replaces " + said(removed);
}

// Only what differs is said, and the result is empty when nothing does. The values of text boxes
// and documents are left to editPhrase and laterChanges, which tell just the changed part.
std::string statePhrase(const ScreenNode& was, const ScreenNode& now) {
    std::string text;
    if (was.has(stChecked) != now.has(stChecked))
        addSentence(text, now.has(stChecked) ? "checked" : "not checked");
    if (was.has(stDisabled) != now.has(stDisabled))
        addSentence(text, now.has(stDisabled) ? "unavailable" : "available");
    if (was.value != now.value && now.role != Role::textBox && now.role != Role::document)
        addSentence(text, now.value);
    return text;
}

// Tells the containers newly entered, outermost first, then the focused control. The control is
// told in full when it or a container around it is new; otherwise only its changed state and text
// are told.
void focusChanges(const ScreenNode* before, const ScreenNode& after,
                  const std::vector<const ScreenNode*>& told, std::vector<Announcement>& out) {
    const Path now = focusPath(&after);
    if (now.empty()) return;
    const Path was = focusPath(before);
    const ScreenNode& focused = *now.back();
    bool contextChanged = false;
    // Stops short of the last node, which is the focused control itself and is told below.
    for (size_t i = 0; i + 1 < now.size(); ++i) {
        const ScreenNode& container = *now[i];
        if (!isContainer(container.role) || inPath(was, container)) continue;
        // Set before the told check: a container newBoxes has announced is not named again, but
        // the control in it must still be told in full.
        contextChanged = true;
        if (std::find(told.begin(), told.end(), &container) != told.end()) continue;
        out.push_back({Kind::context, namedRole(container)});
    }
    // A box that has the focus itself was told as it appeared.
    if (std::find(told.begin(), told.end(), &focused) != told.end()) return;
    const ScreenNode* parent = now.size() > 1 ? now[now.size() - 2] : nullptr;
    // was.empty() comes first because back() on an empty path is undefined; beyond this test both
    // paths have a focused node.
    if (was.empty() || contextChanged || !sameNode(*was.back(), focused)) {
        out.push_back({Kind::focus, focusPhrase(focused, parent)});
        return;
    }
    const ScreenNode& previous = *was.back();
    if (std::string state = statePhrase(previous, focused); !state.empty())
        out.push_back({Kind::focus, state});
    if (focused.role == Role::textBox)
        if (std::string edit = editPhrase(previous, focused); !edit.empty())
            out.push_back({Kind::edit, edit});
}

// A text that comes into a box already told (another page of it) is read as it shows.
void laterChanges(const ScreenNode& node, const NodeIndex& old, bool inToldBox,
                  const std::vector<const ScreenNode*>& told, std::vector<Announcement>& lines,
                  std::vector<Announcement>& live, std::vector<Announcement>& hints) {
    // The flag is passed by value, so it covers this node's subtree and not its siblings.
    inToldBox = inToldBox || std::find(told.begin(), told.end(), &node) != told.end();
    const ScreenNode* was = old.find(node.id);
    if (!was && node.role == Role::document && !inToldBox) {
        if (std::string text =
                documentLines(node, node.range.now, node.range.visible ? node.range.visible : 1000);
            !text.empty())
            lines.push_back({Kind::lines, text});
    }
    // An id now held by another role is not compared, since its old name and value belonged to
    // something else.
    if (was && was->role == node.role) {
        // Only scrolling within the same text counts here.
        if (node.role == Role::document && was->value == node.value &&
            was->range.now != node.range.now) {
            const int shown = std::max(node.range.visible, 1);
            const int moved = node.range.now - was->range.now;
            int first = node.range.now, count = shown;
            // When old and new views overlap, only the lines that came in are read. With 10 lines
            // shown, moving from 5 to 7 gives first = 7 + 10 - 2 = 15 and count 2; moving back by
            // 3 reads the top 3. A jump of a whole view or more reads all that shows.
            if (moved > 0 && moved < shown) {
                first = node.range.now + shown - moved;
                count = moved;
            } else if (moved < 0 && -moved < shown) {
                count = -moved;
            }
            if (std::string text = documentLines(node, first, count); !text.empty())
                lines.push_back({Kind::lines, text});
        }
        if (node.role == Role::status && was->name != node.name && !node.name.empty())
            hints.push_back({Kind::hint, node.name});
        // Status nodes are kept out because their new name is already told as a hint.
        if (node.live && node.role != Role::status &&
            (was->name != node.name || was->value != node.value)) {
            std::string text = node.name;
            if (!node.value.empty()) text += ": " + node.value;
            live.push_back({Kind::live, text});
        }
    } else if (!was && node.role == Role::status && !node.name.empty()) {
        hints.push_back({Kind::hint, node.name});
    }
    for (const ScreenNode& child : node.children)
        laterChanges(child, old, inToldBox, told, lines, live, hints);
}

// The place of node among the siblings of its role: "2 of 5"; empty for a single one.
std::string placeAmong(const ScreenNode& node, const ScreenNode& parent) {
    int index = 0, count = 0;
    for (const ScreenNode& sibling : parent.children) {
        if (sibling.role != node.role) continue;
        ++count;
        // Compared by address, so index stays 0 when node is not a child of parent, and the result
        // is then empty.
        if (&sibling == &node) index = count;
    }
    if (count < 2 || index == 0) return "";
    return std::to_string(index) + " of " + std::to_string(count);
}

} // namespace

const char* kindName(Announcement::Kind kind) {
    // Indexed by the enum's value without a check, so the names must keep the order of Kind and
    // grow with it.
    static const char* const names[] = {"screen", "alert", "context", "focus",
                                        "edit",   "lines", "live",    "hint"};
    return names[size_t(kind)];
}

// Parts are joined by commas and empty ones dropped, so a nameless node starts with its role. An
// empty text box says "blank" to be told from one with text, and a document's value is left out
// because it is the whole text.
std::string focusPhrase(const ScreenNode& node, const ScreenNode* parent) {
    std::string text = node.name;
    auto add = [&text](const std::string& part) {
        if (part.empty()) return;
        if (!text.empty()) text += ", ";
        text += part;
    };
    add(roleWords(node.role));
    if (node.role == Role::textBox)
        add(node.value.empty() ? std::string("blank") : node.value);
    else if (node.role != Role::document)
        add(node.value);
    if (node.role == Role::radio || node.role == Role::menuItemCheck)
        add(node.has(stChecked) ? "checked" : "not checked");
    if (node.has(stHasPopup)) add("submenu");
    if (node.has(stDefault)) add("default");
    if (node.has(stDisabled)) add("unavailable");
    if (parent && (node.role == Role::radio || node.role == Role::menuItem ||
                   node.role == Role::menuItemCheck))
        add(placeAmong(node, *parent));
    if (!node.key.empty()) add("shortcut " + node.key);
    if (!node.description.empty()) add(node.description);
    return text;
}

std::vector<Announcement> announcementsBetween(const ScreenNode* before, const ScreenNode& after) {
    // Points into before's tree and is empty when before is null.
    const NodeIndex old(before);
    std::vector<Announcement> out;
    std::vector<const ScreenNode*> told;
    // Must run first: it fills told, which the two later passes read.
    newBoxes(after, before, old, out, told);
    focusChanges(before, after, told, out);
    std::vector<Announcement> lines, live, hints;
    // On the first description every node counts as inside a told box, so no document is read as
    // newly arrived lines; hints are still told.
    laterChanges(after, old, before == nullptr, told, lines, live, hints);
    // Gathered in separate lists so that scrolled lines come before live values and hints last,
    // wherever the nodes stand in the tree.
    for (auto* list : {&lines, &live, &hints})
        out.insert(out.end(), list->begin(), list->end());
    return out;
}
