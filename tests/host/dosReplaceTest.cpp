// The services a safe save rests on: a unique file kept open, committing it, replacing a file in
// one step, a drive whose disk fills up, and the environment's COMSPEC.
#include "host/Host.h"
#include "host/dos/DosFiles.h"
#include "host/dos/DosServices.h"
#include "host/timer/TimerTick.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A set compares equal whatever order directory_iterator yields, which the standard leaves open.
// Folders are listed along with files, so a comparison with namesIn also catches a stray or
// vanished folder.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Maps two fresh host folders as drives C: and D:, so a test can act through DOS paths and then
// check the result directly on the host.
class DosReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = makeTempFolder("dosreplace");
        ASSERT_FALSE(scratch.empty());
        fs::create_directories(scratch / "c");
        fs::create_directories(scratch / "d");
        files.mapDrive('C', (scratch / "c").string());
        files.mapDrive('D', (scratch / "d").string());
        // The record of temporary names lies beside the folders c and d, not inside them, so it
        // never turns up in what namesIn lists for a drive.
        files.recordTemporaryNamesIn((scratch / "state" / "temporary-names").string());
        // Answering fail lets the failing call return to the test. The code is kept so that a test
        // can tell an ordinary refusal, which leaves criticalCodes empty, from one that went
        // through the critical handler.
        errors.setCriticalHandler([this](const CriticalError& error) {
            criticalCodes.push_back(error.code);
            return CriticalAction::fail;
        });
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Binary mode puts the bytes on disk exactly as given. The stream is a temporary, so the file
    // is flushed and closed when the statement ends and can be read or replaced right after. An
    // existing file is truncated, not made anew.
    void writeHost(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path scratch;
    // Must be declared before files, which is constructed from it: members are built in order of
    // declaration and destroyed in reverse.
    DosErrors errors;
    DosFiles files{errors};
    std::vector<uint8_t> criticalCodes;
};

TEST_F(DosReplaceTest, UniqueFileIsWrittenWhereItWasCreated) {
    std::string first, second;
    // The folder is given once with its backslash and once as a bare drive. Both must come back as
    // a full path from the root, and the two names must differ while both files are open.
    std::unique_ptr<DosFile> a = files.createUniqueFile("C:\\", "wt", &first);
    std::unique_ptr<DosFile> b = files.createUniqueFile("C:", "wb", &second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind("C:\\", 0), 0u);
    EXPECT_EQ(second.rfind("C:\\", 0), 0u);
    EXPECT_TRUE(a->putString("one\n"));
    EXPECT_TRUE(b->putString("two\n"));
    // Committing must leave the file open and usable, so the close after it still has to succeed.
    EXPECT_TRUE(a->commit());
    EXPECT_TRUE(a->close());
    EXPECT_TRUE(b->close());
    // The file opened with "wt" gained a CR before its LF, while the one opened with "wb" kept the
    // single byte.
    EXPECT_EQ(readWholeFile(*files.hostPath(first)), "one\r\n");
    EXPECT_EQ(readWholeFile(*files.hostPath(second)), "two\n");
    // Only modes that create a file make sense for a new one.
    EXPECT_FALSE(files.createUniqueFile("C:\\", "r", nullptr));
    EXPECT_FALSE(files.createUniqueFile("C:\\NODIR", "w", nullptr));
    EXPECT_EQ(errors.lastError().code, errPathNotFound);
}

