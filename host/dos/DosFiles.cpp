#include "host/dos/DosFiles.h"

#include "host/dos/dosNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char ctrlZ = 0x1A;

struct OpenMode {
    int flags = 0;
    bool text = true;
    bool readable = false;
    bool writable = false;
    bool modifies = false; // may change the disk: truncates, creates or writes
};

std::optional<OpenMode> parseMode(std::string_view mode) {
    if (mode.empty()) return std::nullopt;
    OpenMode parsed;
    bool plus = false;
    for (char ch : mode.substr(1)) {
        if (ch == '+')
            plus = true;
        else if (ch == 'b')
            parsed.text = false;
        else if (ch != 't')
            return std::nullopt;
    }
    switch (mode[0]) {
    case 'r':
        parsed.flags = plus ? O_RDWR : O_RDONLY;
        break;
    case 'w':
        parsed.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        break;
    case 'a':
        parsed.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        break;
    default:
        return std::nullopt;
    }
    parsed.readable = mode[0] == 'r' || plus;
    parsed.writable = mode[0] != 'r' || plus;
    parsed.modifies = parsed.writable;
    return parsed;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The entry of a host folder that a DOS name stands for: the exact name when present, otherwise
// the first (in sorted order, so the choice is stable) that differs only in case.
std::optional<std::string> findEntry(const std::string& dir, std::string_view name) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(folder)) {
        std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == ".." || !sameDosName(entryName, name)) continue;
        if (entryName == name) {
            found = std::string(entryName);
            break;
        }
        if (!found || entryName < *found) found = std::string(entryName);
    }
    ::closedir(folder);
    return found;
}

std::optional<std::string> realPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return std::nullopt;
    std::string out = real;
    std::free(real);
    return out;
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool inside(const std::string& root, const std::string& path) {
    if (root == "/") return true;
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            path[root.size()] == '/');
}

// The AH value DOS passes with a disk error: the data area, fail, retry and ignore allowed, and
// bit 0 for a write.
uint16_t diskErrorAx(uint8_t drive, bool writing) {
    uint8_t ah = 0x38 | 0x06 | (writing ? 0x01 : 0x00);
    return uint16_t(ah << 8 | drive);
}

uint32_t uniqueSeed() {
    static uint32_t counter = 0;
    ++counter;
    uint32_t value = uint32_t(std::time(nullptr)) ^ (uint32_t(::getpid()) << 12);
    return value + counter * 2654435761u;
}

} // namespace

// --- DosFile ---------------------------------------------------------------------------------

DosFile::DosFile(DosFiles& owner, int fd, bool text, uint8_t drive, bool readable, bool writable)
    : owner(owner), fd(fd), text(text), drive(drive), readable(readable), writable(writable) {}

DosFile::~DosFile() {
    close();
}

bool DosFile::fill() {
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got >= 0) {
            next = 0;
            filled = size_t(got);
            return got > 0;
        }
        if (errno == EINTR) continue;
        if (!owner.reportIoFailure(errno, drive, false)) {
            errorSeen = true;
            return false;
        }
    }
}

int DosFile::rawPeek() {
    if (next == filled && !fill()) return -1;
    return uint8_t(buffer[next]);
}

int DosFile::rawGet() {
    int ch = rawPeek();
    if (ch >= 0) ++next;
    return ch;
}

int DosFile::getChar() {
    if (fd < 0 || !readable) {
        errorSeen = true;
        owner.fail(fd < 0 ? errInvalidHandle : errAccessDenied);
        return -1;
    }
    int ch = rawGet();
    if (ch < 0) {
        if (!errorSeen) endSeen = true;
        return -1;
    }
    if (!text) return ch;
    if (ch == ctrlZ) {
        // Ctrl-Z stays unread, so every further read of a text stream ends there too.
        --next;
        endSeen = true;
        return -1;
    }
    if (ch == '\r' && rawPeek() == '\n') {
        ++next;
        return '\n';
    }
    return ch;
}

