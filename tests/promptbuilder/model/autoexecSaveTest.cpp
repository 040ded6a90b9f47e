/*
 * Runs whole saves against AUTOEXEC.BAT in plain host folders that stand for drives C and D, and
 * checks the result byte for byte. A case writes the files a drive starts with, sets the colour
 * globals and the answers the scripted dialogs will give, and only then calls save. Afterwards it
 * compares the outcome, the file's bytes and what the dialogs recorded: old prompts shown,
 * warnings, long line questions and notices. That record runs on through a test, so one that saves
 * twice has to index into it or clear it. The parameterised suites keep their rules in tables of
 * cases; the single tests cover repeated saves, colours, refusal and COMSPEC.
 */
#include "tests/promptbuilder/model/saveFixture.h"

#include <optional>

namespace {

using Answer = ReplaceAnswer;

// The prompt saved in these cases: time, a blank, path and ">".
const std::string newPrompt = "\x16 \x18>";
// How newPrompt has to come out in the file, below the marker line: \x16 as $T, the blank as
// itself, \x18 as $P and ">" as $G.
const std::string newCommand = command("$T $P$G");

// One file before and after a save of newPrompt, with the answers given on the way.
struct CopyCase {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    // No value means the file does not exist; an empty string means it exists with no bytes. Both
    // are tried, and both must end as the bare command.
    std::optional<std::string> before; // AUTOEXEC.BAT, or none
    std::vector<Answer> answers;
    std::string after;
    // Counted apart from the answers, because "all" and "cancel" settle the later PROMPT lines
    // too: three such lines then give one question.
    size_t questions;
};

class AutoexecCopy : public SaveFixture, public ::testing::WithParamInterface<CopyCase> {};

// A save that succeeds gives no notice and, in default colours, only warning 1.
TEST_P(AutoexecCopy, WritesTheExpectedBytes) {
    const CopyCase& c = GetParam();
    if (c.before) writeHost(driveC / "AUTOEXEC.BAT", *c.before);
    dialogs.answers = c.answers;
    EXPECT_EQ(save(newPrompt), SaveOutcome::saved);
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), c.after);
    EXPECT_EQ(dialogs.shown.size(), c.questions);
    EXPECT_TRUE(dialogs.notices.empty());
    EXPECT_EQ(dialogs.warnings, std::vector<int>{1});
    // The exact set of names also fails the test when a temporary file is left beside
    // AUTOEXEC.BAT.
    EXPECT_EQ(namesIn(driveC), std::set<std::string>{"AUTOEXEC.BAT"});
}

const std::string longLine = "SET LONG=" + std::string(291, 'x') + "\r\n"; // 300 characters

// A replaced PROMPT line stays as a remark after an empty line, with the new command below it and
// another empty line after that. A command under the marker is swapped in place, without remark or
// extra lines. A declined line loses its trailing blanks, but lines after a "cancel" keep theirs:
// "PROMPT a  " is cut and "PROMPT b  " is not. The command is appended only when no PROMPT line
// was found, so declining the only one adds nothing. Text from Ctrl-Z on is dropped, and a PROMPT
// there is not asked about.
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

// Saving repeatedly must not make the file grow: the second save puts its command where the first
// one's was, and the remark and the empty lines around it stay single.
TEST_F(SaveFixture, SavingAgainReplacesOnlyTheMarkedCommand) {
    writeHost(driveC / "AUTOEXEC.BAT", "PROMPT $P$G\r\n");
    // One answer for each of the two saves, since each finds one PROMPT line to ask about.
    dialogs.answers = {Answer::yes, Answer::yes};
    ASSERT_EQ(save("\x1a>"), SaveOutcome::saved);
    std::string first = "\r\nREM  PROMPT $P$G\r\n" + command("$N$G") + "\r\n";
    ASSERT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), first);
    ASSERT_EQ(save(newPrompt), SaveOutcome::saved);
    // The commented command is copied; only the one below the marker is asked about.
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"),
              "\r\nREM  PROMPT $P$G\r\n" + newCommand + "\r\n");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // Entry 1 belongs to the second save. The command $N$G is read back into the built form
    // "\x1a>", in the default colours 37 and 40 as it holds no colour sequence.
    EXPECT_EQ(dialogs.shown[1], (ShownPrompt{"\x1a>", 37, 40}));
}

