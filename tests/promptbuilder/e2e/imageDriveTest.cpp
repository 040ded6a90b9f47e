// The real program saving into a disk image that other programs use as users run them: Debian's
// DOS emulator holding the disk as its drive C (it takes no lock and writes the image in place,
// so a new image renamed over it would lose what DOS writes afterwards), and a machine without
// the disk tools the image drive runs.

#include "DosEmulator.h"
#include "kivoranRun.h"

#include "promptkit/screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Types a prompt, saves it, takes a shot of the notice the save ends with (the pointer out of
// its way), closes it and leaves.
std::vector<std::string> saveToNotice(const std::string& shot) {
    return {"key Esc",     "key Alt+P",    "type >",    "key Alt+S", "key y",
            "move 600 40", "shot " + shot, "key Enter", "key Esc",   "key y"};
}

// Whether the notice box in the middle of the screen shows the line.
bool noticeSays(const Shot& shot, const std::string& line) {
    return showsText(shot, line, pcBlack, 16, 140, 165, 500, 315);
}

const std::string oldAutoexec = "@ECHO OFF\r\nPATH C:\\;C:\\DOS\r\nPROMPT $P$G\r\n";

TEST(ImageDriveRun, TheDiskAnEmulatorHoldsIsNotReplacedAndWhatDosWritesLaterIsKept) {
    KivoranRun run("ImageHeldByTheEmulator");
    HardDisk disk{run.folder / "hd.img"};
    std::string why;
    ASSERT_TRUE(makeHardDisk(disk, &why)) << why;
    ASSERT_TRUE(writeDosFile(disk.volume(), "AUTOEXEC.BAT", oldAutoexec));

    // DOS tells the host that it holds the disk, waits while the program saves, then writes a
    // file of its own into it.
    std::vector<std::string> lines = {DosEmulator::tellHost("READY.TXT")};
    for (const std::string& line : DosEmulator::waitForHostFile("GO.TXT"))
        lines.push_back(line);
    lines.insert(lines.end(), {"echo hi > C:\\HELLO.TXT", DosEmulator::tellHost("DONE.TXT")});
    DosEmulator dos(run.folder);
    ASSERT_TRUE(dos.start(disk, lines, &why)) << why;
    ASSERT_TRUE(dos.waitForFile("READY.TXT", 30000)) << "the emulator did not mount the disk";
    const std::string before = readWholeFile(disk.image);

    RunResult result = run.run(saveToNotice("notice.png"), {}, "",
                               {"DOSHOST_DRIVE_C=image:" + disk.image.string()});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(noticeSays(run.shot("notice.png"), "in use by another program."));
    EXPECT_TRUE(readWholeFile(disk.image) == before) << "the image changed";
    for (const auto& entry : fs::directory_iterator(run.folder))
        EXPECT_NE(entry.path().filename().string().rfind(".hd.img.", 0), 0u)
            << "a working copy stayed: " << entry.path();

    std::ofstream(dos.signals() / "GO.TXT") << "go\r\n";
    ASSERT_TRUE(dos.waitForFile("DONE.TXT", 30000)) << "DOS did not write its file";
    dos.stop();
    EXPECT_EQ(readDosFile(disk.volume(), "HELLO.TXT"), "hi\r\n");
    EXPECT_EQ(readDosFile(disk.volume(), "AUTOEXEC.BAT"), oldAutoexec);
    std::string report;
    EXPECT_TRUE(fsckClean(disk.volume(), &report)) << report;
}

TEST(ImageDriveRun, WithoutTheDiskToolsTheDriveSaysSoAtStartAndTheSaveTellsWhy) {
    KivoranRun run("ImageWithoutDiskTools");
    const fs::path floppy = run.folder / "floppy.img", tools = run.folder / "bin";
    fs::create_directories(tools);
    std::string output;
    ASSERT_EQ(runTool({"mkfs.fat", "-C", floppy.string(), "1440"}, &output), 0) << output;
    ASSERT_TRUE(writeDosFile({floppy}, "AUTOEXEC.BAT", oldAutoexec));
    const std::string before = readWholeFile(floppy);

    // A PATH with none of the disk tools on it; the file system checker, which Debian keeps
    // where a user's PATH does not look, is still found.
    RunResult result =
        run.run(saveToNotice("notice.png"), {}, "",
                {"DOSHOST_DRIVE_C=image:" + floppy.string(), "PATH=" + tools.string()});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    std::istringstream said(result.errors);
    std::vector<std::string> errorLines;
    for (std::string line; std::getline(said, line);)
        errorLines.push_back(line);
    ASSERT_EQ(errorLines.size(), 1u) << result.errors;
    EXPECT_EQ(errorLines[0].rfind("DOSHOST_DRIVE_C: ", 0), 0u) << errorLines[0];
    EXPECT_NE(errorLines[0].find("package mtools,"), std::string::npos) << errorLines[0];
    const Shot notice = run.shot("notice.png");
    EXPECT_TRUE(noticeSays(notice, "The prompt was not saved: the disk tools"));
    EXPECT_TRUE(noticeSays(notice, "packages mtools and dosfstools."));
    EXPECT_TRUE(readWholeFile(floppy) == before) << "the image changed";
}

} // namespace
