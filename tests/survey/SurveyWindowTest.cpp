/*
 * Drives the survey window on a headless host with question files written to a temporary folder.
 * Clicks and keys become commands that pass from the window to the application, where
 * SurveyCommands records the answer and moves the window on, so a test sees the whole round from
 * click to next question. Positions are given relative to the client and turned into screen
 * coordinates for clicks and pixel checks. The question file has to exist before a window is
 * built, because the window reads it then. Program-wide settings are saved and put back around
 * each test.
 */
#include "survey/SurveyWindow.h"
#include "gfx/gfx.h"
#include "host/Host.h"
#include "survey/programState.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Screen.h"

#include "tests/support/ScriptedApp.h"
#include "tests/support/headlessHost.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testEvents.h"
#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The survey window as the application builds it: (10, 10) on a desktop at (0, 30), so its
// client (6, 33 inside the window) starts at (16, 73) on the screen.
constexpr int clientX = 16, clientY = 73;
// The first colour is the light edge of the sunken frames and the second the dark one, as
// FirstQuestionLaidOutAtItsPixels checks with the scheme below.
const uint16_t surveyScheme[5] = {11, 10, 1, 11, 0};
// A scheme whose bevel colours differ from everything else the window draws.
const uint16_t markedScheme[5] = {14, 8, 1, 11, 0};

// Carries out the window's commands the way the survey application does (which then clears
// them), and keeps every end-of-survey command that reaches the application.
struct SurveyCommands {
    // Commands that are not listed are left uncleared for others to handle, and without a window
    // that goes for all but the end command. The command codes are consecutive, so cmAnswerFirst +
    // 1 means answer 2.
    void carryOut(View* application, Event& event) {
        const uint16_t c = event.command;
        if (c == SurveyWindow::cmEndOfSurvey) {
            // infoPtr is the window that sent the command, which the tests compare with their own.
            endsSeen.push_back(event.infoPtr);
        } else if (window && c >= SurveyWindow::cmAnswerFirst && c <= SurveyWindow::cmAnswerLast) {
            forwardClick();
            // Recorded before the move, because the answer belongs to the question shown now.
            window->recordAnswer(c - SurveyWindow::cmAnswerFirst + 1);
            window->move(+1);
        } else if (window && c == SurveyWindow::cmPrevious) {
            backwardClick();
            window->move(-1);
        } else if (window && c == SurveyWindow::cmNext) {
            forwardClick();
            // 0 means no new choice: an answer given earlier stays as it is.
            window->recordAnswer(0);
            window->move(+1);
        } else {
            return;
        }
        application->clearEvent(event);
    }

    // Not owned. A test that destroys the window sets this to null, or a later command would reach
    // a dead view.
    SurveyWindow* window = nullptr;
    std::vector<void*> endsSeen;
};

// Nine questions, three of each axis, so that every length up to nine can be drawn.
std::string balancedFile(int perAxis = 3) {
    // Writes three lines for each question: the text, a 1 and the axis. The axes take turns, so
    // with i = 1 and axis = 2 the question is number 5.
    std::string text;
    for (int i = 0; i < perAxis; ++i)
        for (int axis = 1; axis <= 3; ++axis)
            text += "The government should look after question number " +
                    std::to_string(i * 3 + axis) + " before any other matter.\r\n1\r\n" +
                    std::to_string(axis) + "\r\n";
    return text;
}

class SurveyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path temp = makeTempFolder("survey_window");
        ASSERT_FALSE(temp.empty());
        // Ends in a slash because file names are simply appended to it, here and through
        // programDirectory.
        folder = temp.string() + "/";
        // Globals that outlive the test, restored in TearDown so that no test sees another's
        // folder or sound setting.
        savedDirectory = programDirectory;
        savedSound = soundOn;
        programDirectory = folder;
        soundOn = 1;

        HostSettings settings = HostSettings::headlessDefaults();
        settings.scriptText = hostScriptText();
        // Tones are written to this file, which tones() reads back.
        settings.soundLog = folder + "tones.log";
        startHeadlessHost(settings);
        app = new ScriptedApp("Quorvane");
        app->onCommand = [this](Event& event) { survey.carryOut(app, event); };
        desktop = new Desktop(Point{0, 30}, Point{640, 420}, 12);
        app->insert(desktop);
        // Switched off at the start, so that CommandsFollowTheWindowsLife can see the window
        // switch them on.
        app->disableCommand(SurveyWindow::cmSound);
        app->disableCommand(SurveyWindow::cmEndSurvey);
    }
    // The application goes first, and with it a window still on the desktop, while the folder and
    // the globals are as the window knew them.
    void TearDown() override {
        destroyView(app);
        removeInput();
        programDirectory = savedDirectory;
        soundOn = savedSound;
        surveyActive = 0;
        std::filesystem::remove_all(folder);
    }

    void writeQuestions(const std::string& bytes) {
        // Binary mode keeps the line ends exactly as given. The stream is closed at the end of the
        // statement, so the file is complete when a window reads it.
        std::ofstream(folder + questionFileName, std::ios::binary) << bytes;
    }
    // Builds the window and puts it on the desktop, as New does.
    SurveyWindow* open(int length, const uint16_t* scheme = surveyScheme) {
        // The question file must have been written before this, or hasQuestion fails.
        auto* w = new SurveyWindow(Point{10, 10}, Point{600, 380}, 5, scheme, length);
        EXPECT_TRUE(w->valid(0));
        EXPECT_TRUE(w->hasQuestion());
        survey.window = w;
        desktop->insert(w);
        return w;
    }

    void click(int x, int y) {
        press(x, y);
        release(x, y);
        // Delivers the queued events, so the click has had its full effect when this returns.
        dispatchPending(app);
    }
    void clickAnswer(int answer) {
        // The middle of a 32 by 26 button, with answers counted from 1. Answer 2 is clicked at x =
        // 16 + 5 + 16 = 37 and y = 73 + 126 + 44 + 13 = 256.
        click(clientX + 5 + 16, clientY + 126 + 44 * (answer - 1) + 13);
    }
    // The middle of a 140 by 60 button at (400, 100), which is (486, 203) on the screen. Next lies
    // 100 rows lower.
    void clickPrevious() { click(clientX + 400 + 70, clientY + 100 + 30); }
    void clickNext() { click(clientX + 400 + 70, clientY + 200 + 30); }
    void pressKey(uint16_t code) {
        Event e = keyEvent(code);
        app->handleEvent(e);
    }
    static std::string textOf(FramedEditor* editor) {
        // Room for 300 characters and the terminating null.
        char text[301];
        editor->getText(text);
        return text;
    }
    std::vector<std::string> tones() const {
        std::ifstream in(folder + "tones.log");
        std::vector<std::string> lines;
        // The start time is read but left out, so that the comparison does not depend on when a
        // tone began.
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            long long start = 0, hz = 0, ms = 0;
            fields >> start >> hz >> ms;
            lines.push_back(std::to_string(hz) + " Hz " + std::to_string(ms) + " ms");
        }
        return lines;
    }

    // Screen rectangle of a client-relative one, inclusive.
    struct Box {
        int x1, y1, x2, y2;
    };
    static Box onScreen(int x, int y, int w, int h) {
        // The last column and row belong to the box, hence the - 1: x = 5 with width 32 covers
        // screen columns 21 to 52.
        return Box{clientX + x, clientY + y, clientX + x + w - 1, clientY + y + h - 1};
    }
    // i counts from 0 here, while clickAnswer counts from 1.
    static Box answerButtonBox(int i) { return onScreen(5, 126 + 44 * i, 32, 26); }
    static Box answerLabelBox(int i) { return onScreen(53, 119 + 44 * i, 304, 40); }
    // Whether a button shows the selection box (its outermost ring in the frame colour 0).
    static bool showsSelected(const Box& b) { return pixel(b.x1, b.y1) == 0; }

    std::string folder;
    std::string savedDirectory;
    int16_t savedSound = 0;
    ScriptedApp* app = nullptr;
    SurveyCommands survey;
};