// The colours set here, 31 and 42, differ from those of the first old prompt (33 and 44) and from
// the defaults (37 and 40), so either pair left behind in the globals would show. The second
// prompt must also not inherit the first one's colours.
TEST_F(SaveFixture, OldPromptIsShownInItsOwnColoursAndTheGlobalsComeBack) {
    writeHost(driveC / "AUTOEXEC.BAT", "PROMPT $e[44;33m$p$g  \r\nPROMPT=$P$G\r\n");
    // Loads the driver, so that saving with colours raises no second warning.
    writeHost(driveC / "CONFIG.SYS", "DEVICE=C:\\DOS\\ANSI.SYS\r\n");
    foregroundColour = 31;
    backgroundColour = 42;
    dialogs.answers = {Answer::no, Answer::no};
    ASSERT_EQ(save("x"), SaveOutcome::saved);
    std::vector<ShownPrompt> expected = {{"\x18>", 33, 44}, {"", 37, 40}};
    EXPECT_EQ(dialogs.shown, expected);
    EXPECT_EQ(foregroundColour, 31);
    EXPECT_EQ(backgroundColour, 42);
}

// A prompt to save, and a file whose old prompts are all declined, so that they stay as they were
// written.
struct PercentCase {
    const char* name;
    std::string promptText;
    std::optional<std::string> before;
    std::string after;
    std::vector<std::string> shown; // the old prompts as the replace box shows them
};

class PercentSigns : public SaveFixture, public ::testing::WithParamInterface<PercentCase> {};

// DOS expands "%...%" in a batch line and makes "%%" one "%": the command is written so that DOS
// hands PROMPT the prompt as it was built, and an old one is shown as DOS would use it.
TEST_P(PercentSigns, AreDoubledInTheFileAndShownSingle) {
    const PercentCase& c = GetParam();
    if (c.before) writeHost(driveC / "AUTOEXEC.BAT", *c.before);
    // One "no" for each old prompt expected. With these the PROMPT lines are kept, and the saved
    // prompt "x" never reaches the file.
    dialogs.answers = std::vector<Answer>(c.shown.size(), Answer::no);
    ASSERT_EQ(save(c.promptText), SaveOutcome::saved);
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), c.after);
    std::vector<std::string> shown;
    for (const ShownPrompt& prompt : dialogs.shown)
        shown.push_back(prompt.text);
    EXPECT_EQ(shown, c.shown);
}

// Writing doubles each sign: "%COMSPEC%>" becomes %%COMSPEC%%$G. Reading turns a pair into one, so
// the six signs of "%%%%%%$G" are shown as "%%%>", while a sign without a partner beside it, as in
// "100% %TEMP%", is shown as it stands.
INSTANTIATE_TEST_SUITE_P(
    Prompts, PercentSigns,
    ::testing::Values(
        PercentCase{
            "PercentBeforeCodes", "50% off \x18>", std::nullopt, command("50%% off $P$G"), {}},
        PercentCase{"VariableLookalike", "%COMSPEC%>", std::nullopt, command("%%COMSPEC%%$G"), {}},
        PercentCase{"DoubledAreShownSingleAndKeptDoubled",
                    "x",
                    "PROMPT 50%% off $P$G\r\nPROMPT %%%%%%$G\r\n",
                    "PROMPT 50%% off $P$G\r\nPROMPT %%%%%%$G\r\n",
                    {"50% off \x18>", "%%%>"}},
        PercentCase{"SingleSignsAreShownAsTheyStand",
                    "x",
                    "PROMPT 100% %TEMP%$G\r\nPROMPT %\r\n",
                    "PROMPT 100% %TEMP%$G\r\nPROMPT %\r\n",
                    {"100% %TEMP%>", "%"}},
        PercentCase{"OwnCommandReadsBackAsItWasSaved",
                    "x",
                    command("50%% off $P$G"),
                    command("50%% off $P$G"),
                    {"50% off \x18>"}}),
    [](const ::testing::TestParamInfo<PercentCase>& info) { return info.param.name; });

// A prompt whose written command lies at, just below or just above one of the two length limits,
// or well between them.
struct LongLineCase {
    const char* name;
    std::string promptText;
    int foreground;
    // Of the PROMPT command as written: longer than 127 bytes is asked about, 255 bytes or more
    // is never written.
    int length;
    // The reply to the long line question. It must make no difference where nothing is asked: the
    // 127 byte cases say no and are saved, the 255 and 256 byte cases say yes and are not.
    bool answer;
};

