#include "host/access/SpeechOutput.h"

#ifdef __EMSCRIPTEN__

// In the browser the page's own screen reader speaks: there is no speech server to reach.
struct SpeechOutput::Library {};

std::unique_ptr<SpeechOutput> SpeechOutput::open(const std::string&, std::string* why) {
    if (why) *why = "no speech server in the browser (its screen reader reads the page)";
    return nullptr;
}

SpeechOutput::SpeechOutput(const Library* library, void* connection)
    : library(library), connection(connection) {}

SpeechOutput::~SpeechOutput() = default;

void SpeechOutput::say(const std::string&, bool) {}

#else

#include <speech-dispatcher/libspeechd.h>

#include <cstdlib>
#include <dlfcn.h>

// The calls of the library, found by name once it is loaded; its header gives their types.
struct SpeechOutput::Library {
    decltype(&spd_open2) open2 = nullptr;
    decltype(&spd_close) close = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
};

namespace {

constexpr const char* libraryName = "libspeechd.so.2";

template <class F> bool bind(void* handle, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(handle, name));
    return f != nullptr;
}

// Loaded on first use and kept for the rest of the run; null with why set when it cannot be.
const SpeechOutput::Library* loadLibrary(std::string* why) {
    static SpeechOutput::Library library;
    static bool loaded = false;
    static std::string failure;
    if (!loaded && failure.empty()) {
        void* handle = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = dlerror();
            failure = std::string("cannot load ") + libraryName + " (" +
                      (error ? error : "not found") + "): install speech-dispatcher";
        } else if (!bind(handle, "spd_open2", library.open2) ||
                   !bind(handle, "spd_close", library.close) ||
                   !bind(handle, "spd_say", library.say) ||
                   !bind(handle, "spd_cancel", library.cancel)) {
            failure = std::string(libraryName) + " lacks the calls this program uses";
        } else {
            loaded = true;
        }
    }
    if (!loaded && why) *why = failure;
    return loaded ? &library : nullptr;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define SPEECH_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPEECH_LEAK_CHECKED 1
#endif
#endif

#ifdef SPEECH_LEAK_CHECKED
// The client library keeps the texts of a connection that failed (its error and autospawn
// reports, made with glib's allocator and vasprintf, which nothing else in these programs calls)
// to the end of the process: the leak checker of the sanitizer builds is told so. Weak: a test
// program that tells the checker of its own libraries' leaks (and uses no speech) keeps its own.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:g_malloc\nleak:__vasprintf_internal\n";
}
// Quietly, so that a run's standard error stays the program's own.
extern "C" __attribute__((weak)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

std::unique_ptr<SpeechOutput> SpeechOutput::open(const std::string& client, std::string* why) {
    const Library* library = loadLibrary(why);
    if (!library) return nullptr;
    char* error = nullptr;
    // The default address (SPEECHD_ADDRESS, else the user's socket), and the server started
    // when it is installed but not running, as screen readers do.
    SPDConnection* connection =
        library->open2(client.c_str(), "screen", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (!connection) {
        if (why)
            *why =
                std::string("no speech server answers") + (error ? std::string(": ") + error : "");
        std::free(error);
        return nullptr;
    }
    std::free(error);
    return std::unique_ptr<SpeechOutput>(new SpeechOutput(library, connection));
}

SpeechOutput::SpeechOutput(const Library* library, void* connection)
    : library(library), connection(connection) {}

SpeechOutput::~SpeechOutput() {
    library->close(static_cast<SPDConnection*>(connection));
}

void SpeechOutput::say(const std::string& text, bool interrupt) {
    auto* c = static_cast<SPDConnection*>(connection);
    if (interrupt) library->cancel(c);
    if (!text.empty()) library->say(c, SPD_MESSAGE, text.c_str());
}

#endif
