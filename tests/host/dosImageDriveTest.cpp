/*
 * Checks that a drive kept in a FAT image file behaves like one kept in a host folder, and that
 * the image survives refusal, locking and competing writers. The first fixture runs each test on
 * both kinds through the same DosFiles calls. The second works on a small image alone and compares
 * its raw bytes before and after. Both run fsck.fat on the image at the end, and many checks count
 * the entries of the scratch folder to prove that no working copy is left. The tests need the
 * mkfs.fat, fsck.fat and mtools programs, and the last one sfdisk as well.
 */
#include "host/dos/DosFiles.h"
#include "host/dos/ImageDrive.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The test parameter: what drive C is made of.
enum class DriveKind { folder, image };

// Only the exit status counts; what the tool prints is dropped.
bool run(const std::vector<std::string>& argv) {
    std::string output;
    return runTool(argv, &output) == 0;
}

// A new FAT floppy image of kib KiB.
bool makeImage(const fs::path& path, int kib) {
    // With -C mkfs.fat creates the file itself, and the size is counted in blocks of 1024 bytes,
    // so kib is passed on unchanged.
    return run({"mkfs.fat", "-C", path.string(), std::to_string(kib)});
}

// With -n the check changes nothing, so damage is reported through the exit status and not
// repaired.
bool fsckClean(const fs::path& image) {
    return run({"fsck.fat", "-n", image.string()});
}

// Drive C as a folder or as a floppy image, with a folder DIR in it, so that the same table of
// cases runs on both; a critical-error handler records what it is asked and fails.
class DriveKindTest : public ::testing::TestWithParam<DriveKind> {
protected:
    void SetUp() override {
        scratch = makeTempFolder("dosimage");
        ASSERT_FALSE(scratch.empty());
        if (GetParam() == DriveKind::folder) {
            fs::create_directories(scratch / "c" / "DIR");
            files.mapDrive('C', (scratch / "c").string());
        } else {
            // Set for the image kind only. An empty path tells TearDown that there is no image to
            // check.
            image = scratch / "c.img";
            ASSERT_TRUE(makeImage(image, 1440));
            // mtools names the image given with -i by the drive "::", so this makes DIR in its
            // root without mounting anything.
            ASSERT_TRUE(run({"mmd", "-i", image.string(), "::/DIR"}));
            std::string why;
            files.mapImage('C', ImageDrive::open(image.string(), 0, &why));
            // A failed open is noticed here, with its reason taken from why.
            ASSERT_TRUE(files.driveMapped('C')) << why;
        }
        state = makeTempFolder("dosimage-state");
        files.recordTemporaryNamesIn((state / "temporary-names").string());
        // Unlike a handler with a list of answers, this one fails each time, so one failing
        // operation should raise one error. lastSeen keeps the extended error as it was when the
        // handler was asked.
        errors.setCriticalHandler([this](const CriticalError& error) {
            raised.push_back(error);
            lastSeen = errors.lastError();
            return CriticalAction::fail;
        });
    }
    void TearDown() override {
        if (!image.empty()) {
            // Runs after every test on the image kind, so each of them also checks that its
            // changes left a consistent file system.
            EXPECT_TRUE(fsckClean(image));
            // Every change went through a copy beside the image; none stays.
            EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
        }
        fs::remove_all(scratch);
        fs::remove_all(state);
    }

    // True only when open, write and close all succeed; the chain stops at the first failure. For
    // an image the close matters as much as the write, so its result is part of the answer.
    bool writeDos(std::string_view path, std::string_view mode, const std::string& bytes) {
        std::unique_ptr<DosFile> file = files.open(path, mode);
        return file && file->putString(bytes) && file->close();
    }
    // The marker returned for a failed open keeps a missing file apart from an empty one.
    std::string readDos(std::string_view path, std::string_view mode) {
        std::unique_ptr<DosFile> file = files.open(path, mode);
        if (!file) return "<open failed>";
        std::string out;
        for (int ch; (ch = file->getChar()) >= 0;)
            out += char(ch);
        return out;
    }

