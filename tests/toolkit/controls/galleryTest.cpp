/*
 * Builds scenes from the toolkit's controls, saves a screenshot of each and samples pixels at
 * offsets from the views' screen positions. Colour constants go both to the constructors and to
 * the checks, and the case tables pair a control's label with the look it should have, so table,
 * setup and checks have to change together. Ordinary dialogs are set up, drawn and read in turn by
 * the test body. A modal box holds the body up, so its test first queues a step on app->steps,
 * which runs while the box is open, takes the picture, copies what it finds into locals and posts
 * Esc to end the box.
 */
#include "controlsFixture.h"

#include "toolkit/common/bevel.h"
#include "toolkit/controls/controls.h"
#include "toolkit/core/Client.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// Every control of the dialogs in each of its states, kept as pictures in the build folder
// (gallery-*.png) for a person to look at. A few pixels of each picture are checked against the
// drawing rules, so that a picture that shows the wrong thing also fails the test.

namespace {

std::string shotPath(const std::string& name) {
    return testOutputFile("gallery-" + name + ".png");
}

constexpr uint16_t face = 7; // windows, buttons
constexpr uint16_t frameScheme[5] = {15, 8, 15, 1, 8};
// The checks tell normal from disabled buttons by counting pixels of one colour, so text (0), hot
// letter (4), greyed text (9) and face (7) must stay different from each other. If two were equal,
// a count would pick up the wrong part.
constexpr uint16_t highlight = 15, shadow = 8, textColor = 0, hotColor = 4, greyed = 9,
                   frameLines = 1;
constexpr uint16_t buttonColors[Button::colorCount] = {highlight, shadow,     textColor, hotColor,
                                                       greyed,    frameLines, 0};

// The choices and their group.
constexpr uint16_t groupFace = 11, groupLight = 15, groupDark = 10, groupTitle = 5;
// The order is that of the ChoiceButton enumerators, through which expectChoice looks the values
// up; a new colour has to go in at its enumerator's place.
constexpr uint16_t choiceColors[ChoiceButton::colorCount] = {14, 15, 8, 15, 0, 0, 4, 9, 1, 4};

// The status line, whose colours the message boxes take as well.
constexpr uint16_t lineFace = 11;
constexpr uint16_t lineColors[StatusLine::colorCount] = {15, 10, 5, 1};

// Only disabled, besideFocused and isDefault are tested for in the code below. The other values
// just describe their row, and the state itself is set by the test.
enum class Form { normal, focused, pressed, disabled, besideFocused, isDefault };

// The three flags are the expected look: outerBox for the line at the very edge, focusBox for the
// inner rectangle five pixels in, sunken for a bevel with light and dark exchanged.
struct ButtonCase {
    const char* label;
    Form form;
    bool outerBox, focusBox, sunken;
};

// All but the last go into the upper window, whose current view is the focused button; the last
// goes into the lower window, whose current view (the group) leaves Enter alone.
const ButtonCase buttonCases[] = {
    {"~N~ormal", Form::normal, false, false, false},
    {"F~o~cused", Form::focused, true, true, false},
    {"~P~ressed", Form::pressed, false, false, true},
    {"~D~isabled", Form::disabled, false, false, false},
    {"De~f~ault", Form::besideFocused, false, false, false},
    {"Def~a~ult", Form::isDefault, true, false, false},
};

struct ChoiceCase {
    const char* label;
    bool checked, focused, disabled;
};

// Mark and focus are separate: the first row carries the mark while the third has the focus. The
// test selects row 2 and disables row 3 by position, so the order matters here too.
const ChoiceCase choiceCases[] = {
    {"~S~hort", true, false, false},
    {"~M~edium", false, false, false},
    {"~L~ong", false, true, false},
    {"~N~one", false, false, true},
};

// Adds a status line to the base fixture and holds the builders and pixel checks, so that the
// message box tests derived from it start from the same screen.
class GalleryTest : public ControlsTest {
protected:
    void SetUp() override {
        // The base class has to run first, because app is used right after it.
        ControlsTest::SetUp();
        statusLine = new StatusLine(Point{0, 450}, Point{640, 30}, lineFace, lineColors);
        app->insert(statusLine);
        // Both windows of the Buttons test end at x = 630 and the lower one at y = 440, while the
        // status line starts at 450, so the pointer at (632, 442) covers none of the pixels read
        // there.
        movePointer(Point{632, 442}); // out of the way, for the boxes that show it
    }

