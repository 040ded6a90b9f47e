// Where the installed survey finds its question file: beside the program first, as in a build
// tree, then in the data folder of the same prefix (bin/quorvane reads share/quorvane/); a file
// in neither place, or an unusable one beside the program, is reported.

#include "surveyRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

std::string shippedQuestions() {
    std::ifstream in(fs::path(TEST_SOURCE_DIR) / "survey" / "QUORVANE.DAT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Axis 7 does not exist: a file with no usable record, which the survey reports.
const std::string unusable = "Taxes should be lower.\r\n1\r\n7\r\n";

struct FolderCase {
    const char* name;
    std::optional<std::string> beside, dataFolder;
    bool questionShown; // otherwise the warning that no questions could be read
};

class QuestionFolderTest : public testing::TestWithParam<FolderCase> {};

void writeFile(const fs::path& path, const std::optional<std::string>& contents) {
    if (!contents) return;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << *contents;
}

TEST_P(QuestionFolderTest, TheSurveyReadsTheFileFoundFirst) {
    const FolderCase& c = GetParam();
    SurveyRun run(std::string("QuestionFolder-") + c.name);
    run.useProgramCopy("bin/quorvane");
    writeFile(run.folder / "bin" / "QUORVANE.DAT", c.beside);
    writeFile(run.folder / "share" / "quorvane" / "QUORVANE.DAT", c.dataFolder);
    run.run({"move 639 479", "key Esc", "key Enter", "shot first.png"});
    Shot first = run.shot("first.png");
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(bool(showsQuestion(first, 1, 20)), c.questionShown);
    const bool warned =
        findText(first, "No questions could be read from the", layout::textColor, 0, 30, 639, 449)
            .found();
    EXPECT_EQ(warned, !c.questionShown);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, QuestionFolderTest,
    testing::Values(FolderCase{"DataFolderOnly", std::nullopt, shippedQuestions(), true},
                    FolderCase{"BesideOnly", shippedQuestions(), std::nullopt, true},
                    FolderCase{"BesideComesFirst", unusable, shippedQuestions(), false},
                    FolderCase{"Neither", std::nullopt, std::nullopt, false}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

} // namespace
