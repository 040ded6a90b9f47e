#pragma once
// The VGA graphics controller's set-up that every drawing routine of both programs starts with
// (after hiding the pointer) and that the start-up and exit code restore.

// Writes the word that enables all four planes for the kit's writes: 0x0F01 to port 0x3CE.
void enableAllPlanes();
