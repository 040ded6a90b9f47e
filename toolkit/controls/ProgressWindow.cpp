#include "toolkit/controls/ProgressWindow.h"

#include "toolkit/common/bevel.h"
#include "toolkit/controls/BevelPanel.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/Frame.h"
#include "toolkit/core/message.h"

#include <cstdint>
#include <new>

namespace {

// The bar: a plain filled view that may shrink to nothing, since it starts 0 pixels wide.
class ProgressBar : public View {
public:
    using View::View;
    Point minSize() override { return Point{0, 0}; }
};

// Room between the client's edge and the bevel round the bar.
constexpr int16_t barMargin = 5;

} // namespace

ProgressWindow::ProgressWindow(Point origin, Point size, uint16_t color, const char* title,
                               const uint16_t* scheme, int32_t total, int16_t inset,
                               uint16_t barColor)
    : Window(origin, size, color, title, scheme), total(total), inset(inset) {
    if (!client) return;
    Rect extent;
    client->getExtent(extent);
    Point place{barMargin, barMargin};
    Point area{int16_t(extent.b.x - 2 * barMargin), int16_t(extent.b.y - 2 * barMargin)};
    if (inset != 0) {
        auto* panel =
            new (std::nothrow) BevelPanel(place, area, scheme[0], scheme[1], inset, bevelSunken);
        // Without its bevel the box is incomplete: valid(0) then says so through the bar.
        if (!panel) return;
        insert(panel);
    }
    bar = new (std::nothrow) ProgressBar(Point{int16_t(place.x + inset), int16_t(place.y + inset)},
                                         Point{0, int16_t(area.y - 2 * inset - 1)}, barColor);
    insert(bar);
}

ProgressWindow::~ProgressWindow() = default;

bool ProgressWindow::valid(uint16_t command) {
    if (command == 0 && !bar) return false;
    return Window::valid(command);
}

void ProgressWindow::handleEvent(Event& event) {
    Window::handleEvent(event);
    if (event.what != evBroadcast || event.command != cmPrintProgress || !bar || !client) return;
    if (total <= 0) return;
    auto done = int32_t(infoNumber(event.infoPtr));
    Rect extent;
    client->getExtent(extent);
    int32_t width = done * (extent.b.x - 2 * inset - 10) / total;
    bar->sizeTo(int(width), extent.b.y - 2 * inset - 11);
    bar->drawView();
}
