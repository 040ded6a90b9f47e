// The online help, shown by Help (F1) and by the Help button of the Survey Options dialog.

#include "survey/helpText.h"

#include "host/Host.h"
#include "survey/questionFolder.h"

#include <array>
#include <string>

namespace {

// Stands for a line that names a place the question file is looked for, filled in when the help
// is first shown.
const char questionPlace[] = "";

// The table has 121 lines and the null, which fill the array exactly. A line added without raising
// helpTextLineCount does not compile, while one removed without lowering it leaves a second null
// at the end, which a reader stopping at the first does not notice. There must be as many
// questionPlace entries as helpText has strings in places, which is two. The switches, keys,
// survey lengths and score range are written out here as words, so a change to one of them in the
// program has to be repeated in these lines by hand.
const char* const lines[helpTextLineCount + 1] = {
    "               --- WHAT THE SURVEY MEASURES ---",
    "",
    "Quorvane asks you a series of short statements about public",
    "issues and records how much you agree or disagree with each.",
    "From your answers it places you on three scales:",
    "",
    "  Personal issues   how much freedom, or how much control,",
    "                    you favor in matters of private life.",
    "  Economic issues   how much freedom, or how much control,",
    "                    you favor in matters of trade, work,",
    "                    property and taxes.",
    "  Foreign policy    whether you favor staying out of the",
    "                    affairs of other nations or taking an",
    "                    active part in them.",
    "",
    "The statements come in random order, balanced between the",
    "three topics, so two surveys seldom ask the same questions.",
    "Some statements are worded for one side of a topic and some",
    "for the other. A strong answer counts twice as much as a",
    "mild one; \"Unsure, or No Opinion\" counts as an answer but",
    "moves no score.",
    "",
    "Each scale runs from -100 to 100. The results screens show",
    "each score as a left, center or right position, and combine",
    "the personal and economic scores on a two-axis chart with",
    "four quadrants (Liberal, Conservative, Populist and",
    "Libertarian) around a Centrist middle. A table of example",
    "positions on the chart helps you compare.",
    "",
    "On the chart the economic score runs across and the personal",
    "score runs up. Each quadrant names a common mix of views;",
    "Centrist means that neither score goes far either way.",
    "",
    "There are no right or wrong answers, and no position is",
    "better than another. The survey gives a rough picture of",
    "where your views lie; it is not a test and keeps nothing",
    "once you leave the program. Answer as you honestly feel:",
    "if you have no opinion, say so.",
    "",
    "           --- THE MAIN SCREEN AND ITS COMMANDS ---",
    "",
    "The menu bar at the top holds three menus. Open one with the",
    "mouse, with Alt and the highlighted letter, or with F10 and",
    "the arrow keys. The line at the bottom of the screen always",
    "says what the control or menu item you are on will do.",
    "",
    "  Survey   New (Alt-N) starts a new survey.",
    "           End survey (Alt-E) ends the survey now.",
    "           Exit (Alt-X) leaves the program.",
    "  Options  Sound turns the clicks on or off.",
    "  Help     About (F9) shows the program information.",
    "           Help (F1) shows this text.",
    "",
    "A new survey first asks for its length: Short (20",
    "questions), Medium (40) or Long (60). Click one, type its",
    "letter, or move to it with the arrows and press Space; then",
    "OK. Cancel leaves things as they were; Help shows this text.",
    "",
    "The survey window shows one statement at a time with its",
    "number. Beside it are five answer buttons:",
    "",
    "  1  Agree Strongly          4  Disagree Mildly",
    "  2  Agree Mildly            5  Disagree Strongly",
    "  3  Unsure, or No Opinion",
    "",
    "Click a button or type its digit to answer; the next",
    "statement follows at once. Next (or the Right arrow) moves",
    "on without changing the answer. Previous (or the Left arrow",
    "or Backspace) goes back, so that you can look at an answer",
    "again and change it; your earlier answer is highlighted.",
    "Tab, Shift-Tab and the Up and Down arrows move between the",
    "buttons, and Space or Enter presses the one marked. Drag the",
    "window by its title bar, or press F6 and move it with the",
    "arrow keys (Enter places it, Esc puts it back).",
    "",
    "After the last question the End of Survey box offers to view",
    "the results on the screen, to print them, to return to the",
    "questions, or to close the survey. You can also end a survey",
    "early with End survey. Results need at least one answered",
    "question on each of the three scales; if one is missing you",
    "are told so and may go back to the questions.",
    "",
    "The results come as a few screens of text, scales and the",
    "chart; the printed report holds the same on paper. Printing",
    "goes to the first printer port; Esc stops it.",
    "",
    "Starting a new survey or leaving the program while a survey",
    "is unfinished asks first whether to abandon it.",
    "",
    "The Sound item of the Options menu can be changed while a",
    "survey window is open; a check mark shows that it is on.",
    "The About box (F9) shows the program's credits, who makes",
    "it and its warranty, and can print the last two.",
    "",
    "              --- THE COMMAND-LINE SWITCHES ---",
    "",
    "Start the program with any of these after its name,",
    "separated by spaces, in capitals or small letters:",
    "",
    "  /NOMOUSE   Do not use the mouse.",
    "  /NOSOUND   No click sounds (the Sound item starts off).",
    "  /V         Use VGA graphics without testing for them.",
    "  /VER       Show the version and stop.",
    "  /? or /H   List the switches and stop.",
    "",
    "Anything else on the command line is ignored.",
    "Without a mouse, or with /NOMOUSE, every command works from",
    "the keyboard.",
    "",
    "For example:   QUORVANE /NOSOUND /NOMOUSE",
    "",
    "The statements are read from the first of these files that",
    "exists:",
    questionPlace,
    questionPlace,
    "If it is missing or holds no usable statements, no survey",
    "can be started.",
    "",
    "                     --- END OF HELP ---",
    "",
    "         Press Esc or choose OK to close this window.",
    nullptr,
};

// A place as a line of the help, indented; a path too long for the window keeps its end.
std::string placeLine(const std::string& path) {
    constexpr size_t indent = 2;
    // The indent counts towards the 62 columns, so a path of up to 60 characters is shown whole.
    if (path.size() + indent <= size_t(helpTextWidth)) return std::string(indent, ' ') + path;
    // Indent 2, dots 3 and 57 characters of path make 62 columns. A path of 70 characters loses
    // its first 13; the shortest that gets here has 61, so the cut starts at 4 or later. The end
    // is kept because it holds the file's name.
    return std::string(indent, ' ') + "..." + path.substr(path.size() - (helpTextWidth - 5));
}

} // namespace