    Dialog* openWindow(Point origin, Point size, const char* title) {
        auto* window = new Dialog(origin, size, face, title, frameScheme);
        desktop->insert(window);
        return window;
    }
    // Creates a view, inserts it and returns it with its own type, so that a test can read members
    // such as size or pressed without a cast. The position passed in is relative to the dialog;
    // the checks go through screenPosition() to get back to screen pixels.
    template <class V, class... Args> static V* put(Dialog* into, Args&&... args) {
        V* v = new V(std::forward<Args>(args)...);
        into->insert(v);
        return v;
    }
    static void postKey(uint16_t code) {
        Event e;
        e.what = evKeyDown;
        e.keyCode = code;
        postEvent(e);
    }
    // Reads one row of pixels at half height, from the edge inwards. The far edge of a view lies
    // at p.x + w, so w - 2 on the right mirrors 2 on the left: for a width of 90 the bevel is read
    // at 2 and 88.
    static void expectButton(Button* b, const ButtonCase& c) {
        SCOPED_TRACE(c.label);
        Point p = b->screenPosition();
        int w = b->size.x, h = b->size.y, mid = p.y + h / 2;
        EXPECT_EQ(pixel(p.x, mid), c.outerBox ? frameLines : face);
        EXPECT_EQ(pixel(p.x + 1, mid), frameLines);
        EXPECT_EQ(pixel(p.x + 2, mid), c.sunken ? shadow : highlight);
        EXPECT_EQ(pixel(p.x + w - 2, mid), c.sunken ? highlight : shadow);
        EXPECT_EQ(pixel(p.x + 5, mid), c.focusBox ? shadow : face);
        // Six pixels are left off on each side to keep the frame, the bevel and the focus box at
        // offset 5 out of the count, which leaves the label.
        auto inside = [&](int color) {
            return countOf(color, p.x + 6, p.y + 6, p.x + w - 6, p.y + h - 6);
        };
        bool disabled = c.form == Form::disabled;
        // Checked in both directions: a disabled label must have greyed pixels and none of the
        // text or hot colour, an enabled one the reverse. A half-greyed label fails.
        EXPECT_EQ(inside(greyed) > 0, disabled);
        EXPECT_EQ(inside(textColor) > 0, !disabled);
        EXPECT_EQ(inside(hotColor) > 0, !disabled);
    }

