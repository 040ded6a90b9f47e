#include "DosEmulator.h"

#include "ChildProcess.h"
#include "host/dos/ImageDrive.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string mtoolsVolume(const FatVolume& volume) {
    return volume.offset ? volume.image.string() + "@@" + std::to_string(volume.offset)
                         : volume.image.string();
}

bool run(const std::vector<std::string>& argv, std::string* output = nullptr) {
    std::string ignored;
    return runTool(argv, output ? output : &ignored) == 0;
}

// The emulator's settings for a test: no sound, no MIDI, as fast as it goes; the autoexec
// section follows.
const char* const emulatorSettings = "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
                                     "[midi]\nmpu401=none\n[cpu]\ncycles=max\n[autoexec]\n";

// The geometry the emulator is given for the disk: the BIOS's view of it.
std::string geometryOf(const HardDisk& disk) {
    return "-size 512," + std::to_string(HardDisk::sectors) + "," +
           std::to_string(HardDisk::heads) + "," + std::to_string(disk.cylinders);
}

// Starts the emulator; its standard output goes to a file when outputFile is given (an emulator
// left running writes more there than a pipe holds while the test waits).
bool startEmulator(ChildProcess& emulator, const fs::path& folder, const fs::path& conf,
                   std::string* why, const fs::path& outputFile = {}) {
    std::vector<std::string> argv = {"dosbox", "-conf", conf.string()};
    if (!outputFile.empty())
        argv = {"sh", "-c", "exec dosbox -conf \"$0\" > \"$1\"", conf.string(),
                outputFile.string()};
    if (emulator.start(
            argv, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + folder.string()},
            (folder / "dos-stderr.txt").string()))
        return true;
    *why = "the DOS emulator (dosbox) could not be started";
    return false;
}

} // namespace

fs::path freedosFloppy() {
    return FREEDOS_BOOT_IMAGE;
}

std::optional<std::string> readDosFile(const FatVolume& volume, const std::string& name) {
    std::string bytes;
    if (!run({"mtype", "-i", mtoolsVolume(volume), "::/" + name}, &bytes)) return std::nullopt;
    return bytes;
}

bool writeDosFile(const FatVolume& volume, const std::string& name, const std::string& bytes) {
    const fs::path staged = volume.image.string() + ".staged";
    std::ofstream(staged, std::ios::binary) << bytes;
    bool written = run({"mcopy", "-o", "-i", mtoolsVolume(volume), staged.string(), "::/" + name});
    fs::remove(staged);
    return written;
}

bool fsckClean(const FatVolume& volume, std::string* report) {
    if (volume.offset == 0) return run({"fsck.fat", "-n", volume.image.string()}, report);
    // The checker takes a volume, not a disk: the partition is checked as a file of its own.
    const fs::path partition = volume.image.string() + ".partition";
    bool copied = run({"dd", "if=" + volume.image.string(), "of=" + partition.string(), "bs=512",
                       "skip=" + std::to_string(volume.offset / 512), "conv=sparse", "status=none"},
                      report);
    bool clean = copied && run({"fsck.fat", "-n", partition.string()}, report);
    fs::remove(partition);
    return clean;
}

bool makeHardDisk(const HardDisk& disk, std::string* why) {
    const uint64_t sectors = uint64_t(disk.cylinders) * HardDisk::heads * HardDisk::sectors;
    fs::remove(disk.image);
    std::ofstream(disk.image, std::ios::binary).close();
    fs::resize_file(disk.image, sectors * 512);
    const fs::path layout = disk.image.string() + ".layout";
    std::ofstream(layout) << "label: dos\nstart=" << HardDisk::firstSector << ", type=6\n";
    bool made =
        run({"sh", "-c", "sfdisk -q \"$0\" < \"$1\"", disk.image.string(), layout.string()}, why) &&
        run({"mkfs.fat", "-F", "16", "--offset=" + std::to_string(HardDisk::firstSector), "-g",
             std::to_string(HardDisk::heads) + "/" + std::to_string(HardDisk::sectors),
             disk.image.string(), std::to_string((sectors - HardDisk::firstSector) / 2)},
            why);
    fs::remove(layout);
    return made;
}

DosEmulator::DosEmulator(fs::path folder) : folder(std::move(folder)) {}

DosEmulator::~DosEmulator() {
    stop();
}

bool DosEmulator::start(const HardDisk& disk, const std::vector<std::string>& lines,
                        std::string* why) {
    stop();
    fs::create_directories(signals());
    const fs::path conf = folder / "shell.conf";
    {
        std::ofstream out(conf);
        out << emulatorSettings << "imgmount c " << disk.image.string() << " " << geometryOf(disk)
            << "\nmount d " << signals().string() << "\n";
        for (const std::string& line : lines)
            out << line << "\n";
    }
    running = std::make_unique<ChildProcess>();
    if (startEmulator(*running, folder, conf, why, folder / "dos-stdout.txt")) return true;
    running.reset();
    return false;
}

std::vector<std::string> DosEmulator::waitForHostFile(const std::string& name) {
    // A batch label counts by its first eight characters.
    const std::string label = "w" + name.substr(0, std::min<size_t>(name.find('.'), 7));
    return {":" + label, "D:", "rescan > NUL", "if not exist D:\\" + name + " goto " + label};
}

std::string DosEmulator::tellHost(const std::string& name) {
    return "echo " + name + " > D:\\" + name;
}

bool DosEmulator::waitForFile(const std::string& name, int timeoutMs) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!fs::exists(signals() / name)) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void DosEmulator::stop() {
    if (!running) return;
    running->terminate(5000);
    running.reset();
}

bool DosEmulator::bootUntilFile(const fs::path& floppy, const HardDisk* disk,
                                const FatVolume& volume, const std::string& name, int timeoutMs,
                                std::string* why) {
    const fs::path conf = folder / "dos.conf";
    {
        std::ofstream out(conf);
        out << emulatorSettings;
        // The disk is attached as the BIOS's first hard disk with its geometry, and DOS is
        // booted from the floppy, which finds its partition as drive C.
        if (disk)
            out << "imgmount 2 " << disk->image.string() << " " << geometryOf(*disk)
                << " -t hdd -fs none\n";
        out << "boot " << floppy.string() << (disk ? " -l a" : "") << "\n";
    }
    ChildProcess emulator;
    if (!startEmulator(emulator, folder, conf, why)) return false;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::optional<std::string> last;
    bool settled = false;
    while (!settled && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        std::optional<std::string> now = readDosFile(volume, name);
        // DOS writes the file's clusters and its directory entry one after the other: the file
        // counts once two looks agree on a whole last line.
        settled = now && !now->empty() && now->back() == '\n' && now == last;
        last = now;
    }
    // The emulator writes each sector to the image file as DOS writes it, so ending it is safe;
    // it is still asked to end first, so that it closes the images itself.
    emulator.terminate(5000);
    std::string output;
    emulator.readAll(output, 1000);
    std::ofstream(folder / "dos-stdout.txt") << output;
    if (!settled)
        *why = "DOS did not write " + name + " within " + std::to_string(timeoutMs) +
               " ms; the emulator's output is in " + folder.string();
    return settled;
}
