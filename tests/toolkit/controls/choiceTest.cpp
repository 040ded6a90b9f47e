/*
 * Checks a group of radio buttons: which choice is checked, what the group broadcasts about it,
 * and how the group and its marks are drawn. When the group learns through cmChoicePicked that a
 * choice was picked, it relays that choice's own command as a broadcast, which the application
 * records. Focus and check are separate: arrow keys move the focus alone, a pick moves both. After
 * building, choice 0 is checked and choice 2, inserted last, is current, and the cases start from
 * there. A group made here is either inserted in the dialog or destroyed by its test.
 */
#include "controlsFixture.h"

#include "toolkit/controls/ControlGoup.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/core/message.h"

#include <array>

namespace {

constexpr uint16_t groupColor = 11, groupLight = 15, groupShadow = 10, titleColor = 5;
constexpr uint16_t focusedBg = 14, markLight = 15, markDark = 8, focusedLight = 12,
                   focusedDark = 13;
const uint16_t radioColors[ChoiceButton::colorCount] = {
    focusedBg, markLight, markDark, focusedLight, focusedDark, 0, 4, 9, 1, 2};
const char* const labels[3] = {"~S~hort", "~M~edium", "~L~ong"};
constexpr uint16_t firstCommand = 3001;

class ChoiceTest : public ControlsTest {
protected:
    // A titled group of three choices at (20, 60) in the dialog's client, made the way a dialog
    // builds one: the group first, then its choices one by one.
    ControlGoup* makeGroup(int fontHeight = 0) {
        auto* g = new ControlGoup(Point{20, 60}, Point{200, 110}, groupColor, groupLight,
                                  groupShadow, titleColor, "Survey Length", 0);
        // Rows of 18 pixels start 22 apart, at 30, 52 and 74, and end at 92 within the height of
        // 110. The commands run from 3001 to 3003, so 3002 in the cases below is the middle
        // choice.
        for (int i = 0; i < 3; ++i) {
            radios[i] = new RadioButton(Point{10, int16_t(30 + 22 * i)}, Point{150, 18}, groupColor,
                                        radioColors, labels[i], uint16_t(firstCommand + i),
                                        uint16_t(1016 + i), fontHeight);
            g->insert(radios[i]);
        }
        return g;
    }
    int checkedIndex() const {
        int found = -1;
        // Goes through all three instead of stopping at the first, so that a second checked choice
        // is reported; -1 means none.
        for (int i = 0; i < 3; ++i)
            if (radios[i]->isChecked()) {
                EXPECT_EQ(found, -1) << "more than one choice checked";
                found = i;
            }
        return found;
    }
    int focusedIndex() const {
        for (int i = 0; i < 3; ++i)
            if (radios[i]->state & sfFocused) return i;
        return -1;
    }
    std::array<RadioButton*, 3> radios{};
};

// --- insertion and removal -------------------------------------------------------------------

TEST_F(ChoiceTest, BuildingChecksTheFirstChoiceAndRelaysItOnEachLaterInsertion) {
    ControlGoup* g = makeGroup();
    EXPECT_EQ(checkedIndex(), 0);
    EXPECT_EQ(g->current, radios[2]);
    // The first insertion checks its choice without a broadcast; the second and the third each
    // send the checked choice's command, which makes two.
    EXPECT_EQ(app->broadcastsFrom(g), (std::vector<uint16_t>{firstCommand, firstCommand}));
    destroyView(g);
}

TEST_F(ChoiceTest, RemovingTheCheckedChoiceChecksTheCurrentOne) {
    ControlGoup* g = makeGroup();
    g->remove(radios[0]);
    destroyView(radios[0]);
    // The check goes to the current choice, not to the neighbour. The two left are asked one by
    // one, since checkedIndex() would also read the one just destroyed.
    EXPECT_TRUE(radios[2]->isChecked());
    EXPECT_FALSE(radios[1]->isChecked());
    destroyView(g);
}

// Records the announcements its group makes while it is destroyed.
class WatchingRadio : public RadioButton {
public:
    WatchingRadio(int i, std::vector<uint16_t>& heard)
        : RadioButton(Point{10, int16_t(30 + 22 * i)}, Point{150, 18}, groupColor, radioColors,
                      labels[i], uint16_t(firstCommand + i), 0, 0),
          heard(heard) {}
    void handleEvent(Event& e) override {
        // Recorded before the base class handles the event, so that nothing it does to the event
        // can hide it.
        if (e.what == evBroadcast) heard.push_back(e.command);
        RadioButton::handleEvent(e);
    }
    // Refers to the test's own list, which has to outlive the group.
    std::vector<uint16_t>& heard;
};

TEST_F(ChoiceTest, DestroyingTheGroupAnnouncesNothing) {
    std::vector<uint16_t> heard;
    auto* g = new ControlGoup(Point{0, 0}, Point{200, 110}, groupColor, groupLight, groupShadow,
                              titleColor, nullptr, 0);
    for (int i = 0; i < 3; ++i)
        g->insert(new WatchingRadio(i, heard));
    heard.clear();
    destroyView(g);
    EXPECT_TRUE(heard.empty());
}

// --- picking and moving ----------------------------------------------------------------------

struct PickCase {
    const char* name;
    std::vector<std::string> actions; // key names, or "click N" on choice N
    int focused;
    int checked;
    std::vector<uint16_t> relays;
};

// The focus starts at 2, so Down wraps to 0 and Up goes to 1, both without a relay. Alt+L, Up,
// Space picks 2, moves to 1 and picks that: 3003, then 3002. Picking the checked choice relays
// again, so a listener can get the same command twice.
const PickCase pickCases[] = {
    {"DownWrapsToFirst", {"Down"}, 0, 0, {}},
    {"UpMovesBack", {"Up"}, 1, 0, {}},
    {"SpacePicksFocused", {"Space"}, 2, 2, {3003}},
    {"PickingTheCheckedOneStillRelays", {"Down", "Space"}, 0, 0, {3001}},
    {"AltHotLetter", {"Alt+M"}, 1, 1, {3002}},
    {"BareHotLetter", {"m"}, 1, 1, {3002}},
    {"PickThenAnother", {"Alt+L", "Up", "Space"}, 1, 1, {3003, 3002}},
    {"EnterPicksNothing", {"Enter"}, 2, 0, {}},
    {"Click", {"click 1"}, 1, 1, {3002}},
};

class ChoicePicks : public ChoiceTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ChoicePicks, MoveTheFocusAndCheckOneChoice) {
    const PickCase& c = GetParam();
    ControlGoup* g = makeGroup();
    dialog->insert(g);
    openDialog();
    // Drops the two broadcasts from building, so that the list holds the relays of the actions
    // alone.
    app->broadcasts.clear();
    for (const std::string& action : c.actions) {
        // rfind at position 0 is a prefix test; the choice's number follows the 6 characters of
        // "click ".
        if (action.rfind("click ", 0) == 0) {
            RadioButton* r = radios[std::stoi(action.substr(6))];
            Point p = r->screenPosition();
            click(Point{int16_t(p.x + 30), int16_t(p.y + 8)});
        } else {
            pressKey(action);
        }
    }
    EXPECT_EQ(focusedIndex(), c.focused);
    EXPECT_EQ(checkedIndex(), c.checked);
    EXPECT_EQ(app->broadcastsFrom(g), c.relays);
}

