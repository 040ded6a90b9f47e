/*
 * Checks what saving a prompt leaves in AUTOEXEC.BAT, byte for byte, on host folders that stand
 * for drives C and D. A case puts files on a drive, queues answers for the replace question, and
 * saves a prompt given in its internal character form. It then compares the outcome and the file
 * with what is expected, and often also the boxes and warnings the dialogs recorded. The colours
 * to save with are globals, so a test sets them before it calls save.
 */
#include "tests/promptbuilder/saveFixture.h"

#include <optional>

namespace {

using Answer = ReplaceAnswer;

// The prompt saved in these cases: time, a blank, path and ">".
const std::string newPrompt = "\x16 \x18>";
// The saved text as the file holds it: \x16 becomes $T, \x18 becomes $P, ">" becomes $G and the
// blank stays. The result is the marker line and the PROMPT line below it, with its line end, so
// another line can follow directly.
const std::string newCommand = command("$T $P$G");

// One AUTOEXEC.BAT before and after a single save in the default colours.
struct CopyCase {
    const char* name;
    std::optional<std::string> before; // AUTOEXEC.BAT, or none
    // Used up in the order the prompts are asked about.
    std::vector<Answer> answers;
    std::string after;
    // Counts the boxes shown, not the prompts replaced: after "all" on the first of three prompts
    // it is still 1.
    size_t questions;
};

// The fixture is already a gtest test class, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class AutoexecCopy : public SaveFixture, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(AutoexecCopy, WritesTheExpectedBytes) {
    const CopyCase& c = GetParam();
    if (c.before) writeHost(driveC / "AUTOEXEC.BAT", *c.before);
    dialogs.answers = c.answers;
    EXPECT_EQ(save(newPrompt), SaveOutcome::saved);
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), c.after);
    EXPECT_EQ(dialogs.shown.size(), c.questions);
    // The default colours need no driver, so the save warning, number 1, is the only one, and the
    // folder must hold no leftover working file.
    EXPECT_TRUE(dialogs.notices.empty());
    EXPECT_EQ(dialogs.warnings, std::vector<int>{1});
    EXPECT_EQ(namesIn(driveC), std::set<std::string>{"AUTOEXEC.BAT"});
}

const std::string longLine = "SET LONG=" + std::string(291, 'x') + "\r\n"; // 300 characters

