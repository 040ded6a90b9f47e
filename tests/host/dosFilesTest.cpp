/*
 * Exercises DosFiles and DosFile against real files in a scratch folder, comparing what the DOS
 * side reports with the bytes and names found on the host. The fixture maps drive C to a
 * subfolder, so the folders beside it serve as places a DOS path must not reach. Ordinary failures
 * are read from the shared DosErrors, while failures of the drive itself go through the critical
 * handler, which logs them in raised and replies from answers. A test therefore fills answers and
 * onCritical before the call that is to fail, and checks raised afterwards.
 */
#include "host/dos/DosFiles.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Parent folders are made first because an ofstream does not create them. Binary mode keeps CR LF
// and Ctrl-Z bytes as given, and an existing file is overwritten.
void writeHostFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch folder with drive C mapped to its "c" subfolder and a handler that records every
// critical error and answers from a list (fail once the list is used up).
class DosFilesTest : public ::testing::Test {
protected:
    // The handler is installed for each test, since gtest builds a new fixture object every time.
    // It captures this, so it works on the members below.
    void SetUp() override {
        scratch = makeTempFolder("dosfiles");
        ASSERT_FALSE(scratch.empty());
        driveC = scratch / "c";
        fs::create_directories(driveC);
        files.mapDrive('C', driveC.string());
        errors.setCriticalHandler([this](const CriticalError& error) {
            raised.push_back(error);
            // Copied while the handler runs, so a test can check that the extended error is
            // already set by the time the handler is asked.
            lastSeen = errors.lastError();
            // Runs before the answer is returned, so a test can change the disk first and a retry
            // then meets the new state.
            if (onCritical) onCritical();
            // The error was pushed above, so its index is the size less one: the first error takes
            // answers[0], and with one answer listed the second error gets fail.
            size_t n = raised.size() - 1;
            return n < answers.size() ? answers[n] : CriticalAction::fail;
        });
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the links some
    // tests make cannot carry the removal elsewhere.
    void TearDown() override { fs::remove_all(scratch); }

    // Reads to the end as the given mode sees it, so a text read stops at Ctrl-Z. A failed open
    // gives a marker string, which keeps it apart from an empty file.
    std::string readDos(std::string_view path, std::string_view mode) {
        std::unique_ptr<DosFile> file = files.open(path, mode);
        if (!file) return "<open failed>";
        std::string out;
        // The result stays an int until it is known not to be negative, because -1 means the end
        // and a char could not tell it from byte 0xFF.
        for (int ch; (ch = file->getChar()) >= 0;)
            out += char(ch);
        return out;
    }

    fs::path scratch, driveC;
    DosErrors errors;
    // Built from errors, which therefore has to be declared above it: members are initialized in
    // the order of declaration.
    DosFiles files{errors};
    std::vector<CriticalError> raised;
    std::vector<CriticalAction> answers;
    ExtendedError lastSeen;
    std::function<void()> onCritical;
};

// Lookup ignores case but reports the name as the host stores it. The cases also cover forward
// slashes, a path with no drive or leading backslash, and dot components inside a path.
TEST_F(DosFilesTest, ExistingNamesMatchWithoutRegardToCase) {
    writeHostFile(driveC / "autoexec.bat", "PROMPT $P$G\r\n");
    writeHostFile(driveC / "Dos" / "Command.Com", "cmd");
    struct Case {
        const char* dosPath;
        fs::path hostPath;
    } cases[] = {
        {"C:\\AUTOEXEC.BAT", driveC / "autoexec.bat"},
        {"c:/Autoexec.Bat", driveC / "autoexec.bat"},
        {"AUTOEXEC.BAT", driveC / "autoexec.bat"},
        {"\\DOS\\COMMAND.COM", driveC / "Dos" / "Command.Com"},
        {"C:\\DOS\\.\\..\\DOS\\command.com", driveC / "Dos" / "Command.Com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dosPath);
        // The host's spelling is expected, not the one asked for: \DOS\COMMAND.COM gives
        // Dos/Command.Com.
        EXPECT_EQ(files.hostPath(c.dosPath), c.hostPath.string());
        EXPECT_TRUE(files.exists(c.dosPath));
    }
    EXPECT_EQ(readDos("C:\\AUTOEXEC.BAT", "rt"), "PROMPT $P$G\n");
}

// The two parts of the path are treated differently: dos matches the existing folder Dos and keeps
// its spelling, while new.txt has no match and is created as NEW.TXT.
TEST_F(DosFilesTest, NewFilesAreCreatedUpperCaseInTheExistingFolder) {
    fs::create_directories(driveC / "Dos");
    std::unique_ptr<DosFile> file = files.open("c:\\dos\\new.txt", "w");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->putString("x\n"));
    EXPECT_TRUE(file->close());
    EXPECT_EQ(readWholeFile(driveC / "Dos" / "NEW.TXT"), "x\r\n");
}

// Surplus dot-dots stop at the drive's root, so C:\..\outside means a folder outside on C, which
// does not exist. A link is followed when its target is on the drive, as ALIAS is, and refused
// when it leads off it, as OUT does.
TEST_F(DosFilesTest, DotDotAndLinksNeverLeaveTheDrive) {
    writeHostFile(scratch / "outside" / "SECRET.TXT", "secret");
    writeHostFile(driveC / "INSIDE.TXT", "inside");
    fs::create_directories(driveC / "SUB");
    fs::create_directory_symlink(scratch / "outside", driveC / "OUT");
    fs::create_directory_symlink(driveC / "SUB", driveC / "ALIAS");
    // The target does not exist yet. A plain host open for writing would follow the link and
    // create it outside the drive.
    fs::create_symlink(scratch / "outside" / "NEW.TXT", driveC / "DANGLE.TXT");

    struct Case {
        const char* dosPath;
        const char* expect; // content read, or "<open failed>"
    } cases[] = {
        {"C:\\..\\..\\INSIDE.TXT", "inside"},
        {"..\\INSIDE.TXT", "inside"},
        {"C:\\SUB\\..\\..\\..\\..\\INSIDE.TXT", "inside"},
        {"C:\\ALIAS\\..\\INSIDE.TXT", "inside"},
        {"C:\\OUT\\SECRET.TXT", "<open failed>"},
        {"C:\\..\\outside\\SECRET.TXT", "<open failed>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dosPath);
        EXPECT_EQ(readDos(c.dosPath, "rb"), c.expect);
    }
    EXPECT_EQ(files.hostPath("C:\\OUT\\SECRET.TXT"), std::nullopt);
    // A path to a file that does not exist still gets a host path, here directly under the root
    // because both dot-dots are absorbed there.
    EXPECT_EQ(files.hostPath("C:\\..\\..\\X"), (driveC / "X").string());

    // Creating through a link that points off the drive must not make the file appear there.
    EXPECT_FALSE(files.open("C:\\OUT\\NEW.TXT", "w"));
    EXPECT_FALSE(files.open("C:\\DANGLE.TXT", "w"));
    // Both refused opens would have made this same file, so one check covers them.
    EXPECT_FALSE(fs::exists(scratch / "outside" / "NEW.TXT"));
    EXPECT_EQ(errors.lastError().code, errAccessDenied);
    EXPECT_TRUE(raised.empty());
}

TEST_F(DosFilesTest, TextModeTranslatesLineEndsBinaryModeKeepsBytes) {
    // The literal is split because D is a hex digit and would be read as part of \x1A. The length
    // is given explicitly: nine characters, counting the Ctrl-Z and the D after it.
    const std::string written("A\nB\r\n\rC\x1A"
                              "D",
                              9);
    struct Case {
        const char* mode;
        std::string onDisk;
        std::string readBack;
    } cases[] = {
        {"w+t",
         std::string("A\r\nB\r\r\n\rC\x1A"
                     "D",
                     11),
         "A\nB\r\n\rC"},
        {"w+",
         std::string("A\r\nB\r\r\n\rC\x1A"
                     "D",
                     11),
         "A\nB\r\n\rC"},
        {"w+b", written, written},
    };
    // Text writing puts a CR before each LF, even one that follows a CR, so nine characters become
    // eleven bytes. Reading turns each CR LF back into LF, keeps a lone CR, and stops at Ctrl-Z,
    // which drops the D.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::unique_ptr<DosFile> file = files.open("C:\\T.TXT", c.mode);
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->write(written.data(), written.size()));
        EXPECT_TRUE(file->close());
        EXPECT_EQ(readWholeFile(driveC / "T.TXT"), c.onDisk);
        // For "w+" index 2 is the terminating zero, so the read mode is plain "r", which is
        // expected to behave as text just as "w+" does.
        std::string readMode = std::string("r") + (c.mode[2] == 'b' ? "b" : "");
        EXPECT_EQ(readDos("C:\\T.TXT", readMode), c.readBack);
    }
}

