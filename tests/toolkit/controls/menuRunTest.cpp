/*
 * Checks what the menus do with keys and the mouse: which title and entry end up highlighted,
 * which box is open, which commands come out and which keys go on to the focused view. Steps are
 * queued first and run() plays them through the application's loop, so probes copy the state out
 * while a menu is still up and the comparison follows once the loop has ended. Tables drive the
 * plain cases. Three separate tests cover what needs several looks or several events in one step:
 * the check mark, a second mouse button and nested boxes.
 */
#include "menuFixture.h"

namespace {

// What a run of the menus leaves: the highlighted title while the bar runs, the first and the
// highlighted entry of the innermost open box, the hint the application would show, and the
// commands that reached the application.
struct RunCase {
    const char* name;
    bool zeroDisabled; // command 0 disabled: every entry that opens a submenu is greyed
    std::vector<std::string> steps;
    // Labels are compared as written, tildes included; labelOf() gives an empty one when nothing
    // is highlighted.
    const char* barCurrent;
    const char* boxFirst;
    const char* boxCurrent;
    // The help context of the innermost highlighted entry. With a box open but none of its entries
    // highlighted it is the title's, as in DragAlongBarOpensOtherTitle, where the pointer is still
    // on the bar: 1024.
    uint16_t hint;
    std::vector<uint16_t> commands;
};

// The check item's label in its first state. Choosing the item changes the first character, so
// this fits just the cases that do not choose it.
const char* const sound = "\xFB ~S~ound";

// The steps may leave a menu open; the probe reads that state before the quit. One number can mean
// two things: 1007 as a hint is the Survey title, as a command it would be Sound. In UpSkipsBack,
// End lands on Exit, and Up then passes the separator and the disabled End survey to reach New.
const RunCase runCases[] = {
    // Keys.
    {"AltLetterOpensTitleWithDefault",
     false,
     {"key Alt+S"},
     "~S~urvey",
     "~N~ew",
     "~N~ew",
     1003,
     {}},
    {"EscClosesBoxAndMenu", false, {"key Alt+S", "key Esc"}, "", "", "", 0, {}},
    {"MenuCommandHighlightsDefaultTitle", false, {"key F10"}, "~S~urvey", "", "", 1007, {}},
    {"DownOpensHighlightedTitle",
     false,
     {"key F10", "key Down"},
     "~S~urvey",
     "~N~ew",
     "~N~ew",
     1003,
     {}},
    {"EnterOpensHighlightedTitle",
     false,
     {"key F10", "key Enter"},
     "~S~urvey",
     "~N~ew",
     "~N~ew",
     1003,
     {}},
    {"EnterChoosesEntry", false, {"key F10", "key Down", "key Enter"}, "", "", "", 0, {1003}},
    {"RightWrapsAlongBar",
     false,
     {"key F10", "key Right", "key Right", "key Right"},
     "~S~urvey",
     "",
     "",
     1007,
     {}},
    {"LeftWrapsAlongBar", false, {"key F10", "key Left"}, "~H~elp", "", "", 1008, {}},
    {"RightInBoxOpensNextTitle",
     false,
     {"key Alt+S", "key Right"},
     "~O~ptions",
     sound,
     sound,
     1025,
     {}},
    {"LeftInBoxOpensLastTitle",
     false,
     {"key Alt+S", "key Left"},
     "~H~elp",
     "~A~bout",
     "~A~bout",
     1000,
     {}},
    {"DownSkipsDisabledAndSeparator",
     false,
     {"key Alt+S", "key Down"},
     "~S~urvey",
     "~N~ew",
     "E~x~it",
     1006,
     {}},
    {"UpSkipsBack",
     false,
     {"key Alt+S", "key End", "key Up"},
     "~S~urvey",
     "~N~ew",
     "~N~ew",
     1003,
     {}},
    {"EndGoesToLastEntry",
     false,
     {"key Alt+S", "key End"},
     "~S~urvey",
     "~N~ew",
     "E~x~it",
     1006,
     {}},
    {"HomeGoesToFirstEntry",
     false,
     {"key Alt+S", "key Down", "key Home"},
     "~S~urvey",
     "~N~ew",
     "~N~ew",
     1003,
     {}},
    {"HotLetterChoosesInBox", false, {"key Alt+S", "key x"}, "", "", "", 0, {1006}},
    {"AltLetterOfOtherTitleSwitchesBox",
     false,
     {"key Alt+S", "key Alt+H"},
     "~H~elp",
     "~A~bout",
     "~A~bout",
     1000,
     {}},
    {"AltLetterOfOpenTitleKeepsBox",
     false,
     {"key Alt+S", "key Down", "key Alt+S"},
     "~S~urvey",
     "~N~ew",
     "E~x~it",
     1006,
     {}},
    {"HotLetterOfDisabledEntryDoesNothing",
     false,
     {"key Alt+S", "key e"},
     "~S~urvey",
     "~N~ew",
     "~N~ew",
     1003,
     {}},
    {"AcceleratorWithoutMenu", false, {"key F1"}, "", "", "", 0, {1002}},
    {"AcceleratorClosesOpenBox", false, {"key Alt+S", "key F1"}, "", "", "", 0, {1002}},
    {"AltAcceleratorClosesOpenBox", false, {"key Alt+O", "key Alt+X"}, "", "", "", 0, {1006}},
    {"DisabledAcceleratorDoesNothing", false, {"key Alt+E"}, "", "", "", 0, {}},
    {"DisabledAcceleratorInBoxDoesNothing",
     false,
     {"key Alt+H", "key Ctrl+P"},
     "~H~elp",
     "~A~bout",
     "~A~bout",
     1000,
     {}},
    {"SubMenuEntryOpensBoxBeside",
     false,
     {"key Alt+O", "key End", "key Enter"},
     "~O~ptions",
     "~W~ide",
     "~W~ide",
     1041,
     {}},
    {"EscInNestedBoxClosesOnlyIt",
     false,
     {"key Alt+O", "key End", "key Enter", "key Esc"},
     "~O~ptions",
     sound,
     "~L~ayout",
     1027,
     {}},
    {"HotLettersThroughNestedBoxes", false, {"key Alt+O", "key l", "key n"}, "", "", "", 0, {1042}},
    {"AltLetterInNestedBoxSwitchesTitle",
     false,
     {"key Alt+O", "key l", "key Alt+H"},
     "~H~elp",
     "~A~bout",
     "~A~bout",
     1000,
     {}},
    {"LeftInNestedBoxMovesAlongBar",
     false,
     {"key Alt+O", "key l", "key Left"},
     "~S~urvey",
     "~N~ew",
     "~N~ew",
     1003,
     {}},
    {"MenuCommandInBoxClosesOnlyBox",
     false,
     {"key Alt+S", "key F10"},
     "~S~urvey",
     "",
     "",
     1007,
     {}},
    {"DefaultIsLastHighlighted",
     false,
     {"key Alt+S", "key End", "key Esc", "key Alt+S"},
     "~S~urvey",
     "~N~ew",
     "E~x~it",
     1006,
     {}},
    // The mouse. The Survey box lies at (8, 30): New on rows 33-48, End survey 49-64, the
    // separator 65-80, Exit 81-96.
    {"ClickOnTitleOpensWithDefault",
     false,
     {"click 20 15"},
     "~S~urvey",
     "~N~ew",
     "~N~ew",
     1003,
     {}},
    {"ReleaseOverEntryChooses",
     false,
     {"press 20 15", "move 40 40", "release 40 40"},
     "",
     "",
     "",
     0,
     {1003}},
    {"ReleaseOverSeparatorCloses",
     false,
     {"press 20 15", "move 40 72", "release 40 72"},
     "",
     "",
     "",
     0,
     {}},
    {"ReleaseOverDisabledEntryCloses", false, {"press 20 15", "release 40 56"}, "", "", "", 0, {}},
    {"ReleaseOutsideEntriesCloses", false, {"press 20 15", "release 400 300"}, "", "", "", 0, {}},
    {"DragAlongBarOpensOtherTitle",
     false,
     {"press 20 15", "move 100 15"},
     "~O~ptions",
     sound,
     "",
     1024,
     {}},
    {"PressOutsideClosesOpenBox", false, {"key Alt+S", "click 400 300"}, "", "", "", 0, {}},
    {"ClickOnOtherTitleSwitchesBox",
     false,
     {"key Alt+S", "click 100 15"},
     "~O~ptions",
     sound,
     sound,
     1025,
     {}},
    {"ClickOnEntryChooses", false, {"key Alt+S", "click 40 88"}, "", "", "", 0, {1006}},
    // Command 0 disabled.
    {"ZeroDisabledTitleShowsNoHint", true, {"key F10"}, "~S~urvey", "", "", 0, {}},
    {"ZeroDisabledRightSkipsTitles",
     true,
     {"key F10", "key Right", "key Enter"},
     "~S~urvey",
     "~N~ew",
     "~N~ew",
     1003,
     {}},
    {"ZeroDisabledAltLetterDoesNotOpen", true, {"key Alt+S"}, "", "", "", 0, {}},
    {"ZeroDisabledPressOnTitleOpens", true, {"click 100 15"}, "~O~ptions", sound, sound, 1025, {}},
    {"ZeroDisabledSubMenuEntryStaysShut",
     true,
     {"click 100 15", "key l"},
     "~O~ptions",
     sound,
     sound,
     1025,
     {}},
    {"ZeroDisabledAcceleratorsWork", true, {"key Alt+N"}, "", "", "", 0, {1003}},
    {"ZeroDisabledAcceleratorFromBox",
     true,
     {"key F10", "key Enter", "key F1"},
     "",
     "",
     "",
     0,
     {1002}},
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuRun : public MenuTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(MenuRun, EndsAsExpected) {
    const RunCase& c = GetParam();
    build();
    if (c.zeroDisabled) {
        app->disableCommand(0);
        bar->drawView();
    }
    inputs(c.steps);
    // Values that occur in no case, so a probe that did not run cannot pass for a closed menu,
    // which gives empty labels and a hint of 0.
    std::string barCurrent = "?", boxFirst = "?", boxCurrent = "?";
    uint16_t hint = 0xFFFF;
    then([&] {
        barCurrent = labelOf(bar->current);
        MenuBox* box = openBox();
        // The first entry tells which box is open, since it differs from box to box: New, Sound,
        // About or, in the nested one, Wide.
        boxFirst = box ? labelOf(box->menu->items) : "";
        boxCurrent = box ? labelOf(box->current) : "";
        hint = app->getHelpCtx();
    });
    run();
    EXPECT_EQ(barCurrent, c.barCurrent);
    EXPECT_EQ(boxFirst, c.boxFirst);
    EXPECT_EQ(boxCurrent, c.boxCurrent);
    EXPECT_EQ(hint, c.hint);
    EXPECT_EQ(chosen(), c.commands);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuRun, ::testing::ValuesIn(runCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys the menus leave alone go on to the focused view; those they use do not.
struct FocusCase {
    const char* name;
    bool zeroDisabled;
    const char* key;
    // Key codes the recorder must have seen, in order, with Esc left out.
    std::vector<uint16_t> reaching;
};

// A key code holds the scan code in its high byte and the character in its low one: q is 0x1071,
// where 0x71 is its ASCII code. The same Alt+S is used up while the title is enabled and goes on
// to the view when it is grey.
const FocusCase focusCases[] = {
    {"TitleLetterIsTaken", false, "Alt+S", {}},
    {"GreyedTitleLetterPassesOn", true, "Alt+S", {menuCmd::altS}},
    {"AcceleratorIsTaken", false, "Alt+N", {}},
    {"DisabledAcceleratorPassesOn", false, "Alt+E", {menuCmd::altE}},
    {"OtherKeyPassesOn", false, "q", {0x1071}},
};

void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuFocus : public MenuTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(MenuFocus, PassesUnusedKeysOn) {
    const FocusCase& c = GetParam();
    build();
    // Nothing here looks at the screen, so the bar is not drawn again as in the test above.
    if (c.zeroDisabled) app->disableCommand(0);
    input(std::string("key ") + c.key);
    input("key Esc"); // closes whatever opened
    run();
    std::vector<uint16_t> reached = recorder->keys;
    // Esc itself reaches the recorder when no menu is open to take it, as after the accelerator in
    // AcceleratorIsTaken, so it is dropped before the comparison.
    std::erase(reached, kbEsc);
    EXPECT_EQ(reached, c.reaching);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuFocus, ::testing::ValuesIn(focusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens Options three times and chooses Sound twice, so the mark must show, vanish and show again,
// both in the item's label and in the box drawn from it.
TEST_F(MenuTest, CheckItemFlipsItsMarkEachTimeItIsChosen) {
    build();
    // Survey is the first title, Options the next, and Sound the first entry of its box.
    MenuItem* soundItem = bar->menu->items->next->subMenu->items;
    // The Options box lies at (88, 30); its Sound entry opens highlighted, the mark in the cell
    // from x = 96 above the baseline on row 49.
    std::vector<int> markPixels;
    std::vector<char> firstChars;
    // Holds references to this test's locals, which outlive the queued steps because run() plays
    // them before the test returns. The highlighted entry's text is drawn in highlightText, so a
    // blank cell counts 0.
    auto lookAtMark = [&] {
        markPixels.push_back(countOf(menuColor::highlightText, 96, 34, 103, 49));
    };
    // The loop just queues; the steps run later in this order. Enter chooses Sound, highlighted on
    // opening, and that closes the box, so the next round has to open it again.
    for (int round = 0; round < 2; ++round) {
        input("key Alt+O");
        then(lookAtMark);
        input("key Enter");
        then([&] { firstChars.push_back(soundItem->label[0]); });
    }
    input("key Alt+O");
    then(lookAtMark);
    input("key Esc");
    run();
    ASSERT_EQ(markPixels.size(), 3u);
    EXPECT_GT(markPixels[0], 0);
    EXPECT_EQ(markPixels[1], 0);
    EXPECT_GT(markPixels[2], 0);
    EXPECT_EQ(firstChars, (std::vector<char>{' ', menuCheckMark}));
    EXPECT_EQ(chosen(), (std::vector<uint16_t>{menuCmd::sound, menuCmd::sound}));
}

// A press of another button while a menu runs is one more turn with a button held: the
// highlight follows the pointer at once, before the key queued behind it is read.
TEST_F(MenuTest, OtherButtonPressMovesTheHighlightToThePointer) {
    build();
    input("key Alt+S");
    // Move, press and Enter go in within one step: between steps the loop runs until the queue
    // stays empty, and the highlight could catch up before Enter came. Opening the box highlighted
    // New, so if the press did not move the highlight, Enter would give 1003 instead of Exit's
    // 1006.
    then([] {
        Host::get().pointerMoved(40, 88); // over Exit
        Host::get().buttonChanged(MouseDriver::right, true);
        Host::get().pump(); // the driver's handler queues the press
        postEvent(keyEvent(kbEnter));
    });
    // Let go in a step of its own, after Enter has been handled, so the release has no part in the
    // choice.
    then([] { Host::get().buttonChanged(MouseDriver::right, false); });
    run();
    EXPECT_EQ(chosen(), (std::vector<uint16_t>{menuCmd::exit}));
}

TEST_F(MenuTest, NestedBoxStandsBesideItsEntryAndRestoresWhatItCovered) {
    build();
    std::vector<uint8_t> withParentOnly;
    MenuBox* parent = nullptr;
    MenuBox* nested = nullptr;
    // Expected beside the parent at 88 + 184 = 272, level with the first row of Layout's band, 33
    // + 3 * 16 = 81.
    Point nestedOrigin;
    int16_t parentSaveX = 0, nestedSaveX = 0;
    // End moves to Layout before the copy is taken; the highlight is then the same once the nested
    // box has closed, and the two copies can match exactly.
    inputs({"key Alt+O", "key End"});
    then([&] {
        withParentOnly = screenCopy();
        parent = openBox();
    });
    input("key Enter");
    then([&] {
        nested = openBox();
        ASSERT_TRUE(nested && parent && nested != parent);
        // Copied while the nested box is open, since Esc closes it and its pointer is not to be
        // followed afterwards.
        nestedOrigin = nested->origin;
        parentSaveX = parent->saveX;
        nestedSaveX = nested->saveX;
    });
    input("key Esc");
    std::vector<uint8_t> afterEsc;
    bool parentStillOpen = false;
    then([&] {
        afterEsc = screenCopy();
        parentStillOpen = openBox() == parent;
    });
    input("key Esc");
    run();
    // Options is 184 pixels wide at (88, 30); Layout is its fourth entry.
    EXPECT_EQ(nestedOrigin, (Point{272, 81}));
    // 639 - 184 = 455, rounded down to a multiple of 8, is 448.
    EXPECT_EQ(parentSaveX, (639 - 184) & ~7);
    // The nested box is 8 * (6 + 2) = 64 pixels wide for Narrow, and its block goes directly left
    // of the parent's: 448 - 64 = 384. If the two overlapped, the nested box would overwrite what
    // the parent has yet to put back.
    EXPECT_EQ(nestedSaveX, (parentSaveX - 64) & ~7);
    EXPECT_TRUE(parentStillOpen);
    EXPECT_TRUE(afterEsc == withParentOnly);
}

} // namespace
