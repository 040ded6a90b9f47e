/*
 * Serves DOS file calls for the drive letters A to Z, each slot holding a drive object, a
 * read-only flag and an optional space limit. Most calls resolve a path to its drive, let prepare
 * apply the common checks, have the drive do the work and pass a failure to report. When report
 * returns true, the operation starts again from path resolution, since the medium may have changed
 * meanwhile. Open files come back here to share the same space limits and error handling.
 */
#include "host/dos/DosFiles.h"

#include "host/dos/FolderDosDrive.h"
#include "host/dos/ImageDosDrive.h"
#include "host/dos/dosNames.h"

#include <algorithm>

namespace {

// The AH value DOS passes with a disk error: the data area, fail, retry and ignore allowed, and
// bit 0 for a write.
uint16_t diskErrorAx(uint8_t drive, bool writing) {
    // Drive C (2) gives 3E02h for a read and 3F02h for a write.
    uint8_t ah = 0x38 | 0x06 | (writing ? 0x01 : 0x00);
    return uint16_t(ah << 8 | drive);
}

// The critical-error code of an extended error DOS treats as critical; nullopt for the others.
std::optional<uint8_t> criticalCodeOf(uint16_t error) {
    switch (error) {
    case errWriteProtect:
    case errNotReady:
    case errWriteFault:
    case errReadFault:
    case errGeneralFailure:
        // Critical codes run parallel to the extended ones, starting at errWriteProtect (19) as 0:
        // errNotReady (21) gives 2 and errGeneralFailure (31) gives 0Ch.
        return uint8_t(error - errWriteProtect);
    default:
        return std::nullopt;
    }
}

// The DOS path of a name in a directory given as a program gave it.
std::string pathIn(std::string_view dosDirectory, const std::string& name) {
    std::string path(dosDirectory);
    // "C:\WORK" and "A.TMP" give "C:\WORK\A.TMP". A trailing separator of either kind is not
    // doubled, and an empty directory gives "\A.TMP".
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
    return path + name;
}

} // namespace

DosFiles::DosFiles(DosErrors& errors) : dosErrors(errors) {}

void DosFiles::mapDrive(char letter, const std::string& hostFolder, bool readOnly) {
    mapDrive(letter, std::make_shared<FolderDosDrive>(hostFolder, temporaryNames), readOnly);
}

void DosFiles::mapImage(char letter, std::shared_ptr<ImageDrive> image, bool readOnly) {
    if (image)
        mapDrive(letter, std::make_shared<ImageDosDrive>(std::move(image), temporaryNames),
                 readOnly);
}

// A letter outside A to Z or a null drive changes nothing. Mapping over a drive replaces it and
// clears its space limit, so setDriveSpace has to come after the mapping.
void DosFiles::mapDrive(char letter, std::shared_ptr<DosDrive> drive, bool readOnly) {
    if (Drive* slot = driveOf(letter); slot && drive) *slot = {std::move(drive), readOnly, {}};
}

void DosFiles::unmapDrive(char letter) {
    if (Drive* slot = driveOf(letter)) *slot = {};
}

DosFiles::Drive* DosFiles::driveOf(char letter) {
    // 'c' and 'C' both lead to index 2. Anything that is not a letter gives null, so callers test
    // the pointer before using it.
    char drive = dosUpper(letter);
    return drive >= 'A' && drive <= 'Z' ? &drives[drive - 'A'] : nullptr;
}

const DosFiles::Drive* DosFiles::driveOf(char letter) const {
    char drive = dosUpper(letter);
    return drive >= 'A' && drive <= 'Z' ? &drives[drive - 'A'] : nullptr;
}

bool DosFiles::driveMapped(char letter) const {
    const Drive* slot = driveOf(letter);
    return slot && slot->drive;
}

std::string DosFiles::driveFolder(char letter) const {
    return driveMapped(letter) ? driveOf(letter)->drive->origin() : std::string();
}

// The limit is a budget that used() counts down as files write, not a fixed disk size. Passing
// nullopt lifts it.
void DosFiles::setDriveSpace(char letter, std::optional<uint64_t> bytes) {
    if (Drive* slot = driveOf(letter)) slot->spaceLeft = bytes;
}

