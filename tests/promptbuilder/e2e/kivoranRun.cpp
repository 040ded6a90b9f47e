/*
 * Runs the real program for one test inside a folder of its own and reads back what it left there.
 * The constructor empties the folder, command() builds the environment and argument list, and
 * run() and start() both launch from that, so the two ways of starting cannot drift apart. The
 * readers look at files under the same folder, so they belong after the run.
 */
#include "kivoranRun.h"

#include "promptkit/screen.h"

#include <algorithm>

namespace fs = std::filesystem;

Shot readShot(const fs::path& path) {
    return readShot(path, promptPalette);
}

KivoranRun::KivoranRun(const std::string& name)
    : folder(testOutputFolder() / name), driveC(folder / "c") {
    // Two runs of the same name share a folder, and the second wipes the first's results: a
    // reference run needs its own name.
    fs::remove_all(folder);
    fs::create_directories(driveC);
}

KivoranRun::Command KivoranRun::command(const std::vector<std::string>& script,
                                        const std::vector<std::string>& args,
                                        const std::string& prompt,
                                        const std::vector<std::string>& settings) const {
    Command out;
    out.env = headlessRunSettings(folder, script, fixedTime);
    out.env.insert(out.env.end(),
                   {"DOSHOST_DRIVE_C=" + driveC.string(), "COMSPEC=C:\\COMMAND.COM"});
    // An empty value stands for no PROMPT at all: the variable is taken out below.
    out.env.push_back("PROMPT=" + prompt);
    // After the defaults, because tests pass their own DOSHOST_DRIVE_C here to replace the one
    // above.
    out.env.insert(out.env.end(), settings.begin(), settings.end());
    out.argv = {"/usr/bin/env"};
    // env also drops a PROMPT given in settings, so that one needs a non-empty prompt argument.
    if (prompt.empty()) out.argv.insert(out.argv.end(), {"-u", "PROMPT"});
    out.argv.push_back(KIVORAN_PATH);
    out.argv.insert(out.argv.end(), args.begin(), args.end());
    if (prompt.empty())
        out.env.erase(std::remove(out.env.begin(), out.env.end(), "PROMPT="), out.env.end());
    return out;
}

RunResult KivoranRun::run(const std::vector<std::string>& script,
                          const std::vector<std::string>& args, const std::string& prompt,
                          const std::vector<std::string>& settings) {
    Command c = command(script, args, prompt, settings);
    return runToEnd(c.argv, c.env, folder);
}

bool KivoranRun::start(ChildProcess& child, const std::vector<std::string>& script,
                       const std::vector<std::string>& settings) {
    Command c = command(script, {}, "", settings);
    return child.start(c.argv, c.env, (folder / "stderr.txt").string());
}

std::string KivoranRun::driveFile(const std::string& name) const {
    return readWholeFile(driveC / name);
}

std::string KivoranRun::printed() const {
    return readWholeFile(folder / "printer.txt");
}
