#pragma once
// One kind of DOS drive: what a drive letter stands for (a host folder, the FAT volume of a disk
// image, a store of the browser's). DosFiles writes each DOS file service once, with DOS's rules
// (paths and their drive letters, open modes, write protection, the space limit, the extended
// error and the critical-error handler), and asks the drive only what its kind must answer; it
// never asks which kind it holds.
//
// A drive answers with a DOS extended error: errNone when it did what was asked. The errors DOS
// treats as critical (errWriteProtect, errNotReady, errWriteFault, errReadFault,
// errGeneralFailure) go to the program's critical-error handler, whose retry calls the drive
// again from the start of the service (resolve included); errDiskFull is a disk without room for
// the data or a directory entry; any other error is the service's failure as it stands.
//
// Any call may take its time or suspend the program while it waits (a store that answers
// asynchronously): callers hold no state across a call that another service could disturb, and
// the calls to one drive never overlap. Between resolve and the call that uses its answer the
// drive may have changed (another program on the same disk): a call meets that as a failure of
// its own, never by acting on another file.

#include "host/dos/DosErrors.h"
#include "host/dos/uniqueNames.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A path on a drive as the drive resolved it.
struct DrivePath {
    // The drive's own name for the file or directory: a host path, a path in the image
    // ("::/DOS/X.TXT"), a key of the store. For a missing last name, the name DOS stores for a
    // new file of that name.
    std::string name;
    bool exists = false;
    bool directory = false;
    // Why the path does not resolve: errNotReady (the drive's medium is missing),
    // errPathNotFound (a missing directory on the way), errAccessDenied (it would leave the
    // drive).
    uint16_t error = errNone;
};

// How a file is opened, as fopen's mode says it: "r", "w" or "a", "+" for both ways, "t" or "b".
struct DriveOpenMode {
    char kind = 'r';
    bool plus = false;
    bool text = true;

    bool readable() const { return kind == 'r' || plus; }
    bool writable() const { return kind != 'r' || plus; }
    // Opening may change the disk: it truncates, creates or writes.
    bool modifies() const { return writable(); }
    // nullopt for a mode fopen would not take.
    static std::optional<DriveOpenMode> parse(std::string_view mode);
};

// A file a drive opened, for a DosFile to read and write: a host file descriptor, and for a
// drive whose open files are private copies of what it stores, what puts a copy back.
struct DriveFile {
    int fd = -1; // owned by the DosFile from now on
    // Puts what fd holds into the drive, on commit and on close when the file was written since;
    // errNone when it is there. Empty: writing fd is writing the drive.
    std::function<uint16_t(int fd)> writeBack;
    // Called once when the file is closed, after the write back (a held name is let go).
    std::function<void()> closed;
    // The bytes the drive has room for in this file; nullopt: as many as the host file takes.
    std::optional<uint64_t> sizeLimit;
};

// One entry of a directory.
struct DriveEntry {
    std::string name; // as stored
    bool directory = false;
};

class DosDrive {
public:
    virtual ~DosDrive() = default;

    // What the drive letter was mapped to, as the settings gave it (a folder, an image file).
    virtual std::string origin() const = 0;
    // The host path of a resolved file of a drive whose files are host files; nullopt for the
    // other kinds.
    virtual std::optional<std::string> hostPath(const DrivePath& path) const;

    // Resolves a path on the drive: names without its drive letter, "\" or "/" between them,
    // every path starting at the root ("." stays, ".." goes up and stays at the root), existing
    // names matched without regard to case.
    virtual DrivePath resolve(std::string_view path) = 0;
    // The entries of a directory, "." and ".." left out.
    virtual uint16_t list(const DrivePath& directory, std::vector<DriveEntry>* entries) = 0;

    // Opens a file that is no directory, in mode: for "w" and "a" a missing file is made (and for
    // "w" one that is there emptied) at once, as DOS does.
    virtual uint16_t open(const DrivePath& file, DriveOpenMode mode, DriveFile* opened) = 0;
    virtual uint16_t remove(const DrivePath& file) = 0;
    // Gives an existing file a name that no file has.
    virtual uint16_t rename(const DrivePath& from, const DrivePath& to) = 0;
    // Puts a finished file in the place of another in one step: from's data is on the disk, then
    // beforeReplace is called (when set), then from takes to's name (to need not exist), with
    // what the drive keeps of to besides its data (permissions, attributes). Either the old file
    // or the whole new one is found under to's name at every moment.
    virtual uint16_t replace(const DrivePath& from, const DrivePath& to,
                             const std::function<void()>& beforeReplace) = 0;

    // Makes a new file with a name of the form that no file of the directory has, open in mode
    // (kind 'w'), its name in *name. While it is open it is held: removeLeftovers of this or any
    // other program leaves it alone. The name is recorded as this program's own before the file
    // is made, and forgotten once no file has it any more (it was renamed or removed).
    virtual uint16_t createUnique(const DrivePath& directory, UniqueNameForm form,
                                  DriveOpenMode mode, std::string* name, DriveFile* opened) = 0;
    // Removes the files of the directory whose names have the form, that createUnique of this
    // program made (recorded, not merely alike: a user's file of the same form stays) and that
    // no open file holds: what a program stopped half way left behind. Returns how many it
    // removed; a failure removes fewer and is not reported.
    virtual int removeLeftovers(const DrivePath& directory, UniqueNameForm form) = 0;

    // Holds the changes that follow together until the matching endChanges, so that they reach
    // the disk in one step (see DosFiles::beginChanges); calls nest. A drive whose every change
    // is whole at once holds nothing.
    virtual void beginChanges();
    // Puts what was held on the disk (keep) or drops it; errNone when the disk holds what keep
    // asked for. Its error is the service's failure as it stands (no handler is asked: what was
    // held is gone either way).
    virtual uint16_t endChanges(bool keep);

    // The bytes of file data the drive still takes; nullopt when it cannot tell.
    virtual std::optional<uint64_t> freeSpace() = 0;
    // Why the drive's last refusal happened, where its DOS error cannot say; none for a drive
    // whose errors say it all.
    virtual DriveCause cause() const { return DriveCause::none; }
};