TEST_F(DosFilesTest, CtrlZEndsATextReadForGood) {
    writeHostFile(driveC / "Z.TXT", "AB\x1A"
                                    "CD");
    std::unique_ptr<DosFile> file = files.open("C:\\Z.TXT", "rt");
    ASSERT_TRUE(file);
    char buffer[16];
    // Sixteen bytes are asked for and two come back: the Ctrl-Z is neither delivered nor skipped,
    // and CD stays out of reach of every later read. This counts as an end of file, not as a
    // failure.
    EXPECT_EQ(file->read(buffer, sizeof buffer), 2u);
    EXPECT_TRUE(file->atEnd());
    EXPECT_EQ(file->getChar(), -1);
    EXPECT_FALSE(file->getLine(buffer, sizeof buffer));
    EXPECT_FALSE(file->failed());
}

// A buffer of 4 holds three characters and the zero. So 12345 is split into 123 and 45 with its
// line end, ab and its line end fit exactly, and xyz is returned although no line end follows it.
TEST_F(DosFilesTest, GetLineStopsAfterLineEndOrAtSizeMinusOne) {
    writeHostFile(driveC / "L.TXT", "12345\r\nab\r\n\r\nxyz");
    std::unique_ptr<DosFile> file = files.open("C:\\L.TXT", "rt");
    ASSERT_TRUE(file);
    const char* expected[] = {"123", "45\n", "ab\n", "\n", "xyz"};
    for (const char* line : expected) {
        // Filled with a visible character so that the comparison passes only if getLine wrote the
        // terminating zero itself.
        char buffer[4] = {'#', '#', '#', '#'};
        ASSERT_TRUE(file->getLine(buffer, sizeof buffer)) << line;
        EXPECT_STREQ(buffer, line);
    }
    char buffer[4] = {'#'};
    EXPECT_FALSE(file->getLine(buffer, sizeof buffer));
    // At the end getLine also empties the buffer, so the '#' is gone and no earlier line can be
    // mistaken for a new one.
    EXPECT_STREQ(buffer, "");
}

