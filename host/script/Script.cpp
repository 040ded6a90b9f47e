/*
 * Turns the text of an input script into a flat list of steps, taking one line at a time and
 * choosing a branch by its first word. A line can give one step, several or none, and each step
 * carries its line's number for later messages. Words are read as strings and converted strictly;
 * outside typed text, a spare word makes the line malformed. The first malformed line ends the
 * parse, so the caller gets the whole script or nothing.
 */
#include "host/script/Script.h"

#include "host/keyboard/typedKey.h"
#include "host/keyboard/utf8.h"

#include <cstdlib>
#include <sstream>

namespace {

// The whole word must be a decimal number: "12a" stops at the a and is refused. A number too big
// for long comes back from strtol as its limit, so the range check refuses it too, before the
// narrowing to int. On failure value is left as it was.
bool parseInt(const std::string& word, int& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (*end || v < -100000 || v > 100000) return false;
    value = int(v);
    return true;
}

int buttonNumber(const std::string& word) {
    if (word == "left") return 0;
    if (word == "right") return 1;
    if (word == "middle") return 2;
    return -1;
}

// press/release/click: [BUTTON] X Y
bool parsePointerStep(std::istringstream& in, int& button, int& x, int& y) {
    std::string a, b, c, extra;
    in >> a >> b >> c >> extra;
    if (!extra.empty()) return false;
    button = 0;
    // A third word tells the two forms apart. "10 20" leaves c empty and means the left button;
    // "right 10 20" fills it, so the coordinates move down into a and b. A missing coordinate
    // stays an empty word, which parseInt refuses.
    if (!c.empty()) {
        button = buttonNumber(a);
        if (button < 0) return false;
        a = b;
        b = c;
    }
    return parseInt(a, x) && parseInt(b, y);
}

} // namespace

std::optional<std::vector<ScriptStep>> parseScript(const std::string& text, std::string* error) {
    std::vector<ScriptStep> steps;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) -> std::optional<std::vector<ScriptStep>> {
        if (error) *error = "script line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        // A script with CRLF line ends keeps the CR after getline, and "type" would otherwise send
        // it as a character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream in(line.substr(start));
        std::string verb;
        in >> verb;
        ScriptStep step{};
        step.line = number;
        if (verb == "key") {
            std::string name, extra;
            in >> name >> extra;
            auto stroke = parseKeyName(name);
            if (!stroke || !extra.empty()) return fail("unknown key \"" + name + "\"");
            step.kind = ScriptStep::Kind::key;
            step.stroke = *stroke;
            steps.push_back(step);
        } else if (verb == "type") {
            // The rest of the line after one blank, as written.
            std::string rest = line.substr(start + 4);
            // A bare "type" leaves rest empty and gives no step, without an error.
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            // The loop has no increment of its own: nextCodePoint has to move i on, since a
            // character may take several bytes.
            for (size_t i = 0; i < rest.size();) {
                const char32_t code = nextCodePoint(rest, i);
                const std::optional<TypedKey> typed = typedKey(code);
                if (!typed) return fail("no code page 437 character for U+" + std::to_string(code));
                ScriptStep key = step;
                key.kind = ScriptStep::Kind::key;
                key.stroke = typed->stroke;
                key.character = typed->character;
                steps.push_back(key);
            }
        } else if (verb == "move") {
            std::string a, b, extra;
            in >> a >> b >> extra;
            if (!parseInt(a, step.x) || !parseInt(b, step.y) || !extra.empty())
                return fail("expected move X Y");
            step.kind = ScriptStep::Kind::move;
            steps.push_back(step);
        } else if (verb == "press" || verb == "release" || verb == "click") {
            if (!parsePointerStep(in, step.button, step.x, step.y))
                return fail("expected " + verb + " [left|right|middle] X Y");
            step.kind = verb == "release" ? ScriptStep::Kind::release : ScriptStep::Kind::press;
            steps.push_back(step);
            // The press is already in the list; the same step goes in again as a release, with the
            // same button and place.
            if (verb == "click") {
                step.kind = ScriptStep::Kind::release;
                steps.push_back(step);
            }
        } else if (verb == "wait") {
            std::string a, extra;
            in >> a >> extra;
            if (!parseInt(a, step.ticks) || step.ticks < 0 || !extra.empty())
                return fail("expected wait TICKS");
            step.kind = ScriptStep::Kind::wait;
            steps.push_back(step);
        } else if (verb == "shot") {
            std::string name, extra;
            in >> name >> extra;
            // The length test comes before substr, where a shorter name would make size() - 4 wrap
            // around. The shortest name that passes has one character before the ending, as in
            // "a.png".
            if (name.empty() || !extra.empty() || name.find('/') != std::string::npos ||
                name.size() < 5 || name.substr(name.size() - 4) != ".png")
                return fail("expected shot NAME.png");
            step.kind = ScriptStep::Kind::shot;
            step.name = name;
            steps.push_back(step);
        } else {
            return fail("unknown step \"" + verb + "\"");
        }
    }
    return steps;
}
