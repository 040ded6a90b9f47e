#pragma once
// Saving the prompt into the boot drive's AUTOEXEC.BAT. The file is read line by line and each
// PROMPT command already in it is put to the user, who decides whether it is replaced; the whole
// new text goes into a fresh file beside AUTOEXEC.BAT, which takes the old file's place in one
// atomic step once it is complete and on the disk. Whatever goes wrong, AUTOEXEC.BAT is either the
// old file or the new one, whole; a temporary file that a save stopped half way left behind has a
// name of this program's form and goes at the next save into the same folder. On a drive that is
// a disk image all the steps of a save are held together and reach the image in one step, so
// that it holds the old state or the new one, and a big image is copied once. When the prompt has
// colours, CONFIG.SYS is checked for the ANSI.SYS driver, without which DOS cannot show them.
//
// DOS runs no more than batchLineLimit bytes of a batch-file line and expands "%...%" in it, so
// the PROMPT command is written with each "%" doubled, an old one is shown with "%%" read back as
// "%", and a command longer than DOS runs is written only when the user says so. A command of
// batchLineStop bytes or more is never written: no DOS runs it, and other DOS shells stop the
// whole batch file there, so that the lines after it would not run either.

#include "host/dos/DosFiles.h"
#include "promptbuilder/model/SaveDialogs.h"

#include <string>
#include <string_view>

// The comment line that stands directly above every PROMPT command this program wrote.
extern const char markerLine[]; // without its line end

// The longest batch-file line that DOS 3.1 to 6.22 run whole; a longer one is cut.
constexpr int batchLineLimit = 127;
// The shortest batch-file line at which other DOS shells (FreeDOS's among them) stop the batch
// file: they run lines up to one byte shorter whole, and neither this line nor any after it.
constexpr int batchLineStop = 255;

// The names of the save's temporary files, as KIV1A2B3.TMP: this program's own, so that what a
// stopped save left behind is told from the user's files.
constexpr UniqueNameForm temporaryNames{"KIV", "TMP"};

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
    class Changes;
    // Whether the folder (that of comspecPath) takes a new file; clears out what earlier saves
    // left there.
    SaveOutcome probeFolder(const std::string& folder, std::string_view comspecPath);
    SaveOutcome writeNewFile(DosFile& out, const std::string& promptLine);
    SaveOutcome writeAndReplace(DosFile* in, const std::string& target,
                                const std::string& promptLine, Changes& changes);
    // The cause the disk gave for a failed step (another program holding it, or the host side
    // of a disk image), else why.
    SaveOutcome causeOr(SaveOutcome why);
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
    char drive = 'C'; // the boot drive the save writes to
    bool flagged = false;
};
