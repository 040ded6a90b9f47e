/*
 * Checks a button by what it paints and by the commands it posts. Apart from the construction
 * check, the tests add views through the fixture, open the dialog, act with keys, the mouse or
 * command switching, and read back pixels, colour counts and the commands the application saw. The
 * view added last becomes current, so the order of the add calls decides which one has the focus.
 * Figure and keys run from tables of cases, while dragging runs from steps queued before the
 * press. The parts of the figure have different colour numbers, so one pixel tells which part
 * painted it.
 */
#include "controlsFixture.h"

#include "toolkit/controls/Button.h"

namespace {

constexpr uint16_t buttonColor = 7;
constexpr uint16_t highlight = 15, shadow = 8, textColor = 0, hotColor = 4, greyed = 9,
                   frameColor = 1;
const uint16_t buttonColors[Button::colorCount] = {highlight, shadow,     textColor, hotColor,
                                                   greyed,    frameColor, 0};
constexpr uint16_t okCommand = 1013;
constexpr uint16_t otherCommand = 1014;
// In the client, which starts at (106, 93) on the screen: x 126 is 6 into its 8-pixel column.
constexpr Point buttonOrigin{20, 20};
constexpr Point buttonSize{80, 30};

class ButtonTest : public ControlsTest {
protected:
    Button* addButton(const char* label, bool isDefault, uint16_t command = okCommand,
                      Point origin = buttonOrigin) {
        return add<Button>(origin, buttonSize, buttonColor, label, command, buttonColors, isDefault,
                           0);
    }
    // Screen rectangle of character i of the button's label "O~K~" (two characters).
    struct Cell {
        int x1, y1, x2, y2;
    };
    // The label is centred as two characters of 8 by 16 pixels. For a size of 80 by 30 the first
    // cell starts (81 - 16) >> 1 = 32 pixels in, the second at 40, and both fill rows 8 to 23. The
    // pressed field is read here, so it has to be set before a cell is asked for.
    static Cell labelCell(Button* b, int i) {
        Point p = b->screenPosition();
        int x = p.x + ((b->size.x + 1 - 16) >> 1) + 8 * i;
        int bottom = p.y + ((b->size.y + 1) >> 1) + 8;
        if (b->pressed) x += 2, bottom += 1;
        return Cell{x, bottom - 15, x + 7, bottom};
    }
};

// --- the figure --------------------------------------------------------------------------------

enum class Form { normal, pressed, isDefault, defaultBesideButton, focused, disabled };

struct FormCase {
    const char* name;
    Form form;
    bool outerBox;
    bool focusBox;
    bool sunken;
    uint16_t text; // colour of the label's first character
    uint16_t hot;  // colour of the hot letter
};

// A default button loses its outer box while another button has the focus. Disabled is the one
// form whose label has a single colour.
const FormCase formCases[] = {
    {"Normal", Form::normal, false, false, false, textColor, hotColor},
    {"Pressed", Form::pressed, false, false, true, textColor, hotColor},
    {"Default", Form::isDefault, true, false, false, textColor, hotColor},
    {"DefaultWhileAnotherButtonIsFocused", Form::defaultBesideButton, false, false, false,
     textColor, hotColor},
    {"Focused", Form::focused, true, true, false, textColor, hotColor},
    {"Disabled", Form::disabled, false, false, false, greyed, greyed},
};

class ButtonFigure : public ButtonTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ButtonFigure, DrawsItsForm) {
    const FormCase& c = GetParam();
    Button* b = nullptr;
    // The button goes in last here, which makes it current; in the other forms a second view is
    // added after it and takes the focus.
    if (c.form == Form::focused) {
        addPlainView(Point{300, 200});
        b = addButton("O~K~", false);
    } else if (c.form == Form::defaultBesideButton) {
        b = addButton("O~K~", true);
        addButton("~C~ancel", false, otherCommand, Point{200, 20}); // current, and takes Enter
    } else {
        b = addButton("O~K~", c.form == Form::isDefault);
        addPlainView(Point{300, 200}); // current, and it leaves Enter alone
    }
    openDialog();
    // Setting the field paints nothing, so the drawView below is needed to show it.
    if (c.form == Form::pressed) b->pressed = 1;
    if (c.form == Form::disabled) app->disableCommand(okCommand);
    b->drawView();

