#pragma once
// The files a test keeps: ones named after the test in its suite's output folder,
// build/test-output/<suite>/, where they stay to be looked at, and a new empty folder of its own
// under the system's temporary folder, which the test removes when it is done.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
