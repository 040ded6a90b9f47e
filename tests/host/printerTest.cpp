// The printer's devices: no printer, a file, a printer command, and how a command that dies,
// stalls or fails is met. How printouts become jobs is in printerJobTest.cpp.

#include "printerFixture.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Bytes a printer must pass on untouched: no line-end or Ctrl-Z handling on the way.
const std::string sample("Line\r\n\x0C\x1A\x00\xFF\n", 10);

TEST_F(PrinterTest, NoPrinterIsNotReadyAndRetrySendsAgain) {
    Printer printer(errors, "none", clock);
    answers = {CriticalAction::retry, CriticalAction::fail};
    EXPECT_FALSE(printer.putByte('A'));
    EXPECT_TRUE(printer.error());
    ASSERT_EQ(raised.size(), 2u);
    for (size_t i = 0; i < raised.size(); ++i) {
        EXPECT_EQ(raised[i].code, 2);
        EXPECT_TRUE(raised[i].device);
        EXPECT_EQ(seen[i].code, errNotReady);
        EXPECT_EQ(seen[i].locus, locusSerialDevice);
    }
    printer.clearError();
    EXPECT_FALSE(printer.error());
}

TEST_F(PrinterTest, FilePrinterAppendsBytesExactly) {
    fs::path file = scratch / "PRN.TXT";
    {
        Printer printer(errors, "file:" + file.string(), clock);
        EXPECT_TRUE(print(printer, sample));
        EXPECT_TRUE(printer.flush());
    }
    EXPECT_EQ(readWholeFile(file), sample);
    {
        Printer printer(errors, "file:" + file.string(), clock);
        EXPECT_TRUE(print(printer, "more"));
    }
    EXPECT_EQ(readWholeFile(file), sample + "more");
    EXPECT_TRUE(raised.empty());
}

TEST_F(PrinterTest, FullDeviceIsOutOfPaper) {
    Printer printer(errors, "file:/dev/full", clock);
    answers = {CriticalAction::retry};
    EXPECT_FALSE(printer.putByte('x'));
    EXPECT_TRUE(printer.error());
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].code, 9);
    EXPECT_EQ(seen[0].code, errOutOfPaper);
    EXPECT_EQ(seen[0].locus, locusSerialDevice);
}

TEST_F(PrinterTest, PipePrinterFeedsTheCommand) {
    fs::path file = scratch / "piped.txt";
    {
        Printer printer(errors, "pipe:cat > " + quoted(file), clock);
        EXPECT_TRUE(print(printer, sample));
    }
    EXPECT_EQ(readWholeFile(file), sample);
    EXPECT_TRUE(raised.empty());
}

TEST_F(PrinterTest, RetrySendsTheByteOnceTheTargetCanBeOpened) {
    fs::path spool = scratch / "spool";
    Printer printer(errors, "file:" + (spool / "PRN.TXT").string(), clock);
    answers = {CriticalAction::retry};
    onCritical = [&] { fs::create_directories(spool); };
    EXPECT_TRUE(print(printer, "AB"));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].code, 2);
    EXPECT_EQ(seen[0].code, errNotReady);
    EXPECT_EQ(readWholeFile(spool / "PRN.TXT"), "AB");
}

