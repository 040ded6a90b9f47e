// What a screen reader is told when the screen's description changes, the description's two
// written forms (the reviewed table and the page's JSON), and the announcer that asks for a
// description only when the screen changed and something listens.

#include "host/access/announcements.h"
#include "host/access/Announcer.h"
#include "host/access/ScreenNode.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Kind = Announcement::Kind;

// Builds one tree node from the parts most cases need. The other fields (key, value, cursor,
// range, rect, action, live) keep their ScreenNode defaults until a caller sets them. The states
// are bits, so several are joined with |. Plain text nodes are given id 0, and several of them may
// stand in one tree.
ScreenNode node(Role role, std::string name, uint64_t id, uint16_t states = 0,
                std::vector<ScreenNode> children = {}) {
    ScreenNode n;
    n.role = role;
    n.name = std::move(name);
    n.id = id;
    n.states = states;
    n.children = std::move(children);
    return n;
}

// Takes the node by value and hands it back, so that calls nest inside the braces of a children
// list.
ScreenNode withKey(ScreenNode n, std::string key) {
    n.key = std::move(key);
    return n;
}

// The cursor is an offset into the value; a call that leaves it out stores -1.
ScreenNode withValue(ScreenNode n, std::string value, int cursor = -1) {
    n.value = std::move(value);
    n.cursor = cursor;
    return n;
}

// The root has the same name and id in every tree, so a before and after pair can differ only in
// the children.
ScreenNode screen(std::vector<ScreenNode> children) {
    return node(Role::application, "Program", 1, 0, std::move(children));
}

// The id stays 2 whatever the hint says: a new hint is the same node under another name, not a new
// node.
ScreenNode status(const std::string& hint) {
    ScreenNode n = node(Role::status, hint, 2);
    n.live = true;
    return n;
}

// A main window with two buttons, the focus on the one given.
ScreenNode mainWindow(int focused) {
    // With focused 0 neither id matches and both buttons lose the focus, as the cases need when a
    // dialog or an alert opens over this window.
    return node(Role::window, "Main", 10, 0,
                {withKey(node(Role::button, "Open", 11, focused == 11 ? stFocused : 0), "Alt+O"),
                 withKey(node(Role::button, "Close", 12, focused == 12 ? stFocused : 0), "Alt+C")});
}

// The group keeps id 20 and the answers 21 to 23 for every question, so the next question looks
// like a renamed group around the same focused answer. Only the third answer takes the given
// states. Its expected "3 of 3" comes from its place among its siblings, as no position is stored.
ScreenNode question(const std::string& name, uint16_t thirdStates) {
    std::vector<ScreenNode> radios;
    for (int i = 1; i <= 3; ++i)
        radios.push_back(withKey(node(Role::radio, "Answer " + std::to_string(i), 20 + uint64_t(i),
                                      i == 3 ? thirdStates : 0),
                                 std::to_string(i)));
    return node(Role::window, "Survey", 10, 0,
                {node(Role::radioGroup, name, 20, 0, std::move(radios))});
}

ScreenNode document(int top) {
    ScreenNode d = node(Role::document, "", 30, stFocused);
    d.value = "one\ntwo\nthree\nfour\n\nsix";
    // The range holds the top line, the lowest and highest value and the number of lines shown.
    // Top 0 shows one, two and three; top 1 brings in only "four"; top 3 shows four, the empty
    // line and six, told as "four. six" with the empty line left out.
    d.range = NodeRange{top, 0, 6, 3};
    return node(Role::dialog, "Help", 31, stModal, {std::move(d)});
}

// The cursor counts characters: in "Hi [Date]" 9 is the end, and in "Hello" 1 stands before the
// "e" that is told.
ScreenNode prompt(const std::string& text, int cursor) {
    return withValue(node(Role::textBox, "Prompt", 40, stFocused), text, cursor);
}

struct ChangeCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::optional<ScreenNode> before; // none: the first description
    ScreenNode after;
    std::vector<Announcement> said;
};

