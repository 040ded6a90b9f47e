#include "host/Host.h"
#include "host/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Takes a variable out of the environment for the test's length.
class UnsetVariable {
public:
    explicit UnsetVariable(const char* name) : name(name) {
        if (const char* value = std::getenv(name)) saved = value;
        unsetenv(name);
    }
    ~UnsetVariable() {
        if (saved) setenv(name, saved->c_str(), 1);
    }

private:
    const char* name;
    std::optional<std::string> saved;
};

TEST(SdlWindowTest, WithoutDisplayThereIsNoWindowAndNoVga) {
    UnsetVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    EXPECT_EQ(openSdlWindow(1, false), nullptr);

    useSdlWindow();
    HostSettings settings = HostSettings::headlessDefaults();
    settings.video = HostSettings::Video::window;
    Host& host = Host::start(settings);
    EXPECT_FALSE(host.displayAvailable());
    host.setGraphicsMode(true);
    EXPECT_FALSE(host.graphicsMode());
}

} // namespace
