/*
 * Sets the VGA graphics controller through the host's port service.
 */
#include "toolkit/common/vgaPlanes.h"

#include "toolkit/common/hostLink.h"

#include <cstdint>

namespace {

constexpr uint16_t graphicsControllerPort = 0x3CE;
// Low byte: register index 1; high byte: one bit per plane.
constexpr uint16_t enableSetResetAll = 0x0F01;

} // namespace

void enableAllPlanes() {
    hostServices().ports.outPortWord(graphicsControllerPort, enableSetResetAll);
}
