#include "promptbuilder/model/AutoexecUpdate.h"

#include "promptbuilder/model/promptCommand.h"
#include "promptbuilder/model/promptModel.h"

#include <cstring>
#include <memory>

const char markerLine[] = "REM   ********* Kivoran *********";

namespace {

constexpr char ctrlZ = 0x1A;
constexpr std::string_view crlf = "\r\n";
// The longest COMSPEC value looked at.
constexpr size_t comspecLimit = 99;
constexpr std::string_view defaultComspec = "C:\\COMMAND.COM";

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
}

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool isCriticalCode(uint16_t code) {
    return code == errWriteProtect || code == errNotReady || code == errGeneralFailure ||
           code == errWriteFault || code == errReadFault;
}

// The drive letter COMSPEC names; C when it does not start with one.
char bootDrive(std::string_view path) {
    char letter = path.empty() ? 'C' : upper(path[0]);
    return letter >= 'A' && letter <= 'Z' ? letter : 'C';
}

// Why the folder that COMSPEC gives was not found: it names one that is missing, or none at all,
// with or without the drive in front of the file name.
SaveOutcome missingFolder(std::string_view path) {
    if (path.find('\\') != std::string_view::npos) return SaveOutcome::noFolder;
    const bool drive =
        path.size() >= 2 && path[1] == ':' && upper(path[0]) >= 'A' && upper(path[0]) <= 'Z';
    return drive ? SaveOutcome::noFolderOnDrive : SaveOutcome::noComspecFolder;
}

// The edited prompt in DOS syntax as a batch file's PROMPT command takes it: DOS expands
// "%...%" in a batch line and turns "%%" into one "%", so each "%" of the prompt is doubled.
std::string batchPromptOf(const char* promptText) {
    char buffer[dosPromptBufferSize] = {};
    if (promptText) std::strncpy(buffer, promptText, sizeof buffer - 1);
    toDosPrompt(buffer, sizeof buffer);
    std::string line;
    for (const char* ch = buffer; *ch; ++ch) {
        line += *ch;
        if (*ch == '%') line += '%';
    }
    return line;
}

constexpr std::string_view promptCommand = "PROMPT ";

} // namespace

// One pass over the old file: lines in, lines out, and whether anything failed on the way.
class AutoexecUpdate::Copy {
public:
    Copy(AutoexecUpdate& owner, DosFile& in, DosFile& out, const std::string& promptLine)
        : owner(owner), in(in), out(out), promptLine(promptLine) {}

    SaveOutcome run() {
        Line line;
        while (next(line)) {
            if (sameText(line.text, markerLine)) {
                if (!markedLine(line)) break;
            } else if (isPromptCommand(line.text)) {
                promptSeen = true;
                if (owner.confirmReplace(line.text))
                    replaceCommented(line);
                else
                    put(line);
            } else {
                put(line);
            }
            if (failure != SaveOutcome::saved) return failure;
        }
        if (failure != SaveOutcome::saved) return failure;
        // A file without any PROMPT command gets one at its end, so that the save saves.
        if (!promptSeen) {
            if (!lastEnded) write(crlf);
            writeCommand();
        }
        return failure;
    }

private:
    // Reads the next line; false at the end of the text or when reading failed.
    bool next(Line& line) {
        line.text.clear();
        line.end.clear();
        bool any = false;
        for (int ch; !ended && (ch = in.getChar()) >= 0;) {
            any = true;
            if (ch == ctrlZ) { // DOS's text ends here
                ended = true;
                any = !line.text.empty();
                break;
            }
            if (ch == '\n') {
                bool pair = !line.text.empty() && line.text.back() == '\r';
                if (pair) line.text.pop_back();
                line.end = pair ? "\r\n" : "\n";
                break;
            }
            line.text += char(ch);
        }
        // Checked after every read, also the one that ends the copy, so that a critical error
        // the user cancelled anywhere in the file fails the save.
        if (owner.criticalFlagged() || in.failed()) {
            fail(SaveOutcome::readFailed);
            return false;
        }
        return any;
    }

    // A marker line: the line after it is the command this program wrote.
    bool markedLine(const Line& marker) {
        Line following;
        if (!next(following)) {
            if (failure == SaveOutcome::saved) put(marker);
            return false;
        }
        put({markerLine, marker.end});
        if (isPromptCommand(following.text)) {
            promptSeen = true;
            if (owner.confirmReplace(following.text)) {
                writePrompt();
                return true;
            }
        }
        put(following);
        return true;
    }

    // The old command stays as a comment, between blank lines, above the new one.
    void replaceCommented(const Line& old) {
        write(crlf);
        write("REM  ");
        put({old.text, old.end.empty() ? std::string(crlf) : old.end});
        writeCommand();
        write(crlf);
    }

    void writeCommand() {
        write(markerLine);
        write(crlf);
        writePrompt();
    }

    void writePrompt() {
        write(promptCommand);
        write(promptLine);
        write(crlf);
    }