    fs::path scratch, image, state; // the record of temporary names is outside the image's folder
    DosErrors errors;
    // Takes errors in its constructor, so errors has to stay declared before it.
    DosFiles files{errors};
    std::vector<CriticalError> raised;
    ExtendedError lastSeen;
};

TEST_P(DriveKindTest, FilesWrittenReadBackWithDosRules) {
    ASSERT_TRUE(writeDos("C:\\autoexec.bat", "w", "@ECHO OFF\nPATH C:\\DOS\n"));
    // The binary read shows the bytes as stored: the text write turned each LF into CR LF on both
    // kinds of drive.
    EXPECT_EQ(readDos("C:\\AUTOEXEC.BAT", "rb"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    EXPECT_EQ(readDos("c:/Autoexec.Bat", "rt"), "@ECHO OFF\nPATH C:\\DOS\n");
    ASSERT_TRUE(writeDos("C:\\DIR\\..\\DIR\\NOTE.TXT", "wb", "a"));
    // Appending under the lower-case name must find the NOTE.TXT made above and not add a second
    // file. It then holds a, b and Ctrl-Z, and the text read below stops before the last.
    ASSERT_TRUE(writeDos("C:\\DIR\\note.txt", "ab", "b\x1A"));
    EXPECT_EQ(readDos("C:\\DIR\\NOTE.TXT", "rt"), "ab");
    {
        // The block ends the file's life without a call to close, and the change must still
        // arrive. One character has been read, so Z replaces the b at offset 1.
        std::unique_ptr<DosFile> file = files.open("C:\\DIR\\NOTE.TXT", "r+b");
        ASSERT_TRUE(file);
        EXPECT_EQ(file->getChar(), 'a');
        EXPECT_TRUE(file->putString("Z"));
    }
    EXPECT_EQ(readDos("C:\\DIR\\NOTE.TXT", "rb"), "aZ\x1A");
    EXPECT_TRUE(files.exists("C:\\dir\\note.txt"));
    EXPECT_FALSE(files.exists("C:\\DIR\\NONE.TXT"));
    EXPECT_TRUE(raised.empty());
}

// A directory lists its files and directories as stored; what is no directory gives DOS's error.
TEST_P(DriveKindTest, DirectoriesListTheirEntries) {
    ASSERT_TRUE(writeDos("C:\\AUTOEXEC.BAT", "wb", "x"));
    ASSERT_TRUE(writeDos("C:\\DIR\\NOTE.TXT", "wb", "y"));
    std::optional<std::vector<DriveEntry>> root = files.list("c:\\");
    ASSERT_TRUE(root);
    // A set, because the order of the entries is not part of what is promised. The flag in each
    // pair checks that DIR is reported as a directory and the file is not.
    std::set<std::pair<std::string, bool>> found;
    for (const DriveEntry& entry : *root)
        found.insert({entry.name, entry.directory});
    EXPECT_EQ(found,
              (std::set<std::pair<std::string, bool>>{{"AUTOEXEC.BAT", false}, {"DIR", true}}));
    std::optional<std::vector<DriveEntry>> dir = files.list("C:\\dir\\");
    // Exactly one entry: a FAT subdirectory also stores "." and "..", and these must not appear in
    // the list.
    ASSERT_TRUE(dir && dir->size() == 1);
    EXPECT_EQ(dir->front().name, "NOTE.TXT");
    // A missing name, a file and a folder below a missing one all give the same code. This differs
    // from open, where a missing last component is errFileNotFound.
    for (const char* notADirectory : {"C:\\NONE", "C:\\AUTOEXEC.BAT", "C:\\NONE\\DIR"}) {
        EXPECT_FALSE(files.list(notADirectory)) << notADirectory;
        EXPECT_EQ(errors.lastError().code, errPathNotFound) << notADirectory;
    }
    EXPECT_FALSE(files.list("Q:\\"));
    EXPECT_EQ(errors.lastError().code, errInvalidDrive);
    EXPECT_TRUE(raised.empty());
}

TEST_P(DriveKindTest, UniqueRenameRemoveAndReplace) {
    ASSERT_TRUE(writeDos("C:\\AUTOEXEC.BAT", "wb", "old"));
    std::string made;
    UniqueNameForm form{"KV", "TMP"};
    // Returns the file still open and puts its full DOS name in made. The form sets how the name
    // starts, here KV, so the first five characters are C:\KV.
    std::unique_ptr<DosFile> out = files.createUniqueFile("C:\\", "wb", &made, form);
    ASSERT_TRUE(out);
    EXPECT_EQ(made.substr(0, 5), "C:\\KV");
    EXPECT_TRUE(files.exists(made));
    // An open unique file is held; the one left by a stopped save is not.
    std::optional<std::string> left = files.createUnique("C:\\", form);
    // createUnique returns only a name, so nothing holds this file open, just as after a save that
    // was cut short.
    ASSERT_TRUE(left);
    // Both unique files match the form, but only the one not held is removed, hence the count of
    // 1. The file behind out must survive, since it is written and used below.
    EXPECT_EQ(files.removeLeftovers("C:\\", form), 1);
    EXPECT_FALSE(files.exists(*left));
    // The data is committed and the file closed before it takes the place of another, so the
    // replacement is complete when it gets its final name.
    EXPECT_TRUE(out->putString("new") && out->commit() && out->close());
    // rename refuses a target that exists, while replace, called next with the same two names,
    // takes it over. Afterwards the temporary name is gone and the old contents are lost.
    EXPECT_FALSE(files.rename(made, "C:\\AUTOEXEC.BAT"));
    EXPECT_EQ(errors.lastError().code, errAccessDenied);
    EXPECT_TRUE(files.replace(made, "C:\\autoexec.bat"));
    EXPECT_EQ(readDos("C:\\AUTOEXEC.BAT", "rb"), "new");
    EXPECT_FALSE(files.exists(made));
    EXPECT_TRUE(files.rename("C:\\AUTOEXEC.BAT", "C:\\DIR\\AUTO.OLD"));
    EXPECT_EQ(readDos("C:\\DIR\\AUTO.OLD", "rb"), "new");
    EXPECT_TRUE(files.remove("C:\\DIR\\AUTO.OLD"));
    EXPECT_FALSE(files.remove("C:\\DIR\\AUTO.OLD"));
    EXPECT_EQ(errors.lastError().code, errFileNotFound);
    EXPECT_TRUE(raised.empty());
}

// The expected codes stand once in the table and hold for both parameters, so a drive kind that
// reports a failure differently fails here.
TEST_P(DriveKindTest, FailuresGiveTheSameErrors) {
    ASSERT_TRUE(writeDos("C:\\FILE.TXT", "w", "x"));
    struct Case {
        const char* what;
        std::function<bool()> operation; // true when it succeeded
        uint16_t code;
    } cases[] = {
        {"missing file", [&] { return bool(files.open("C:\\NONE.TXT", "r")); }, errFileNotFound},
        {"missing folder", [&] { return bool(files.open("C:\\NODIR\\X", "w")); }, errPathNotFound},
        {"file as folder", [&] { return bool(files.open("C:\\FILE.TXT\\X", "r")); },
         errPathNotFound},
        {"folder as file", [&] { return bool(files.open("C:\\DIR", "r")); }, errAccessDenied},
        {"unique in missing folder", [&] { return bool(files.createUnique("C:\\NODIR")); },
         errPathNotFound},
        {"rename missing", [&] { return files.rename("C:\\NONE", "C:\\NEW"); }, errFileNotFound},
        {"remove missing", [&] { return files.remove("C:\\DIR\\NONE"); }, errFileNotFound},
        {"remove folder", [&] { return files.remove("C:\\DIR"); }, errAccessDenied},
        {"bad mode", [&] { return bool(files.open("C:\\FILE.TXT", "x")); }, errInvalidFunction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stale code from the previous case could otherwise satisfy the check.
        errors.clearLastError();
        EXPECT_FALSE(c.operation());
        EXPECT_EQ(errors.lastError().code, c.code);
    }
    EXPECT_TRUE(raised.empty());
}

TEST_P(DriveKindTest, ReadOnlyDriveIsWriteProtected) {
    // Written while the drive can still be changed; the mapping made below replaces this one with
    // a read-only mapping of the same contents.
    ASSERT_TRUE(writeDos("C:\\KEEP.TXT", "w", "keep"));
    if (GetParam() == DriveKind::folder) {
        files.mapDrive('C', (scratch / "c").string(), true);
    } else {
        std::string why;
        files.mapImage('C', ImageDrive::open(image.string(), 0, &why), true);
    }
    struct Case {
        const char* what;
        std::function<bool()> operation;
    } cases[] = {
        {"open w", [&] { return bool(files.open("C:\\KEEP.TXT", "w")); }},
        {"open r+", [&] { return bool(files.open("C:\\KEEP.TXT", "r+")); }},
        {"open a", [&] { return bool(files.open("C:\\NEW.TXT", "a")); }},
        {"remove", [&] { return files.remove("C:\\KEEP.TXT"); }},
        {"rename", [&] { return files.rename("C:\\KEEP.TXT", "C:\\GONE.TXT"); }},
        {"create unique", [&] { return bool(files.createUnique("C:\\")); }},
    };
    // Each refused write must ask the handler exactly once, which is why raised is emptied for
    // every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raised.clear();
        EXPECT_FALSE(c.operation());
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].code, 0);
        // Drives are numbered from A as 0, so C is 2.
        EXPECT_EQ(raised[0].drive, 2);
        EXPECT_EQ(lastSeen.code, errWriteProtect);
        EXPECT_EQ(lastSeen.locus, locusBlockDevice);
    }
    // Finding out that a file is missing needs no write.
    raised.clear();
    // The existence check comes before the write protection: although r+ asks for writing, a
    // missing file is simply not found and the handler is not asked.
    EXPECT_FALSE(files.open("C:\\NONE.TXT", "r+"));
    EXPECT_FALSE(files.remove("C:\\NONE.TXT"));
    EXPECT_EQ(errors.lastError().code, errFileNotFound);
    EXPECT_TRUE(raised.empty());
    // Nothing was made or renamed.
    EXPECT_FALSE(files.exists("C:\\NEW.TXT"));
    // NEW.TXT would come from the append and GONE.TXT from the rename.
    EXPECT_FALSE(files.exists("C:\\GONE.TXT"));
    EXPECT_EQ(readDos("C:\\KEEP.TXT", "r"), "keep");
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveKindTest,
                         ::testing::Values(DriveKind::folder, DriveKind::image),
                         [](const auto& info) {
                             // Ends the test names in Folder or Image, so a failure shows at once
                             // which kind of drive it concerns.
                             return info.param == DriveKind::folder ? "Folder" : "Image";
                         });