bool DosFile::getLine(char* out, int size) {
    if (size <= 0) return false;
    int count = 0;
    while (count < size - 1) {
        int ch = getChar();
        if (ch < 0) break;
        out[count++] = char(ch);
        if (ch == '\n') break;
    }
    out[count] = '\0';
    return count > 0;
}

size_t DosFile::read(void* data, size_t size) {
    char* out = static_cast<char*>(data);
    size_t count = 0;
    while (count < size) {
        int ch = getChar();
        if (ch < 0) break;
        out[count++] = char(ch);
    }
    return count;
}

bool DosFile::dropReadAhead() {
    if (next == filled) return true;
    off_t back = off_t(filled - next);
    next = filled = 0;
    return ::lseek(fd, -back, SEEK_CUR) >= 0;
}

bool DosFile::writeRaw(const char* data, size_t size) {
    if (fd < 0 || !writable) {
        errorSeen = true;
        owner.fail(fd < 0 ? errInvalidHandle : errAccessDenied);
        return false;
    }
    if (!dropReadAhead()) {
        errorSeen = true;
        return false;
    }
    while (size > 0) {
        size_t room = roomAt(owner.roomFor(drive, size));
        ssize_t put = room == 0 ? 0 : ::write(fd, data, room);
        if (put > 0) {
            dirty = true;
            owner.used(drive, size_t(put));
            data += put;
            size -= size_t(put);
            continue;
        }
        int error = put == 0 ? ENOSPC : errno;
        if (error == EINTR) continue;
        // A full disk is no critical error in DOS: the write just comes up short.
        if (error == ENOSPC || error == EDQUOT || error == EFBIG) {
            errorSeen = fullSeen = true;
            return false;
        }
        if (!owner.reportIoFailure(error, drive, true)) {
            errorSeen = true;
            return false;
        }
    }
    return true;
}

size_t DosFile::roomAt(size_t size) const {
    if (!sizeLimit) return size;
    off_t at = ::lseek(fd, 0, (::fcntl(fd, F_GETFL) & O_APPEND) ? SEEK_END : SEEK_CUR);
    uint64_t used = at < 0 ? *sizeLimit : uint64_t(at);
    return used >= *sizeLimit ? 0 : size_t(std::min<uint64_t>(size, *sizeLimit - used));
}

bool DosFile::writeBackNow() {
    if (!dirty || !writeBack) return true;
    // A failed write-back is reported once; the content is not offered to the image again.
    dirty = false;
    if (writeBack(*this)) return true;
    errorSeen = true;
    return false;
}

bool DosFile::write(const void* data, size_t size) {
    const char* in = static_cast<const char*>(data);
    if (!text) return writeRaw(in, size);
    std::string out;
    out.reserve(size + size / 8 + 2);
    for (size_t i = 0; i < size; ++i) {
        if (in[i] == '\n') out += '\r';
        out += in[i];
    }
    return writeRaw(out.data(), out.size());
}

bool DosFile::putChar(char ch) {
    return write(&ch, 1);
}

bool DosFile::putString(std::string_view chars) {
    return write(chars.data(), chars.size());
}

bool DosFile::commit() {
    if (fd < 0) {
        owner.fail(errInvalidHandle);
        return false;
    }
    if (writeBack) return writeBackNow();
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // Folders and devices that cannot be synced have nothing waiting to be written.
        if (errno == EINVAL || errno == EROFS) return true;
        if (!owner.reportIoFailure(errno, drive, true)) {
            errorSeen = true;
            return false;
        }
    }
    return true;
}

bool DosFile::close() {
    if (fd < 0) return false;
    bool written = writeBackNow();
    if (!heldName.empty()) std::erase(owner.heldImageFiles, heldName);
    int result = ::close(fd);
    fd = -1;
    next = filled = 0;
    return result == 0 && written;
}

// --- DosFiles --------------------------------------------------------------------------------

DosFiles::DosFiles(DosErrors& errors) : dosErrors(errors) {}

