#include "toolkit/common/textEdits.h"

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
    TextEdit result = typeIntoText(text, 5, c.offset, 'x', c.insert, [&] {
        ++checks;
        return c.fits;
    });
    EXPECT_EQ(result, c.result);
    EXPECT_STREQ(text, c.after);
    EXPECT_EQ(checks, c.checks);
}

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