TEST_F(SurveyWindowTest, FirstQuestionLaidOutAtItsPixels) {
    writeQuestions(balancedFile());
    SurveyWindow* w = open(9, markedScheme);

    EXPECT_EQ(textOf(w->counterLabel), "    Question 1 of 9");
    EXPECT_EQ(textOf(w->questionLabel), w->state.current->text.get());
    // Without an earlier answer the focus starts on the middle button, answer 3.
    EXPECT_EQ(w->client->current, w->answerButton[2]);

    // The sunken frames: dark (the scheme's second colour) top left, light bottom right.
    const Box frames[] = {onScreen(5, 5, 352, 108), onScreen(370, 5, 200, 20), answerLabelBox(0),
                          answerLabelBox(4)};
    for (const Box& b : frames) {
        SCOPED_TRACE(b.x1);
        EXPECT_EQ(pixel(b.x1, b.y1), 8);
        EXPECT_EQ(pixel(b.x1 + 1, b.y1 + 1), 8);
        EXPECT_EQ(pixel(b.x2, b.y2), 14);
        EXPECT_EQ(pixel(b.x1 + 2, b.y2 - 2), 11) << "the label's own colour inside";
        EXPECT_EQ(pixel(b.x1 - 1, b.y1 - 1), 5) << "the window's colour outside";
    }
    const Box counter = onScreen(370, 5, 200, 20);
    EXPECT_GT(countOf(5, counter.x1, counter.y1, counter.x2, counter.y2), 0) << "counter text";
    // The first 36 columns: 4 before the text and four blanks of 8 pixels each.
    EXPECT_EQ(countOf(5, counter.x1, counter.y1, counter.x1 + 4 + 32 - 1, counter.y2), 0)
        << "four blanks before the text";
    const Box question = onScreen(5, 5, 352, 108);
    EXPECT_GT(countOf(5, question.x1, question.y1, question.x2, question.y2), 0);
    for (int i = 0; i < SurveyWindow::answerCount; ++i) {
        SCOPED_TRACE(i);
        const Box b = answerButtonBox(i);
        // From the corner inwards a button has the selection ring, the inner ring, two pixels of
        // bevel and then its face, so the offsets 1, 2 and 4 each hit another part.
        EXPECT_EQ(pixel(b.x1 + 1, b.y1 + 1), 0) << "inner ring";
        EXPECT_EQ(pixel(b.x1 + 2, b.y1 + 2), 13) << "raised bevel, light";
        EXPECT_EQ(pixel(b.x2 - 2, b.y2 - 2), 10) << "raised bevel, dark";
        EXPECT_EQ(pixel(b.x1 + 4, b.y1 + 4), 5) << "the window's colour";
        EXPECT_EQ(showsSelected(b), i == 2) << "answer 3 has the focus";
        EXPECT_GT(countOf(15, b.x1, b.y1, b.x2, b.y2), 0) << "the digit is its hot key";
        const Box label = answerLabelBox(i);
        EXPECT_GT(countOf(1, label.x1, label.y1, label.x2, label.y2), 0) << "answer text";
    }
    EXPECT_EQ(textOf(w->answerLabel[2]), "Unsure, or No Opinion");
    EXPECT_EQ(textOf(w->answerLabel[4]), "Disagree Strongly");

    // Previous (disabled at question 1: its label in colour 10, none in the text colour 5) and
    // Next (enabled).
    const Box previous = onScreen(400, 100, 140, 60), next = onScreen(400, 200, 140, 60);
    for (const Box& b : {previous, next}) {
        EXPECT_EQ(pixel(b.x1 + 1, b.y1 + 1), 0);
        EXPECT_EQ(pixel(b.x1 + 2, b.y1 + 2), 15);
        EXPECT_EQ(pixel(b.x2 - 2, b.y2 - 2), 10);
        EXPECT_EQ(pixel(b.x1 + 4, b.y1 + 4), 11);
    }
    // Six pixels are left out on each side, because the dark bevel is also colour 10 and would be
    // counted as label text.
    EXPECT_EQ(countOf(5, previous.x1 + 6, previous.y1 + 6, previous.x2 - 6, previous.y2 - 6), 0);
    EXPECT_GT(countOf(10, previous.x1 + 6, previous.y1 + 6, previous.x2 - 6, previous.y2 - 6), 0);
    EXPECT_GT(countOf(5, next.x1 + 6, next.y1 + 6, next.x2 - 6, next.y2 - 6), 0);
    EXPECT_FALSE(app->commandEnabled(SurveyWindow::cmPrevious));
    EXPECT_TRUE(app->commandEnabled(SurveyWindow::cmNext));
    // In code page 437 these bytes draw an arrowhead and its line, pointing left here and right on
    // Next.
    EXPECT_EQ(std::string(w->previousButton->label), "\x11\xC4 Previous");
    EXPECT_EQ(std::string(w->nextButton->label), "\xC4\x10 Next");

    // The picture for a person to look at, in the colours the program builds the window with.
    destroyView(w);
    survey.window = nullptr;
    open(9);
    EXPECT_TRUE(Host::get().screenshot(testOutputFile("survey-window.png")));
}

