// The settings file: values from it, the environment over it, ~ as the home folder, comments,
// and lines that cannot be read or values that cannot be used, each named by the file and its
// line number, or by the variable when the environment gave it.

#include "host/SettingsFile.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// POSIX has the program declare this array itself. It ends with a null pointer, which is what
// stops the walk in SetUp.
extern char** environ;

namespace {

// The test creates no file here. The text goes to parse as a string, and this is the name the
// expected messages begin with.
constexpr const char* path = "/cfg/kivoran.conf";

// A setting as a string, to compare with a case's expectation.
std::string valueOf(const HostSettings& s, const std::string& name) {
    // The enum's number, so the cases expect "2" for none and "0" where nothing set the video.
    if (name == "video") return std::to_string(int(s.video));
    if (name == "mouse") return s.mousePresent ? "present" : "absent";
    // The minor version is printed as the plain number it is stored as: dosver = 3.3 is held as 3
    // and 30 and compares as "3.30", while 5.0 gives "5.0".
    if (name == "dosver") return std::to_string(s.dosMajor) + "." + std::to_string(s.dosMinor);
    if (name == "scale") return std::to_string(s.scale);
    if (name == "printer") return s.printer;
    if (name == "shots") return s.shots;
    if (name == "script") return s.script;
    if (name == "announce") return s.announceLog;
    if (name == "speech") return s.speech ? "on" : "off";
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test. For drive_c, name[6] is the c, and the map is keyed by the capital C. The cast is
    // there because toupper is undefined for a negative char.
    if (name.rfind("drive_", 0) == 0) {
        auto found = s.drives.find(char(std::toupper((unsigned char)name[6])));
        return found == s.drives.end() ? "unmapped" : found->second;
    }
    // A setting name this function does not know gives a value no case expects, so a misspelt name
    // in a case fails.
    return "?";
}

// One run of the parameterized test. When parseError is given the test ends after parsing, so the
// fields for settings and for wrong values count only in cases whose text parses.
struct FileCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits, as
    // GoogleTest requires.
    const char* name;
    std::string text;
    std::vector<std::pair<const char*, const char*>> environment;
    // Settings not listed here are not compared; an empty list leaves just the messages to check.
    std::vector<std::pair<std::string, std::string>> expected; // setting, value
    // Compared as written, without @ being replaced.
    std::string parseError;                                    // empty when the file reads
    // Here @ is replaced, and each message ends with a newline, unlike parseError.
    std::string fileErrors;                                    // wrong values in the file
    // Compared as written, so an @ here would stay an @. The default lets a case without such
    // errors leave the field out.
    std::string errors = "";                                   // wrong values in the environment
};

