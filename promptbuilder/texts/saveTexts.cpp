/*
 * Keeps the wording of the save's boxes and picks the notice for a save that stopped.
 * saveFailureLines turns an outcome into a null-ended list of lines; where the cause can arise
 * with or without an AUTOEXEC.BAT, a KeptOrNone holds both wordings and oldFileThere chooses
 * between them. Those lists are constants that live as long as the program, so the caller frees
 * nothing. Only longLineQuestion builds its text at run time, in the caller's buffer.
 */
#include "promptbuilder/texts/saveTexts.h"

#include "promptbuilder/model/AutoexecUpdate.h"

#include <cstdio>

// No null ends this table or the ANSI.SYS one, unlike the failure notices below: a reader must go
// by the declared counts of three and four.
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

// Up to three lines, then a null.
constexpr int noticeSlots = saveNoticeMaxLines + 1;

// Where the save stopped before AUTOEXEC.BAT was looked at, or where there was none, the notice
// says that the prompt was not saved; where an AUTOEXEC.BAT was there, that it was not changed.
const char* const notWritable[noticeSlots] = {"The prompt was not saved: the disk",
                                              "cannot take a new file."};
// Two of the four slots are filled here; the language sets the others to null, and the first of
// these ends the list.
const char* const noDrive[noticeSlots] = {"The prompt was not saved: the drive",
                                          "that COMSPEC names does not exist."};
const char* const noFolder[noticeSlots] = {"The prompt was not saved: the folder",
                                           "that COMSPEC names does not exist."};
const char* const noComspecFolder[noticeSlots] = {"The prompt was not saved: COMSPEC names",
                                                  "a file without its drive and folder."};
// The second line is exactly 43 characters, the longLineWidth that the header gives as the widest,
// so a longer wording has to be broken differently.
const char* const lineTooLong[noticeSlots] = {"The prompt was not saved: no DOS runs a",
                                              "line of 255 bytes or more; some stop there."};
// The 255 above is typed into the text. If batchLineStop changes, the build stops here until the
// wording is changed with it.
static_assert(batchLineStop == 255, "the notice names the length");
const char* const noFolderOnDrive[noticeSlots] = {"The prompt was not saved: COMSPEC names",
                                                  "a file with its drive but no folder."};
const char* const noConfigPath[noticeSlots] = {"The prompt was not saved: COMSPEC names",
                                               "no folder to look for CONFIG.SYS in."};
// Opening or reading to the end can fail like this only on a file that is there, so this cause and
// the next have a single wording and oldFileThere plays no part.
const char* const unreadable[noticeSlots] = {"AUTOEXEC.BAT was not changed: it is",
                                             "there but could not be opened."};
const char* const readFailed[noticeSlots] = {"AUTOEXEC.BAT was not changed: it",
                                             "could not be read to its end."};

// The two wordings of one cause, each of up to three lines. A fourth line would still compile,
// since it fits the four slots, but it would take the place of the null and a reader would run on
// past the array.
struct KeptOrNone {
    const char* const kept[noticeSlots]; // an AUTOEXEC.BAT was there and is as it was
    const char* const none[noticeSlots]; // there was none, and none was made
};

// The first inner braces fill kept and the second none. Swapped, they would still compile, and
// someone without an AUTOEXEC.BAT would read that it was not changed.
const KeptOrNone notCreatable = {
    {"AUTOEXEC.BAT was not changed: no new", "file could be made beside it."},
    {"The prompt was not saved: no new file", "could be made in the root folder."}};
// Also the fallback of saveFailureLines: an outcome without a case of its own is reported with
// this text.
const KeptOrNone writeFailed = {
    {"AUTOEXEC.BAT was not changed: writing", "the new file failed."},
    {"The prompt was not saved: writing", "the new AUTOEXEC.BAT failed."}};
const KeptOrNone diskFull = {{"AUTOEXEC.BAT was not changed:", "the disk is full."},
                             {"The prompt was not saved:", "the disk is full."}};
const KeptOrNone notReplaced = {
    {"AUTOEXEC.BAT was not changed: the new", "file could not take its place."},
    {"The prompt was not saved: the new file", "could not be named AUTOEXEC.BAT."}};

const KeptOrNone inUse = {
    {"AUTOEXEC.BAT was not changed: the disk", "is in use by another program."},
    {"The prompt was not saved: the disk is", "in use by another program."}};

// The causes a disk image's host side gives, beside the DOS error.
const KeptOrNone noRoomForCopy = {
    {"AUTOEXEC.BAT was not changed: there is no", "room for a working copy beside the disk",
     "image."},
    {"The prompt was not saved: there is no room", "for a working copy beside the disk image."}};