// A replaced foreign prompt becomes an empty line, the old line behind "REM  ", the new command
// and another empty line. A replaced command below the marker is overwritten in place, with
// nothing added around it. Trailing blanks show which prompts were asked about: answering "cancel"
// on "PROMPT a  " trims that line, while "PROMPT b  " after it keeps its blanks. A command is
// appended only when no prompt was found, so a declined prompt adds nothing, and text from Ctrl-Z
// on is dropped before the append.
INSTANTIATE_TEST_SUITE_P(
    Files, AutoexecCopy,
    ::testing::Values(
        CopyCase{"NoFile", std::nullopt, {}, newCommand, 0},
        CopyCase{"OnePromptAnsweredYes",
                 "PROMPT $P$G\r\n",
                 {Answer::yes},
                 "\r\nREM  PROMPT $P$G\r\n" + newCommand + "\r\n",
                 1},
        CopyCase{
            "TrailingBlanksAnsweredNo", "prompt $p$g   \r\n", {Answer::no}, "prompt $p$g\r\n", 1},
        CopyCase{"AllOnTheFirstOfThree",
                 "PROMPT a\r\nPATH C:\\DOS\r\nPROMPT b  \r\nprompt=c\r\n",
                 {Answer::all},
                 "\r\nREM  PROMPT a\r\n" + newCommand +
                     "\r\nPATH C:\\DOS\r\n\r\nREM  PROMPT b  \r\n" + newCommand +
                     "\r\n\r\nREM  prompt=c\r\n" + newCommand + "\r\n",
                 1},
        CopyCase{"CancelOnTheFirstOfThree",
                 "PROMPT a  \r\nPROMPT b  \r\nPROMPT c\r\n",
                 {Answer::cancel},
                 "PROMPT a\r\nPROMPT b  \r\nPROMPT c\r\n",
                 1},
        CopyCase{"LongLinesSurvive",
                 longLine + "PROMPT $P$G\r\n" + longLine,
                 {Answer::yes},
                 longLine + "\r\nREM  PROMPT $P$G\r\n" + newCommand + "\r\n" + longLine,
                 1},
        CopyCase{"NoPromptLineGetsOneAppended",
                 "@ECHO OFF\r\nPATH C:\\DOS\r\n",
                 {},
                 "@ECHO OFF\r\nPATH C:\\DOS\r\n" + newCommand,
                 0},
        CopyCase{"AppendedAfterAMissingLineEnd",
                 "@ECHO OFF\r\nPATH C:\\DOS",
                 {},
                 "@ECHO OFF\r\nPATH C:\\DOS\r\n" + newCommand,
                 0},
        CopyCase{"EmptyFileGetsTheCommand", "", {}, newCommand, 0},
        CopyCase{"OnlyPromptDeclinedAppendsNothing",
                 "@ECHO OFF\r\nPROMPT $N$G\r\n",
                 {Answer::no},
                 "@ECHO OFF\r\nPROMPT $N$G\r\n",
                 1},
        CopyCase{"LineEndsComeOutAsTheyWentIn",
                 "A\r\nB\nC\rD\r\nPROMPT $P$G",
                 {Answer::no},
                 "A\r\nB\nC\rD\r\nPROMPT $P$G",
                 1},
        CopyCase{"ReplacingALastLineWithoutEnd",
                 "PATH X\r\nPROMPT $P$G",
                 {Answer::yes},
                 "PATH X\r\n\r\nREM  PROMPT $P$G\r\n" + newCommand + "\r\n",
                 1},
        CopyCase{
            "CtrlZEndsTheText", "PATH X\r\n\x1aPROMPT $P$G\r\n", {}, "PATH X\r\n" + newCommand, 0},
        CopyCase{"MarkerAtTheEndIsAnOrdinaryLine",
                 "PATH X\r\n" + markerCrLf(),
                 {},
                 "PATH X\r\n" + markerCrLf() + newCommand,
                 0},
        CopyCase{"MarkerOverAnotherLineKeepsIt",
                 "rem   ********* KIVORAN *********\r\nPATH X\r\nPROMPT $P$G\r\n",
                 {Answer::no},
                 markerCrLf() + "PATH X\r\nPROMPT $P$G\r\n",
                 1},
        CopyCase{"OurOwnCommandIsReplacedInPlace",
                 "PATH X\r\n" + command("$N$G") + "ECHO\r\n",
                 {Answer::yes},
                 "PATH X\r\n" + newCommand + "ECHO\r\n",
                 1}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST_F(SaveFixture, SavingAgainReplacesOnlyTheMarkedCommand) {
    writeHost(driveC / "AUTOEXEC.BAT", "PROMPT $P$G\r\n");
    // One answer for each save: the first for the user's own prompt, the second for the command
    // the first save wrote.
    dialogs.answers = {Answer::yes, Answer::yes};
    ASSERT_EQ(save("\x1a>"), SaveOutcome::saved);
    std::string first = "\r\nREM  PROMPT $P$G\r\n" + command("$N$G") + "\r\n";
    ASSERT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), first);
    ASSERT_EQ(save(newPrompt), SaveOutcome::saved);
    // The commented command is copied; only the one below the marker is asked about.
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"),
              "\r\nREM  PROMPT $P$G\r\n" + newCommand + "\r\n");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The box shows the prompt decoded, $N as \x1a and $G as ">", in the default colours 37 on 40.
    EXPECT_EQ(dialogs.shown[1], (ShownPrompt{"\x1a>", 37, 40}));
}

TEST_F(SaveFixture, OldPromptIsShownInItsOwnColoursAndTheGlobalsComeBack) {
    writeHost(driveC / "AUTOEXEC.BAT", "PROMPT $e[44;33m$p$g  \r\nPROMPT=$P$G\r\n");
    writeHost(driveC / "CONFIG.SYS", "DEVICE=C:\\DOS\\ANSI.SYS\r\n");
    // Neither colour is the default or one used in the file, so a value left over from showing an
    // old prompt would be noticed below.
    foregroundColour = 31;
    backgroundColour = 42;
    dialogs.answers = {Answer::no, Answer::no};
    ASSERT_EQ(save("x"), SaveOutcome::saved);
    // The colour sequence is taken out of the text and becomes the box's colours: 44;33 gives
    // foreground 33 and background 44. The second prompt starts from the defaults again, not from
    // the first one's colours.
    std::vector<ShownPrompt> expected = {{"\x18>", 33, 44}, {"", 37, 40}};
    EXPECT_EQ(dialogs.shown, expected);
    EXPECT_EQ(foregroundColour, 31);
    EXPECT_EQ(backgroundColour, 42);
}

TEST_F(SaveFixture, NoToTheWarningWritesNothing) {
    writeHost(driveC / "AUTOEXEC.BAT", "PROMPT $P$G\r\n");
    dialogs.saveAnswer = false;
    EXPECT_EQ(save(newPrompt), SaveOutcome::declined);
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), "PROMPT $P$G\r\n");
    // The warning comes before the search for old prompts, so the PROMPT line in the file raises
    // no question.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.notices.empty());
}