    void put(const Line& line) {
        write(line.text);
        write(line.end);
    }

    void write(std::string_view bytes) {
        if (failure != SaveOutcome::saved || bytes.empty()) return;
        if (!out.write(bytes.data(), bytes.size()))
            fail(out.diskFull() ? SaveOutcome::diskFull : SaveOutcome::writeFailed);
        lastEnded = bytes.back() == '\n';
    }

    void fail(SaveOutcome why) {
        if (failure == SaveOutcome::saved) failure = why;
    }

    AutoexecUpdate& owner;
    DosFile& in;
    DosFile& out;
    const std::string& promptLine;
    SaveOutcome failure = SaveOutcome::saved;
    bool ended = false;
    bool promptSeen = false;
    bool lastEnded = true;
};

// The boot drive's changes of one save, held together from the first step on: they reach the
// disk only when the new AUTOEXEC.BAT has taken the old one's place, and not at all when the
// save stops on the way.
class AutoexecUpdate::Changes {
public:
    Changes(DosFiles& files, char drive) : files(files), drive(drive) { files.beginChanges(drive); }
    ~Changes() {
        if (!ended) files.endChanges(drive, false);
    }
    Changes(const Changes&) = delete;
    Changes& operator=(const Changes&) = delete;

    bool keep() {
        ended = true;
        return files.endChanges(drive, true);
    }

private:
    DosFiles& files;
    char drive;
    bool ended = false;
};

AutoexecUpdate::AutoexecUpdate(SaveDialogs& dialogs, DosFiles& files)
    : dialogs(dialogs), files(files) {}

void AutoexecUpdate::startStep() {
    dialogs.takeLastError();
    files.errors().clearLastError();
    flagged = false;
}

bool AutoexecUpdate::criticalFlagged() {
    if (dialogs.takeLastError() != 0) flagged = true;
    return flagged;
}

bool AutoexecUpdate::criticalErrorSeen() {
    // A cancelled write protection leaves the flag at 0 (its code); the extended error still
    // says which box the user answered.
    return criticalFlagged() ||
           (files.errors().hasCriticalHandler() && isCriticalCode(files.errors().lastError().code));
}

// A disk that another program holds, or whose host side refuses for a cause of its own, refuses
// every change; the user is told that cause rather than which step it stopped.
SaveOutcome AutoexecUpdate::causeOr(SaveOutcome why) {
    if (files.errors().lastError().code == errSharingViolation) return SaveOutcome::diskInUse;
    switch (files.driveCause(drive)) {
    case DriveCause::noRoomForCopy:
        return SaveOutcome::noRoomForCopy;
    case DriveCause::noTempFolder:
        return SaveOutcome::noTempFolder;
    case DriveCause::noDiskTools:
        return SaveOutcome::noDiskTools;
    case DriveCause::imageLinked:
        return SaveOutcome::diskImageLinked;
    case DriveCause::ownerNotKept:
        return SaveOutcome::ownerNotKept;
    case DriveCause::damaged:
        return SaveOutcome::fileSystemDamaged;
    case DriveCause::none:
        break;
    }
    return why;
}

SaveOutcome AutoexecUpdate::stop(SaveOutcome why, bool oldFileThere) {
    why = causeOr(why);
    if (!criticalErrorSeen()) dialogs.saveFailed(why, oldFileThere);
    return why;
}

bool AutoexecUpdate::confirmReplace(std::string& line) {
    if (replaceAll) return true;
    if (replaceNone) return false;
    int savedForeground = foregroundColour;
    int savedBackground = backgroundColour;
    setDefaultColours();
    while (!line.empty() && isBlank(line.back()))
        line.pop_back();
    const char* oldPrompt = parseDosPrompt(promptOfCommand(line).c_str());
    ReplaceAnswer answer = dialogs.askReplace(oldPrompt);
    foregroundColour = savedForeground;
    backgroundColour = savedBackground;
    if (answer == ReplaceAnswer::all) {
        replaceAll = true;
        replaceNone = false;
    } else if (answer == ReplaceAnswer::cancel) {
        replaceNone = true;
        replaceAll = false;
    }
    return answer == ReplaceAnswer::yes || answer == ReplaceAnswer::all;
}

bool AutoexecUpdate::ansiSysInstalled(std::string_view configPath) {
    std::unique_ptr<DosFile> config = files.open(configPath, "rt");
    if (!config) return false;
    std::string line;
    bool installed = false;
    for (int ch = 0; ch >= 0 && !installed;) {
        ch = config->getChar();
        if (ch >= 0 && ch != '\n') {
            line += upper(char(ch));
            continue;
        }
        // DOS 6 takes a line starting with ";" for a remark as well.
        size_t first = line.find_first_not_of(" \t");
        bool remark = first != std::string::npos &&
                      (line.compare(first, 3, "REM") == 0 || line[first] == ';');
        installed = !remark && line.find("ANSI.SYS") != std::string::npos;
        line.clear();
    }
    return installed;
}

