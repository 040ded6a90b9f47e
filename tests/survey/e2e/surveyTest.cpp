// The survey as a user takes it: the real program on the headless host, driven by scripts of
// keys and clicks, checked through its screenshots, its tone log and its exit code.

#include "surveyRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace layout;

namespace {

using Script = std::vector<std::string>;

// Out of the way of everything the tests look at.
const std::string pointerAside = "move 639 479";

// From the start to the first question of a short survey: the about box closed, the Survey
// Options dialog accepted as it opens.
Script startShortSurvey() {
    // Short is the choice the dialog opens with, so Enter gives a survey of 20 questions. The
    // survey is then unfinished, and a script that leaves it that way has to end with Alt+X and
    // Alt+Y, since Exit asks for a confirmation first.
    return {pointerAside, "key Esc", "key Enter"};
}

// The left operand is taken by value, so a chain of + appends to a copy and a test case's own
// steps stay unchanged. At least one side has to be a Script by type: two bare brace lists do not
// compile.
Script operator+(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

::testing::AssertionResult hintSays(const Shot& shot, const std::string& hint) {
    // The hint is centred on the line (give or take a pixel of rounding).
    int x = (640 - 8 * int(hint.size())) / 2;
    // Characters are 8 pixels wide, and the search leaves 2 spare pixels on either side. "Turns
    // sound on or off" has 21 characters, 168 pixels, so x is 236 and the columns searched are 234
    // to 405. A hint that is right but not centred is therefore not found.
    if (findText(shot, hint, textColor, x - 2, hintY1, x + 8 * int(hint.size()) + 1, hintY2)
            .found())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the hint line does not say \"" << hint << "\"";
}

// Which answer labels are highlighted, as a string of answer digits ("" for none).
std::string highlightedAnswers(const Shot& shot) {
    // One pixel is read in each label, so answer 3 is judged at (365, 310). All five are looked at
    // even after a match: comparing the result with "5" also proves that the other four labels are
    // not highlighted.
    std::string found;
    for (int a = 1; a <= 5; ++a)
        if (shot.at(answerLabelX(a), answerLabelY(a)) == answeredColor) found += char('0' + a);
    return found;
}

bool surveyWindowShown(const Shot& shot) {
    // Whatever covers this one point counts as the window, so the answer holds only while nothing
    // else is drawn there. The dialogs checked together with it do not reach the point.
    return shot.at(windowOnlyX, windowOnlyY) != desktopColor;
}

// Nothing but the desktop between the menu bar and the hint line (the pointer is aside).
bool desktopEmpty(const Shot& shot) {
    // Rows 30 to 449 are the 420 rows of the desktop. A pointer left over them would make this
    // false, which is why the scripts move it to the bottom right corner before such a shot.
    return shot.all(desktopColor, 0, 30, 639, 449);
}

// The title text's colour comes from each dialog's frame scheme.
constexpr uint8_t programDialogTitle = 1; // Survey Options, End of Survey
constexpr uint8_t messageTitle = 5;       // message boxes take the hint line's colours
constexpr uint8_t helpTitle = 0;
constexpr uint8_t aboutTitle = 15;

// The title is looked for anywhere on the desktop, in exactly the colour given. Message boxes, the
// help and the about box need their own colour passed. This matters most in a check that a dialog
// is gone: with the wrong colour nothing is found, and the check passes whatever is on the screen.
bool dialogTitled(const Shot& shot, const std::string& title, uint8_t c = programDialogTitle) {
    return findText(shot, title, c, 0, 30, 639, 449).found();
}

} // namespace

TEST(SurveyRunTest, TwentyDigitsAnswerAShortSurveyAndReturnShowsTheLastAnswer) {
    SurveyRun run("TwentyDigits");
    // One digit for each of the 20 questions. The last one is 5, which is the highlight expected
    // after the return to question 20.
    const std::string answers = "12345123451234512345";
    Script script = startShortSurvey() + Script{"shot first.png"};
    for (size_t i = 0; i < answers.size(); ++i) {
        // Each digit answers the question on the screen and moves on, so the shot goes before the
        // twentieth key: question 20 is showing and has no answer yet.
        if (i == 19) script.push_back("shot last.png");
        script.push_back(std::string("key ") + answers[i]);
    }
    // Alt+R in the End of Survey dialog goes back to the last question, and the survey counts as
    // unfinished again from then on.
    script = script + Script{"shot end.png", "key Alt+R", "shot returned.png",
                             // Back in an unfinished survey, Exit asks first.
                             "key Alt+X", "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.output, "");

    Shot first = run.shot("first.png"), last = run.shot("last.png");
    EXPECT_TRUE(showsQuestion(first, 1, 20));
    EXPECT_EQ(highlightedAnswers(first), "");
    EXPECT_TRUE(showsQuestion(last, 20, 20));

    Shot end = run.shot("end.png");
    // The next check expects something to be absent, so the shot has to be valid before its result
    // means anything.
    ASSERT_TRUE(end.valid());
    EXPECT_FALSE(surveyWindowShown(end));
    EXPECT_TRUE(dialogTitled(end, "End of Survey"));

    Shot back = run.shot("returned.png");
    EXPECT_TRUE(showsQuestion(back, 20, 20));
    // Only the question's frame is compared. The rest of the window differs by design, because
    // question 20 had no answer in the earlier shot and has one now.
    EXPECT_TRUE(back.sameAs(last, questionX1, questionY1, questionX2, questionY2))
        << "another question is shown for number 20";
    EXPECT_EQ(highlightedAnswers(back), "5");

    // The picture of the survey window in the README.
    fs::copy_file(run.folder / "first.png", testOutputFolder() / "quorvane-survey.png",
                  fs::copy_options::overwrite_existing);
}

// The survey is finished first, then every way to reach a question command is tried: the keys, the
// greyed menu item and its Alt key. Screen, tone log and the question shown after the return must
// all be as if none had been pressed. The Sound item is looked at twice, greyed before there is a
// survey and enabled while the finished one waits in its dialog.
TEST(SurveyRunTest, TheFinishedSurveyIgnoresTheQuestionCommandsAndSoundFollowsTheWindow) {
    SurveyRun run("FinishedIgnores");
    // No survey yet: the Survey Options dialog cancelled.
    Script script = {pointerAside, "key Esc",   "key Esc",  "key Alt+O", "shot noSurveyMenu.png",
                     "key Esc",    "key Alt+N", "key Enter"};
    // The answers run 1 to 5 four times over, so the twentieth is 1 + 19 % 5 = 5.
    for (int i = 0; i < 20; ++i)
        script.push_back("key " + std::to_string(1 + i % 5));
    script = script + Script{"shot end.png", "key Left", "key Right", "key Backspace",
                             // End survey in the Survey menu is greyed: choosing it does nothing,
                             // and neither does its Alt-E (the Exit button's hot key).
                             "key Alt+S", "key e", "key Esc", "key Alt+E", "shot after.png",
                             "key Alt+O", "shot finishedMenu.png", "key Esc", "key Alt+R",
                             "shot returned.png", "key Alt+X", "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // The Options box opens under its title.
    EXPECT_TRUE(
        findText(run.shot("noSurveyMenu.png"), "Sound", greyedColor, 80, 30, 300, 80).found());
    // The greyed item is matched as a whole word in one colour, the enabled one from its second
    // letter on, so that its first letter may have another colour. The search starts at column 80
    // because the Survey title is 6 x 8 + 32 = 80 pixels wide and Options comes after it.
    EXPECT_TRUE(findText(run.shot("finishedMenu.png"), "ound", textColor, 80, 30, 300, 80).found());
    Shot end = run.shot("end.png"), after = run.shot("after.png");
    ASSERT_TRUE(end.valid() && after.valid());
    EXPECT_TRUE(dialogTitled(end, "End of Survey"));
    // The menu bar and the hint line are left out of the comparison: only rows 30 to 449, the
    // desktop with the dialog on it, have to match.
    EXPECT_TRUE(after.sameAs(end, 0, 30, 639, 449)) << "a question command changed the screen";
    // Only the twenty answers clicked, and the survey still stands at its last question.
    EXPECT_EQ(run.tones().size(), 20u);
    Shot returned = run.shot("returned.png");
    EXPECT_TRUE(showsQuestion(returned, 20, 20));
    EXPECT_EQ(highlightedAnswers(returned), "5");
}

TEST(SurveyRunTest, KeysInAnOpenMenuStayTheMenusOwn) {
    SurveyRun run("MenuKeys");
    // Right moves along the bar and Backspace means nothing to a box: neither may answer or
    // go back a question.
    Script script =
        startShortSurvey() +
        Script{"key Alt+S", "key Right", "shot right.png", "key Esc", "shot afterRight.png",
               "key 1",     "key Alt+S", "key Backspace",  "key Esc", "shot afterBackspace.png",
               "key Alt+X", "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // The Options box opened beside the Survey title.
    EXPECT_TRUE(findText(run.shot("right.png"), "ound", textColor, 80, 30, 300, 80).found());
    EXPECT_TRUE(showsQuestion(run.shot("afterRight.png"), 1, 20));
    // The answer comes before this part of the script for a reason. At question 1 Previous is
    // disabled, and a Backspace that leaked out of the menu would go unnoticed; at question 2 it
    // would bring the counter back to 1.
    EXPECT_TRUE(showsQuestion(run.shot("afterBackspace.png"), 2, 20));
}

// No key is used from start to end, so every step has to be reachable with the mouse. The survey
// is closed from the End of Survey dialog, which is why Exit in the menu then needs no answer to a
// confirmation.
TEST(SurveyRunTest, MouseClicksAloneTakeTheSurveyAndLeave) {
    SurveyRun run("MouseOnly");
    Script script = {pointerAside,
                     "click 523 395",  // Continue in the about box
                     "click 422 208"}; // OK in Survey Options
    for (int i = 0; i < 20; ++i) {
        // Ten answers have been given when i is 10, so the eleventh question is up. The pointer
        // still stands on the last button clicked and is moved away before the shot.
        if (i == 10) script = script + Script{pointerAside, "shot eleventh.png"};
        // Answer 3, for instance, is clicked at (37, 300): 16 + 5 + 16 across, and 73 + 126 + 44 x
        // 2 + 13 down.
        script.push_back("click " + std::to_string(answerButtonX(1 + i % 5)) + " " +
                         std::to_string(answerButtonY(1 + i % 5)));
    }
    script = script + Script{pointerAside,    "shot end.png",
                             "click 321 307", // Exit this survey
                             pointerAside,    "shot closed.png",
                             "click 40 14",  // the Survey menu
                             "click 40 88"}; // Exit
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(showsQuestion(run.shot("eleventh.png"), 11, 20));
    Shot end = run.shot("end.png");
    EXPECT_TRUE(dialogTitled(end, "End of Survey"));
    EXPECT_FALSE(surveyWindowShown(end));
    Shot closed = run.shot("closed.png");
    ASSERT_TRUE(closed.valid());
    EXPECT_TRUE(desktopEmpty(closed));
}

TEST(SurveyRunTest, PreviousGoesBackAndAnAnswerCanBeChanged) {
    SurveyRun run("Previous");
    // The answers 1 and 2 lead to question 3. Left goes back to 2, Backspace to 1, and the second
    // Left has nowhere to go. The 5 then replaces the answer to question 1 and moves on to 2, and
    // the last Backspace returns to 1 to look at the change.
    Script script = startShortSurvey() + Script{"key 1",         "key 2",
                                                "key Left",      "shot second.png",
                                                "key Backspace", "shot first.png",
                                                "key Left",      "shot stillFirst.png",
                                                "key 5",         "shot secondAgain.png",
                                                "key Backspace", "shot changed.png",
                                                "key Alt+X",     "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;

    Shot second = run.shot("second.png"), first = run.shot("first.png");
    EXPECT_TRUE(showsQuestion(second, 2, 20));
    EXPECT_EQ(highlightedAnswers(second), "2");
    EXPECT_TRUE(showsQuestion(first, 1, 20));
    EXPECT_EQ(highlightedAnswers(first), "1");
    // Previous is disabled at the first question: nothing changes.
    Shot stillFirst = run.shot("stillFirst.png");
    ASSERT_TRUE(stillFirst.valid());
    // The whole screen is compared here, hint line included, so a change of focus that altered
    // either would be caught as well.
    EXPECT_TRUE(stillFirst.sameAs(first, 0, 0, 639, 479));

    Shot secondAgain = run.shot("secondAgain.png");
    EXPECT_TRUE(showsQuestion(secondAgain, 2, 20));
    EXPECT_TRUE(secondAgain.sameAs(second, questionX1, questionY1, questionX2, questionY2));
    // Changing the answer to question 1 must leave the one already given to question 2 alone.
    EXPECT_EQ(highlightedAnswers(secondAgain), "2");
    Shot changed = run.shot("changed.png");
    EXPECT_TRUE(showsQuestion(changed, 1, 20));
    EXPECT_TRUE(changed.sameAs(first, questionX1, questionY1, questionX2, questionY2));
    // The single digit proves that the new answer took the place of the old 1 and was not added
    // beside it.
    EXPECT_EQ(highlightedAnswers(changed), "5");
}

TEST(SurveyRunTest, UpAndDownMoveTheFocusAndTheHintFollows) {
    SurveyRun run("UpDown");
    // The focus starts on answer 3. Down goes to 4, then 5, then the Next button; four times Up
    // leads back over 5, 4 and 3 to 2. Enter presses answer 2 and moves on to question 2, so Left
    // is needed to see what was recorded for question 1.
    Script script = startShortSurvey() +
                    Script{"shot start.png", "key Down", "shot down.png", "key Down", "key Down",
                           "shot next.png", "key Up", "key Up", "key Up", "key Up", "shot up.png",
                           // The focused button is the one Enter presses.
                           "key Enter", "key Left", "shot pressed.png", "key Alt+X", "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(hintSays(run.shot("start.png"),
                         "Select this if you're unsure or have no opinion on this position."));
    EXPECT_TRUE(
        hintSays(run.shot("down.png"), "Select this if you DISAGREE MILDLY with this position."));
    EXPECT_TRUE(hintSays(run.shot("next.png"), "Go ahead to the next question."));
    EXPECT_TRUE(
        hintSays(run.shot("up.png"), "Select this if you AGREE MILDLY with this position."));
    Shot pressed = run.shot("pressed.png");
    EXPECT_TRUE(showsQuestion(pressed, 1, 20));
    EXPECT_EQ(highlightedAnswers(pressed), "2");
}

TEST(SurveyRunTest, EndingWithAnAxisUnansweredWarnsAndOkDiscardsTheSurvey) {
    SurveyRun run("EndEarly");
    // Alt+O is the OK of the warning box here, though it opens the Options menu when no box is up.
    // The warning is raised twice, to see Cancel keep the survey and OK throw it away.
    Script script = startShortSurvey() + Script{"key 1", "key Alt+E", "shot warning.png",
                                                "key Alt+C", "shot cancelled.png", "key Alt+E",
                                                "key Alt+O", "shot discarded.png",
                                                // No survey is left to abandon.
                                                "key Alt+X"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    Shot warning = run.shot("warning.png");
    EXPECT_TRUE(dialogTitled(warning, "Warning", messageTitle));
    EXPECT_TRUE(findText(warning, "You did not answer enough questions", textColor, 0, 30, 639, 449)
                    .found());
    Shot cancelled = run.shot("cancelled.png");
    EXPECT_TRUE(showsQuestion(cancelled, 2, 20));
    // The message colour is passed here too: the default one would never match this title, and the
    // check could not fail.
    EXPECT_FALSE(dialogTitled(cancelled, "Warning", messageTitle));
    Shot discarded = run.shot("discarded.png");
    ASSERT_TRUE(discarded.valid());
    EXPECT_TRUE(desktopEmpty(discarded));
    // The End survey command goes with the survey.
    EXPECT_TRUE(hintSays(discarded, "Quorvane Copyright (C) 1993 Idris Vanterpool. All rights "
                                    "reserved."));
}

// The command is played twice in each test, answered No the first time and Yes the second.
struct AbandonCase {
    const char* name;
    Script command;
    bool quits; // Yes ends the program; otherwise the Survey Options dialog follows
};

class AbandonTest : public ::testing::TestWithParam<AbandonCase> {};

TEST_P(AbandonTest, AnUnfinishedSurveyIsAbandonedOnlyAfterYes) {
    const AbandonCase& c = GetParam();
    SurveyRun run(std::string("Abandon") + c.name);
    // Two answers bring the survey to question 3, which is the number expected after No. When Yes
    // ends the program, the steps after it are not reached. Otherwise Esc cancels the Survey
    // Options dialog that follows, and the last Alt+X leaves without a question, as there is no
    // survey any more.
    Script script = startShortSurvey() + Script{"key 1", "key 2", "shot before.png"} + c.command +
                    Script{"shot asked.png", "key Alt+N", "shot kept.png"} + c.command +
                    Script{"key Alt+Y", "shot after.png", "key Esc", "shot empty.png", "key Alt+X"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    Shot asked = run.shot("asked.png");
    EXPECT_TRUE(dialogTitled(asked, "Confirmation", messageTitle));
    EXPECT_TRUE(findText(asked, "Abandon this survey?", textColor, 0, 30, 639, 449).found());
    Shot before = run.shot("before.png"), kept = run.shot("kept.png");
    ASSERT_TRUE(kept.valid());
    EXPECT_TRUE(showsQuestion(kept, 3, 20));
    EXPECT_TRUE(kept.sameAs(before, 0, 30, 639, 449)) << "No changed the survey";
    if (c.quits) {
        // The folder is emptied when the run is set up, so a file left by an earlier run cannot be
        // mistaken for one from this script.
        EXPECT_FALSE(fs::exists(run.folder / "after.png")) << "the program went on after Yes";
    } else {
        Shot after = run.shot("after.png");
        EXPECT_TRUE(dialogTitled(after, "Survey Options"));
        EXPECT_FALSE(surveyWindowShown(after));
        Shot empty = run.shot("empty.png");
        ASSERT_TRUE(empty.valid());
        EXPECT_TRUE(desktopEmpty(empty));
    }
}

// The name of a case becomes both the end of the test's name and part of its folder, as in
// AbandonAltX. It has to be made of letters and digits, and to be unique: two cases with one name
// would share a folder and its screenshots.
INSTANTIATE_TEST_SUITE_P(Commands, AbandonTest,
                         ::testing::Values(AbandonCase{"AltX", {"key Alt+X"}, true},
                                           AbandonCase{"ExitItem", {"key Alt+S", "key x"}, true},
                                           AbandonCase{"New", {"key Alt+N"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LengthCase {
    const char* name;
    Script choice; // keys in the Survey Options dialog before OK
    int length;
};

class SurveyLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SurveyLengthTest, TheChoiceMadeBeforeOkIsTheSurveysLength) {
    const LengthCase& c = GetParam();
    SurveyRun run(std::string("Length") + c.name);
    // The steps of startShortSurvey are written out here because the keys of the choice have to
    // come between closing the about box and accepting the dialog.
    Script script = Script{pointerAside, "key Esc"} + c.choice +
                    Script{"key Enter", "shot first.png", "key Alt+X", "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(showsQuestion(run.shot("first.png"), 1, c.length));
}

// OkAtOnce pins the choice the dialog opens with. In DownThenSpace the focus goes from Short past
// Medium to Long, and Space takes it. LongThenShort shows that the last choice made is the one
// that counts.
INSTANTIATE_TEST_SUITE_P(
    Choices, SurveyLengthTest,
    ::testing::Values(LengthCase{"OkAtOnce", {}, 20}, LengthCase{"Long", {"key Alt+L"}, 60},
                      LengthCase{"MediumByLetter", {"key m"}, 40},
                      LengthCase{"MediumByMouse", {"click 233 255", pointerAside}, 40},
                      LengthCase{"DownThenSpace", {"key Down", "key Down", "key Space"}, 60},
                      LengthCase{"LongThenShort", {"key Alt+L", "key Alt+S"}, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurveyRunTest, CancelledOptionsStartNothingAndOpenWithShortAgain) {
    SurveyRun run("OptionsCancel");
    // Medium is chosen before Cancel on purpose: had the dialog remembered it, the reopened one
    // would differ from the first and the survey would have 40 questions.
    Script script = {pointerAside,     "key Esc",           "shot opened.png",
                     "key Alt+M",      "key Alt+C",         "shot cancelled.png",
                     "key Alt+N",      "shot reopened.png", "key Enter",
                     "shot first.png", "key Alt+X",         "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    Shot cancelled = run.shot("cancelled.png");
    ASSERT_TRUE(cancelled.valid());
    EXPECT_TRUE(desktopEmpty(cancelled));
    Shot opened = run.shot("opened.png"), reopened = run.shot("reopened.png");
    ASSERT_TRUE(opened.valid() && reopened.valid());
    EXPECT_TRUE(dialogTitled(reopened, "Survey Options"));
    // The whole dialog, its choices and their marks included, is as it first opened.
    EXPECT_TRUE(reopened.sameAs(opened, optionsX, optionsY, optionsX + 288, optionsY + 174));
    EXPECT_TRUE(showsQuestion(run.shot("first.png"), 1, 20));
}

TEST(SurveyRunTest, TheOptionsHelpButtonShowsTheHelpAndComesBack) {
    SurveyRun run("OptionsHelp");
    // Long is chosen before Help is opened, because 60 questions at the end can only come from
    // that choice, while 20 would mean that the dialog had started afresh. Esc closes just the
    // help: the dialog is still there for Enter to accept.
    Script script = {pointerAside,     "key Esc",   "key Alt+L",     "key Alt+H",
                     "shot help.png",  "key Esc",   "shot back.png", "key Enter",
                     "shot first.png", "key Alt+X", "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    Shot help = run.shot("help.png");
    EXPECT_TRUE(dialogTitled(help, "Quorvane Help", helpTitle));
    EXPECT_TRUE(
        findText(help, "--- WHAT THE SURVEY MEASURES ---", textColor, 0, 30, 639, 449).found());
    EXPECT_TRUE(dialogTitled(run.shot("back.png"), "Survey Options"));
    // The choice made before Help stands.
    EXPECT_TRUE(showsQuestion(run.shot("first.png"), 1, 60));
}

struct SoundCase {
    const char* name;
    std::vector<std::string> args;
    Script beforeAnswering;
    std::vector<int> clicks; // Hz, in order
};

class ClickSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(ClickSoundTest, AnswersNextAndPreviousClickWhileSoundIsOn) {
    const SoundCase& c = GetParam();
    SurveyRun run(std::string("Sound") + c.name);
    // With sound on, the two answers click at 60 Hz, Left at 40 and Right at 60 again, which gives
    // the list 60, 60, 40, 60. Leaving the program adds no tone.
    Script script = startShortSurvey() + c.beforeAnswering +
                    Script{"key 1", "key 2", "key Left", "key Right", "key Alt+X", "key Alt+Y"};
    RunResult result = run.run(script, c.args);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    std::vector<int> heard;
    for (const Tone& t : run.tones()) {
        heard.push_back(t.hz);
        EXPECT_EQ(t.ms, 60) << "a click of " << t.hz << " Hz";
    }
    // Comparing the whole list checks the number and the order of the clicks, and for the silent
    // cases that there were none.
    EXPECT_EQ(heard, c.clicks);
}

// Enter right after Alt+O chooses Sound, the item the box opens on. Doing so once turns the sound
// off, and twice brings back the clicks of the first case.
INSTANTIATE_TEST_SUITE_P(
    Settings, ClickSoundTest,
    ::testing::Values(SoundCase{"On", {}, {}, {60, 60, 40, 60}},
                      SoundCase{"NoSoundSwitch", {"/NOSOUND"}, {}, {}},
                      SoundCase{"NoSoundLowerCase", {"/nosound"}, {}, {}},
                      SoundCase{"SoundItemOff", {}, {"key Alt+O", "key Enter"}, {}},
                      SoundCase{"SoundItemOffAndOn",
                                {},
                                {"key Alt+O", "key Enter", "key Alt+O", "key Enter"},
                                {60, 60, 40, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurveyRunTest, TheSoundItemShowsItsCheckMark) {
    SurveyRun run("SoundMark");
    // Choosing the item closes the box, so the menu is opened a second time to see the item
    // without its mark.
    Script script =
        startShortSurvey() + Script{"key Alt+O",    "shot on.png", "key Enter", "key Alt+O",
                                    "shot off.png", "key Esc",     "key Alt+X", "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // The box opens under the Options title.
    const std::string mark(1, char(251));
    EXPECT_TRUE(findText(run.shot("on.png"), mark, textColor, 80, 30, 300, 80).found());
    Shot off = run.shot("off.png");
    ASSERT_TRUE(off.valid());
    EXPECT_FALSE(findText(off, mark, textColor, 80, 30, 300, 80).found());
    // The hint shows that the box is open on the Sound item in this shot, so the mark is missing
    // because the sound is off and not because the menu was closed.
    EXPECT_TRUE(hintSays(off, "Turns sound on or off"));
}

TEST(SurveyRunTest, TheMenuTitlesAreGreyWhileAModalBoxRuns) {
    SurveyRun run("GreyMenus");
    Script script = {pointerAside, "shot about.png",     "key Esc",   "shot options.png",
                     "key Enter",  "shot survey.png",    "key F1",    "shot help.png",
                     "key Esc",    "shot afterHelp.png", "key Alt+X", "key Alt+Y"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    struct Moment {
        const char* shot;
        bool greyed;
    };
    // The shots alternate between a box that takes all input and the plain survey, so the titles
    // must turn grey and also come back, the last time after the help is closed.
    for (Moment m :
         {Moment{"about.png", true}, Moment{"options.png", true}, Moment{"survey.png", false},
          Moment{"help.png", true}, Moment{"afterHelp.png", false}}) {
        // A greyed title is found as a whole word at column 16. An enabled one is searched from
        // its second letter, which stands 8 pixels further on, at 24.
        Shot s = run.shot(m.shot);
        ASSERT_TRUE(s.valid()) << m.shot;
        // Titles start 16 pixels in, each 32 pixels wider than its label.
        EXPECT_EQ(findText(s, m.greyed ? "Survey" : "urvey", m.greyed ? greyedColor : textColor, 0,
                           0, 639, 29)
                      .x,
                  m.greyed ? 16 : 24)
            << m.shot;
        EXPECT_TRUE(findText(s, m.greyed ? "Help" : "elp", m.greyed ? greyedColor : textColor, 0, 0,
                             639, 29)
                        .found())
            << m.shot;
    }
}

struct PointerCase {
    const char* name;
    std::vector<std::string> args;
    bool pointerShown;
};

class PointerTest : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerTest, NoMouseNeverShowsThePointerNorTakesClicks) {
    const PointerCase& c = GetParam();
    SurveyRun run(std::string("Pointer") + c.name);
    const std::string onAnswer =
        std::to_string(answerButtonX(1)) + " " + std::to_string(answerButtonY(1));
    // The pointer is not put aside here, since it is what the test looks at. Each pair of shots
    // differs only in where the pointer was sent, so the pictures are equal exactly when no
    // pointer is drawn. The click lands on answer 1, at (37, 212).
    Script script = {"move 300 200",      "shot aboutHere.png",
                     "move 400 300",      "shot aboutThere.png",
                     "key Esc",           "key Enter",
                     "move 300 200",      "shot surveyHere.png",
                     "move 400 300",      "shot surveyThere.png",
                     "click " + onAnswer, "move 400 300",
                     "shot clicked.png",  "key Alt+X",
                     "key Alt+Y"};
    RunResult result = run.run(script, c.args);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    for (const char* moment : {"about", "survey"}) {
        Shot here = run.shot(std::string(moment) + "Here.png");
        Shot there = run.shot(std::string(moment) + "There.png");
        ASSERT_TRUE(here.valid() && there.valid());
        EXPECT_EQ(!here.sameAs(there, 0, 0, 639, 479), c.pointerShown) << moment;
    }
    // A click that is taken answers question 1 and brings up question 2; with /NOMOUSE the survey
    // stays at 1.
    EXPECT_TRUE(showsQuestion(run.shot("clicked.png"), c.pointerShown ? 2 : 1, 20));
}

INSTANTIATE_TEST_SUITE_P(Switches, PointerTest,
                         ::testing::Values(PointerCase{"WithMouse", {}, true},
                                           PointerCase{"NoMouse", {"/NOMOUSE"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SurveyRunTest, AMissingQuestionFileIsReportedAndLeavesAnEmptyDesktop) {
    SurveyRun run("MissingQuestionFile");
    run.useOwnQuestionFile(std::nullopt);
    // After the warning is closed, the script opens the help, the about box and the Survey Options
    // dialog in turn, to show that the program stays usable without questions. Alt+X needs no
    // Alt+Y after it, as no survey was ever started.
    Script script = {pointerAside, "key Esc",          "key Enter",      "shot warning.png",
                     "key Enter",  "shot empty.png",   "key F1",         "shot help.png",
                     "key Esc",    "key F9",           "shot about.png", "key Esc",
                     "key Alt+N",  "shot options.png", "key Esc",        "key Alt+X"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.output, "");
    Shot warning = run.shot("warning.png");
    EXPECT_TRUE(dialogTitled(warning, "Warning", messageTitle));
    EXPECT_TRUE(findText(warning, "No questions could be read from the", textColor, 0, 30, 639, 449)
                    .found());
    // The path is named, broken over the lines of the box where it is long.
    const std::string path = (run.folder / "QUORVANE.DAT").string();
    // At most the first 36 characters are looked for, because a longer path goes on in the next
    // line of the box, where a search for the whole of it would not match. A shorter path is
    // looked for in full.
    EXPECT_TRUE(findText(warning, path.substr(0, std::min<size_t>(path.size(), 36)), textColor, 0,
                         30, 639, 449)
                    .found())
        << path;
    EXPECT_FALSE(surveyWindowShown(warning));
    Shot empty = run.shot("empty.png");
    ASSERT_TRUE(empty.valid());
    EXPECT_TRUE(desktopEmpty(empty));
    EXPECT_TRUE(dialogTitled(run.shot("help.png"), "Quorvane Help", helpTitle));
    EXPECT_TRUE(dialogTitled(run.shot("about.png"), "About Quorvane", aboutTitle));
    EXPECT_TRUE(dialogTitled(run.shot("options.png"), "Survey Options"));
}

TEST(SurveyRunTest, AQuestionFileWithoutUsableRecordsIsReportedToo) {
    SurveyRun run("UnusableQuestionFile");
    // Axis 7 does not exist: the record is skipped and the bank stays empty.
    run.useOwnQuestionFile("Taxes should be lower.\r\n1\r\n7\r\n");
    // Enter accepts the Survey Options dialog, and only then does the warning come up; the second
    // Enter closes it.
    Script script = {pointerAside, "key Esc",        "key Enter", "shot warning.png",
                     "key Enter",  "shot empty.png", "key Alt+X"};
    RunResult result = run.run(script);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(dialogTitled(run.shot("warning.png"), "Warning", messageTitle));
    Shot empty = run.shot("empty.png");
    ASSERT_TRUE(empty.valid());
    EXPECT_TRUE(desktopEmpty(empty));
}

TEST(SurveyRunTest, ExitWithoutASurveyPrintsNothingAndEndsWithZero) {
    SurveyRun run("PlainExit");
    // No screenshot is taken, so the pointer can stay where it is. The second Esc cancels the
    // Survey Options dialog, which leaves no survey for Exit to ask about.
    RunResult result = run.run({"key Esc", "key Esc", "key Alt+S", "key x"});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.output, "");
    // The other tests only print the error text when the exit code is wrong; here it has to be
    // empty as well.
    EXPECT_EQ(result.errors, "");
}