// Image drives only: the ways an image file itself refuses a change.
class ImageFileTest : public ::testing::Test {
protected:
    // An image of 160 KiB is small enough to fill with one write. It is mapped as drive A with one
    // file in it, which the later tests try to remove.
    void SetUp() override {
        scratch = makeTempFolder("dosimagefile");
        image = scratch / "small.img";
        ASSERT_TRUE(makeImage(image, 160));
        std::string why;
        files.mapImage('A', ImageDrive::open(image.string(), 0, &why));
        ASSERT_TRUE(files.driveMapped('A')) << why;
        std::unique_ptr<DosFile> file = files.open("A:\\AUTOEXEC.BAT", "wb");
        ASSERT_TRUE(file && file->putString("old") && file->close());
        // Taken after the file is in place, so a test that expects no change can compare the whole
        // image with it byte for byte.
        before = readWholeFile(image);
        errors.setCriticalHandler([this](const CriticalError& error) {
            raised.push_back(error);
            return CriticalAction::fail;
        });
    }
    void TearDown() override {
        // Also checks the image after a change that was refused or broken off.
        EXPECT_TRUE(fsckClean(image));
        fs::remove_all(scratch);
    }
    fs::path scratch, image;
    std::string before;
    DosErrors errors;
    DosFiles files{errors};
    std::vector<CriticalError> raised;
};

