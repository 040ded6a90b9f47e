#pragma once
// Runs of the real survey program on the headless host, as a user would drive it: a script of
// keys and clicks, screenshots read back as palette indices, the tone log and the exit code.
// Each run has its own folder under the build folder, which keeps its screenshots for a person
// to look at.

#include "tests/support/programRun.h"
#include "tests/support/programShots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A screenshot read as the survey's palette indices.
Shot readShot(const std::filesystem::path& path);

// Looks for text in colour c drawn in the ROM font of 16 rows, as findText does.
inline TextPlace findText(const Shot& shot, const std::string& text, uint8_t c, int x1, int y1,
                          int x2, int y2) {
    return findText(shot, text, c, 16, x1, y1, x2, y2);
}

struct Tone {
    int startMs, hz, ms;
};

class SurveyRun {
public:
    // The fixed local time of every run: the same questions are drawn each time.
    static constexpr const char* fixedTime = "1994-03-15 10:20:30";

    // The folder is build/test-output/survey_e2e/<name>, emptied.
    explicit SurveyRun(const std::string& name);

    // Runs a copy of the program in the run's folder, beside a question file with these bytes,
    // or with none when contents is nullopt. Without this call the built program runs beside
    // the shipped question file.
    void useOwnQuestionFile(const std::optional<std::string>& contents);
    // Runs a copy of the program at this path under the run's folder (bin/quorvane, as an
    // install lays it out), with no question file of its own.
    void useProgramCopy(const std::filesystem::path& relative);

    // Runs the program with the script (one step a line) and the switches; extra host settings
    // as NAME=value.
    RunResult run(const std::vector<std::string>& script, const std::vector<std::string>& args = {},
                  const std::vector<std::string>& settings = {});

    Shot shot(const std::string& name) const { return readShot(folder / name); }
    std::vector<Tone> tones() const;

    std::filesystem::path folder;

private:
    std::filesystem::path program;
};

// --- Where the layout puts things on the screen ----------------------------------------------

namespace layout {

constexpr uint8_t desktopColor = 12;
constexpr uint8_t faceColor = 11;    // dialogs, bars and labels
constexpr uint8_t textColor = 5;     // hint line, counter and menu titles
constexpr uint8_t greyedColor = 10;  // disabled menu titles and buttons
constexpr uint8_t answeredColor = 3; // the answer label of the answer given
constexpr uint8_t answerTextColor = 1;

// The survey window's client area starts at (16, 73) on the screen.
constexpr int clientX = 16, clientY = 73;

// The counter's frame and the question's frame, inclusive.
constexpr int counterX1 = clientX + 370, counterY1 = clientY + 5;
constexpr int counterX2 = counterX1 + 199, counterY2 = counterY1 + 19;
constexpr int questionX1 = clientX + 5, questionY1 = clientY + 5;
constexpr int questionX2 = questionX1 + 351, questionY2 = questionY1 + 107;

// Answer a (1 to 5): the middle of its button and a point inside its label's frame.
constexpr int answerButtonX(int) {
    return clientX + 5 + 16;
}
constexpr int answerButtonY(int a) {
    return clientY + 126 + 44 * (a - 1) + 13;
}
// (near the right end of the second line, where no answer text reaches).
constexpr int answerLabelX(int) {
    return clientX + 53 + 296;
}
constexpr int answerLabelY(int a) {
    return clientY + 119 + 44 * (a - 1) + 30;
}

constexpr int previousButtonX = clientX + 400 + 70, previousButtonY = clientY + 100 + 30;
constexpr int nextButtonX = clientX + 400 + 70, nextButtonY = clientY + 200 + 30;

// The hint line's text row.
constexpr int hintY1 = 450, hintY2 = 479;

// Dialogs centred on the desktop (origin (0, 30), 640 x 420) start at these corners.
constexpr int optionsX = 175, optionsY = 152;     // Survey Options, 289 x 175
constexpr int endDialogX = 175, endDialogY = 127; // End of Survey, 289 x 225
// A point in the desktop that the survey window covers and no dialog reaches.
constexpr int windowOnlyX = 30, windowOnlyY = 400;

} // namespace layout

// Whether the survey window's counter says "Question number of length".
::testing::AssertionResult showsQuestion(const Shot& shot, int number, int length);