void DosFiles::mapDrive(char letter, const std::string& hostFolder, bool readOnly) {
    char drive = dosUpper(letter);
    if (drive < 'A' || drive > 'Z') return;
    drives[drive - 'A'] = {hostFolder, readOnly, std::nullopt, nullptr};
}

void DosFiles::mapImage(char letter, std::shared_ptr<ImageDrive> image, bool readOnly) {
    char drive = dosUpper(letter);
    if (drive < 'A' || drive > 'Z' || !image) return;
    drives[drive - 'A'] = {image->path(), readOnly, std::nullopt, std::move(image)};
}

void DosFiles::setDriveSpace(char letter, std::optional<uint64_t> bytes) {
    char drive = dosUpper(letter);
    if (drive >= 'A' && drive <= 'Z') drives[drive - 'A'].spaceLeft = bytes;
}

size_t DosFiles::roomFor(uint8_t drive, size_t size) const {
    if (drive >= 26 || !drives[drive].spaceLeft) return size;
    return size_t(std::min<uint64_t>(size, *drives[drive].spaceLeft));
}

void DosFiles::used(uint8_t drive, size_t size) {
    if (drive < 26 && drives[drive].spaceLeft)
        *drives[drive].spaceLeft -= std::min<uint64_t>(size, *drives[drive].spaceLeft);
}

void DosFiles::unmapDrive(char letter) {
    char drive = dosUpper(letter);
    if (drive >= 'A' && drive <= 'Z') drives[drive - 'A'] = {};
}

bool DosFiles::driveMapped(char letter) const {
    char drive = dosUpper(letter);
    return drive >= 'A' && drive <= 'Z' && !drives[drive - 'A'].folder.empty();
}

std::string DosFiles::driveFolder(char letter) const {
    return driveMapped(letter) ? drives[letter - 'A'].folder : std::string();
}

DriveCause DosFiles::driveCause(char letter) const {
    char drive = dosUpper(letter);
    ImageDrive* image = drive >= 'A' && drive <= 'Z' ? imageOf(uint8_t(drive - 'A')) : nullptr;
    return image ? image->cause() : DriveCause::none;
}

void DosFiles::fail(uint16_t code) {
    dosErrors.setLastError(code, locusBlockDevice);
}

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
    out.drive = uint8_t(letter - 'A');
    out.readOnly = drives[out.drive].readOnly;
    if (imageOf(out.drive)) {
        Resolved inImage = resolveImage(out.drive, dosPath);
        inImage.readOnly = out.readOnly;
        return inImage;
    }
    std::optional<std::string> root = realPath(drives[out.drive].folder);
    if (!root || !isDirectory(*root)) {
        out.error = errNotReady;
        return out;
    }
    // DOS's current directory is always the root, so a relative path starts there as well.
    std::string current = *root;
    std::vector<std::string_view> parts = splitDosPath(dosPath);
    out.exists = out.directory = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        std::string_view part = parts[i];
        if (part == ".") continue;
        if (part == "..") {
            if (current != *root) current.erase(std::max<size_t>(current.rfind('/'), 1));
            continue;
        }
        std::optional<std::string> entry = findEntry(current, part);
        if (!entry) {
            if (!last) {
                out.error = errPathNotFound;
                return out;
            }
            out.hostPath = joinPath(current, dosUpperName(part));
            out.exists = out.directory = false;
            return out;
        }
        // Following a link is fine while it stays on the drive; a dangling one could make a file
        // appear anywhere, so it counts as leaving the drive too.
        std::optional<std::string> real = realPath(joinPath(current, *entry));
        if (!real || !inside(*root, *real)) {
            out.error = errAccessDenied;
            return out;
        }
        current = *real;
        if (!isDirectory(current)) {
            if (!last) {
                out.error = errPathNotFound;
                return out;
            }
            out.directory = false;
        }
    }
    out.hostPath = current;
    return out;
}

