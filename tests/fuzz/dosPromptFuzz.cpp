// PROMPT strings from the environment and from AUTOEXEC.BAT: a prompt converted once comes back
// unchanged from a second parse and convert, in text and colours, and nothing is overrun.
#include "promptbuilder/model/promptModel.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    input = input.c_str(); // as the environment holds it: up to the first NUL

    setDefaultColours();
    std::string firstText = parseDosPrompt(input.c_str());
    if (firstText.size() > promptTextLimit) std::abort();
    char first[dosPromptBufferSize] = {};
    std::memcpy(first, firstText.data(), firstText.size());
    toDosPrompt(first);
    int foreground = foregroundColour, background = backgroundColour;

    setDefaultColours();
    std::string secondText = parseDosPrompt(first);
    char second[dosPromptBufferSize] = {};
    std::memcpy(second, secondText.data(), secondText.size());
    toDosPrompt(second);

    if (secondText != firstText || std::strcmp(first, second) != 0 ||
        foregroundColour != foreground || backgroundColour != background)
        std::abort();
    setDefaultColours();
    return 0;
}
