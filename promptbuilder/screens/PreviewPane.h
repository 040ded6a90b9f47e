#pragma once
// The prompt as DOS will show it: an edit pane whose lines are drawn with every code expanded
// (the time and date as at the moment of drawing) and an arrow, with a beep, where a line runs
// past the pane or backs up past its start. It holds the input pane's text except that each
// new-line code is stored as the hard line break 13.
//
// DOS shows every line of a prompt, and the pane is a window on the first of them: it holds all
// of its text's lines (give it maxLines for the longest text it may get) and shows those its
// height has room for, so that each one it shows is what DOS shows there, however long the
// prompt is, and an edit below its last line changes what it holds as it changes the input pane.

#include "promptbuilder/model/promptRender.h"
#include "promptkit/EditPane.h"

class PreviewPane : public EditPane {
public:
    using EditPane::EditPane;

    // The most lines a text of length bytes lays out in: every byte a line break.
    static constexpr int linesFor(int length) { return length + 1; }

    void renderLine(char* line) override;

    // Gives promptText to the pane as keys at the cursor, each new-line code as 13; what does
    // not fit is refused as typing would refuse it.
    void feed(const char* promptText);

protected:
    bool holdsUnshownLines() const override { return true; }
};
