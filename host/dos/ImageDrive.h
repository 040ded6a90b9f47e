#pragma once
// A drive whose files live in a FAT disk image (a bare floppy or partition image, or a hard-disk
// image whose partition table names the FAT volume), reached through Debian's mtools run as child
// processes with argument arrays, so that no name from outside ever passes through a shell. The
// image is never written in place: every change is made in a copy beside it, which is synced and
// renamed over the image, so the image holds the whole state from before the change or the whole
// state after it at every moment.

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

    const std::string& path() const { return imagePath; }
    // The bytes of one cluster, the unit in which the volume hands out space.
    uint32_t clusterBytes() const { return cluster; }

    // The entries of a directory ("::/" or "::/DOS"); nullopt when it cannot be listed.
    std::optional<std::vector<Entry>> list(const std::string& directory) const;
    // The bytes still free on the volume; 0 when it cannot be told.
    uint64_t freeBytes() const;
    // Copies a file of the image into the open host file fd; false when it cannot be read.
    bool extract(const std::string& imageFile, int fd) const;

    // Runs the mtools commands (each without its "-i IMAGE" argument, which is added) one after
    // the other on a copy of the image and puts the copy in the image's place once they all
    // succeeded. Nothing changes when the image is locked by another program, cannot be written,
    // or a command fails.
    Change change(const std::vector<std::vector<std::string>>& commands);

private:
    ImageDrive(std::string imagePath, uint64_t offset, uint32_t cluster);
    // The "-i" argument mtools takes for the volume in file.
    std::string volumeOf(const std::string& file) const;
    // Removes the copies a save that was stopped left beside the image (those nobody holds).
    void removeStaleCopies() const;
    Change applyToCopy(const std::string& copy,
                       const std::vector<std::vector<std::string>>& commands) const;

    std::string imagePath;
    uint64_t offset; // where the volume starts in the file
    uint32_t cluster;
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
