#pragma once
// Prompt texts for tests of the prompt builder's panes: words that wrap without running past a
// pane's edge, and a piece repeated.

#include <string>

// Words of "aa " to the length, so that no preview line runs past the pane's edge.
inline std::string words(size_t length) {
    std::string text;
    while (text.size() < length)
        text += text.size() % 3 == 2 ? ' ' : 'a';
    return text;
}

inline std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
