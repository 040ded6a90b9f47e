/*
 * Parses open modes and supplies the defaults for a drive without host files that holds no changes
 * back.
 */
#include "host/dos/DosDrive.h"

std::optional<DriveOpenMode> DriveOpenMode::parse(std::string_view mode) {
    if (mode.empty() || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) return std::nullopt;
    DriveOpenMode parsed;
    parsed.kind = mode[0];
    // Order and repeats do not matter: "r+b" and "rb+" parse alike, and a "b" wins over a "t".
    for (char ch : mode.substr(1)) {
        if (ch == '+')
            parsed.plus = true;
        else if (ch == 'b')
            parsed.text = false;
        else if (ch != 't')
            return std::nullopt;
    }
    return parsed;
}

std::optional<std::string> DosDrive::hostPath(const DrivePath&) const {
    return std::nullopt;
}

void DosDrive::beginChanges() {}

uint16_t DosDrive::endChanges(bool) {
    return errNone;
}
