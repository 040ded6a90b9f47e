/*
 * Holds one icon for the whole program, size 0 until set; the pixels are not copied.
 */
#include "host/backends/WindowIcon.h"

namespace {

WindowIcon programIcon;

} // namespace

void setWindowIcon(WindowIcon icon) {
    programIcon = icon;
}

WindowIcon windowIcon() {
    return programIcon;
}
