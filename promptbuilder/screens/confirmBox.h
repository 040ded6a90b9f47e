#pragma once
// The Yes/No box of the main window (leaving, abandoning changes), over a save-under kept in a
// heap image.

// True for Yes; also true when the box could not be made, so that a user is never kept from
// leaving.
bool confirmBox(const char* message);
