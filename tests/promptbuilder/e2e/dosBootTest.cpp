// The real program saves prompts into disk images that a real DOS then boots: the PROMPT that
// DOS sets from the saved AUTOEXEC.BAT is the prompt that was saved, the file's other lines still
// take effect, and the file system is clean. On a floppy DOS boots from, and on the partition of
// a hard disk that DOS runs the file from.

#include "DosEmulator.h"
#include "kivoranRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lines the test adds to an AUTOEXEC.BAT: settings that DOS must still make after the save, a
// PROMPT command the save asks about (the saved one takes its place, before the last line), and
// a last line that writes DOS's environment where the test reads it.
const std::string floppyLines =
    "PATH A:\\;A:\\BIN\r\nSET TEMP=A:\\\r\nPROMPT $N$G\r\nSET > A:\\ENV.TXT\r\n";
const std::set<std::string> floppySettings = {"PATH=A:\\;A:\\BIN", "TEMP=A:\\",
                                              "COMSPEC=A:\\COMMAND.COM"};

std::set<std::string> linesOf(const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.insert(line);
    }
    return lines;
}

// The boot floppy copied into the run's folder, writable, its own AUTOEXEC.BAT (whose last line
// has no line end) followed by lines.
fs::path floppyCopy(const KivoranRun& run, const std::string& lines) {
    const fs::path floppy = run.folder / "floppy.img";
    fs::copy_file(freedosFloppy(), floppy);
    fs::permissions(floppy, fs::perms::owner_read | fs::perms::owner_write);
    std::optional<std::string> own = readDosFile({floppy}, "AUTOEXEC.BAT");
    if (!own || !writeDosFile({floppy}, "AUTOEXEC.BAT", *own + "\r\n" + lines)) return {};
    return floppy;
}

// Saves the prompt the keys type into drive C, an image, answering Yes to saving, to the ANSI.SYS
// notice when the prompt has colours, and to replacing the PROMPT command already there.
void saveInto(KivoranRun& run, const std::string& driveSetting, const std::string& startPrompt,
              const std::vector<std::string>& keys, bool colours) {
    std::vector<std::string> script = {"key Esc"};
    script.insert(script.end(), keys.begin(), keys.end());
    script.insert(script.end(), {"key Alt+S", "key y"});
    if (colours) script.push_back("key Enter");
    script.insert(script.end(), {"key y", "shot saved.png", "key Esc", "key y"});
    RunResult result = run.run(script, {}, startPrompt, {"DOSHOST_DRIVE_C=image:" + driveSetting});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    ASSERT_EQ(result.errors, "");
}

void expectClean(const FatVolume& volume, const char* when) {
    std::string report;
    EXPECT_TRUE(fsckClean(volume, &report)) << when << ":\n" << report;
}

struct BootCase {
    const char* name;
    std::string startPrompt;       // the environment's PROMPT the program starts from
    std::vector<std::string> keys; // what is typed after the about box
    bool colours;                  // the ANSI.SYS notice comes up
    std::string dosPrompt;         // PROMPT as DOS sets it from the saved file
};

// Names the case in test listings instead of its bytes.
void PrintTo(const BootCase& c, std::ostream* out) {
    *out << c.name;
}

const BootCase bootCases[] = {
    {"PathAndGreater", "", {"key Alt+P", "type >"}, false, "$P$G"},
    {"Colours",
     "$E[44;33m",
     {"key End", "type Ready ", "key Alt+P", "type >"},
     true,
     "$E[44;33mReady $P$G"},
    {"NewLine", "", {"type Hi", "key Alt+N", "key Alt+P", "type >"}, false, "Hi$_$P$G"},
    {"Percent", "", {"type 100% ", "key Alt+P", "type >"}, false, "100% $P$G"},
    {"SpecialCharacters",
     "",
     {"type =$|<>", "key Alt+T", "key Alt+D", "key Alt+V", "key Alt+R", "key Alt+B", "key Alt+E",
      "type [0m"},
     false,
     "$Q$$$B$L$G$T$D$V$N$H$E[0m"},
};

