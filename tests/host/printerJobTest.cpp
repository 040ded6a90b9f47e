// Printouts as jobs of a printer command: each job goes to a run of its own, which gets the end
// of its input when the job ends, so that a spooler prints it then; a run that fails the job is
// the printer's write fault, whose Retry gives a new run that job and no other, and whose Cancel
// drops it whole. And a campaign of commands that die at random moments.

#include "printerFixture.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class PrinterJobTest : public PrinterTest {
protected:
    void SetUp() override {
        PrinterTest::SetUp();
        startCounting();
    }
    // An empty folder, and the next run is run 0.
    void startCounting() {
        for (const fs::directory_entry& entry : fs::directory_iterator(scratch))
            fs::remove_all(entry.path());
        std::ofstream(scratch / "runs") << "0\n";
    }
    // A command that numbers its runs from 0 and does runCommand(n) in run n; what the run
    // prints is the file run<n>.
    std::string numberedRuns(const std::string& body) const {
        return "pipe:read n < " + quoted(scratch / "runs") + "; echo $((n+1)) > " +
               quoted(scratch / "runs") + "; cd " + quoted(scratch) + "; " + body;
    }
    std::string runPrinted(int n) const {
        return readWholeFile(scratch / ("run" + std::to_string(n)));
    }
    bool ran(int n) const { return fs::exists(scratch / ("run" + std::to_string(n))); }
};

// A spooler that prints only at the end of its input: it writes its copy under a new name when
// its input ends, as lp hands a job over.
const char* const spooler = "cat > part$n; mv part$n run$n";

TEST_F(PrinterJobTest, ASpoolerGetsEachJobWhenItsTimeOutHasPassedAfterTheFormFeed) {
    Printer printer(errors, numberedRuns(spooler), clock);
    printer.setTimeoutByte(3);
    const std::string first = "Page one\r\n\fPage two\r\n\f";
    const std::string second = "Another printout\r\n\f";

    ASSERT_TRUE(print(printer, "Page one\r\n\f"));
    ASSERT_TRUE(printer.jobEndTick().has_value());
    // The first page's form feed is not the end: the next page comes before the time-out.
    clock.advanceMicros(2000000);
    printer.endJobIfDue();
    EXPECT_FALSE(ran(0));
    ASSERT_TRUE(print(printer, "Page two\r\n"));
    EXPECT_FALSE(printer.jobEndTick().has_value()) << "a byte after the form feed goes on";
    ASSERT_TRUE(print(printer, "\f"));

    // The end comes with the first tick after a whole time-out, not before.
    const uint32_t due = *printer.jobEndTick();
    const uint32_t timeOutTicks = due - clock.ticks();
    EXPECT_GE(timeOutTicks, 55u);
    EXPECT_LE(timeOutTicks, 56u);
    clock.advanceToTick(due - 1);
    printer.endJobIfDue();
    EXPECT_FALSE(ran(0));
    clock.advanceToTick(due);
    printer.endJobIfDue();
    EXPECT_EQ(runPrinted(0), first) << "the spooler has the job when the program goes on";
    EXPECT_FALSE(printer.jobEndTick().has_value());

    ASSERT_TRUE(print(printer, second));
    passTheTimeOut(printer);
    EXPECT_EQ(runPrinted(1), second);
    printer.finish();
    EXPECT_FALSE(ran(2));
    EXPECT_TRUE(raised.empty());
}

TEST_F(PrinterJobTest, AJobLeftOpenEndsWithTheProgram) {
    Printer printer(errors, numberedRuns(spooler), clock);
    ASSERT_TRUE(print(printer, "No form feed at the end"));
    EXPECT_FALSE(printer.jobEndTick().has_value());
    printer.finish();
    EXPECT_EQ(runPrinted(0), "No form feed at the end");
}

// A critical error being answered (a disk's, say) holds a job's end back: the handler cannot be
// asked twice at once, and a failing run would be dropped unseen.
TEST_F(PrinterJobTest, NoJobEndsWhileACriticalErrorIsBeingAnswered) {
    Printer printer(errors, numberedRuns(spooler), clock);
    ASSERT_TRUE(print(printer, "Page\f"));
    clock.advanceToTick(*printer.jobEndTick());
    bool endedInTheBox = true;
    errors.setCriticalHandler([&](const CriticalError&) {
        EXPECT_FALSE(printer.jobEndTick().has_value());
        printer.endJobIfDue();
        endedInTheBox = ran(0);
        return CriticalAction::fail;
    });
    errors.shouldRetry(CriticalError{0x02, 2, false, 0}, errNotReady, locusBlockDevice);
    EXPECT_FALSE(endedInTheBox);
    printer.endJobIfDue();
    EXPECT_EQ(runPrinted(0), "Page\f");
}