std::optional<uint64_t> DosFiles::freeSpace(char letter) {
    if (!driveMapped(letter)) return std::nullopt;
    Drive& slot = *driveOf(letter);
    std::optional<uint64_t> free = slot.drive->freeSpace();
    if (!slot.spaceLeft) return free;
    // The smaller figure wins: 5000 bytes free on the drive under a limit of 2000 gives 2000. When
    // the drive cannot tell its free space, the limit alone is the answer.
    return free ? std::min(*free, *slot.spaceLeft) : *slot.spaceLeft;
}

// DosFile asks this before each host write. A result of 0 makes that write end as a full disk; a
// drive without a limit gives back the full size.
size_t DosFiles::roomFor(uint8_t drive, size_t size) const {
    if (drive >= 26 || !drives[drive].spaceLeft) return size;
    return size_t(std::min<uint64_t>(size, *drives[drive].spaceLeft));
}

void DosFiles::used(uint8_t drive, size_t size) {
    // The subtraction stops at zero, because the unsigned count would otherwise wrap round to a
    // huge amount of space.
    if (drive < 26 && drives[drive].spaceLeft)
        *drives[drive].spaceLeft -= std::min<uint64_t>(size, *drives[drive].spaceLeft);
}

DriveCause DosFiles::driveCause(char letter) const {
    return driveMapped(letter) ? driveOf(letter)->drive->cause() : DriveCause::none;
}

void DosFiles::fail(uint16_t code) {
    dosErrors.setLastError(code, locusBlockDevice);
}

// True only when the handler answered retry, which tells the caller to repeat the operation. The
// error is recorded whatever the answer.
bool DosFiles::report(uint16_t error, uint8_t drive, bool writing) {
    if (std::optional<uint8_t> code = criticalCodeOf(error)) {
        CriticalError critical{*code, drive, false, diskErrorAx(drive, writing)};
        return dosErrors.shouldRetry(critical, error, locusBlockDevice);
    }
    // DOS's own services say that a full disk or directory denies the access.
    fail(error == errDiskFull ? uint16_t(errAccessDenied) : error);
    return false;
}

// Returns the error in the result without recording it or asking the handler, so hostPath and
// removeLeftovers can look up a path quietly. "a:\X" selects drive A and passes "\X" on to it;
// without a colon in second place the current drive is used.
DosFiles::Resolved DosFiles::resolve(std::string_view dosPath) const {
    Resolved out;
    char letter = currentDrive();
    if (dosPath.size() >= 2 && dosPath[1] == ':') {
        letter = dosUpper(dosPath[0]);
        dosPath.remove_prefix(2);
    }
    if (!driveMapped(letter)) {
        out.error = errInvalidDrive;
        return out;
    }
    // Set before the drive's own error is taken over, so that a result of errNotReady still names
    // the drive to report.
    out.drive = uint8_t(letter - 'A');
    out.readOnly = drives[out.drive].readOnly;
    out.path = drives[out.drive].drive->resolve(dosPath);
    out.error = out.path.error;
    return out;
}

std::optional<std::string> DosFiles::hostPath(std::string_view dosPath) const {
    Resolved target = resolve(dosPath);
    if (target.error != errNone) return std::nullopt;
    return drives[target.drive].drive->hostPath(target.path);
}

// The order of the checks decides the error: a missing file that must exist gives errFileNotFound
// even on a write-protected drive. Each retry resolves the path afresh, so a changed medium is
// noticed. Without mustExist, the caller has to look at path.exists itself.
std::optional<DosFiles::Resolved> DosFiles::prepare(std::string_view dosPath, bool writing,
                                                    bool mustExist) {
    for (;;) {
        Resolved target = resolve(dosPath);
        if (target.error == errNotReady) {
            // An empty floppy drive: the medium may be there when the user retries.
            if (report(errNotReady, target.drive, writing)) continue;
            return std::nullopt;
        }
        if (target.error != errNone) {
            fail(target.error);
            return std::nullopt;
        }
        if (mustExist && !target.path.exists) {
            fail(errFileNotFound);
            return std::nullopt;
        }
        if (writing && target.readOnly) {
            if (report(errWriteProtect, target.drive, writing)) continue;
            return std::nullopt;
        }
        return target;
    }
}