SaveOutcome AutoexecUpdate::run(const char* promptText, std::string_view comspec) {
    replaceAll = replaceNone = false;
    if (!dialogs.askSaveWarning(1)) return SaveOutcome::declined;
    std::string promptLine = batchPromptOf(promptText);
    int lineLength = int(promptCommand.size() + promptLine.size());
    if (lineLength >= batchLineStop) {
        // Nothing has been looked at yet: the save stops here, before any disk is touched.
        dialogs.saveFailed(SaveOutcome::lineTooLong, false);
        return SaveOutcome::lineTooLong;
    }
    if (lineLength > batchLineLimit && !dialogs.askLongLine(lineLength, batchLineLimit))
        return SaveOutcome::longLineDeclined;
    // An empty COMSPEC is no COMSPEC, and DOS always has one: the interpreter in C's root.
    std::string path(comspec.empty() ? std::string_view(defaultComspec)
                                     : comspec.substr(0, comspecLimit));

    // The disk must take a new file in the command interpreter's folder.
    size_t lastSlash = path.rfind('\\');
    std::string folder =
        lastSlash == std::string::npos ? path + "\\" : path.substr(0, lastSlash + 1);
    drive = bootDrive(path);
    Changes changes(files, drive);
    SaveOutcome probed = probeFolder(folder, path);
    if (probed != SaveOutcome::saved) return probed;

    if (!defaultColours()) {
        size_t firstSlash = path.find('\\');
        if (firstSlash == std::string::npos) return stop(SaveOutcome::noConfigPath);
        startStep();
        if (!ansiSysInstalled(path.substr(0, firstSlash + 1) + "config.sys"))
            dialogs.askSaveWarning(2);
    }

    std::string target = std::string(1, bootDrive(path)) + ":\\AUTOEXEC.BAT";
    startStep();
    std::unique_ptr<DosFile> in = files.open(target, "r+b");
    // Only a missing file may be written afresh; one that is there but cannot be opened keeps
    // its content.
    if (!in && (criticalErrorSeen() || files.errors().lastError().code != errFileNotFound))
        return stop(SaveOutcome::targetUnreadable, true);
    return writeAndReplace(in.get(), target, promptLine, changes);
}

SaveOutcome AutoexecUpdate::probeFolder(const std::string& folder, std::string_view comspecPath) {
    startStep();
    std::optional<std::string> probe = files.createUnique(folder, temporaryNames);
    if (!probe) {
        uint16_t code = files.errors().lastError().code;
        if (code == errInvalidDrive) return stop(SaveOutcome::noDrive);
        if (code == errPathNotFound) return stop(missingFolder(comspecPath));
        return stop(SaveOutcome::notWritable);
    }
    files.remove(*probe);
    files.removeLeftovers(folder, temporaryNames);
    return SaveOutcome::saved;
}

SaveOutcome AutoexecUpdate::writeNewFile(DosFile& out, const std::string& promptLine) {
    std::string text =
        std::string(markerLine) + "\r\n" + std::string(promptCommand) + promptLine + "\r\n";
    if (out.write(text.data(), text.size())) return SaveOutcome::saved;
    return out.diskFull() ? SaveOutcome::diskFull : SaveOutcome::writeFailed;
}

SaveOutcome AutoexecUpdate::writeAndReplace(DosFile* in, const std::string& target,
                                            const std::string& promptLine, Changes& changes) {
    std::string outputPath;
    std::string root = target.substr(0, 3);
    files.removeLeftovers(root, temporaryNames);
    startStep();
    std::unique_ptr<DosFile> out = files.createUniqueFile(root, "wb", &outputPath, temporaryNames);
    if (!out) return stop(SaveOutcome::outputNotCreatable, in != nullptr);
    SaveOutcome result = SaveOutcome::saved;
    if (in) {
        result = Copy(*this, *in, *out, promptLine).run();
        in->close();
        dialogs.copyFinished();
    } else {
        result = writeNewFile(*out, promptLine);
    }
    // A drive whose files reach it on commit (an image, the browser's store) learns only then
    // that it is full.
    if (result == SaveOutcome::saved && (!out->commit() || !out->close()))
        result = out->diskFull() ? SaveOutcome::diskFull : SaveOutcome::writeFailed;
    if (result == SaveOutcome::saved && criticalFlagged()) result = SaveOutcome::writeFailed;
    if (result == SaveOutcome::saved && !files.replace(outputPath, target))
        result = SaveOutcome::replaceFailed;
    if (result == SaveOutcome::saved && !changes.keep()) result = SaveOutcome::replaceFailed;
    if (result == SaveOutcome::saved) return result;
    result = causeOr(result);
    out->close();
    // Remembered before the clean-up, which may set errors of its own.
    bool seen = criticalErrorSeen();
    files.remove(outputPath);
    if (!seen) dialogs.saveFailed(result, in != nullptr);
    return result;
}
