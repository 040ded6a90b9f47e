// The DOS file services on a drive whose files live in a disk image. An open file is a private
// host copy of the image's file, which goes into the image (in one whole-image change) when it
// is committed or closed; every other change to the image is one whole-image change too.

#include "host/dos/DosFiles.h"

#include "host/dos/dosNames.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string joinImagePath(const std::string& dir, std::string_view name) {
    return (dir.back() == '/' ? dir : dir + "/") + std::string(name);
}

// A name as DOS makes it for a new file: capitals, the base cut to eight characters and the
// extension to three.
std::string newDosName(std::string_view name) {
    std::string upper = dosUpperName(name);
    size_t dot = upper.find('.');
    std::string base = upper.substr(0, std::min<size_t>(dot, 8));
    if (dot == std::string::npos) return base;
    std::string ext = upper.substr(dot + 1, 3);
    return ext.empty() ? base : base + "." + ext;
}

// The path under which a child process reads the open file fd of this process.
std::string procPath(int fd) {
    return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd);
}

uint64_t roundUp(uint64_t bytes, uint32_t unit) {
    return unit ? (bytes + unit - 1) / unit * unit : bytes;
}

} // namespace

ImageDrive* DosFiles::imageOf(uint8_t drive) const {
    return drive < 26 ? drives[drive].image.get() : nullptr;
}

DosFiles::Resolved DosFiles::resolveImage(uint8_t drive, std::string_view dosPath) const {
    Resolved out;
    out.drive = drive;
    ImageDrive& image = *imageOf(drive);
    std::vector<std::string> at; // the names from the root, as stored
    std::vector<std::string_view> parts = splitDosPath(dosPath);
    out.exists = out.directory = true;
    const auto pathOf = [&at] {
        std::string path = "::";
        for (const std::string& name : at)
            path += "/" + name;
        return at.empty() ? std::string("::/") : path;
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        if (parts[i] == ".") continue;
        if (parts[i] == "..") {
            if (!at.empty()) at.pop_back();
            continue;
        }
        if (!out.directory) {
            out.error = errPathNotFound;
            return out;
        }
        std::optional<std::vector<ImageDrive::Entry>> entries = image.list(pathOf());
        if (!entries) {
            out.error = at.empty() ? errNotReady : errPathNotFound;
            return out;
        }
        auto found = std::find_if(entries->begin(), entries->end(), [&](const auto& entry) {
            return sameDosName(entry.name, parts[i]);
        });
        if (found == entries->end()) {
            if (!last) {
                out.error = errPathNotFound;
                return out;
            }
            at.push_back(newDosName(parts[i]));
            out.exists = out.directory = false;
            break;
        }
        at.push_back(found->name);
        out.directory = found->directory;
    }
    out.hostPath = pathOf();
    return out;
}

bool DosFiles::changeImage(uint8_t drive, const std::vector<std::vector<std::string>>& commands,
                           bool* full) {
    for (;;) {
        switch (imageOf(drive)->change(commands)) {
        case ImageDrive::Change::done:
            return true;
        case ImageDrive::Change::full:
            if (full) *full = true;
            fail(errAccessDenied);
            return false;
        case ImageDrive::Change::inUse:
            // Another program (an emulator running the disk) holds the image.
            fail(errSharingViolation);
            return false;
        case ImageDrive::Change::writeProtected:
            if (critical(0x00, errWriteProtect, drive, true)) continue;
            return false;
        case ImageDrive::Change::failed:
            fail(errAccessDenied);
            return false;
        }
    }
}

void DosFiles::beginChanges(char letter) {
    char drive = dosUpper(letter);
    if (drive < 'A' || drive > 'Z') return;
    // A write-protected drive takes no change to hold; its image is neither copied nor locked.
    if (ImageDrive* image = imageOf(uint8_t(drive - 'A')); image && !drives[drive - 'A'].readOnly)
        image->beginChanges();
}

bool DosFiles::endChanges(char letter, bool keep) {
    char drive = dosUpper(letter);
    return drive < 'A' || drive > 'Z' || !imageOf(uint8_t(drive - 'A')) ||
           endImageChanges(uint8_t(drive - 'A'), keep);
}

bool DosFiles::endImageChanges(uint8_t drive, bool keep) {
    ImageDrive::Change result = imageOf(drive)->finishChanges(keep);
    if (result == ImageDrive::Change::done) return true;
    fail(result == ImageDrive::Change::inUse ? errSharingViolation : errAccessDenied);
    return false;
}

std::unique_ptr<DosFile> DosFiles::imageFileOver(int fd, const Resolved& target, bool text,
                                                 bool readable, bool writable) {
    std::unique_ptr<DosFile> file(new DosFile(*this, fd, text, target.drive, readable, writable));
    if (!writable) return file;
    ImageDrive& image = *imageOf(target.drive);
    struct stat info;
    uint64_t had = ::fstat(fd, &info) == 0 ? uint64_t(info.st_size) : 0;
    file->sizeLimit = roundUp(had, image.clusterBytes()) + image.freeBytes();
    std::string imageFile = target.hostPath;
    uint8_t drive = target.drive;
    file->writeBack = [this, imageFile, drive](DosFile& self) {
        bool full = false;
        if (changeImage(drive, {{"mcopy", "-o", procPath(self.fd), imageFile}}, &full)) return true;
        self.fullSeen = full;
        return false;
    };
    return file;
}

