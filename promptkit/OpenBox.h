#pragma once
// The boxes drawn over the prompt builder's screen just now, for the description of the screen
// (host/access/ScreenNode.h). The controls have no tree to walk: a box keeps an OpenBox alive
// while it is up, whose describer tells what the box holds; the screen's describer lays the open
// boxes over the main window, the first opened lowest.

#include "host/access/ScreenNode.h"

#include <cstdint>
#include <functional>
#include <vector>

class OpenBox {
public:
    using Describer = std::function<ScreenNode()>;

    explicit OpenBox(Describer describe);
    ~OpenBox();
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

    // Each open box's node, lowest first; a node that names no id of its own takes its box's,
    // which no later box shares, so a box opened after another is always a new one.
    static std::vector<ScreenNode> describeAll();

private:
    Describer describe;
    uint64_t id;
};
