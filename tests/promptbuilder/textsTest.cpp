// The built-in texts fit the panes that show them and say what the user needs.

#include "promptbuilder/screens/printDocument.h"
#include "promptbuilder/texts/aboutTexts.h"
#include "promptbuilder/texts/helpText.h"
#include "promptbuilder/texts/saveTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// A built-in text with the size its header declares for it. The lines array ends with a null
// pointer, which count leaves out; width is the limit in printed characters.
struct TextCase {
    const char* name;
    const char* const* lines;
    int count;
    int width;
};

const TextCase texts[] = {
    {"help", helpText, helpTextLineCount, helpTextWidth},
    {"maker", makerText, makerTextLineCount, makerTextWidth},
    {"warranty", warrantyText, warrantyTextLineCount, warrantyTextWidth},
};

class TextSizeTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextSizeTest, LineCountAndWidthFitThePane) {
    const TextCase& t = GetParam();
    int count = 0;
    // The walk goes by the null terminator and not by the declared count, so the comparison after
    // it catches a line added to or taken from a text without its count being updated. A text must
    // therefore end in a null pointer, or this loop runs past the array.
    for (const char* const* line = t.lines; *line != nullptr; ++line, ++count)
        EXPECT_LE(printedWidth(*line), t.width) << t.name << " line " << count + 1 << ": " << *line;
    EXPECT_EQ(count, t.count);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextSizeTest, ::testing::ValuesIn(texts),
                         [](const auto& info) { return std::string(info.param.name); });

// The newline after each line keeps a search from matching across a line end: a phrase looked for
// in the result must stand whole on one line of the text.
std::string wholeText(const char* const* lines) {
    std::string all;
    for (; *lines != nullptr; ++lines)
        all += std::string(*lines) + "\n";
    return all;
}

TEST(HelpTextTest, WidestLineMakesTheElevenSpaceMargin) {
    int widest = 0;
    for (const char* const* line = helpText; *line != nullptr; ++line)
        widest = std::max(widest, printedWidth(*line));
    // Equality, where the size test above accepts any narrower text: if the widest line is
    // shortened, helpTextWidth has to shrink with it, and the margin worked out from it changes.
    EXPECT_EQ(widest, helpTextWidth);
    EXPECT_EQ(printMargin(widest), 11);
}

TEST(HelpTextTest, CoversTheSaveAnswersTheFixedVersionAndEverySwitch) {
    const std::string help = wholeText(helpText);
    // The blanks in these strings count. "/V " with its blank is not found inside "/VER", so both
    // switches have to be described, and the blanks around the answers keep "  No " from being met
    // by a word such as "Not".
    for (const char* needed :
         {"MS-DOS Version 6.20", "AUTOEXEC.BAT", "CONFIG.SYS", "DEVICE=C:\\DOS\\ANSI.SYS",
          "ESC means No", "Enter means Yes", "restart", "backup", "  Yes ", "  No ", "  All ",
          "  Cancel ", "/NOMOUSE", "/MOUSEFLIP", "/NOSOUND", "/VER", "/V ", "/?", "Ready>"})
        EXPECT_NE(help.find(needed), std::string::npos) << needed;
}

// The notice's text area is 350 pixels wide inside its one-pixel frame; 8 pixels a character.
constexpr size_t noticeWidth = (350 - 2) / 8;

TEST(SaveNoticeTest, EveryStoppedSaveHasItsOwnReasonThatFitsTheBox) {
    struct Notice {
        SaveOutcome why;
        bool oldFileThere;
    };
    // Before AUTOEXEC.BAT is looked at the save cannot say it was kept; once it was opened it
    // was there; the failures of writing the new file can happen with or without one.
    const Notice notices[] = {
        {SaveOutcome::noConfigPath, false},      {SaveOutcome::noDrive, false},
        {SaveOutcome::noFolder, false},          {SaveOutcome::noComspecFolder, false},
        {SaveOutcome::noFolderOnDrive, false},   {SaveOutcome::notWritable, false},
        {SaveOutcome::targetUnreadable, true},   {SaveOutcome::readFailed, true},
        {SaveOutcome::outputNotCreatable, true}, {SaveOutcome::outputNotCreatable, false},
        {SaveOutcome::writeFailed, true},        {SaveOutcome::writeFailed, false},
        {SaveOutcome::diskFull, true},           {SaveOutcome::diskFull, false},
        {SaveOutcome::replaceFailed, true},      {SaveOutcome::replaceFailed, false},
        {SaveOutcome::diskInUse, true},          {SaveOutcome::diskInUse, false},
        {SaveOutcome::noRoomForCopy, true},      {SaveOutcome::noRoomForCopy, false},
        {SaveOutcome::noTempFolder, true},       {SaveOutcome::noTempFolder, false},
        {SaveOutcome::noDiskTools, true},        {SaveOutcome::noDiskTools, false},
        {SaveOutcome::diskImageLinked, true},    {SaveOutcome::diskImageLinked, false},
        {SaveOutcome::ownerNotKept, true},       {SaveOutcome::ownerNotKept, false},
        {SaveOutcome::fileSystemDamaged, true},  {SaveOutcome::fileSystemDamaged, false},
    };
    // Holds the joined wording of the notices. A set drops duplicates, so its final size equals
    // the table's 30 entries only if no two notices read alike, including the two forms of one
    // outcome with and without an old file.
    std::set<std::string> reasons;
    for (const Notice& notice : notices) {
        const char* const* lines = saveFailureLines(notice.why, notice.oldFileThere);
        int count = 0;
        std::string said;
        // A notice may use the full saveNoticeMaxLines and then needs no null after it, so the
        // limit is tested before the pointer is read. Joining with blanks lets the opening
        // sentence be recognised even where it wraps onto a second line.
        for (; count < saveNoticeMaxLines && lines[count]; ++count)
            said += (count ? " " : "") + std::string(lines[count]);
        SCOPED_TRACE(said);
        EXPECT_GE(count, 2);
        // "Not changed" only where there was a file to keep.
        EXPECT_EQ(said.rfind("AUTOEXEC.BAT was not changed", 0) == 0, notice.oldFileThere);
        if (!notice.oldFileThere) {
            EXPECT_EQ(said.rfind("The prompt was not saved", 0), 0u);
        }
        for (int i = 0; i < count; ++i)
            EXPECT_LE(std::strlen(lines[i]), noticeWidth);
        reasons.insert(said);
    }
    EXPECT_EQ(reasons.size(), std::size(notices));
}

TEST(SaveNoticeTest, LongLineQuestionSaysTheLengthAndTheLimitAndFits) {
    // 128 is the first length over the limit of 127; the others are longer but also of three
    // digits.
    for (int length : {128, 199, 263}) {
        char lines[4][longLineWidth + 1];
        longLineQuestion(length, 127, lines);
        const std::string said =
            std::string(lines[0]) + " " + lines[1] + " " + lines[2] + " " + lines[3];
        EXPECT_NE(said.find(std::to_string(length) + " bytes"), std::string::npos) << said;
        EXPECT_NE(said.find("127 bytes"), std::string::npos) << said;
        for (const auto& line : lines)
            EXPECT_LE(std::strlen(line), noticeWidth) << line;
    }
    // The buffers' own capacity fits the notice too, so a length not tried above cannot give a
    // line that is too wide as long as it stays within its buffer.
    EXPECT_LE(size_t(longLineWidth), noticeWidth);
}

} // namespace