// Reading and writing alternate here with no positioning call between them, so the stream itself
// has to keep one logical position.
TEST_F(DosFilesTest, UpdateStreamsSwitchBetweenReadingAndWriting) {
    writeHostFile(driveC / "U.TXT", "AAA\r\nBBB\r\n");
    std::unique_ptr<DosFile> file = files.open("C:\\U.TXT", "r+t");
    ASSERT_TRUE(file);
    char line[16];
    ASSERT_TRUE(file->getLine(line, sizeof line));
    EXPECT_STREQ(line, "AAA\n");
    // The line read took five bytes, AAA and CR LF, so Z goes to offset 5 over the first B, and
    // the next read continues at offset 6.
    EXPECT_TRUE(file->putChar('Z'));
    EXPECT_EQ(file->getChar(), 'B');
    EXPECT_TRUE(file->close());
    EXPECT_EQ(readWholeFile(driveC / "U.TXT"), "AAA\r\nZBB\r\n");

    file = files.open("C:\\U.TXT", "a+");
    ASSERT_TRUE(file);
    // An append stream starts reading at the front of the file, yet the write after it goes to the
    // end.
    EXPECT_EQ(file->getChar(), 'A');
    EXPECT_TRUE(file->putString("C\n"));
    // Destroying the file without close must still bring the pending text to disk.
    file.reset();
    EXPECT_EQ(readWholeFile(driveC / "U.TXT"), "AAA\r\nZBB\r\nC\r\n");
}

