#pragma once
// A drive whose files live in a FAT disk image (a bare floppy or partition image, or a hard-disk
// image whose partition table names the FAT volume), reached through Debian's mtools run as child
// processes with argument arrays, so that no name from outside ever passes through a shell. The
// image is never written in place: every change is made in a working copy beside it (a clone of
// its blocks where the file system offers one, else a copy that keeps its holes), which is synced
// and renamed over the image, so the image holds the whole state from before the change or the
// whole state after it at every moment. Several changes can share one working copy, so that a
// save made of many steps costs one copy of a big image and reaches it in one rename.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

    // Runs the mtools commands (each without its "-i IMAGE" argument, which is added) one after
    // the other on a copy of the image and puts the copy in the image's place once they all
    // succeeded. Nothing changes when the image is locked by another program, cannot be written,
    // or a command fails. Between beginChanges and finishChanges the commands go to the working
    // copy, which a failed command spoils.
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
        int image = -1; // the image, locked
        int fd = -1;    // the copy, locked against the clean-up of other programs
        std::string path;
        bool spoiled = false;
        int64_t imageSize = 0, imageTime = 0; // the image's size and modification time at the start
    };

    ImageDrive(std::string imagePath, uint64_t offset, uint32_t cluster);
    // The file that reading goes to: the working copy while changes collect, else the image.
    const std::string& current() const { return working.depth ? working.path : imagePath; }
    // The "-i" argument mtools takes for the volume in file.
    std::string volumeOf(const std::string& file) const;
    // Removes the copies a save that was stopped left beside the image (those nobody holds).
    void removeStaleCopies() const;
    // Opens and locks the image, the file the path names once the lock is held; -1 with *refused
    // set when it cannot be.
    int lockImage(Change* refused) const;
    Change applyToCopy(const std::string& copy,
                       const std::vector<std::vector<std::string>>& commands) const;
    void closeWorkingCopy();

    std::string imagePath;
    uint64_t offset; // where the volume starts in the file
    uint32_t cluster;
    WorkingCopy working;
};

// "PATH" or "PATH:N" of an image drive's setting (what follows "image:"): the image file, a
// leading "~/" standing for the home folder, and the partition (0: the first FAT one).
struct ImageSetting {
    std::string path;
    int partition = 0;
};
ImageSetting parseImageSetting(const std::string& text);

// Runs a program (found on PATH) with argv, its standard input empty; its standard output and
// error go to *output. The exit status, or -1 when it could not be started.
int runTool(const std::vector<std::string>& argv, std::string* output);
