#pragma once
// The files a test keeps: ones named after the test in its suite's output folder,
// build/test-output/<suite>/, where they stay to be looked at, and a new empty folder of its own
// under the system's temporary folder, which the test removes when it is done.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

// "Suite-Test" of the running test, with the '/' of a parameterised name made '_', so that the
// files each test leaves in the output folder are told apart.
inline std::string testName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

// The test binary's output folder, made when it is first asked for.
inline std::filesystem::path testOutputFolder() {
    const std::filesystem::path folder = TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string testOutputFile(const std::string& name) {
    return (testOutputFolder() / name).string();
}

// Makes prefix-XXXXXX with a free suffix; its full path without links, or empty when it cannot.
inline std::filesystem::path makeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return std::filesystem::canonical(pattern);
}

// Every byte of the file; empty when it cannot be read.
inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file and folder under folder (but those named left out), each file with its size, time
// of last change and a hash of its bytes, to tell whether a run wrote, made or removed anything
// there.
inline std::map<std::string, std::string> folderState(const std::filesystem::path& folder,
                                                      const std::set<std::string>& leftOut = {}) {
    std::map<std::string, std::string> state;
    std::error_code failed;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, failed)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        if (leftOut.count(name)) continue;
        if (entry.is_directory()) {
            state[name] = "folder";
            continue;
        }
        const std::string bytes = readWholeFile(entry.path());
        const auto changed = std::filesystem::last_write_time(entry.path(), failed);
        state[name] = std::to_string(bytes.size()) + " bytes, changed " +
                      std::to_string(changed.time_since_epoch().count()) + ", hash " +
                      std::to_string(std::hash<std::string>{}(bytes));
    }
    return state;
}

// The entries in which two folder states differ, one a line, for a readable failure.
inline std::string stateDifferences(const std::map<std::string, std::string>& before,
                                    const std::map<std::string, std::string>& after) {
    std::string text;
    for (const auto& [name, state] : before) {
        auto now = after.find(name);
        if (now == after.end())
            text += name + ": removed\n";
        else if (now->second != state)
            text += name + ": " + state + " -> " + now->second + "\n";
    }
    for (const auto& [name, state] : after)
        if (!before.count(name)) text += name + ": made, " + state + "\n";
    return text;
}
