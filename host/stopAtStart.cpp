#include "host/stopAtStart.h"

#include <cstdio>
#include <cstdlib>

void stopAtStart(const std::string& message) {
    std::fflush(stdout);
    std::fputs(message.c_str(), stderr);
    if (message.empty() || message.back() != '\n') std::fputc('\n', stderr);
    std::exit(2);
}