std::unique_ptr<DosFile> DosFiles::openImageFile(const Resolved& target, std::string_view mode) {
    bool plus = mode.find('+') != std::string_view::npos;
    bool text = mode.find('b') == std::string_view::npos;
    bool readable = mode[0] == 'r' || plus, writable = mode[0] != 'r' || plus;
    int fd = imageOf(target.drive)->privateFile();
    if (fd < 0) {
        reportIoFailure(errno, target.drive, false);
        return nullptr;
    }
    if (target.exists && mode[0] != 'w' && !imageOf(target.drive)->extract(target.hostPath, fd)) {
        ::close(fd);
        fail(errAccessDenied);
        return nullptr;
    }
    ::lseek(fd, 0, SEEK_SET);
    if (mode[0] == 'a') ::fcntl(fd, F_SETFL, O_APPEND);
    std::unique_ptr<DosFile> file = imageFileOver(fd, target, text, readable, writable);
    // Opening for writing makes or empties the file at once, as DOS does.
    if (mode[0] == 'w' || (mode[0] == 'a' && !target.exists)) {
        file->dirty = true;
        if (!file->writeBackNow()) return nullptr;
    }
    return file;
}

bool DosFiles::removeImageFile(const Resolved& target) {
    return changeImage(target.drive, {{"mdel", target.hostPath}});
}

bool DosFiles::moveImageFile(const Resolved& from, const Resolved& to, bool replacing) {
    std::vector<std::vector<std::string>> commands;
    if (replacing) commands.push_back({"mdel", to.hostPath});
    commands.push_back({"mmove", from.hostPath, to.hostPath});
    return changeImage(from.drive, commands);
}

std::unique_ptr<DosFile> DosFiles::createUniqueImageFile(const Resolved& dir, std::string_view mode,
                                                         std::string* name, UniqueNameForm form) {
    // The names are looked at and the new file is made in one held change, so that another
    // program making a unique file at the same moment cannot take the same name in between.
    imageOf(dir.drive)->beginChanges();
    std::unique_ptr<DosFile> file = createUniqueImageFileHeld(dir, mode, name, form);
    // A file made in a copy that could not take the image's place is not there: closed unused.
    bool kept = endImageChanges(dir.drive, file != nullptr);
    return kept ? std::move(file) : nullptr;
}

std::unique_ptr<DosFile> DosFiles::createUniqueImageFileHeld(const Resolved& dir,
                                                             std::string_view mode,
                                                             std::string* name,
                                                             UniqueNameForm form) {
    std::optional<std::vector<ImageDrive::Entry>> entries = imageOf(dir.drive)->list(dir.hostPath);
    if (!entries) {
        fail(errPathNotFound);
        return nullptr;
    }
    static uint32_t counter = 0;
    uint32_t seed = uint32_t(std::time(nullptr)) ^ uint32_t(::getpid()) << 12 ^ ++counter * 40503u;
    const uint32_t names = uint32_t(1) << (4 * std::min(uniqueDigits(form), 5));
    for (uint32_t tried = 0; tried < names; ++tried, seed = seed * 1664525u + 1013904223u) {
        std::string candidate = uniqueNameOf(form, seed);
        bool taken = std::any_of(entries->begin(), entries->end(), [&](const auto& entry) {
            return sameDosName(entry.name, candidate);
        });
        if (taken) continue;
        Resolved target = dir;
        target.hostPath = joinImagePath(dir.hostPath, candidate);
        target.exists = target.directory = false;
        int fd = imageOf(dir.drive)->privateFile();
        if (fd < 0) {
            reportIoFailure(errno, dir.drive, true);
            return nullptr;
        }
        std::unique_ptr<DosFile> file =
            imageFileOver(fd, target, mode.find('b') == std::string_view::npos,
                          mode.find('+') != std::string_view::npos, true);
        file->dirty = true;
        if (!file->writeBackNow()) return nullptr;
        file->heldName = std::string(1, char('A' + dir.drive)) + target.hostPath;
        heldImageFiles.push_back(file->heldName);
        *name = candidate;
        return file;
    }
    fail(errFileExists);
    return nullptr;
}

int DosFiles::removeImageLeftovers(const Resolved& dir, UniqueNameForm form) {
    std::optional<std::vector<ImageDrive::Entry>> entries = imageOf(dir.drive)->list(dir.hostPath);
    if (!entries) return 0;
    std::vector<std::vector<std::string>> commands;
    for (const ImageDrive::Entry& entry : *entries) {
        std::string path = joinImagePath(dir.hostPath, entry.name);
        std::string held = std::string(1, char('A' + dir.drive)) + path;
        if (!entry.directory && hasUniqueForm(entry.name, form) &&
            std::find(heldImageFiles.begin(), heldImageFiles.end(), held) == heldImageFiles.end())
            commands.push_back({"mdel", path});
    }
    if (commands.empty()) return 0;
    // Clean-up asks no handler and leaves no error behind.
    ExtendedError before = dosErrors.lastError();
    bool removed = imageOf(dir.drive)->change(commands) == ImageDrive::Change::done;
    dosErrors.setLastError(before.code, before.locus);
    return removed ? int(commands.size()) : 0;
}
