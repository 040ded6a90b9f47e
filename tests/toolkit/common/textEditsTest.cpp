/*
 * Checks editing helpers that work on a plain character buffer and reach the layout and the owning
 * control through callbacks. Typing and deleting change the buffer and then ask the layout; when
 * it refuses, the old text is put back. The outline of a key is tested through recorded steps, so
 * that their order can be compared as one string. Line removal and blinking run on small tables
 * and tick numbers.
 */
#include "toolkit/common/textEdits.h"

#include "host/Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct TypeCase {
    const char* name;
    const char* text;
    int offset;
    bool insert;
    bool fits;
    TextEdit result;
    const char* after;
    int checks; // how often the layout was checked
};

class TypeIntoTextTest : public testing::TestWithParam<TypeCase> {};

TEST_P(TypeIntoTextTest, ChangesOnlyWhatFits) {
    const TypeCase& c = GetParam();
    char text[8] = {};
    std::strcpy(text, c.text);
    int checks = 0;
    // The limit is 5 characters, so 8 bytes leave room for the terminator. A refused layout is
    // checked twice, for the change and again for the undoing, while a full text is refused before
    // the layout is asked at all.
    TextEdit result = typeIntoText(text, 5, c.offset, 'x', c.insert, [&] {
        ++checks;
        return c.fits;
    });
    EXPECT_EQ(result, c.result);
    EXPECT_STREQ(text, c.after);
    EXPECT_EQ(checks, c.checks);
}

// Overwriting at the end of the text has nothing to replace, so it appends and needs a free place:
// offset 3 of "abc" gives "abcx", offset 5 of "abcde" is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeIntoTextTest,
    testing::Values(
        TypeCase{"insert", "abc", 1, true, true, TextEdit::changed, "axbc", 1},
        TypeCase{"insertIntoFull", "abcde", 5, true, true, TextEdit::refused, "abcde", 0},
        TypeCase{"insertUndone", "abc", 1, true, false, TextEdit::refused, "abc", 2},
        TypeCase{"overwrite", "abcde", 1, false, true, TextEdit::changed, "axcde", 1},
        TypeCase{"overwriteAtEndOfFull", "abcde", 5, false, true, TextEdit::refused, "abcde", 0},
        TypeCase{"overwriteAppends", "abc", 3, false, true, TextEdit::changed, "abcx", 1},
        TypeCase{"appendUndone", "abc", 3, false, false, TextEdit::refused, "abc", 2}),
    [](const testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

TEST(DeleteFromTextTest, RemovesPutsBackOrDoesNothingAtTheEnd) {
    char text[8] = "abc";
    EXPECT_EQ(deleteFromText(text, 3, [] { return true; }), TextEdit::unchanged);
    EXPECT_EQ(deleteFromText(text, 1, [] { return false; }), TextEdit::refused);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(deleteFromText(text, 1, [] { return true; }), TextEdit::changed);
    EXPECT_STREQ(text, "ac");
}

} // namespace

namespace {

// Records which steps of the outline ran, in order.
struct StepLog {
    std::string steps;
    bool backMoves = true;
    bool otherUsed = true;

    // The steps keep a pointer to this log, so it must stay where it is until they have run.
    EditKeySteps makeSteps() {
        EditKeySteps s;
        s.begin = [this] {
            steps += "begin ";
            return true;
        };
        s.deleteAtCursor = [this] { steps += "delete "; };
        s.toShownCharacter = [this] { steps += "toShown "; };
        s.stepBack = [this] {
            steps += "back ";
            return backMoves;
        };
        s.removeLine = [this] { steps += "removeLine "; };
        s.otherKey = [this](uint16_t) {
            steps += "other ";
            return otherUsed;
        };
        s.finish = [this](bool wasShown) { steps += wasShown ? "finish" : "finishHidden"; };
        return s;
    }
};

struct OutlineCase {
    const char* name;
    uint16_t key;
    bool backMoves;
    bool otherUsed;
    bool used;
    const char* steps;
};

class RunEditKeyTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(RunEditKeyTest, RunsTheStepsOfTheKey) {
    const OutlineCase& c = GetParam();
    StepLog log;
    log.backMoves = c.backMoves;
    log.otherUsed = c.otherUsed;
    int16_t insertMode = 1;
    EXPECT_EQ(runEditKey(c.key, insertMode, log.makeSteps()), c.used);
    EXPECT_EQ(log.steps, c.steps);
    EXPECT_EQ(insertMode, c.key == kbIns ? 0 : 1);
}

// A backspace that cannot move back skips the deletion, yet still finishes and counts as used. A
// key that otherKey turns down ends without finish, which leaves a trailing blank in its trace.
INSTANTIATE_TEST_SUITE_P(
    Keys, RunEditKeyTest,
    testing::Values(
        OutlineCase{"insert", kbIns, true, true, true, "begin finish"},
        OutlineCase{"del", kbDel, true, true, true, "begin toShown delete finish"},
        OutlineCase{"backspace", kbBackspace, true, true, true, "begin back delete finish"},
        OutlineCase{"backspaceAtStart", kbBackspace, false, true, true, "begin back finish"},
        OutlineCase{"ctrlY", kbCtrlY, true, true, true, "begin removeLine finish"},
        OutlineCase{"typed", 0x1E61, true, true, true, "begin other finish"},
        OutlineCase{"refused", 0x011B, true, false, false, "begin other "}),
    [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

TEST(RemoveLineOfTextTest, MarksEveryLineFromTheCursorsAndLaysOutOnce) {
    char text[] = "one two three";
    const int16_t start[] = {0, 4, 8};
    const int16_t length[] = {3, 3, 5};
    int16_t dirty[3] = {};
    TextCursor cursor{1, 1, 5};
    int layouts = 0;
    removeLineOfText(text, LineTable{start, length, 2}, dirty, cursor, [&] {
        ++layouts;
        return true;
    });
    EXPECT_STREQ(text, "one three");
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(dirty[0], 0);
    EXPECT_EQ(dirty[1], 1);
    EXPECT_EQ(dirty[2], 1);
}

TEST(BlinkWhenDueTest, TogglesOnlyOncePastItsTickAndSchedulesTheNext) {
    Host::start(HostSettings::headlessDefaults());
    uint32_t next = 10;
    int toggles = 0;
    blinkWhenDue(10, next, 9, [&] { ++toggles; });
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(next, 10u);
    // The next toggle is counted from the current tick and not from the one that was due: 11 + 9 =
    // 20, where 10 + 9 would give 19.
    blinkWhenDue(11, next, 9, [&] { ++toggles; });
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(next, 20u);
}

} // namespace