TEST_F(SurveyWindowTest, AnsweringMovesOnAndGoingBackShowsTheAnswer) {
    writeQuestions(balancedFile());
    SurveyWindow* w = open(9);
    const std::string first = textOf(w->questionLabel);

    clickAnswer(2);
    EXPECT_EQ(w->state.position, 2);
    // Question 1 has its answer at index 1, not 0.
    EXPECT_EQ(w->state.answers[1], 2);
    EXPECT_EQ(textOf(w->counterLabel), "    Question 2 of 9");
    EXPECT_NE(textOf(w->questionLabel), first);
    EXPECT_TRUE(app->commandEnabled(SurveyWindow::cmPrevious));
    for (int i = 0; i < SurveyWindow::answerCount; ++i) {
        const Box label = answerLabelBox(i);
        // A spot near the label's lower right corner. It is 11 on an ordinary label and 3 on the
        // one that marks the earlier answer.
        EXPECT_EQ(pixel(label.x2 - 10, label.y2 - 4), 11) << "no earlier answer at question 2";
    }
    EXPECT_TRUE(showsSelected(answerButtonBox(2)));

    clickPrevious();
    EXPECT_EQ(w->state.position, 1);
    EXPECT_EQ(textOf(w->counterLabel), "    Question 1 of 9");
    EXPECT_EQ(textOf(w->questionLabel), first);
    for (int i = 0; i < SurveyWindow::answerCount; ++i) {
        SCOPED_TRACE(i);
        const Box label = answerLabelBox(i);
        EXPECT_EQ(pixel(label.x2 - 10, label.y2 - 4), i == 1 ? 3 : 11);
        EXPECT_EQ(showsSelected(answerButtonBox(i)), i == 1);
    }
    EXPECT_EQ(w->client->current, w->answerButton[1]);
    EXPECT_FALSE(app->commandEnabled(SurveyWindow::cmPrevious));

    // Next without choosing keeps the answer and its contribution.
    const int16_t sum = w->state.sum[w->state.current->axis - 1];
    // This sends recordAnswer(0) through the application, which must neither clear the answer nor
    // count it a second time.
    clickNext();
    EXPECT_EQ(w->state.position, 2);
    EXPECT_EQ(w->state.answers[1], 2);
    // The window now shows question 2, so the axis of question 1 is looked up in the bank. Axes
    // count from 1 and the sums from 0.
    EXPECT_EQ(w->state.sum[findQuestion(*w->state.bank, 1)->axis - 1], sum);
}

TEST_F(SurveyWindowTest, UpAndDownMoveTheFocusAmongTheButtons) {
    writeQuestions(balancedFile());
    SurveyWindow* w = open(9);
    struct Step {
        uint16_t key;
        Button* focused;
    };
    // At question 1 Previous is disabled, so the focus passes over it.
    const Step steps[] = {
        {kbDown, w->answerButton[3]}, {kbDown, w->answerButton[4]}, {kbDown, w->nextButton},
        {kbDown, w->answerButton[0]}, {kbUp, w->nextButton},        {kbUp, w->answerButton[4]},
    };
    // The focus starts on answer 3. Going down it passes answers 4 and 5 and Next, then wraps
    // round to answer 1, and going up it takes the same way back.
    for (const Step& s : steps) {
        pressKey(s.key);
        EXPECT_EQ(w->client->current, s.focused);
    }
    // Question 2 again starts with the focus on answer 3, so three steps down pass answers 4 and 5
    // and reach Previous.
    clickAnswer(1);
    for (int i = 0; i < 3; ++i)
        pressKey(kbDown);
    EXPECT_EQ(w->client->current, w->previousButton) << "enabled from question 2 on";
}

struct EndCase {
    const char* name;
    int perAxis; // questions of each axis (0: only economic questions, four of them)
    int length;
    int answered; // answers given before the survey ends
};

class SurveyEndTest : public SurveyWindowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SurveyEndTest, MovingPastTheEndSendsTheEndCommandOnce) {
    const EndCase& c = GetParam();
    std::string oneAxis;
    // All four questions are of axis 2, and the lines end in a bare line feed, unlike those of
    // balancedFile.
    for (int i = 0; i < 4; ++i)
        oneAxis += "Economic question " + std::to_string(i) + "\n1\n2\n";
    writeQuestions(c.perAxis ? balancedFile(c.perAxis) : oneAxis);
    SurveyWindow* w = open(c.length);
    for (int i = 1; i <= c.answered; ++i) {
        EXPECT_TRUE(survey.endsSeen.empty()) << "ended early, before answer " << i;
        // Gives answers 2, 3, 4 and so on, so that the button index of the last one is answered %
        // 5, which the final check uses.
        clickAnswer(1 + i % 5);
    }
    ASSERT_EQ(survey.endsSeen.size(), 1u);
    EXPECT_EQ(survey.endsSeen[0], w);
    const int last = w->state.position;
    // The position stays on the last question and does not run past it.
    EXPECT_EQ(last, c.answered);

