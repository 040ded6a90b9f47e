#pragma once
// DOS compares and stores file names in capitals, whatever case a program gives: the file
// services and the unique names share these rules.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// A character as DOS stores it in a name: ASCII letters in capitals, everything else as it is.
inline char dosUpper(char ch) {
    return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
}

// Whether two names are the same to DOS.
inline bool sameDosName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return dosUpper(x) == dosUpper(y);
           });
}

// The name as DOS stores it.
inline std::string dosUpperName(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), dosUpper);
    return out;
}

// A name as DOS makes it for a new file: capitals, the base cut to eight characters and the
// extension to three.
inline std::string newDosName(std::string_view name) {
    std::string upper = dosUpperName(name);
    size_t dot = upper.find('.');
    std::string base = upper.substr(0, std::min<size_t>(dot, 8));
    if (dot == std::string::npos) return base;
    std::string ext = upper.substr(dot + 1, 3);
    return ext.empty() ? base : base + "." + ext;
}

// The names of a DOS path, "\" or "/" between them, empty names left out.
inline std::vector<std::string_view> splitDosPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\' || path[i] == '/') {
            if (i > start) parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}