TEST_F(PrinterTest, CommandThatStopsReadingIsAWriteFault) {
    // With SIGPIPE at its default a write into the dead pipe would end the test program.
    struct sigaction defaults {};
    struct sigaction saved {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    ::sigaction(SIGPIPE, &defaults, &saved);
    Printer printer(errors, "pipe:exec 0<&-", clock);
    // The command may still be starting: bytes go into the pipe (at worst until it is full and
    // the write waits) until the command has gone.
    while (printer.putByte('x')) {
    }
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].code, 0x0A);
    EXPECT_EQ(seen[0].code, errWriteFault);
    EXPECT_EQ(seen[0].locus, locusSerialDevice);
    struct sigaction after {};
    ::sigaction(SIGPIPE, &saved, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

// The first run of the command is held at a gate until the printer waits for it with its pipe
// full, then reads this many bytes and ends; the run started again by Retry prints everything
// it is given, from the start of the printout.
class DyingCommandTest : public PrinterTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(DyingCommandTest, NothingWrittenIsLostAndAPageMayComeTwice) {
    const size_t readByFirstRun = GetParam();
    const fs::path out = scratch / "out.txt";
    const fs::path ran = scratch / "ran";
    Gate gate(scratch / "gate");
    const std::string command = "if [ -e " + quoted(ran) + " ]; then cat >> " + quoted(out) +
                                "; else : > " + quoted(ran) + "; " + gate.waitWords() +
                                "; head -c " + std::to_string(readByFirstRun) + " >> " +
                                quoted(out) + "; fi";
    const std::string text = fivePages();
    answers = {CriticalAction::retry, CriticalAction::retry};
    {
        Printer printer(errors, "pipe:" + command, clock);
        printer.setWaitHook([&] { gate.open(); });
        ASSERT_TRUE(print(printer, text));
        printer.finish();
    }
    if (readByFirstRun >= text.size()) {
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(readWholeFile(out), text);
        return;
    }
    // The dead command's share, then everything again from the start of the printout.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(seen[0].code, errWriteFault);
    const std::string printed = readWholeFile(out);
    const std::string expected = text.substr(0, readByFirstRun) + text;
    EXPECT_EQ(printed.size(), expected.size());
    EXPECT_TRUE(printed == expected)
        << "the printout differs after byte "
        << std::mismatch(printed.begin(), printed.end(), expected.begin()).first - printed.begin();
}

INSTANTIATE_TEST_SUITE_P(BytesReadBeforeDying, DyingCommandTest,
                         ::testing::Values(size_t(0), size_t(3), size_t(2000), size_t(100000)));

// A command that reads nothing for the time-out is a printer that is not ready; Retry waits on
// for the same command, which keeps its place: nothing is sent twice. The command reads nothing
// until the box has been raised.
TEST_F(PrinterTest, ACommandThatReadsNothingForTheTimeOutIsNotReady) {
    const fs::path out = scratch / "out.txt";
    Gate gate(scratch / "gate");
    Printer printer(errors, "pipe:" + gate.waitWords() + "; cat > " + quoted(out), clock);
    printer.setTimeoutByte(1);
    int waits = 0;
    printer.setWaitHook([&] { ++waits; });
    answers = {CriticalAction::retry};
    onCritical = [&] { gate.open(); };
    const std::string text = fivePages();
    ASSERT_TRUE(print(printer, text));
    printer.finish();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].code, 2);
    EXPECT_EQ(seen[0].code, errNotReady);
    EXPECT_EQ(readWholeFile(out), text);
    EXPECT_GT(waits, 0) << "the machine went on while the printer waited";
}

// When the program ends no box can ask any more: how the last printout's command ended is told
// on standard error, in one line. Each command is held at a gate until everything was given to
// it, so that it ends only after the program has.
TEST_F(PrinterTest, TheEndTellsWhatACommandCanNoLongerHavePrinted) {
    struct Case {
        const char* command; // after the gate
        const char* bytes;
        const char* told;
    };
    const Case cases[] = {
        {"head -c 3 > /dev/null", "ABCDEFG",
         "ended before it had read 4 bytes of the last printout: they were not printed"},
        {"kill -KILL $$", "AB", "ended by signal 9: the last printout may not have been printed"},
        {"cat > /dev/null; exit 3", "AB",
         "failed with exit status 3: the last printout may not have been printed"},
    };
    for (const Case& c : cases) {
        Gate gate(scratch / "gate");
        Printer printer(errors, "pipe:" + gate.waitWords() + "; " + c.command, clock);
        EXPECT_TRUE(print(printer, c.bytes)) << c.command;
        gate.open();
        testing::internal::CaptureStderr();
        printer.finish();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(c.told), std::string::npos) << c.command << ": " << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        fs::remove(scratch / "gate");
    }
    EXPECT_TRUE(raised.empty());
}

TEST_F(PrinterTest, ACommandThatReadsEverythingAndSucceedsIsNotMentioned) {
    Printer printer(errors, "pipe:cat > /dev/null", clock);
    ASSERT_TRUE(print(printer, sample));
    testing::internal::CaptureStderr();
    printer.finish();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(raised.empty());
}

// A command that never reads (a printer that is off for good) does not hold the program's end
// back beyond the time-out: it is left running, and that is said.
TEST_F(PrinterTest, TheEndLeavesACommandThatNeverReadsRunningAfterTheTimeOut) {
    const fs::path pid = scratch / "pid";
    Printer printer(errors, "pipe:echo $$ > " + quoted(pid) + "; exec sleep 100000", clock);
    printer.setTimeoutByte(1);
    ASSERT_TRUE(print(printer, "Page\f"));
    testing::internal::CaptureStderr();
    printer.finish();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("has not ended 1 s after the last printout: it is left running"),
              std::string::npos)
        << told;
    endLeftCommand(pid);
}

// The program ends while the box for a dead command is up: the printout it was making is told
// as not printed, since no new run was asked for.
TEST_F(PrinterTest, TheEndInsideTheErrorBoxTellsThatThePrintoutWasNotPrinted) {
    Printer printer(errors, "pipe:head -c 2 > /dev/null", clock);
    std::string told;
    onCritical = [&] {
        testing::internal::CaptureStderr();
        printer.finish();
        told = testing::internal::GetCapturedStderr();
    };
    EXPECT_FALSE(print(printer, fivePages()));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(seen[0].code, errWriteFault);
    EXPECT_NE(told.find("failed: the last printout was not printed"), std::string::npos) << told;
}

} // namespace