    // The mark is centred in a column ch + 8 pixels wide at the left, and the label begins right
    // after that column. The focused state swaps in its own mark, text and background colours.
    static void expectChoice(RadioButton* r, const ChoiceCase& c) {
        SCOPED_TRACE(c.label);
        using C = ChoiceButton;
        Point p = r->screenPosition();
        // The right end of the mark is taken as 2 * half, not s, because half is rounded down: a
        // mark of 13 pixels gives half = 6 and its last pixel at offset 12.
        int ch = gfxRowsToPixels(1), s = RadioButton::markSize(ch), half = s / 2;
        int x0 = p.x + (ch + 8 - s) / 2, y0 = p.y + (r->size.y - s) / 2;
        uint16_t light = choiceColors[c.focused ? C::focusedMarkLight : C::markLight];
        uint16_t dark = choiceColors[c.focused ? C::focusedMarkDark : C::markDark];
        uint16_t background = c.focused ? choiceColors[C::focusedBackground] : groupFace;
        // Lit from the upper left while unchecked; sunken and filled while checked.
        EXPECT_EQ(pixel(x0, y0 + half), c.checked ? dark : light);
        EXPECT_EQ(pixel(x0 + 2 * half, y0 + half), c.checked ? light : dark);
        EXPECT_EQ(pixel(x0 + half, y0 + half), c.checked ? dark : background);
        // A pixel at the far right, beyond the label, shows that the background of the focused
        // state runs over the full width and not just behind the text.
        EXPECT_EQ(pixel(p.x + r->size.x - 1, p.y + 1), background);
        // Disabled is tested before focused, so a row with both flags would be expected in the
        // disabled colour.
        uint16_t text = choiceColors[c.disabled  ? C::disabledText
                                     : c.focused ? C::focusedText
                                                 : C::text];
        EXPECT_GT(countOf(text, p.x + ch + 8, p.y, p.x + r->size.x, p.y + r->size.y), 0);
    }
    // Counts pixels of a colour within a view; the inset is there to leave out its border, which
    // may use the same colour as the text.
    static int countIn(int c, Point p, Point size, int inset = 0) {
        return countOf(c, p.x + inset, p.y + inset, p.x + size.x - inset, p.y + size.y - inset);
    }
};

// --- buttons, choices, static views and the status line -----------------------------------------

TEST_F(GalleryTest, Buttons) {
    Dialog* upper = openWindow(Point{10, 8}, Point{620, 104}, "Buttons");
    Dialog* lower = openWindow(Point{10, 124}, Point{620, 316}, "Choices and static views");
    upper->select();
    std::vector<Button*> buttons;
    int16_t x = 14;
    // Buttons go in steps of 120 from x = 14, so the fifth starts at 494 and ends at 584, inside
    // the 620 wide window. Commands count up from 1101, one for each button, so that disabling one
    // command greys one button.
    for (const ButtonCase& c : buttonCases) {
        bool below = c.form == Form::isDefault;
        bool isDefault = below || c.form == Form::besideFocused;
        Point origin = below ? Point{14, 160} : Point{x, 16};
        buttons.push_back(put<Button>(below ? lower : upper, origin, Point{90, 32}, face, c.label,
                                      uint16_t(1101 + buttons.size()), buttonColors, isDefault, 0));
        x = int16_t(x + 120);
    }
    buttons[1]->select(); // the focused one
    // Comes after the button is selected, so the focus ends in the lower window, where a choice
    // will supply the status line's hint. The button is still expected to show its focus box,
    // being the current view of the upper window.
    lower->select();

    auto* group = new ControlGoup(Point{14, 10}, Point{200, 130}, groupFace, groupLight, groupDark,
                                  groupTitle, "Survey Length", 0);
    std::vector<RadioButton*> choices;
    for (const ChoiceCase& c : choiceCases) {
        // Positions are relative to the group: the four rows start at 30, 54, 78 and 102, and the
        // last ends at 122 within the height of 130.
        int16_t y = int16_t(30 + 24 * choices.size());
        choices.push_back(new RadioButton(Point{10, y}, Point{170, 20}, groupFace, choiceColors,
                                          c.label, uint16_t(3001 + choices.size()), hcAccept, 0));
        group->insert(choices.back());
    }
    lower->insert(group);

    auto* plain = put<TextView>(lower, Point{240, 10}, Point{340, 20}, 1, 15,
                                "Plain text starts at the left", 0);
    // The leading byte 3 asks for centring. It stands in a literal of its own because a hex escape
    // takes in all hex digits that follow, and the C and e of the next word are hex digits.
    auto* centred = put<TextView>(lower, Point{240, 40}, Point{340, 20}, 1, 15,
                                  "\x03"
                                  "Centred text",
                                  0);
    auto* framed = put<FramedTextView>(lower, Point{240, 70}, Point{340, 30}, 0, 3, 15, 8,
                                       "Framed text in a sunken bevel", bevelSunken, 2, 0);
    auto* panel = put<BevelPanel>(lower, Point{240, 116}, Point{160, 50}, 15, 8, 2, bevelRaised);
    // Four quadrants: light red and light blue swapped between the lower and the upper half.
    static std::vector<uint8_t> quadrants;
    // The vector is static, so its bytes outlive the test body for the view that is handed a bare
    // pointer to them. Clearing it keeps a repeated run from appending a second picture.
    quadrants.clear();
    // Each row is two pairs of colour and run length, 38 + 38 = 76 pixels. That is the width of 80
    // less the bevel of 2 on both sides, and 46 rows are the height of 50 less the same. The view
    // gets the number of pairs, 184 / 2 = 92, and data() is taken only once the vector has stopped
    // growing.
    for (int row = 0; row < 46; ++row) {
        uint8_t left = row < 23 ? 12 : 9, right = row < 23 ? 9 : 12;
        quadrants.insert(quadrants.end(), {left, 38, right, 38});
    }
    static const uint16_t pictureBevel[2] = {15, 8};
    auto* picture =
        put<PictureView>(lower, Point{420, 116}, Point{80, 50}, 0, pictureBevel, quadrants.data(),
                         uint16_t(quadrants.size() / 2), bevelSunken, 2);

    // Moves the focus but not the mark: the first choice is still expected to be the checked one.
    choices[2]->select();
    // The pressed look is set directly in the field, without a mouse event, so the button has to
    // be redrawn by hand.
    buttons[2]->pressed = 1;
    buttons[2]->drawView();
    app->disableCommand(buttons[3]->command);
    app->disableCommand(choices[3]->command);
    // Runs after the states are set and before the picture, so that the application's work between
    // events is on the screen when the pixels are read.
    app->idle();
    EXPECT_TRUE(Host::get().screenshot(shotPath("buttons")));

    for (size_t i = 0; i < buttons.size(); ++i)
        expectButton(buttons[i], buttonCases[i]);
    for (size_t i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(choices[i]->isChecked(), choiceCases[i].checked) << choiceCases[i].label;
        expectChoice(choices[i], choiceCases[i]);
    }

    // The group: sunken bevel, the title on a strip etched below it.
    Point g = group->screenPosition();
    int ch = gfxRowsToPixels(1);
    EXPECT_EQ(pixel(g.x, g.y + group->size.y / 2), groupDark);
    EXPECT_EQ(pixel(g.x + group->size.x, g.y + group->size.y / 2), groupLight);
    EXPECT_EQ(pixel(g.x + 4, g.y + ch + 3), groupDark);
    EXPECT_EQ(pixel(g.x + 4, g.y + ch + 5), groupLight);
    EXPECT_GT(countOf(groupTitle, g.x + 2, g.y + 2, g.x + group->size.x - 2, g.y + ch + 2), 0);

    // Text views: one pixel inside the left edge, or centred.
    Point tp = plain->screenPosition(), tc = centred->screenPosition();
    Span left = spanOf(1, tp.x, tp.y, tp.x + plain->size.x, tp.y + plain->size.y);
    Span middle = spanOf(1, tc.x, tc.y, tc.x + centred->size.x, tc.y + centred->size.y);
    // An empty span has no usable minX or maxX, so the test stops here instead of comparing them.
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(middle.empty());
    EXPECT_LE(left.minX - tp.x, 2);
    // A span covers coloured pixels, not character cells, hence the tolerance of 4 around the
    // middle, which is (340 + 1) / 2 = 170 pixels from the left edge.
    EXPECT_NEAR((middle.minX + middle.maxX) / 2, tc.x + (centred->size.x + 1) / 2, 4);
    EXPECT_EQ(pixel(tp.x + plain->size.x, tp.y), 15);

    Point f = framed->screenPosition();
    EXPECT_EQ(pixel(f.x, f.y + 15), 8);
    EXPECT_EQ(pixel(f.x + framed->size.x, f.y + 15), 15);
    EXPECT_EQ(pixel(f.x + 3, f.y + 3), 3);
    EXPECT_GT(countIn(0, f, framed->size, 3), 20);

    Point b = panel->screenPosition();
    // Raised, so the light is on the left and the dark on the right, the opposite of the sunken
    // frame above.
    EXPECT_EQ(pixel(b.x, b.y + 20), 15);
    EXPECT_EQ(pixel(b.x + panel->size.x, b.y + 20), 8);
    EXPECT_EQ(pixel(b.x + 80, b.y + 25), face) << "the inside is not painted";

    // Rows fill from the bottom upwards, 76 pixels wide.
    Point q = picture->screenPosition();
    int bottom = q.y + picture->size.y - 2, top = q.y + 2, right = q.x + picture->size.x - 2;
    EXPECT_EQ(pixel(q.x + 2, bottom), 12);
    EXPECT_EQ(pixel(right, bottom), 9);
    EXPECT_EQ(pixel(q.x + 2, top), 9);
    EXPECT_EQ(pixel(right, top), 12);
    EXPECT_EQ(pixel(q.x, q.y + 20), 8);

    // The hint of the focused choice.
    EXPECT_EQ(statusLine->helpCtx, hcAccept);
    int hintPixels = countOf(lineColors[StatusLine::text], 0, 452, 639, 477);
    EXPECT_GT(hintPixels, 100);
    EXPECT_EQ(pixel(0, 465), lineColors[StatusLine::bevelLight]);
    EXPECT_EQ(pixel(639, 465), lineColors[StatusLine::bevelDark]);
    EXPECT_EQ(pixel(4, 455), lineFace);
}

// --- the editor --------------------------------------------------------------------------------

constexpr uint16_t editorFace = 15, editorCursor = 15;
constexpr uint16_t editorColors[FramedEditor::frameColorCount] = {1, 4, 0, editorCursor, 7, 8};

TEST_F(GalleryTest, EditorCursors) {
    const char* texts[2] = {
        "Words between two delimiter bytes are shown in the \x01highlight colour\x01; the "
        "bytes themselves take no room. Insert mode shows a bar.",
        "Ins switches to overwrite mode, and the cursor becomes a block.",
    };
    FramedEditor* editors[2];
    for (int i = 0; i < 2; ++i) {
        editors[i] = add<FramedEditor>(Point{60, int16_t(20 + 110 * i)}, Point{300, 84}, editorFace,
                                       editorColors, 5, 300, 2, 1, 0, 9);
        ASSERT_TRUE(editors[i]->setText(texts[i]));
    }
    openDialog();
    pressKey("Ins"); // to the second editor, the dialog's current view
    EXPECT_EQ(editors[0]->insertMode, 1);
    EXPECT_EQ(editors[1]->insertMode, 0);
    // Only one view holds the focus; the first editor is given the focused state as well, so
    // that both cursor shapes are in one picture.
    editors[0]->setState(sfFocused, true, false);
    // Each cursor is put at the end of the last line, on bare background. Over a letter the
    // exclusive-or would give another colour and the pixel checks would fail.
    for (FramedEditor* e : editors) {
        e->setCursor(e->lineLength[e->lastLine], e->lastLine);
        e->showCursor();
        EXPECT_EQ(e->cursorShown, 1);
    }
    EXPECT_TRUE(Host::get().screenshot(shotPath("editor")));

    Point p = editors[0]->screenPosition();
    EXPECT_GT(countIn(editorColors[Editor::highlightColor], p, editors[0]->size, 2), 50);
    EXPECT_GT(countIn(editorColors[Editor::textColor], p, editors[0]->size, 2), 200);
    // The cursor is drawn in exclusive-or: the cursor colour over the background.
    const uint16_t xored = editorFace ^ editorCursor;
    int ch = gfxRowsToPixels(1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        FramedEditor* e = editors[i];
        Point inner = e->screenPosition();
        inner.x = int16_t(inner.x + e->thickness);
        inner.y = int16_t(inner.y + e->thickness);
        // Character cells are 8 pixels wide and start 2 pixels inside the border: column 10 begins
        // at inner.x + 82. Offset 4 is thus the middle of the cell, which the bar leaves free and
        // the block covers.
        int x = inner.x + 2 + 8 * e->cursorColumn, rowTop = inner.y + ch * e->cursorLine;
        EXPECT_EQ(pixel(x, rowTop + ch - 3), xored) << "the foot of the bar or the block";
        EXPECT_EQ(pixel(x + 4, rowTop + ch / 2), i == 1 ? xored : editorFace)
            << "only the block fills the cell";
        // Neither shape reaches the top of the cell.
        EXPECT_EQ(pixel(x + 4, rowTop + 1), editorFace);
    }
}

// --- message boxes -----------------------------------------------------------------------------

struct MessageCase {
    const char* name;
    uint16_t flags;
    const char* text;
    const char* title;
    std::vector<std::string> labels;
};

// GoogleTest finds this by argument type when it prints a parameter, so it must stay in the same
// namespace as MessageCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class GalleryMessages : public GalleryTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(GalleryMessages, ShowEachKind) {
    const MessageCase& c = GetParam();
    const uint16_t buttonFrame = lineColors[StatusLine::bevelDark],
                   boxText = lineColors[StatusLine::text];
    std::string title;
    std::vector<std::string> labels;
    bool shot = false;
    // Queued before messageBox is called, since that call returns only when the box is closed. The
    // locals captured by reference stay valid, as the step runs inside that call.
    app->steps.push_back([&] {
        // Posted before the early return, so that the box is also closed when the cast fails;
        // otherwise the test would hang in the modal loop.
        postKey(kbEsc);
        auto* box = dynamic_cast<Dialog*>(modalView);
        if (!box) return;
        title = box->title;
        shot = Host::get().screenshot(shotPath(std::string("message-") + c.name));
        for (View* v = box->client->first; v; v = v->next) {
            Point p = v->screenPosition();
            if (auto* b = dynamic_cast<Button*>(v)) {
                SCOPED_TRACE(b->label);
                int mid = p.y + b->size.y / 2;
                // Has to be read before the push_back below, which makes the list non-empty.
                bool first = labels.empty();
                labels.push_back(b->label);
                EXPECT_EQ(pixel(p.x + 1, mid), buttonFrame);
                EXPECT_EQ(pixel(p.x + 5, mid), first ? buttonFrame : lineFace)
                    << "the focus box on the leftmost button only";
                // Views that are not buttons are taken to be the message, so any further kind of
                // view in the box would have to contain this much text as well.
                EXPECT_GT(countIn(boxText, p, b->size, 6), 0);
            } else {
                EXPECT_GT(countIn(boxText, p, v->size, 2), 100) << "the message";
            }
        }
    });
    // Esc gives cmCancel even for boxes without a Cancel button. The third argument is passed in
    // every case but is expected as the title only with mfCustomTitle; the other kinds show their
    // own.
    EXPECT_EQ(messageBox(c.text, c.flags, "Printing"), cmCancel);
    // Stays false if the step did not run or found no dialog, so the checks inside it cannot be
    // skipped unnoticed.
    EXPECT_TRUE(shot);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(labels, c.labels);
}

