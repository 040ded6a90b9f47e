#pragma once
// The survey program's online help: a table of lines ending with a null entry, four sections
// each headed by a centred title in capitals between three dashes.

inline constexpr int helpTextLineCount = 118;
// The widest line, in characters; the help window is one column wider.
inline constexpr int helpTextWidth = 63;

extern const char* const helpText[helpTextLineCount + 1];