TEST_F(ImageFileTest, FullImageIsAShortWrite) {
    std::unique_ptr<DosFile> file = files.open("A:\\BIG.DAT", "wb");
    ASSERT_TRUE(file);
    // 200 KiB cannot fit into an image of 160 KiB, whatever the file system itself takes up.
    std::string block(200 * 1024, 'x');
    EXPECT_FALSE(file->write(block.data(), block.size()));
    // The program learns of the full disk from the file, and the critical handler is not involved.
    EXPECT_TRUE(file->diskFull());
    EXPECT_TRUE(raised.empty());
}

TEST_F(ImageFileTest, UnwritableImageIsWriteProtected) {
    ::chmod(image.c_str(), 0444);
    // The drive was mapped without the read-only flag, so the refusal comes from the permissions
    // of the image file. It is reported just as for a read-only mapping, with critical code 0 and
    // errWriteProtect.
    EXPECT_FALSE(files.open("A:\\NEW.TXT", "w"));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].code, 0);
    EXPECT_EQ(errors.lastError().code, errWriteProtect);
    EXPECT_EQ(readWholeFile(image), before);
}

// Both kinds of lock belong to the open file description and not to the process. A second open in
// this same process can therefore play the other program; an ordinary F_SETLK record lock would
// not conflict here.
TEST_F(ImageFileTest, ImageLockedByAnotherProgramIsInUseAndUnchanged) {
    struct Lock {
        const char* what;
        std::function<bool(int)> take;
    } locks[] = {
        {"whole-file lock", [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }},
        {"record lock",
         [](int fd) {
             // Zeroed because an open file description lock requires l_pid to be 0. The zero start
             // and length make it cover the whole file.
             struct flock lock {};
             lock.l_type = F_WRLCK;
             lock.l_whence = SEEK_SET;
             return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
         }},
    };
    for (const Lock& lock : locks) {
        SCOPED_TRACE(lock.what);
        int fd = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_TRUE(lock.take(fd));
        errors.clearLastError();
        // A locked image is reported as a sharing violation without asking the handler, and
        // nothing of the change may reach the file.
        EXPECT_FALSE(files.remove("A:\\AUTOEXEC.BAT"));
        EXPECT_EQ(errors.lastError().code, errSharingViolation);
        EXPECT_FALSE(files.createUnique("A:\\"));
        ::close(fd);
        EXPECT_EQ(readWholeFile(image), before);
        EXPECT_TRUE(raised.empty());
    }
}

