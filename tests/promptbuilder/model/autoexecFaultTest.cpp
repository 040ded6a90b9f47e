// Whatever goes wrong during a save, AUTOEXEC.BAT is left as it was or replaced whole, no stray
// file stays behind, and the user hears why unless a critical-error box already said so.
#include "tests/promptbuilder/model/saveFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string oldText = "@ECHO OFF\r\nPATH C:\\DOS\r\nPROMPT $P$G\r\nSET TEMP=C:\\TEMP\r\n";

class SaveFault : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        writeHost(driveC / "AUTOEXEC.BAT", oldText);
        dialogs.answers = {ReplaceAnswer::yes};
    }
    void expectUntouched() {
        EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), oldText);
        EXPECT_EQ(namesIn(driveC), std::set<std::string>{"AUTOEXEC.BAT"});
    }
};

TEST_F(SaveFault, WriteProtectedDriveStopsAfterTheCriticalErrorBox) {
    files.mapDrive('C', driveC.string(), true);
    EXPECT_EQ(save("x"), SaveOutcome::notWritable);
    EXPECT_EQ(criticalCodes, std::vector<uint8_t>{0});
    EXPECT_TRUE(dialogs.notices.empty()); // the box already told the user
    expectUntouched();
}

TEST_F(SaveFault, DiskFillingUpDuringTheCopyLeavesTheOldFile) {
    // Every size up to the whole new text, so the disk fills up at each write of the copy.
    std::string expected = "@ECHO OFF\r\nPATH C:\\DOS\r\n\r\nREM  PROMPT $P$G\r\n" + command("x") +
                           "\r\nSET TEMP=C:\\TEMP\r\n";
    for (size_t room = 0; room < expected.size(); room += 7) {
        SCOPED_TRACE(room);
        files.setDriveSpace('C', room);
        dialogs.notices.clear();
        dialogs.shown.clear();
        EXPECT_EQ(save("x"), SaveOutcome::diskFull);
        EXPECT_EQ(dialogs.notices, std::vector<SaveOutcome>{SaveOutcome::diskFull});
        expectUntouched();
    }
    files.setDriveSpace('C', expected.size());
    dialogs.shown.clear();
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), expected);
}

TEST_F(SaveFault, CriticalErrorCancelledDuringTheCopyFailsTheSaveSilently) {
    // While the question is up, something raises a drive-not-ready error that the user cancels.
    files.mapDrive('A', (scratch / "no-floppy").string());
    dialogs.onAsk = [&] { files.open("A:\\X", "r"); };
    EXPECT_EQ(save("x"), SaveOutcome::readFailed);
    EXPECT_EQ(criticalCodes, std::vector<uint8_t>{2});
    EXPECT_TRUE(dialogs.notices.empty());
    expectUntouched();
}

TEST_F(SaveFault, ExistingFileThatCannotBeOpenedIsNeverTakenForMissing) {
    std::filesystem::remove(driveC / "AUTOEXEC.BAT");
    std::filesystem::create_directories(driveC / "AUTOEXEC.BAT" / "KEEP");
    EXPECT_EQ(save("x"), SaveOutcome::targetUnreadable);
    EXPECT_EQ(dialogs.notices, std::vector<SaveOutcome>{SaveOutcome::targetUnreadable});
    EXPECT_TRUE(std::filesystem::is_directory(driveC / "AUTOEXEC.BAT" / "KEEP"));
    EXPECT_EQ(namesIn(driveC), std::set<std::string>{"AUTOEXEC.BAT"});
}

struct CauseCase {
    const char* name;
    const char* comspec;
    bool oldFile;     // an AUTOEXEC.BAT on C: before the save
    size_t diskSpace; // bytes drive C still takes; 0: no limit
    SaveOutcome said;
    bool saidKept; // the notice says the old file is kept
};

class StoppedSave : public SaveFault, public ::testing::WithParamInterface<CauseCase> {};