// In a case, @ stands for a home folder of the test's own, which holds the script s.txt.
const FileCase fileCases[] = {
    {"ValuesFromTheFile",
     "video = none\n  scale=3  \ndosver = 3.3\nprinter = pipe:lpr -P # 2\n",
     {},
     {{"video", "2"}, {"scale", "3"}, {"dosver", "3.30"}, {"printer", "pipe:lpr -P # 2"}},
     "",
     ""},
    {"TheEnvironmentWins",
     "dosver = 3.3\ndrive_c = /from/file\nmouse = absent\n",
     {{"DOSHOST_DOSVER", "5.0"}, {"DOSHOST_DRIVE_C", "/from/env"}},
     {{"dosver", "5.0"}, {"drive_c", "/from/env"}, {"mouse", "absent"}},
     "",
     ""},
    {"TildeIsTheHomeFolder",
     "drive_c = ~/dos\ndrive_d = ro:full:10:~/a\nprinter = file:~/prn.txt\nshots = ~\n"
     "script = ~/s.txt\ndrive_e = /x/~/y\n",
     {{"HOME", "@"}},
     {{"drive_c", "@/dos"},
      {"drive_d", "ro:full:10:@/a"},
      {"printer", "file:@/prn.txt"},
      {"shots", "@"},
      {"script", "@/s.txt"},
      {"drive_e", "/x/~/y"}},
     "",
     ""},
    {"CommentsAndBlankLines",
     "# video = none\n\n   # scale = 2\nmouse = absent\n",
     {},
     {{"video", "0"}, {"scale", "0"}, {"mouse", "absent"}},
     "",
     ""},
    {"AByteOrderMarkIsSkipped",
     "\xEF\xBB\xBFscale = 2\nmouse = absent\n",
     {},
     {{"scale", "2"}, {"mouse", "absent"}},
     "",
     ""},
    {"ALineWithoutEquals",
     "mouse = absent\n\nvideo none\n",
     {},
     {},
     "/cfg/kivoran.conf:3: expected name = value",
     ""},
    {"AnUnknownName",
     "# colours\ncolour = blue\n",
     {},
     {},
     "/cfg/kivoran.conf:2: unknown setting colour",
     ""},
    {"AVariableNameIsNoName",
     "DOSHOST_VIDEO = none\n",
     {},
     {},
     "/cfg/kivoran.conf:1: unknown setting DOSHOST_VIDEO",
     ""},
    {"NoValue", "shots =\n", {}, {}, "/cfg/kivoran.conf:1: shots: no value", ""},
    {"SetTwice",
     "scale = 2\nmouse = absent\nscale = 3\n",
     {},
     {},
     "/cfg/kivoran.conf:3: scale: already set on line 1",
     ""},
    {"AWrongValueNamesItsLine",
     "mouse = absent\nsound = loud\n",
     {},
     {{"mouse", "absent"}},
     "",
     "/cfg/kivoran.conf:2: sound: unknown value loud\n"},
    {"AScaleWithLettersAfterIt",
     "scale = 2x\n",
     {},
     {},
     "",
     "/cfg/kivoran.conf:1: scale: expected a whole factor from 1 to 16\n"},
    // A value runs to the end of its line: what follows a # is part of it.
    {"AScaleWithACommentAfterIt",
     "mouse = absent\nscale = 3 # three\n",
     {},
     {},
     "",
     "/cfg/kivoran.conf:2: scale: expected a whole factor from 1 to 16\n"},
    {"AFullPrefixWithoutANumber",
     "drive_c = full:x:~/dos\n",
     {},
     {{"drive_c", "unmapped"}},
     "",
     "/cfg/kivoran.conf:1: drive_c: full: takes a number of bytes and a colon, as full:1000:\n"},
    {"AnUnknownDrivePrefix",
     "drive_c = nonsense:~/dos\n",
     {},
     {{"drive_c", "unmapped"}},
     "",
     "/cfg/kivoran.conf:1: drive_c: unknown prefix nonsense: (expected ro:, full:N: or "
     "image:)\n"},
    {"AFullDiskImage",
     "drive_c = full:100:image:~/dos.img\n",
     {},
     {{"drive_c", "unmapped"}},
     "",
     "/cfg/kivoran.conf:1: drive_c: full:N: cannot be given for a disk image, whose free space "
     "is its own\n"},
    {"APrinterFileWithoutAPath",
     "printer = file:\n",
     {},
     {{"printer", "file:PRN.TXT"}},
     "",
     "/cfg/kivoran.conf:1: printer: file: needs the path of the file to print to\n"},
    {"AScriptThatCannotBeReadNamesItsLine",
     "mouse = absent\nscript = ~other/s\n",
     {},
     {},
     "",
     "/cfg/kivoran.conf:2: script: cannot read ~other/s: No such file or directory\n"},
    {"ASoundLogThatCannotBeWrittenNamesItsLine",
     "soundlog = ~/no/such/folder/tones.txt\n",
     {{"HOME", "@"}},
     {},
     "",
     "/cfg/kivoran.conf:1: soundlog: cannot write @/no/such/folder/tones.txt: no folder "
     "@/no/such/folder\n"},
    {"AWrongValueInTheEnvironmentIsTheEnvironmentsFault",
     "sound = silent\n",
     {{"DOSHOST_SOUND", "loud"}},
     {},
     "",
     "",
     "DOSHOST_SOUND: unknown value loud\n"},
    {"AScriptInTheEnvironmentIsTheEnvironmentsFault",
     "script = ~/s.txt\n",
     {{"HOME", "@"}, {"DOSHOST_SCRIPT", "/no/such.script"}},
     {},
     "",
     "",
     "DOSHOST_SCRIPT: cannot read /no/such.script: No such file or directory\n"},
    {"AnnouncementsAndSpeechFromTheFile",
     "announce = file:~/said.txt\nspeech = on\n",
     {{"HOME", "@"}},
     {{"announce", "@/said.txt"}, {"speech", "on"}},
     "",
     ""},
    {"TheEnvironmentTurnsSpeechOff",
     "speech = on\n",
     {{"DOSHOST_SPEECH", "off"}},
     {{"speech", "off"}, {"announce", ""}},
     "",
     ""},
    {"AnnouncementsNotToAFile",
     "announce = ~/said.txt\n",
     {},
     {},
     "",
     "/cfg/kivoran.conf:1: announce: expected file:PATH\n"},
    {"AnnouncementsInNoFolder",
     "announce = file:~/no/such/folder/said.txt\n",
     {{"HOME", "@"}},
     {},
     "",
     "/cfg/kivoran.conf:1: announce: cannot write @/no/such/folder/said.txt: no folder "
     "@/no/such/folder\n"},
    {"AWrongSpeechValueInTheEnvironment",
     "",
     {{"DOSHOST_SPEECH", "loud"}},
     {{"speech", "off"}},
     "",
     "",
     "DOSHOST_SPEECH: unknown value loud\n"},
    // A letter in lower case would leave the drive where the default puts it.
    {"AnEnvironmentVariableThatNamesNoSetting",
     "",
     {{"DOSHOST_DRIVE_c", "/mnt/dos"}, {"DOSHOST_SCALLE", "2"}},
     {{"drive_c", "unmapped"}},
     "",
     "",
     "DOSHOST_DRIVE_c: unknown setting\nDOSHOST_SCALLE: unknown setting\n"},
};

