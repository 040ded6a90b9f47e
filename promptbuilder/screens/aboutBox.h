#pragma once
// The about box (F9, the About button, and once at start-up): the program page with the two
// logos and the credits, and two text pages (maker information and warranty), each printable.

void showAbout();
