// The built-in texts fit the panes that show them and say what the user needs.

#include "promptbuilder/aboutTexts.h"
#include "promptbuilder/helpText.h"
#include "promptbuilder/printDocument.h"
#include "promptbuilder/saveTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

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
    for (const char* const* line = t.lines; *line != nullptr; ++line, ++count)
        EXPECT_LE(printedWidth(*line), t.width) << t.name << " line " << count + 1 << ": " << *line;
    EXPECT_EQ(count, t.count);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextSizeTest, ::testing::ValuesIn(texts),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(widest, helpTextWidth);
    EXPECT_EQ(printMargin(widest), 11);
}

TEST(HelpTextTest, CoversTheSaveAnswersTheFixedVersionAndEverySwitch) {
    const std::string help = wholeText(helpText);
    for (const char* needed :
         {"MS-DOS Version 6.20", "AUTOEXEC.BAT", "CONFIG.SYS", "DEVICE=C:\\DOS\\ANSI.SYS",
          "ESC means No", "Enter means Yes", "restart", "backup", "  Yes ", "  No ", "  All ",
          "  Cancel ", "/NOMOUSE", "/MOUSEFLIP", "/NOSOUND", "/VER", "/V ", "/?", "Ready>"})
        EXPECT_NE(help.find(needed), std::string::npos) << needed;
}

TEST(SaveNoticeTest, EveryStoppedSaveHasItsOwnReasonThatFitsTheBox) {
    // The notice's text area is 350 pixels wide inside its one-pixel frame; 8 pixels a character.
    const size_t widest = (350 - 2) / 8;
    std::set<std::string> reasons;
    for (SaveOutcome why :
         {SaveOutcome::noConfigPath, SaveOutcome::notWritable, SaveOutcome::targetUnreadable,
          SaveOutcome::outputNotCreatable, SaveOutcome::readFailed, SaveOutcome::writeFailed,
          SaveOutcome::diskFull, SaveOutcome::replaceFailed}) {
        const char* const* lines = saveFailureLines(why);
        EXPECT_EQ(std::strncmp(lines[0], "AUTOEXEC.BAT was not changed", 28), 0) << lines[0];
        for (int i = 0; i < 2; ++i)
            EXPECT_LE(std::strlen(lines[i]), widest) << lines[i];
        reasons.insert(std::string(lines[0]) + lines[1]);
    }
    EXPECT_EQ(reasons.size(), 8u);
}

} // namespace