// text with each @ replaced by folder.
std::string filled(std::string text, const std::string& folder) {
    // The search goes on behind the inserted folder. Starting again at the same place would find
    // an @ in the folder's own name and replace it without end. With the folder /t/h,
    // "ro:full:10:@/a" becomes "ro:full:10:/t/h/a".
    for (size_t at = 0; (at = text.find('@', at)) != std::string::npos; at += folder.size())
        text.replace(at, 1, folder);
    return text;
}

// The environment belongs to the whole process, so what one case sets would reach the next. SetUp
// therefore works in a fixed order: collect the names, keep their values, clear them, then set
// what the case asks for.
class SettingsFileTest : public testing::TestWithParam<FileCase> {
protected:
    // Every DOSHOST_ variable of the test's own environment is out of the way, and HOME and
    // each case's variables are put back afterwards.
    void SetUp() override {
        // This loop just gathers names. Unsetting a variable here would change the array while it
        // is being walked.
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            // Indexing the map is enough to add the name with no value yet; the value is filled in
            // below. "DOSHOST_SCALE=2" adds DOSHOST_SCALE.
            if (entry.rfind("DOSHOST_", 0) == 0) saved[entry.substr(0, entry.find('='))];
        }
        saved["HOME"];
        // A case may set a variable that does not exist yet. Listing it here is what makes
        // TearDown remove it again.
        for (const auto& [name, value] : GetParam().environment)
            saved[name];
        for (auto& [name, value] : saved) {
            // The value is copied into the map before the variable is unset, as getenv's pointer
            // need not outlive that. A variable that was not set keeps an empty optional, which is
            // different from an empty string.
            if (const char* v = std::getenv(name.c_str())) value = v;
            ::unsetenv(name.c_str());
        }
        ::setenv("HOME", "/home/nobody", 1);
        // The cases share this folder, and an existing one is no error for create_directories.
        home = testOutputFolder() / "SettingsFileTest-home";
        std::filesystem::create_directories(home);
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before the settings are read.
        std::ofstream(home / "s.txt") << "key a\n";
        for (const auto& [name, value] : GetParam().environment)
            ::setenv(name, filled(value, home.string()).c_str(), 1);
    }
    void TearDown() override {
        // A variable with no saved value did not exist before the test and is removed, not set to
        // an empty string.
        for (const auto& [name, value] : saved)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }
    // Variable names with their values from before the test; no value means the variable was not
    // set.
    std::map<std::string, std::optional<std::string>> saved;
    // The folder that @ stands for in a case.
    std::filesystem::path home;
};

