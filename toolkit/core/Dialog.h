#pragma once
// A dialog: a movable window that ends with a command. Run modally with desktop->execView, it
// takes every event until one of the end codes cmCancel, cmOK, cmYes or cmNo arrives and is
// accepted by valid; Esc ends it with cmCancel, and Enter that no view took becomes the
// cmDefault broadcast. A dialog that is merely inserted ignores the end codes.

#include "toolkit/core/Window.h"

class Dialog : public Window {
public:
    Dialog(Point origin, Point size, uint16_t color, const char* title, const uint16_t* scheme,
           const WindowParts& parts = defaultWindowParts);
    ~Dialog() override;

    void handleEvent(Event& event) override;
};