struct ConfigCase {
    const char* name;
    bool coloured;
    std::optional<std::string> config;
    // Whether warning 2, about the missing driver, follows the save warning.
    bool notice;
};

class AnsiSysCheck : public SaveFixture, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(AnsiSysCheck, WarnsOnlyWhenColoursNeedADriverThatIsNotLoaded) {
    const ConfigCase& c = GetParam();
    // The name is in lower case here and in capitals in other tests; the save has to find both.
    if (c.config) writeHost(driveC / "config.sys", *c.config);
    if (c.coloured) backgroundColour = 44;
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    std::vector<int> expected = {1};
    if (c.notice) expected.push_back(2);
    EXPECT_EQ(dialogs.warnings, expected);
    // Changing only the background still writes both colours, background first: 44 with the
    // default 37 gives $E[44;37m. The prompt is saved even when the driver warning was shown.
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), command(c.coloured ? "$E[44;37mx" : "x"));
}

// Only a line that really loads the driver counts, in any case and with DEVICE or DEVICEHIGH. The
// last remark is 270 characters long: a reader that cut it into pieces could take the
// DEVICE=ANSI.SYS at its end for a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Configs, AnsiSysCheck,
    ::testing::Values(
        ConfigCase{"DefaultColoursReadNoConfig", false, std::nullopt, false},
        ConfigCase{"NoConfig", true, std::nullopt, true},
        ConfigCase{"OnlyARemarkedDriver", true,
                   "FILES=30\r\n   rem DEVICE=C:\\DOS\\ANSI.SYS\r\nREMDEVICE=ANSI.SYS\r\n", true},
        ConfigCase{"LoadedDriver", true, "FILES=30\r\ndevicehigh=c:\\dos\\ansi.sys\r\n", false},
        ConfigCase{"DriverOnALastLineWithoutEnd", true, "FILES=30\r\nDEVICE=ANSI.SYS", false},
        ConfigCase{"RemarkLongerThanALineBuffer", true,
                   "REM " + std::string(250, '-') + " DEVICE=ANSI.SYS\r\n", true}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

// The drive comes from COMSPEC but the folder does not: both files are used in the root of D, and
// D:\DOS stays empty.
TEST_F(SaveFixture, ComspecOnAnotherDriveSavesThere) {
    std::filesystem::create_directories(driveD / "DOS");
    writeHost(driveD / "CONFIG.SYS", "DEVICE=D:\\DOS\\ANSI.SYS\r\n");
    writeHost(driveC / "AUTOEXEC.BAT", "PROMPT $P$G\r\n");
    foregroundColour = 33;
    EXPECT_EQ(save("x", "D:\\DOS\\COMMAND.COM"), SaveOutcome::saved);
    EXPECT_EQ(readWholeFile(driveD / "AUTOEXEC.BAT"), command("$E[40;33mx"));
    EXPECT_EQ(dialogs.warnings, std::vector<int>{1}); // D:\CONFIG.SYS loads the driver
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), "PROMPT $P$G\r\n");
    EXPECT_EQ(namesIn(driveD), (std::set<std::string>{"AUTOEXEC.BAT", "CONFIG.SYS", "DOS"}));
    EXPECT_TRUE(std::filesystem::is_empty(driveD / "DOS"));
}

// CONFIG.SYS is looked for only when colours are saved, so a COMSPEC with no backslash to cut at
// stops just that save.
TEST_F(SaveFixture, ComspecWithoutBackslashStopsAColouredSaveAndSaysSo) {
    foregroundColour = 33;
    EXPECT_EQ(save("x", "C:"), SaveOutcome::noConfigPath);
    EXPECT_EQ(dialogs.notices, std::vector<SaveOutcome>{SaveOutcome::noConfigPath});
    EXPECT_TRUE(std::filesystem::is_empty(driveC));
    // An empty COMSPEC is one that is not set: the interpreter in C's root, so colours save.
    dialogs.notices.clear();
    EXPECT_EQ(save("x", ""), SaveOutcome::saved);
    EXPECT_TRUE(dialogs.notices.empty());
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), command("$E[40;33mx"));
    // Otherwise the next save would find the command just written and ask about it, with no answer
    // queued.
    std::filesystem::remove(driveC / "AUTOEXEC.BAT");
    // With no colours to write, the same COMSPEC that failed above now saves.
    setDefaultColours();
    EXPECT_EQ(save("x", "C:"), SaveOutcome::saved);
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), command("x"));
}

} // namespace