// Changes held together: reading sees them at once, the image only at the end, all of them or
// none; a failed change, or another program writing the image in place or putting another file
// in its place meanwhile (which the working copy would undo), keeps the image as it was then.
TEST_F(ImageFileTest, HeldChangesReachTheImageTogetherOrNotAtAll) {
    // Declared outside the table because one case's lambda uses it. The lambda captures it by
    // reference and so sees the drive opened for the current round.
    std::shared_ptr<ImageDrive> drive;
    const std::string inPlace = "written in place";
    struct Case {
        const char* what;
        // Runs after the changes are made and before they are ended, the moment in which something
        // else can interfere.
        std::function<void()> between;
        bool keep;
        bool ended;     // what endChanges says
        uint16_t error; // the extended error it leaves when it fails
    } cases[] = {
        {"kept", [] {}, true, true, errNone},
        {"dropped", [] {}, false, true, errNone},
        {"a change failed",
         [&] {
             // Deleting a file that does not exist fails, and one failed change spoils the whole
             // set: endChanges must then return false even though it is asked to keep them.
             EXPECT_NE(drive->change({{"mdel", "::/NONE.TXT"}}), ImageDrive::Change::done);
         },
         true, false, errAccessDenied},
        {"written in place meanwhile",
         [&] {
             // Past the coarse clock's step, so that the write shows in the modification time.
             ::usleep(20000);
             int fd = ::open(image.c_str(), O_WRONLY | O_CLOEXEC);
             // The write lies inside the 160 KiB image, so the file's size stays the same and
             // cannot give the change away.
             ASSERT_EQ(::pwrite(fd, inPlace.data(), inPlace.size(), 100 * 1024),
                       ssize_t(inPlace.size()));
             ::close(fd);
         },
         true, false, errSharingViolation},
        {"another file put in its place meanwhile",
         [&] {
             // Built beside the image and renamed over it, so the path now leads to a different
             // file while the drive was opened on the earlier one. The rename also uses up
             // other.img, which keeps the count of entries at one.
             const fs::path other = scratch / "other.img";
             std::ofstream(other, std::ios::binary) << before << inPlace;
             fs::rename(other, image);
         },
         true, false, errSharingViolation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the image back to its first state, and the drive is then opened anew, so no case
        // builds on the one before.
        std::ofstream(image, std::ios::binary) << before;
        std::string why;
        drive = ImageDrive::open(image.string(), 0, &why);
        files.mapImage('A', drive);
        files.beginChanges('A');
        std::unique_ptr<DosFile> file = files.open("A:\\NEW.TXT", "wb");
        ASSERT_TRUE(file && file->putString("new") && file->close());
        ASSERT_TRUE(files.remove("A:\\AUTOEXEC.BAT"));
        // Reads during the collection must already see the held changes, while the image file
        // itself is still byte for byte the old one.
        EXPECT_TRUE(files.exists("A:\\NEW.TXT"));
        EXPECT_FALSE(files.exists("A:\\AUTOEXEC.BAT"));
        EXPECT_EQ(readWholeFile(image), before);
        c.between();
        // Taken after the interference, because a refused or dropped set must leave the image as
        // the other writer left it and not as it was at the start.
        const std::string then = readWholeFile(image);
        errors.clearLastError();
        // Dropping the changes on request counts as success, so that case expects true with no
        // error. Only a set that was to be kept and could not be returns false.
        EXPECT_EQ(files.endChanges('A', c.keep), c.ended);
        EXPECT_EQ(errors.lastError().code, c.error);
        // The collection is over whatever the outcome, so later changes are not held by mistake.
        EXPECT_FALSE(drive->collecting());
        if (c.keep && c.ended) {
            EXPECT_TRUE(files.exists("A:\\NEW.TXT"));
            EXPECT_FALSE(files.exists("A:\\AUTOEXEC.BAT"));
        } else {
            EXPECT_EQ(readWholeFile(image), then);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
        EXPECT_TRUE(raised.empty());
    }
}

// Two programs make unique files in one image at the same moment: each gets every file it asked
// for, no name twice, and the image keeps them all on a clean file system.
TEST_F(ImageFileTest, TwoProgramsMakingUniqueFilesAtOnceLoseNone) {
    // Small enough that the count of failures, which the child returns as its exit status, fits in
    // the eight bits that waitpid reports.
    constexpr int perProgram = 12;
    const UniqueNameForm form{"KV", "TMP"};
    std::vector<pid_t> children;
    std::vector<fs::path> lists;
    for (int program = 0; program < 2; ++program) {
        lists.push_back(scratch / ("names" + std::to_string(program)));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child builds its own DosFiles and opens the image itself, so it shares no drive
            // object with its sibling and they meet only at the image file.
            DosErrors ownErrors;
            DosFiles own{ownErrors};
            std::string why;
            own.mapImage('A', ImageDrive::open(image.string(), 0, &why));
            std::ofstream names(lists.back());
            int failed = 0;
            // Each name is flushed as soon as it is made because the child leaves through _exit,
            // which skips destructors and so would lose buffered text. It also keeps the child out
            // of the parent's TearDown.
            for (int i = 0; i < perProgram; ++i) {
                std::optional<std::string> made = own.createUnique("A:\\", form);
                if (made)
                    names << *made << "\n" << std::flush;
                else
                    ++failed;
            }
            ::_exit(failed);
        }
        children.push_back(child);
    }
    // Both children must have ended before their lists are read.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "unique files that could not be made";
    }
    std::set<std::string> made;
    for (const fs::path& list : lists) {
        std::ifstream in(list);
        // The first three characters, A:\, are cut off so that the bare name can be compared with
        // the listing below. insert reports false for a name already present, whichever program
        // made it.
        for (std::string name; std::getline(in, name);)
            EXPECT_TRUE(made.insert(name.substr(3)).second) << name << " was made twice";
        // The lists lie beside the image, so they have to go before the entries of the folder are
        // counted.
        fs::remove(list);
    }
    EXPECT_EQ(made.size(), size_t(2 * perProgram));
    std::string listing;
    ASSERT_TRUE(run({"mdir", "-b", "-i", image.string(), "::/"}));
    // mdir -b prints one full path per line, such as ::/NAME. Searching with the line end included
    // keeps a name from matching the start of a longer one.
    runTool({"mdir", "-b", "-i", image.string(), "::/"}, &listing);
    for (const std::string& name : made)
        EXPECT_NE(listing.find("::/" + name + "\n"), std::string::npos) << name << " is gone";
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
}