// A checkout with no shared folder beside it or above it has no DOS to boot: said loudly, as the
// proof that DOS runs the saved file is then not made.
std::string floppyMissing() {
    std::string why = "NO DOS TO BOOT: " + freedosFloppy().string() +
                      " is missing (keep the shared folder beside the source tree, or configure "
                      "with -DFREEDOS_BOOT_IMAGE=PATH)";
    std::fprintf(stderr, "%s\n", why.c_str());
    return why;
}

class FloppyBootTest : public testing::TestWithParam<BootCase> {};

TEST_P(FloppyBootTest, DosSetsThePromptSavedIntoTheFloppy) {
    const BootCase& c = GetParam();
    if (!fs::exists(freedosFloppy())) GTEST_SKIP() << floppyMissing();
    KivoranRun run(std::string("DosBoot-") + c.name);
    const fs::path floppy = floppyCopy(run, floppyLines);
    ASSERT_FALSE(floppy.empty());
    saveInto(run, floppy.string(), c.startPrompt, c.keys, c.colours);
    expectClean({floppy}, "after the save");

    std::string why;
    DosEmulator dos(run.folder);
    ASSERT_TRUE(dos.bootUntilFile(floppy, nullptr, {floppy}, "ENV.TXT", 30000, &why)) << why;
    std::optional<std::string> env = readDosFile({floppy}, "ENV.TXT");
    ASSERT_TRUE(env);
    std::set<std::string> expected = floppySettings;
    expected.insert("PROMPT=" + c.dosPrompt);
    EXPECT_EQ(linesOf(*env), expected) << *readDosFile({floppy}, "AUTOEXEC.BAT");
    expectClean({floppy}, "after DOS ran");
}

INSTANTIATE_TEST_SUITE_P(Prompts, FloppyBootTest, testing::ValuesIn(bootCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The drive setting names the disk alone (its first FAT partition) or the partition by number.
class HardDiskBootTest : public testing::TestWithParam<const char*> {};

TEST_P(HardDiskBootTest, DosRunsTheAutoexecSavedIntoThePartition) {
    if (!fs::exists(freedosFloppy())) GTEST_SKIP() << floppyMissing();
    KivoranRun run(std::string("DosBootHardDisk") + (*GetParam() ? "Partition1" : ""));
    HardDisk disk{run.folder / "hd.img"};
    std::string why;
    ASSERT_TRUE(makeHardDisk(disk, &why)) << why;
    ASSERT_TRUE(writeDosFile(disk.volume(), "AUTOEXEC.BAT",
                             "@ECHO OFF\r\nPATH C:\\;C:\\DOS\r\nSET DISK=HARD\r\nPROMPT $P$G\r\n"
                             "SET > C:\\ENV.TXT\r\n"));
    // DOS boots from the floppy, whose AUTOEXEC.BAT runs the hard disk's.
    const fs::path floppy = floppyCopy(run, "CALL C:\\AUTOEXEC.BAT\r\n");
    ASSERT_FALSE(floppy.empty());
    saveInto(run, disk.image.string() + GetParam(), "", {"type HD ", "key Alt+P", "type >"}, false);
    expectClean(disk.volume(), "after the save");

    DosEmulator dos(run.folder);
    ASSERT_TRUE(dos.bootUntilFile(floppy, &disk, disk.volume(), "ENV.TXT", 30000, &why)) << why;
    std::optional<std::string> env = readDosFile(disk.volume(), "ENV.TXT");
    ASSERT_TRUE(env);
    EXPECT_EQ(linesOf(*env), (std::set<std::string>{"PATH=C:\\;C:\\DOS", "DISK=HARD",
                                                    "COMSPEC=A:\\COMMAND.COM", "PROMPT=HD $P$G"}))
        << *readDosFile(disk.volume(), "AUTOEXEC.BAT");
    expectClean(disk.volume(), "after DOS ran");
}

INSTANTIATE_TEST_SUITE_P(Settings, HardDiskBootTest, testing::Values("", ":1"),
                         [](const auto& info) {
                             return std::string(*info.param ? "Partition1" : "FirstFat");
                         });

} // namespace
