// The help text's shape, which the help window relies on: 121 lines ending with a null entry,
// none wider than the window's text area, and four sections under centred capital titles.

#include "survey/helpText.h"
#include "host/Host.h"
#include "survey/questionFolder.h"
#include "survey/surveyTexts.h"
#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool isSectionTitle(const std::string& line) {
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    std::string title = line.substr(start);
    return title.size() > 8 && title.compare(0, 4, "--- ") == 0 &&
           title.compare(title.size() - 4, 4, " ---") == 0;
}

} // namespace

TEST(HelpTextTest, HasItsLinesAndEndsWithANullEntry) {
    int count = 0;
    while (helpText()[count])
        ++count;
    EXPECT_EQ(count, helpTextLineCount);
    for (int i = 0; i < count; ++i)
        EXPECT_LE(std::strlen(helpText()[i]), size_t(helpTextWidth)) << "line " << i + 1;
}

TEST(HelpTextTest, FourSectionsUnderCentredCapitalTitles) {
    std::vector<std::string> titles;
    for (int i = 0; helpText()[i]; ++i) {
        std::string line = helpText()[i];
        if (!isSectionTitle(line)) continue;
        size_t lead = line.find_first_not_of(' ');
        size_t width = line.size() - lead;
        EXPECT_EQ(lead, (size_t(helpTextWidth) - width) / 2) << line;
        for (char ch : line)
            EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << line;
        titles.push_back(line.substr(lead));
    }
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles.front(), "--- WHAT THE SURVEY MEASURES ---");
    EXPECT_EQ(titles.back(), "--- END OF HELP ---");
    EXPECT_TRUE(isSectionTitle(helpText()[0])) << "the text starts with its first title";
}

TEST(HelpTextTest, LengthChoiceNamesTheKeysThatCheckIt) {
    // In the options dialog the arrows only move the highlight; Space or the letter checks.
    std::string paragraph;
    int i = 0;
    while (helpText()[i] && !std::strstr(helpText()[i], "asks for its length"))
        ++i;
    for (; helpText()[i] && helpText()[i][0] != '\0'; ++i)
        paragraph += std::string(helpText()[i]) + " ";
    ASSERT_FALSE(paragraph.empty());
    EXPECT_NE(paragraph.find("Space"), std::string::npos) << paragraph;
    EXPECT_NE(paragraph.find("letter"), std::string::npos) << paragraph;
}

TEST(HelpTextTest, NamesThePlacesTheQuestionFileIsLookedFor) {
    // The test binary stands for the program: its folder first, then the data folder beside bin/.
    std::string text;
    for (int i = 0; helpText()[i]; ++i)
        text += std::string(helpText()[i]) + "\n";
    const std::vector<std::string> files = questionFiles(Host::programDirectory());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], Host::programDirectory() + "QUORVANE.DAT");
    for (const std::string& file : files) {
        // A path too long for the window keeps its end.
        const std::string line = file.size() + 2 <= size_t(helpTextWidth)
                                     ? "  " + file
                                     : "  ..." + file.substr(file.size() - (helpTextWidth - 5));
        EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << text;
    }
}

TEST(SurveyTextsTest, TheMissingFileWarningFitsItsBoxWhateverThePaths) {
    // A message box takes at most 300 characters; a text that does not fit shows nothing. Each
    // path keeps its end.
    for (size_t count : {1u, 2u})
        for (size_t length : {20u, 120u, 200u, 250u, 4000u}) {
            std::vector<std::string> paths;
            for (size_t i = 0; i < count; ++i)
                paths.push_back("/" + std::string(length - 1, char('d' + i)));
            std::string text = noQuestionsText(paths);
            EXPECT_LE(text.size(), 300u) << count << " x " << length;
            for (const std::string& path : paths)
                EXPECT_NE(text.find(path.substr(path.size() - 20)), std::string::npos)
                    << count << " x " << length;
        }
}

TEST(SurveyTextsTest, TheWarningNamesTheFileReadOrEveryPlaceLookedAt) {
    // A program in bin/ beside a data folder share/quorvane/ of the same prefix.
    Host::start(HostSettings::headlessDefaults());
    const std::filesystem::path prefix = testOutputFolder() / testName();
    std::filesystem::remove_all(prefix);
    std::filesystem::create_directories(prefix / "bin");
    const std::string program = (prefix / "bin").string() + "/";
    const std::string beside = program + "QUORVANE.DAT";
    const std::string data = (prefix / "share/quorvane/QUORVANE.DAT").string();
    EXPECT_EQ(questionFiles(program), (std::vector<std::string>{beside, data}));
    // Neither file: the warning names both places, in the order they were looked at.
    EXPECT_EQ(unreadQuestionFiles(questionFolder(program), program),
              (std::vector<std::string>{beside, data}));
    // A file that was read and held nothing usable is the one named.
    std::filesystem::create_directories(prefix / "share/quorvane");
    std::ofstream(data) << "no statements\r\n";
    EXPECT_EQ(unreadQuestionFiles(questionFolder(program), program),
              (std::vector<std::string>{data}));
}