// Each list of announcements is complete and in order: one that is extra, missing or misplaced
// fails the case.
const ChangeCase changeCases[] = {
    {"TheFirstScreenTellsItsBoxItsFocusAndItsHint",
     std::nullopt,
     screen({node(Role::dialog, "About", 5, stModal,
                  {node(Role::text, "Version 3.00", 0), node(Role::text, "From us", 0),
                   withKey(node(Role::button, "OK", 6, stFocused | stDefault), "Alt+K")}),
             status("Accept")}),
     {{Kind::screen, "About, dialog. Version 3.00. From us"},
      {Kind::focus, "OK, button, default, shortcut Alt+K"},
      {Kind::hint, "Accept"}}},
    {"ANewDialogIsToldWithItsTextThenItsFocus",
     screen({mainWindow(11)}),
     screen({mainWindow(0), node(Role::dialog, "Confirmation", 7, stModal,
                                 {node(Role::text, "Leave now?", 0),
                                  withKey(node(Role::button, "Yes", 8, stFocused), "Alt+Y")})}),
     {{Kind::screen, "Confirmation, dialog. Leave now?"},
      {Kind::focus, "Yes, button, shortcut Alt+Y"}}},
    {"TheFocusMovingWithinABoxTellsOnlyTheControl",
     screen({mainWindow(11)}),
     screen({mainWindow(12)}),
     {{Kind::focus, "Close, button, shortcut Alt+C"}}},
    {"ANewQuestionRenamesTheGroupAroundTheFocus",
     screen({question("Question 1 of 20: Taxes", stFocused)}),
     screen({question("Question 2 of 20: Roads", stFocused)}),
     {{Kind::context, "Question 2 of 20: Roads, radio group"},
      {Kind::focus, "Answer 3, radio button, not checked, 3 of 3, shortcut 3"}}},
    {"AFocusedChoiceThatIsPickedSaysSo",
     screen({question("Q", stFocused)}),
     screen({question("Q", stFocused | stChecked)}),
     {{Kind::focus, "checked"}}},
    {"TypingTellsWhatWasTyped",
     screen({prompt("Hi", 2)}),
     screen({prompt("Hi [Date]", 9)}),
     {{Kind::edit, "[Date]"}}},
    {"ABlankTypedIsSaidAsSpace",
     screen({prompt("Hi", 2)}),
     screen({prompt("Hi ", 3)}),
     {{Kind::edit, "space"}}},
    {"DeletingTellsWhatWent",
     screen({prompt("Hello", 5)}),
     screen({prompt("Hell", 4)}),
     {{Kind::edit, "deleted o"}}},
    {"MovingTheCursorTellsTheCharacterItComesTo",
     screen({prompt("Hello", 5)}),
     screen({prompt("Hello", 1)}),
     {{Kind::edit, "e"}}},
    {"ScrollingOneLineTellsTheLineThatCameIntoView",
     screen({document(0)}),
     screen({document(1)}),
     {{Kind::lines, "four"}}},
    {"ScrollingAPageTellsTheLinesShownNowAsTheyRead",
     screen({document(0)}),
     screen({document(3)}),
     {{Kind::lines, "four. six"}}},
    {"AChangedHintIsTold",
     screen({mainWindow(11), status("Opens a file")}),
     screen({mainWindow(11), status("Closes the file")}),
     {{Kind::hint, "Closes the file"}}},
    {"ALiveValueThatChangesIsTold",
     screen({withValue(node(Role::button, "Foreground", 50), "White"), prompt("", 0)}),
     screen({[] {
                 // The focus stays on the prompt in both trees, so the button's new value is
                 // expected as a live line with no focus line.
                 ScreenNode b = withValue(node(Role::button, "Foreground", 50), "Red");
                 b.live = true;
                 return b;
             }(),
             prompt("", 0)}),
     {{Kind::live, "Foreground: Red"}}},
    {"AnErrorBoxIsAnAlertWithItsMessage",
     screen({mainWindow(11)}),
     screen({mainWindow(0), node(Role::alert, "Error!", 9, stModal | stFocused,
                                 {node(Role::text, "Printer out of paper", 0),
                                  withKey(node(Role::button, "Retry", 0), "R")})}),
     {{Kind::alert, "Error! Printer out of paper"}}},
    {"NothingChangedTellsNothing", screen({mainWindow(11)}), screen({mainWindow(11)}), {}},
};

class ChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeTest, TellsWhatChangedAsAScreenReaderSaysIt) {
    const ChangeCase& c = GetParam();
    // An empty before turns into a null pointer, which stands for having no earlier description.
    const std::vector<Announcement> said =
        announcementsBetween(c.before ? &*c.before : nullptr, c.after);
    // Both lists are written out as text, so one comparison covers number, order, kind and
    // wording, and a failure shows the whole lists. An empty list becomes an empty string.
    std::string got, wanted;
    for (const Announcement& a : said)
        got += std::string(kindName(a.kind)) + ": " + a.text + "\n";
    for (const Announcement& a : c.said)
        wanted += std::string(kindName(a.kind)) + ": " + a.text + "\n";
    EXPECT_EQ(got, wanted);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeTest, testing::ValuesIn(changeCases),
                         [](const auto& info) { return std::string(info.param.name); });

ScreenNode sampleTree() {
    ScreenNode box = node(Role::dialog, "Say \"hi\"", 7, stModal);
    box.rect = ScreenRect{10, 20, 300, 100};
    ScreenNode ok = withKey(node(Role::button, "OK", 8, stFocused | stDefault), "Alt+K");
    ok.rect = ScreenRect{20, 80, 65, 32};
    ok.action = NodeAction::press;
    ScreenNode text = node(Role::document, "", 9, stReadOnly);
    text.value = "first\nsecond\nthird";
    text.range = NodeRange{1, 0, 3, 2};
    text.rect = ScreenRect{20, 30, 200, 40};
    // The children are copied here, so their fields must be set before this line; later changes to
    // text or ok would not reach the tree.
    box.children = {text, ok};
    ScreenNode root = screen({box});
    root.rect = ScreenRect{0, 0, 640, 480};
    return root;
}