// The name of each case ends up in the test's name and in the picture's file name, so it must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GalleryMessages,
    testing::Values(MessageCase{"Warning",
                                mfWarning | mfYesButton | mfNoButton,
                                "You have not answered enough questions for a result. Quit anyway?",
                                "Warning",
                                {"~Y~es", "~N~o"}},
                    MessageCase{"Error",
                                mfError | mfOKButton,
                                "The question file could not be read.",
                                "Error",
                                {"~O~k"}},
                    MessageCase{"Information",
                                mfInformation | mfOKButton | mfCancelButton,
                                "The report goes to the printer on the first parallel port.",
                                "Information",
                                {"~O~k", "~C~ancel"}},
                    MessageCase{"Confirmation",
                                mfConfirmation | mfYesButton | mfNoButton | mfCancelButton,
                                "Start a \x01new\x01 survey? The answers given so far are lost.",
                                "Confirmation",
                                {"~Y~es", "~N~o", "~C~ancel"}},
                    MessageCase{"Custom",
                                mfCustomTitle | mfYesButton | mfNoButton | mfOKButton |
                                    mfCancelButton,
                                "Check that the printer is switched on, on line and has paper.",
                                "Printing",
                                {"~Y~es", "~N~o", "~O~k", "~C~ancel"}}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// --- the critical-error box --------------------------------------------------------------------

TEST_F(GalleryTest, CriticalErrorBoxForAWriteProtectedDrive) {
    std::filesystem::path folder = testOutputFolder() / "galleryDrive";
    std::filesystem::create_directories(folder);
    // The folder has to exist before it is mapped as the drive, and the handler has to be
    // installed before the open call below, which brings up the box.
    Host::get().files.mapDrive('A', folder.string(), true);
    ASSERT_TRUE(criticalErrorBox.installHandler());
    std::string message;
    std::vector<std::string> labels;
    bool shot = false;
    app->steps.push_back([&] {
        postKey(kbEsc);
        // If some other view is modal, nothing is recorded and shot stays false, which fails the
        // test further down.
        if (modalView != criticalErrorBox.dialog) return;
        shot = Host::get().screenshot(shotPath("critical"));
        FramedTextView* view = criticalErrorBox.textView;
        message = view->text;
        Point p = view->screenPosition();
        EXPECT_EQ(pixel(p.x + 3, p.y + 3), 1) << "the message's background";
        EXPECT_GT(countIn(0, p, view->size, 3), 50) << "the message";
        for (Button* b : criticalErrorBox.buttons) {
            // The array also holds buttons that this error does not offer; those in the box are
            // recognised by having an owner.
            if (!b->owner) continue;
            labels.push_back(b->label);
            Point q = b->screenPosition();
            int mid = q.y + b->size.y / 2;
            EXPECT_EQ(pixel(q.x + 1, mid), 0) << b->label;
            EXPECT_EQ(pixel(q.x + 2, mid), 15) << b->label;
            EXPECT_EQ(pixel(q.x + b->size.x - 2, mid), 10) << b->label;
        }
    });
    // DOS reports locus 2 (block device), code 19 (write-protected) for drive A.
    EXPECT_EQ(Host::get().files.open("A:\\ANSWERS.TXT", "w"), nullptr);
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(shot);
    // The code appears in hexadecimal: 19 is 13h. The byte 3 is again kept in a separate literal,
    // because the D after it is a hex digit.
    EXPECT_EQ(message, "\x03"
                       "Disk write-protected (13h) - Drive A");
    // Sorted so that the check is on which buttons are offered, not on their order in the array.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"~C~ancel", "~R~etry"}));
}

} // namespace
