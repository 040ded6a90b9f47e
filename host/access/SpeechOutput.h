#pragma once
// Speech through the desktop's speech server (speech-dispatcher, which Linux screen readers speak
// through). Its client library, libspeechd.so.2, is loaded when speech is first asked for, so
// that the programs run, and their packages install, where it is missing: without it, or without
// a server to reach, open() says why and the program runs on silent.

#include <memory>
#include <string>

class SpeechOutput {
public:
    // The client library's calls, once it is loaded.
    struct Library;

    // A connection named after the program (client, e.g. "kivoran"); null with the reason in why
    // when the library cannot be loaded or no speech server answers.
    static std::unique_ptr<SpeechOutput> open(const std::string& client, std::string* why);
    ~SpeechOutput();
    SpeechOutput(const SpeechOutput&) = delete;
    SpeechOutput& operator=(const SpeechOutput&) = delete;

    // Queues text to be spoken; interrupt first stops what is being said and drops what waits.
    void say(const std::string& text, bool interrupt);

private:
    SpeechOutput(const Library* library, void* connection);

    const Library* library;
    void* connection;
};
