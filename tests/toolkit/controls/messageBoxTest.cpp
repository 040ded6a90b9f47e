/*
 * Runs messageBox against a headless screen and checks the box it builds: layout, colours, title,
 * keys and result. The call does not return until the box ends, so a test first queues closures on
 * app->steps, which run while the box is modal. Such a step copies what it needs from the live box
 * into locals and posts the key or click that ends it. The assertions on those locals follow the
 * call, when modalView no longer points to the box.
 */
#include "controlsFixture.h"
#include "host/keyboard/biosKeys.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/FramedEditor.h"
#include "toolkit/controls/StatusLine.h"
#include "toolkit/controls/messageBox.h"
#include "toolkit/core/Client.h"

#include <string>
#include <vector>

namespace {

constexpr uint16_t lineColor = 6;
// Entry 2 is the colour of plain message text and entry 3 that of a highlighted phrase; both
// differ from lineColor, so pixels of each can be counted against the box's background.
constexpr uint16_t lineColors[StatusLine::colorCount] = {15, 8, 2, 1};

class MessageBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        // The base class goes first because app must exist before the status line can be inserted.
        ControlsTest::SetUp();
        statusLine = new StatusLine(Point{0, 450}, Point{640, 30}, lineColor, lineColors);
        app->insert(statusLine);
    }

    // The box being run (valid inside a step).
    static Dialog* runningBox() { return dynamic_cast<Dialog*>(modalView); }
    // Views come in the order of the client's sibling list, which the tests rely on: the text view
    // is at the front.
    static std::vector<View*> clientViews(Dialog* box) {
        std::vector<View*> views;
        for (View* v = box->client->first; v; v = v->next)
            views.push_back(v);
        return views;
    }
    // Posts a press and its release, 10 pixels right of and below the view's top left corner, so
    // the view must be larger than that both ways. The one Event is reused, with the button state
    // cleared for the release.
    static void clickOn(View* view) {
        Point p = view->screenPosition();
        Event e;
        e.what = evMouse;
        e.where = Point{int16_t(p.x + 10), int16_t(p.y + 10)};
        e.mouseEvents = meLeftPressed;
        e.buttons = mbLeftButton;
        postEvent(e);
        e.mouseEvents = meLeftReleased;
        e.buttons = 0;
        postEvent(e);
    }
    // A last resort that ends a box the test failed to end: Esc once nothing else is queued.
    void addFallbackEsc() {
        // While events are still waiting the step queues itself again, so Esc cannot overtake a
        // click that should end the box by itself.
        app->steps.push_back([this] {
            if (eventQueue.size() > 0) {
                addFallbackEsc();
                return;
            }
            fallbackUsed = true;
            postEvent(keyEvent(kbEsc));
        });
    }

    bool fallbackUsed = false;
};

TEST_F(MessageBoxTest, TwoButtonsAreSpreadOverTheRow) {
    std::vector<int16_t> xs;
    int16_t rowY = 0, editorHeight = 0;
    std::string title;
    View* focused = nullptr;
    Button* ok = nullptr;
    int faceColor = -1, clientColor = -1;
    app->steps.push_back([&] {
        Dialog* box = runningBox();
        // A failed ASSERT leaves just this closure, not the test. No click is posted then, and the
        // fallback Esc is what lets messageBox return.
        ASSERT_TRUE(box);
        title = box->title;
        for (View* v : clientViews(box)) {
            if (auto* b = dynamic_cast<Button*>(v)) {
                xs.push_back(b->origin.x);
                rowY = b->origin.y;
                if (b->command == cmOK) ok = b;
            } else if (auto* e = dynamic_cast<FramedEditor*>(v)) {
                editorHeight = e->size.y;
            }
        }
        focused = box->client->current;
        ASSERT_TRUE(ok);
        Point p = ok->screenPosition();
        faceColor = pixel(p.x + 8, p.y + ok->size.y / 2);
        Point c = box->client->screenPosition();
        clientColor = pixel(c.x + 2, c.y + box->client->size.y - 2);
        clickOn(ok);
    });
    addFallbackEsc();

    uint16_t result = messageBox("Keep your answers?", mfOKButton | mfCancelButton | 2, nullptr);

    EXPECT_EQ(result, cmOK);
    EXPECT_EQ(title, "Information");
    // gap = (308 - 2 * 65) / 3 = 59
    EXPECT_EQ(xs, (std::vector<int16_t>{59, 59 + 65 + 59}));
    EXPECT_EQ(editorHeight, 16 + 4) << "one line of text";
    EXPECT_EQ(rowY, editorHeight + 19);
    EXPECT_EQ(focused, ok) << "the leftmost button has the focus";
    EXPECT_EQ(clientColor, lineColor) << "the box takes the status line's colours";
    EXPECT_EQ(faceColor, lineColor);
    EXPECT_FALSE(fallbackUsed);
    EXPECT_EQ(modalView, nullptr);
}

