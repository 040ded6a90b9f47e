#pragma once
// The survey program's online help: a table of lines ending with a null entry, four sections
// each headed by a centred title in capitals between three dashes.

inline constexpr int helpTextLineCount = 118;
// The columns the help window shows, which the text is laid out for: no line is longer, and the
// section titles are centred on it.
inline constexpr int helpTextWidth = 62;

extern const char* const helpText[helpTextLineCount + 1];
