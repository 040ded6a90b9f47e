#pragma once
// A printer on its own, with the critical-error handler a program installs (answering from a
// list, failing once it is used up) and the machine's clock virtual, so that a test moves time
// to the end of a job itself. A gate holds a printer command back until the test opens it: the
// test then knows what the command has read, instead of guessing from a pause.

#include "host/printer/Printer.h"
#include "host/timer/TimerTick.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A named pipe that a command reads a line from (`read g < GATE`) before it goes on.
class Gate {
public:
    explicit Gate(std::filesystem::path path) : path(std::move(path)) {
        ::mkfifo(this->path.c_str(), 0600);
    }
    // The shell words that wait for the gate.
    std::string waitWords() const { return "read g < '" + path.string() + "'"; }
    // Lets the command through; waits until it has opened the gate, once.
    void open() {
        if (opened) return;
        opened = true;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return;
        const ssize_t put = ::write(fd, "\n", 1);
        (void)put;
        ::close(fd);
    }

private:
    std::filesystem::path path;
    bool opened = false;
};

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
    void TearDown() override { std::filesystem::remove_all(scratch); }

    bool print(Printer& printer, const std::string& bytes) {
        for (char ch : bytes) {
            if (!printer.putByte(uint8_t(ch))) return false;
        }
        return true;
    }

    // Lets the machine's time pass to the end of the job under way, and lets the program wait.
    void passTheTimeOut(Printer& printer) {
        ASSERT_TRUE(printer.jobEndTick().has_value()) << "no job waits to end";
        clock.advanceToTick(*printer.jobEndTick());
        printer.endJobIfDue();
    }

    // A shell word that quotes path.
    static std::string quoted(const std::filesystem::path& path) {
        return "'" + path.string() + "'";
    }

    std::filesystem::path scratch;
    DosErrors errors;
    TimerTick clock{TimerTick::Clock::virtualClock};
    std::vector<CriticalError> raised;
    std::vector<ExtendedError> seen;
    std::vector<CriticalAction> answers;
    std::function<void()> onCritical;
};

// Five pages of text, each ended by a form feed: about 11 KB, more than the command may hold
// unread, so that writing goes on while a dying command reads.
inline std::string fivePages() {
    std::string text;
    for (int page = 1; page <= 5; ++page) {
        for (int line = 1; line <= 40; ++line)
            text += "Page " + std::to_string(page) + ", line " + std::to_string(line) +
                    ": the quick brown fox jumps over the lazy dog\r\n";
        text += '\f';
    }
    return text;
}

// Ends a command that a test's printer left running, by the number it wrote into pidFile.
inline void endLeftCommand(const std::filesystem::path& pidFile) {
    const std::string number = readWholeFile(pidFile);
    const pid_t pid = number.empty() ? 0 : pid_t(std::stol(number));
    ASSERT_GT(pid, 0) << "the command wrote no number";
    EXPECT_EQ(::kill(pid, 0), 0) << "the command was left running";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}
