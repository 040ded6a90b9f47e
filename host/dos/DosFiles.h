#pragma once
// DOS files on drive letters, with DOS's rules: names compared without regard to case, "\" or
// "/" between names, a drive letter or the current drive, open modes as fopen takes them, text
// mode (see DosFile), and a path that never leaves its drive ("..\" above the root stays at the
// root). Each letter maps to a drive of one kind (DosDrive: a host folder, the FAT volume of a
// disk image, the browser's store), which answers the services below; write protection, the
// space limit and the errors are the same for every kind. Failures set the extended error; the
// ones DOS treats as critical go to the critical-error handler first, whose retry runs the
// service again.

#include "host/dos/DosDrive.h"
#include "host/dos/DosErrors.h"
#include "host/dos/DosFile.h"
#include "host/dos/ImageDrive.h"
#include "host/dos/TemporaryNames.h"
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

class DosFiles {
public:
    explicit DosFiles(DosErrors& errors);

    // Maps a drive letter (A-Z) to a host folder; a read-only drive acts write-protected.
    void mapDrive(char letter, const std::string& hostFolder, bool readOnly = false);
    // Maps a drive letter to the FAT volume of a disk image.
    void mapImage(char letter, std::shared_ptr<ImageDrive> image, bool readOnly = false);
    // Maps a drive letter to a drive of any kind.
    void mapDrive(char letter, std::shared_ptr<DosDrive> drive, bool readOnly = false);
    void unmapDrive(char letter);
    // The file in which the folder and image drives record the names of the unique files they
    // make, so that removeLeftovers takes only those for leftovers; empty (the default): none are
    // recorded, and removeLeftovers removes nothing.
    void recordTemporaryNamesIn(std::string file) { temporaryNames->setFile(std::move(file)); }
    bool driveMapped(char letter) const;
    // What a drive letter is mapped to, as given (a host folder, an image file); empty when
    // unmapped.
    std::string driveFolder(char letter) const;
    // Why the drive's last failed operation failed, where the DOS error cannot say (the host
    // side of a disk image: its working copy, its tools, its file system); none on a folder.
    DriveCause driveCause(char letter) const;
    // Lets a mapped drive take only this many more bytes of file data; writes beyond come up
    // short as on a full disk. nullopt: as much as the host folder takes.
    void setDriveSpace(char letter, std::optional<uint64_t> bytes);
    char currentDrive() const { return 'C'; }
    // The bytes of file data a drive still takes (its space limit counted in); nullopt when
    // unmapped or it cannot tell.
    std::optional<uint64_t> freeSpace(char letter);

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
    // Removes the files of a directory whose names have the form (which needs a prefix), that
    // createUnique or createUniqueFile of this program made (and recorded: a user's file of the
    // same form is never taken) and that no open file holds: what a program stopped half way
    // left behind. Asks no critical-error handler and sets no error; returns how many files it
    // removed.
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
    // The names in a directory, "." and ".." left out; nullopt with the extended error set when
    // it cannot be listed.
    std::optional<std::vector<DriveEntry>> list(std::string_view dosDirectory);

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
    // nullopt when it does not resolve (an unmapped drive, a drive whose folder is missing, a
    // missing folder on the way, or a path that would leave its drive's folder) or its drive
    // keeps no host files.
    std::optional<std::string> hostPath(std::string_view dosPath) const;

    DosErrors& errors() { return dosErrors; }

private:
    friend class DosFile;
    struct Drive {
        std::shared_ptr<DosDrive> drive; // null when unmapped
        bool readOnly = false;
        std::optional<uint64_t> spaceLeft; // bytes the drive still takes; nullopt: no limit
    };
    struct Resolved {
        DrivePath path;
        uint8_t drive = 0;
        bool readOnly = false;
        uint16_t error = errNone; // why the path does not resolve (errNotReady: no medium)
        DosDrive& on(DosFiles& files) const { return *files.drives[drive].drive; }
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
    // Reports what a drive answered: a critical error goes to the handler (true when it asks for
    // a retry), any other sets the extended error.
    bool report(uint16_t error, uint8_t drive, bool writing);
    void fail(uint16_t code);
    // How many of size bytes the drive takes now (all of them unless its space is limited).
    size_t roomFor(uint8_t drive, size_t size) const;
    void used(uint8_t drive, size_t size);
    Drive* driveOf(char letter);
    const Drive* driveOf(char letter) const;

    DosErrors& dosErrors;
    std::shared_ptr<TemporaryNames> temporaryNames = std::make_shared<TemporaryNames>();
    Drive drives[26];
    std::function<void()> beforeReplace;
};
