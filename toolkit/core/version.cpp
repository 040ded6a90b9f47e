/*
 * Supplies fixed version numbers and credit lines; the strings are literals, so callers must not
 * free them.
 */
#include "toolkit/core/version.h"

int16_t toolkitMajorVersion() {
    return 1;
}
int16_t toolkitMinorVersion() {
    return 45;
}
int16_t toolkitRevision() {
    return 2;
}

const char* const toolkitAuthorLine = "Written by Oskar Zelphane";
const char* const toolkitRightsLine =
    "Copyright (C) 1991-1993 Oskar Zelphane. All rights reserved.";
