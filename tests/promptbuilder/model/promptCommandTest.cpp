// The PROMPT that DOS is left with after AUTOEXEC.BAT: the last line it runs as a PROMPT command
// or as SET PROMPT=, and a saved prompt read back as the save wrote it, on a folder drive and on
// a disk image.
#include "promptbuilder/model/promptCommand.h"

#include "host/dos/ImageDrive.h"
#include "tests/promptbuilder/model/saveFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct BatchCase {
    const char* name;
    std::string text;
    std::optional<std::string> prompt;
};

const BatchCase batchCases[] = {
    {"NoPromptLine", "@ECHO OFF\r\nPATH C:\\DOS\r\n", std::nullopt},
    {"OnePrompt", "PROMPT $P$G\r\n", "$P$G"},
    {"TheLastOneWins", "PROMPT $P$G\r\nSET TEMP=C:\\TEMP\r\nprompt $n$g\r\n", "$n$g"},
    {"SetPromptAfterPrompt", "PROMPT $P$G\r\nSET PROMPT=$T $P$G\r\n", "$T $P$G"},
    {"RemarksAndLabelsAreNotRun",
     "PROMPT $P$G\r\nREM PROMPT $N$G\r\n:PROMPT $D\r\nECHO PROMPT $V\r\n", "$P$G"},
    {"EchoOffAndBlanksBefore", "  @prompt   $p$g\r\n", "$p$g"},
    {"EqualsAfterTheWord", "PROMPT=$P$G\r\n", "$P$G"},
    {"AnotherProgramsName", "PROMPT $P$G\r\nPROMPTLY $N\r\nSETPROMPT=$D\r\n", "$P$G"},
    {"SetWithBlanksAroundIsAnotherVariable", "PROMPT $P$G\r\nSET PROMPT = $N\r\n", "$P$G"},
    // Blanks at the end are part of the prompt DOS shows; the line end is not.
    {"TrailingBlankKept", "PROMPT $P$G \r\n", "$P$G "},
    {"LastLineWithoutItsEnd", "PROMPT $P$G\r\nPROMPT $N", "$N"},
    {"UnixLineEnds", "PROMPT $P$G\nPROMPT $T\n", "$T"},
    {"PercentsReadBack", "PROMPT 100%%$G\r\n", "100%$G"},
    {"PromptAloneClearsIt", "PROMPT $P$G\r\nPROMPT\r\n", ""},
    {"SetEmptyClearsIt", "PROMPT $P$G\r\nSET PROMPT=\r\n", ""},
    {"NothingAfterCtrlZ", "PROMPT $P$G\r\n\x1APROMPT $N\r\n", "$P$G"},
    {"TheSavesOwnCommand",
     "@ECHO OFF\r\n\r\nREM  PROMPT $P$G\r\nREM   ********* Kivoran *********\r\n"
     "PROMPT $E[44;33m$P$G\r\n\r\n",
     "$E[44;33m$P$G"},
};

class PromptAfterBatch : public testing::TestWithParam<BatchCase> {};

TEST_P(PromptAfterBatch, IsTheLastOneDosRuns) {
    EXPECT_EQ(promptAfterBatch(GetParam().text), GetParam().prompt);
}

INSTANTIATE_TEST_SUITE_P(Files, PromptAfterBatch, testing::ValuesIn(batchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the save writes is what the next start reads back, whatever the prompt holds: codes,
// colours, a percent sign and a blank at its end.
class SavedPromptReadBack : public SaveFixture {
protected:
    void expectRoundTrip() {
        const std::string typed = std::string("100% ") + char(pcPath) + ">" + " ";
        foregroundColour = 33;
        backgroundColour = 44;
        ASSERT_EQ(save(typed), SaveOutcome::saved);
        std::optional<std::string> read = promptAfterAutoexec(files, 'C');
        ASSERT_TRUE(read.has_value());
        setDefaultColours();
        EXPECT_EQ(std::string(parseDosPrompt(read->c_str())), typed);
        EXPECT_EQ(foregroundColour, 33);
        EXPECT_EQ(backgroundColour, 44);
    }
};

TEST_F(SavedPromptReadBack, OnAFolderDrive) {
    EXPECT_EQ(promptAfterAutoexec(files, 'C'), std::nullopt) << "no AUTOEXEC.BAT yet";
    writeHost(driveC / "autoexec.bat", "PROMPT $P$G\r\n");
    EXPECT_EQ(promptAfterAutoexec(files, 'C'), "$P$G") << "found whatever the case of its name";
    dialogs.answers = {ReplaceAnswer::yes};
    expectRoundTrip();
}

TEST_F(SavedPromptReadBack, OnADiskImage) {
    const std::filesystem::path image = scratch / "boot.img";
    std::string output;
    ASSERT_EQ(runTool({"mkfs.fat", "-C", image.string(), "1440"}, &output), 0) << output;
    std::string why;
    files.mapImage('C', ImageDrive::open(image.string(), 0, &why));
    ASSERT_TRUE(files.driveMapped('C')) << why;
    EXPECT_EQ(promptAfterAutoexec(files, 'C'), std::nullopt);
    expectRoundTrip();
}

} // namespace