TEST(ImageDriveOpen, PartitionTableAndFilesThatAreNoImage) {
    fs::path scratch = makeTempFolder("dosimageopen");
    fs::path disk = scratch / "hd.img", text = scratch / "notes.txt";
    std::ofstream(text) << std::string(2048, 'x');
    ASSERT_TRUE(run({"truncate", "-s", "40M", disk.string()}));
    std::string layout = scratch / "layout";
    std::ofstream(layout) << "label: dos\nstart=2048, type=6\n";
    // The paths are passed as $0 and $1 and not pasted into the command, so the shell does not
    // split or interpret them.
    ASSERT_TRUE(run({"sh", "-c", "sfdisk -q \"$0\" < \"$1\"", disk.string(), layout}));
    // The offset is in sectors and must equal the start in the layout above, or the partition
    // would hold no file system.
    ASSERT_TRUE(run({"mkfs.fat", "--offset=2048", disk.string()}));
    std::string why;
    // Partition 1 names the file system directly, while 0 leaves the choice to open, which has to
    // find the same one. Writing a file proves that the drive works beyond being opened.
    for (int partition : {0, 1}) {
        std::shared_ptr<ImageDrive> drive = ImageDrive::open(disk.string(), partition, &why);
        ASSERT_TRUE(drive) << why;
        DosErrors errors;
        DosFiles files{errors};
        files.mapImage('C', drive);
        std::unique_ptr<DosFile> file = files.open("C:\\CONFIG.SYS", "w");
        ASSERT_TRUE(file && file->putString("FILES=30\n") && file->close());
    }
    EXPECT_FALSE(ImageDrive::open(disk.string(), 2, &why));
    // The text in why is made to follow the name of the image in a message, hence no capital
    // letter or subject.
    EXPECT_EQ(why, "has no partition 2");
    EXPECT_FALSE(ImageDrive::open(text.string(), 0, &why));
    EXPECT_EQ(why, "holds no FAT file system and no partition table");
    EXPECT_FALSE(ImageDrive::open((scratch / "none.img").string(), 0, &why));
    EXPECT_FALSE(ImageDrive::open(scratch.string(), 0, &why));
    EXPECT_EQ(why, "is a folder, not a disk image file");
    // A floppy whose boot sector is damaged: no sectors for its FAT, or fewer sectors in all
    // than its FAT and root folder take.
    const fs::path floppy = scratch / "fd.img";
    ASSERT_TRUE(run({"mkfs.fat", "-C", floppy.string(), "1440"}));
    // The sound floppy must open first, so that the refusals below can only come from the damage.
    EXPECT_TRUE(ImageDrive::open(floppy.string(), 0, &why)) << why;
    const std::pair<int, char> damages[] = {{22, 0}, {19, 1}}; // a 16-bit field's low byte
    for (const auto& [field, value] : damages) {
        // Opened for both reading and writing so that the file is not truncated; only the two
        // bytes of the field change.
        std::fstream image(floppy, std::ios::in | std::ios::out | std::ios::binary);
        image.seekp(field);
        // FAT fields are stored low byte first, so the value 1 is written as the bytes 1 and 0.
        const char bytes[2] = {value, 0};
        image.write(bytes, 2);
        // Closed before the drive is opened, since the two bytes may still be in the stream's
        // buffer until then.
        image.close();
        EXPECT_FALSE(ImageDrive::open(floppy.string(), 0, &why)) << field;
        EXPECT_EQ(why, "has a damaged FAT boot sector");
    }
    fs::remove_all(scratch);
}

} // namespace