    // Back to the questions: the last one again, with its answer.
    w->move(0);
    EXPECT_EQ(survey.endsSeen.size(), 1u);
    EXPECT_EQ(w->state.position, last);
    EXPECT_EQ(textOf(w->counterLabel),
              "    Question " + std::to_string(last) + " of " + std::to_string(c.length));
    EXPECT_EQ(w->client->current, w->answerButton[c.answered % 5]);
}

// The first case stops at its length although the file holds nine questions. The second asks for
// nine but stops after two answers, with two of the file's four questions still unused.
const EndCase endCases[] = {
    {"LastOfTheLength", 3, 3, 3},
    {"NoFurtherQuestionOfABalancedAxis", 0, 9, 2},
};
INSTANTIATE_TEST_SUITE_P(Ends, SurveyEndTest, ::testing::ValuesIn(endCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurveyWindowTest, WithoutAFirstQuestionNothingIsSentAndTheCallerIsTold) {
    struct Case {
        const char* file; // null: no question file at all
    };
    // No file, an empty file and a file of blank lines must all give the same result.
    for (const Case& c : {Case{nullptr}, Case{""}, Case{"\r\n\r\n"}}) {
        // Clears away the file of the case before, which matters most for the case that wants
        // none.
        std::filesystem::remove(folder + questionFileName);
        if (c.file) writeQuestions(c.file);
        auto* w = new SurveyWindow(Point{10, 10}, Point{600, 380}, 5, surveyScheme, 20);
        EXPECT_TRUE(w->valid(0));
        // The window itself is valid, so hasQuestion is what a caller must ask before putting it
        // on the desktop.
        EXPECT_FALSE(w->hasQuestion());
        EXPECT_TRUE(survey.endsSeen.empty());
        // Never inserted into the desktop, so it has to be destroyed here.
        destroyView(w);
    }
    EXPECT_EQ(SurveyWindow::questionFilePath(), folder + "QUORVANE.DAT");
}

TEST_F(SurveyWindowTest, CommandsFollowTheWindowsLife) {
    writeQuestions(balancedFile());
    // Set by hand, so that the check for 0 at the end shows that the window's going cleared it.
    surveyActive = 1;
    SurveyWindow* w = open(9);
    EXPECT_TRUE(app->commandEnabled(SurveyWindow::cmSound));
    EXPECT_TRUE(app->commandEnabled(SurveyWindow::cmEndSurvey));
    desktop->remove(w);
    destroyView(w);
    survey.window = nullptr;
    EXPECT_FALSE(app->commandEnabled(SurveyWindow::cmSound));
    EXPECT_FALSE(app->commandEnabled(SurveyWindow::cmEndSurvey));
    EXPECT_EQ(surveyActive, 0);
}

TEST_F(SurveyWindowTest, StaysInsideTheDesktop) {
    writeQuestions(balancedFile());
    SurveyWindow* w = open(9);
    struct Case {
        Point to;
        Point expected;
    };
    // The desktop is 640 x 420 and the window 600 x 380: origins 0 to 40 each way.
    const Case cases[] = {
        {{0, 0}, {0, 0}},     {{40, 40}, {40, 40}}, {{-1, 20}, {40, 20}},
        {{20, -1}, {20, 20}}, {{41, 5}, {20, 5}},   {{5, 41}, {5, 5}},
    };
    // Each move starts where the last one ended. A coordinate outside 0 to 40 is dropped and the
    // old one kept, not clamped: from (40, 40) a move to (-1, 20) gives (40, 20). The other
    // coordinate still changes, so the order of the cases matters.
    for (const Case& c : cases) {
        w->moveTo(c.to.x, c.to.y);
        EXPECT_EQ(w->origin.x, c.expected.x) << c.to.x << "," << c.to.y;
        EXPECT_EQ(w->origin.y, c.expected.y) << c.to.x << "," << c.to.y;
    }
}

TEST_F(SurveyWindowTest, ClicksSoundOnlyWithSoundOn) {
    writeQuestions(balancedFile());
    open(9);
    clickAnswer(1);
    clickNext();
    clickPrevious();
    // From here on neither the commands nor the direct calls may add to the log.
    soundOn = 0;
    clickAnswer(4);
    clickNext();
    clickPrevious();
    forwardClick();
    backwardClick();
    // The answer and Next make the forward click at 60 Hz, Previous the backward one at 40 Hz.
    EXPECT_EQ(tones(), (std::vector<std::string>{"60 Hz 60 ms", "60 Hz 60 ms", "40 Hz 60 ms"}));
}

} // namespace