// The folder may be given with or without a trailing backslash, and a bare drive stands for its
// root here. Each call leaves an empty file behind, which is what reserves the name.
TEST_F(DosFilesTest, CreateUniqueRenameAndRemove) {
    fs::create_directories(driveC / "Dos");
    std::optional<std::string> first = files.createUnique("C:\\DOS");
    std::optional<std::string> second = files.createUnique("C:\\DOS\\");
    std::optional<std::string> inRoot = files.createUnique("C:");
    ASSERT_TRUE(first && second && inRoot);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->substr(0, 7), "C:\\DOS\\");
    EXPECT_EQ(second->substr(0, 7), "C:\\DOS\\");
    EXPECT_EQ(inRoot->substr(0, 3), "C:\\");
    for (const std::string* path : {&*first, &*second, &*inRoot}) {
        std::string name = path->substr(path->rfind('\\') + 1);
        EXPECT_EQ(name.size(), 8u) << *path;
        EXPECT_EQ(name.find('.'), std::string::npos) << *path;
        ASSERT_TRUE(files.hostPath(*path)) << *path;
        EXPECT_EQ(fs::file_size(*files.hostPath(*path)), 0u) << *path;
    }

    writeHostFile(driveC / "autoexec.bat", "old");
    // A rename never replaces an existing file.
    EXPECT_FALSE(files.rename(*first, "C:\\AUTOEXEC.BAT"));
    EXPECT_EQ(errors.lastError().code, errAccessDenied);
    EXPECT_TRUE(files.exists(*first));
    EXPECT_EQ(readWholeFile(driveC / "autoexec.bat"), "old");

    // The move crosses folders and follows the rule for new names: dos finds Dos, and auto.old is
    // stored as AUTO.OLD.
    EXPECT_TRUE(files.rename("C:\\AUTOEXEC.BAT", "C:\\dos\\auto.old"));
    EXPECT_EQ(readWholeFile(driveC / "Dos" / "AUTO.OLD"), "old");
    EXPECT_FALSE(files.exists("C:\\AUTOEXEC.BAT"));
    EXPECT_TRUE(files.remove("C:\\DOS\\AUTO.OLD"));
    EXPECT_FALSE(fs::exists(driveC / "Dos" / "AUTO.OLD"));
    EXPECT_FALSE(files.remove("C:\\DOS\\AUTO.OLD"));
    EXPECT_EQ(errors.lastError().code, errFileNotFound);
    EXPECT_TRUE(raised.empty());
}

// These failures belong to the request and not to the drive, so the program gets only an error
// code and the handler stays unasked. A missing last component and a missing folder above it give
// different codes.
TEST_F(DosFilesTest, OrdinaryFailuresSetTheErrorWithoutTheHandler) {
    writeHostFile(driveC / "FILE.TXT", "x");
    fs::create_directories(driveC / "DIR");
    ASSERT_EQ(::mkfifo((driveC / "PIPE").c_str(), 0600), 0);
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
        // A pipe would never end a read (or, opened one way, never open); no DOS file is one.
        {"pipe for update", [&] { return bool(files.open("C:\\PIPE", "r+b")); }, errAccessDenied},
        {"pipe for reading", [&] { return bool(files.open("C:\\PIPE", "rt")); }, errAccessDenied},
        {"pipe for writing", [&] { return bool(files.open("C:\\PIPE", "w")); }, errAccessDenied},
        {"unmapped drive", [&] { return bool(files.open("Q:\\X.TXT", "r")); }, errInvalidDrive},
        {"unique in missing folder", [&] { return bool(files.createUnique("C:\\NODIR")); },
         errPathNotFound},
        {"rename missing", [&] { return files.rename("C:\\NONE", "C:\\NEW"); }, errFileNotFound},
        {"bad mode", [&] { return bool(files.open("C:\\FILE.TXT", "x")); }, errInvalidFunction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each operation so that a code left by the case before cannot pass for
        // this one's. The operations are lambdas for that reason: they run here and not while the
        // table is built.
        errors.clearLastError();
        EXPECT_FALSE(c.operation());
        EXPECT_EQ(errors.lastError().code, c.code);
    }
    EXPECT_TRUE(raised.empty());
}