    Point p = b->screenPosition();
    int w = b->size.x, h = b->size.y, mid = p.y + h / 2;
    // From the left edge inwards come the outer box at 0, the frame at 1, the bevel at 2 and 3, a
    // gap at 4 and the focus box at 5. An outer or focus box that is not drawn must leave the
    // button's own colour. Pushed in, the bevel swaps its two colours.
    EXPECT_EQ(pixel(p.x, mid), c.outerBox ? frameColor : buttonColor);
    EXPECT_EQ(pixel(p.x + w / 2, p.y), c.outerBox ? frameColor : buttonColor);
    EXPECT_EQ(pixel(p.x + 1, mid), frameColor);
    EXPECT_EQ(pixel(p.x + w - 1, mid), frameColor);
    EXPECT_EQ(pixel(p.x + 2, mid), c.sunken ? shadow : highlight);
    EXPECT_EQ(pixel(p.x + 3, mid), c.sunken ? shadow : highlight);
    EXPECT_EQ(pixel(p.x + w - 2, mid), c.sunken ? highlight : shadow);
    EXPECT_EQ(pixel(p.x + w / 2, p.y + 2), c.sunken ? shadow : highlight);
    EXPECT_EQ(pixel(p.x + w / 2, p.y + h - 3), c.sunken ? highlight : shadow);
    EXPECT_EQ(pixel(p.x + 5, mid), c.focusBox ? shadow : buttonColor);
    EXPECT_EQ(pixel(p.x + w - 5, mid), c.focusBox ? shadow : buttonColor);
    EXPECT_EQ(pixel(p.x + 4, mid), buttonColor);

