/*
 * Holds the fixed wording the save shows in its boxes and turns the outcome of a stopped save into
 * two lines of explanation. The texts are constant arrays of string literals, so a caller gets
 * pointers that stay good for the whole run and that it must not free. The box that shows them
 * supplies the layout, so each string is one line of a box.
 */
#include "promptbuilder/saveTexts.h"

// The bound is written out here and in the header, so both change together. A lost comma would
// join two lines into one and leave the last entry null.
const char* const saveWarningLines[3] = {
    "Saving your changes requires modifications",
    "to your AUTOEXEC.BAT file.  Do you wish to",
    "modify AUTOEXEC.BAT and save your changes?",
};

const char* const ansiSysNoticeLines[4] = {
    "You must install ANSI.SYS to display colors",
    "in your prompt.  ANSI.SYS is installed with",
    "a command in your CONFIG.SYS file.  Consult",
    "your DOS manual for information on ANSI.SYS",
};

const char* const replaceHints[4] = {
    "Replace all remaing prompts",
    "Don't change any more prompts",
    "Replace this prompt",
    "Do NOT replace this prompt",
};

const char* const dontSaveHint = "Cancel -- DON'T SAVE";
const char* const saveHint = "Save to AUTOEXEC.BAT";

namespace {

// Every message has two lines because saveFailureLines hands out a bare pointer that carries no
// length.
const char* const notWritable[2] = {"AUTOEXEC.BAT was not changed: the disk",
                                    "cannot take a new file."};
const char* const unreadable[2] = {"AUTOEXEC.BAT was not changed: it is",
                                   "there but could not be opened."};
const char* const notCreatable[2] = {"AUTOEXEC.BAT was not changed: no new",
                                     "file could be made beside it."};
const char* const readFailed[2] = {"AUTOEXEC.BAT was not changed: it",
                                   "could not be read to its end."};
const char* const writeFailed[2] = {"AUTOEXEC.BAT was not changed: writing",
                                    "the new file failed."};
const char* const noConfigPath[2] = {"AUTOEXEC.BAT was not changed: COMSPEC",
                                     "names no folder to look for CONFIG.SYS."};
const char* const diskFull[2] = {"AUTOEXEC.BAT was not changed:", "the disk is full."};
const char* const notReplaced[2] = {"AUTOEXEC.BAT was not changed: the new",
                                    "file could not take its place."};

} // namespace

const char* const* saveFailureLines(SaveOutcome why) {
    switch (why) {
    case SaveOutcome::notWritable:
        return notWritable;
    case SaveOutcome::targetUnreadable:
        return unreadable;
    case SaveOutcome::outputNotCreatable:
        return notCreatable;
    case SaveOutcome::noConfigPath:
        return noConfigPath;
    case SaveOutcome::readFailed:
        return readFailed;
    case SaveOutcome::diskFull:
        return diskFull;
    case SaveOutcome::replaceFailed:
        return notReplaced;
    // An outcome without a case of its own, a newly added one included, is reported as a failed
    // write.
    default:
        return writeFailed;
    }
}
