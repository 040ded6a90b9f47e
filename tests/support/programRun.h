#pragma once
// A real program run to its end on the headless host, as a user would drive it: a script of
// keys and clicks, screenshots, the tone log and the printer in the run's own folder, the local
// time fixed and the clock virtual; its exit code and what it wrote. What the program keeps in the
// user's state folder (the record of its temporary names) goes to the run's folder too.

#include "tests/host/sdl/ChildProcess.h"
#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct RunResult {
    int exitCode = -1;
    std::string output; // standard output
    std::string errors; // standard error
};

// Writes script (one step a line) to the folder's script.txt and returns the host settings of a
// headless run whose files are in folder, at the local time fixedTime. The program's settings
// file is looked for under the folder's "config" (XDG_CONFIG_HOME), never in the user's own.
inline std::vector<std::string> headlessRunSettings(const std::filesystem::path& folder,
                                                    const std::vector<std::string>& script,
                                                    const std::string& fixedTime) {
    {
        std::ofstream out(folder / "script.txt");
        for (const std::string& line : script)
            out << line << "\n";
    }
    return {
        "DOSHOST_VIDEO=headless",
        "DOSHOST_SCRIPT=" + (folder / "script.txt").string(),
        "DOSHOST_SHOTS=" + folder.string(),
        "DOSHOST_TIME=" + fixedTime,
        "DOSHOST_SOUNDLOG=" + (folder / "tones.txt").string(),
        "DOSHOST_PRINTER=file:" + (folder / "printer.txt").string(),
        "DOSHOST_DOSVER=6.20",
        "DOSHOST_MOUSE=present",
        "DOSHOST_CLOCK=virtual",
        "XDG_CONFIG_HOME=" + (folder / "config").string(),
        "XDG_STATE_HOME=" + (folder / "state").string(),
    };
}

// The printer setting of a printer command that dies: its first run starts late (the program
// could fill a pipe meanwhile), reads that many bytes and ends; every later run, as the error
// box's Retry starts it, prints all it is given. What each run printed goes to the folder's
// piped.txt.
inline std::string dyingPrinterSetting(const std::filesystem::path& folder, size_t bytes) {
    const std::string out = "'" + (folder / "piped.txt").string() + "'";
    const std::string ran = "'" + (folder / "printer-ran").string() + "'";
    return "DOSHOST_PRINTER=pipe:if [ -e " + ran + " ]; then cat >> " + out + "; else touch " +
           ran + "; sleep 0.2; head -c " + std::to_string(bytes) + " >> " + out + "; fi";
}

// The printer setting of a printer command that numbers its runs from 0 (the folder's file
// "runs" counts them) and runs body in the folder, $n being the run's number: each printout
// is a run of its own, and the body says where that run's bytes go.
inline std::string numberedRunsPrinterSetting(const std::filesystem::path& folder,
                                              const std::string& body) {
    std::ofstream(folder / "runs") << "0\n";
    const std::string runs = "'" + (folder / "runs").string() + "'";
    return "DOSHOST_PRINTER=pipe:read n < " + runs + "; echo $((n+1)) > " + runs + "; cd '" +
           folder.string() + "'; " + body;
}

// A spooler's body for numberedRunsPrinterSetting: run n lists what was spooled before it
// started (seen<n>), and hands its printout over as run<n> only when its input ends.
inline const char* const spoolerRuns = "ls > seen$n; cat > part$n; mv part$n run$n";

// The printer setting of a slow printer command: it takes about bytesASecond bytes a second, a
// tenth of them at a time, and throws them away.
inline std::string slowPrinterSetting(int bytesASecond) {
    return "DOSHOST_PRINTER=pipe:while :; do n=$(head -c " + std::to_string(bytesASecond / 10) +
           " | wc -c); [ \"$n\" -eq 0 ] && break; sleep 0.1; done";
}

// Runs argv with env until it ends (a minute at most), its standard error kept in the folder's
// stderr.txt.
inline RunResult runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const std::filesystem::path& folder) {
    RunResult result;
    ChildProcess child;
    const std::filesystem::path errors = folder / "stderr.txt";
    if (!child.start(argv, env, errors.string())) return result;
    if (!child.readAll(result.output, 60000)) ADD_FAILURE() << "the program did not finish";
    result.exitCode = child.waitExit(60000);
    result.errors = readWholeFile(errors);
    return result;
}
