// A save into AUTOEXEC.BAT on a drive that is a FAT disk image: the image holds the old or the
// new file, whole, and a clean file system, whatever happens to the save.
#include "tests/promptbuilder/model/imageSaveFixture.h"

#include <chrono>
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

// AUTOEXEC.BAT stays read-only, hidden or a system file through the save, as it was; the archive
// attribute is set, as on every file DOS writes, so that a backup takes the new file.
TEST_F(ImageSave, TheSaveKeepsTheFilesAttributes) {
    const struct {
        std::vector<std::string> set;
        std::string after; // as mattrib shows them, in its order
    } cases[] = {
        {{"-a"}, "A"},
        {{"+r"}, "AR"},
        {{"+h", "+s", "-a"}, "ASH"},
        {{"+r", "+h", "+s"}, "ASHR"},
    };
    std::string output;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        std::vector<std::string> argv = {"mattrib", "-i", image.string()};
        argv.insert(argv.end(), c.set.begin(), c.set.end());
        argv.push_back("::/AUTOEXEC.BAT");
        ASSERT_EQ(runTool(argv, &output), 0) << output;
        dialogs.shown.clear();
        EXPECT_EQ(save(c.after), SaveOutcome::saved);
        output.clear();
        ASSERT_EQ(runTool({"mattrib", "-i", image.string(), "::/AUTOEXEC.BAT"}, &output), 0);
        std::string letters;
        for (char ch : output.substr(0, output.find("::")))
            if (ch != ' ') letters += ch;
        EXPECT_EQ(letters, c.after);
        EXPECT_NE(autoexec().find(command(c.after)), std::string::npos) << autoexec();
        // Back to none, for the next case to set its own.
        ASSERT_EQ(
            runTool({"mattrib", "-i", image.string(), "-r", "-h", "-s", "+a", "::/AUTOEXEC.BAT"},
                    &output),
            0);
    }
    EXPECT_TRUE(clean());
    expectNoCopies();
}

// Unique files a program left in the image when it ended go at the next save; the user's files
// of the same form of name, beside AUTOEXEC.BAT, stay.
TEST_F(ImageSave, TheNextSaveRemovesOnlyThisProgramsLeftoversInTheImage) {
    std::string output;
    for (const char* name : {"KIV0BEEF.TMP", "kivabcde.tmp"}) {
        writeHost(scratch / "user.txt", "the user's");
        ASSERT_EQ(runTool({"mcopy", "-i", image.string(), (scratch / "user.txt").string(),
                           std::string("::/") + name},
                          &output),
                  0)
            << output;
    }
    std::filesystem::remove(scratch / "user.txt");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool made = files.createUnique("C:\\", temporaryNames) &&
                    files.createUnique("C:\\", temporaryNames);
        ::_exit(made ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto listing = [&] {
        std::string names;
        runTool({"mdir", "-a", "-b", "-i", image.string(), "::/"}, &names);
        return names;
    };
    const std::string before = listing();
    ASSERT_EQ(std::count(before.begin(), before.end(), '\n'), 5) << before;
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    EXPECT_EQ(autoexec(), newText);
    EXPECT_EQ(listing(), "::/AUTOEXEC.BAT\n::/KIV0BEEF.TMP\n::/kivabcde.tmp\n");
    for (const char* name : {"KIV0BEEF.TMP", "kivabcde.tmp"}) {
        output.clear();
        runTool({"mtype", "-i", image.string(), std::string("::/") + name}, &output);
        EXPECT_EQ(output, "the user's");
    }
    EXPECT_TRUE(clean());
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
    // One whole save in a child gives the time the kills land in (and a little after).
    const auto begun = std::chrono::steady_clock::now();
    pid_t timed = ::fork();
    ASSERT_GE(timed, 0);
    if (timed == 0) ::_exit(save("x") == SaveOutcome::saved ? 0 : 1);
    int timedStatus = 0;
    ASSERT_EQ(::waitpid(timed, &timedStatus, 0), timed);
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - begun);
    ASSERT_TRUE(WIFEXITED(timedStatus) && WEXITSTATUS(timedStatus) == 0);
    ASSERT_EQ(autoexec(), newText);
    {
        std::string output;
        writeHost(scratch / "old.bat", oldText);
        runTool({"mcopy", "-o", "-i", image.string(), (scratch / "old.bat").string(),
                 "::/AUTOEXEC.BAT"},
                &output);
        std::filesystem::remove(scratch / "old.bat");
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, int(saveTime.count() * 5 / 4));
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
    std::printf("a save took %d ms; kills: %d left the old file, %d the new\n",
                int(saveTime.count() / 1000), sawOld, sawNew);
}

} // namespace
