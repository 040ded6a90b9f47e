// The AUTOEXEC.BAT update over arbitrary file bytes with scripted answers: the save succeeds,
// leaves no other file behind, and every line it had no reason to touch (neither a PROMPT
// command nor the marker line) is in the output, whole and in its order. The first prompt of a
// later start is read from the same bytes, before and after the save, under the sanitizers.
#include "promptbuilder/model/AutoexecUpdate.h"
#include "promptbuilder/model/promptCommand.h"
#include "promptbuilder/model/promptModel.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns each input into an AUTOEXEC.BAT, runs the real update on it and compares the lines before
// and after. The first three bytes script the replace answers, the low bit of the fourth picks a
// background colour, and the rest is the file. The dialogs abort on questions this setup must not
// raise. The folder acting as drive C and the global colours outlive an input, so each run empties
// the one and resets the other.
class ScriptedDialogs : public SaveDialogs {
public:
    bool askSaveWarning(int) override { return true; }
    bool askLongLine(int, int) override { std::abort(); } // the saved prompt is short
    ReplaceAnswer askReplace(const char*) override {
        // The script is read as base-four digits, lowest first: 27 answers 3, 2, 1, 0. Its 24 bits
        // last for twelve questions, and from then on each answer is 0.
        ReplaceAnswer answer = ReplaceAnswer(script % 4);
        script /= 4;
        return answer;
    }
    void saveFailed(SaveOutcome, bool) override { std::abort(); }
    int takeLastError() override { return 0; }
    uint32_t script = 0;
};

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
}

// Tests the prefix only, in any case: "Prompt=$p" and "PROMPTX" both count, while a line with a
// blank in front does not and must survive the update.
bool startsWithPrompt(const std::string& line) {
    if (line.size() < 6) return false;
    for (size_t i = 0; i < 6; ++i)
        if (upper(line[i]) != "PROMPT"[i]) return false;
    return true;
}

bool isMarker(const std::string& line) {
    std::string marker = markerLine;
    if (line.size() != marker.size()) return false;
    for (size_t i = 0; i < line.size(); ++i)
        if (upper(line[i]) != upper(marker[i])) return false;
    return true;
}

// The text as DOS reads it (up to a Ctrl-Z), cut into lines without their ends.
std::vector<std::string> linesOf(const std::string& bytes) {
    // With no Ctrl-Z, find gives npos and substr then takes the whole text.
    std::string text = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        // A CR goes only when a line feed followed it: "A\r\nB\r" gives "A" and "B\r". A text
        // ending in a line feed adds no empty last line.
        if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Drive {
    Drive() {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's folder.
        folder = base / ("autoexec-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        files.mapDrive('C', folder.string());
    }
    ~Drive() { fs::remove_all(folder); }
    fs::path folder;
    // Must be declared before files, which is constructed from it.
    DosErrors errors;
    DosFiles files{errors};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Drive drive;
    if (size < 4) return 0;
    ScriptedDialogs dialogs;
    dialogs.script = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16;
    bool coloured = data[3] & 1;
    std::string before(reinterpret_cast<const char*>(data + 4), size - 4);
    for (const fs::directory_entry& entry : fs::directory_iterator(drive.folder))
        fs::remove_all(entry.path());
    std::ofstream(drive.folder / "AUTOEXEC.BAT", std::ios::binary) << before;

    (void)promptAfterBatch(before);
    setDefaultColours();
    if (coloured) backgroundColour = 41;
    AutoexecUpdate update(dialogs, drive.files);
    if (update.run("\x18>", "C:\\COMMAND.COM") != SaveOutcome::saved) std::abort();
    setDefaultColours();

    // The file is there alone: no temporary file stayed behind.
    size_t names = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(drive.folder)) {
        (void)entry;
        ++names;
    }
    if (names != 1) std::abort();

    const std::string saved = readAll(drive.folder / "AUTOEXEC.BAT");
    (void)promptAfterBatch(saved);
    std::vector<std::string> after = linesOf(saved);
    size_t next = 0;
    std::vector<std::string> lines = linesOf(before);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (startsWithPrompt(line) || isMarker(line)) continue;
        while (next < after.size() && after[next] != line)
            ++next;
        if (next == after.size()) std::abort();
        ++next;
    }
    return 0;
}
