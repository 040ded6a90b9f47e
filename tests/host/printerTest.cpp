#include "host/printer/Printer.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bytes a printer must pass on untouched: no line-end or Ctrl-Z handling on the way.
const std::string sample("Line\r\n\x0C\x1A\x00\xFF\n", 10);

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = makeTempFolder("printer");
        ASSERT_FALSE(scratch.empty());
        errors.setCriticalHandler([this](const CriticalError& error) {
            raised.push_back(error);
            seen.push_back(errors.lastError());
            if (onCritical) onCritical();
            size_t n = raised.size() - 1;
            return n < answers.size() ? answers[n] : CriticalAction::fail;
        });
    }
    void TearDown() override { fs::remove_all(scratch); }

    bool print(Printer& printer, const std::string& bytes) {
        for (char ch : bytes) {
            if (!printer.putByte(uint8_t(ch))) return false;
        }
        return true;
    }

    fs::path scratch;
    DosErrors errors;
    std::vector<CriticalError> raised;
    std::vector<ExtendedError> seen;
    std::vector<CriticalAction> answers;
    std::function<void()> onCritical;
};

TEST_F(PrinterTest, NoPrinterIsNotReadyAndRetrySendsAgain) {
    Printer printer(errors, "none");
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
        Printer printer(errors, "file:" + file.string());
        EXPECT_TRUE(print(printer, sample));
        EXPECT_TRUE(printer.flush());
    }
    EXPECT_EQ(readWholeFile(file), sample);
    {
        Printer printer(errors, "file:" + file.string());
        EXPECT_TRUE(print(printer, "more"));
    }
    EXPECT_EQ(readWholeFile(file), sample + "more");
    EXPECT_TRUE(raised.empty());
}

TEST_F(PrinterTest, FullDeviceIsOutOfPaper) {
    Printer printer(errors, "file:/dev/full");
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
        Printer printer(errors, "pipe:cat > '" + file.string() + "'");
        EXPECT_TRUE(print(printer, sample));
    }
    EXPECT_EQ(readWholeFile(file), sample);
    EXPECT_TRUE(raised.empty());
}

