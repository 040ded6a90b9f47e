#pragma once
// Input scripts: one step per line, blank lines and lines starting with '#' ignored.
//   key NAME | type TEXT | move X Y | press [BUTTON] X Y | release [BUTTON] X Y |
//   click [BUTTON] X Y | wait TICKS | shot NAME.png

#include "host/keyboard/keys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScriptStep {
    enum class Kind { key, move, press, release, wait, shot };
    Kind kind;
    KeyStroke stroke{};    // key
    uint8_t character = 0; // key with stroke.key None: a code page 437 character no US key types
    int x = 0, y = 0;      // move, press, release
    int button = 0;        // press, release: 0 left, 1 right, 2 middle
    int ticks = 0;         // wait
    std::string name;      // shot
    int line = 0;          // where it was written
};

// Parses a whole script (UTF-8). "type" and "click" become their single steps. On a malformed
// line, returns nullopt and describes it in error.
std::optional<std::vector<ScriptStep>> parseScript(const std::string& text, std::string* error);
