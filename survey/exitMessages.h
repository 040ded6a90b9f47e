#pragma once
// The texts the survey program prints on the text screen as it ends.

#include <string>

// The complete output for an exit message kind (see ExitMessageKind); empty for none.
std::string exitMessageText(int kind);
