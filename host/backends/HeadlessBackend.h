#pragma once
// The headless back end: the screen is video memory, which screenshots read, so presenting
// shows nothing; no user stands behind it, so input comes only from a script player laid over
// it. Without one, no input can ever come: the first wait for input ends the run as a used-up
// script does. It also stands in where there is no display at all, saying so to the mode test.

#include "host/backends/Backend.h"

class HeadlessBackend final : public Backend {
public:
    // display: whether graphics can show (false for DOSHOST_VIDEO=none or a window that could
    // not open).
    explicit HeadlessBackend(bool display) : display(display) {}

    bool showsGraphics() const override { return display; }
    void setVisible(bool) override {}
    void poll(HostInput&) override {}
    // Sleeps: only the real clock waits in real time, and nothing can arrive meanwhile.
    void wait(HostInput& input, int timeoutMs) override;
    [[noreturn]] void idle(HostInput& input, int timeoutMs) override;
    void present(const ShownFrame&) override {}
    void setTone(int) override {}

private:
    bool display;
};

// Ends the run: no input can come any more (there is no script, or it is used up). Says "script
// ended" on standard error and exits with code 3.
[[noreturn]] void endOfScript();
