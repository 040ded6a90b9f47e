/*
 * Draws the input line, beeping when renderInputLine returns true.
 */
#include "promptbuilder/InputPane.h"

#include "promptbuilder/promptRender.h"

#include "promptkit/screen.h"

void InputPane::renderLine(char* line) {
    if (renderInputLine(line, uint8_t(delimiter))) beep();
}