class LongPromptLine : public SaveFixture, public ::testing::WithParamInterface<LongLineCase> {};

// DOS runs 127 bytes of a batch line; a longer command is written only when the user says so,
// and one at which other DOS shells stop the batch file not at all, with a notice.
TEST_P(LongPromptLine, IsWrittenOnlyWhenTheUserAgreesAndDOSRunsIt) {
    const LongLineCase& c = GetParam();
    writeHost(driveC / "AUTOEXEC.BAT", "PROMPT $P$G\r\n");
    // Some cases use a foreground other than 37. With the driver loaded they raise only warning 1,
    // as the check below expects for every case.
    writeHost(driveC / "CONFIG.SYS", "DEVICE=C:\\DOS\\ANSI.SYS\r\n");
    foregroundColour = c.foreground;
    dialogs.longLineAnswer = c.answer;
    dialogs.answers = {Answer::yes};
    // The upper limit comes first: at 255 bytes there is no question, only the notice. At 128
    // bytes the question is asked, and a "no" ends the save as longLineDeclined.
    const bool stops = c.length >= 255;
    const bool asked = c.length > 127 && !stops;
    const bool saves = !stops && (!asked || c.answer);
    EXPECT_EQ(save(c.promptText), saves   ? SaveOutcome::saved
                                  : stops ? SaveOutcome::lineTooLong
                                          : SaveOutcome::longLineDeclined);
    std::vector<std::pair<int, int>> questions;
    // The dialog is given the command's length and the 127 bytes that DOS runs.
    if (asked) questions.push_back({c.length, 127});
    EXPECT_EQ(dialogs.longLines, questions);
    EXPECT_EQ(dialogs.notices, stops ? std::vector<SaveOutcome>{SaveOutcome::lineTooLong}
                                     : std::vector<SaveOutcome>{});
    EXPECT_EQ(dialogs.warnings, std::vector<int>{1});
    EXPECT_EQ(namesIn(driveC), (std::set<std::string>{"AUTOEXEC.BAT", "CONFIG.SYS"}));
    const std::string after = readWholeFile(driveC / "AUTOEXEC.BAT");
    // The length is settled before any old prompt is shown, so a refused save asks nothing about
    // the PROMPT line and leaves it as it was.
    if (!saves) {
        EXPECT_EQ(after, "PROMPT $P$G\r\n");
        EXPECT_TRUE(dialogs.shown.empty());
        return;
    }
    // The whole command, however long, on one line below the marker.
    size_t start = after.find(markerCrLf() + "PROMPT ");
    ASSERT_NE(start, std::string::npos);
    // Steps over the marker line, so that the length counts from the "P" of PROMPT up to the line
    // end, without it. Searching by the marker also passes by the old command, which is now a
    // remark.
    start += markerCrLf().size();
    EXPECT_EQ(int(after.find("\r\n", start) - start), c.length);
}

// Sixty characters in the built prompt but twice that in the file: the limits apply to what is
// written, not to what the user put together.
const std::string path60(60, char(pcPath)); // 120 bytes as $P

// "PROMPT " takes 7 bytes and a colour sequence such as $E[40;31m takes 9. So 120 plain characters
// give 127, and 111 with a colour give 7 + 9 + 111 = 127. A "%" counts twice: 119 characters and
// one "%" make 7 + 119 + 2 = 128. With a colour, 119 signs make 7 + 9 + 238 = 254, the longest
// still written, and one "x" more reaches 255.
INSTANTIATE_TEST_SUITE_P(
    Lengths, LongPromptLine,
    ::testing::Values(
        LongLineCase{"CharactersUpToTheLimit", std::string(120, 'x'), 37, 127, false},
        LongLineCase{"CodesUpToTheLimit", path60, 37, 127, false},
        LongLineCase{"ColourSequenceUpToTheLimit", std::string(111, 'x'), 31, 127, false},
        LongLineCase{"OneCharacterOver", path60 + "x", 37, 128, false},
        LongLineCase{"DoubledPercentIsOver", std::string(119, 'x') + "%", 37, 128, false},
        LongLineCase{"ColourSequenceIsOver", std::string(112, 'x'), 31, 128, false},
        LongLineCase{"CodesAnsweredYes", std::string(120, char(pcTime)), 37, 247, true},
        LongLineCase{"LongestThatRunsAnsweredYes", std::string(119, '%'), 32, 7 + 9 + 238, true},
        LongLineCase{"StopsTheBatchFile", std::string(119, '%') + "x", 32, 255, true},
        LongLineCase{"LongestStopsTheBatchFile", std::string(120, '%'), 32, 7 + 9 + 240, true}),
    [](const ::testing::TestParamInfo<LongLineCase>& info) { return info.param.name; });

