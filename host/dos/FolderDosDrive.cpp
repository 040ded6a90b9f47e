#include "host/dos/FolderDosDrive.h"

#include "host/dos/DosFile.h"
#include "host/dos/dosNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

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

int openFlags(DriveOpenMode mode) {
    int ways = mode.plus ? O_RDWR : mode.kind == 'r' ? O_RDONLY : O_WRONLY;
    if (mode.kind == 'w') return ways | O_CREAT | O_TRUNC;
    if (mode.kind == 'a') return ways | O_CREAT | O_APPEND;
    return ways;
}

// Opens the host file at path; a directory cannot be opened as a file.
uint16_t openAt(const std::string& path, DriveOpenMode mode, DriveFile* opened) {
    int fd = ::open(path.c_str(), openFlags(mode) | O_CLOEXEC, 0666);
    if (fd < 0) return dosErrorOfHost(errno);
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return errAccessDenied;
    }
    *opened = DriveFile{};
    opened->fd = fd;
    return errNone;
}

uint32_t uniqueSeed() {
    static uint32_t counter = 0;
    ++counter;
    uint32_t value = uint32_t(std::time(nullptr)) ^ (uint32_t(::getpid()) << 12);
    return value + counter * 2654435761u;
}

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

FolderDosDrive::FolderDosDrive(std::string folder) : folder(std::move(folder)) {}

std::optional<std::string> FolderDosDrive::hostPath(const DrivePath& path) const {
    return path.name;
}

DrivePath FolderDosDrive::resolve(std::string_view path) {
    DrivePath out;
    std::optional<std::string> root = realPath(folder);
    if (!root || !isDirectory(*root)) {
        out.error = errNotReady;
        return out;
    }
    std::string current = *root;
    std::vector<std::string_view> parts = splitDosPath(path);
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
            out.name = joinPath(current, dosUpperName(part));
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
    out.name = current;
    return out;
}

uint16_t FolderDosDrive::list(const DrivePath& directory, std::vector<DriveEntry>* entries) {
    DIR* dir = ::opendir(directory.name.c_str());
    if (!dir) return dosErrorOfHost(errno);
    entries->clear();
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        entries->push_back(
            {std::string(name), isDirectory(joinPath(directory.name, entry->d_name))});
    }
    ::closedir(dir);
    return errNone;
}

uint16_t FolderDosDrive::open(const DrivePath& file, DriveOpenMode mode, DriveFile* opened) {
    // A pipe or device in a drive's folder is no DOS file: opening one could wait for a writer
    // forever, and reading it might never end.
    if (file.directory || (file.exists && !isRegularFile(file.name))) return errAccessDenied;
    return openAt(file.name, mode, opened);
}

uint16_t FolderDosDrive::openHost(const std::string& hostPath, DriveOpenMode mode,
                                  DriveFile* opened) {
    size_t slash = hostPath.rfind('/');
    std::string dir =
        slash == std::string::npos ? "." : hostPath.substr(0, std::max<size_t>(slash, 1));
    std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    if (name.empty()) return errAccessDenied;
    if (!isDirectory(dir)) return errPathNotFound;
    std::optional<std::string> entry = findEntry(dir, name);
    return openAt(joinPath(dir, entry ? *entry : dosUpperName(name)), mode, opened);
}

uint16_t FolderDosDrive::remove(const DrivePath& file) {
    return ::unlink(file.name.c_str()) == 0 ? errNone : dosErrorOfHost(errno);
}

uint16_t FolderDosDrive::rename(const DrivePath& from, const DrivePath& to) {
    return ::rename(from.name.c_str(), to.name.c_str()) == 0 ? errNone : dosErrorOfHost(errno);
}

uint16_t FolderDosDrive::replace(const DrivePath& from, const DrivePath& to,
                                 const std::function<void()>& beforeReplace) {
    // The new file takes over the permissions of the one it replaces, so that a file kept
    // private (or read-only to others) stays so; a mode that cannot be set is no reason to keep
    // the old content.
    struct stat old;
    if (to.exists && ::stat(to.name.c_str(), &old) == 0)
        ::chmod(from.name.c_str(), old.st_mode & 07777);
    int error = syncPath(from.name, false);
    if (error != 0) return dosErrorOfHost(error);
    if (beforeReplace) beforeReplace();
    if (::rename(from.name.c_str(), to.name.c_str()) != 0) return dosErrorOfHost(errno);
    // The new file has its name now; a folder that cannot be synced only delays when that is on
    // the disk, and reporting a failure would make the caller think the target was left as it
    // was.
    syncPath(parentFolder(to.name), true);
    return errNone;
}

uint16_t FolderDosDrive::createUnique(const DrivePath& directory, UniqueNameForm form,
                                      DriveOpenMode mode, std::string* name, DriveFile* opened) {
    // Every name of the form is tried once before the folder counts as full of them.
    const uint32_t names = uint32_t(1) << (4 * std::min(uniqueDigits(form), 5));
    // DOS builds the name from the clock; here a seed that changes on every call. Its low bits
    // run through every value before they repeat, so each name is tried once.
    uint32_t seed = uniqueSeed();
    for (uint32_t tried = 0; tried < names; ++tried, seed = seed * 1664525u + 1013904223u) {
        std::string candidate = uniqueNameOf(form, seed);
        int fd = createHeld(joinPath(directory.name, candidate), mode.plus ? O_RDWR : O_WRONLY);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return dosErrorOfHost(errno);
        *name = candidate;
        *opened = DriveFile{};
        opened->fd = fd;
        return errNone;
    }
    return errFileExists;
}

int FolderDosDrive::removeLeftovers(const DrivePath& directory, UniqueNameForm form) {
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(directory.name.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (hasUniqueForm(entry->d_name, form)) found.push_back(entry->d_name);
        ::closedir(dir);
    }
    int removed = 0;
    for (const std::string& name : found)
        if (removeIfUnheld(joinPath(directory.name, name))) ++removed;
    return removed;
}

std::optional<uint64_t> FolderDosDrive::freeSpace() {
    struct statvfs info;
    std::optional<std::string> root = realPath(folder);
    if (!root || ::statvfs(root->c_str(), &info) != 0) return std::nullopt;
    return uint64_t(info.f_bavail) * info.f_frsize;
}
