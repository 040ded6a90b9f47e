#include "kivoranRun.h"

#include "promptkit/screen.h"

#include <algorithm>

namespace fs = std::filesystem;

Shot readShot(const fs::path& path) {
    return readShot(path, promptPalette);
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
    std::vector<std::string> env = headlessRunSettings(folder, script, fixedTime);
    env.insert(env.end(), {"DOSHOST_DRIVE_C=" + driveC.string(), "COMSPEC=C:\\COMMAND.COM"});
    // An empty value stands for no PROMPT at all: the variable is taken out below.
    env.push_back("PROMPT=" + prompt);
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<std::string> argv = {"/usr/bin/env"};
    if (prompt.empty()) argv.insert(argv.end(), {"-u", "PROMPT"});
    argv.push_back(KIVORAN_PATH);
    argv.insert(argv.end(), args.begin(), args.end());
    if (prompt.empty()) env.erase(std::remove(env.begin(), env.end(), "PROMPT="), env.end());

    return runToEnd(argv, env, folder);
}

std::string KivoranRun::driveFile(const std::string& name) const {
    return readWholeFile(driveC / name);
}

std::string KivoranRun::printed() const {
    return readWholeFile(folder / "printer.txt");
}