const KeptOrNone noTempFolder = {
    {"AUTOEXEC.BAT was not changed: the", "temporary folder (TMPDIR) does not exist."},
    {"The prompt was not saved: the temporary", "folder (TMPDIR) does not exist."}};
const KeptOrNone noDiskTools = {
    {"AUTOEXEC.BAT was not changed: the disk", "tools it needs are missing.  Install the",
     "packages mtools and dosfstools."},
    {"The prompt was not saved: the disk tools", "it needs are missing.  Install the",
     "packages mtools and dosfstools."}};
// Hard links are several names of one file. A new file put under one name leaves the other names
// on the old contents, which is the split the text speaks of.
const KeptOrNone imageLinked = {
    {"AUTOEXEC.BAT was not changed: the disk", "image has more than one name (hard links),",
     "and a save would split them."},
    {"The prompt was not saved: the disk image", "has more than one name (hard links), and",
     "a save would split them."}};
const KeptOrNone ownerNotKept = {{"AUTOEXEC.BAT was not changed: a new disk",
                                  "image could not keep the owner and group", "of the old one."},
                                 {"The prompt was not saved: a new disk image",
                                  "could not keep the owner and group of the", "old one."}};
const KeptOrNone damaged = {{"AUTOEXEC.BAT was not changed: the disk's",
                             "file system is damaged; check it with a", "disk checker first."},
                            {"The prompt was not saved: the disk's file",
                             "system is damaged; check it with a disk", "checker first."}};

// Returns a pointer into the object it is given, so lines must be one of the constants above; a
// temporary would leave the caller with a dangling list.
const char* const* keptOrNone(const KeptOrNone& lines, bool oldFileThere) {
    return oldFileThere ? lines.kept : lines.none;
}

} // namespace

// Call it only for a save that stopped: the default also catches outcomes that are no failure, and
// a newly added one, and calls them a write failure without a compiler error. For example,
// diskFull with oldFileThere false gives "The prompt was not saved:", "the disk is full." and then
// null.
const char* const* saveFailureLines(SaveOutcome why, bool oldFileThere) {
    switch (why) {
    // From here to readFailed the outcome alone fixes the text; the cases after that also look at
    // oldFileThere.
    case SaveOutcome::notWritable:
        return notWritable;
    case SaveOutcome::noDrive:
        return noDrive;
    case SaveOutcome::noFolder:
        return noFolder;
    case SaveOutcome::noComspecFolder:
        return noComspecFolder;
    case SaveOutcome::noFolderOnDrive:
        return noFolderOnDrive;
    case SaveOutcome::lineTooLong:
        return lineTooLong;
    case SaveOutcome::noConfigPath:
        return noConfigPath;
    case SaveOutcome::targetUnreadable:
        return unreadable;
    case SaveOutcome::readFailed:
        return readFailed;
    case SaveOutcome::outputNotCreatable:
        return keptOrNone(notCreatable, oldFileThere);
    case SaveOutcome::diskFull:
        return keptOrNone(diskFull, oldFileThere);
    case SaveOutcome::diskInUse:
        return keptOrNone(inUse, oldFileThere);
    case SaveOutcome::replaceFailed:
        return keptOrNone(notReplaced, oldFileThere);
    case SaveOutcome::noRoomForCopy:
        return keptOrNone(noRoomForCopy, oldFileThere);
    case SaveOutcome::noTempFolder:
        return keptOrNone(noTempFolder, oldFileThere);
    case SaveOutcome::noDiskTools:
        return keptOrNone(noDiskTools, oldFileThere);
    case SaveOutcome::diskImageLinked:
        return keptOrNone(imageLinked, oldFileThere);
    case SaveOutcome::ownerNotKept:
        return keptOrNone(ownerNotKept, oldFileThere);
    case SaveOutcome::fileSystemDamaged:
        return keptOrNone(damaged, oldFileThere);
    default:
        return keptOrNone(writeFailed, oldFileThere);
    }
}

// Each row takes 43 characters and the null, and snprintf cuts what is longer. The first line has
// 39 characters besides the number, so a length of 300 makes 42 and four digits just fit; a fifth
// digit would cost the last letter. Keep this count in mind when rewording.
void longLineQuestion(int length, int limit, char lines[4][longLineWidth + 1]) {
    std::snprintf(lines[0], longLineWidth + 1, "The new PROMPT line is %d bytes long, but", length);
    std::snprintf(lines[1], longLineWidth + 1, "MS-DOS reads only its first %d bytes and", limit);
    // The number comes from batchLineStop rather than from limit, because it describes the other
    // shells and not the MS-DOS limit of the line before.
    std::snprintf(lines[2], longLineWidth + 1, "other DOS shells stop a batch file at %d.",
                  batchLineStop);
    std::snprintf(lines[3], longLineWidth + 1, "Save it in AUTOEXEC.BAT anyway?");
}
