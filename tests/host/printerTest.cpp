#include "host/Printer.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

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

TEST_F(PrinterTest, ACommandStartedAgainGetsTheCurrentPageFromItsStart) {
    // The first run takes a few bytes and dies; the second prints everything it is given.
    const fs::path out = scratch / "out.txt";
    const fs::path ran = scratch / "ran";
    const std::string command = "if [ -e '" + ran.string() + "' ]; then cat >> '" + out.string() +
                                "'; else touch '" + ran.string() + "'; head -c 3 >> '" +
                                out.string() + "'; fi";
    Printer printer(errors, "pipe:" + command);
    answers = {CriticalAction::retry};
    ASSERT_TRUE(print(printer, "AB\f"));
    // The second page goes on until the dead command is noticed (at worst once the pipe is
    // full), and a little further after the retry.
    std::string secondPage;
    while (raised.empty() && secondPage.size() < (1u << 20)) {
        char ch = char('a' + secondPage.size() % 26);
        ASSERT_TRUE(printer.putByte(uint8_t(ch)));
        secondPage += ch;
    }
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(seen[0].code, errWriteFault);
    ASSERT_TRUE(print(printer, "END\f"));
    printer.finish();
    EXPECT_EQ(readWholeFile(out), "AB\f" + secondPage + "END\f");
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
