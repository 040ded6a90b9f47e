#pragma once
// DOS files on drive letters mapped to host folders, with DOS's rules: names compared without
// regard to case, "\" or "/" between names, text mode turning CR LF into a line end on reading
// (Ctrl-Z ends a text read) and a line end back into CR LF on writing, and a path that never
// leaves its drive's folder ("..\" above the root stays at the root). Failures set the extended
// error; the ones DOS treats as critical go to the critical-error handler first.

#include "host/dos/DosErrors.h"
#include "host/dos/ImageDrive.h"
#include "host/dos/uniqueNames.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An open file, used like a C stream. Text or binary as opened.
class DosFile {
public:
    ~DosFile(); // closes
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    // Reads one character; -1 at the end of the file (or at Ctrl-Z in text mode) or on error.
    int getChar();
    // Like fgets: up to size - 1 characters, stopping after a line end (which is kept); the
    // buffer is always terminated. False when nothing could be read.
    bool getLine(char* buffer, int size);
    size_t read(void* data, size_t size);
    bool putChar(char ch);
    bool write(const void* data, size_t size);
    bool putString(std::string_view text);
    // Writes what is buffered and closes; false when that failed. Further calls fail.
    bool close();
    // Commits the file (function 68h): everything written so far is on the disk when this
    // returns true.
    bool commit();

    bool atEnd() const { return endSeen; }
    bool failed() const { return errorSeen; }
    // A write came up short because the disk is full (DOS reports no error for that, the write
    // just takes fewer bytes).
    bool diskFull() const { return fullSeen; }
    void clearError() { errorSeen = endSeen = fullSeen = false; }

private:
    friend class DosFiles;
    DosFile(class DosFiles& owner, int fd, bool text, uint8_t drive, bool readable, bool writable);
    // The next byte of the file, or -1 at its end or on a read error.
    int rawGet();
    int rawPeek();
    bool fill();
    // Gives back the bytes read ahead, so that a write lands where reading stopped.
    bool dropReadAhead();
    bool writeRaw(const char* data, size_t size);
    // How many of size bytes the file takes at its current position.
    size_t roomAt(size_t size) const;
    // Puts what was written into the image of an image drive; true when nothing was waiting.
    bool writeBackNow();

    DosFiles& owner;
    int fd;
    bool text;
    uint8_t drive;
    bool readable, writable;
    bool endSeen = false;
    bool errorSeen = false;
    bool fullSeen = false;
    // Read ahead from the file: buffer[next] up to buffer[filled] are not yet taken. Writes go
    // to the file at once, so a failing write is reported by the call that made it.
    size_t next = 0, filled = 0;
    char buffer[4096];
    // On an image drive the file is a private host copy, put into the image on commit and close.
    std::function<bool(DosFile&)> writeBack;
    bool dirty = false;
    std::optional<uint64_t> sizeLimit; // the bytes the image has room for in this file
    std::string heldName;              // a unique file of an image drive, held while open
};

class DosFiles {
public:
    explicit DosFiles(DosErrors& errors);

    // Maps a drive letter (A-Z) to a host folder; a read-only drive acts write-protected.
    void mapDrive(char letter, const std::string& hostFolder, bool readOnly = false);
    // Maps a drive letter to the FAT volume of a disk image.
    void mapImage(char letter, std::shared_ptr<ImageDrive> image, bool readOnly = false);
    void unmapDrive(char letter);
    bool driveMapped(char letter) const;
    // The host folder a drive letter is mapped to, as given; empty when unmapped.
    std::string driveFolder(char letter) const;
    // Why the drive's last failed operation failed, where the DOS error cannot say (the host
    // side of a disk image: its working copy, its tools, its file system); none on a folder.
    DriveCause driveCause(char letter) const;
    // Lets a mapped drive take only this many more bytes of file data; writes beyond come up
    // short as on a full disk. nullopt: as much as the host folder takes.
    void setDriveSpace(char letter, std::optional<uint64_t> bytes);
    char currentDrive() const { return 'C'; }

    // Opens like fopen: "r", "w", "a", "r+", "w+", "a+", each with "t" (text, the default) or
    // "b". Null on failure, with the extended error set. Names of new files are upper-cased as
    // DOS stores them.
    std::unique_ptr<DosFile> open(std::string_view dosPath, std::string_view mode);
    // The same rules for a host path outside any drive (the program's own folder).
    std::unique_ptr<DosFile> openHost(const std::string& hostPath, std::string_view mode);

    bool remove(std::string_view dosPath);
    bool rename(std::string_view fromPath, std::string_view toPath);
    // Creates a new file with a unique name in a directory (function 5Ah); the file is closed
    // again and its full DOS path (directory as given plus the name) returned.
    std::optional<std::string> createUnique(std::string_view dosDirectory,
                                            UniqueNameForm form = {});
    // The same, keeping the new file open in mode (as open takes it; "w" or "w+" with "t" or
    // "b"); its DOS path goes to *dosPath. Writing into the file that was created leaves no
    // moment in which another program could take the name. While the file stays open it is
    // held, so that removeLeftovers in another program leaves it alone.
    std::unique_ptr<DosFile> createUniqueFile(std::string_view dosDirectory, std::string_view mode,
                                              std::string* dosPath, UniqueNameForm form = {});
    // Removes the files of a directory whose names have the form (which needs a prefix) and that
    // no open file of createUniqueFile holds: what a program stopped half way left behind. Asks
    // no critical-error handler and sets no error; returns how many files it removed.
    int removeLeftovers(std::string_view dosDirectory, UniqueNameForm form);
    // Puts a finished file in the place of another in one atomic step: the file's data is synced
    // to the disk, it is renamed over the target (which need not exist; both on one drive), and
    // the folder is synced. Either the old target or the whole new file is found under the
    // target's name at every moment, also when the machine stops in between. The new file gets
    // the permissions of the target it replaces.
    bool replace(std::string_view fromPath, std::string_view toPath);
    // Called by replace once the new file is on the disk, right before it takes the target's
    // name; lets a test stop the process at that point. Empty: nothing is called.
    void setBeforeReplace(std::function<void()> hook) { beforeReplace = std::move(hook); }
    bool exists(std::string_view dosPath);

