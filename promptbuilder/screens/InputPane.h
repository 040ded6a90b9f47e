#pragma once
// Where the user types the prompt: an edit pane whose lines show each code as one highlighted
// letter between two delimiter bytes (the pane is made with highlightMarker as its delimiter). Its
// text is the one that is saved.

#include "promptbuilder/model/promptRender.h"
#include "promptkit/EditPane.h"

class InputPane : public EditPane {
public:
    using EditPane::EditPane;

    void renderLine(char* line) override;
};