std::optional<std::string> DosFiles::hostPath(std::string_view dosPath) const {
    Resolved target = resolve(dosPath);
    if (target.error != errNone || imageOf(target.drive)) return std::nullopt;
    return target.hostPath;
}

bool DosFiles::critical(uint8_t code, uint16_t extendedCode, uint8_t drive, bool writing) {
    CriticalError error{code, drive, false, diskErrorAx(drive, writing)};
    return dosErrors.shouldRetry(error, extendedCode, locusBlockDevice);
}

bool DosFiles::reportIoFailure(int error, uint8_t drive, bool writing) {
    switch (error) {
    case EROFS:
        return critical(0x00, errWriteProtect, drive, writing);
    case EIO:
        return critical(0x0C, errGeneralFailure, drive, writing);
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return critical(0x02, errNotReady, drive, writing);
    case ENOENT:
        fail(errFileNotFound);
        return false;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        fail(errPathNotFound);
        return false;
    case EMFILE:
    case ENFILE:
        fail(errTooManyOpenFiles);
        return false;
    case EEXIST:
        fail(errFileExists);
        return false;
    case EXDEV:
        fail(errNotSameDevice);
        return false;
    case EBADF:
        fail(errInvalidHandle);
        return false;
    default: // EACCES, EPERM, EISDIR, ENOSPC (no room for a directory entry), ...
        fail(errAccessDenied);
        return false;
    }
}

std::optional<DosFiles::Resolved> DosFiles::prepare(std::string_view dosPath, bool writing,
                                                    bool mustExist) {
    for (;;) {
        Resolved target = resolve(dosPath);
        if (target.error == errNotReady) {
            // An empty floppy drive: the folder may have appeared when the user retries.
            if (critical(0x02, errNotReady, target.drive, writing)) continue;
            return std::nullopt;
        }
        if (target.error != errNone) {
            fail(target.error);
            return std::nullopt;
        }
        if (mustExist && !target.exists) {
            fail(errFileNotFound);
            return std::nullopt;
        }
        if (writing && target.readOnly) {
            if (critical(0x00, errWriteProtect, target.drive, writing)) continue;
            return std::nullopt;
        }
        return target;
    }
}

std::unique_ptr<DosFile> DosFiles::openAt(const std::string& hostPath, uint8_t drive,
                                          std::string_view mode, bool* retry) {
    *retry = false;
    std::optional<OpenMode> parsed = parseMode(mode);
    int fd = ::open(hostPath.c_str(), parsed->flags | O_CLOEXEC, 0666);
    if (fd >= 0) {
        struct stat info;
        if (::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode)) {
            return std::unique_ptr<DosFile>(
                new DosFile(*this, fd, parsed->text, drive, parsed->readable, parsed->writable));
        }
        ::close(fd);
        fail(errAccessDenied); // a directory cannot be opened as a file
        return nullptr;
    }
    *retry = reportIoFailure(errno, drive, parsed->modifies);
    return nullptr;
}

std::unique_ptr<DosFile> DosFiles::open(std::string_view dosPath, std::string_view mode) {
    std::optional<OpenMode> parsed = parseMode(mode);
    if (!parsed) {
        dosErrors.setLastError(errInvalidFunction, locusUnknown);
        return nullptr;
    }
    for (;;) {
        std::optional<Resolved> target = prepare(dosPath, parsed->modifies, mode[0] == 'r');
        if (!target) return nullptr;
        if (imageOf(target->drive)) {
            if (target->directory) {
                fail(errAccessDenied);
                return nullptr;
            }
            return openImageFile(*target, mode);
        }
        // A pipe or device in a drive's folder is no DOS file: opening one could wait for a
        // writer forever, and reading it might never end.
        if (target->directory || (target->exists && !isRegularFile(target->hostPath))) {
            fail(errAccessDenied);
            return nullptr;
        }
        bool retry = false;
        std::unique_ptr<DosFile> file = openAt(target->hostPath, target->drive, mode, &retry);
        if (file || !retry) return file;
    }
}

