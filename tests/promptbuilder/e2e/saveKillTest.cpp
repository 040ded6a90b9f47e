// Saves of the real program killed at random moments, on a folder drive and on a disk image:
// AUTOEXEC.BAT is always the old file or the new one, whole, and what the killed saves left goes
// at the next save, while the user's own files beside AUTOEXEC.BAT stay, also those whose names
// look alike or have the very form of the program's temporary names.

#include "DosEmulator.h"
#include "kivoranRun.h"

#include "host/dos/ImageDrive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string marker = "REM   ********* Kivoran *********\r\n";

// About 33 bytes a line (a megabyte for 30000), so that a save takes long enough to be killed in
// every part of it; the PROMPT command stands in the middle, so the copy goes on after its
// question.
std::string bigAutoexec(const std::string& prompt, int lines = 30000) {
    std::string text = "@ECHO OFF\r\n";
    for (int i = 0; i < lines; ++i) {
        text += "SET V" + std::to_string(i) + "=" + std::string(size_t(5 + i % 40), 'a' + i % 26) +
                "\r\n";
        if (i == lines / 2) text += prompt;
    }
    return text;
}

// The names in the image's root, as mtools lists them.
std::set<std::string> namesInImage(const fs::path& image) {
    std::string listing;
    runTool({"mdir", "-a", "-b", "-i", image.string(), "::/"}, &listing);
    std::set<std::string> names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("::/", 0) == 0) names.insert(line.substr(3));
    return names;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Waits until the folder holds a name it did not hold before: the save has begun to write.
bool saveStarted(const fs::path& folder, const std::set<std::string>& before) {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (!before.count(entry.path().filename().string())) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
}

// The about box, a change, Save, Yes, Yes to the old prompt, and out.
const std::vector<std::string> saveScript = {"key Esc", "type x",  "key Alt+S", "key Enter",
                                             "key y",   "key Esc", "key y"};

// One whole save, from its first file to its end: the span the kills are spread over.
using SaveStart = std::function<bool(ChildProcess&)>;
void timeOneSave(const SaveStart& startSave, std::chrono::microseconds& took) {
    ChildProcess child;
    ASSERT_TRUE(startSave(child));
    const Clock::time_point begun = Clock::now();
    ASSERT_EQ(child.waitExit(20000), 0);
    took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begun);
}

TEST(SaveKillTest, KilledSavesLeaveAWholeFileAndTheNextSaveClearsUp) {
    KivoranRun run("SaveKilled");
    const std::string oldText = bigAutoexec("PROMPT $P$G\r\n");
    const std::string newText =
        bigAutoexec("\r\nREM  PROMPT $P$G\r\n" + marker + "PROMPT x\r\n\r\n");
    // The user's files, with names like the program's temporary ones, two of them of their very
    // form.
    const std::set<std::string> users = {"AUTOEXEC.BAT", "1A2B3C4D",     "KIVNOTES.TMP",
                                         "KIV1234.TMP",  "KIV0BEEF.TMP", "kivabcde.tmp"};
    for (const std::string& name : users)
        std::ofstream(run.driveC / name, std::ios::binary) << "mine\r\n";
    const SaveStart startSave = [&](ChildProcess& child) {
        std::ofstream(run.driveC / "AUTOEXEC.BAT", std::ios::binary) << oldText;
        return run.start(child, saveScript) && saveStarted(run.driveC, users);
    };

    std::chrono::microseconds saveTime{};
    ASSERT_NO_FATAL_FAILURE(timeOneSave(startSave, saveTime));
    ASSERT_EQ(run.driveFile("AUTOEXEC.BAT"), newText);
    ASSERT_EQ(namesIn(run.driveC), users);

    std::mt19937 random(20240521);
    std::uniform_int_distribution<int64_t> moment(0, saveTime.count());
    int keptOld = 0, leftBehind = 0; // kills after which the old file was there, a file was left
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE(kill);
        ChildProcess child;
        ASSERT_TRUE(startSave(child));
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        child.kill();
        const std::string now = run.driveFile("AUTOEXEC.BAT");
        ASSERT_TRUE(now == oldText || now == newText) << now.size() << " bytes";
        keptOld += now == oldText;
        leftBehind += namesIn(run.driveC).size() > users.size();
    }
    // Enough of the kills came in the middle of the copy to leave its file behind.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(leftBehind, 0);
    std::cout << "a save took " << saveTime.count() / 1000 << " ms; " << keptOld
              << " of 100 kills kept the old file, " << leftBehind << " left a file behind\n";

    ChildProcess child;
    ASSERT_TRUE(startSave(child));
    EXPECT_EQ(child.waitExit(20000), 0);
    EXPECT_EQ(run.driveFile("AUTOEXEC.BAT"), newText);
    EXPECT_EQ(namesIn(run.driveC), users);
    for (const std::string& name : users)
        if (name != "AUTOEXEC.BAT") {
            EXPECT_EQ(run.driveFile(name), "mine\r\n") << name;
        }
}