// Parses the case's text, builds the settings from the file and the environment together, then
// compares the messages of both sources and the listed settings. A wrong value does not end the
// test: the settings are still compared, as in AWrongValueNamesItsLine, where mouse must be absent
// although sound is wrong.
TEST_P(SettingsFileTest, ReadsTheFileUnderTheEnvironment) {
    const FileCase& c = GetParam();
    SettingsFile file;
    std::string parseError;
    const bool read = file.parse(c.text, path, &parseError);
    EXPECT_EQ(parseError, c.parseError);
    EXPECT_EQ(read, c.parseError.empty());
    // After a parse error there is no file to take settings from, and the message has been
    // compared already.
    if (!read) return;
    std::string errors, fileErrors;
    // Two strings keep the blame apart: the first receives faults of the environment, the last
    // those of the file.
    const HostSettings s = HostSettings::fromEnvironment(&errors, &file, &fileErrors);
    EXPECT_EQ(fileErrors, filled(c.fileErrors, home.string()));
    EXPECT_EQ(errors, c.errors);
    for (const auto& [name, value] : c.expected)
        EXPECT_EQ(valueOf(s, name), filled(value, home.string())) << name;
}

// Uses the case's name in place of a running number, so a failure reads .../SetTwice.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileTest, testing::ValuesIn(fileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes the process's environment outside the fixture, so it saves and restores the three
// variables itself. The checks are EXPECT and not ASSERT, since a failed ASSERT would return
// before the variables are put back.
TEST(SettingsFilePlaces, XdgFoldersWhenAbsoluteAndTheHomeFolderShownAsTilde) {
    const char* keep[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : keep)
        if (const char* v = std::getenv(name))
            saved[name] = v;
        else
            saved[name];
    ::setenv("HOME", "/home/tester/", 1);
    ::setenv("XDG_CONFIG_HOME", "/etc/xdg-user", 1);
    ::setenv("XDG_DATA_HOME", "relative/share", 1);
    // An absolute XDG_CONFIG_HOME is used as it is; the program's name gives both the folder and
    // the file.
    EXPECT_EQ(settingsFilePath("kivoran"), "/etc/xdg-user/kivoran/kivoran.conf");
    // The relative XDG_DATA_HOME is passed over for the default under HOME, and the slash at the
    // end of HOME is not doubled.
    EXPECT_EQ(dataHome(), "/home/tester/.local/share");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/tester", 1);
    // With XDG_CONFIG_HOME unset the path falls back to .config under HOME.
    EXPECT_EQ(settingsFilePath("quorvane"), "/home/tester/.config/quorvane/quorvane.conf");
    EXPECT_EQ(withHomeAsTilde("/home/tester/dos"), "~/dos");
    EXPECT_EQ(withHomeAsTilde("/home/tester"), "~");
    // The home folder must match as a whole path component: "/home/testers" starts with the same
    // letters as "/home/tester" but is another folder.
    EXPECT_EQ(withHomeAsTilde("/home/testers/dos"), "/home/testers/dos");
    EXPECT_EQ(withHomeAsTilde("/tmp/dos"), "/tmp/dos");
    for (const auto& [name, value] : saved)
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
}

} // namespace
