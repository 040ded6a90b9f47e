// A start from the desktop's menu (--desktop), as the menu entry makes it: printouts land in the
// program's data folder and screenshots in the user's pictures folder unless the settings name
// others, the folders the program makes there are the user's alone, and a message the program
// stops with is shown in a message box of the desktop's own as well as printed.

#include "kivoranRun.h"
#include "x11Windows.h"

#include "tests/support/realWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Closes the about box, prints the help, takes a screenshot and leaves.
const std::vector<std::string> printAndShoot = {"key Esc",        "key F1",  "key Alt+P", "key Esc",
                                                "shot shown.png", "key Esc", "key y"};

struct PlacesCase {
    const char* name;
    bool userDirsNamePictures;         // user-dirs.dirs names ~/Bilder as the pictures folder
    bool homePictures;                 // ~/Pictures exists
    std::vector<std::string> settings; // NAME=value, @ for the run's folder
    std::string shotsIn;               // under the run's folder
    std::string printedTo;             // under the run's folder
};

const PlacesCase placesCases[] = {
    {"PicturesFolderTheUserNamed", true, true, {}, "home/Bilder", "data/kivoran/PRN.TXT"},
    {"PicturesInTheHomeFolder", false, true, {}, "home/Pictures", "data/kivoran/PRN.TXT"},
    {"NoPicturesFolder", false, false, {}, "data/kivoran", "data/kivoran/PRN.TXT"},
    {"TheSettingsWin",
     true,
     true,
     {"DOSHOST_SHOTS=@/shots", "DOSHOST_PRINTER=file:@/printed.txt"},
     "shots",
     "printed.txt"},
};

std::string filled(std::string text, const fs::path& folder) {
    for (size_t at; (at = text.find('@')) != std::string::npos;)
        text.replace(at, 1, folder.string());
    return text;
}

unsigned modeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0u;
}

class DesktopPlacesTest : public testing::TestWithParam<PlacesCase> {};

TEST_P(DesktopPlacesTest, PrintoutsAndScreenshotsGoWhereADesktopUserLooks) {
    const PlacesCase& c = GetParam();
    if (c.userDirsNamePictures && !onPath("xdg-user-dir"))
        GTEST_SKIP() << "xdg-user-dir is not installed";
    KivoranRun run(std::string("DesktopPlaces-") + c.name);
    // The same printout from a terminal start, to the printer the run names.
    KivoranRun terminal(std::string("DesktopPlaces-") + c.name + "-Terminal");
    ASSERT_EQ(terminal.run(printAndShoot).exitCode, 0);
    ASSERT_FALSE(terminal.printed().empty());

    const fs::path home = run.folder / "home";
    fs::create_directories(home / "Bilder");
    if (c.homePictures) fs::create_directories(home / "Pictures");
    fs::create_directories(run.folder / "config");
    if (c.userDirsNamePictures)
        std::ofstream(run.folder / "config/user-dirs.dirs")
            << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::vector<std::string> env =
        headlessRunSettings(run.folder, printAndShoot, KivoranRun::fixedTime);
    // Neither a printer nor a screenshot folder is set, unless the case sets them.
    env.insert(env.end(), {"DOSHOST_SHOTS=", "DOSHOST_PRINTER=", "HOME=" + home.string(),
                           "XDG_DATA_HOME=" + (run.folder / "data").string(),
                           "DOSHOST_DRIVE_C=" + run.driveC.string(),
                           "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="});
    for (const std::string& s : c.settings)
        env.push_back(filled(s, run.folder));
    RunResult result = runToEnd(
        {"/usr/bin/env", "-C", "/", "-u", "PROMPT", KIVORAN_PATH, "--desktop"}, env, run.folder);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");

    EXPECT_TRUE(fs::exists(run.folder / c.shotsIn / "shown.png")) << c.shotsIn;
    EXPECT_EQ(readWholeFile(run.folder / c.printedTo), terminal.printed()) << c.printedTo;
    // The data folder is made only when something goes there, the user's alone, as is the
    // folder above it that did not exist either.
    const bool dataUsed = c.printedTo.rfind("data/", 0) == 0 || c.shotsIn.rfind("data/", 0) == 0;
    EXPECT_EQ(fs::exists(run.folder / "data/kivoran"), dataUsed);
    if (dataUsed) {
        EXPECT_EQ(modeOf(run.folder / "data"), 0700u);
        EXPECT_EQ(modeOf(run.folder / "data/kivoran"), 0700u);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, DesktopPlacesTest, testing::ValuesIn(placesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A desktop start that stops with a message: a settings line the program cannot read, or a DOS
// too old. The message is printed as ever, and a message box titled with the program's name
// shows on the display too; closing it ends the program with its code.
struct StopCase {
    const char* name;
    const char* settingsFile;
    int exitCode;
    const char* printed; // on standard error (settings) or output (the program's own message)
};

const StopCase stopCases[] = {
    {"BadSettingsLine", "scale = two\n", 2, "kivoran.conf:1: scale: expected a whole factor"},
    {"DosTooOld", "dosver = 3.20\n", 10, "This program requires DOS 3.3 or higher\n"},
};

class DesktopStopTest : public realWindow::WindowTest,
                        public testing::WithParamInterface<StopCase> {
protected:
    DesktopStopTest()
        : WindowTest(testOutputFolder() /
                     (std::string("RealWindow-DesktopStop-") + GetParam().name)) {}
};

TEST_P(DesktopStopTest, TheMessageShowsInABoxAsWellAsPrinted) {
    const StopCase& c = GetParam();
    fs::create_directories(output / "config/kivoran");
    std::ofstream(output / "config/kivoran/kivoran.conf") << c.settingsFile;
    const fs::path stdoutFile = output / "stdout.txt";
    const std::vector<std::string> env = {"DISPLAY=" + display,
                                          "DOSHOST_VIDEO=window",
                                          "XDG_CONFIG_HOME=" + (output / "config").string(),
                                          "XDG_DATA_HOME=" + (output / "data").string(),
                                          "HOME=" + output.string(),
                                          "ASAN_OPTIONS=detect_leaks=0"};
    ASSERT_TRUE(program.start(
        {"/bin/sh", "-c", "exec \"$0\" --desktop > \"$1\"", KIVORAN_PATH, stdoutFile.string()}, env,
        (output / "program.log").string()));
    // The box has the program's name for its title (xdotool's search does not match a UTF-8
    // title, so the display is asked itself).
    window = waitForWindowTitled(display, "Kivoran", 15000);
    ASSERT_NE(window, 0u) << "no message box showed";
    ASSERT_EQ(xdotool({"windowfocus", "--sync", std::to_string(window)}), 0);
    // The box is up and waits for the user; the message is printed already.
    const std::string printed =
        readWholeFile(output / (c.exitCode == 2 ? "program.log" : "stdout.txt"));
    EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    ASSERT_EQ(xdotool({"key", "Return"}), 0);
    EXPECT_EQ(program.waitExit(10000), c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Stops, DesktopStopTest, testing::ValuesIn(stopCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
