#pragma once
// Runs of the real prompt builder on the headless host, as a user would drive it: a script of
// keys and clicks, drive C a folder of the run's own (where AUTOEXEC.BAT is written), the
// printer a file there, screenshots read back as palette indices, and the exit code and output.
// Each run's folder stays under the build folder for a person to look at.

#include "tests/support/programRun.h"
#include "tests/support/programShots.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A screenshot read as the prompt builder's palette indices.
Shot readShot(const std::filesystem::path& path);

// Whether text drawn in the ROM font of that height in colour c appears, glyph for glyph, with
// its box inside the inclusive rectangle.
inline bool showsText(const Shot& shot, const std::string& text, uint8_t c, int fontHeight, int x1,
                      int y1, int x2, int y2) {
    return findText(shot, text, c, fontHeight, x1, y1, x2, y2).found();
}

class KivoranRun {
public:
    static constexpr const char* fixedTime = "1994-03-15 10:20:30";

    // The folder is build/test-output/promptbuilder_e2e/<name>, emptied; drive C is its
    // subfolder "c".
    explicit KivoranRun(const std::string& name);

    // Runs the program with the script and the arguments; the environment's PROMPT is prompt
    // (unset when empty); extra host settings as NAME=value.
    RunResult run(const std::vector<std::string>& script, const std::vector<std::string>& args = {},
                  const std::string& prompt = "", const std::vector<std::string>& settings = {});

    // Starts the same run without waiting for its end (no arguments, no PROMPT).
    bool start(ChildProcess& child, const std::vector<std::string>& script,
               const std::vector<std::string>& settings = {});

    Shot shot(const std::string& name) const { return readShot(folder / name); }
    std::string driveFile(const std::string& name) const;
    std::string printed() const;

    std::filesystem::path folder;
    std::filesystem::path driveC;

private:
    struct Command {
        std::vector<std::string> argv, env;
    };
    Command command(const std::vector<std::string>& script, const std::vector<std::string>& args,
                    const std::string& prompt, const std::vector<std::string>& settings) const;
};

// Where the main window puts things.
namespace screen {

constexpr int codeButtonX = 44;
constexpr int codeButtonY(int i) {
    return 208 + 29 * i + 12;
}
constexpr int commandButtonX(int i) {
    return 109 + 109 * i + 37;
}
constexpr int commandButtonY = 412;
constexpr int swatchX(int i) {
    return (i % 2 == 0 ? 545 : 590) + 20;
}
constexpr int swatchY(int i) {
    return (i < 8 ? 241 : 357) + 20 * ((i % 8) / 2) + 8;
}
// The middle of a swatch's sample, and a point of the preview pane's background.
constexpr int previewX = 600, previewY = 190;

} // namespace screen
