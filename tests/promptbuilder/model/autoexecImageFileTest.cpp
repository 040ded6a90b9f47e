// A save into a disk image respects the image file and the other programs on it: one that another
// process has open for writing is in use; a symbolic link leads to the file that is replaced; hard
// links are not split; the owner, group and mode stay; a damaged file system is not written
// into; the clean-up takes only this program's own working copies; and each host-side cause of
// a stopped save is told in its own words. Every refusal leaves the image as it was.
#include "tests/promptbuilder/model/imageSaveFixture.h"

#include "host/dos/imageChecks.h"

#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Another process that holds a file open (with the open flags given) until it is released, as
// a program holds a disk image it runs: it takes no lock.
class OpenHolder {
public:
    OpenHolder(const fs::path& file, int flags) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            int fd = ::open(file.c_str(), flags | O_CLOEXEC);
            char byte = fd >= 0 ? 'y' : 'n';
            if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
            while (::read(release[0], &byte, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        releaseFd = release[1];
        char byte = 0;
        opened = pid > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'y';
        ::close(ready[0]);
    }
    ~OpenHolder() {
        if (releaseFd >= 0) ::close(releaseFd);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
    OpenHolder(const OpenHolder&) = delete;
    OpenHolder& operator=(const OpenHolder&) = delete;
    bool opened = false;

private:
    pid_t pid = -1;
    int releaseFd = -1;
};

// The exit status of a child process that ran body; 255 when it did not end normally.
int inChild(const std::function<int()>& body) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 255;
    return WEXITSTATUS(status);
}

struct stat statOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

// The FAT of a FAT12 or FAT16 volume in an image file, edited in place in every copy, as a disk
// editor would.
class FatEditor {
public:
    FatEditor(const fs::path& image, uint64_t volumeStart) : volume(volumeStart) {
        std::string all = readWholeFile(image);
        bytes.assign(all.begin(), all.end());
        const uint8_t* boot = bytes.data() + volume;
        sector = le16(boot + 11);
        reserved = le16(boot + 14);
        fats = boot[16];
        rootEntries = le16(boot + 17);
        fatSectors = le16(boot + 22);
        uint32_t total = le16(boot + 19) ? le16(boot + 19) : le32(boot + 32);
        uint32_t dataStart = reserved + fats * fatSectors + rootEntries * 32 / sector;
        fat12 = (total - dataStart) / boot[13] < 4085;
        path = image;
    }
    // The first cluster of a file of the root directory ("AUTOEXECBAT" as stored); 0 when absent.
    uint32_t startOf(const std::string& storedName) const {
        const size_t root = volume + (reserved + fats * fatSectors) * uint64_t(sector);
        for (uint32_t i = 0; i < rootEntries; ++i) {
            const uint8_t* entry = bytes.data() + root + 32 * i;
            if (std::string(reinterpret_cast<const char*>(entry), 11) == storedName)
                return le16(entry + 26);
        }
        return 0;
    }
    uint32_t next(uint32_t cluster) const {
        const uint8_t* fat = bytes.data() + volume + reserved * uint64_t(sector);
        if (!fat12) return le16(fat + 2 * cluster);
        uint32_t pair = le16(fat + cluster * 3 / 2);
        return cluster & 1 ? pair >> 4 : pair & 0xFFF;
    }
    void setNext(uint32_t cluster, uint32_t value) {
        for (uint32_t copy = 0; copy < fats; ++copy) {
            uint8_t* fat =
                bytes.data() + volume + (reserved + copy * fatSectors) * uint64_t(sector);
            uint8_t* at = fat + (fat12 ? cluster * 3 / 2 : 2 * cluster);
            uint32_t word = le16(at);
            if (fat12)
                word = cluster & 1 ? (word & 0x000F) | value << 4 : (word & 0xF000) | value;
            else
                word = value;
            at[0] = uint8_t(word);
            at[1] = uint8_t(word >> 8);
        }
    }
    void save() const {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    static uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
    static uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }
    fs::path path;
    std::vector<uint8_t> bytes;
    uint64_t volume;
    uint32_t sector = 512, reserved = 1, fats = 2, rootEntries = 0, fatSectors = 0;
    bool fat12 = true;
};

// An image reached through a chain of relative symbolic links in another folder: the file the
// links name is replaced in its own folder, and the links stay links.
TEST_F(ImageSave, ASymbolicLinkLeadsToTheFileThatIsReplacedAndStaysALink) {
    const fs::path real = scratch / "disks", links = scratch / "links";
    fs::create_directories(real);
    fs::create_directories(links);
    fs::rename(image, real / "boot.img");
    fs::create_symlink("../disks/boot.img", links / "first.img");
    fs::create_symlink("first.img", links / "drive.img");
    std::string why;
    files.mapImage('C', ImageDrive::open((links / "drive.img").string(), 0, &why));
    ASSERT_TRUE(files.driveMapped('C')) << why;
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    EXPECT_EQ(fs::read_symlink(links / "drive.img"), "first.img");
    EXPECT_EQ(fs::read_symlink(links / "first.img"), "../disks/boot.img");
    image = real / "boot.img";
    EXPECT_EQ(autoexec(), newText);
    EXPECT_TRUE(clean());
    EXPECT_EQ(namesIn(real), std::set<std::string>{"boot.img"});
    EXPECT_EQ(namesIn(links), (std::set<std::string>{"drive.img", "first.img"}));
}

// Replacing one name of an image that has two would leave the other with the old disk: a save
// stops at a second name made before it or while the user is asked about the old prompt.
TEST_F(ImageSave, AnImageWithTwoHardLinksIsNotSplitAndTheNoticeSaysWhy) {
    const std::string before = readWholeFile(image);
    const fs::path other = scratch / "other.img";
    for (bool fromTheMiddle : {false, true}) {
        SCOPED_TRACE(fromTheMiddle ? "linked while the user is asked" : "linked before");
        dialogs.notices.clear();
        dialogs.shown.clear();
        auto link = [&] { fs::create_hard_link(image, other); };
        if (fromTheMiddle)
            dialogs.onAsk = link;
        else
            link();
        EXPECT_EQ(save("x"), SaveOutcome::diskImageLinked);
        dialogs.onAsk = nullptr;
        EXPECT_EQ(dialogs.notices, std::vector<SaveOutcome>{SaveOutcome::diskImageLinked});
        // Told before the user is asked anything about a save that cannot be made.
        EXPECT_EQ(dialogs.shown.size(), fromTheMiddle ? 1u : 0u);
        EXPECT_TRUE(readWholeFile(image) == before) << "the image changed";
        EXPECT_EQ(statOf(image).st_ino, statOf(other).st_ino);
        EXPECT_EQ(statOf(image).st_nlink, 2u);
        fs::remove(other);
        expectNoCopies();
    }
}

// Another process has the image open and takes no lock, as Debian's DOS emulator does: one that
// may write it holds the disk, before the save or from the middle of it (while the user answers
// the replace question); one that only reads it does not.
TEST_F(ImageSave, AnImageAnotherProcessHasOpenForWritingIsInUse) {
    const std::string before = readWholeFile(image);
    struct Case {
        const char* what;
        int flags;
        bool fromTheMiddle;
        SaveOutcome outcome;
    } cases[] = {
        {"open for writing", O_WRONLY, false, SaveOutcome::diskInUse},
        {"open for reading and writing", O_RDWR, false, SaveOutcome::diskInUse},
        {"opened for writing while the user is asked", O_RDWR, true, SaveOutcome::diskInUse},
        {"open for reading only", O_RDONLY, false, SaveOutcome::saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(image, std::ios::binary) << before;
        dialogs.notices.clear();
        dialogs.shown.clear();
        std::unique_ptr<OpenHolder> holder;
        auto hold = [&] {
            holder = std::make_unique<OpenHolder>(image, c.flags);
            ASSERT_TRUE(holder->opened);
        };
        if (c.fromTheMiddle)
            dialogs.onAsk = hold;
        else
            hold();
        EXPECT_EQ(save("x"), c.outcome);
        dialogs.onAsk = nullptr;
        holder.reset();
        if (c.outcome == SaveOutcome::saved) {
            EXPECT_EQ(autoexec(), newText);
            EXPECT_TRUE(dialogs.notices.empty());
        } else {
            EXPECT_EQ(dialogs.notices, std::vector<SaveOutcome>{c.outcome});
            EXPECT_TRUE(readWholeFile(image) == before) << "the image changed";
            // A disk held from the start is told before the user is asked anything.
            EXPECT_EQ(dialogs.shown.size(), c.fromTheMiddle ? 1u : 0u);
        }
        expectNoCopies();
    }
}

// Both ways of seeing another process's open file: the lease, and /proc (which a user who may
// not take the lease falls back to, as does one on a file system without leases).
TEST_F(ImageSave, OpenFilesOfOtherProcessesAreSeenByTheLeaseAndInProc) {
    struct stat info = statOf(image);
    const struct Case {
        const char* what;
        std::optional<int> flags; // how another process holds the image; nullopt: it does not
        OpenForWriting seen;
    } cases[] = {
        {"nobody", std::nullopt, OpenForWriting::no},
        {"a reader", O_RDONLY, OpenForWriting::no},
        {"a writer", O_WRONLY, OpenForWriting::yes},
        {"a reader and writer", O_RDWR, OpenForWriting::yes},
    };
    int fd = ::open(image.c_str(), O_RDONLY | O_CLOEXEC);
    const bool leases = openForWritingByLease(fd) != OpenForWriting::unknown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<OpenHolder> holder;
        if (c.flags) {
            holder = std::make_unique<OpenHolder>(image, *c.flags);
            ASSERT_TRUE(holder->opened);
        }
        if (leases) {
            EXPECT_EQ(openForWritingByLease(fd), c.seen);
        }
        EXPECT_EQ(openForWritingInProc(uint64_t(info.st_dev), uint64_t(info.st_ino)), c.seen);
        EXPECT_EQ(openForWritingElsewhere(fd), c.seen);
    }
    ::close(fd);
    if (!leases)
        GTEST_SKIP() << "the lease was not tried: the test's temporary folder is on a file "
                        "system that gives no leases (the open files under /proc were)";
}

TEST_F(ImageSave, TheNewImageKeepsTheOwnerGroupAndModeOfTheOld) {
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chmod(image.c_str(), 0640), 0);
    // Root saves the image of another user, whose owner must still read it afterwards.
    if (root) {
        ASSERT_EQ(::chown(image.c_str(), 12345, 23456), 0);
    }
    const struct stat before = statOf(image);
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    const struct stat after = statOf(image);
    EXPECT_NE(after.st_ino, before.st_ino); // a new file took the old one's place
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(autoexec(), newText);
    expectNoCopies();
    if (!root)
        GTEST_SKIP() << "the owner part of this test needs root (to give the image to another "
                        "user, and to save as one who may not give files away): not run";

