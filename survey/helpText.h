#pragma once
// The survey program's online help: a table of lines ending with a null entry, four sections
// each headed by a centred title in capitals between three dashes.

inline constexpr int helpTextLineCount = 121;
// The columns the help window shows, which the text is laid out for: no line is longer, and the
// section titles are centred on it.
inline constexpr int helpTextWidth = 62;

// The lines, with the places the question file is looked for named as the running program looks
// for it (beside itself, then in its data folder).
const char* const* helpText();