TEST_F(MessageBoxTest, AHighlightedPhraseStandsOutFromTheBox) {
    int plain = 0, highlighted = 0;
    app->steps.push_back([&] {
        Dialog* box = runningBox();
        ASSERT_NE(box, nullptr);
        View* text = clientViews(box).front();
        Point p = text->screenPosition();
        plain = countOf(lineColors[2], p.x, p.y, p.x + text->size.x, p.y + text->size.y);
        highlighted = countOf(lineColors[3], p.x, p.y, p.x + text->size.x, p.y + text->size.y);
        postEvent(keyEvent(kbEsc));
    });
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the A, b
    // and a of "Abandon" would become part of the code.
    messageBox("Press \x01"
               "Abandon\x01 to stop",
               mfOKButton | mfWarning, nullptr);
    EXPECT_GT(plain, 0);
    // Drawn in the accent colour, not in the box's own background colour.
    EXPECT_GT(highlighted, 0);
    EXPECT_NE(lineColors[3], lineColor);
}

TEST_F(MessageBoxTest, HeightFollowsTheWrappedText) {
    int16_t boxHeight = 0;
    app->steps.push_back([&] {
        boxHeight = runningBox()->size.y;
        postEvent(keyEvent(kbEsc));
    });
    // 3 lines of 36 characters at most.
    std::string text(80, 'x');
    // The text has no spaces, so it breaks at the width into 36 + 36 + 8 characters. Three lines
    // give 3 * 16 + 4 = 52, plus 100 is 152, so size.y is expected to be 151.
    messageBox(text.c_str(), mfYesButton | mfNoButton | mfConfirmation, nullptr);
    EXPECT_EQ(boxHeight + 1, (3 * 16 + 4) + 100);
}

TEST_F(MessageBoxTest, WithoutButtonsOnlyEscCloses) {
    int stepsRun = 0;
    auto post = [&](uint16_t code) {
        // The key code is captured by value because the returned closure runs long after post has
        // returned; the counter is shared by reference.
        return [&stepsRun, code] {
            EXPECT_TRUE(runningBox());
            ++stepsRun;
            postEvent(keyEvent(code));
        };
    };
    app->steps.push_back(post(kbEnter));
    app->steps.push_back(post(0x1579)); // y
    app->steps.push_back(post(kbAltO)); // Alt+O
    app->steps.push_back(post(kbEsc));
    uint16_t result = messageBox("Nothing to press", mfWarning, nullptr);
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(stepsRun, 4);
}

TEST_F(MessageBoxTest, TextThatDoesNotFitGivesCancelWithoutABox) {
    addFallbackEsc();
    std::string tenLines = "1\r2\r3\r4\r5\r6\r7\r8\r9\r10";
    EXPECT_EQ(messageBox(tenLines.c_str(), mfOKButton | mfInformation, nullptr), cmCancel);
    // A box would have used up the fallback step, so the one still queued proves that none ran.
    EXPECT_EQ(app->steps.size(), 1u) << "no box ran";
    app->steps.clear();
}

struct TitleCase {
    uint16_t kind;
    const char* title;
};

class MessageBoxTitles : public MessageBoxTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(MessageBoxTitles, ComeFromTheKind) {
    std::string title;
    app->steps.push_back([&] {
        title = runningBox()->title;
        postEvent(keyEvent(kbEsc));
    });
    // The custom title is passed for each kind, which shows that the kinds with a fixed title
    // ignore it.
    messageBox("Text", uint16_t(GetParam().kind | mfOKButton), "Printing");
    EXPECT_EQ(title, GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxTitles,
                         testing::Values(TitleCase{mfWarning, "Warning"},
                                         TitleCase{mfError, "Error"},
                                         TitleCase{mfInformation, "Information"},
                                         TitleCase{mfConfirmation, "Confirmation"},
                                         TitleCase{mfCustomTitle, "Printing"}));

} // namespace
