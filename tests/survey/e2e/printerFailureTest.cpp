// A finished survey printed to a printer that is not there: the critical-error box as the user
// meets it, and the program ending while the box is still up. And printed to a printer command
// that dies: Retry loses nothing of the report. And each report a job of a run of its own of
// the printer command: handed over when its time-out has passed, Retry after a failed one
// resending that report only, Cancel dropping it whole.

#include "surveyRun.h"

#include <gtest/gtest.h>

#include "tests/support/testFiles.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace layout;

namespace {

using Script = std::vector<std::string>;

Script operator+(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Twenty answers, then Print the results from the End of Survey dialog.
Script printWithoutPrinter() {
    Script script = {"move 639 479", "key Esc", "key Enter"};
    for (int i = 0; i < 20; ++i)
        script.push_back("key " + std::to_string(1 + i % 5));
    script.push_back("key Alt+P");
    return script;
}

struct PointerCase {
    const char* name;
    std::vector<std::string> args;
    bool pointerShown;
};

class PrinterFailureTest : public ::testing::TestWithParam<PointerCase> {};

// The script ends while the box waits for an answer: the process ends then, cleanly, with the
// host's code for a used-up script, and the pointer showed in the box only with the mouse.
TEST_P(PrinterFailureTest, EndingWhileTheBoxIsUpExitsCleanlyAndHidesThePointerWithoutMouse) {
    const PointerCase& c = GetParam();
    SurveyRun run(std::string("PrinterNone") + c.name);
    Script script = printWithoutPrinter() +
                    Script{"move 300 200", "shot boxHere.png", "move 400 300", "shot boxThere.png"};
    RunResult result = run.run(script, c.args, {"DOSHOST_PRINTER=none"});
    EXPECT_EQ(result.exitCode, 3) << result.errors;
    EXPECT_NE(result.errors.find("script ended"), std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.find("Sanitizer"), std::string::npos) << result.errors;
    Shot here = run.shot("boxHere.png"), there = run.shot("boxThere.png");
    ASSERT_TRUE(here.valid() && there.valid());
    EXPECT_TRUE(findText(here, "Printer not responding (15h)", 0, 120, 150, 520, 330).found());
    EXPECT_EQ(!here.sameAs(there, 0, 0, 639, 479), c.pointerShown);
}

INSTANTIATE_TEST_SUITE_P(Switches, PrinterFailureTest,
                         ::testing::Values(PointerCase{"WithMouse", {}, true},
                                           PointerCase{"NoMouse", {"/NOMOUSE"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A printer command that dies after reading this many bytes, answered with Retry: the whole
// report still comes out; what the dead command had read may come twice. The report reads an
// event before each line, so the script waits while it prints.
class DyingPrinterTest : public ::testing::TestWithParam<size_t> {};

TEST_P(DyingPrinterTest, RetryLosesNothingOfTheReport) {
    const size_t bytes = GetParam();
    const Script printing = printWithoutPrinter() + Script{"wait 1000"};
    SurveyRun reference("DyingPrinterReference" + std::to_string(bytes));
    EXPECT_EQ(reference.run(printing + Script{"shot after.png"}).exitCode, 3);
    const std::string report = readWholeFile(reference.folder / "printer.txt");
    ASSERT_GT(report.size(), 10000u);

    const bool dies = bytes < report.size();
    SurveyRun run("DyingPrinter" + std::to_string(bytes));
    Script script = printing;
    if (dies) script = script + Script{"shot error.png", "key Alt+R", "wait 1000"};
    RunResult result =
        run.run(script + Script{"shot after.png"}, {}, {dyingPrinterSetting(run.folder, bytes)});
    EXPECT_EQ(result.exitCode, 3) << result.errors;
    EXPECT_EQ(result.errors, "script ended\n");
    if (dies) {
        EXPECT_TRUE(
            findText(run.shot("error.png"), "Printer write fault (1Dh)", 0, 120, 150, 520, 330)
                .found());
    }
    const std::string printed = readWholeFile(run.folder / "piped.txt");
    const std::string expected = dies ? report.substr(0, bytes) + report : report;
    EXPECT_EQ(printed.size(), expected.size());
    EXPECT_TRUE(printed == expected);
    EXPECT_TRUE(reference.shot("after.png").sameAs(run.shot("after.png"), 0, 0, 639, 479));
}

INSTANTIATE_TEST_SUITE_P(BytesReadBeforeDying, DyingPrinterTest,
                         ::testing::Values(size_t(0), size_t(3), size_t(2000), size_t(100000)));

// The report takes a few hundred ticks to print; the printer's time-out is 20 seconds, about
// 365 ticks.
const std::string printedAndPastTheTimeOut = "wait 1000";

std::string runPrinted(const SurveyRun& run, int n) {
    return readWholeFile(run.folder / ("run" + std::to_string(n)));
}

bool ran(const SurveyRun& run, int n) {
    return std::filesystem::exists(run.folder / ("run" + std::to_string(n)));
}

// The report as a file printer gets it.
std::string referenceReport(const std::string& name) {
    SurveyRun reference(name + "Reference");
    EXPECT_EQ(reference.run(printWithoutPrinter() + Script{printedAndPastTheTimeOut}).exitCode, 3);
    return readWholeFile(reference.folder / "printer.txt");
}

TEST(PrintoutJobTest, ASpoolerGetsEachReportWhenItEnds) {
    const std::string report = referenceReport("Spooled");
    ASSERT_GT(report.size(), 10000u);
    SurveyRun run("Spooled");
    RunResult result = run.run(printWithoutPrinter() + Script{printedAndPastTheTimeOut, "key Alt+P",
                                                              printedAndPastTheTimeOut},
                               {}, {numberedRunsPrinterSetting(run.folder, spoolerRuns)});
    EXPECT_EQ(result.exitCode, 3) << result.errors;
    EXPECT_EQ(result.errors, "script ended\n");
    EXPECT_TRUE(runPrinted(run, 0) == report);
    EXPECT_TRUE(runPrinted(run, 1) == report);
    EXPECT_NE(readWholeFile(run.folder / "seen1").find("run0"), std::string::npos)
        << "the first report was handed over before the second began";
    EXPECT_FALSE(ran(run, 2));
}

// The second report's run reads it whole and fails: the error box comes while the End of Survey
// dialog waits, and Retry gives a new run that report only.
TEST(PrintoutJobTest, RetryAfterAFailedReportResendsThatReportOnly) {
    const std::string report = referenceReport("FailedJob");
    const Script printTwice = printWithoutPrinter() + Script{printedAndPastTheTimeOut, "key Alt+P",
                                                             printedAndPastTheTimeOut};
    SurveyRun screens("FailedJobScreens");
    EXPECT_EQ(screens.run(printTwice + Script{"shot after.png"}).exitCode, 3);
    SurveyRun run("FailedJob");
    RunResult result =
        run.run(printTwice + Script{"shot error.png", "key Alt+R", "wait 10", "shot after.png"}, {},
                {numberedRunsPrinterSetting(run.folder, "cat > run$n; [ $n != 1 ]")});
    EXPECT_EQ(result.exitCode, 3) << result.errors;
    EXPECT_EQ(result.errors, "script ended\n");
    EXPECT_TRUE(findText(run.shot("error.png"), "Printer write fault (1Dh)", 0, 120, 150, 520, 330)
                    .found());
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(runPrinted(run, n) == report) << "run " << n;
    EXPECT_FALSE(ran(run, 3));
    EXPECT_TRUE(screens.shot("after.png").sameAs(run.shot("after.png"), 0, 0, 639, 479));
}

// The first run ends after 100 bytes; Cancel drops that report whole, and printing it again
// starts a run with the report's own first byte.
TEST(PrintoutJobTest, AfterCancelTheNextReportStartsWithItsOwnBytes) {
    const std::string report = referenceReport("Cancelled");
    SurveyRun run("Cancelled");
    RunResult result =
        run.run(printWithoutPrinter() + Script{"wait 100", "shot error.png", "key Esc", "wait 100",
                                               "key Alt+P", printedAndPastTheTimeOut},
                {},
                {numberedRunsPrinterSetting(
                    run.folder, "if [ $n = 0 ]; then head -c 100 > run0; else cat > run$n; fi")});
    EXPECT_EQ(result.exitCode, 3) << result.errors;
    EXPECT_EQ(result.errors, "script ended\n");
    EXPECT_TRUE(findText(run.shot("error.png"), "Printer write fault (1Dh)", 0, 120, 150, 520, 330)
                    .found());
    EXPECT_EQ(runPrinted(run, 0), report.substr(0, 100));
    EXPECT_TRUE(runPrinted(run, 1) == report);
    EXPECT_FALSE(ran(run, 2));
}

} // namespace
