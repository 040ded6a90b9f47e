/*
 * Gives a survey test its own folder, runs the program on a script of input, and reads back the
 * screenshots and tones it left. A test constructs a SurveyRun, which empties the folder of that
 * name, may then replace the program with a copy, and calls run before reading any result. The
 * copy must be made before run, which starts whatever program then names.
 */
#include "surveyRun.h"

#include "survey/programState.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

Shot readShot(const fs::path& path) {
    return readShot(path, programPalette);
}

SurveyRun::SurveyRun(const std::string& name)
    : folder(testOutputFolder() / name), program(QUORVANE_PATH) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

// Without contents, no question file is put beside the copy; an empty string still makes an empty
// file.
void SurveyRun::useOwnQuestionFile(const std::optional<std::string>& contents) {
    // The program reads its question file from its own folder, so it runs from a copy.
    fs::path copy = folder / "quorvane";
    fs::copy_file(QUORVANE_PATH, copy, fs::copy_options::overwrite_existing);
    program = copy;
    if (contents) {
        std::ofstream out(folder / "QUORVANE.DAT", std::ios::binary);
        out << *contents;
    }
}

void SurveyRun::useProgramCopy(const fs::path& relative) {
    program = folder / relative;
    // copy_file creates no folders, so for bin/quorvane the bin folder has to exist first.
    fs::create_directories(program.parent_path());
    fs::copy_file(QUORVANE_PATH, program, fs::copy_options::overwrite_existing);
}

RunResult SurveyRun::run(const std::vector<std::string>& script,
                         const std::vector<std::string>& args,
                         const std::vector<std::string>& settings) {
    std::vector<std::string> env = headlessRunSettings(folder, script, fixedTime);
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return runToEnd(argv, env, folder);
}

std::vector<Tone> SurveyRun::tones() const {
    std::vector<Tone> found;
    std::ifstream in(folder / "tones.txt");
    // Stops at the first incomplete or unreadable entry; a missing file gives an empty list.
    for (Tone t; in >> t.startMs >> t.hz >> t.ms;)
        found.push_back(t);
    return found;
}

::testing::AssertionResult showsQuestion(const Shot& shot, int number, int length) {
    std::string counter = "Question " + std::to_string(number) + " of " + std::to_string(length);
    if (!shot.valid()) return ::testing::AssertionFailure() << "no screenshot";
    if (findText(shot, counter, layout::textColor, layout::counterX1, layout::counterY1,
                 layout::counterX2, layout::counterY2)
            .found())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the counter does not say " << counter;
}
