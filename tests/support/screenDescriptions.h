#pragma once
// A run's screens as a screen reader reads them, against reviewed expectations. With
// DOSHOST_ANNOUNCE set, every screenshot of a run has its description beside it (NAME.txt: a
// table of role, name, value, state, key and rectangle, a line a node) and the run's
// announcements are in the log the setting names. The expectations are kept as text files in the
// source tree; a difference fails with the line where the two part and both files named, so that
// a changed screen is reviewed and its expectation replaced by hand.

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// The setting that logs a run's announcements into its folder's said.txt.
inline std::string announceSetting(const std::filesystem::path& folder) {
    return "DOSHOST_ANNOUNCE=file:" + (folder / "said.txt").string();
}

// The names of the shots a script takes, without ".png".
inline std::vector<std::string> shotsOf(const std::vector<std::string>& script) {
    std::vector<std::string> names;
    for (const std::string& step : script)
        if (step.rfind("shot ", 0) == 0) names.push_back(step.substr(5, step.size() - 9));
    return names;
}

// Whether the file at got holds what the reviewed file at wanted holds; otherwise the first line
// where they part.
inline testing::AssertionResult readsAsReviewed(const std::filesystem::path& got,
                                                const std::filesystem::path& wanted) {
    if (!std::filesystem::exists(got)) return testing::AssertionFailure() << "no " << got;
    const std::string a = readWholeFile(got), b = readWholeFile(wanted);
    if (a == b) return testing::AssertionSuccess();
    std::istringstream as(a), bs(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = bool(std::getline(as, la)), moreB = bool(std::getline(bs, lb));
        if (!moreA && !moreB) break;
        if (moreA && moreB && la == lb) continue;
        return testing::AssertionFailure()
               << got << " parts from the reviewed " << wanted << " at line " << line
               << "\n  reviewed: " << (moreB ? lb : "(its end)")
               << "\n  now:      " << (moreA ? la : "(its end)");
    }
    return testing::AssertionFailure() << got << " and " << wanted << " differ in line ends";
}