    Cell first = labelCell(b, 0), hot = labelCell(b, 1);
    EXPECT_GT(countOf(c.text, first.x1, first.y1, first.x2, first.y2), 0);
    EXPECT_GT(countOf(c.hot, hot.x1, hot.y1, hot.x2, hot.y2), 0);
    // A disabled label is grey throughout, so its hot cell rightly holds the text colour too.
    if (c.text != c.hot) {
        EXPECT_EQ(countOf(c.text, hot.x1, hot.y1, hot.x2, hot.y2), 0);
    }
    // Nothing of the label lies outside its two cells.
    EXPECT_EQ(countOf(c.text, p.x + 6, p.y + 6, first.x1 - 1, p.y + h - 6), 0);
    EXPECT_EQ(countOf(c.hot, hot.x2 + 1, p.y + 6, p.x + w - 6, p.y + h - 6), 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, ButtonFigure, ::testing::ValuesIn(formCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, PressedLabelMovesRightAndDown) {
    Button* b = addButton("O~K~", false);
    openDialog();
    Point p = b->screenPosition();
    Span up = spanOf(hotColor, p.x, p.y, p.x + b->size.x, p.y + b->size.y);
    b->pressed = 1;
    b->drawView();
    Span down = spanOf(hotColor, p.x, p.y, p.x + b->size.x, p.y + b->size.y);
    ASSERT_FALSE(up.empty());
    // The same letter is measured twice, so its shape cancels out and the shift alone remains.
    EXPECT_EQ(down.minX - up.minX, 2);
    EXPECT_EQ(down.minY - up.minY, 1);
}

// --- keys ------------------------------------------------------------------------------------

enum class Other { plainView, button };

struct KeyCase {
    const char* name;
    const char* label;
    bool focused;   // the button has the focus (else the other view has it)
    bool isDefault; // the button is the default one
    Other other;
    const char* key;
    bool presses;
};

// The hot letter works while another view has the focus, with or without Alt and in either case,
// but it needs the ~ marks. Space needs the focus. Enter needs the focus or the default button,
// and a focused button keeps Enter for itself, so the default one stays quiet.
const KeyCase keyCases[] = {
    {"AltHotLetter", "O~K~", false, false, Other::plainView, "Alt+K", true},
    {"BareHotLetter", "O~K~", false, false, Other::plainView, "k", true},
    {"BareHotLetterShifted", "O~K~", false, false, Other::plainView, "K", true},
    {"OtherLetter", "O~K~", false, false, Other::plainView, "x", false},
    {"AltLetterWithoutMark", "OK", false, false, Other::plainView, "Alt+K", false},
    {"LetterWithoutMark", "OK", false, false, Other::plainView, "k", false},
    {"SpaceFocused", "O~K~", true, false, Other::plainView, "Space", true},
    {"EnterFocused", "O~K~", true, false, Other::plainView, "Enter", true},
    {"SpaceElsewhere", "O~K~", false, false, Other::plainView, "Space", false},
    {"EnterToDefault", "O~K~", false, true, Other::plainView, "Enter", true},
    {"EnterTakenByFocusedButton", "O~K~", false, true, Other::button, "Enter", false},
    {"EnterNotDefault", "O~K~", false, false, Other::plainView, "Enter", false},
};

class ButtonKeys : public ButtonTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonKeys, PostCommandWhenTheyPressTheButton) {
    const KeyCase& c = GetParam();
    // Called before the button is added, this leaves the focus to the button; called after it, the
    // other view gets the focus.
    auto addOther = [&] {
        if (c.other == Other::button)
            addButton("~C~ancel", false, otherCommand, Point{200, 20});
        else
            addPlainView(Point{300, 200});
    };
    Button* b = nullptr;
    if (c.focused) {
        addOther();
        b = addButton(c.label, c.isDefault);
    } else {
        b = addButton(c.label, c.isDefault);
        addOther();
    }
    openDialog();
    uint32_t before = Host::get().ticks();
    pressKey(c.key);
    EXPECT_EQ(app->sawCommand(okCommand), c.presses);
    if (c.presses) {
        // pressKey returns after the whole press, the time spent pushed in included, so both the
        // field and the bevel must be up again.
        EXPECT_GE(Host::get().ticks() - before, 4u) << "shown pushed in for 3 ticks";
        EXPECT_EQ(b->pressed, 0);
        EXPECT_EQ(pixel(b->screenPosition().x + 2, b->screenPosition().y + 15), highlight);
    }
    if (c.other == Other::button) {
        EXPECT_TRUE(app->sawCommand(otherCommand));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeys, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the mouse -------------------------------------------------------------------------------

TEST_F(ButtonTest, ReleaseInsidePostsAndOutsideDoesNot) {
    Button* b = addButton("O~K~", false);
    addPlainView(Point{300, 200});
    openDialog();
    Point p = b->screenPosition();
    // The sums are int, and a braced Point accepts no narrowing, hence the casts.
    Point inside{int16_t(p.x + 10), int16_t(p.y + 10)};
    Point lastColumn{int16_t(p.x + b->size.x), int16_t(p.y + 10)}; // containsPoint leaves it out

    leftButton(inside, true);
    // A width of 80 covers columns 0 to 79, so a release at 80 is already outside.
    leftButton(lastColumn, false);
    dispatch();
    EXPECT_FALSE(app->sawCommand(okCommand));
    EXPECT_EQ(pixel(p.x + 2, p.y + 15), highlight) << "raised again";

    click(inside);
    EXPECT_TRUE(app->sawCommand(okCommand));
    EXPECT_EQ(pixel(p.x + 2, p.y + 15), highlight);
    EXPECT_TRUE(b->state & sfSelected) << "the click selected it";
}

TEST_F(ButtonTest, DraggingOutRaisesAndBackInPushes) {
    Button* b = addButton("O~K~", false);
    openDialog();
    Point p = b->screenPosition();
    Point inside{int16_t(p.x + 10), int16_t(p.y + 10)};
    Point outside{int16_t(p.x - 30), int16_t(p.y + 10)};
    auto bevel = [&] { return pixel(p.x + 2, p.y + 15); };
    std::vector<uint8_t> seen;
    // One step runs at each take of an event while the button follows the pointer. Each records
    // the bevel left by the move before it and then causes the next: pushed in, raised after
    // moving out, pushed in after moving back. The release outside then ends the tracking without
    // a command. The steps have to be queued before dispatch, which handles the press and the
    // tracking in one call.
    app->steps.push_back([] {}); // the take of the press itself
    app->steps.push_back([&] { seen.push_back(bevel()), movePointer(outside); });
    app->steps.push_back([&] { seen.push_back(bevel()), movePointer(inside); });
    app->steps.push_back([&] { seen.push_back(bevel()), leftButton(outside, false); });
    leftButton(inside, true);
    dispatch();
    EXPECT_EQ(seen, (std::vector<uint8_t>{shadow, highlight, shadow}));
    EXPECT_EQ(bevel(), highlight);
    EXPECT_FALSE(app->sawCommand(okCommand));
}

// --- disabling -------------------------------------------------------------------------------

TEST_F(ButtonTest, DisabledCommandGreysAndSilencesTheButton) {
    Button* other = addButton("~C~ancel", false, otherCommand, Point{200, 20});
    Button* b = addButton("O~K~", false);
    openDialog();
    // The button was added last and so starts out selected; without that, the move of the
    // selection below would show nothing.
    ASSERT_TRUE(b->state & sfSelected);

    app->disableCommand(okCommand);
    EXPECT_FALSE(b->state & sfSelected) << "the selection moved on";
    EXPECT_TRUE(other->state & sfSelected);
    EXPECT_FALSE(b->options & ofSelectable);
    Cell hot = labelCell(b, 1);
    // There is no drawView here: switching the command off must repaint the button by itself.
    EXPECT_GT(countOf(greyed, hot.x1, hot.y1, hot.x2, hot.y2), 0);
    EXPECT_EQ(countOf(hotColor, hot.x1, hot.y1, hot.x2, hot.y2), 0);

    pressKey("Alt+K");
    Point p = b->screenPosition();
    click(Point{int16_t(p.x + 10), int16_t(p.y + 10)});
    EXPECT_FALSE(app->sawCommand(okCommand));

    app->enableCommand(okCommand);
    EXPECT_TRUE(b->options & ofSelectable);
    EXPECT_GT(countOf(hotColor, hot.x1, hot.y1, hot.x2, hot.y2), 0);
    pressKey("Alt+K");
    EXPECT_TRUE(app->sawCommand(okCommand));
}

TEST_F(ButtonTest, MissingLabelFailsTheConstructionCheck) {
    Button* b = new Button(buttonOrigin, buttonSize, buttonColor, nullptr, okCommand, buttonColors,
                           false, 0);
    // A missing label fails the check made with 0, while cmOK passes on the same button. Neither
    // button is inserted in the dialog, so the test destroys both itself.
    EXPECT_FALSE(b->valid(0));
    EXPECT_TRUE(b->valid(cmOK));
    destroyView(b);
    Button* good = new Button(buttonOrigin, buttonSize, buttonColor, "O~K~", okCommand,
                              buttonColors, false, 0);
    EXPECT_TRUE(good->valid(0));
    destroyView(good);
}

} // namespace
