#include "kivoranRun.h"

#include "ChildProcess.h"
#include "gfx/gfx.h"
#include "host/Host.h"
#include "host/frame.h"
#include "promptkit/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

uint32_t shownColor(int i) {
    auto level = [](uint8_t v) { return uint32_t((v << 2) | (v >> 4)); };
    const uint8_t* rgb = promptPalette + 3 * i;
    return level(rgb[0]) << 16 | level(rgb[1]) << 8 | level(rgb[2]);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The glyphs of text as the ROM font draws them: ink and paper pixels of its box.
struct Glyphs {
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> ink, paper;
};

Glyphs glyphsOf(const std::string& text, int fontHeight) {
    Host& host = Host::start(HostSettings::headlessDefaults());
    host.setGraphicsMode(true);
    gfxSetMode(18);
    gfxSetFontHeight(fontHeight);
    gfxSetColor(0);
    gfxFillRect(0, 639, 0, 479);
    gfxSetColor(15);
    gfxSetTextJustify(-1, -1);
    gfxMoveTo(0, fontHeight - 1);
    gfxText(text.c_str(), int(text.size()));
    Glyphs g;
    g.width = int(text.size()) * 8;
    g.height = fontHeight;
    const uint8_t* page = host.video.page(0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            (page[y * 640 + x] == 15 ? g.ink : g.paper).emplace_back(x, y);
    return g;
}

} // namespace

int Shot::count(uint8_t c, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += at(x, y) == c;
    return n;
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
    // Later entries first, so that a colour the palette repeats maps to its first index.
    for (int i = 15; i >= 0; --i)
        indexOf[shownColor(i)] = uint8_t(i);
    shot.index.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        auto found = indexOf.find(pixels[i] & 0xFFFFFF);
        shot.index[i] = found == indexOf.end() ? 255 : found->second;
    }
    return shot;
}

bool showsText(const Shot& shot, const std::string& text, uint8_t c, int fontHeight, int x1, int y1,
               int x2, int y2) {
    if (!shot.valid()) return false;
    const Glyphs g = glyphsOf(text, fontHeight);
    for (int y = y1; y + g.height - 1 <= y2; ++y)
        for (int x = x1; x + g.width - 1 <= x2; ++x) {
            bool match = true;
            for (auto [gx, gy] : g.ink)
                if (shot.at(x + gx, y + gy) != c) {
                    match = false;
                    break;
                }
            for (size_t i = 0; match && i < g.paper.size(); ++i)
                match = shot.at(x + g.paper[i].first, y + g.paper[i].second) != c;
            if (match) return true;
        }
    return false;
}

KivoranRun::KivoranRun(const std::string& name)
    : folder(fs::path(TEST_BINARY_DIR) / "test-output" / "promptbuilder_e2e" / name),
      driveC(folder / "c") {
    fs::remove_all(folder);
    fs::create_directories(driveC);
}

RunResult KivoranRun::run(const std::vector<std::string>& script,
                          const std::vector<std::string>& args, const std::string& prompt,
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
        "DOSHOST_DRIVE_C=" + driveC.string(),
        "DOSHOST_DOSVER=6.20",
        "DOSHOST_MOUSE=present",
        "DOSHOST_CLOCK=virtual",
        "COMSPEC=C:\\COMMAND.COM",
    };
    // An empty value stands for no PROMPT at all: the variable is taken out below.
    env.push_back("PROMPT=" + prompt);
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<std::string> argv = {"/usr/bin/env"};
    if (prompt.empty()) argv.insert(argv.end(), {"-u", "PROMPT"});
    argv.push_back(KIVORAN_PATH);
    argv.insert(argv.end(), args.begin(), args.end());
    if (prompt.empty()) env.erase(std::remove(env.begin(), env.end(), "PROMPT="), env.end());

    RunResult result;
    ChildProcess child;
    const fs::path errors = folder / "stderr.txt";
    if (!child.start(argv, env, errors.string())) return result;
    if (!child.readAll(result.output, 60000)) ADD_FAILURE() << "the program did not finish";
    result.exitCode = child.waitExit(60000);
    result.errors = readFile(errors);
    return result;
}

std::string KivoranRun::driveFile(const std::string& name) const {
    return readFile(driveC / name);
}

std::string KivoranRun::printed() const {
    return readFile(folder / "printer.txt");
}