INSTANTIATE_TEST_SUITE_P(Picks, ChoicePicks, ::testing::ValuesIn(pickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceTest, PickCommandIsRelayedAndTaken) {
    ControlGoup* g = makeGroup();
    dialog->insert(g);
    openDialog();
    app->broadcasts.clear();
    // The result is the view that took the event: the group when a choice is passed along, nullptr
    // when the group itself is.
    EXPECT_EQ(message(g, evCommand, cmChoicePicked, radios[1]), g);
    EXPECT_EQ(app->broadcastsFrom(g), (std::vector<uint16_t>{3002}));
    EXPECT_EQ(message(g, evCommand, cmChoicePicked, g), nullptr) << "not from the group itself";
}

TEST_F(ChoiceTest, DisabledChoiceIgnoresItsKeys) {
    ControlGoup* g = makeGroup();
    dialog->insert(g);
    openDialog();
    // Turning off 3002 makes the middle choice unselectable and its hot key dead until the command
    // is on again.
    app->disableCommand(3002);
    EXPECT_FALSE(radios[1]->options & ofSelectable);
    pressKey("Alt+M");
    EXPECT_EQ(checkedIndex(), 0);
    app->enableCommand(3002);
    pressKey("Alt+M");
    EXPECT_EQ(checkedIndex(), 1);
}

// --- drawing ---------------------------------------------------------------------------------

struct MarkCase {
    int fontHeight;
    int side; // the diamond's width and height
};

class RadioMark : public ChoiceTest, public ::testing::WithParamInterface<MarkCase> {};

// The diamond of an unchecked, focused choice is lit from the upper left; that of a checked,
// unfocused one is sunken and filled.
TEST_P(RadioMark, DiamondFitsTheCharacterHeight) {
    const MarkCase& c = GetParam();
    EXPECT_EQ(RadioButton::markSize(c.fontHeight), c.side);
    ControlGoup* g = makeGroup(c.fontHeight);
    dialog->insert(g);
    openDialog();
    ASSERT_EQ(checkedIndex(), 0);
    ASSERT_EQ(focusedIndex(), 2);
    // The tips are found by 2 * r and not by the side: 13 gives r = 6 and tips at 0 and 12, 6
    // gives r = 3 and tips at 0 and 6.
    int r = c.side / 2;
    struct Expect {
        int index;
        uint16_t left, right, centre, background;
    };
    const Expect expects[] = {
        {0, markDark, markLight, markDark, groupColor},
        {2, focusedLight, focusedDark, focusedBg, focusedBg},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.index);
        Point p = radios[e.index]->screenPosition();
        // The mark is centred in a field as wide as the font height plus 8. For height 16 that is
        // (24 - 13) / 2 = 5 pixels in and (18 - 13) / 2 = 2 down.
        int x0 = p.x + (c.fontHeight + 8 - c.side) / 2;
        int y0 = p.y + (radios[e.index]->size.y - c.side) / 2;
        EXPECT_EQ(pixel(x0, y0 + r), e.left);
        EXPECT_EQ(pixel(x0 + 2 * r, y0 + r), e.right);
        EXPECT_EQ(pixel(x0 + r, y0 + r), e.centre);
        // With the light from the upper left, the lower tip shares the colour of the right one.
        EXPECT_EQ(pixel(x0 + r, y0 + 2 * r), e.right);
        EXPECT_EQ(pixel(x0 - 1, y0 + r), e.background);
        EXPECT_EQ(pixel(x0 + 2 * r + 1, y0 + r), e.background);
        EXPECT_EQ(pixel(x0 + r, y0 - 1), e.background);
        EXPECT_EQ(pixel(x0 + r, y0 + 2 * r + 1), e.background);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, RadioMark,
                         ::testing::Values(MarkCase{8, 6}, MarkCase{14, 11}, MarkCase{16, 13}),
                         [](const auto& info) {
                             return "Height" + std::to_string(info.param.fontHeight);
                         });

TEST_F(ChoiceTest, TitleSitsOnAnEtchedStripInsideTheBevel) {
    ControlGoup* titled = makeGroup();
    dialog->insert(titled);
    auto* bare = new ControlGoup(Point{240, 60}, Point{150, 110}, groupColor, groupLight,
                                 groupShadow, titleColor, nullptr, 0);
    dialog->insert(bare);
    openDialog();
    const int ch = 16;
    struct Expect {
        ControlGoup* group;
        uint16_t etched, rule, title;
    };
    // Without a title the strip, the rule and the text must all be missing, so the group's own
    // colour is expected in their places.
    const Expect expects[] = {
        {titled, groupShadow, groupLight, titleColor},
        {bare, groupColor, groupColor, groupColor},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.group->title ? "titled" : "bare");
        Point p = e.group->screenPosition();
        Point s = e.group->size;
        EXPECT_EQ(pixel(p.x, p.y + s.y / 2), groupShadow) << "sunken bevel";
        EXPECT_EQ(pixel(p.x + 1, p.y + s.y / 2), groupShadow);
        EXPECT_EQ(pixel(p.x + s.x, p.y + s.y / 2), groupLight);
        EXPECT_EQ(pixel(p.x + 4, p.y + ch + 3), e.etched);
        EXPECT_EQ(pixel(p.x + 4, p.y + ch + 4), e.etched);
        EXPECT_EQ(pixel(p.x + s.x - 4, p.y + ch + 5), e.rule);
        // 13 characters of 8 pixels in a width of 200 start at (200 - 104) / 2 = 48. The first
        // letter may have blank columns on its left, so its ink may begin up to 7 pixels later.
        int titleLeft = p.x + (s.x - 8 * 13) / 2;
        Span text = spanOf(titleColor, p.x + 2, p.y + 2, p.x + s.x - 2, p.y + ch + 2);
        if (e.title == titleColor) {
            EXPECT_GE(text.minX, titleLeft);
            EXPECT_LE(text.minX, titleLeft + 7);
            EXPECT_LE(text.maxX, titleLeft + 8 * 13 - 1);
            EXPECT_LE(text.maxY, p.y + ch + 1);
        } else {
            EXPECT_TRUE(text.empty());
        }
    }
}

} // namespace
