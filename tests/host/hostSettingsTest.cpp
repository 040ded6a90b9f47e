/*
 * Checks how text settings become a DOS version and drive mappings, and what is said when a text
 * is refused. Two tables pair input with the expected result, where an empty optional means
 * refusal, and a loop runs each table through its parser. The version is also read through the
 * environment, which adds the variable's name to the message. Tests that need HOME or a DOSHOST
 * variable set it in the process itself, so the value has to be in place before the parser is
 * called.
 */
#include "host/HostSettings.h"

#include "tests/support/clearedSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace {

// A single minor digit is multiplied by ten, so "3.3" gives 30 while "3.03" gives 3. Three digits,
// signs, spaces and trailing letters are refused, as are the majors 0 and 100.
struct VersionCase {
    const char* text;
    std::optional<std::pair<int, int>> version;
};

// DOS reports 3.30 as major 3, minor 30; one minor digit is written in tenths.
const VersionCase versionCases[] = {
    {"3.3", std::pair{3, 30}}, {"3.5", std::pair{3, 50}},   {"3.30", std::pair{3, 30}},
    {"3.03", std::pair{3, 3}}, {"6.2", std::pair{6, 20}},   {"6.22", std::pair{6, 22}},
    {"4.0", std::pair{4, 0}},  {"10.00", std::pair{10, 0}}, {"2.11", std::pair{2, 11}},
    {"3", std::nullopt},       {"3.", std::nullopt},        {".3", std::nullopt},
    {"3.300", std::nullopt},   {"3.3a", std::nullopt},      {"-3.3", std::nullopt},
    {" 3.3", std::nullopt},    {"3.+3", std::nullopt},      {"0.99", std::nullopt},
    {"100.1", std::nullopt},
};

TEST(DosVersionSetting, OneMinorDigitIsTenthsAndTwoAreHundredths) {
    for (const VersionCase& c : versionCases)
        EXPECT_EQ(parseDosVersion(c.text), c.version) << c.text;
}

TEST(DosVersionSetting, TheEnvironmentGivesTheVersionOrSaysWhatIsWrong) {
    const ClearedSettings cleared;
    ::setenv("DOSHOST_DOSVER", "3.3", 1);
    std::string errors;
    HostSettings read = HostSettings::fromEnvironment(&errors);
    EXPECT_EQ(read.dosMajor, 3);
    EXPECT_EQ(read.dosMinor, 30);
    // A good value must leave the text empty. The same string is then passed again, so the exact
    // comparison below also shows that one bad value yields one line.
    EXPECT_EQ(errors, "");
    ::setenv("DOSHOST_DOSVER", "3.300", 1);
    read = HostSettings::fromEnvironment(&errors);
    EXPECT_EQ(errors, "DOSHOST_DOSVER: expected M.mm, got 3.300\n");
}

// For a refused setting, why holds the exact message expected; for an accepted one it stays empty
// and is not compared.
struct DriveCase {
    const char* setting;
    std::optional<DriveSetting> drive; // nullopt: refused
    const char* why = "";
};

// No space value means no limit, which is not the same as 0, a drive that is full from the start.
// The largest 64-bit number is still accepted, and one more is refused instead of wrapping round
// to 0.
DriveSetting folder(const char* path, bool readOnly = false,
                    std::optional<uint64_t> space = std::nullopt) {
    return {path, readOnly, space, false, 0};
}

// Partition 0 means that none was named. It cannot be written in a setting, where ":0" is refused
// and 1 to 4 are valid. A colon not followed by a number stays part of the path, as in /d/a:b.img.
// Space is left unset because full: is refused for images.
DriveSetting image(const char* path, int partition = 0, bool readOnly = false) {
    return {path, readOnly, std::nullopt, true, partition};
}

