#pragma once
// The first parallel port (PRN). Bytes go to a file (appended), to a printer command's standard
// input, or nowhere when no printer is attached. A missing or failing printer raises the printer
// critical errors (locus 4: 21 not ready, 28 out of paper, 29 write fault) through the
// critical-error handler, whose retry sends the byte again. The BIOS printer time-out byte is
// kept for programs that set it.
//
// A printer command prints jobs. A job is a printout: it runs from its first byte to the form
// feed that ends it, when no byte follows for the time-out, or to the program's end. Each job
// goes to a run of its own of the command (PrinterCommand), whose input is closed at the job's
// end, so that a spooler prints it then, and whose exit status is read. The command is fed as a
// printer takes its bytes: at most a small buffer's worth lies in the pipe unread, a form feed
// waits until the run has read the page, and a command that reads nothing for the time-out is a
// printer that is not ready (Retry waits on for the same run). A run that ends before it has read
// the whole job, or that fails (an exit status other than 0, or a signal), is a write fault: Retry
// gives a new run that job's bytes from its start (a page it had read may come twice, none is
// lost); Cancel drops the job whole, and its run with it. Earlier jobs are never sent again.
//
// A job's end after its form feed comes while the program waits: the host wakes at
// jobEndTick() and calls endJobIfDue(), and a failing run is then raised as the printer's
// critical error like a failed write. The time is the host's clock, so a run on the virtual
// clock ends its jobs at the same moment every time.

#include "host/dos/DosErrors.h"
#include "host/printer/PrinterCommand.h"
#include "host/printer/PrinterPort.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TimerTick;

class Printer : public PrinterPort {
public:
    // What a printer command may hold unread in its pipe, like a printer's own buffer.
    static constexpr size_t bufferBytes = 512;

    // target: "file:PATH", "pipe:COMMAND" or "none". clock: the machine's, for the end of a job.
    Printer(DosErrors& errors, std::string target, const TimerTick& clock);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // PrinterPort: the standard printer stream.
    bool putByte(uint8_t byte) override;
    bool error() const override { return errorFlag; }
    void clearError() override { errorFlag = false; }
    // Bytes printed since the start.
    uint64_t bytesPrinted() const { return printedCount; }
    // Sends what is buffered; false when that failed.
    bool flush();

    // The tick at which the job under way ends unless another byte comes first: set by a form
    // feed. None while no job waits to end, or while a critical error is being answered (the
    // job then ends at a later wait).
    std::optional<uint32_t> jobEndTick() const;
    // Ends the job when jobEndTick() has come: the command's input is closed and the command
    // is waited for, as long as it reads on (for the time-out past its last progress); its
    // failure is raised as a critical error. The host calls it when the program waits.
    void endJobIfDue();
    // The program's end, where no box can ask any more: the job under way ends, and its command
    // is waited for at most the time-out, then left running. What went wrong with it, and a
    // command left running, are told in one line on standard error. Also called by the
    // destructor; the next byte starts a new job.
    void finish();

    uint8_t timeoutByte() const { return timeout; }
    void setTimeoutByte(uint8_t value) { timeout = value; }

    // Runs while the printer waits for a printer command to take its bytes or to end, as the
    // machine's interrupts go on while the BIOS waits for a busy printer (the host keeps its
    // window alive).
    void setWaitHook(std::function<void()> hook) { waitHook = std::move(hook); }

    const std::string& target() const { return where; }

private:
    enum class Kind { none, file, command };

    // 0, or why the byte could not be sent (notAttached, ETIMEDOUT, an errno value).
    int send(uint8_t byte);
    int sendToFile(uint8_t byte);
    // Starts a run for the job when there is none, and gives it the job so far.
    int startRun();
    int sendToRun(uint8_t byte);
    // Waits until the run holds at most most bytes unread: 0; EPIPE when it ended first;
    // ETIMEDOUT when it read nothing for the time-out.
    int waitForRoom(size_t most);
    // Closes the run's input and waits for its end: 0 when it read the whole job and succeeded,
    // EPIPE when it did not, ETIMEDOUT when it neither ended nor read for the time-out.
    int completeJob();
    void endJob();
    // A run that failed is given up: a retry starts a new one.
    void giveUpDevice();
    void dropJob();
    // Asks the critical-error handler about error: whether to try again.
    bool askToRetry(int error);
    void accept(uint8_t byte);
    int timeoutMs() const;
    const char* command() const;
    // One line on standard error when the last run did not print the whole job.
    void tellHowTheLastRunEnded(size_t unread);

    DosErrors& errors;
    std::string where;
    const TimerTick& clock;
    Kind kind = Kind::none;
    int file = -1;
    PrinterCommand run;          // the run of the job under way
    std::string job;             // the bytes of the job under way, given to its run
    std::optional<uint32_t> end; // when the job ends, after a form feed
    bool busy = false;           // sending or ending a job: the host's wait does not end one
    bool errorFlag = false;
    uint64_t printedCount = 0;
    uint8_t timeout = 20;
    std::function<void()> waitHook;
};
