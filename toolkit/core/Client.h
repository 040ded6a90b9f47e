#pragma once
// The inner area of a window: a group filled with the window's colour that holds the window's
// views and remembers its default view (the one inserted with ofDefault, whose look depends on
// which view has the focus).

#include "toolkit/core/Group.h"

class Client : public Group {
public:
    Client(Point origin, Point size, uint16_t color);
    ~Client() override;

    Point ownerLimit() override;
    void draw() override;
    void insert(View* v) override;
    void remove(View* v) override;
    // Also redraws the default view when the focus moved away from another view.
    void focusCurrent(View* old, bool on) override;

    View* defaultView = nullptr;
};
