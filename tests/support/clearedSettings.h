#pragma once
// For a test of the environment's settings: every DOSHOST_ variable the test process was started
// with is put out of the way while the object lives, and put back after it, so that what a
// developer has exported never reaches the test and what the test sets never outlives it.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

extern char** environ;

class ClearedSettings {
public:
    ClearedSettings() {
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DOSHOST_", 0) == 0) saved[entry.substr(0, entry.find('='))];
        }
        for (auto& [name, value] : saved) {
            value = std::getenv(name.c_str());
            ::unsetenv(name.c_str());
        }
    }
    ~ClearedSettings() {
        // The test's own DOSHOST_ variables go, and the process's come back.
        std::map<std::string, std::optional<std::string>> now;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DOSHOST_", 0) == 0) now[entry.substr(0, entry.find('='))];
        }
        for (const auto& [name, unused] : now)
            ::unsetenv(name.c_str());
        for (const auto& [name, value] : saved)
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
    }
    ClearedSettings(const ClearedSettings&) = delete;
    ClearedSettings& operator=(const ClearedSettings&) = delete;

private:
    std::map<std::string, std::optional<std::string>> saved;
};
