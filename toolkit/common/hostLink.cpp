#include "toolkit/common/hostLink.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const HostServices* given = nullptr;
bool firstMade = false;

// What whenHostMade() was given before the first host was made. Reached through a function so
// that static objects of any translation unit may add to it while they are constructed.
std::vector<std::function<void()>>& actionsWhenMade() {
    static std::vector<std::function<void()>> actions;
    return actions;
}

void receive(const HostServices* services) {
    given = services;
    if (!services || firstMade) return;
    firstMade = true;
    std::vector<std::function<void()>> actions;
    actions.swap(actionsWhenMade());
    for (const auto& action : actions)
        action();
}

// Registered while the toolkit's static objects are made, so that no host is missed.
[[maybe_unused]] const bool receiving = (handHostServicesTo(receive), true);

} // namespace

const HostServices& hostServices() {
    if (!given) {
        std::fputs("The host was reached before main made it.\n", stderr);
        std::abort();
    }
    return *given;
}

bool hostMade() {
    return given != nullptr;
}

void whenHostMade(std::function<void()> action) {
    if (firstMade)
        action();
    else
        actionsWhenMade().push_back(std::move(action));
}
