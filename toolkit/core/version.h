#pragma once
// The toolkit's own version and credits, which a program can report (the survey's /ZELVER).

#include <cstdint>

int16_t toolkitMajorVersion(); // 1
int16_t toolkitMinorVersion(); // 45
int16_t toolkitRevision();     // 2

// The toolkit's two credit lines, without line ends: its author and its rights notice.
extern const char* const toolkitAuthorLine;
extern const char* const toolkitRightsLine;