TEST_F(PrinterTest, RetrySendsTheByteOnceTheTargetCanBeOpened) {
    fs::path spool = scratch / "spool";
    Printer printer(errors, "file:" + (spool / "PRN.TXT").string());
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
    Printer printer(errors, "pipe:exec 0<&-");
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

// Five pages of text, each ended by a form feed: about 11 KB, more than the command may hold
// unread, so that writing goes on while a dying command reads.
std::string fivePages() {
    std::string text;
    for (int page = 1; page <= 5; ++page) {
        for (int line = 1; line <= 40; ++line)
            text += "Page " + std::to_string(page) + ", line " + std::to_string(line) +
                    ": the quick brown fox jumps over the lazy dog\r\n";
        text += '\f';
    }
    return text;
}

// The first run of the command starts late (the program could fill a whole pipe meanwhile),
// reads this many bytes and dies; the run started again by Retry prints everything it is given.
class DyingCommandTest : public PrinterTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(DyingCommandTest, NothingWrittenIsLostAndAPageMayComeTwice) {
    const size_t readByFirstRun = GetParam();
    const fs::path out = scratch / "out.txt";
    const fs::path ran = scratch / "ran";
    const std::string command = "if [ -e '" + ran.string() + "' ]; then cat >> '" + out.string() +
                                "'; else touch '" + ran.string() + "'; sleep 0.2; head -c " +
                                std::to_string(readByFirstRun) + " >> '" + out.string() + "'; fi";
    const std::string text = fivePages();
    answers = {CriticalAction::retry, CriticalAction::retry};
    {
        Printer printer(errors, "pipe:" + command);
        ASSERT_TRUE(print(printer, text));
        printer.finish();
    }
    if (readByFirstRun >= text.size()) {
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(readWholeFile(out), text);
        return;
    }
    // The dead command's share, then everything again from the start of its run.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(seen[0].code, errWriteFault);
    const std::string printed = readWholeFile(out);
    EXPECT_EQ(printed.size(), readByFirstRun + text.size());
    EXPECT_TRUE(printed == text.substr(0, readByFirstRun) + text)
        << "the printout differs after byte "
        << std::mismatch(printed.begin(), printed.end(),
                         (text.substr(0, readByFirstRun) + text).begin())
                   .first -
               printed.begin();
}

INSTANTIATE_TEST_SUITE_P(BytesReadBeforeDying, DyingCommandTest,
                         ::testing::Values(size_t(0), size_t(3), size_t(2000), size_t(100000)));

// A command that reads nothing for the time-out is a printer that is not ready; Retry waits on
// for the same command, which keeps its place: nothing is sent twice. The command starts reading
// only once the box has been asked, so no margin between two times decides the outcome.
TEST_F(PrinterTest, ACommandThatReadsNothingForTheTimeOutIsNotReady) {
    const fs::path out = scratch / "out.txt", told = scratch / "told";
    fs::remove(told);
    Printer printer(errors, "pipe:while [ ! -e '" + told.string() +
                                "' ]; do sleep 0.02; done; cat > '" + out.string() + "'");
    printer.setTimeoutByte(1);
    int waits = 0;
    printer.setWaitHook([&] { ++waits; });
    errors.setCriticalHandler([&](const CriticalError& error) {
        raised.push_back(error);
        seen.push_back(errors.lastError());
        std::ofstream{told};
        return CriticalAction::retry;
    });
    const std::string text = fivePages();
    ASSERT_TRUE(print(printer, text));
    printer.finish();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].code, 2);
    EXPECT_EQ(seen[0].code, errNotReady);
    EXPECT_EQ(readWholeFile(out), text);
    EXPECT_GT(waits, 0) << "the machine went on while the printer waited";
}

// When the program ends no box can ask any more: what a command can no longer have printed is
// told instead.
TEST_F(PrinterTest, TheEndTellsWhatACommandCanNoLongerHavePrinted) {
    struct Case {
        const char* command;
        const char* bytes;
        bool printed; // whether every byte was accepted
        const char* told;
    };
    const Case cases[] = {
        // It reads three bytes of seven, after they were all written, and ends.
        {"sleep 0.3; head -c 3 > /dev/null", "ABCDEFG", true,
         "ended before it had read 4 bytes: they were not printed"},
        // It reads nothing and dies under the page; printing gives up.
        {"sleep 0.3", "AB\f", false,
         "died and printing gave up: 2 bytes given to it may not have been printed"},
    };
    for (const Case& c : cases) {
        Printer printer(errors, std::string("pipe:") + c.command);
        EXPECT_EQ(print(printer, c.bytes), c.printed) << c.command;
        testing::internal::CaptureStderr();
        printer.finish();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(c.told), std::string::npos) << c.command << ": " << told;
    }
}

TEST_F(PrinterTest, ACommandThatFailsAfterReadingEverythingIsToldAtTheEnd) {
    struct Case {
        const char* command;
        const char* told; // on standard error, or "" for nothing
    };
    const Case cases[] = {
        {"cat > /dev/null; exit 3", "failed with exit status 3"},
        {"cat > /dev/null", ""},
    };
    for (const Case& c : cases) {
        Printer printer(errors, std::string("pipe:") + c.command);
        ASSERT_TRUE(print(printer, sample));
        testing::internal::CaptureStderr();
        printer.finish();
        const std::string told = testing::internal::GetCapturedStderr();
        if (*c.told)
            EXPECT_NE(told.find(c.told), std::string::npos) << c.command << ": " << told;
        else
            EXPECT_EQ(told, "") << c.command;
    }
    EXPECT_TRUE(raised.empty());
}

} // namespace
