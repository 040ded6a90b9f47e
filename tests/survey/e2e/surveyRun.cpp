#include "surveyRun.h"

#include "ChildProcess.h"
#include "gfx/gfx.h"
#include "host/Host.h"
#include "host/frame.h"
#include "survey/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

uint32_t shownColor(int i) {
    auto level = [](uint8_t v) { return uint32_t((v << 2) | (v >> 4)); };
    const uint8_t* rgb = programPalette + 3 * i;
    return level(rgb[0]) << 16 | level(rgb[1]) << 8 | level(rgb[2]);
}

// The glyphs of text as the ROM font draws them: one row of 8-pixel cells, 16 rows high.
struct Glyphs {
    int width = 0, height = 16;
    std::vector<std::pair<int, int>> ink, paper; // (x, y) inside the text's box
};

Glyphs glyphsOf(const std::string& text) {
    // Drawn on a headless machine of this test process, which nothing else here uses.
    Host& host = Host::start(HostSettings::headlessDefaults());
    host.setGraphicsMode(true);
    gfxSetMode(18);
    gfxSetPage(0);
    gfxSetFontHeight(16);
    gfxSetColor(0);
    gfxFillRect(0, 639, 0, 479);
    gfxSetClip(0, 639, 0, 479);
    gfxSetColor(15);
    gfxSetTextJustify(-1, -1);
    gfxMoveTo(0, 15);
    gfxText(text.c_str(), int(text.size()));
    Glyphs g;
    g.width = int(text.size()) * 8;
    const uint8_t* page = host.video.page(0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            (page[y * 640 + x] == 15 ? g.ink : g.paper).emplace_back(x, y);
    return g;
}

bool matchesAt(const Shot& shot, const Glyphs& g, uint8_t c, int x0, int y0) {
    // The ink first: on a background it fails at once.
    for (auto [x, y] : g.ink)
        if (shot.at(x0 + x, y0 + y) != c) return false;
    for (auto [x, y] : g.paper)
        if (shot.at(x0 + x, y0 + y) == c) return false;
    return true;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int Shot::count(uint8_t c, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += at(x, y) == c;
    return n;
}

bool Shot::all(uint8_t c, int x1, int y1, int x2, int y2) const {
    return count(c, x1, y1, x2, y2) == (x2 - x1 + 1) * (y2 - y1 + 1);
}

bool Shot::sameAs(const Shot& other, int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (at(x, y) != other.at(x, y)) return false;
    return true;
}

Shot readShot(const fs::path& path) {
    Shot shot;
    std::vector<uint32_t> pixels;
    if (!readPng(path.string(), pixels, shot.width, shot.height) || shot.width != 640 ||
        shot.height != 480)
        return Shot{};
    std::map<uint32_t, uint8_t> indexOf;
    for (int i = 0; i < 16; ++i)
        indexOf.emplace(shownColor(i), uint8_t(i));
    shot.index.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        auto found = indexOf.find(pixels[i] & 0xFFFFFF);
        shot.index[i] = found == indexOf.end() ? 255 : found->second;
    }
    return shot;
}

TextPlace findText(const Shot& shot, const std::string& text, uint8_t c, int x1, int y1, int x2,
                   int y2) {
    if (!shot.valid()) return {};
    Glyphs g = glyphsOf(text);
    for (int y = y1; y + g.height - 1 <= y2; ++y)
        for (int x = x1; x + g.width - 1 <= x2; ++x)
            if (matchesAt(shot, g, c, x, y)) return TextPlace{x, y};
    return {};
}

SurveyRun::SurveyRun(const std::string& name)
    : folder(fs::path(TEST_BINARY_DIR) / "test-output" / "survey_e2e" / name),
      program(QUORVANE_PATH) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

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

RunResult SurveyRun::run(const std::vector<std::string>& script,
                         const std::vector<std::string>& args,
                         const std::vector<std::string>& settings) {
    {
        std::ofstream out(folder / "script.txt");
        for (const std::string& line : script)
            out << line << "\n";
    }
    std::vector<std::string> env = {
        "DOSHOST_VIDEO=headless",
        "DOSHOST_SCRIPT=" + (folder / "script.txt").string(),
        "DOSHOST_SHOTS=" + folder.string(),
        std::string("DOSHOST_TIME=") + fixedTime,
        "DOSHOST_SOUNDLOG=" + (folder / "tones.txt").string(),
        "DOSHOST_PRINTER=file:" + (folder / "printer.txt").string(),
        "DOSHOST_DOSVER=6.20",
        "DOSHOST_MOUSE=present",
        "DOSHOST_CLOCK=virtual",
    };
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), args.begin(), args.end());

    RunResult result;
    ChildProcess child;
    fs::path errors = folder / "stderr.txt";
    if (!child.start(argv, env, errors.string())) return result;
    if (!child.readAll(result.output, 60000)) ADD_FAILURE() << "the program did not finish";
    result.exitCode = child.waitExit(60000);
    result.errors = readFile(errors);
    return result;
}

std::vector<Tone> SurveyRun::tones() const {
    std::vector<Tone> found;
    std::ifstream in(folder / "tones.txt");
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