// Fills the table on the first call and hands out the same one from then on. It is a copy of lines
// in which the questionPlace entries are replaced by real paths; the other entries point to the
// same literals. The caller has nothing to free, and the pointers stay good until statics are
// destroyed at exit.
const char* const* helpText() {
    // Static because filled keeps pointers into these strings. Once a line's pointer is taken, its
    // string must not be changed, which could leave the pointer dangling.
    static std::array<std::string, 2> places;
    static const char* filled[helpTextLineCount + 1] = {};
    // The first line of the help is not null, so a null here means the table is still to be
    // filled.
    if (filled[0]) return filled;
    const std::vector<std::string> files = questionFiles(Host::programDirectory());
    size_t place = 0;
    // Runs one past the last line, so that the null ending the table is copied too.
    for (int i = 0; i <= helpTextLineCount; ++i) {
        filled[i] = lines[i];
        // Compares addresses, not characters, so only the entries that are questionPlace itself
        // are taken for places, whatever text they hold.
        if (lines[i] != questionPlace) continue;
        // There is only one file in the browser, or when the data folder is the program's own; the
        // second string then stays empty and its line shows blank.
        if (place < files.size()) places[place] = placeLine(files[place]);
        // place goes up even when no path was filled in, so that each entry gets a string of its
        // own. The pointer is taken after the assignment above, which may move the characters.
        filled[i] = places[place++].c_str();
    }
    return filled;
}
