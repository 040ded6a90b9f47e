#pragma once
// Helpers shared by the survey tests: a fresh headless host with a temporary folder for question
// files, and banks built in memory.

#include "host/Host.h"
#include "survey/QuestionBank.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Each test gets a new host and an empty folder; writeQuestionFile puts the question file there.
class QuestionFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::start(HostSettings::headlessDefaults());
        const std::filesystem::path temp = makeTempFolder("survey_test");
        ASSERT_FALSE(temp.empty());
        folder = temp.string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void writeQuestionFile(const std::string& bytes) {
        std::FILE* file = std::fopen((folder + questionFileName).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
    }

    std::string folder;
};

struct QuestionEntry {
    int16_t direction;
    int16_t axis;
};

// A bank with one question per entry, texts "Q0", "Q1", ...
inline std::unique_ptr<QuestionBank> makeBank(const std::vector<QuestionEntry>& entries) {
    auto bank = std::make_unique<QuestionBank>();
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_TRUE(bank->add("Q" + std::to_string(i), entries[i].direction, entries[i].axis));
    return bank;
}

inline std::vector<QuestionEntry> repeated(int count, QuestionEntry entry) {
    return std::vector<QuestionEntry>(static_cast<size_t>(count), entry);
}
