/*
 * Draws lines through renderInputLine, with a beep when it returns true.
 */
#include "promptbuilder/screens/InputPane.h"

#include "promptbuilder/model/promptRender.h"

#include "promptkit/screen.h"

void InputPane::renderLine(char* line) {
    if (renderInputLine(line, uint8_t(delimiter))) beep();
}