TEST(ScreenDescriptionForms, TheTableHasALineANodeIndentedByDepth) {
    // The quotes in the dialog's name come out unescaped. A value of several lines is cut to its
    // first line and a count of the rest: three lines give "first" +2 lines.
    EXPECT_EQ(
        describeTable(sampleTree()),
        "application \"Program\" @0,0 640x480\n"
        "  dialog \"Say \"hi\"\" [modal] @10,20 300x100\n"
        "    document \"\" = \"first\" +2 lines (1 of 0..3, 2 shown) [readonly] @20,30 200x40\n"
        "    button \"OK\" [focused, default] key Alt+K @20,80 65x32\n");
}

TEST(ScreenDescriptionForms, TheJsonEscapesTextsAndGivesEveryPart) {
    // Picks the button, the dialog's second child. Its id is written as a string, while its
    // position and size are plain numbers.
    EXPECT_EQ(describeJson(sampleTree().children[0].children[1]),
              "{\"role\":\"button\",\"name\":\"OK\",\"states\":[\"focused\",\"default\"],"
              "\"x\":20,\"y\":80,\"w\":65,\"h\":32,\"action\":\"press\",\"key\":\"Alt+K\","
              "\"id\":\"8\"}");
    EXPECT_EQ(jsonQuoted("a \"b\"\n\\\x01"), "\"a \\\"b\\\"\\n\\\\\\u0001\"");
}

// The first mark is written in octal because a hex escape would take the C, a and f after it as
// further digits. Two blanks remain before "Previous", one from each side of the dropped arrow and
// line.
TEST(ScreenText, CodePage437AsUtf8WithoutTheMarks) {
    // The centred-line mark, a highlight switch, an arrow and a line character go; an accented
    // letter and the blanks stay.
    EXPECT_EQ(screenText("\003Caf\x82 \001ok\001 \x11\xC4 Previous"), "Caf\xC3\xA9 ok  Previous");
    // Only the outer blanks go.
    EXPECT_EQ(trimmedScreenText("   Question 3 of 20  "), "Question 3 of 20");
}

TEST(Announcer, DescribesOnlyWhenTheScreenChangedAndSomethingListens) {
    Announcer announcer;
    int asked = 0;
    std::string hint = "first";
    // Captures by reference, so a later change of hint shows in the next description and asked
    // counts every call.
    announcer.setDescriber([&] {
        ++asked;
        return screen({status(hint)});
    });
    // Nothing listens: the describer is never called.
    EXPECT_FALSE(announcer.update(1, false));
    EXPECT_EQ(asked, 0);
    const auto log = testOutputFolder() / "Announcer-said.txt";
    ASSERT_TRUE(announcer.openLog(log.string()));
    // Frame 1 was offered before without a listener; that call must not have marked it as seen, or
    // nothing would be described here.
    EXPECT_TRUE(announcer.update(1, false));
    EXPECT_FALSE(announcer.update(1, false)); // the same frame: not asked again
    EXPECT_EQ(asked, 1);
    hint = "second";
    EXPECT_TRUE(announcer.update(2, false));
    EXPECT_FALSE(announcer.update(3, false)); // asked, but nothing differs
    // One call each for frames 1, 2 and 3; the repeated frame adds none.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(announcer.current().children.at(0).name, "second");
    // The announcer is still alive and its log open, so the lines must have reached the file by
    // the end of each update.
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "hint: first\nhint: second\n");
}

// No log is opened here: the true given to update is the only listener.
TEST(Announcer, AMirroringBackEndIsListeningEnough) {
    Announcer announcer;
    announcer.setDescriber([] { return screen({status("shown")}); });
    EXPECT_TRUE(announcer.update(1, true));
    // Stops the test before the index below could reach into an empty list.
    ASSERT_EQ(announcer.lastAnnouncements().size(), 1u);
    EXPECT_EQ(announcer.lastAnnouncements()[0].text, "shown");
}

// The two variables belong to the whole process, so they are removed at the end to keep later
// tests in the same run from seeing them.
TEST(SpeechOutput, WithNoServerToReachItSaysWhy) {
    const auto folder = testOutputFolder() / "SpeechOutput-noServer";
    std::filesystem::create_directories(folder);
    // The server at an address where none listens, and none started in its place.
    ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + (folder / "none.sock").string()).c_str(), 1);
    ::setenv("SPEECHD_CMD", (folder / "no-such-server").c_str(), 1);
    std::string why;
    // EXPECT lets the test go on after a failure, so the variables are still removed.
    EXPECT_EQ(SpeechOutput::open("test", &why), nullptr);
    EXPECT_NE(why.find("no speech server answers"), std::string::npos) << why;
    ::unsetenv("SPEECHD_ADDRESS");
    ::unsetenv("SPEECHD_CMD");
}

} // namespace
