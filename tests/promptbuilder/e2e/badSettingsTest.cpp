// Settings that cannot be used, in the environment or the settings file: the program stops before
// anything shows, with the variable's name (or the file, the line and the setting's name) and
// what is wrong on standard error and exit code 2, and writes nothing anywhere. Above all, a
// drive setting with one mistake never leaves drive C in the current folder, where the save
// that the script makes would rewrite the AUTOEXEC.BAT of whatever DOS machine uses that folder.

#include "kivoranRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Closes the about box, types a prompt, saves it, and leaves.
const std::vector<std::string> typeAndSave = {"key Esc", "type abc", "key Alt+S",
                                              "key y",   "key Esc",  "key y"};
const std::string usersAutoexec = "@ECHO OFF\r\nPATH C:\\DOS\r\n";

// @ stands for the run's folder.
std::string filled(std::string text, const fs::path& folder) {
    for (size_t at = 0; (at = text.find('@', at)) != std::string::npos;
         at += folder.string().size())
        text.replace(at, 1, folder.string());
    return text;
}

// The run's folder: the current folder "cwd" with the user's AUTOEXEC.BAT, a folder "dos", a
// FAT floppy image, a copy of it whose boot sector says its FAT has no sectors, and a file of
// one byte.
void makeFixtures(const fs::path& folder) {
    for (const char* sub : {"cwd", "dos", "home", "data"})
        fs::create_directories(folder / sub);
    std::ofstream(folder / "cwd/AUTOEXEC.BAT", std::ios::binary) << usersAutoexec;
    const fs::path floppy = folder / "fd.img";
    ASSERT_EQ(runProgram({"mkfs.fat", "-C", floppy.string(), "1440"}, {}), 0);
    fs::copy_file(floppy, folder / "damaged.img");
    std::fstream damaged(folder / "damaged.img", std::ios::in | std::ios::out | std::ios::binary);
    damaged.seekp(22);
    damaged.write("\0\0", 2);
    std::ofstream(folder / "one-byte.img") << "x";
}

// The prompt builder started in the run's "cwd" with the script, drive C unset unless the
// settings set it.
RunResult runInCwd(const fs::path& folder, const std::vector<std::string>& settings) {
    std::vector<std::string> env = headlessRunSettings(folder, typeAndSave, KivoranRun::fixedTime);
    env.insert(env.end(),
               {"HOME=" + (folder / "home").string(), "XDG_DATA_HOME=" + (folder / "data").string(),
                "DOSHOST_DRIVE_C=", "COMSPEC="});
    for (const std::string& s : settings)
        env.push_back(filled(s, folder));
    return runToEnd({"/usr/bin/env", "-C", (folder / "cwd").string(), "-u", "PROMPT", KIVORAN_PATH},
                    env, folder);
}

struct BadSetting {
    const char* name;
    std::string setting; // NAME=value
    std::string error;   // the whole of standard error
};

const std::string noFile = ": No such file or directory";

