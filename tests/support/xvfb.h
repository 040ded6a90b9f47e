#pragma once
// An X display of a test's own (Xvfb) and xdotool run against it, for the tests that drive a
// real window. The programs are looked up on PATH, so that a machine without them skips those
// tests instead of failing them.

#include "tests/host/sdl/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

inline bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Starts Xvfb in server, its messages going to logPath, and sets display to its name (":N").
// Xvfb picks a free display number itself and writes it to standard output. screen is the
// screen's WIDTHxHEIGHTxDEPTH.
inline void startXvfb(ChildProcess& server, const std::string& logPath, std::string& display,
                      const std::string& screen = "1024x768x24") {
    // Autorepeat starts only after a minute: on a loaded machine the gap between xdotool's press
    // and release can exceed the usual delay and type a key twice.
    ASSERT_TRUE(server.start({"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp",
                              "-ardelay", "60000"},
                             {}, logPath));
    auto number = server.readLine(15000);
    ASSERT_TRUE(number && !number->empty()) << "Xvfb did not start";
    display = ":" + *number;
}

// xdotool with args on the display: its exit code, with its output in out.
inline int runXdotool(const std::string& display, std::vector<std::string> args,
                      std::string* out = nullptr) {
    args.insert(args.begin(), "xdotool");
    return runProgram(args, {"DISPLAY=" + display}, out, 15000);
}

// Waits for the visible window whose title matches the pattern, sets window to its id and gives
// it the keyboard focus.
inline void focusWindowNamed(const std::string& display, const std::string& titlePattern,
                             unsigned long& window) {
    std::string found;
    ASSERT_EQ(
        runXdotool(display, {"search", "--sync", "--onlyvisible", "--name", titlePattern}, &found),
        0);
    window = std::strtoul(found.c_str(), nullptr, 10);
    ASSERT_NE(window, 0u);
    ASSERT_EQ(runXdotool(display, {"windowfocus", "--sync", std::to_string(window)}), 0);
}
