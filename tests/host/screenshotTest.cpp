// The screenshots a user takes with F12: numbered on from those already in the folder, so that a
// picture of an earlier run is never written over, and one that cannot be written is told.

#include "host/Host.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

Host& hostShootingInto(const fs::path& folder) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.shots = folder.string();
    return Host::start(settings);
}

TEST(ScreenshotTest, F12KeepsThePicturesAlreadyInTheFolder) {
    const fs::path folder = testOutputFolder() / testName();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "screenshot-001.png") << "an earlier run's picture";
    std::ofstream(folder / "screenshot-003.png") << "another";
    Host& machine = hostShootingInto(folder);
    machine.screenshotRequested();
    machine.screenshotRequested();
    EXPECT_EQ(readWholeFile(folder / "screenshot-001.png"), "an earlier run's picture");
    EXPECT_EQ(readWholeFile(folder / "screenshot-003.png"), "another");
    for (const char* written : {"screenshot-002.png", "screenshot-004.png"})
        EXPECT_EQ(readWholeFile(folder / written).substr(1, 3), "PNG") << written;
}

// A picture is moved into its place whole, so a reader never finds half of one under its name;
// one that cannot be moved there leaves nothing behind.
TEST(ScreenshotTest, APictureIsWholeUnderItsNameOrNotThere) {
    const fs::path folder = testOutputFolder() / testName();
    fs::remove_all(folder);
    fs::create_directories(folder / "taken.png");
    Host& machine = hostShootingInto(folder);
    EXPECT_FALSE(machine.screenshot("taken.png"));
    EXPECT_TRUE(fs::is_directory(folder / "taken.png"));
    EXPECT_TRUE(machine.screenshot("shot.png"));
    EXPECT_EQ(readWholeFile(folder / "shot.png").substr(1, 3), "PNG");
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"shot.png", "taken.png"}));
}

TEST(ScreenshotTest, OneThatCannotBeWrittenIsTold) {
    const fs::path folder = testOutputFolder() / testName();
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A file where the screenshot folder should be: nothing can be written into it.
    std::ofstream(folder / "not-a-folder") << "a file";
    Host& machine = hostShootingInto(folder / "not-a-folder");
    testing::internal::CaptureStderr();
    machine.screenshotRequested();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("The screenshot " + (folder / "not-a-folder/screenshot-001.png").string() +
                        " could not be written"),
              std::string::npos)
        << told;
}

} // namespace