const BadSetting badSettings[] = {
    {"MissingImage", "DOSHOST_DRIVE_C=image:@/missing.img",
     "DOSHOST_DRIVE_C: the disk image @/missing.img cannot be read" + noFile},
    {"ImageThatIsAFolder", "DOSHOST_DRIVE_C=image:@/dos",
     "DOSHOST_DRIVE_C: the disk image @/dos is a folder, not a disk image file"},
    {"ImageThatIsADevice", "DOSHOST_DRIVE_C=image:/dev/zero",
     "DOSHOST_DRIVE_C: the disk image /dev/zero is no disk image file"},
    {"ImageOfOneByte", "DOSHOST_DRIVE_C=image:@/one-byte.img",
     "DOSHOST_DRIVE_C: the disk image @/one-byte.img is too short for a disk image"},
    {"PartitionZero", "DOSHOST_DRIVE_C=image:@/fd.img:0",
     "DOSHOST_DRIVE_C: partition 0: expected a number from 1 to 4"},
    {"Partition99", "DOSHOST_DRIVE_C=image:@/fd.img:99",
     "DOSHOST_DRIVE_C: partition 99: expected a number from 1 to 4"},
    {"PartitionAbc", "DOSHOST_DRIVE_C=image:@/fd.img:abc",
     "DOSHOST_DRIVE_C: partition abc: expected a number from 1 to 4"},
    {"PartitionOfABareFloppy", "DOSHOST_DRIVE_C=image:@/fd.img:1",
     "DOSHOST_DRIVE_C: the disk image @/fd.img has no partition 1"},
    {"DamagedBootSector", "DOSHOST_DRIVE_C=image:@/damaged.img",
     "DOSHOST_DRIVE_C: the disk image @/damaged.img has a damaged FAT boot sector"},
    {"ReadOnlyWithNoPath", "DOSHOST_DRIVE_C=ro:", "DOSHOST_DRIVE_C: no folder after ro:"},
    {"ReadOnlyImageWithNoPath",
     "DOSHOST_DRIVE_C=ro:image:", "DOSHOST_DRIVE_C: image: needs the path of a disk image"},
    {"ReadOnlyMissingImage", "DOSHOST_DRIVE_C=ro:image:@/missing.img",
     "DOSHOST_DRIVE_C: the disk image @/missing.img cannot be read" + noFile},
    {"ReadOnlyImageThatIsAFolder", "DOSHOST_DRIVE_C=ro:image:@/dos",
     "DOSHOST_DRIVE_C: the disk image @/dos is a folder, not a disk image file"},
    {"ReadOnlyImageThatIsADevice", "DOSHOST_DRIVE_C=ro:image:/dev/zero",
     "DOSHOST_DRIVE_C: the disk image /dev/zero is no disk image file"},
    {"ReadOnlyImageOfOneByte", "DOSHOST_DRIVE_C=ro:image:@/one-byte.img",
     "DOSHOST_DRIVE_C: the disk image @/one-byte.img is too short for a disk image"},
    {"ReadOnlyPartition99", "DOSHOST_DRIVE_C=ro:image:@/fd.img:99",
     "DOSHOST_DRIVE_C: partition 99: expected a number from 1 to 4"},
    {"ReadOnlyPartitionOfABareFloppy", "DOSHOST_DRIVE_C=ro:image:@/fd.img:1",
     "DOSHOST_DRIVE_C: the disk image @/fd.img has no partition 1"},
    {"ReadOnlyDamagedBootSector", "DOSHOST_DRIVE_C=ro:image:@/damaged.img",
     "DOSHOST_DRIVE_C: the disk image @/damaged.img has a damaged FAT boot sector"},
    {"FullImage", "DOSHOST_DRIVE_C=full:1000:image:@/fd.img",
     "DOSHOST_DRIVE_C: full:N: cannot be given for a disk image, whose free space is its own"},
    {"FullWithoutANumber", "DOSHOST_DRIVE_C=full:x:@/dos",
     "DOSHOST_DRIVE_C: full: takes a number of bytes and a colon, as full:1000:"},
    {"UnknownPrefix", "DOSHOST_DRIVE_C=nonsense:@/dos",
     "DOSHOST_DRIVE_C: unknown prefix nonsense: (expected ro:, full:N: or image:)"},
    {"ImageWithoutItsPrefix", "DOSHOST_DRIVE_C=@/fd.img",
     "DOSHOST_DRIVE_C: @/fd.img is a file, not a folder (a disk image is given as image:PATH)"},
    {"AnotherDrive", "DOSHOST_DRIVE_D=image:@/missing.img",
     "DOSHOST_DRIVE_D: the disk image @/missing.img cannot be read" + noFile},
    {"ADriveLetterInLowerCase", "DOSHOST_DRIVE_c=@/dos", "DOSHOST_DRIVE_c: unknown setting"},
    {"AMisspeltName", "DOSHOST_SCALLE=2", "DOSHOST_SCALLE: unknown setting"},
    {"ScaleWithLetters", "DOSHOST_SCALE=2x", "DOSHOST_SCALE: expected a whole factor from 1 to 16"},
    {"PrinterFileWithNoPath",
     "DOSHOST_PRINTER=file:", "DOSHOST_PRINTER: file: needs the path of the file to print to"},
    {"PrinterFileInNoFolder", "DOSHOST_PRINTER=file:@/no/PRN.TXT",
     "DOSHOST_PRINTER: cannot write @/no/PRN.TXT: no folder @/no"},
    {"PrinterOfNoKind", "DOSHOST_PRINTER=lpt1",
     "DOSHOST_PRINTER: expected file:PATH, pipe:COMMAND or none"},
    {"SoundLogInNoFolder", "DOSHOST_SOUNDLOG=@/no/tones.txt",
     "DOSHOST_SOUNDLOG: cannot write @/no/tones.txt: no folder @/no"},
    {"MissingScript", "DOSHOST_SCRIPT=@/missing.script",
     "DOSHOST_SCRIPT: cannot read @/missing.script" + noFile},
    {"Time", "DOSHOST_TIME=yesterday", "DOSHOST_TIME: expected YYYY-MM-DD HH:MM:SS"},
    {"DosVersion", "DOSHOST_DOSVER=six", "DOSHOST_DOSVER: expected M.mm, got six"},
    {"Mouse", "DOSHOST_MOUSE=yes", "DOSHOST_MOUSE: unknown value yes"},
};

