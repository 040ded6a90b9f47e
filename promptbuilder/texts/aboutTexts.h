#pragma once
// The material of the prompt builder's about box: the page titles, the lines of the program
// page, and the two text pages (maker information and warranty), each a table of lines ending
// with a null entry. A line that begins with 03h is shown and printed centred.

inline constexpr int makerTextLineCount = 24;
inline constexpr int makerTextWidth = 58; // the longest a line may be
inline constexpr int warrantyTextLineCount = 45;
inline constexpr int warrantyTextWidth = 59;

extern const char* const makerText[makerTextLineCount + 1];
extern const char* const warrantyText[warrantyTextLineCount + 1];

// Page titles, shown on the hint bar and printed above a page's text.
inline constexpr const char* programPageTitle = "Program Information";
inline constexpr const char* makerPageTitle = "Tarnwell Information";
inline constexpr const char* warrantyPageTitle = "Warranty and Dislcaimer";

// The program page's lines below "From", in the order they are drawn.
struct ProgramPageLines {
    const char* maker;
    const char* productLine;
    const char* authorCredit;
    const char* logoCredit;
    const char* notice1;
    const char* notice2;
};
extern const ProgramPageLines programPageLines;
