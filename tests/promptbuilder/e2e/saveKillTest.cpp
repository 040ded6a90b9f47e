// Saves of the real program killed at random moments: AUTOEXEC.BAT is always the old file or the
// new one, whole, and what the killed saves left in the folder goes at the next save, while the
// user's own files stay, also those whose names look alike.

#include "kivoranRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string marker = "REM   ********* Kivoran *********\r\n";

// About a megabyte, so that a save takes long enough to be killed in every part of it; the
// PROMPT command stands in the middle, so the copy goes on after its question.
std::string bigAutoexec(const std::string& prompt) {
    std::string text = "@ECHO OFF\r\n";
    for (int i = 0; i < 30000; ++i) {
        text += "SET V" + std::to_string(i) + "=" + std::string(size_t(5 + i % 40), 'a' + i % 26) +
                "\r\n";
        if (i == 15000) text += prompt;
    }
    return text;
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

TEST(SaveKillTest, KilledSavesLeaveAWholeFileAndTheNextSaveClearsUp) {
    KivoranRun run("SaveKilled");
    const std::string oldText = bigAutoexec("PROMPT $P$G\r\n");
    const std::string newText =
        bigAutoexec("\r\nREM  PROMPT $P$G\r\n" + marker + "PROMPT x\r\n\r\n");
    // The user's files, with names like the program's temporary ones but not of their form.
    const std::set<std::string> users = {"AUTOEXEC.BAT", "1A2B3C4D", "KIVNOTES.TMP", "KIV1234.TMP"};
    for (const std::string& name : users)
        std::ofstream(run.driveC / name, std::ios::binary) << "mine\r\n";
    // The about box, a change, Save, Yes, Yes to the old prompt, and out.
    const std::vector<std::string> script = {"key Esc", "type x",  "key Alt+S", "key Enter",
                                             "key y",   "key Esc", "key y"};
    auto startSave = [&](ChildProcess& child) {
        std::ofstream(run.driveC / "AUTOEXEC.BAT", std::ios::binary) << oldText;
        return run.start(child, script) && saveStarted(run.driveC, users);
    };

    // One whole save gives the time from its first file to its end.
    Clock::time_point begun;
    {
        ChildProcess child;
        ASSERT_TRUE(startSave(child));
        begun = Clock::now();
        ASSERT_EQ(child.waitExit(20000), 0);
    }
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begun);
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
}

} // namespace