TEST_F(DosReplaceTest, ReplaceTakesTheTargetsPlaceWholeInOneStep) {
    struct Case {
        const char* what;
        // The host's spelling of an existing name wins: replacing C:\AUTOEXEC.BAT over
        // autoexec.bat keeps the lower-case name. With nothing there, the new file gets the DOS
        // upper-case form even if the target was written in lower case.
        const char* existingName; // on the host, null for none
        const char* target;
        const char* finalName;
    } cases[] = {
        {"over an existing file", "AUTOEXEC.BAT", "C:\\AUTOEXEC.BAT", "AUTOEXEC.BAT"},
        {"over a name in another case", "autoexec.bat", "C:\\AUTOEXEC.BAT", "autoexec.bat"},
        {"where there was none", nullptr, "C:\\autoexec.bat", "AUTOEXEC.BAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the listing at the end shows what this case alone left
        // behind.
        fs::remove_all(scratch / "c");
        fs::create_directories(scratch / "c");
        if (c.existingName) writeHost(scratch / "c" / c.existingName, "old\r\n");
        std::string temp;
        std::unique_ptr<DosFile> out = files.createUniqueFile("C:\\", "wb", &temp);
        ASSERT_TRUE(out);
        ASSERT_TRUE(out->putString("new\r\n"));
        ASSERT_TRUE(out->close());
        // At the last moment before the rename the old file is whole and the new one complete.
        std::string seenOld, seenNew;
        // The hook runs inside replace and captures this round's locals by reference. It has to be
        // cleared before they go out of scope, or a later replace would call it with dangling
        // references.
        files.setBeforeReplace([&] {
            if (c.existingName) seenOld = readWholeFile(scratch / "c" / c.existingName);
            seenNew = readWholeFile(*files.hostPath(temp));
        });
        EXPECT_TRUE(files.replace(temp, c.target));
        files.setBeforeReplace({});
        EXPECT_EQ(seenOld, c.existingName ? "old\r\n" : "");
        EXPECT_EQ(seenNew, "new\r\n");
        // Exactly one name may remain: the temporary one is gone, and no second file stands beside
        // the target in another case.
        EXPECT_EQ(namesIn(scratch / "c"), std::set<std::string>{c.finalName});
        EXPECT_EQ(readWholeFile(scratch / "c" / c.finalName), "new\r\n");
    }
}

TEST_F(DosReplaceTest, ReplaceKeepsTheTargetsPermissions) {
    // Modes 0600 and 0744. Because they differ, a default mode given to newly created files could
    // match one of them at most, so the test cannot pass unless the target's mode is carried over.
    const fs::perms modes[] = {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::others_read};
    for (fs::perms mode : modes) {
        writeHost(scratch / "c" / "AUTOEXEC.BAT", "old\r\n");
        fs::permissions(scratch / "c" / "AUTOEXEC.BAT", mode);
        std::string temp;
        std::unique_ptr<DosFile> out = files.createUniqueFile("C:\\", "wb", &temp);
        // The && runs these in order, so the bytes are written and the file closed before replace
        // gets its name.
        ASSERT_TRUE(out && out->putString("new\r\n") && out->close());
        ASSERT_TRUE(files.replace(temp, "C:\\AUTOEXEC.BAT"));
        EXPECT_EQ(fs::status(scratch / "c" / "AUTOEXEC.BAT").permissions(), mode);
        EXPECT_EQ(readWholeFile(scratch / "c" / "AUTOEXEC.BAT"), "new\r\n");
    }
}

TEST_F(DosReplaceTest, ReplaceThatCannotHappenLeavesBothFiles) {
    writeHost(scratch / "c" / "AUTOEXEC.BAT", "old");
    writeHost(scratch / "d" / "NEW.TMP", "new");
    writeHost(scratch / "c" / "NEW.TMP", "new");
    // Both files exist here, so the refusal comes from the drives being different and not from a
    // missing file.
    EXPECT_FALSE(files.replace("D:\\NEW.TMP", "C:\\AUTOEXEC.BAT"));
    EXPECT_EQ(errors.lastError().code, errNotSameDevice);
    EXPECT_FALSE(files.replace("C:\\MISSING.TMP", "C:\\AUTOEXEC.BAT"));
    EXPECT_EQ(errors.lastError().code, errFileNotFound);
    fs::create_directories(scratch / "c" / "DIR");
    // A folder is no valid target, even though the source exists on the same drive.
    EXPECT_FALSE(files.replace("C:\\NEW.TMP", "C:\\DIR"));
    EXPECT_TRUE(criticalCodes.empty());
    // Mapping C again as read-only comes last, because the earlier refusals must be shown to raise
    // no critical error. The write now raises exactly one, code 0, which is DOS's write-protect
    // error.
    files.mapDrive('C', (scratch / "c").string(), true);
    EXPECT_FALSE(files.replace("C:\\NEW.TMP", "C:\\AUTOEXEC.BAT"));
    EXPECT_EQ(criticalCodes, std::vector<uint8_t>{0});
    EXPECT_EQ(readWholeFile(scratch / "c" / "AUTOEXEC.BAT"), "old");
    EXPECT_EQ(readWholeFile(scratch / "c" / "NEW.TMP"), "new");
    EXPECT_EQ(readWholeFile(scratch / "d" / "NEW.TMP"), "new");
}

// KIV, five hex digits as DOS writes them, .TMP.
bool isKivTemp(const std::string& name) {
    // Upper-case digits only. In KIV0BEEF.TMP the search starts at index 3, passes the five digits
    // and stops at the dot, index 8; a lower-case or missing digit stops it earlier. The length is
    // tested first because substr(8) throws on a name shorter than that.
    const std::string hex = "0123456789ABCDEF";
    return name.size() == 12 && name.rfind("KIV", 0) == 0 && name.substr(8) == ".TMP" &&
           name.find_first_not_of(hex, 3) == 8;
}

TEST_F(DosReplaceTest, OnlyTheProgramsOwnLeftoversGo) {
    // Given in lower case, yet the names made from it are in upper case, as isKivTemp requires.
    const UniqueNameForm form{"kiv", "tmp"};
    std::string heldPath;
    // One file is held open and the other is created by name alone, without a DosFile to keep it
    // open. That difference decides which of them the first removal takes.
    std::unique_ptr<DosFile> held = files.createUniqueFile("C:\\", "wb", &heldPath, form);
    std::optional<std::string> left = files.createUnique("C:\\", form);
    ASSERT_TRUE(held && left);
    const std::string heldName = heldPath.substr(3), leftName = left->substr(3);
    EXPECT_TRUE(isKivTemp(heldName)) << heldName;
    EXPECT_TRUE(isKivTemp(leftName)) << leftName;
    // Names that only look alike, a folder of the form, and the user's own files of the form in
    // either case: none of them is the program's.
    const std::set<std::string> users = {"KIVNOTES.TMP", "KIV1234.TMP",  "KIV12345.TXT",
                                         "1A2B3C4D",     "XKIV1234.TMP", "KIV123456.TMP",
                                         "KIVABCDE.TMP", "KIV0BEEF.TMP", "kiv0abcd.tmp"};
    for (const std::string& name : users)
        writeHost(scratch / "c" / name, "user's");
    // The loop made this one as a plain file; it is swapped for a folder, since a folder whose
    // name fits the form must survive too.
    fs::remove(scratch / "c" / "KIVABCDE.TMP");
    fs::create_directories(scratch / "c" / "KIVABCDE.TMP");

    // The file still open is another save at work.
    EXPECT_EQ(files.removeLeftovers("C:\\", form), 1);
    std::set<std::string> expected = users;
    expected.insert(heldName);
    EXPECT_EQ(namesIn(scratch / "c"), expected);
    ASSERT_TRUE(held->close());
    // Once closed, the file counts as a leftover although the process that made it is this one.
    // The files of another process that is still running are treated differently, as the next test
    // shows.
    EXPECT_EQ(files.removeLeftovers("C:", form), 1);
    EXPECT_EQ(namesIn(scratch / "c"), users);
    // Without a prefix every eight hex digits would count: nothing is taken for a leftover.
    EXPECT_EQ(files.removeLeftovers("C:\\", {}), 0);
    // A drive that was never mapped gives zero, and the check below shows that it raises no
    // critical error either.
    EXPECT_EQ(files.removeLeftovers("Q:\\", form), 0);
    EXPECT_EQ(namesIn(scratch / "c"), users);
    EXPECT_TRUE(criticalCodes.empty());
}

// What a program that ended left goes; a running program's unique file, open or closed, stays;
// and a user's file put under the name of a leftover the user removed is the user's.
TEST_F(DosReplaceTest, LeftoversAreTheFilesThatEndedProgramsMadeUnderTheirNames) {
    const UniqueNameForm form{"KIV", "TMP"};
    // One pipe carries the names from the child, the other the signal that lets it end. Together
    // they fix the order: files made, first removal, child gone, second removal.
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit. Returning instead would carry it on into the parent's part
    // of the test and into TearDown, which deletes the folder both share.
    if (child == 0) {
        // Two closed unique files, their names told to the parent; then it waits to be let go.
        std::string names;
        for (int i = 0; i < 2; ++i)
            names += files.createUnique("C:\\", form).value_or("?").substr(3);
        (void)!::write(fromChild[1], names.data(), names.size());
        char go;
        (void)!::read(toChild[0], &go, 1);
        ::_exit(0);
    }
    char names[24] = {};
    // Two names of 12 characters, 24 bytes in all. The read blocks until the child has made both
    // files, and so small a pipe write is atomic, so one read gets the whole of it.
    ASSERT_EQ(::read(fromChild[0], names, sizeof names), 24);
    const std::string first(names, 12), second(names + 12, 12);
    ASSERT_TRUE(isKivTemp(first) && isKivTemp(second)) << std::string(names, 24);
    // Both files are closed, but their maker is still blocked on its read and therefore running,
    // so nothing may go.
    EXPECT_EQ(files.removeLeftovers("C:\\", form), 0);
    EXPECT_EQ(namesIn(scratch / "c"), (std::set<std::string>{first, second}));

    ASSERT_EQ(::write(toChild[1], "g", 1), 1);
    int status = 0;
    // Waiting until the child has ended is what turns its files into leftovers; removing earlier
    // would race with its exit.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The user removed one leftover and made a file of the same name.
    fs::remove(scratch / "c" / second);
    writeHost(scratch / "c" / second, "user's");
    // The first name goes. The second is on record as well, but the file now under it is not the
    // one the child made, so a matching name alone is not enough.
    EXPECT_EQ(files.removeLeftovers("C:\\", form), 1);
    EXPECT_EQ(namesIn(scratch / "c"), std::set<std::string>{second});
    EXPECT_EQ(readWholeFile(scratch / "c" / second), "user's");
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        ::close(fd);
}

TEST_F(DosReplaceTest, FormsOfUniqueNamesAreCheckedAndRunOutOfNames) {
    // An eight-letter prefix leaves no room for a digit in an eight-character name, a hyphen is
    // not accepted in a prefix, and an extension has at most three characters.
    for (UniqueNameForm bad : {UniqueNameForm{"TOOLONGX", ""}, UniqueNameForm{"K-V", "TMP"},
                               UniqueNameForm{"KIV", "TEMP"}}) {
        EXPECT_FALSE(files.createUnique("C:\\", bad));
        EXPECT_EQ(errors.lastError().code, errInvalidFunction);
    }
    // One hex digit: sixteen names, each found once, then the folder is full of them.
    const UniqueNameForm tight{"ABCDEFG", "X"};
    std::set<std::string> made;
    for (int i = 0; i < 16; ++i) {
        std::optional<std::string> path = files.createUnique("D:\\", tight);
        ASSERT_TRUE(path) << i;
        made.insert(path->substr(3));
    }
    // The set drops duplicates, so sixteen entries prove that no name was handed out twice.
    EXPECT_EQ(made.size(), 16u);
    EXPECT_FALSE(files.createUnique("D:\\", tight));
    EXPECT_EQ(errors.lastError().code, errFileExists);
    EXPECT_EQ(namesIn(scratch / "d"), made);
}

TEST_F(DosReplaceTest, LimitedDriveFillsUpWithShortWrites) {
    files.setDriveSpace('C', 10);
    std::unique_ptr<DosFile> file = files.open("C:\\DATA.TXT", "wb");
    ASSERT_TRUE(file);
    // Six of the ten bytes are used here. The next write has six more but finds room for four, so
    // 789A reaches the disk and the call reports failure.
    EXPECT_TRUE(file->putString("123456"));
    EXPECT_FALSE(file->diskFull());
    EXPECT_FALSE(file->putString("789ABC"));
    EXPECT_TRUE(file->diskFull());
    EXPECT_TRUE(file->failed());
    EXPECT_TRUE(criticalCodes.empty()); // a full disk is no critical error
    file->close();
    EXPECT_EQ(readWholeFile(scratch / "c" / "DATA.TXT"), "123456789A");
    // Another drive and text mode's added CR count as what they are.
    std::unique_ptr<DosFile> other = files.open("D:\\OTHER.TXT", "wt");
    EXPECT_TRUE(other && other->putString("free\n"));
    // The limit counts bytes written from this call on: DATA.TXT already holds ten, yet three more
    // fit. In text mode "ab\n" is four bytes, a, b, CR and LF, so the LF is the one left out.
    files.setDriveSpace('C', 3);
    std::unique_ptr<DosFile> text = files.open("C:\\TEXT.TXT", "wt");
    EXPECT_FALSE(text->putString("ab\n"));
    EXPECT_TRUE(text->diskFull());
    text->close();
    EXPECT_EQ(readWholeFile(scratch / "c" / "TEXT.TXT"), "ab\r");
    // Without a value the limit is lifted, and appending to the file that had filled the drive
    // works again.
    files.setDriveSpace('C', std::nullopt);
    std::unique_ptr<DosFile> again = files.open("C:\\DATA.TXT", "ab");
    EXPECT_TRUE(again && again->putString("more"));
}

TEST(DosDriveSettingTest, PrefixesMapReadOnlyAndFullDrives) {
    fs::path scratch = makeTempFolder("drivesetting");
    ASSERT_FALSE(scratch.empty());
    HostSettings settings = HostSettings::headlessDefaults();
    // D takes four bytes, E is both read-only and full, and F names a folder that does not exist.
    // For E the write protection is what the open reports, and F answers as a drive that is not
    // ready.
    settings.drives['D'] = "full:4:" + scratch.string();
    settings.drives['E'] = "ro:full:0:" + scratch.string();
    settings.drives['F'] = scratch.string() + "/none";
    Host& machine = Host::start(settings);
    machine.errors.setCriticalHandler([](const CriticalError&) { return CriticalAction::fail; });
    std::unique_ptr<DosFile> file = machine.files.open("D:\\F.TXT", "wb");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->putString("12345"));
    EXPECT_TRUE(file->diskFull());
    EXPECT_FALSE(machine.files.open("E:\\G.TXT", "wb"));
    EXPECT_EQ(machine.errors.lastError().code, errWriteProtect);
    EXPECT_FALSE(machine.files.open("F:\\H.TXT", "wb"));
    EXPECT_EQ(machine.errors.lastError().code, errNotReady);
    // Closed while the host that opened it is still the current one, before another is started
    // with default settings.
    file.reset();
    Host::start(HostSettings::headlessDefaults());
    EXPECT_EQ(readWholeFile(scratch / "F.TXT"), "1234");
    // A prefix without its number names no folder: the host stops rather than map the drive
    // anywhere, and nothing is written.
    settings.drives['F'] = "full:x:" + scratch.string();
    // EXPECT_EXIT runs the start in a child process, so its exit with code 2 does not end the test
    // program. The pattern is matched against what the child wrote to standard error.
    EXPECT_EXIT(Host::start(settings), testing::ExitedWithCode(2),
                "^DOSHOST_DRIVE_F: full: takes a number of bytes");
    // F.TXT from drive D is the single entry, so neither the refused opens nor the failed start
    // left a file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
    fs::remove_all(scratch);
}

TEST(DosEnvironmentTest, ComspecIsAlwaysSet) {
    TimerTick timer;
    DosServices dos(6, 20, std::nullopt, timer);
    const char* saved = std::getenv("COMSPEC");
    // Copied at once, because the pointer from getenv may become invalid when the variable is
    // changed below.
    std::string keep = saved ? saved : "";
    ::unsetenv("COMSPEC");
    // The DosServices object was built before either change, so both answers show that the
    // environment is consulted at the call: the default when COMSPEC is unset, the set value
    // otherwise.
    EXPECT_EQ(dos.getEnv("COMSPEC"), "C:\\COMMAND.COM");
    ::setenv("COMSPEC", "D:\\DOS\\COMMAND.COM", 1);
    EXPECT_EQ(dos.getEnv("COMSPEC"), "D:\\DOS\\COMMAND.COM");
    if (saved)
        ::setenv("COMSPEC", keep.c_str(), 1);
    else
        ::unsetenv("COMSPEC");
}

} // namespace