    // A user who may write the image (through its group) but not give a new file to its owner
    // keeps it as it is.
    const uid_t nobody = 65534;
    ASSERT_EQ(::chown(image.c_str(), 12345, nobody), 0);
    ASSERT_EQ(::chmod(image.c_str(), 0664), 0);
    ASSERT_EQ(::chmod(scratch.c_str(), 0777), 0);
    const std::string kept = readWholeFile(image);
    dialogs.notices.clear();
    int outcome = inChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            return 254;
        SaveOutcome result = save("x");
        return dialogs.notices == std::vector<SaveOutcome>{result} ? int(result) : 253;
    });
    EXPECT_EQ(outcome, int(SaveOutcome::ownerNotKept));
    EXPECT_TRUE(readWholeFile(image) == kept) << "the image changed";
    EXPECT_EQ(statOf(image).st_uid, 12345u);
    expectNoCopies();
}

// The checker's findings on the image before the save: damage (AUTOEXEC.BAT's chain running on
// into COMMAND.COM's, on a floppy and in a hard disk's partition) stops it, a finding that says
// nothing about the files (the dirty bit of a disk not cleanly let go) does not.
TEST_F(ImageSave, ADamagedFileSystemIsNotWrittenIntoAndTheNoticeSaysSo) {
    const std::string command(20000, 'C'), pristine = readWholeFile(image);
    const fs::path disk = scratch / "hd.img", staged = scratch / "COMMAND.COM";
    writeHost(staged, command);
    struct Case {
        const char* what;
        bool partitioned;
        bool crossLinked; // else the dirty bit is set
        SaveOutcome outcome;
    } cases[] = {
        {"cross-linked floppy", false, true, SaveOutcome::fileSystemDamaged},
        {"cross-linked partition", true, true, SaveOutcome::fileSystemDamaged},
        {"dirty bit", false, false, SaveOutcome::saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path volumeFile = image;
        uint64_t start = 0;
        std::string output;
        std::ofstream(image, std::ios::binary) << pristine;
        if (c.partitioned) {
            volumeFile = disk;
            start = 2048 * 512;
            fs::remove(disk);
            ASSERT_EQ(runTool({"truncate", "-s", "20M", disk.string()}, &output), 0);
            writeHost(scratch / "layout", "label: dos\nstart=2048, type=6\n");
            ASSERT_EQ(runTool({"sh", "-c", "sfdisk -q \"$0\" < \"$1\"", disk.string(),
                               (scratch / "layout").string()},
                              &output),
                      0)
                << output;
            fs::remove(scratch / "layout");
            ASSERT_EQ(runTool({"mkfs.fat", "-F", "16", "--offset=2048", disk.string()}, &output), 0)
                << output;
            writeHost(scratch / "old.bat", oldText);
            const std::string volume = disk.string() + "@@" + std::to_string(start);
            ASSERT_EQ(
                runTool({"mcopy", "-i", volume, (scratch / "old.bat").string(), "::/AUTOEXEC.BAT"},
                        &output),
                0);
            fs::remove(scratch / "old.bat");
        }
        const std::string volume =
            start ? volumeFile.string() + "@@" + std::to_string(start) : volumeFile.string();
        ASSERT_EQ(
            runTool({"mcopy", "-o", "-i", volume, staged.string(), "::/COMMAND.COM"}, &output), 0)
            << output;
        if (c.crossLinked) {
            FatEditor fat(volumeFile, start);
            uint32_t autoexec = fat.startOf("AUTOEXECBAT"), shell = fat.startOf("COMMAND COM");
            ASSERT_NE(autoexec, 0u);
            ASSERT_NE(shell, 0u);
            fat.setNext(autoexec, fat.next(shell));
            fat.save();
        } else {
            std::fstream boot(volumeFile, std::ios::in | std::ios::out | std::ios::binary);
            boot.seekp(std::streamoff(start + 0x25));
            boot.put(1);
        }
        std::string why;
        files.mapImage('C', ImageDrive::open(volumeFile.string(), c.partitioned ? 1 : 0, &why));
        ASSERT_TRUE(files.driveMapped('C')) << why;
        const std::string before = readWholeFile(volumeFile);
        dialogs.notices.clear();
        dialogs.shown.clear();
        EXPECT_EQ(save("x"), c.outcome);
        if (c.outcome == SaveOutcome::saved) {
            EXPECT_EQ(autoexec(), newText);
        } else {
            EXPECT_EQ(dialogs.notices, std::vector<SaveOutcome>{c.outcome});
            EXPECT_TRUE(readWholeFile(volumeFile) == before) << "the image changed";
        }
        std::string shell;
        runTool({"mtype", "-i", volume, "::/COMMAND.COM"}, &shell);
        EXPECT_TRUE(shell == command) << "COMMAND.COM changed";
        fs::remove(disk);
    }
    fs::remove(staged);
    expectNoCopies();
}

// Working copies a killed save left are removed; files of the user's that look like them, and a
// copy that a running save holds, are not.
TEST_F(ImageSave, TheCleanUpRemovesOnlyWorkingCopiesOfThisProgramsOwnForm) {
    const std::set<std::string> users = {
        ".boot.img.backup-2024.new", ".boot.img.abc.new",    ".boot.img.ABCDEFG.new",
        ".boot.img.AB-DEF.new",      ".boot.img.ABCDEF.old", "boot.img.ABCDEF.new",
        ".other.img.ABCDEF.new",
    };
    for (const std::string& name : users)
        writeHost(scratch / name, "the user's");
    fs::create_directory(scratch / ".boot.img.Dir123.new");
    writeHost(scratch / ".boot.img.Ab3dEf.new", "left by a killed save");
    writeHost(scratch / ".boot.img.XyZ123.new", "held by a running save");
    int held = ::open((scratch / ".boot.img.XyZ123.new").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    ::close(held);
    std::set<std::string> expected = users;
    expected.insert({"boot.img", "c", "d", ".boot.img.Dir123.new", ".boot.img.XyZ123.new"});
    EXPECT_EQ(namesIn(scratch), expected);
    for (const std::string& name : users)
        EXPECT_EQ(readWholeFile(scratch / name), "the user's") << name;
}

// Makes this process the root of a user and mount namespace of its own, where it may mount a
// small file system; false where the system allows none.
bool ownMountNamespace() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// The causes on the host side that the save once told as "the disk cannot take a new file": each
// gets its own notice. Each runs in a process of its own, whose environment it changes.
TEST_F(ImageSave, EachHostCauseOfAStoppedSaveHasItsOwnNotice) {
    const std::string before = readWholeFile(image);
    const fs::path aside = makeTempFolder("imagecause");
    const fs::path noTools = aside / "empty-bin", small = aside / "small";
    fs::create_directories(noTools);
    fs::create_directories(small);
    constexpr int noNamespace = 252;
    struct Case {
        const char* what;
        std::function<bool()> arrange; // in the child; false: it cannot be arranged here
        SaveOutcome outcome;
    } cases[] = {
        {"the temporary folder missing",
         [&] { return ::setenv("TMPDIR", (scratch / "gone").c_str(), 1) == 0; },
         SaveOutcome::noTempFolder},
        {"the disk tools missing", [&] { return ::setenv("PATH", noTools.c_str(), 1) == 0; },
         SaveOutcome::noDiskTools},
        {"no room for the working copy",
         [&] {
             // The image's folder is a small file system with no byte left.
             if (!ownMountNamespace() ||
                 ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m") != 0)
                 return false;
             const fs::path there = small / "boot.img";
             std::string output;
             if (runTool({"mkfs.fat", "-C", there.string(), "160"}, &output) != 0) return false;
             std::ofstream filler(small / "filler", std::ios::binary);
             const std::string block(4096, 'f');
             while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
             }
             std::string why;
             files.mapImage('C', ImageDrive::open(there.string(), 0, &why));
             image = there;
             return files.driveMapped('C');
         },
         SaveOutcome::noRoomForCopy},
    };
    bool namespacesMissing = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int status = inChild([&] {
            if (!c.arrange()) return noNamespace;
            const std::string then = readWholeFile(image);
            SaveOutcome result = save("x");
            if (readWholeFile(image) != then) return 251;
            return dialogs.notices == std::vector<SaveOutcome>{result} ? int(result) : 250;
        });
        if (status == noNamespace && c.outcome == SaveOutcome::noRoomForCopy) {
            namespacesMissing = true;
            continue;
        }
        EXPECT_EQ(status, int(c.outcome));
        EXPECT_TRUE(readWholeFile(image) == before) << "the image changed";
        expectNoCopies();
    }
    fs::remove_all(aside);
    if (namespacesMissing)
        GTEST_SKIP() << "no room for the working copy was not tried: this system gives a test "
                        "no mount namespace of its own to make a full file system in";
}

} // namespace