// Run 1 reads the whole second job and fails: Retry gives run 2 that job, and only that job.
TEST_F(PrinterJobTest, RetryAfterAFailedJobResendsThatJobOnly) {
    Printer printer(errors, numberedRuns("cat > run$n; [ $n != 1 ]"), clock);
    answers = {CriticalAction::retry};
    const std::string first = "Help text\r\n\f";
    const std::string second = "Warranty text\r\n\f";
    ASSERT_TRUE(print(printer, first));
    passTheTimeOut(printer);
    ASSERT_TRUE(print(printer, second));
    // What the program's last DOS call left for it to read.
    errors.setLastError(errFileNotFound, locusBlockDevice);
    passTheTimeOut(printer);
    EXPECT_EQ(errors.lastError().code, errFileNotFound)
        << "the job's end is no call of the program's";
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].code, 0x0A);
    EXPECT_EQ(seen[0].code, errWriteFault);
    EXPECT_EQ(seen[0].locus, locusSerialDevice);
    EXPECT_EQ(runPrinted(0), first);
    EXPECT_EQ(runPrinted(1), second);
    EXPECT_EQ(runPrinted(2), second);
    printer.finish();
    EXPECT_FALSE(ran(3));
}

// A cancelled job is dropped whole: the next printout's run starts with the next printout. The
// first run ends after five bytes (a write fault), or never reads (not ready, and its run is
// ended rather than left to print a part).
TEST_F(PrinterJobTest, AfterCancelTheNextPrintoutStartsWithItsOwnBytes) {
    struct Case {
        const char* first; // what run 0 does
        uint8_t code;
    };
    const Case cases[] = {
        {"head -c 5 > run0", 0x0A},
        {"echo $$ > pid; exec sleep 100000", 0x02},
    };
    for (const Case& c : cases) {
        startCounting();
        Printer printer(
            errors,
            numberedRuns("if [ $n = 0 ]; then " + std::string(c.first) + "; else cat > run$n; fi"),
            clock);
        printer.setTimeoutByte(1);
        answers = {CriticalAction::fail};
        EXPECT_FALSE(print(printer, fivePages())) << c.first;
        ASSERT_EQ(raised.size(), 1u) << c.first;
        EXPECT_EQ(raised[0].code, c.code) << c.first;
        EXPECT_FALSE(printer.jobEndTick().has_value());
        printer.clearError();
        const std::string next = "The next printout\r\n\f";
        ASSERT_TRUE(print(printer, next)) << c.first;
        passTheTimeOut(printer);
        EXPECT_EQ(runPrinted(1), next) << c.first;
        if (fs::exists(scratch / "pid")) {
            const pid_t pid = pid_t(std::stol(readWholeFile(scratch / "pid")));
            EXPECT_NE(::kill(pid, 0), 0) << "the cancelled job's run still runs";
        }
        printer.finish();
        raised.clear();
        seen.clear();
    }
}

// A run that has read the whole job and does not end is a printer that is not ready: Retry
// waits for it again, nothing is sent twice.
TEST_F(PrinterJobTest, ARunThatDoesNotEndAfterItsInputIsNotReadyAndRetryWaitsOn) {
    Gate gate(scratch / "gate");
    Printer printer(errors, numberedRuns("cat > run$n; " + gate.waitWords()), clock);
    printer.setTimeoutByte(1);
    answers = {CriticalAction::retry};
    onCritical = [&] { gate.open(); };
    ASSERT_TRUE(print(printer, "Page\f"));
    passTheTimeOut(printer);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(seen[0].code, errNotReady);
    EXPECT_EQ(runPrinted(0), "Page\f");
    printer.finish();
    EXPECT_FALSE(ran(1));
}

// Commands that die at random moments: two thousand deaths. Each job of a long session meets
// a first run that reads part of it (or all of it) and then is killed, fails, or simply ends
// before the job's end, having written what it read or nothing of it; every Retry is taken, and
// the new run prints. What all the runs wrote together must be each job whole, once, in order,
// each after only what its dead run wrote: no job lost, none sent again with a later one.
struct Death {
    std::string job;
    size_t reads; // what the job's first run reads
    bool writesWhatItReads;
    const char* end; // how it ends after reading: killed, failing, or at once
};

