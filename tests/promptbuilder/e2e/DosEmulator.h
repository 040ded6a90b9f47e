#pragma once
// A real DOS for the tests: Debian's DOS emulator boots a FreeDOS floppy headless (no window, no
// sound), optionally with a hard-disk image as drive C, so that a real DOS runs what the
// programs wrote. What DOS leaves is read back from the images with mtools, never by mounting
// them. The FreeDOS floppy in the shared folder beside the source tree is never written: each
// test boots a copy of its own.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChildProcess;

// The FreeDOS boot floppy the tests copy (set at configure time, ../shared/dos/ beside the
// source tree unless FREEDOS_BOOT_IMAGE says otherwise).
std::filesystem::path freedosFloppy();

// One FAT volume of an image file: the whole file, or the partition starting at offset.
struct FatVolume {
    std::filesystem::path image;
    uint64_t offset = 0;
};

// A file of the volume, as stored; nullopt when it is not there.
std::optional<std::string> readDosFile(const FatVolume& volume, const std::string& name);
bool writeDosFile(const FatVolume& volume, const std::string& name, const std::string& bytes);
// Whether the file system checker finds the volume clean (read only); its report in *report.
bool fsckClean(const FatVolume& volume, std::string* report);

// A hard disk of cylinders × 16 heads × 63 sectors with one FAT16 partition (type 6) from sector
// 63 to its end, as DOS's own partitioning left disks, its boot sector's geometry the disk's so
// that DOS finds its files through the BIOS.
struct HardDisk {
    std::filesystem::path image;
    int cylinders = 130;
    static constexpr int heads = 16, sectors = 63, firstSector = 63;
    FatVolume volume() const { return {image, uint64_t(firstSector) * 512}; }
};
bool makeHardDisk(const HardDisk& disk, std::string* why);

class DosEmulator {
public:
    // The emulator's configuration, its output and its home (where it keeps its own settings)
    // go to folder.
    explicit DosEmulator(std::filesystem::path folder);
    ~DosEmulator(); // stops an emulator that start left running

    // Boots the floppy, with the hard disk as drive C when given, and lets DOS run until the
    // file appears on the volume and stays the same for a moment, then ends the emulator. False
    // with *why when that did not happen within timeoutMs.
    bool bootUntilFile(const std::filesystem::path& floppy, const HardDisk* disk,
                       const FatVolume& volume, const std::string& name, int timeoutMs,
                       std::string* why);

    // Starts the emulator's own DOS shell (no DOS is booted) with the disk mounted as drive C,
    // as users mount one, and the folder signals() as drive D, running the batch lines there;
    // the emulator holds the disk open until stop. False with *why when it did not start.
    bool start(const HardDisk& disk, const std::vector<std::string>& lines, std::string* why);
    // Batch lines that wait until the file appears in signals() (the emulator keeps what it has
    // read of a host folder until RESCAN clears it).
    static std::vector<std::string> waitForHostFile(const std::string& name);
    // Batch lines that put the file into signals(), for the host to wait for.
    static std::string tellHost(const std::string& name);
    // Whether the file appeared in signals() within timeoutMs.
    bool waitForFile(const std::string& name, int timeoutMs) const;
    std::filesystem::path signals() const { return folder / "signals"; }
    // Asks the emulator that start started to end, and waits for it.
    void stop();

private:
    std::filesystem::path folder;
    std::unique_ptr<ChildProcess> running;
};
