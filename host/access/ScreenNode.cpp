/*
 * Turns a tree of screen nodes into an indented table or into JSON, finds the node with the focus,
 * and converts code page 437 text to UTF-8 for use in nodes. Both writers walk the tree depth
 * first, parent before children, and append to one string passed down by reference. They share the
 * role and state tables, so a name is spelt alike in both outputs.
 */
#include "host/access/ScreenNode.h"

#include "host/keyboard/cp437.h"

#include <cstdio>
#include <cstring>

namespace {

// The name goes into the table and the JSON, the words are for people. Static text has empty
// words.
struct RoleText {
    const char* name;
    const char* words;
};

// By Role.
constexpr RoleText roleTexts[] = {
    {"application", "application"},
    {"window", "window"},
    {"dialog", "dialog"},
    {"alert", "alert"},
    {"menubar", "menu bar"},
    {"menu", "menu"},
    {"menuitem", "menu item"},
    {"menuitemcheckbox", "check menu item"},
    {"separator", "separator"},
    {"button", "button"},
    {"radiogroup", "radio group"},
    {"radio", "radio button"},
    {"text", ""},
    {"textbox", "edit text"},
    {"document", "document"},
    {"scrollbar", "scroll bar"},
    {"progressbar", "progress bar"},
    {"status", "status"},
    {"img", "graphic"},
    {"group", "group"},
};

struct StateText {
    uint16_t bit;
    const char* name;
};

// The order here is the order in both outputs, whatever the bit values: states 0x0005 gives
// "focused, disabled". A bit without a row here is left out silently.
constexpr StateText stateTexts[] = {
    {stFocused, "focused"},     {stChecked, "checked"},   {stDisabled, "disabled"},
    {stModal, "modal"},         {stDefault, "default"},   {stReadOnly, "readonly"},
    {stMultiLine, "multiline"}, {stHasPopup, "haspopup"},
};

const char* actionName(NodeAction action) {
    switch (action) {
    case NodeAction::press:
        return "press";
    case NodeAction::select:
        return "select";
    case NodeAction::setText:
        return "settext";
    default:
        return "";
    }
}

// Handles one to three bytes, enough for code points up to U+FFFF, which covers all of code page
// 437. For example U+00E9 takes the second branch: 0xC0 | 3 is 0xC3, and 0x80 | 0x29 is 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Bytes that mark rather than say: control codes, the house, the block and line characters.
bool shownAsText(uint8_t byte) {
    // Line feeds fall under this too, so converted text has no line breaks.
    if (byte < 0x20 || byte == 0x7F) return false;
    // Accented letters below this range and the Greek and mathematical signs above it are kept.
    if (byte >= 0xB0 && byte <= 0xDF) return false;
    return byte != 0xFE;
}

// A value in a table line: its first line, then how many follow.
std::string tableValue(const std::string& value) {
    const size_t end = value.find('\n');
    if (end == std::string::npos) return "\"" + value + "\"";
    int more = 0;
    // Starts at the first line feed and counts each one: "a\nb\nc" gives 2, shown as "a" +2 lines.
    // A line feed at the very end counts as a line as well.
    for (size_t at = end; at != std::string::npos; at = value.find('\n', at + 1))
        ++more;
    return "\"" + value.substr(0, end) + "\" +" + std::to_string(more) + " lines";
}

std::string stateList(uint16_t states) {
    std::string out;
    for (const StateText& s : stateTexts)
        if (states & s.bit) {
            if (!out.empty()) out += ", ";
            out += s.name;
        }
    return out;
}

// Writes the node's own line, then calls itself for the children one level deeper, which adds two
// blanks of indent.
void tableLines(const ScreenNode& node, int depth, std::string& out) {
    out.append(size_t(depth) * 2, ' ');
    out += roleName(node.role);
    out += " \"" + node.name + "\"";
    if (!node.value.empty()) out += " = " + tableValue(node.value);
    // Zero at both ends means the node has no range; jsonNode applies the same test.
    if (node.range.max != 0 || node.range.min != 0) {
        out += " (" + std::to_string(node.range.now) + " of " + std::to_string(node.range.min) +
               ".." + std::to_string(node.range.max);
        if (node.range.visible) out += ", " + std::to_string(node.range.visible) + " shown";
        out += ")";
    }
    if (node.states) out += " [" + stateList(node.states) + "]";
    if (!node.key.empty()) out += " key " + node.key;
    if (!node.description.empty()) out += " ~ " + tableValue(node.description);
    char rect[48];
    std::snprintf(rect, sizeof rect, " @%d,%d %dx%d", node.rect.x, node.rect.y, node.rect.w,
                  node.rect.h);
    out += rect;
    out += '\n';
    for (const ScreenNode& child : node.children)
        tableLines(child, depth + 1, out);
}

// Appends text with its quotes, escaping the quote, the backslash and the control codes. The loop
// variable is unsigned so that UTF-8 bytes from 0x80 up are not taken for values below 0x20; they
// pass through unchanged.
void jsonString(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

// Role, name, states, rectangle and id are written for each node; the other members appear only
// when set, so the reader must take a missing one as its default.
void jsonNode(const ScreenNode& node, std::string& out) {
    out += "{\"role\":";
    jsonString(out, roleName(node.role));
    out += ",\"name\":";
    jsonString(out, node.name);
    if (!node.value.empty()) {
        out += ",\"value\":";
        jsonString(out, node.value);
    }
    if (!node.description.empty()) {
        out += ",\"description\":";
        jsonString(out, node.description);
    }
    out += ",\"states\":[";
    // A flag is needed because out already holds the text before the list; stateList can test its
    // own string for being empty instead.
    bool first = true;
    for (const StateText& s : stateTexts)
        if (node.states & s.bit) {
            if (!first) out += ',';
            jsonString(out, s.name);
            first = false;
        }
    out += "],\"x\":" + std::to_string(node.rect.x) + ",\"y\":" + std::to_string(node.rect.y) +
           ",\"w\":" + std::to_string(node.rect.w) + ",\"h\":" + std::to_string(node.rect.h);
    if (node.action != NodeAction::none) {
        out += ",\"action\":";
        jsonString(out, actionName(node.action));
    }
    if (!node.key.empty()) {
        out += ",\"key\":";
        jsonString(out, node.key);
    }
    // 0 is a real place, before the first character; only a negative cursor means none.
    if (node.cursor >= 0) out += ",\"cursor\":" + std::to_string(node.cursor);
    if (node.range.max != 0 || node.range.min != 0)
        out += ",\"range\":[" + std::to_string(node.range.now) + "," +
               std::to_string(node.range.min) + "," + std::to_string(node.range.max) + "," +
               std::to_string(node.range.visible) + "]";
    if (node.live) out += ",\"live\":true";
    // Written as a string because a 64-bit address may exceed 2^53, beyond which a JavaScript
    // number loses exactness.
    out += ",\"id\":\"" + std::to_string(node.id) + "\"";
    if (!node.children.empty()) {
        out += ",\"children\":[";
        for (size_t i = 0; i < node.children.size(); ++i) {
            if (i) out += ',';
            jsonNode(node.children[i], out);
        }
        out += ']';
    }
    out += '}';
}

// Each match overwrites the one before, and children are visited after their parent, so a focused
// control wins over a focused window around it.
void findFocused(const ScreenNode& node, const ScreenNode*& found) {
    if (node.has(stFocused)) found = &node;
    for (const ScreenNode& child : node.children)
        findFocused(child, found);
}

} // namespace

const char* roleName(Role role) {
    // The role's number is the index, so roleTexts must keep a row for each Role in the order of
    // the enum; a role added in one place only would shift the names or read past the end.
    return roleTexts[size_t(role)].name;
}

const char* roleWords(Role role) {
    return roleTexts[size_t(role)].words;
}

// The result points into root's tree and is valid only as long as that tree is neither changed nor
// destroyed.
const ScreenNode* focusedNode(const ScreenNode& root) {
    const ScreenNode* found = nullptr;
    findFocused(root, found);
    return found;
}

std::string describeTable(const ScreenNode& root) {
    std::string out;
    tableLines(root, 0, out);
    return out;
}

std::string describeJson(const ScreenNode& root) {
    std::string out;
    jsonNode(root, out);
    return out;
}

std::string jsonQuoted(const std::string& text) {
    std::string out;
    jsonString(out, text);
    return out;
}

// A null text gives an empty string. A count that is not negative is an upper limit in bytes of
// the source, not in characters of the result, and a NUL before it still ends the text.
std::string screenText(const char* text, int count) {
    std::string out;
    if (!text) return out;
    const size_t length = count < 0 ? std::strlen(text) : size_t(count);
    // The length is tested first, so a field of count bytes without a NUL is not read past its
    // end.
    for (size_t i = 0; i < length && text[i]; ++i) {
        const auto byte = uint8_t(text[i]);
        if (shownAsText(byte)) appendUtf8(out, cp437ToUnicode(byte));
    }
    return out;
}

std::string trimmedScreenText(const char* text, int count) {
    std::string out = screenText(text, count);
    const size_t first = out.find_first_not_of(' ');
    // Text that is empty or all blanks ends here, since substr would throw when given npos as its
    // start.
    if (first == std::string::npos) return "";
    // For "  OK " first is 2 and the last is 3, so two characters are taken.
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}
