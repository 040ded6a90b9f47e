/*
 * Checks how a DOS version text becomes a major and a minor number, first in parseDosVersion
 * alone, then through HostSettings::fromEnvironment, which reads the text from DOSHOST_DOSVER. A
 * refused text leaves the default version in place and adds a message to the caller's string.
 */
#include "host/HostSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace {

struct VersionCase {
    const char* text;
    // std::nullopt marks a text that must be refused as a whole: "3.3a" does not pass as 3.30.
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

TEST(DosVersionSetting, TheEnvironmentGivesTheVersionOrKeepsTheDefaultAndSaysWhy) {
    ::setenv("DOSHOST_DOSVER", "3.3", 1);
    std::string errors;
    HostSettings read = HostSettings::fromEnvironment(&errors);
    EXPECT_EQ(read.dosMajor, 3);
    EXPECT_EQ(read.dosMinor, 30);
    EXPECT_EQ(errors, "");
    ::setenv("DOSHOST_DOSVER", "3.300", 1);
    // errors is still empty from the first read, so the exact comparison below sees this read's
    // message alone.
    read = HostSettings::fromEnvironment(&errors);
    ::unsetenv("DOSHOST_DOSVER");
    // 6.20 is the default, so nothing of the 3.30 read before carries over.
    EXPECT_EQ(read.dosMajor, 6);
    EXPECT_EQ(read.dosMinor, 20);
    EXPECT_EQ(errors, "DOSHOST_DOSVER: expected M.mm, got 3.300\n");
}

} // namespace