std::unique_ptr<DosFile> DosFiles::openHost(const std::string& hostPath, std::string_view mode) {
    if (!parseMode(mode)) {
        dosErrors.setLastError(errInvalidFunction, locusUnknown);
        return nullptr;
    }
    size_t slash = hostPath.rfind('/');
    std::string dir =
        slash == std::string::npos ? "." : hostPath.substr(0, std::max<size_t>(slash, 1));
    std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    if (name.empty() || !isDirectory(dir)) {
        fail(name.empty() ? errAccessDenied : errPathNotFound);
        return nullptr;
    }
    for (;;) {
        std::optional<std::string> entry = findEntry(dir, name);
        std::string path = joinPath(dir, entry ? *entry : dosUpperName(name));
        bool retry = false;
        std::unique_ptr<DosFile> file = openAt(path, uint8_t(currentDrive() - 'A'), mode, &retry);
        if (file || !retry) return file;
    }
}

bool DosFiles::remove(std::string_view dosPath) {
    for (;;) {
        std::optional<Resolved> target = prepare(dosPath, true, true);
        if (!target) return false;
        if (target->directory) {
            fail(errAccessDenied);
            return false;
        }
        if (imageOf(target->drive)) return removeImageFile(*target);
        if (::unlink(target->hostPath.c_str()) == 0) return true;
        if (!reportIoFailure(errno, target->drive, true)) return false;
    }
}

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
        const auto& [from, to] = *paths;
        if (to.exists) {
            // DOS never replaces a file by renaming; a name that only differs in case is the
            // same file.
            if (to.hostPath == from.hostPath) return true;
            fail(errAccessDenied);
            return false;
        }
        if (imageOf(from.drive)) return moveImageFile(from, to, false);
        if (::rename(from.hostPath.c_str(), to.hostPath.c_str()) == 0) return true;
        if (!reportIoFailure(errno, from.drive, true)) return false;
    }
}

namespace {

// Whether the open file is still the one found under path (nobody removed it or put another in
// its place).
bool stillNamed(int fd, const std::string& path) {
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Creates a new file at path and holds it; -1 with errno set when it cannot, EEXIST meaning that
// another name is to be tried. A file that another program's removeLeftovers took in the moment
// between its creation and the hold counts as a name in use.
int createHeld(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path)) return fd;
    ::close(fd);
    errno = EEXIST;
    return -1;
}

// Removes a file of the folder if nothing holds it; true when it was removed.
bool removeIfUnheld(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    bool removed = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                   ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path) &&
                   ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

std::optional<std::string> DosFiles::createUnique(std::string_view dosDirectory,
                                                  UniqueNameForm form) {
    std::string path;
    std::unique_ptr<DosFile> file = createUniqueFile(dosDirectory, "wb", &path, form);
    if (!file) return std::nullopt;
    file->close();
    return path;
}

std::unique_ptr<DosFile> DosFiles::createUniqueFile(std::string_view dosDirectory,
                                                    std::string_view mode, std::string* dosPath,
                                                    UniqueNameForm form) {
    std::optional<OpenMode> parsed = parseMode(mode);
    if (!parsed || mode[0] != 'w' || !validUniqueForm(form)) {
        dosErrors.setLastError(errInvalidFunction, locusUnknown);
        return nullptr;
    }
    // Every name of the form is tried once before the folder counts as full of them.
    const uint32_t names = uint32_t(1) << (4 * std::min(uniqueDigits(form), 5));
    for (;;) {
        std::optional<Resolved> dir = prepare(dosDirectory, true);
        if (!dir) return nullptr;
        if (!dir->exists || !dir->directory) {
            fail(errPathNotFound);
            return nullptr;
        }
        std::string name;
        if (imageOf(dir->drive)) {
            std::unique_ptr<DosFile> file = createUniqueImageFile(*dir, mode, &name, form);
            std::string path(dosDirectory);
            if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
            if (file && dosPath) *dosPath = path + name;
            return file;
        }
        int fd = -1;
        int error = EEXIST;
        // DOS builds the name from the clock; here a seed that changes on every call. Its low
        // bits run through every value before they repeat, so each name is tried once.
        uint32_t seed = uniqueSeed();
        for (uint32_t tried = 0; error == EEXIST && tried < names; ++tried) {
            name = uniqueNameOf(form, seed);
            fd = createHeld(joinPath(dir->hostPath, name), parsed->readable ? O_RDWR : O_WRONLY);
            error = fd >= 0 ? 0 : errno;
            seed = seed * 1664525u + 1013904223u;
        }
        if (fd >= 0) {
            std::string path(dosDirectory);
            if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
            if (dosPath) *dosPath = path + name;
            return std::unique_ptr<DosFile>(
                new DosFile(*this, fd, parsed->text, dir->drive, parsed->readable, true));
        }
        if (error == EEXIST) {
            fail(errFileExists);
            return nullptr;
        }
        if (!reportIoFailure(error, dir->drive, true)) return nullptr;
    }
}

