// Where no window can open, the host says why and how to run the program instead, on one line
// of standard error, and nothing that SDL or the display libraries print reaches the user.

#include "ChildProcess.h"
#include "host/Host.h"
#include "host/sdl/SdlBackend.h"

#include "tests/support/testFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

// Under LeakSanitizer: the system's D-Bus library, which SDL's video uses, keeps buffers it never
// frees; they are not leaks of the host.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// Sets (or, with nullptr, removes) a variable of the environment for the test's length.
class SetVariable {
public:
    SetVariable(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) saved = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~SetVariable() {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }
    SetVariable(const SetVariable&) = delete;
    SetVariable& operator=(const SetVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

struct Place {
    const char* what;
    const char* display;
    const char* cause;
};

class NoDisplayTest : public testing::TestWithParam<Place> {
protected:
    // No Wayland anywhere, and no runtime folder: the libraries SDL tries complain about that.
    SetVariable wayland{"WAYLAND_DISPLAY", nullptr}, runtime{"XDG_RUNTIME_DIR", nullptr},
        driver{"SDL_VIDEODRIVER", nullptr}, display{"DISPLAY", GetParam().display};
};

TEST_P(NoDisplayTest, NoWindowNoGraphicsAndTheCauseNamed) {
    std::string failure;
    EXPECT_EQ(openSdlWindow(WindowLook{}, 1, false, false, &failure), nullptr);
    EXPECT_EQ(failure, GetParam().cause);

    Host::setWindowFactory(&openSdlWindow);
    HostSettings settings = HostSettings::headlessDefaults();
    settings.video = HostSettings::Video::window;
    Host& host = Host::start(settings);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host.displayAvailable());
    EXPECT_FALSE(host.displayAvailable()) << "asked twice, said once";
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, Host::programTitle() + ": no window can open here (" + GetParam().cause +
                        "); run it in a desktop session, or headless with "
                        "DOSHOST_VIDEO=headless and DOSHOST_SCRIPT=FILE\n");
}

// A program that skipped its graphics test ends with its own code instead of running unseen;
// its standard error holds the host's line and nothing else.
TEST_P(NoDisplayTest, ForcedGraphicsEndTheProgramWithItsCode) {
    std::string errors = testOutputFile("no-display-" + std::string(GetParam().what) + ".log");
    ChildProcess probe;
    // A sanitizer build's leak checker would list the suppression it used there too.
    ASSERT_TRUE(
        probe.start({WINDOW_PROBE, "forced"}, {"LSAN_OPTIONS=print_suppressions=0"}, errors));
    std::string out;
    EXPECT_TRUE(probe.readAll(out, 10000));
    EXPECT_EQ(probe.waitExit(10000), 9);
    EXPECT_EQ(out, "");
    std::string said = readWholeFile(errors);
    EXPECT_NE(said.find(std::string("no window can open here (") + GetParam().cause),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

INSTANTIATE_TEST_SUITE_P(
    Places, NoDisplayTest,
    testing::Values(Place{"unset", nullptr, "DISPLAY is not set and there is no Wayland socket"},
                    Place{"silent", ":4093", "the display :4093 does not answer"}),
    [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.what); });

} // namespace
