// A save into AUTOEXEC.BAT on a drive that is a FAT disk image: the image holds the old or the
// new file, whole, and a clean file system, whatever happens to the save.
#include "tests/promptbuilder/model/imageSaveFixture.h"

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST_F(ImageSave, SaveReplacesTheCommandInsideTheImage) {
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    EXPECT_EQ(autoexec(), newText);
    EXPECT_TRUE(clean());
    expectNoCopies();
}

// What happens beside the image while a save runs: the copies made of it and the files renamed
// into its place.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder)
        : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~FolderWatch() { ::close(fd); }
    // The names created and the names renamed into, since the watch began.
    std::pair<std::vector<std::string>, std::vector<std::string>> events() const {
        std::vector<std::string> created, movedTo;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                (event->mask & IN_CREATE ? created : movedTo).emplace_back(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        return {created, movedTo};
    }

private:
    int fd;
};

// The whole save is made in one copy of the image, which takes the image's place once, at its
// end: until then the image is as it was, byte for byte, also while the user is asked about the
// old PROMPT (when the new file is being written beside the old one).
TEST_F(ImageSave, TheSaveCopiesTheImageOnceAndReachesItInOneRename) {
    const std::string before = readWholeFile(image);
    bool unchangedWhileAsked = false;
    dialogs.onAsk = [&] { unchangedWhileAsked = readWholeFile(image) == before; };
    FolderWatch watch(scratch);
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    const auto [created, movedTo] = watch.events();
    EXPECT_TRUE(unchangedWhileAsked);
    EXPECT_EQ(created.size(), 1u);
    EXPECT_EQ(movedTo, std::vector<std::string>{"boot.img"});
    EXPECT_EQ(autoexec(), newText);
    EXPECT_TRUE(clean());
    expectNoCopies();
}

// A save that stops half way (here: a read of the old file fails) leaves the image as it was,
// byte for byte, with no temporary file inside it.
TEST_F(ImageSave, AStoppedSaveLeavesTheImageAsItWas) {
    const std::string before = readWholeFile(image);
    dialogs.onAsk = [&] { dialogs.lastError = 0x0B; }; // a read fault the user cancelled
    EXPECT_EQ(save("x"), SaveOutcome::readFailed);
    EXPECT_EQ(readWholeFile(image), before);
    expectNoCopies();
}

// A drive set write-protected takes no save, and its image is not even copied.
TEST_F(ImageSave, AWriteProtectedDriveIsNeitherCopiedNorChanged) {
    const std::string before = readWholeFile(image);
    std::string why;
    files.mapImage('C', ImageDrive::open(image.string(), 0, &why), true);
    FolderWatch watch(scratch);
    EXPECT_NE(save("x"), SaveOutcome::saved);
    EXPECT_EQ(criticalCodes, std::vector<uint8_t>{0}); // write protection, cancelled
    EXPECT_EQ(watch.events().first, std::vector<std::string>{});
    EXPECT_EQ(readWholeFile(image), before);
}

// The holes of a sparse image (most of a big, fresh one) stay holes through the save.
TEST_F(ImageSave, ABigSparseImageStaysSparse) {
    const std::filesystem::path big = scratch / "big.img";
    std::string output;
    ASSERT_EQ(runTool({"mkfs.fat", "-C", big.string(), "262144"}, &output), 0) << output;
    std::string why;
    files.mapImage('C', ImageDrive::open(big.string(), 0, &why));
    ASSERT_TRUE(files.driveMapped('C')) << why;
    struct stat info;
    ASSERT_EQ(::stat(big.c_str(), &info), 0);
    const int64_t blocksBefore = info.st_blocks;
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    ASSERT_EQ(::stat(big.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 256 << 20);
    // A few clusters more for the new file and its directory entry, not a quarter gigabyte.
    EXPECT_LT((info.st_blocks - blocksBefore) * 512, 1 << 20);
    std::string saved;
    runTool({"mtype", "-i", big.string(), "::/AUTOEXEC.BAT"}, &saved);
    EXPECT_EQ(saved, command("x"));
    std::filesystem::remove(big);
    expectNoCopies();
}

TEST_F(ImageSave, LockedImageSaysTheDiskIsInUseAndChangesNothing) {
    std::string before = readWholeFile(image);
    int fd = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(save("x"), SaveOutcome::diskInUse);
    EXPECT_EQ(dialogs.notices, std::vector<SaveOutcome>{SaveOutcome::diskInUse});
    ::close(fd);
    EXPECT_EQ(readWholeFile(image), before);
    expectNoCopies();
}

// The process is killed at a random moment of the save, again and again; each time the image
// holds the old or the new AUTOEXEC.BAT, whole, on a clean file system, and the next save
// leaves no copy or temporary file behind.
TEST_F(ImageSave, ProcessKilledAtRandomMomentsLeavesOldOrNewWhole) {
    std::mt19937 random(20240611);
    // A save takes about a tenth of a second here; the kills land all over it and after it.
    std::uniform_int_distribution<int> delay(0, 150000);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        int after = delay(random);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            save("x");
            ::_exit(0);
        }
        ::usleep(useconds_t(after));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::string now = autoexec();
        EXPECT_TRUE(now == oldText || now == newText) << now;
        (now == oldText ? sawOld : sawNew)++;
        EXPECT_TRUE(clean());
        if (now == newText) {
            std::string output;
            std::filesystem::path bat = scratch / "old.bat";
            writeHost(bat, oldText);
            runTool({"mcopy", "-o", "-i", image.string(), bat.string(), "::/AUTOEXEC.BAT"},
                    &output);
            std::filesystem::remove(bat);
        }
    }
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    dialogs.shown.clear();
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    EXPECT_EQ(autoexec(), newText);
    expectNoCopies();
    std::string listing;
    runTool({"mdir", "-a", "-b", "-i", image.string(), "::/"}, &listing);
    EXPECT_EQ(listing, "::/AUTOEXEC.BAT\n");
    std::printf("kills: %d left the old file, %d the new\n", sawOld, sawNew);
}

} // namespace
