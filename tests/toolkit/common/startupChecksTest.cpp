/*
 * Checks the start-up conditions: how a switch is compared with its name, which DOS versions are
 * accepted and whether a VGA display is reported. The last two start the host with chosen settings
 * first, because the answers come from the running host.
 */
#include "toolkit/common/startupChecks.h"

#include "host/Host.h"

#include <gtest/gtest.h>

namespace {

TEST(SwitchMatches, WholeStringIgnoringAsciiCase) {
    EXPECT_TRUE(switchMatches("/nomouse", "/NOMOUSE"));
    EXPECT_TRUE(switchMatches("/NoSound", "/NOSOUND"));
    EXPECT_TRUE(switchMatches("/mouseflip", "/MOUSEFLIP"));
    EXPECT_TRUE(switchMatches("/h", "/H"));
    EXPECT_FALSE(switchMatches("/VERSION", "/VER"));
    EXPECT_FALSE(switchMatches("/VE", "/VER"));
    EXPECT_FALSE(switchMatches("/NOMOUSE/NOSOUND", "/NOMOUSE"));
    EXPECT_FALSE(switchMatches("-V", "/V"));
    EXPECT_FALSE(switchMatches("/\xF6", "/\xD6")); // beyond ASCII: case is not folded
    EXPECT_FALSE(switchMatches("/[", "/{"));       // nor between punctuation 32 apart
}

// The pairs lie on both sides of 3.30: 2.99 and 4.0 show that the minor number decides only when
// the major is 3.
struct VersionCase {
    int major, minor;
    bool sufficient;
};

class DosVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(DosVersion, ThreeThirtyOrLater) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.dosMajor = GetParam().major;
    settings.dosMinor = GetParam().minor;
    Host::start(settings);
    EXPECT_EQ(dosVersionSufficient(), GetParam().sufficient)
        << GetParam().major << "." << GetParam().minor;
}

INSTANTIATE_TEST_SUITE_P(Versions, DosVersion,
                         testing::Values(VersionCase{2, 99, false}, VersionCase{3, 29, false},
                                         VersionCase{3, 30, true}, VersionCase{4, 0, true},
                                         VersionCase{6, 20, true}));

TEST(VgaAvailable, OnlyWithADisplay) {
    HostSettings settings = HostSettings::headlessDefaults();
    Host::start(settings);
    EXPECT_TRUE(vgaAvailable());
    // Changing the local settings is not enough; the host has to be started again with them.
    settings.video = HostSettings::Video::none;
    Host::start(settings);
    EXPECT_FALSE(vgaAvailable());
}

} // namespace