    // Holds the changes that follow to the drive together until endChanges, so that they reach
    // its disk in one step. On a disk image they are made in one working copy of the image,
    // which reading sees meanwhile (commit and replace put a file there, not yet on the disk),
    // and which takes the image's place at the end: the image holds the state from before or
    // the state after all of them at every moment. A folder takes each change at once, as
    // always. An image that cannot be held (locked, write-protected) collects nothing, and each
    // change then meets that refusal itself. Calls nest.
    void beginChanges(char letter);
    // Puts what was held on the disk (keep) or drops it, as does a failed change in between;
    // false when kept changes could not reach the disk, with the extended error set (the disk
    // then holds the state from before beginChanges).
    bool endChanges(char letter, bool keep = true);

    // The host path a DOS path resolves to, existing names matched without regard to case;
    // nullopt when it does not resolve: an unmapped drive, a drive whose folder is missing, a
    // missing folder on the way, or a path that would leave its drive's folder.
    std::optional<std::string> hostPath(std::string_view dosPath) const;

    DosErrors& errors() { return dosErrors; }

private:
    friend class DosFile;
    struct Drive {
        std::string folder; // empty when unmapped
        bool readOnly = false;
        std::optional<uint64_t> spaceLeft; // bytes the drive still takes; nullopt: no limit
        std::shared_ptr<ImageDrive> image; // set for a drive on a disk image
    };
    struct Resolved {
        std::string hostPath;
        uint8_t drive = 0;
        bool readOnly = false;
        bool exists = false;
        bool directory = false;
        uint16_t error = errNone; // why the path does not resolve (errNotReady: no drive folder)
    };
    Resolved resolve(std::string_view dosPath) const;
    // Resolves a path for an operation, asking the critical-error handler about a drive that is
    // not ready or (for writing) write-protected; nullopt with the extended error set on failure.
    // A file that must exist and does not is reported before the write protection, as DOS finds
    // that out from the directory alone.
    std::optional<Resolved> prepare(std::string_view dosPath, bool writing, bool mustExist = false);
    // Prepares both paths of a rename or replace for writing: fromPath must exist and both must
    // be on one drive; nullopt with the extended error set otherwise.
    std::optional<std::pair<Resolved, Resolved>> prepareMove(std::string_view fromPath,
                                                             std::string_view toPath);
    std::unique_ptr<DosFile> openAt(const std::string& hostPath, uint8_t drive,
                                    std::string_view mode, bool* retry);
    // Raises a critical disk error; true when the handler asks for a retry.
    bool critical(uint8_t code, uint16_t extendedCode, uint8_t drive, bool writing);
    // Turns a failed host call into DOS's error; true when the operation is to be retried.
    bool reportIoFailure(int error, uint8_t drive, bool writing);
    void fail(uint16_t code);
    // How many of size bytes the drive takes now (all of them unless its space is limited).
    size_t roomFor(uint8_t drive, size_t size) const;
    void used(uint8_t drive, size_t size);

    // The same services on a drive whose files live in a disk image; hostPath of a Resolved is
    // then the file's path in the image ("::/DOS/X.TXT").
    ImageDrive* imageOf(uint8_t drive) const;
    Resolved resolveImage(uint8_t drive, std::string_view dosPath) const;
    // Applies the commands to the drive's image, turning a failure into DOS's error; true when
    // the image changed.
    bool changeImage(uint8_t drive, const std::vector<std::vector<std::string>>& commands,
                     bool* full = nullptr);
    std::unique_ptr<DosFile> openImageFile(const Resolved& target, std::string_view mode);
    bool removeImageFile(const Resolved& target);
    bool moveImageFile(const Resolved& from, const Resolved& to, bool replacing);
    std::unique_ptr<DosFile> createUniqueImageFile(const Resolved& dir, std::string_view mode,
                                                   std::string* name, UniqueNameForm form);
    // The same, inside a held change that the caller began.
    std::unique_ptr<DosFile> createUniqueImageFileHeld(const Resolved& dir, std::string_view mode,
                                                       std::string* name, UniqueNameForm form);
    // Ends a held change of the drive's image, turning a failure into DOS's error.
    bool endImageChanges(uint8_t drive, bool keep);
    int removeImageLeftovers(const Resolved& dir, UniqueNameForm form);
    // A DosFile over a new private host file whose content goes to imageFile of the drive.
    std::unique_ptr<DosFile> imageFileOver(int fd, const Resolved& target, bool text, bool readable,
                                           bool writable);

    DosErrors& dosErrors;
    Drive drives[26];
    std::function<void()> beforeReplace;
    std::vector<std::string> heldImageFiles; // "C::/NAME": unique files of image drives in use
};
