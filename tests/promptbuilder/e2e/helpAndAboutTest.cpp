// The help and about boxes of the real program: their pages, the revision under the logo, and
// printing their texts to a file printer or to no printer at all.

#include "kivoranRun.h"

#include "promptbuilder/texts/aboutTexts.h"
#include "promptbuilder/texts/helpText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The hint bar's text row.
bool hintSays(const Shot& shot, const std::string& text) {
    return showsText(shot, text, 4, 16, 5, 442, 634, 468);
}

// A disabled button is hatched in the dark frame colour over its face.
bool hatched(const Shot& shot, int x1, int y1, int x2, int y2) {
    return shot.count(10, x1 + 2, y1 + 2, x2 - 2, y2 - 2) > (x2 - x1) * (y2 - y1) / 4;
}

constexpr int aboutPrintX = 282, aboutButtonY = 369;

int formFeeds(const std::string& s) {
    return int(std::count(s.begin(), s.end(), '\f'));
}

TEST(HelpRunTest, PrintsTheHelpTextAndComesBackToTheBox) {
    KivoranRun run("HelpPrinted");
    RunResult result =
        run.run({"key Esc", "key F1", "shot help.png", "key Alt+P", "shot after.png", "key Space",
                 "shot space.png", "key Esc", "shot closed.png", "key Esc", "key y"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot help = run.shot("help.png");
    EXPECT_TRUE(showsText(help, "Kivoran Help", 1, 16, 80, 81, 559, 101));
    EXPECT_TRUE(hintSays(help, "Kivoran Help"));
    EXPECT_TRUE(help.sameAs(run.shot("after.png"), 0, 0, 639, 479));
    // Space does not close the help box; ESC does, and the title line comes back.
    EXPECT_TRUE(help.sameAs(run.shot("space.png"), 0, 0, 639, 479));
    EXPECT_FALSE(showsText(run.shot("closed.png"), "Kivoran Help", 1, 16, 80, 81, 559, 101));

    const std::string printed = run.printed();
    EXPECT_EQ(printed.rfind("\r" + std::string(33, ' ') + "Kivoran Help\r\n\n", 0), 0u);
    EXPECT_NE(printed.find("\r\n           Kivoran builds your DOS prompt"), std::string::npos);
    EXPECT_EQ(formFeeds(printed), 2);
}

// The print loop reads only keys, so a press of the cancel button made while the help prints
// waits in the mouse driver; it was meant for printing, and the help box stays open after it.
// The press comes while Print is held down, and so is there all through the printing.
TEST(HelpRunTest, ACancelPressMadeWhilePrintingDoesNotCloseTheBoxAfterwards) {
    KivoranRun run("HelpPressWhilePrinting");
    constexpr const char* printButton = "226 392";
    RunResult result =
        run.run({"key Esc", "key F1", std::string("move ") + printButton, "shot help.png",
                 std::string("press ") + printButton, std::string("press right ") + printButton,
                 std::string("release right ") + printButton, std::string("release ") + printButton,
                 "shot after.png", "key Esc", "shot closed.png", "key Esc", "key y"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(formFeeds(run.printed()), 2) << "the help was printed";
    EXPECT_TRUE(run.shot("help.png").sameAs(run.shot("after.png"), 0, 0, 639, 479));
    EXPECT_FALSE(showsText(run.shot("closed.png"), "Kivoran Help", 1, 16, 80, 81, 559, 101))
        << "Esc closes it";
}

// A printer command that dies after reading so many bytes, answered with Retry: nothing of the
// printout is lost; what the dead command had read may come twice.
struct DyingPrinterCase {
    const char* text;
    std::vector<std::string> opened; // from the start to the printing of the text
    size_t bytes;
};

const std::vector<std::string> printHelp = {"key Esc", "key F1", "key Alt+P"};
// The about box is open at the start.
const std::vector<std::string> printWarranty = {"key Alt+W", "key Alt+P"};

class DyingPrinterTest : public ::testing::TestWithParam<DyingPrinterCase> {};

TEST_P(DyingPrinterTest, RetryLosesNothingOfThePrintout) {
    const DyingPrinterCase& c = GetParam();
    const std::string name = c.text + std::to_string(c.bytes);
    const std::vector<std::string> closed = {"shot after.png", "key Esc", "key Esc", "key y"};
    KivoranRun reference("DyingPrinterReference" + name);
    std::vector<std::string> script = c.opened;
    script.insert(script.end(), closed.begin(), closed.end());
    ASSERT_EQ(reference.run(script).exitCode, 0);
    const std::string text = reference.printed();
    ASSERT_GT(text.size(), 2000u);

    const bool dies = c.bytes < text.size();
    KivoranRun run("DyingPrinter" + name);
    script = c.opened;
    if (dies) script.insert(script.end(), {"shot error.png", "key r"});
    script.insert(script.end(), closed.begin(), closed.end());
    RunResult result = run.run(script, {}, "", {dyingPrinterSetting(run.folder, c.bytes)});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    if (dies) {
        EXPECT_TRUE(showsText(run.shot("error.png"), "Error!", 11, 16, 280, 170, 360, 200));
    }
    const std::string printed = readWholeFile(run.folder / "piped.txt");
    const std::string expected = dies ? text.substr(0, c.bytes) + text : text;
    EXPECT_EQ(printed.size(), expected.size());
    EXPECT_TRUE(printed == expected);
    EXPECT_TRUE(reference.shot("after.png").sameAs(run.shot("after.png"), 0, 0, 639, 479));
}

INSTANTIATE_TEST_SUITE_P(BytesReadBeforeDying, DyingPrinterTest,
                         ::testing::Values(DyingPrinterCase{"Help", printHelp, 0},
                                           DyingPrinterCase{"Help", printHelp, 3},
                                           DyingPrinterCase{"Help", printHelp, 2000},
                                           DyingPrinterCase{"Help", printHelp, 100000},
                                           DyingPrinterCase{"Warranty", printWarranty, 2000}),
                         [](const auto& info) {
                             return std::string(info.param.text) + std::to_string(info.param.bytes);
                         });

TEST(HelpRunTest, NoPrinterRaisesTheErrorBoxAndCancelLeavesTheHelpBox) {
    KivoranRun run("HelpNoPrinter");
    RunResult result = run.run({"key Esc", "key F1", "shot help.png", "key Alt+P", "shot error.png",
                                "key c", "shot after.png", "key Esc", "key Esc", "key y"},
                               {}, "", {"DOSHOST_PRINTER=none"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Shot error = run.shot("error.png");
    EXPECT_TRUE(showsText(error, "Error!", 11, 16, 280, 170, 360, 200));
    EXPECT_TRUE(showsText(error, "Retry", 0, 16, 180, 280, 460, 305) ||
                showsText(error, "etry", 0, 16, 180, 280, 460, 305));
    EXPECT_TRUE(run.shot("help.png").sameAs(run.shot("after.png"), 0, 0, 639, 479));
}

// Each printout is a job of a run of its own of the printer command: the run's input ends when
// the time-out has passed after the printout's last form feed, while the program waits, so
// that a spooler hands it over then. What the runs printed is compared with the same script's
// printouts to a file printer.
class PrintoutJobTest : public ::testing::Test {
protected:
    // The script's printouts as a file printer gets them.
    std::string referencePrinted(const std::string& name, const std::vector<std::string>& script) {
        KivoranRun reference(name + "Reference");
        EXPECT_EQ(reference.run(script).exitCode, 0);
        return reference.printed();
    }
    static std::string runPrinted(const KivoranRun& run, int n) {
        return readWholeFile(run.folder / ("run" + std::to_string(n)));
    }
    static bool ran(const KivoranRun& run, int n) {
        return std::filesystem::exists(run.folder / ("run" + std::to_string(n)));
    }
};

// The printing time-out (3 seconds) in ticks, and a little more.
const std::string pastTheTimeOut = "wait 80";

TEST_F(PrintoutJobTest, ASpoolerGetsEachPrintoutWhenItEndsNotAtTheProgramsEnd) {
    const std::vector<std::string> script = {"key Esc",      "key F1",    "key Alt+P",
                                             pastTheTimeOut, "key Alt+P", pastTheTimeOut,
                                             "key Esc",      "key Esc",   "key y"};
    const std::string both = referencePrinted("Spooled", script);
    KivoranRun run("Spooled");
    RunResult result =
        run.run(script, {}, "", {numberedRunsPrinterSetting(run.folder, spoolerRuns)});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(runPrinted(run, 0) + runPrinted(run, 1), both);
    EXPECT_EQ(runPrinted(run, 0), runPrinted(run, 1));
    EXPECT_NE(readWholeFile(run.folder / "seen1").find("run0"), std::string::npos)
        << "the first printout was handed over before the second began";
    EXPECT_FALSE(ran(run, 2));
}

// The second printout's run reads it whole and fails: the error box comes while the help box
// waits, and Retry gives a new run that printout only, not the warranty printed before it.
TEST_F(PrintoutJobTest, RetryAfterAFailedPrintoutResendsThatPrintoutOnly) {
    const std::vector<std::string> opening = {"key Alt+W", "key Alt+P", pastTheTimeOut,
                                              "key Esc",   "key F1",    "key Alt+P"};
    const std::vector<std::string> closing = {"shot after.png", "key Esc", "key Esc", "key y"};
    std::vector<std::string> script = opening;
    script.push_back(pastTheTimeOut);
    script.insert(script.end(), closing.begin(), closing.end());
    const std::string both = referencePrinted("FailedJob", script);
    KivoranRun reference("FailedJobScreens");
    ASSERT_EQ(reference.run(script).exitCode, 0);

    script = opening;
    script.insert(script.end(), {pastTheTimeOut, "shot error.png", "key r"});
    script.insert(script.end(), closing.begin(), closing.end());
    KivoranRun run("FailedJob");
    RunResult result = run.run(
        script, {}, "", {numberedRunsPrinterSetting(run.folder, "cat > run$n; [ $n != 1 ]")});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_TRUE(showsText(run.shot("error.png"), "Error!", 11, 16, 280, 170, 360, 200));
    EXPECT_EQ(runPrinted(run, 0) + runPrinted(run, 1), both);
    EXPECT_EQ(runPrinted(run, 2), runPrinted(run, 1));
    EXPECT_FALSE(ran(run, 3));
    EXPECT_TRUE(reference.shot("after.png").sameAs(run.shot("after.png"), 0, 0, 639, 479));
}

// The first run ends after 100 bytes of the help text; Cancel drops that printout whole, and
// printing it again starts a run with the printout's own first byte.
TEST_F(PrintoutJobTest, AfterCancelTheNextPrintoutStartsWithItsOwnBytes) {
    const std::vector<std::string> printTwice = {"key Esc", "key F1",  "key Alt+P", "key Alt+P",
                                                 "key Esc", "key Esc", "key y"};
    const std::string both = referencePrinted("Cancelled", printTwice);
    const std::string help = both.substr(0, both.size() / 2);
    KivoranRun run("Cancelled");
    RunResult result =
        run.run({"key Esc", "key F1", "key Alt+P", "shot error.png", "key c", "key Alt+P",
                 "key Esc", "key Esc", "key y"},
                {}, "",
                {numberedRunsPrinterSetting(
                    run.folder, "if [ $n = 0 ]; then head -c 100 > run0; else cat > run$n; fi")});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_TRUE(showsText(run.shot("error.png"), "Error!", 11, 16, 280, 170, 360, 200));
    EXPECT_EQ(runPrinted(run, 0), help.substr(0, 100));
    EXPECT_EQ(runPrinted(run, 1), help);
    EXPECT_FALSE(ran(run, 2));
}

// A printer command that never reads: the box says the printer does not answer, and when the
// program ends there it waits for the command no longer than the time-out, leaves it running
// and says so. (The command's output goes elsewhere: the test reads the program's to its end.)
TEST_F(PrintoutJobTest, ACommandThatNeverReadsDoesNotHoldTheEndBack) {
    KivoranRun run("NeverReads");
    RunResult result =
        run.run({"key Esc", "key F1", "key Alt+P", "shot error.png"}, {}, "",
                {numberedRunsPrinterSetting(run.folder,
                                            "echo $$ > pid; exec sleep 100000 > /dev/null 2>&1")});
    EXPECT_EQ(result.exitCode, 3) << result.errors;
    EXPECT_TRUE(showsText(run.shot("error.png"), "Error!", 11, 16, 280, 170, 360, 200));
    EXPECT_NE(result.errors.find("script ended\n"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("has not ended 3 s after the last printout: it is left running\n"),
              std::string::npos)
        << result.errors;
    const std::string pid = readWholeFile(run.folder / "pid");
    ASSERT_FALSE(pid.empty());
    EXPECT_EQ(::kill(pid_t(std::stol(pid)), 0), 0) << "the command was left running";
    ::kill(pid_t(std::stol(pid)), SIGKILL);
}

TEST(AboutRunTest, PagesRevisionAndPrintingOfTheWarranty) {
    KivoranRun run("AboutPages");
    const std::vector<std::string> script = {
        "shot opened.png", "press 150 250",     "shot held.png",
        "release 150 250", "shot released.png",
        "key Alt+P", // Print is disabled on the program page
        "key Alt+W",       "shot warranty.png", "key Alt+P",
        "click 220 381",   "shot maker.png", // the Tarnwell button by mouse
        "key Alt+A",       "shot back.png",     "key Space",
        "shot closed.png", "key Esc",           "key y",
    };
    RunResult result = run.run(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    const Shot opened = run.shot("opened.png");
    EXPECT_TRUE(hintSays(opened, "Program Information"));
    EXPECT_TRUE(showsText(opened, "Kivoran", 0, 16, 300, 120, 540, 145));
    EXPECT_TRUE(hatched(opened, aboutPrintX, aboutButtonY, aboutPrintX + 74, aboutButtonY + 24));
    EXPECT_FALSE(showsText(opened, "(Rev 7)", 1, 8, 300, 155, 540, 175));
    EXPECT_TRUE(showsText(run.shot("held.png"), "(Rev 7)", 1, 8, 300, 155, 540, 175));
    EXPECT_FALSE(showsText(run.shot("released.png"), "(Rev 7)", 1, 8, 300, 155, 540, 175));

    // A page chosen by key leaves the hint; one chosen with the mouse shows its title.
    const Shot warranty = run.shot("warranty.png");
    EXPECT_TRUE(hintSays(warranty, "Program Information"));
    EXPECT_FALSE(hatched(warranty, aboutPrintX, aboutButtonY, aboutPrintX + 74, aboutButtonY + 24));
    EXPECT_TRUE(hintSays(run.shot("maker.png"), "Tarnwell Information"));
    EXPECT_TRUE(hatched(run.shot("back.png"), aboutPrintX, aboutButtonY, aboutPrintX + 74,
                        aboutButtonY + 24));
    EXPECT_FALSE(hintSays(run.shot("closed.png"), "Tarnwell Information"));

    // Only the warranty was printed, under its title as the page names it.
    const std::string printed = run.printed();
    EXPECT_NE(printed.find("Warranty and Dislcaimer\r\n\n"), std::string::npos);
    EXPECT_EQ(printed.find("Program Information"), std::string::npos);
    EXPECT_EQ(formFeeds(printed), 1);
}

// A long text as the user pages through it with PgDn from its first line: the keys that show
// it, its lines and the pane it is shown in (frame included).
struct PagedText {
    const char* name;
    std::vector<std::string> open;
    const char* const* lines;
    int x1, y1, x2, y2;
};
std::ostream& operator<<(std::ostream& out, const PagedText& t) {
    return out << t.name;
}

const PagedText pagedTexts[] = {
    {"help", {"key Esc", "key F1"}, helpText, 80, 118, 544, 372},
    {"maker", {"key Alt+T"}, makerText, 66, 99, 559, 307},
    {"warranty", {"key Alt+W"}, warrantyText, 66, 99, 559, 307},
};

class PagedTextTest : public ::testing::TestWithParam<PagedText> {};

// Every line that has something to show appears whole, glyph for glyph in the text colour, inside
// the pane on one of the pages: a line too long for the pane is cut at its frame and found on
// none.
TEST_P(PagedTextTest, EveryLineShowsWholeInItsPane) {
    const PagedText& t = GetParam();
    int count = 0;
    while (t.lines[count])
        ++count;
    // A page holds more than eight lines, so this many pages reach past the end.
    const int pages = count / 8 + 2;
    std::vector<std::string> script = {"move 639 479"}; // the pointer off the text
    script.insert(script.end(), t.open.begin(), t.open.end());
    for (int page = 0; page < pages; ++page) {
        if (page > 0) script.push_back("key PgDn");
        script.push_back("shot page" + std::to_string(page) + ".png");
    }
    KivoranRun run(std::string("PagedText") + t.name);
    RunResult result = run.run(script);
    ASSERT_NE(result.exitCode, 0) << "the script ends in the box";
    std::vector<Shot> shots;
    for (int page = 0; page < pages; ++page) {
        shots.push_back(run.shot("page" + std::to_string(page) + ".png"));
        ASSERT_TRUE(shots.back().valid()) << page;
    }
    constexpr uint8_t textColour = 0;
    constexpr int fontHeight = 16;
    for (int i = 0; i < count; ++i) {
        std::string line = t.lines[i];
        if (!line.empty() && line[0] == '\x03') line.erase(0, 1);
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        bool seen = false;
        for (const Shot& shot : shots)
            if ((seen = showsText(shot, line, textColour, fontHeight, t.x1, t.y1, t.x2, t.y2)))
                break;
        EXPECT_TRUE(seen) << t.name << " line " << i + 1 << " (" << line.size()
                          << " characters): " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PagedTextTest, ::testing::ValuesIn(pagedTexts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
