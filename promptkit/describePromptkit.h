#pragma once
// The prompt builder's controls as a screen reader reads them (host/access/ScreenNode.h), each
// read from its fields and changing nothing: a push button by its label and Alt letter, a colour
// swatch as a choice that is checked while it is latched down, an edit pane as a text box, the
// hint bar as a status, the progress bar by the lines sent, a text pane as a document of all its
// lines with the first one shown, a pane scroll bar by its value. Rectangles are the controls'
// inclusive corners made into origin and size.

#include "host/access/ScreenNode.h"

#include <string>

class ColourSwatch;
class EditPane;
class HintBar;
class PaneScrollBar;
class ProgressBar;
class PushButton;
class TextPane;

// x1..x2, y1..y2 inclusive.
ScreenRect cornersRect(int x1, int y1, int x2, int y2);

ScreenNode describeButton(const PushButton& button);
// name: what the swatch's colour is called ("Foreground red").
ScreenNode describeSwatch(const ColourSwatch& swatch, const std::string& name);
// A text box named name holding value (the pane's text as the caller reads it out), its
// cursor at the character cursor.
ScreenNode describePane(const EditPane& pane, const std::string& name, const std::string& value,
                        int cursor);
ScreenNode describeHintBar(const HintBar& bar);
ScreenNode describeProgress(const ProgressBar& bar);
ScreenNode describeTextPane(const TextPane& pane);
ScreenNode describeScrollBar(const PaneScrollBar& bar);
// A static text at a rectangle.
ScreenNode describeText(const std::string& text, const ScreenRect& rect);