std::unique_ptr<DosFile> DosFiles::open(std::string_view dosPath, std::string_view mode) {
    std::optional<DriveOpenMode> parsed = DriveOpenMode::parse(mode);
    if (!parsed) {
        dosErrors.setLastError(errInvalidFunction, locusUnknown);
        return nullptr;
    }
    for (;;) {
        // Only kind 'r' insists on an existing file; with the other kinds a name that is not there
        // yet goes on to the drive.
        std::optional<Resolved> target = prepare(dosPath, parsed->modifies(), parsed->kind == 'r');
        if (!target) return nullptr;
        if (target->path.directory) {
            fail(errAccessDenied);
            return nullptr;
        }
        // Declared inside the loop so that each attempt starts with an empty result and keeps
        // nothing from a failed one.
        DriveFile opened;
        uint16_t error = target->on(*this).open(target->path, *parsed, &opened);
        if (error == errNone)
            return std::unique_ptr<DosFile>(
                new DosFile(*this, std::move(opened), *parsed, target->drive));
        if (!report(error, target->drive, parsed->modifies())) return nullptr;
    }
}

std::unique_ptr<DosFile> DosFiles::openHost(const std::string& hostPath, std::string_view mode) {
    std::optional<DriveOpenMode> parsed = DriveOpenMode::parse(mode);
    if (!parsed) {
        dosErrors.setLastError(errInvalidFunction, locusUnknown);
        return nullptr;
    }
    // A host path passes by the drive mapping and its read-only flag, but the file still needs a
    // drive for error reports and the space limit. The current one is taken once, so a retry
    // cannot shift it.
    const uint8_t drive = uint8_t(currentDrive() - 'A');
    for (;;) {
        DriveFile opened;
        uint16_t error = FolderDosDrive::openHost(hostPath, *parsed, &opened);
        if (error == errNone)
            return std::unique_ptr<DosFile>(new DosFile(*this, std::move(opened), *parsed, drive));
        if (!report(error, drive, parsed->modifies())) return nullptr;
    }
}

bool DosFiles::remove(std::string_view dosPath) {
    for (;;) {
        std::optional<Resolved> target = prepare(dosPath, true, true);
        if (!target) return false;
        // A directory is refused before the drive is asked, and without calling the critical-error
        // handler.
        if (target->path.directory) {
            fail(errAccessDenied);
            return false;
        }
        uint16_t error = target->on(*this).remove(target->path);
        if (error == errNone) return true;
        if (!report(error, target->drive, true)) return false;
    }
}

// The source must exist, while the target is only checked for being writable. Both must be on one
// drive, because a single drive object carries out the rename or replacement; from C to D ends
// with errNotSameDevice.
std::optional<std::pair<DosFiles::Resolved, DosFiles::Resolved>>
DosFiles::prepareMove(std::string_view fromPath, std::string_view toPath) {
    std::optional<Resolved> from = prepare(fromPath, true, true);
    if (!from) return std::nullopt;
    std::optional<Resolved> to = prepare(toPath, true);
    if (!to) return std::nullopt;
    if (from->drive != to->drive) {
        fail(errNotSameDevice);
        return std::nullopt;
    }
    return std::pair{std::move(*from), std::move(*to)};
}

bool DosFiles::rename(std::string_view fromPath, std::string_view toPath) {
    for (;;) {
        std::optional<std::pair<Resolved, Resolved>> paths = prepareMove(fromPath, toPath);
        if (!paths) return false;
        // These names refer into paths, which therefore has to stay alive until the drive call and
        // the report are done.
        const auto& [from, to] = *paths;
        if (to.path.exists) {
            // DOS never replaces a file by renaming; a name that only differs in case is the
            // same file.
            if (to.path.name == from.path.name) return true;
            fail(errAccessDenied);
            return false;
        }
        uint16_t error = from.on(*this).rename(from.path, to.path);
        if (error == errNone) return true;
        if (!report(error, from.drive, true)) return false;
    }
}

// Unlike rename, this accepts an existing target and leaves replacing it to the drive, which also
// receives beforeReplace. Directories on either side are refused first, and a file replaced by
// itself succeeds without any change.
bool DosFiles::replace(std::string_view fromPath, std::string_view toPath) {
    for (;;) {
        std::optional<std::pair<Resolved, Resolved>> paths = prepareMove(fromPath, toPath);
        if (!paths) return false;
        const auto& [from, to] = *paths;
        if (from.path.directory || to.path.directory) {
            fail(errAccessDenied);
            return false;
        }
        if (to.path.name == from.path.name) return true;
        uint16_t error = from.on(*this).replace(from.path, to.path, beforeReplace);
        if (error == errNone) return true;
        if (!report(error, from.drive, true)) return false;
    }
}

