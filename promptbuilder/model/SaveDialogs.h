#pragma once
// What the save asks and tells the user, and how a save ended. The save puts every question and
// notice through SaveDialogs, so the procedure runs the same behind the program's boxes and behind
// the scripted answers of tests.

enum class ReplaceAnswer { yes, no, all, cancel };

// How a save ended.
enum class SaveOutcome {
    saved,
    declined,           // No to the first warning
    longLineDeclined,   // No to writing a PROMPT command longer than DOS reads
    lineTooLong,        // a PROMPT command so long that DOS shells stop AUTOEXEC.BAT at it
    noConfigPath,       // a coloured prompt and a COMSPEC without a backslash
    noDrive,            // COMSPEC names a drive that does not exist
    noFolder,           // COMSPEC names a folder that does not exist
    noComspecFolder,    // COMSPEC is a bare file name, without a drive or folder
    noFolderOnDrive,    // COMSPEC is a drive and a file name, without a folder (C:COMMAND.COM)
    notWritable,        // the COMSPEC folder takes no new file
    targetUnreadable,   // AUTOEXEC.BAT exists but cannot be opened for updating
    outputNotCreatable, // no new file could be made beside AUTOEXEC.BAT
    readFailed,         // reading AUTOEXEC.BAT failed on the way
    writeFailed,
    diskFull,
    replaceFailed, // the new file could not take AUTOEXEC.BAT's place
    diskInUse,     // another program (an emulator running the disk image) holds the disk
    // The host side of a disk image refused, for a cause beside the DOS error:
    noRoomForCopy,     // no room for the working copy beside the image
    noTempFolder,      // the temporary folder (TMPDIR) is missing
    noDiskTools,       // the disk tools (mtools, dosfstools) are not installed
    diskImageLinked,   // the image has hard links, which replacing it would split
    ownerNotKept,      // a new image could not keep the old one's owner and group
    fileSystemDamaged, // the image's file system was damaged before the save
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