// The drive is mapped to a folder that does not exist, which stands for a drive with no disk in
// it. Retry repeats the attempt and raises the error again, so retry followed by fail gives two
// entries.
TEST_F(DosFilesTest, EmptyFloppyIsNotReadyAndRetryLooksAgain) {
    fs::path floppy = scratch / "floppy";
    files.mapDrive('A', floppy.string());

    answers = {CriticalAction::retry, CriticalAction::fail};
    EXPECT_FALSE(files.open("A:\\DATA.TXT", "rt"));
    ASSERT_EQ(raised.size(), 2u);
    for (const CriticalError& error : raised) {
        EXPECT_EQ(error.code, 2);
        EXPECT_EQ(error.drive, 0);
        EXPECT_FALSE(error.device);
        EXPECT_EQ(error.ax & 0xFF, 0);
    }
    EXPECT_EQ(lastSeen.code, errNotReady);
    EXPECT_EQ(lastSeen.locus, locusBlockDevice);
    EXPECT_EQ(errors.lastError().code, errNotReady);

    // The disk goes in while the box is up: the retry finds it.
    raised.clear();
    answers = {CriticalAction::retry};
    // Creates the folder and the file while the first error is being handled. The retry then
    // succeeds, which is why only one error is recorded.
    onCritical = [&] { writeHostFile(floppy / "DATA.TXT", "disk\r\n"); };
    EXPECT_EQ(readDos("A:\\DATA.TXT", "rt"), "disk\n");
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(DosFilesTest, EveryActionButRetryFailsTheCall) {
    files.mapDrive('A', (scratch / "floppy").string());
    for (CriticalAction action :
         {CriticalAction::ignore, CriticalAction::abort, CriticalAction::fail}) {
        raised.clear();
        answers = {action};
        EXPECT_FALSE(files.exists("A:\\X"));
        EXPECT_EQ(raised.size(), 1u);
    }
    // With no handler set the call fails just the same, and the extended error still tells why.
    errors.setCriticalHandler({});
    EXPECT_FALSE(files.open("A:\\X", "r"));
    EXPECT_EQ(errors.lastError().code, errNotReady);
}

TEST_F(DosFilesTest, CriticalErrorInsideTheHandlerFailsAtOnce) {
    files.mapDrive('A', (scratch / "floppy").string());
    // Starts as true so that the check below proves the inner open really ran and failed.
    bool innerOpened = true;
    onCritical = [&] {
        onCritical = nullptr;
        innerOpened = bool(files.open("A:\\OTHER.TXT", "r"));
    };
    answers = {CriticalAction::fail};
    EXPECT_FALSE(files.open("A:\\X.TXT", "r"));
    EXPECT_FALSE(innerOpened);
    // Only the outer error reached the handler. The one raised while it was running failed
    // directly, which keeps a handler that uses files from calling itself without end.
    EXPECT_EQ(raised.size(), 1u);
}

// On Linux /dev/full can be opened but refuses each write for lack of space. The failure must show
// in the result of putString and in failed().
TEST_F(DosFilesTest, FullDiskIsAShortWriteNotACriticalError) {
    std::unique_ptr<DosFile> file = files.openHost("/dev/full", "wb");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->putString("data"));
    EXPECT_TRUE(file->failed());
    EXPECT_TRUE(raised.empty());
}

// openHost takes a host path and no drive, yet it matches the file name without regard to case,
// translates line ends and sets the same error codes.
TEST_F(DosFilesTest, HostFilesFollowTheSameRules) {
    writeHostFile(scratch / "prog" / "quorvane.dat", "Q1\r\n1\r\n2\r\n");
    std::unique_ptr<DosFile> file =
        files.openHost((scratch / "prog" / "QUORVANE.DAT").string(), "rt");
    ASSERT_TRUE(file);
    char line[200];
    ASSERT_TRUE(file->getLine(line, sizeof line));
    EXPECT_STREQ(line, "Q1\n");
    EXPECT_FALSE(files.openHost((scratch / "nodir" / "X").string(), "r"));
    EXPECT_EQ(errors.lastError().code, errPathNotFound);
}

} // namespace
