#pragma once
// A save run against real files: drives C and D mapped to folders of the test's own, a
// critical-error handler that cancels every error and records it as the program's box does, and
// dialogs that answer from a script and write down what they were shown.

#include "promptbuilder/model/AutoexecUpdate.h"
#include "promptbuilder/model/promptModel.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct ShownPrompt {
    std::string text; // promptText
    int foreground, background;
    bool operator==(const ShownPrompt&) const = default;
};

class ScriptedDialogs : public SaveDialogs {
public:
    bool askSaveWarning(int kind) override {
        warnings.push_back(kind);
        return kind != 1 || saveAnswer;
    }
    bool askLongLine(int length, int limit) override {
        longLines.push_back({length, limit});
        return longLineAnswer;
    }
    ReplaceAnswer askReplace(const char* oldPrompt) override {
        shown.push_back({oldPrompt, foregroundColour, backgroundColour});
        if (onAsk) onAsk();
        return shown.size() <= answers.size() ? answers[shown.size() - 1] : ReplaceAnswer::no;
    }
    void saveFailed(SaveOutcome why, bool oldFileThere) override {
        notices.push_back(why);
        noticeOldFile.push_back(oldFileThere);
    }
    int takeLastError() override {
        int code = lastError;
        lastError = 0;
        return code;
    }

    bool saveAnswer = true;
    bool longLineAnswer = true;
    std::vector<ReplaceAnswer> answers;
    std::function<void()> onAsk;
    int lastError = 0; // as the critical-error box records it

    std::vector<int> warnings;
    std::vector<ShownPrompt> shown;
    std::vector<std::pair<int, int>> longLines; // length and limit of each long-line question
    std::vector<SaveOutcome> notices;
    std::vector<bool> noticeOldFile; // for each notice: whether it said the old file was kept
};

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = makeTempFolder("autoexec");
        ASSERT_FALSE(scratch.empty());
        driveC = scratch / "c";
        driveD = scratch / "d";
        std::filesystem::create_directories(driveC);
        std::filesystem::create_directories(driveD);
        files.mapDrive('C', driveC.string());
        files.mapDrive('D', driveD.string());
        // The record of temporary names lies outside the drives and the images' folder, which the
        // tests see whole.
        state = makeTempFolder("autoexec-state");
        files.recordTemporaryNamesIn((state / "temporary-names").string());
        errors.setCriticalHandler([this](const CriticalError& error) {
            criticalCodes.push_back(error.code);
            dialogs.lastError = error.code;
            return CriticalAction::fail;
        });
        setDefaultColours();
    }
    void TearDown() override {
        std::filesystem::remove_all(scratch);
        std::filesystem::remove_all(state);
        setDefaultColours();
    }

    void writeHost(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::set<std::string> namesIn(const std::filesystem::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    SaveOutcome save(const std::string& promptText, const char* comspec = "C:\\COMMAND.COM") {
        AutoexecUpdate update(dialogs, files);
        return update.run(promptText.c_str(), comspec);
    }

    std::filesystem::path scratch, driveC, driveD, state;
    DosErrors errors;
    DosFiles files{errors};
    ScriptedDialogs dialogs;
    std::vector<uint8_t> criticalCodes;
};

// The marker line and a PROMPT command as the save writes them.
inline std::string markerCrLf() {
    return std::string(markerLine) + "\r\n";
}
inline std::string command(const std::string& dosPrompt) {
    return markerCrLf() + "PROMPT " + dosPrompt + "\r\n";
}
