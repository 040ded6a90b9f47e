#pragma once
// Standard error goes nowhere while a QuietErrors lives. The display and sound libraries SDL
// tries complain there about what they do not find (a runtime folder for Wayland, a sound card),
// in their own words and many lines at a time; the host says what matters in one line of its own.

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

class QuietErrors {
public:
    QuietErrors() {
        std::fflush(stderr);
        saved = dup(2);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietErrors() {
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, 2);
            close(saved);
        }
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int saved = -1;
};