int DosFiles::removeLeftovers(std::string_view dosDirectory, UniqueNameForm form) {
    // Without a prefix of its own the form would take in files that only happen to look alike.
    if (form.prefix.empty() || !validUniqueForm(form)) return 0;
    Resolved dir = resolve(dosDirectory);
    if (dir.error != errNone || !dir.exists || !dir.directory || dir.readOnly) return 0;
    if (imageOf(dir.drive)) return removeImageLeftovers(dir, form);
    std::vector<std::string> found;
    if (DIR* folder = ::opendir(dir.hostPath.c_str())) {
        while (dirent* entry = ::readdir(folder))
            if (hasUniqueForm(entry->d_name, form)) found.push_back(entry->d_name);
        ::closedir(folder);
    }
    int removed = 0;
    for (const std::string& name : found)
        if (removeIfUnheld(joinPath(dir.hostPath, name))) ++removed;
    return removed;
}

namespace {

// 0 when the file's data (or the folder's entries) reached the disk, else the errno.
int syncPath(const std::string& hostPath, bool folder) {
    int fd = ::open(hostPath.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        if (errno != EINVAL) error = errno; // a file system that cannot sync keeps nothing back
        break;
    }
    ::close(fd);
    return error;
}

std::string parentFolder(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

} // namespace

bool DosFiles::replace(std::string_view fromPath, std::string_view toPath) {
    for (;;) {
        std::optional<std::pair<Resolved, Resolved>> paths = prepareMove(fromPath, toPath);
        if (!paths) return false;
        const auto& [from, to] = *paths;
        if (from.directory || to.directory) {
            fail(errAccessDenied);
            return false;
        }
        if (to.hostPath == from.hostPath) return true;
        if (imageOf(from.drive)) {
            if (beforeReplace) beforeReplace();
            return moveImageFile(from, to, to.exists);
        }
        // The new file takes over the permissions of the one it replaces, so that a file kept
        // private (or read-only to others) stays so; a mode that cannot be set is no reason to
        // keep the old content.
        struct stat old;
        if (to.exists && ::stat(to.hostPath.c_str(), &old) == 0)
            ::chmod(from.hostPath.c_str(), old.st_mode & 07777);
        int error = syncPath(from.hostPath, false);
        if (error == 0) {
            if (beforeReplace) beforeReplace();
            if (::rename(from.hostPath.c_str(), to.hostPath.c_str()) == 0) {
                // The new file has its name now; a folder that cannot be synced only delays when
                // that is on the disk, and reporting a failure would make the caller think the
                // target was left as it was.
                syncPath(parentFolder(to.hostPath), true);
                return true;
            }
            error = errno;
        }
        if (!reportIoFailure(error, from.drive, true)) return false;
    }
}

bool DosFiles::exists(std::string_view dosPath) {
    std::optional<Resolved> target = prepare(dosPath, false);
    return target && target->exists;
}