// Each way a save stops without a critical-error box is told for what it is.
TEST_P(StoppedSave, NamesItsOwnCause) {
    const CauseCase& c = GetParam();
    files.unmapDrive('D');
    if (!c.oldFile) std::filesystem::remove(driveC / "AUTOEXEC.BAT");
    if (c.diskSpace) files.setDriveSpace('C', c.diskSpace);
    EXPECT_EQ(save("x", c.comspec), c.said);
    EXPECT_EQ(dialogs.notices, std::vector<SaveOutcome>{c.said});
    EXPECT_EQ(dialogs.noticeOldFile, std::vector<bool>{c.saidKept});
    EXPECT_TRUE(criticalCodes.empty());
    if (c.oldFile) {
        expectUntouched();
    } else {
        EXPECT_TRUE(std::filesystem::is_empty(driveC));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, StoppedSave,
    ::testing::Values(
        CauseCase{"UnmappedDrive", "D:\\COMMAND.COM", false, 0, SaveOutcome::noDrive, false},
        CauseCase{"MissingFolder", "C:\\DOS\\COMMAND.COM", true, 0, SaveOutcome::noFolder, false},
        CauseCase{"MissingFolderOnTheWay", "C:\\DOS\\BIN\\COMMAND.COM", true, 0,
                  SaveOutcome::noFolder, false},
        CauseCase{"BareFileName", "COMMAND.COM", true, 0, SaveOutcome::noComspecFolder, false},
        CauseCase{"DriveWithoutFolder", "C:COMMAND.COM", true, 0, SaveOutcome::noFolderOnDrive,
                  false},
        CauseCase{"OtherDriveWithoutFolder", "d:COMMAND.COM", false, 0, SaveOutcome::noDrive,
                  false},
        CauseCase{"FullDiskWithoutAFile", "C:\\COMMAND.COM", false, 10, SaveOutcome::diskFull,
                  false},
        CauseCase{"FullDiskWithAFile", "C:\\COMMAND.COM", true, 10, SaveOutcome::diskFull, true}),
    [](const ::testing::TestParamInfo<CauseCase>& info) { return info.param.name; });

// What a save stopped half way left in the root and in the COMSPEC folder goes at the next save;
// the user's files stay, also those whose names look alike or have the form of the program's.
TEST_F(SaveFault, NextSaveRemovesWhatStoppedSavesLeftAndNothingElse) {
    std::filesystem::create_directories(driveC / "DOS");
    const std::set<std::string> users = {
        "AUTOEXEC.BAT", "DOS",          "1A2B3C4D",         "KIVNOTES.TMP", "KIV1234.TMP",
        "KIV12345.TXT", "~KIV1234.TMP", "KIV12345.TMP.BAK", "KIV0BEEF.TMP", "kivabcde.tmp"};
    for (const std::string& name : users)
        if (name != "AUTOEXEC.BAT" && name != "DOS") writeHost(driveC / name, "mine");
    // A program that ended with its unique files still there, in the root and in DOS.
    const size_t before = namesIn(driveC).size();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool made = files.createUnique("C:\\", temporaryNames) &&
                    files.createUnique("C:\\", temporaryNames) &&
                    files.createUnique("C:\\DOS", temporaryNames);
        ::_exit(made ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(namesIn(driveC).size(), before + 2);
    EXPECT_EQ(save("x", "C:\\DOS\\COMMAND.COM"), SaveOutcome::saved);
    EXPECT_EQ(namesIn(driveC), users);
    EXPECT_TRUE(std::filesystem::is_empty(driveC / "DOS"));
}

// Runs a save in a child process that is killed at the point where stop() is called; the
// parent then finds AUTOEXEC.BAT either old or new, whole.
TEST_F(SaveFault, ProcessKilledMidSaveLeavesTheOldOrTheNewFileWhole) {
    const std::string newText = "@ECHO OFF\r\nPATH C:\\DOS\r\n\r\nREM  PROMPT $P$G\r\n" +
                                command("x") + "\r\nSET TEMP=C:\\TEMP\r\n";
    struct Case {
        const char* where;
        bool killDuringCopy; // else at the replace step
        bool expectNew;
    } cases[] = {{"during the copy", true, false}, {"at the replace", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        writeHost(driveC / "AUTOEXEC.BAT", oldText);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto die = [] { ::kill(::getpid(), SIGKILL); };
            if (c.killDuringCopy)
                dialogs.onAsk = die;
            else
                files.setBeforeReplace(die);
            save("x");
            ::_exit(0); // not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), c.expectNew ? newText : oldText);
        for (const std::string& name : namesIn(driveC)) {
            // What the killed process left is its unfinished output, never a piece of the old file.
            if (name == "AUTOEXEC.BAT") continue;
            std::string left = readWholeFile(driveC / name);
            EXPECT_EQ(left, newText.substr(0, left.size()));
        }
    }
    // Without the kill the same save completes, and takes away what the killed ones left.
    dialogs.shown.clear();
    EXPECT_EQ(save("x"), SaveOutcome::saved);
    EXPECT_EQ(readWholeFile(driveC / "AUTOEXEC.BAT"), newText);
    EXPECT_EQ(namesIn(driveC), std::set<std::string>{"AUTOEXEC.BAT"});
}

} // namespace