// The same on a floppy image as drive C. Every save is made in a working copy beside the image,
// so a killed one leaves that copy (which the next save removes) and never a temporary file in
// the image; the user's files in the image stay.
TEST(SaveKillTest, KilledSavesOnAnImageLeaveItWholeAndTheUsersFilesStay) {
    KivoranRun run("SaveKilledImage");
    const fs::path disk = run.folder / "disk", image = disk / "c.img";
    fs::create_directories(disk);
    std::string output;
    ASSERT_EQ(runTool({"mkfs.fat", "-C", image.string(), "1440"}, &output), 0) << output;
    const FatVolume volume{image};
    // Two of them fit the floppy at once, with room to spare.
    const std::string oldText = bigAutoexec("PROMPT $P$G\r\n", 6000);
    const std::string newText =
        bigAutoexec("\r\nREM  PROMPT $P$G\r\n" + marker + "PROMPT x\r\n\r\n", 6000);
    std::set<std::string> names = {"AUTOEXEC.BAT"};
    for (const char* name : {"KIV0BEEF.TMP", "kivabcde.tmp", "KIVNOTES.TMP", "1A2B3C4D"}) {
        ASSERT_TRUE(writeDosFile(volume, name, "mine\r\n"));
        names.insert(name);
    }
    ASSERT_TRUE(writeDosFile(volume, "AUTOEXEC.BAT", oldText));
    ASSERT_EQ(namesInImage(image), names);
    const std::vector<std::string> settings = {"DOSHOST_DRIVE_C=image:" + image.string()};
    // The save has begun when its working copy appears beside the image.
    const SaveStart startSave = [&](ChildProcess& child) {
        return run.start(child, saveScript, settings) && saveStarted(disk, namesIn(disk));
    };

    std::chrono::microseconds saveTime{};
    ASSERT_NO_FATAL_FAILURE(timeOneSave(startSave, saveTime));
    ASSERT_EQ(readDosFile(volume, "AUTOEXEC.BAT"), newText);
    ASSERT_TRUE(writeDosFile(volume, "AUTOEXEC.BAT", oldText));

    std::mt19937 random(20240612);
    std::uniform_int_distribution<int64_t> moment(0, saveTime.count());
    int keptOld = 0, copiesLeft = 0;
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE(kill);
        ChildProcess child;
        ASSERT_TRUE(startSave(child));
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        child.kill();
        const std::optional<std::string> now = readDosFile(volume, "AUTOEXEC.BAT");
        ASSERT_TRUE(now == oldText || now == newText) << (now ? now->size() : 0) << " bytes";
        ASSERT_EQ(namesInImage(image), names);
        keptOld += now == oldText;
        copiesLeft += namesIn(disk).size() > 1;
        if (now == newText) {
            ASSERT_TRUE(writeDosFile(volume, "AUTOEXEC.BAT", oldText));
        }
    }
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(copiesLeft, 0);
    std::cout << "a save on the image took " << saveTime.count() / 1000 << " ms; " << keptOld
              << " of 100 kills kept the old file, " << copiesLeft << " left a working copy\n";

    ChildProcess child;
    ASSERT_TRUE(startSave(child));
    EXPECT_EQ(child.waitExit(20000), 0);
    EXPECT_EQ(readDosFile(volume, "AUTOEXEC.BAT"), newText);
    EXPECT_EQ(namesInImage(image), names);
    for (const std::string& name : names)
        if (name != "AUTOEXEC.BAT") {
            EXPECT_EQ(readDosFile(volume, name), "mine\r\n") << name;
        }
    EXPECT_EQ(namesIn(disk), std::set<std::string>{"c.img"});
    std::string report;
    EXPECT_TRUE(fsckClean(volume, &report)) << report;
}

} // namespace
