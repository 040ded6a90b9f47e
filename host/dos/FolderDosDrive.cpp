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

// What tells the open file apart from every other file, also one made later under the same
// name in a freed inode: its device, inode and (where the file system keeps it) birth time.
std::string identityOf(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0) return {};
    std::string identity = std::to_string(info.st_dev) + " " + std::to_string(info.st_ino);
#ifndef __EMSCRIPTEN__
    struct statx born;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &born) == 0 && (born.stx_mask & STATX_BTIME))
        identity += " " + std::to_string(born.stx_btime.tv_sec) + "." +
                    std::to_string(born.stx_btime.tv_nsec);
#endif
    return identity;
}

enum class Leftover { removed, held, notThere };

// Removes the file at path when it is the file identity names and nothing holds it. notThere:
// no file has the name, or another file than the one recorded has it, which stays.
Leftover removeIfUnheld(const std::string& path, const std::string& identity) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ELOOP ? Leftover::notThere : Leftover::held;
    struct stat info;
    Leftover result = Leftover::notThere;
    if (::fstat(fd, &info) != 0)
        result = Leftover::held;
    else if (!S_ISREG(info.st_mode) || identity.empty() || identityOf(fd) != identity)
        result = Leftover::notThere;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !stillNamed(fd, path))
        result = Leftover::held;
    else if (::unlink(path.c_str()) == 0)
        result = Leftover::removed;
    else
        result = Leftover::held;
    ::close(fd);
    return result;
}

std::string placeOf(const std::string& directory) {
    return "folder " + directory;
}

// The path under which this process opens its open file fd again.
std::string ownFdPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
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

FolderDosDrive::FolderDosDrive(std::string folder, std::shared_ptr<TemporaryNames> names)
    : folder(std::move(folder)), names(std::move(names)) {}

void FolderDosDrive::forgetName(const std::string& hostPath) {
    if (!names) return;
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return;
    names->forget(placeOf(slash == 0 ? "/" : hostPath.substr(0, slash)),
                  hostPath.substr(slash + 1));
}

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
    if (::unlink(file.name.c_str()) != 0) return dosErrorOfHost(errno);
    forgetName(file.name);
    return errNone;
}

uint16_t FolderDosDrive::rename(const DrivePath& from, const DrivePath& to) {
    if (::rename(from.name.c_str(), to.name.c_str()) != 0) return dosErrorOfHost(errno);
    forgetName(from.name);
    return errNone;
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
    forgetName(from.name);
    // The new file has its name now; a folder that cannot be synced only delays when that is on
    // the disk, and reporting a failure would make the caller think the target was left as it
    // was.
    syncPath(parentFolder(to.name), true);
    return errNone;
}

int FolderDosDrive::createNamed(const std::string& directory, const std::string& candidate,
                                int flags, int* unnamed) {
    const std::string place = placeOf(directory), path = joinPath(directory, candidate);
    if (*unnamed >= 0) {
        if (names) names->remember(place, candidate, identityOf(*unnamed));
        if (::linkat(AT_FDCWD, ownFdPath(*unnamed).c_str(), AT_FDCWD, path.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            int fd = *unnamed;
            *unnamed = -1;
            return fd;
        }
        int error = errno;
        if (names) names->forget(place, candidate);
        if (error == EEXIST) {
            errno = error;
            return -1;
        }
        // A folder that gives no name to a nameless file gets its files made the plain way.
        ::close(*unnamed);
        *unnamed = -1;
    }
    // Made under its name at once, the file's identity can only be recorded after it exists: a
    // program killed in between leaves a record without one, and the file is then left alone.
    if (names) names->remember(place, candidate, "");
    int fd = createHeld(path, flags);
    if (fd < 0) {
        int error = errno;
        if (names) names->forget(place, candidate);
        errno = error;
        return -1;
    }
    if (names) names->remember(place, candidate, identityOf(fd));
    return fd;
}

uint16_t FolderDosDrive::createUnique(const DrivePath& directory, UniqueNameForm form,
                                      DriveOpenMode mode, std::string* name, DriveFile* opened) {
    const int flags = mode.plus ? O_RDWR : O_WRONLY;
    // The file is made without a name, and held, before any name is given to it.
    int unnamed = ::open(directory.name.c_str(), O_TMPFILE | flags | O_CLOEXEC, 0666);
    if (unnamed >= 0 && ::flock(unnamed, LOCK_EX | LOCK_NB) != 0) {
        ::close(unnamed);
        unnamed = -1;
    }
    // Every name of the form is tried once before the folder counts as full of them.
    const uint32_t count = uint32_t(1) << (4 * std::min(uniqueDigits(form), 5));
    // DOS builds the name from the clock; here a seed that changes on every call. Its low bits
    // run through every value before they repeat, so each name is tried once.
    uint32_t seed = uniqueSeed();
    uint16_t result = errFileExists;
    for (uint32_t tried = 0; tried < count; ++tried, seed = seed * 1664525u + 1013904223u) {
        std::string candidate = uniqueNameOf(form, seed);
        int fd = createNamed(directory.name, candidate, flags, &unnamed);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            result = dosErrorOfHost(errno);
            break;
        }
        *name = candidate;
        *opened = DriveFile{};
        opened->fd = fd;
        result = errNone;
        break;
    }
    if (unnamed >= 0) ::close(unnamed);
    return result;
}

int FolderDosDrive::removeLeftovers(const DrivePath& directory, UniqueNameForm form) {
    if (!names) return 0;
    const std::string place = placeOf(directory.name);
    int removed = 0;
    for (const TemporaryNames::Record& record : names->leftovers(place)) {
        if (!hasUniqueForm(record.name, form)) continue;
        Leftover found = removeIfUnheld(joinPath(directory.name, record.name), record.identity);
        if (found == Leftover::held) continue;
        if (found == Leftover::removed) ++removed;
        names->forgetAny(place, record.name);
    }
    return removed;
}

std::optional<uint64_t> FolderDosDrive::freeSpace() {
    struct statvfs info;
    std::optional<std::string> root = realPath(folder);
    if (!root || ::statvfs(root->c_str(), &info) != 0) return std::nullopt;
    return uint64_t(info.f_bavail) * info.f_frsize;
}
