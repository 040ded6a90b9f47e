#pragma once
// The prompt as DOS will show it: an edit pane whose lines are drawn with every code expanded
// (the time and date as at the moment of drawing) and an arrow, with a beep, where a line runs
// past the pane or backs up past its start. It holds the input pane's text except that each
// new-line code is stored as the hard line break 13.

#include "promptbuilder/model/promptRender.h"
#include "promptkit/EditPane.h"

class PreviewPane : public EditPane {
public:
    using EditPane::EditPane;

    void renderLine(char* line) override;

    // Gives promptText to the pane as keys at the cursor, each new-line code as 13; what does
    // not fit is refused as typing would refuse it.
    void feed(const char* promptText);
};
