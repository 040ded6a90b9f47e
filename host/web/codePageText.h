#pragma once
// The PC's characters as the page shows them: the page turns printed bytes into text with the
// 256 characters code page 437 shows, which the host hands it once as UTF-8.

#include <string>

// The characters of bytes 0x00 to 0xFF in order, as UTF-8 (0x00, which shows nothing, as a space).
std::string codePageAsUtf8();