Death randomDeath(std::mt19937& random) {
    static const char* const ends[] = {"kill -KILL $$", "exit 1", "exit 0"};
    Death d;
    d.job.resize(std::uniform_int_distribution<size_t>(1, 700)(random));
    for (char& byte : d.job)
        byte = char(std::uniform_int_distribution<int>(0, 255)(random));
    d.job.back() = '\f';
    d.end = ends[random() % 3];
    // A run that ends well is a death only when it has not read the whole job; one that is
    // killed or fails may have read it all, and waits for the job's end if it reads more.
    d.reads = std::uniform_int_distribution<size_t>(
        0, d.end == ends[2] ? d.job.size() - 1 : d.job.size() + 20)(random);
    d.writesWhatItReads = random() % 2;
    return d;
}

// Prints the jobs in one session in folder, where job j's first run is run 2j and does what
// plan<2j> says, and every other run prints: empty when all came out as it should, else what
// went wrong.
std::string printThroughDeaths(const std::vector<Death>& deaths, const fs::path& folder) {
    const std::string out = "'" + (folder / "out").string() + "'";
    const std::string runs = "'" + (folder / "runs").string() + "'";
    std::ofstream(folder / "runs") << "0\n";
    std::string expected;
    for (size_t j = 0; j < deaths.size(); ++j) {
        const Death& d = deaths[j];
        std::ofstream(folder / ("plan" + std::to_string(2 * j)))
            << "head -c " << d.reads << " >> " << (d.writesWhatItReads ? out : "/dev/null") << "; "
            << d.end << "\n";
        if (d.writesWhatItReads) expected += d.job.substr(0, d.reads);
        expected += d.job;
    }
    DosErrors errors;
    TimerTick clock(TimerTick::Clock::virtualClock);
    size_t retried = 0;
    // A run that would not end is not waited for long, nor retried without end.
    errors.setCriticalHandler([&](const CriticalError&) {
        return ++retried <= deaths.size() + 2 ? CriticalAction::retry : CriticalAction::fail;
    });
    {
        Printer printer(errors,
                        "pipe:read n < " + runs + "; echo $((n+1)) > " + runs + "; cd '" +
                            folder.string() + "'; if [ -e plan$n ]; then . ./plan$n; else " +
                            "exec cat >> " + out + "; fi",
                        clock);
        printer.setTimeoutByte(1);
        for (size_t j = 0; j < deaths.size(); ++j) {
            for (char byte : deaths[j].job)
                if (!printer.putByte(uint8_t(byte))) return "job " + std::to_string(j) + " refused";
            if (!printer.jobEndTick()) return "job " + std::to_string(j) + " does not end";
            clock.advanceToTick(*printer.jobEndTick());
            printer.endJobIfDue();
        }
    }
    const std::string printed = readWholeFile(folder / "out");
    if (retried != deaths.size())
        return std::to_string(retried) + " errors for " + std::to_string(deaths.size()) + " deaths";
    if (printed == expected) return "";
    const size_t at = size_t(
        std::mismatch(printed.begin(), printed.end(), expected.begin(), expected.end()).first -
        printed.begin());
    return std::to_string(printed.size()) + " bytes printed, " + std::to_string(expected.size()) +
           " expected, differing from byte " + std::to_string(at);
}

TEST_F(PrinterJobTest, RandomDeathsLoseNoJobAndRepeatOnlyTheRetriedOne) {
    std::mt19937 random(26);
    // Sessions side by side, each printer with its own commands as separate programs' would: a
    // run costs a process or two, and the campaign stays short.
    const unsigned lanes = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    std::vector<std::vector<Death>> sessions(lanes);
    for (int n = 0; n < 2000; ++n)
        sessions[size_t(n) % lanes].push_back(randomDeath(random));
    std::vector<std::string> failures(lanes);
    std::vector<std::thread> threads;
    for (unsigned lane = 0; lane < lanes; ++lane) {
        const fs::path folder = scratch / ("lane" + std::to_string(lane));
        fs::create_directories(folder);
        threads.emplace_back(
            [&, lane, folder] { failures[lane] = printThroughDeaths(sessions[lane], folder); });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (unsigned lane = 0; lane < lanes; ++lane)
        EXPECT_EQ(failures[lane], "") << "session " << lane;
}

} // namespace
