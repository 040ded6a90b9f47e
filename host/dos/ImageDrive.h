#pragma once
// A drive whose files live in a FAT disk image (a bare floppy or partition image, or a hard-disk
// image whose partition table names the FAT volume), reached through Debian's mtools run as child
// processes with argument arrays, so that no name from outside ever passes through a shell. The
// image is never written in place: every change is made in a working copy beside it (a clone of
// its blocks where the file system offers one, else a copy that keeps its holes), which is synced
// and renamed over the image, so the image holds the whole state from before the change or the
// whole state after it at every moment. Several changes can share one working copy, so that a
// save made of many steps costs one copy of a big image and reaches it in one rename.
//
// The image is the file the path names, following symbolic links: the copy is made beside that
// file and renamed over it, so a link stays a link. Before the first change the image must be
// held by no other program (a lock, or another process having it open for writing, which an
// emulator running the disk does without a lock), have one name only (a copy renamed over one
// hard link would split them), and hold a consistent FAT file system; the copy gets the image's
// owner, group and mode.

#include "host/dos/DosErrors.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

class ImageDrive {
public:
    enum class Kind { missing, file, directory };
    // The outcome of a change to the image.
    enum class Change { done, full, inUse, writeProtected, failed };

    struct Entry {
        std::string name; // as stored in the image
        bool directory = false;
    };

    // The FAT volume of the image file: partition 0 means the whole file when it is a bare
    // volume, else the first FAT partition of its table; 1-4 pick a partition. Null with *why set
    // when the file is no FAT image.
    static std::shared_ptr<ImageDrive> open(const std::string& imagePath, int partition,
                                            std::string* why);
    // Drops a working copy still open, leaving the image as it was.
    ~ImageDrive();
    ImageDrive(const ImageDrive&) = delete;
    ImageDrive& operator=(const ImageDrive&) = delete;

    const std::string& path() const { return imagePath; }
    // Why the last operation that failed did, beyond what its result says; none after one that
    // succeeded. Left alone by calls that do nothing (an inner finishChanges, a drop).
    DriveCause cause() const { return lastCause; }
    // Gives cause() back what it said before calls made only for the drive's own bookkeeping,
    // so that they do not hide why the operation the program asked for failed.
    void restoreCause(DriveCause why) const { lastCause = why; }
    // The bytes of one cluster, the unit in which the volume hands out space.
    uint32_t clusterBytes() const { return cluster; }
    // Where the volume starts in the image file, which tells the partitions of one image apart.
    uint64_t volumeOffset() const { return offset; }

    // The entries of a directory ("::/" or "::/DOS"); nullopt when it cannot be listed.
    std::optional<std::vector<Entry>> list(const std::string& directory) const;
    // The bytes still free on the volume; 0 when it cannot be told.
    uint64_t freeBytes() const;
    // Copies a file of the image into the open host file fd; false when it cannot be read.
    bool extract(const std::string& imageFile, int fd) const;
    // The DOS attributes a file of the image has, as letters of "RHSA" (read-only, hidden,
    // system, archive); nullopt when they cannot be read.
    std::optional<std::string> attributes(const std::string& imageFile) const;
    // A new private host file, gone from the host's folders already, in the temporary folder
    // (TMPDIR, else /tmp): where an open file of the image is kept until it goes into the image.
    // -1 with errno set when it cannot be made.
    int privateFile() const;

    // Runs the mtools commands (each without its "-i IMAGE" argument, which is added) one after
    // the other on a copy of the image and puts the copy in the image's place once they all
    // succeeded. Nothing changes when the image is held by another program, cannot be written,
    // fails a check before the first change, or a command fails. Between beginChanges and
    // finishChanges the commands go to the working copy, which a failed command spoils.
    Change change(const std::vector<std::vector<std::string>>& commands);

    // Makes the working copy that the changes up to the matching finishChanges collect in, and
    // holds the image's lock until then; list, freeBytes and extract read the copy meanwhile.
    // Calls nest: only the outermost pair copies and renames. Anything but done means that
    // nothing is collected, and each change meets the refusal itself.
    Change beginChanges();
    // Puts the working copy in the image's place when keep is set and no change spoiled it, else
    // drops it. Done when the image now holds the collected changes (also when there were none,
    // or an inner finish leaves the decision to the outer one); inUse when another program wrote
    // the image in place meanwhile, which the copy would undo.
    Change finishChanges(bool keep);
    bool collecting() const { return working.depth > 0; }

private:
    struct WorkingCopy {
        int depth = 0;
        int image = -1; // the image, read only and locked
        int fd = -1;    // the copy, locked against the clean-up of other programs
        std::string path;
        std::string target; // the image file the path leads to, which the copy replaces
        bool spoiled = false;
        int64_t imageSize = 0, imageTime = 0; // the image's size and modification time at the start
    };
    // An image file as it was when it was looked at.
    struct Stamp {
        uint64_t device = 0, inode = 0;
        int64_t size = 0, time = 0;
        bool operator==(const Stamp&) const = default;
    };

    ImageDrive(std::string imagePath, uint64_t offset, uint64_t length, uint32_t cluster);
    // The file that reading goes to: the working copy while changes collect, else the image.
    const std::string& current() const { return working.depth ? working.path : imagePath; }
    // The "-i" argument mtools takes for the volume in file.
    std::string volumeOf(const std::string& file) const;
    Change refuse(Change result, DriveCause why) const;
    // Notes a tool that could not be started (status -1) as the cause.
    int ranTool(int status) const;
    // Removes the copies a save that was stopped left beside the image file (those nobody holds,
    // whose names have exactly the form this program gives them).
    void removeStaleCopies(const std::string& target) const;
    // Opens the image file read only and locks it, once the path still leads to it and it passes
    // the checks that need no copy; -1 with *refused (and the cause) set when it cannot be.
    int lockImage(const std::string& target, Change* refused) const;
    // A new file named in the working copies' form beside target, locked; -1 with errno set.
    int newCopyFile(const std::string& target, std::string* path) const;
    // Fills the new working copy fd from the image and gives it the image's owner, group and mode.
    Change fillCopy(int image, int fd, const struct stat& info) const;
    // Checks the volume's file system in the working copy fd at path, made of the image file
    // target as info describes it, before the first change.
    Change checkCopy(int fd, const std::string& path, const std::string& target,
                     const struct stat& info);
    Change applyToCopy(const std::string& copy,
                       const std::vector<std::vector<std::string>>& commands) const;
    // Whether another program wrote the image, put another file in its place, gave it another
    // name or has it open for writing since the changes began: the copy would undo what it did.
    Change heldSinceStart() const;
    void closeWorkingCopy();

    std::string imagePath;
    uint64_t offset; // where the volume starts in the file
    uint64_t length; // the volume's bytes; 0: up to the end of the file
    uint32_t cluster;
    WorkingCopy working;
    mutable DriveCause lastCause = DriveCause::none;
    // The image as it was when its file system was last found damaged: not checked again unless
    // it changed.
    std::optional<Stamp> foundDamaged;
};

// Runs a program (found on PATH unless argv[0] is a path) with argv, its standard input empty;
// its standard output and error go to *output. The exit status (128 + the signal for one that a
// signal ended), or -1 when it could not be started.
int runTool(const std::vector<std::string>& argv, std::string* output);