// False also stands for a path that could not be looked up; prepare has then recorded the reason.
bool DosFiles::exists(std::string_view dosPath) {
    std::optional<Resolved> target = prepare(dosPath, false);
    return target && target->path.exists;
}

std::optional<std::vector<DriveEntry>> DosFiles::list(std::string_view dosDirectory) {
    for (;;) {
        std::optional<Resolved> dir = prepare(dosDirectory, false);
        if (!dir) return std::nullopt;
        if (!dir->path.exists || !dir->path.directory) {
            fail(errPathNotFound);
            return std::nullopt;
        }
        // A new list for each attempt keeps entries gathered before a failure from appearing twice
        // after a retry.
        std::vector<DriveEntry> entries;
        uint16_t error = dir->on(*this).list(dir->path, &entries);
        if (error == errNone) return entries;
        if (!report(error, dir->drive, false)) return std::nullopt;
    }
}

std::optional<std::string> DosFiles::createUnique(std::string_view dosDirectory,
                                                  UniqueNameForm form) {
    std::string path;
    std::unique_ptr<DosFile> file = createUniqueFile(dosDirectory, "wb", &path, form);
    if (!file) return std::nullopt;
    // The file stays behind after closing, so the name remains taken until the caller uses it.
    file->close();
    return path;
}

std::unique_ptr<DosFile> DosFiles::createUniqueFile(std::string_view dosDirectory,
                                                    std::string_view mode, std::string* dosPath,
                                                    UniqueNameForm form) {
    std::optional<DriveOpenMode> parsed = DriveOpenMode::parse(mode);
    // Only kind 'w' suits a file that has just come into being. Other kinds and unusable forms
    // fail before any drive is touched.
    if (!parsed || parsed->kind != 'w' || !validUniqueForm(form)) {
        dosErrors.setLastError(errInvalidFunction, locusUnknown);
        return nullptr;
    }
    for (;;) {
        std::optional<Resolved> dir = prepare(dosDirectory, true);
        if (!dir) return nullptr;
        if (!dir->path.exists || !dir->path.directory) {
            fail(errPathNotFound);
            return nullptr;
        }
        std::string name;
        DriveFile opened;
        uint16_t error = dir->on(*this).createUnique(dir->path, form, *parsed, &name, &opened);
        if (error == errNone) {
            // The path is built on the directory as the caller wrote it, so it can be passed
            // straight back to open. It is left untouched on failure.
            if (dosPath) *dosPath = pathIn(dosDirectory, name);
            return std::unique_ptr<DosFile>(
                new DosFile(*this, std::move(opened), *parsed, dir->drive));
        }
        if (!report(error, dir->drive, true)) return nullptr;
    }
}

int DosFiles::removeLeftovers(std::string_view dosDirectory, UniqueNameForm form) {
    // Without a prefix of its own the form would take in files that only happen to look alike.
    if (form.prefix.empty() || !validUniqueForm(form)) return 0;
    // The conditions are checked here by hand because prepare would report a failure and could ask
    // the handler. A directory that cannot be used simply counts as nothing removed.
    Resolved dir = resolve(dosDirectory);
    if (dir.error != errNone || !dir.path.exists || !dir.path.directory || dir.readOnly) return 0;
    // Clean-up asks no handler and leaves no error behind.
    ExtendedError before = dosErrors.lastError();
    int removed = dir.on(*this).removeLeftovers(dir.path, form);
    dosErrors.setLastError(before.code, before.locus);
    return removed;
}

void DosFiles::beginChanges(char letter) {
    // A write-protected drive takes no change to hold; its image is neither copied nor locked.
    if (driveMapped(letter) && !driveOf(letter)->readOnly) driveOf(letter)->drive->beginChanges();
}

bool DosFiles::endChanges(char letter, bool keep) {
    // Matches beginChanges, which held nothing for such a drive, so there is nothing to keep or
    // drop and the call succeeds.
    if (!driveMapped(letter) || driveOf(letter)->readOnly) return true;
    uint16_t error = driveOf(letter)->drive->endChanges(keep);
    if (error == errNone) return true;
    // Recorded through fail and not report, so no retry is offered and the drive is asked to end
    // its changes just once.
    fail(error);
    return false;
}