// The prefixes in any order, then a folder or a disk image; a value that looks like a prefix but
// is none is refused instead of naming a folder no one meant.
const DriveCase driveCases[] = {
    {"/mnt/dos", folder("/mnt/dos")},
    {"ro:/mnt/dos", folder("/mnt/dos", true)},
    {"full:0:dos", folder("dos", false, 0)},
    {"full:18446744073709551615:dos", folder("dos", false, UINT64_MAX)},
    {"ro:full:10:/a", folder("/a", true, 10)},
    {"full:10:ro:/a", folder("/a", true, 10)},
    {"./nonsense:dos", folder("./nonsense:dos")},
    {"/a:b/c", folder("/a:b/c")},
    {"image:/d/fd.img", image("/d/fd.img")},
    {"image:/d/hd.img:2", image("/d/hd.img", 2)},
    {"ro:image:/d/hd.img:4", image("/d/hd.img", 4, true)},
    {"image:/d/a:b.img", image("/d/a:b.img")},
    {"image:~/fd.img", image("/home/tester/fd.img")},
    {"nonsense:~/dos", std::nullopt, "unknown prefix nonsense: (expected ro:, full:N: or image:)"},
    {"C:/dos", std::nullopt, "unknown prefix C: (expected ro:, full:N: or image:)"},
    {"Ro:/dos", std::nullopt, "unknown prefix Ro: (expected ro:, full:N: or image:)"},
    {"full:x:~/dos", std::nullopt, "full: takes a number of bytes and a colon, as full:1000:"},
    {"full:10", std::nullopt, "full: takes a number of bytes and a colon, as full:1000:"},
    {"full::/a", std::nullopt, "full: takes a number of bytes and a colon, as full:1000:"},
    {"full:-1:/a", std::nullopt, "full: takes a number of bytes and a colon, as full:1000:"},
    {"full:18446744073709551616:/a", std::nullopt,
     "full: takes a number of bytes and a colon, as full:1000:"},
    {"ro:", std::nullopt, "no folder after ro:"},
    {"ro:full:1:", std::nullopt, "no folder after ro:full:1:"},
    {"image:", std::nullopt, "image: needs the path of a disk image"},
    {"ro:image:", std::nullopt, "image: needs the path of a disk image"},
    {"image::2", std::nullopt, "image: needs the path of a disk image"},
    {"image:/d/hd.img:0", std::nullopt, "partition 0: expected a number from 1 to 4"},
    {"image:/d/hd.img:5", std::nullopt, "partition 5: expected a number from 1 to 4"},
    {"image:/d/hd.img:99", std::nullopt, "partition 99: expected a number from 1 to 4"},
    {"full:1:image:/d/fd.img", std::nullopt,
     "full:N: cannot be given for a disk image, whose free space is its own"},
};

TEST(DriveSettingParse, PrefixesThenAFolderOrADiskImage) {
    const char* home = std::getenv("HOME");
    // HOME is copied before it is overwritten, and absent is kept apart from empty so that it can
    // be unset again. The fixed value makes "~/fd.img" come out as /home/tester/fd.img on any
    // machine.
    const std::optional<std::string> keep = home ? std::optional<std::string>(home) : std::nullopt;
    ::setenv("HOME", "/home/tester", 1);
    for (const DriveCase& c : driveCases) {
        std::string why;
        const std::optional<DriveSetting> drive = parseDriveSetting(c.setting, &why);
        // Has to hold before going on: the comparisons below dereference both optionals, and the
        // reason is checked just when both are empty.
        ASSERT_EQ(drive.has_value(), c.drive.has_value()) << c.setting << ": " << why;
        if (!drive) {
            EXPECT_EQ(why, c.why) << c.setting;
            continue;
        }
        // Compared field by field, so a failure shows which part of the setting was read wrongly.
        EXPECT_EQ(drive->folder, c.drive->folder) << c.setting;
        EXPECT_EQ(drive->readOnly, c.drive->readOnly) << c.setting;
        EXPECT_EQ(drive->space, c.drive->space) << c.setting;
        EXPECT_EQ(drive->image, c.drive->image) << c.setting;
        EXPECT_EQ(drive->partition, c.drive->partition) << c.setting;
    }
    if (keep)
        ::setenv("HOME", keep->c_str(), 1);
    else
        ::unsetenv("HOME");
}

} // namespace