class BadSettingTest : public testing::TestWithParam<BadSetting> {};

TEST_P(BadSettingTest, StopsNamingTheVariableAndWritesNothing) {
    const BadSetting& c = GetParam();
    const fs::path folder = testOutputFolder() / (std::string("BadSetting-") + c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_NO_FATAL_FAILURE(makeFixtures(folder));
    // What the run itself writes (its script, its standard error) is left out.
    const std::set<std::string> runsOwn = {"script.txt", "stderr.txt"};
    const auto before = folderState(folder, runsOwn);
    RunResult result = runInCwd(folder, {c.setting});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.errors, filled(c.error, folder) + "\n");
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(stateDifferences(before, folderState(folder, runsOwn)), "");
    EXPECT_EQ(readWholeFile(folder / "cwd/AUTOEXEC.BAT"), usersAutoexec);
}

INSTANTIATE_TEST_SUITE_P(Settings, BadSettingTest, testing::ValuesIn(badSettings),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadFileCase {
    const char* name;
    std::string text;                       // @ stands for the run's folder
    std::string error;                      // after "PATH:"
    std::vector<std::string> settings = {}; // NAME=value, to leave the file's setting to it
};

const BadFileCase badFiles[] = {
    {"NoEquals", "# drive C\ndrive_c /tmp\n", "2: expected name = value"},
    {"UnknownName", "sound = silent\n\ncolour = blue\n", "3: unknown setting colour"},
    {"ByteOrderMarkThenAnUnknownName", "\xEF\xBB\xBFscale = 2\ncolour = blue\n",
     "2: unknown setting colour"},
    {"BadValue", "render = gpu\nscale = big\n", "2: scale: expected a whole factor from 1 to 16"},
    {"ScaleWithLetters", "scale = 2x\n", "1: scale: expected a whole factor from 1 to 16"},
    {"ScaleWithACommentAfterIt", "mouse = absent\nscale = 3 # three\n",
     "2: scale: expected a whole factor from 1 to 16"},
    {"FullWithoutANumber", "drive_c = full:x:~/dos\n",
     "1: drive_c: full: takes a number of bytes and a colon, as full:1000:"},
    {"UnknownPrefix", "drive_c = nonsense:~/dos\n",
     "1: drive_c: unknown prefix nonsense: (expected ro:, full:N: or image:)"},
    {"FullImage", "drive_c = full:1000:image:@/fd.img\n",
     "1: drive_c: full:N: cannot be given for a disk image, whose free space is its own"},
    {"DamagedImage", "drive_c = ro:image:@/damaged.img\n",
     "1: drive_c: the disk image @/damaged.img has a damaged FAT boot sector"},
    {"PrinterFileWithNoPath",
     "printer = file:\n",
     "1: printer: file: needs the path of the file to print to",
     {"DOSHOST_PRINTER="}},
    {"MissingScript",
     "script = @/missing.script\n",
     "1: script: cannot read @/missing.script: No such file or directory",
     {"DOSHOST_SCRIPT="}},
    {"SoundLogInNoFolder",
     "\nsoundlog = @/no/tones.txt\n",
     "2: soundlog: cannot write @/no/tones.txt: no folder @/no",
     {"DOSHOST_SOUNDLOG="}},
};

class BadSettingsFileTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadSettingsFileTest, StopsWithTheFileTheLineAndWhatIsWrong) {
    const BadFileCase& c = GetParam();
    const fs::path folder = testOutputFolder() / (std::string("BadSettingsFile-") + c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_NO_FATAL_FAILURE(makeFixtures(folder));
    const fs::path file = folder / "config/kivoran/kivoran.conf";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << filled(c.text, folder);
    const std::set<std::string> runsOwn = {"script.txt", "stderr.txt"};
    const auto before = folderState(folder, runsOwn);
    RunResult result = runInCwd(folder, c.settings);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.errors, file.string() + ":" + filled(c.error, folder) + "\n");
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(stateDifferences(before, folderState(folder, runsOwn)), "");
}