// The user's own "no" needs no notice, and it comes before any question about old prompts.
TEST_F(SaveFixture, NoToTheWarningWritesNothing) {
    writeHost(driveC / "AUTOEXEC.BAT", "PROMPT $P$G\r\n");
    dialogs.saveAnswer = false;
    EXPECT_EQ(save(newPrompt), SaveOutcome::declined);
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), "PROMPT $P$G\r\n");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.notices.empty());
}

// A CONFIG.SYS and whether it satisfies a coloured save. The field notice stands for warning 2
// here, not for an entry in dialogs.notices.
struct ConfigCase {
    const char* name;
    bool coloured;
    std::optional<std::string> config;
    bool notice;
};

class AnsiSysCheck : public SaveFixture, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(AnsiSysCheck, WarnsOnlyWhenColoursNeedADriverThatIsNotLoaded) {
    const ConfigCase& c = GetParam();
    // Written in lower case, while other tests use CONFIG.SYS: the file has to be found in either
    // case.
    if (c.config) writeHost(driveC / "config.sys", *c.config);
    if (c.coloured) backgroundColour = 44;
    // A missing driver only adds a warning; once the user accepts it, the file is written with its
    // colour sequence all the same.
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    std::vector<int> expected = {1};
    if (c.notice) expected.push_back(2);
    EXPECT_EQ(dialogs.warnings, expected);
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), command(c.coloured ? "$E[44;37mx" : "x"));
}

// Both DEVICE and DEVICEHIGH load the driver, in upper or lower case. A semicolon makes a remark
// only as the first character after blanks, not behind a command. In the long remark, "
// DEVICE=ANSI.SYS" follows 254 other characters: a reader that took the rest of a long line for a
// new line would wrongly find a driver there.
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
                   "REM " + std::string(250, '-') + " DEVICE=ANSI.SYS\r\n", true},
        // DOS 6 takes a line starting with ";" for a remark too.
        ConfigCase{"SemicolonRemark", true, ";DEVICE=C:\\DOS\\ANSI.SYS\r\n", true},
        ConfigCase{"SemicolonRemarkAfterBlanks", true, "FILES=30\r\n  \t; device=ansi.sys\r\n",
                   true},
        ConfigCase{"SemicolonAfterTheCommand", true, "DEVICE=C:\\DOS\\ANSI.SYS ; colours\r\n",
                   false}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

// COMSPEC picks only the drive: both files belong in the root of D, not in the DOS folder that
// holds the interpreter, and the AUTOEXEC.BAT on C is left alone.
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

TEST_F(SaveFixture, ComspecWithoutBackslashStopsAColouredSaveAndSaysSo) {
    foregroundColour = 33;
    // Colours make the save look for CONFIG.SYS, whose path comes from COMSPEC; "C:" has no
    // backslash to end the folder at.
    EXPECT_EQ(save("x", "C:"), SaveOutcome::noConfigPath);
    EXPECT_EQ(dialogs.notices, std::vector<SaveOutcome>{SaveOutcome::noConfigPath});
    EXPECT_TRUE(std::filesystem::is_empty(driveC));
    // An empty COMSPEC is one that is not set: the interpreter in C's root, so colours save.
    dialogs.notices.clear();
    EXPECT_EQ(save("x", ""), SaveOutcome::saved);
    EXPECT_TRUE(dialogs.notices.empty());
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), command("$E[40;33mx"));
    // Without this the last save would find the PROMPT command just written and ask about it,
    // instead of starting from no file.
    std::filesystem::remove(driveC / "AUTOEXEC.BAT");
    // In default colours CONFIG.SYS is not needed, so the same "C:" that stopped the first save no
    // longer matters.
    setDefaultColours();
    EXPECT_EQ(save("x", "C:"), SaveOutcome::saved);
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), command("x"));
}

} // namespace
