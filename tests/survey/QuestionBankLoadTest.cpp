/*
 * Checks how a question file is turned into a QuestionBank, mostly through a table of raw file
 * contents and the records expected from each. The fixture writes a row's bytes to disk,
 * loadQuestionBank reads them, and recordsOf flattens the bank into plain Records that are
 * compared as a whole. Separate tests cover the limit of seventy questions, a missing file, and
 * direct calls of add, which refuses a bad axis or a full bank and shortens long text.
 */
#include "surveyTestSupport.h"

#include <ostream>
#include <tuple>

namespace {

struct Record {
    std::string text;
    int direction;
    int axis;
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Record& r) {
    return out << "{\"" << r.text << "\", " << r.direction << ", " << r.axis << "}";
}

// Copies the texts into owned strings so that comparison goes by content, not by pointer. The
// askedAt check sits here so that each table row also proves that loaded questions start with
// askedAt at 0.
std::vector<Record> recordsOf(const QuestionBank& bank) {
    std::vector<Record> records;
    for (int i = 0; i < bank.count; ++i) {
        const Question& q = *bank.questions[i];
        records.push_back({q.text.get(), q.direction, q.axis});
        EXPECT_EQ(q.askedAt, 0);
    }
    return records;
}

struct LoadCase {
    const char* name;
    // A string made from a bare literal stops at the first NUL, so the row with NUL bytes passes a
    // length: A, NUL, B, LF, 1, LF, NUL, 1, LF make 9.
    std::string file;
    std::vector<Record> expected;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
    return out << c.name;
}

// These two strings must stay above loadCases, which uses them: such objects in one file are
// initialised in order of definition.
const std::string longText(QuestionBank::maxTextLength, 'x');
const std::string digits40(40, '7');

// A record is three lines: text, direction, axis. Numbers take C prefixes, so 010 reads as 8 and
// -0X1f as -31. One bad number drops the whole record and reading resumes at the next text: after
// 08, which is not octal, B is still kept. Literals are split after \0 and \x1a because a
// following 1 or B would be taken into the escape.
const LoadCase loadCases[] = {
    {"LineFeeds", "A\n1\n2\nB\n-1\n3\n", {{"A", 1, 2}, {"B", -1, 3}}},
    {"CarriageReturnLineFeeds", "A\r\n1\r\n2\r\nB\r\n-1\r\n3\r\n", {{"A", 1, 2}, {"B", -1, 3}}},
    {"LastAxisWithoutLineEnd", "A\r\n1\r\n2", {{"A", 1, 2}}},
    {"LastAxisEndingInCarriageReturn", "A\n1\n2\r", {{"A", 1, 2}}},
    {"EmptyLinesBeforeAndBetween",
     "\n\r\n\nA\n1\n1\n\n\r\n\nB\n2\n2\n\n",
     {{"A", 1, 1}, {"B", 2, 2}}},
    {"TextKeepsItsBlanks", "  two  words \n1\n1\n", {{"  two  words ", 1, 1}}},
    {"OctalAndHex", "A\n010\n0x3\nB\n-0X1f\n03\n", {{"A", 8, 3}, {"B", -31, 3}}},
    {"SignsAndBlanks", "A\n +2 \n\t1\nB\n-0\n 2\t\n", {{"A", 2, 1}, {"B", 0, 2}}},
    {"SixteenBitLimits", "A\n-32768\n1\nB\n32767\n1\n", {{"A", -32768, 1}, {"B", 32767, 1}}},
    {"DirectionNotANumberSkipsRecord", "A\nx\n1\nB\n1\n1\n", {{"B", 1, 1}}},
    {"TrailingGarbageSkipsRecord", "A\n1x\n1\nB\n1\n2 2\n", {}},
    {"BadOctalDigitSkipsRecord", "A\n08\n1\nB\n1\n1\n", {{"B", 1, 1}}},
    {"BarePrefixesSkipRecord", "A\n0x\n1\nB\n-\n1\nC\n1\n+\n", {}},
    {"OutOfSixteenBitsSkipsRecord", "A\n32768\n1\nB\n1\n-32769\nC\n1\n3\n", {{"C", 1, 3}}},
    // 2^32 + 1 must not wrap around to 1.
    {"OutOfThirtyTwoBitsSkipsRecord", "A\n4294967297\n1\nB\n1\n0x100000002\n", {}},
    {"AxisOutsideOneToThreeSkipsRecord", "A\n1\n4\nB\n1\n0\nC\n1\n-1\nD\n1\n0x2\n", {{"D", 1, 2}}},
    // An empty line inside a record is that record's number line, not a separator.
    {"EmptyNumberLineSkipsRecord", "A\n\n1\nB\n1\n1\n", {{"B", 1, 1}}},
    {"CutShortAfterText", "A\n1\n2\nB\n", {{"A", 1, 2}}},
    {"CutShortAfterDirection", "A\n1\n2\nB\n1\n", {{"A", 1, 2}}},
    {"CutShortTextOnly", "A", {}},
    {"TextOfMaximumLength", longText + "\n1\n2\n", {{longText, 1, 2}}},
    {"OverlongTextIsCutAndItsRestDropped",
     longText + "rest of the line\n1\n2\nB\n1\n3\n",
     {{longText, 1, 2}, {"B", 1, 3}}},
    {"OverlongNumberLineIsCutBeforeConverting",
     "A\n1" + std::string(40, ' ') + "9\n2\nB\n1\n3\n",
     {{"A", 1, 2}, {"B", 1, 3}}},
    {"OverlongNumberOfDigitsSkipsOnlyItsRecord",
     "A\n" + digits40 + "\n1\nB\n1\n3\n",
     {{"B", 1, 3}}},
    {"NulBytesAreIgnored",
     std::string("A\0B\n1\n\0"
                 "1\n",
                 9),
     {{"AB", 1, 1}}},
    {"CtrlZEndsTheFile",
     "A\n1\n1\n\x1a"
     "B\n1\n1\n",
     {{"A", 1, 1}}},
    {"EmptyFile", "", {}},
};

class LoadTable : public QuestionFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTable, ReadsRecordsAsExpected) {
    writeQuestionFile(GetParam().file);
    auto bank = loadQuestionBank(folder);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(recordsOf(*bank), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(QuestionFile, LoadTable, ::testing::ValuesIn(loadCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string numberedRecords(int first, int last) {
    std::string file;
    for (int i = first; i <= last; ++i)
        file += "T" + std::to_string(i) + "\r\n1\r\n" + std::to_string(i % 3 + 1) + "\r\n";
    return file;
}

TEST_F(QuestionFileTest, ReadsAtMostSeventyRecords) {
    writeQuestionFile(numberedRecords(1, 75));
    auto bank = loadQuestionBank(folder);
    ASSERT_EQ(bank->count, QuestionBank::maxQuestions);
    EXPECT_STREQ(bank->questions[0]->text.get(), "T1");
    EXPECT_STREQ(bank->questions[69]->text.get(), "T70");
}

TEST_F(QuestionFileTest, SkippedRecordsDoNotCountTowardSeventy) {
    // Two records are unusable, one for axis 9 and one for direction x. If they used up places,
    // the first seventy records would yield only 68 questions; instead T36 directly follows T35,
    // at index 35.
    writeQuestionFile("bad\n1\n9\n" + numberedRecords(1, 35) + "\n\nbad\nx\n1\n" +
                      numberedRecords(36, 72));
    auto bank = loadQuestionBank(folder);
    ASSERT_EQ(bank->count, QuestionBank::maxQuestions);
    EXPECT_STREQ(bank->questions[35]->text.get(), "T36");
    EXPECT_STREQ(bank->questions[69]->text.get(), "T70");
}

TEST_F(QuestionFileTest, MissingFileGivesEmptyBank) {
    auto bank = loadQuestionBank(folder + "nowhere/");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->count, 0);
}

TEST(QuestionBankAdd, RejectsBadAxisAndFullBank) {
    QuestionBank bank;
    EXPECT_FALSE(bank.add("x", 1, 0));
    EXPECT_FALSE(bank.add("x", 1, 4));
    // The two refused calls must not have taken a slot, or this loop would fail before its end.
    for (int i = 0; i < QuestionBank::maxQuestions; ++i)
        ASSERT_TRUE(bank.add("x", 1, 1));
    EXPECT_FALSE(bank.add("x", 1, 1));
    EXPECT_EQ(bank.count, QuestionBank::maxQuestions);
}

TEST(QuestionBankAdd, CutsLongText) {
    QuestionBank bank;
    ASSERT_TRUE(bank.add(std::string(300, 'y'), 1, 1));
    EXPECT_EQ(std::string(bank.questions[0]->text.get()), std::string(179, 'y'));
}

} // namespace
