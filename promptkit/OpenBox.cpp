#include "promptkit/OpenBox.h"

#include <algorithm>

namespace {

std::vector<OpenBox*> openBoxes;
// Ids of boxes count down from the top of the range, where no object's address lies.
uint64_t nextBoxId = UINT64_MAX;

} // namespace

OpenBox::OpenBox(Describer describe) : describe(std::move(describe)), id(nextBoxId--) {
    openBoxes.push_back(this);
}

OpenBox::~OpenBox() {
    openBoxes.erase(std::remove(openBoxes.begin(), openBoxes.end(), this), openBoxes.end());
}

std::vector<ScreenNode> OpenBox::describeAll() {
    std::vector<ScreenNode> nodes;
    for (OpenBox* box : openBoxes) {
        ScreenNode node = box->describe();
        if (node.id == 0) node.id = box->id;
        nodes.push_back(std::move(node));
    }
    return nodes;
}
