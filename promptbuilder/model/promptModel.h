#pragma once
// The prompt builder's model of a DOS prompt. While it is edited a prompt is promptText: a
// NUL-terminated byte string of ordinary characters (code page 437, shown as themselves) and the
// one-byte PromptCode values, each standing for one of DOS's "$" codes. The five characters DOS
// cannot take literally ($ < = > |) are stored as themselves and become codes only in DOS syntax.
// The prompt's colours are kept apart, as two ANSI colour numbers. parseDosPrompt reads DOS syntax
// into this form, toDosPrompt writes it back; the two render functions turn one wrapped line
// into what the preview and the input pane draw.

#include <cstddef>
#include <cstdint>

enum PromptCode : uint8_t {
    pcTime = 22,      // $T
    pcDate = 23,      // $D
    pcPath = 24,      // $P
    pcVersion = 25,   // $V
    pcDrive = 26,     // $N
    pcNewLine = 27,   // $_
    pcEscape = 28,    // $E
    pcBackspace = 29, // $H
};

inline bool isPromptCode(uint8_t ch) {
    return ch >= pcTime && ch <= pcBackspace;
}

// ANSI colour numbers of the prompt: foreground 30-37, background 40-47.
constexpr int firstForeground = 30;
constexpr int firstBackground = 40;
constexpr int ansiColourCount = 8;    // of each kind
constexpr int defaultForeground = 37; // white
constexpr int defaultBackground = 40; // black
extern int foregroundColour;
extern int backgroundColour;

// The screen colour index of ANSI colour n (0 black ... 7 white).
extern const int ansiToScreenColour[8];

// Whether the colours are white on black, which needs no colour sequence (and no ANSI.SYS).
bool defaultColours();
void setDefaultColours();

// The parse result holds at most this many characters; longer input is cut.
constexpr size_t promptTextLimit = 299;
// The size callers give toDosPrompt.
constexpr size_t dosPromptBufferSize = 1000;

// Reads a DOS PROMPT string (null: no PROMPT variable, giving an empty prompt) into promptText.
// Returns a static buffer that the next call reuses. Colour sequences of the forms $E[nnm and
// $E[nn;nnm, each number as long as its digits, set foregroundColour and backgroundColour (the
// last number of each kind wins); the colours are not reset first. An unknown code letter ends
// the prompt, as does a final lone "$". A raw escape reads as $E does; other raw bytes in the
// range of the codes become "?" (only "$" codes make codes), as do raw line ends, which would
// split the PROMPT command written from the prompt.
char* parseDosPrompt(const char* text);

// Converts the promptText in buffer, in place, to DOS syntax, with "$E[4b;3fm" in front when the
// colours are not the defaults. The result is cut at whole codes rather than overrun capacity.
void toDosPrompt(char* buffer, size_t capacity = dosPromptBufferSize);
