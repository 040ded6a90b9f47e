#pragma once
// The prompt builder's online help, shown by F1 and the Help button: a table of lines ending
// with a null entry, in sections headed by a centred title in capitals.

inline constexpr int helpTextLineCount = 101;
// The widest line, in characters: what the help box's text pane shows without scrolling sideways.
inline constexpr int helpTextWidth = 56;

inline constexpr const char* helpTitle = "Kivoran Help";

extern const char* const helpText[helpTextLineCount + 1];
