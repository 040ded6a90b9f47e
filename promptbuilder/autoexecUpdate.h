#pragma once
// Saving the prompt into the boot drive's AUTOEXEC.BAT. The file is read line by line and each
// PROMPT command already in it is put to the user, who decides whether it is replaced; the whole
// new text goes into a fresh file beside AUTOEXEC.BAT, which takes the old file's place in one
// atomic step once it is complete and on the disk. Whatever goes wrong, AUTOEXEC.BAT is either the
// old file or the new one, whole; a temporary file that a save stopped half way left behind has a
// name of this program's form and goes at the next save into the same folder. When the prompt has
// colours, CONFIG.SYS is checked for the ANSI.SYS driver, without which DOS cannot show them.
//
// DOS runs no more than batchLineLimit bytes of a batch-file line and expands "%...%" in it, so
// the PROMPT command is written with each "%" doubled, an old one is shown with "%%" read back as
// "%", and a command longer than DOS runs is written only when the user says so.
//
// The questions and notices go through SaveDialogs, so the procedure runs the same behind the
// program's boxes and behind the scripted answers of tests.

#include "host/DosFiles.h"

#include <string>
#include <string_view>

// The comment line that stands directly above every PROMPT command this program wrote.
extern const char markerLine[]; // without its line end

// The longest batch-file line that DOS 3.1 to 6.22 run whole; a longer one is cut.
constexpr int batchLineLimit = 127;

// The names of the save's temporary files, as KIV1A2B3.TMP: this program's own, so that what a
// stopped save left behind is told from the user's files.
constexpr UniqueNameForm temporaryNames{"KIV", "TMP"};

enum class ReplaceAnswer { yes, no, all, cancel };

// How a save ended.
enum class SaveOutcome {
    saved,
    declined,           // No to the first warning
    longLineDeclined,   // No to writing a PROMPT command longer than DOS reads
    noConfigPath,       // a coloured prompt and a COMSPEC without a backslash
    noDrive,            // COMSPEC names a drive that does not exist
    noFolder,           // COMSPEC names a folder that does not exist
    noComspecFolder,    // COMSPEC is a bare file name, without a drive or folder
    notWritable,        // the COMSPEC folder takes no new file
    targetUnreadable,   // AUTOEXEC.BAT exists but cannot be opened for updating
    outputNotCreatable, // no new file could be made beside AUTOEXEC.BAT
    readFailed,         // reading AUTOEXEC.BAT failed on the way
    writeFailed,
    diskFull,
    replaceFailed, // the new file could not take AUTOEXEC.BAT's place
};

class SaveDialogs {
public:
    virtual ~SaveDialogs() = default;
    // Kind 1 asks whether to save at all (true: save); kind 2 is the ANSI.SYS notice.
    virtual bool askSaveWarning(int kind) = 0;
    // Asks whether to write a PROMPT command of length bytes although DOS runs only limit bytes
    // of a batch-file line (true: write it as it is).
    virtual bool askLongLine(int length, int limit) = 0;
    // Shows an old prompt (promptText, its colours in the colour globals) and asks whether to
    // replace it.
    virtual ReplaceAnswer askReplace(const char* oldPrompt) = 0;
    // Tells the user that the save stopped, and why. oldFileThere: an AUTOEXEC.BAT was found
    // and is kept as it was (false when there was none or the save stopped before looking).
    virtual void saveFailed(SaveOutcome why, bool oldFileThere) = 0;
    // The critical-error flag: nonzero when a critical error was cancelled since the last
    // call, which clears it.
    virtual int takeLastError() = 0;
    // The copy is over; the replace questions leave the screen to the caller.
    virtual void copyFinished() {}
};

class AutoexecUpdate {
public:
    AutoexecUpdate(SaveDialogs& dialogs, DosFiles& files);

    // The whole save: promptText is the edited prompt, the colours come from the colour
    // globals, comspec is the COMSPEC value (where the command interpreter lives; empty counts
    // as not set, that is C:\COMMAND.COM).
    SaveOutcome run(const char* promptText, std::string_view comspec);

    // Asks about one PROMPT line (its text without the line end). True: replace it. Unless one
    // of the flags answers at once, the line's trailing blanks are removed and the prompt after
    // its first word is shown in its own colours, as DOS shows it (each "%%" a "%"); the colour
    // globals are as before afterwards.
    bool confirmReplace(std::string& line);

    // Whether ANSI.SYS is loaded by the CONFIG.SYS at configPath (false also when it cannot be
    // read).
    bool ansiSysInstalled(std::string_view configPath);

    // Flags of one save: every later PROMPT line is replaced (replaceAll) or kept (replaceNone)
    // without asking.
    bool replaceAll = false;
    bool replaceNone = false;

private:
    struct Line {
        std::string text;
        std::string end; // "\r\n", "\n", or "" for a last line without one
    };
    class Copy;
    // Whether the folder takes a new file; clears out what earlier saves left there.
    SaveOutcome probeFolder(const std::string& folder, bool pathHasBackslash);
    SaveOutcome writeNewFile(DosFile& out, const std::string& promptLine);
    SaveOutcome writeAndReplace(DosFile* in, const std::string& target,
                                const std::string& promptLine);
    // Stops the save: silent when the user has already seen a critical-error box for it.
    SaveOutcome stop(SaveOutcome why, bool oldFileThere = false);
    // Starts a step of the save with no critical error and no extended error on record.
    void startStep();
    // Whether the critical-error flag was raised since the step started.
    bool criticalFlagged();
    // The same, or the failure at hand was one the critical-error box was shown for.
    bool criticalErrorSeen();

    SaveDialogs& dialogs;
    DosFiles& files;
    bool flagged = false;
};