INSTANTIATE_TEST_SUITE_P(Lines, BadSettingsFileTest, testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's own answers (--help, --version, /VER, /?) need no machine: a settings file or an
// environment setting that would stop a run leaves them as they are without any settings.
TEST(BadSettingsAnswers, TheProgramsAnswersComeBeforeTheSettings) {
    const fs::path folder = testOutputFolder() / "BadSettings-Answers";
    fs::remove_all(folder);
    fs::create_directories(folder / "cwd");
    const fs::path file = folder / "config/kivoran/kivoran.conf";
    fs::create_directories(file.parent_path());
    std::vector<std::string> env = headlessRunSettings(folder, {}, KivoranRun::fixedTime);
    auto answer = [&](const char* request, std::vector<std::string> extra) {
        std::vector<std::string> runEnv = env;
        runEnv.insert(runEnv.end(), extra.begin(), extra.end());
        return runToEnd({"/usr/bin/env", "-C", (folder / "cwd").string(), KIVORAN_PATH, request},
                        runEnv, folder);
    };
    for (const char* request : {"--help", "-h", "--version", "/VER", "/?"}) {
        std::ofstream(file) << "scale = 2\n";
        const RunResult plain = answer(request, {});
        ASSERT_EQ(plain.exitCode, 0) << request << ": " << plain.errors;
        ASSERT_NE(plain.output, "") << request;
        std::ofstream(file) << "bogus\n";
        for (const std::vector<std::string>& extra :
             {std::vector<std::string>{}, std::vector<std::string>{"DOSHOST_SCALE=2x"}}) {
            const RunResult result = answer(request, extra);
            EXPECT_EQ(result.exitCode, 0) << request << ": " << result.errors;
            EXPECT_EQ(result.output, plain.output) << request;
            EXPECT_EQ(result.errors, "") << request;
        }
    }
    // A run that starts does read them.
    EXPECT_EQ(answer("/NOMOUSE", {}).exitCode, 2);
}

// What the cases above guard against: the same run with drive C left to its default saves into
// the current folder, and one with a good image saves into the image.
TEST(BadSettingControl, WithoutADriveSettingTheRunSavesIntoTheCurrentFolder) {
    const fs::path folder = testOutputFolder() / "BadSetting-Control";
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_NO_FATAL_FAILURE(makeFixtures(folder));
    RunResult result = runInCwd(folder, {});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(readWholeFile(folder / "cwd/AUTOEXEC.BAT"),
              usersAutoexec + "REM   ********* Kivoran *********\r\nPROMPT abc\r\n");
    result = runInCwd(folder, {"DOSHOST_DRIVE_C=image:@/fd.img"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    std::string listing;
    ASSERT_EQ(runProgram({"mtype", "-i", (folder / "fd.img").string(), "::/AUTOEXEC.BAT"},
                         {"MTOOLS_SKIP_CHECK=1"}, &listing),
              0);
    EXPECT_EQ(listing, "REM   ********* Kivoran *********\r\nPROMPT abc\r\n");
}

} // namespace
