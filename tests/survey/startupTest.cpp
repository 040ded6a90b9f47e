/*
 * Checks that directoryOf keeps a path up to and including its last slash.
 */
#include "survey/startup.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* directory;
};

class DirectoryOf : public testing::TestWithParam<PathCase> {};

TEST_P(DirectoryOf, CutsJustAfterTheLastSlash) {
    EXPECT_EQ(directoryOf(GetParam().path), GetParam().directory);
}

// Without a slash after the first character the path comes back whole, so a bare name or an empty
// path is returned unchanged, while a path already ending in a slash loses nothing.
INSTANTIATE_TEST_SUITE_P(Paths, DirectoryOf,
                         testing::Values(PathCase{"/opt/quorvane/", "/opt/quorvane/"},
                                         PathCase{"/opt/quorvane/quorvane", "/opt/quorvane/"},
                                         PathCase{"build/quorvane", "build/"},
                                         PathCase{"/quorvane",
                                                  "/quorvane"}, // first char not looked at
                                         PathCase{"quorvane", "quorvane"}, PathCase{"", ""}));

} // namespace
