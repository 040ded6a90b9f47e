#include "host/dos/ImageDrive.h"

#include "host/dos/imageChecks.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
// The browser build has no Linux headers, and no block clones to ask for.
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#endif
#include <spawn.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr uint32_t sectorBytes = 512;

uint32_t le16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t le32(const uint8_t* p) {
    return le16(p) | le16(p + 2) << 16;
}
bool powerOfTwo(uint32_t n) {
    return n && !(n & (n - 1));
}

// The cluster size of the FAT boot sector, or 0 when the sector is none or its numbers describe
// no volume (a damaged one would send every DOS call to a failing tool).
uint32_t fatCluster(const uint8_t* boot) {
    uint32_t bytes = le16(boot + 11), perCluster = boot[13], reserved = le16(boot + 14);
    uint8_t fats = boot[16];
    bool jump = boot[0] == 0xEB || boot[0] == 0xE9;
    if (!jump || bytes < 512 || bytes > 4096 || !powerOfTwo(bytes) || !powerOfTwo(perCluster) ||
        reserved == 0 || fats == 0 || fats > 4)
        return 0;
    // A volume's sector count is in the 32-bit field when the 16-bit one is 0; FAT32, whose root
    // folder has no fixed entries, keeps its FAT's size in a 32-bit field of its own.
    const uint32_t rootEntries = le16(boot + 17);
    const uint32_t sectors = le16(boot + 19) ? le16(boot + 19) : le32(boot + 32);
    const uint32_t fatSectors = rootEntries ? le16(boot + 22) : le32(boot + 36);
    const uint32_t rootSectors = (rootEntries * 32 + bytes - 1) / bytes;
    if (fatSectors == 0 ||
        uint64_t(reserved) + uint64_t(fats) * fatSectors + rootSectors >= sectors)
        return 0;
    return bytes * perCluster;
}

bool readAt(int fd, uint64_t offset, uint8_t* sector) {
    return ::pread(fd, sector, sectorBytes, off_t(offset)) == ssize_t(sectorBytes);
}

bool fatPartitionType(uint8_t type) {
    switch (type) {
    case 0x01:
    case 0x04:
    case 0x06:
    case 0x0B:
    case 0x0C:
    case 0x0E:
        return true;
    default:
        return false;
    }
}

// Where the FAT volume lies in the file.
struct Volume {
    uint64_t start = 0;  // 0 for a bare volume, else the partition's first byte
    uint64_t length = 0; // the partition's bytes; 0 for a bare volume, which fills the file
};

std::optional<Volume> volumeIn(int fd, int partition, std::string* why) {
    uint8_t sector[sectorBytes];
    if (!readAt(fd, 0, sector)) {
        *why = "is too short for a disk image";
        return std::nullopt;
    }
    if (partition == 0 && fatCluster(sector)) return Volume{};
    // A first sector that begins as a FAT boot sector but is none names the damage rather than
    // a partition table it never was.
    const bool bootSectorStart = (sector[0] == 0xEB || sector[0] == 0xE9) &&
                                 le16(sector + 11) >= 512 && le16(sector + 11) <= 4096 &&
                                 powerOfTwo(le16(sector + 11));
    const char* damaged = "has a damaged FAT boot sector";
    if (sector[510] != 0x55 || sector[511] != 0xAA) {
        *why = bootSectorStart && !partition ? damaged
                                             : "holds no FAT file system and no partition table";
        return std::nullopt;
    }
    for (int i = 0; i < 4; ++i) {
        const uint8_t* entry = sector + 446 + 16 * i;
        bool wanted = partition ? i + 1 == partition : fatPartitionType(entry[4]);
        if (wanted && entry[4] != 0)
            return Volume{uint64_t(le32(entry + 8)) * sectorBytes,
                          uint64_t(le32(entry + 12)) * sectorBytes};
    }
    *why = partition         ? "has no partition " + std::to_string(partition)
           : bootSectorStart ? damaged
                             : "has no FAT partition in its partition table";
    return std::nullopt;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The settings every mtools run gets: no user configuration that could change names or
// checks, no long names made for 8.3 names, and images of any geometry.
[[maybe_unused]] std::vector<std::string> toolEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "MTOOLS", 6) != 0) env.emplace_back(*e);
    env.emplace_back("MTOOLSRC=/dev/null");
    env.emplace_back("MTOOLS_SKIP_CHECK=1");
    env.emplace_back("MTOOLS_NO_VFAT=1");
    env.emplace_back("MTOOLS_LOCK_TIMEOUT=0");
    return env;
}

[[maybe_unused]] std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Runs argv with standard output on outFd (or a pipe read into *output when outFd < 0).
int runWith(const std::vector<std::string>& argv, int outFd, std::string* output) {
#ifdef __EMSCRIPTEN__
    // A web page starts no programs: the disk tools cannot run there.
    (void)argv, (void)outFd, (void)output;
    return -1;
#else
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd >= 0 ? outFd : pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    std::vector<std::string> args = argv, env = toolEnvironment();
    std::vector<char*> argp = pointers(args), envp = pointers(env);
    pid_t pid = -1;
    int spawned = ::posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        if (output) output->append(buffer, size_t(got));
    }
    ::close(pipeFds[0]);
    if (spawned != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 128;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
}

// Copies the bytes from start to end of one file to start - shift on of the other through a
// buffer, for file systems that copy nothing in the kernel. False with errno set on failure.
bool copyRangeByHand(int from, int to, off_t start, off_t end, off_t shift) {
    std::vector<char> buffer(1 << 20);
    while (start < end) {
        ssize_t got =
            ::pread(from, buffer.data(), size_t(std::min<off_t>(end - start, 1 << 20)), start);
        if (got < 0 && errno == EINTR) continue;
        if (got == 0) errno = EIO;
        if (got <= 0) return false;
        for (ssize_t done = 0; done < got;) {
            ssize_t put =
                ::pwrite(to, buffer.data() + done, size_t(got - done), start - shift + done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
        start += got;
    }
    return true;
}

bool copyRange(int from, int to, off_t start, off_t end, off_t shift) {
#ifdef __EMSCRIPTEN__
    // The browser's file system copies nothing in a kernel of its own.
    return copyRangeByHand(from, to, start, end, shift);
#else
    while (start < end) {
        off_t in = start, out = start - shift;
        ssize_t put = ::copy_file_range(from, &in, to, &out, size_t(end - start), 0);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 &&
            (errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS || errno == EXDEV))
            return copyRangeByHand(from, to, start, end, shift);
        if (put == 0) errno = EIO;
        if (put <= 0) return false;
        start += put;
    }
    return true;
#endif
}

// Copies the bytes from start to end of one file into another file of end - start bytes, that
// many bytes earlier, in the kernel and only the parts that hold data, so that the holes of a
// sparse image (most of a big, fresh one) stay holes and cost nothing. False with errno set.
bool copyData(int from, int to, off_t start, off_t end) {
#ifndef SEEK_DATA
    // A file system that cannot tell holes has data everywhere.
    if (!copyRange(from, to, start, end, start)) return false;
#else
    for (off_t at = start; at < end;) {
        off_t data = ::lseek(from, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break; // nothing but a hole up to the end
        // A file system that cannot tell holes has data everywhere.
        off_t hole = data < 0 ? end : std::min(end, ::lseek(from, data, SEEK_HOLE));
        if (data < 0) data = at;
        if (hole < 0) hole = end;
        if (data >= end) break;
        if (!copyRange(from, to, data, hole, start)) return false;
        at = hole;
    }
#endif
    return ::ftruncate(to, end - start) == 0;
}

// Copies the image into a new file: a clone sharing the blocks where the file system offers
// one, else a copy of its data. False with errno set.
bool copyImage(int from, int to) {
#ifdef FICLONE
    if (::ioctl(to, FICLONE, from) == 0) return true;
#endif
    struct stat info;
    return ::fstat(from, &info) == 0 && copyData(from, to, 0, info.st_size);
}

int64_t modifiedAt(const struct stat& info) {
    return int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// How long a change waits for one that another program is making: one of this program's kind
// holds the lock only while it copies and renames, so two changes at the same moment both go
// through, one after the other.
constexpr int lockWaitMs = 500;

bool lockedByOther(int fd) {
    for (int waited = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0; waited += 5) {
        if (errno != EWOULDBLOCK || waited >= lockWaitMs) return true;
        ::usleep(5000);
    }
    // An emulator running the disk holds a record lock for as long as it runs: no use waiting.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool noRoom(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool sameFile(const struct stat& info, const std::string& path) {
    struct stat named;
    return ::stat(path.c_str(), &named) == 0 && named.st_ino == info.st_ino &&
           named.st_dev == info.st_dev;
}

// The file a path leads to, through every symbolic link; empty when it leads nowhere.
std::string realFile(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return {};
    std::string out = real;
    std::free(real);
    return out;
}

// The working copies' names: "." + the image's name + "." + the six letters or digits that
// mkstemp puts in + ".new". A user's file of any other form is never taken for one.
constexpr size_t copyLetters = 6;

std::string copyTemplate(const std::string& target) {
    return folderOf(target) + "/." + baseName(target) + "." + std::string(copyLetters, 'X') +
           ".new";
}

bool hasCopyForm(const std::string& name, const std::string& imageName) {
    const std::string prefix = "." + imageName + ".";
    if (name.size() != prefix.size() + copyLetters + 4 || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - 4, 4, ".new") != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + copyLetters; ++i) {
        char ch = name[i];
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')))
            return false;
    }
    return true;
}

} // namespace

int runTool(const std::vector<std::string>& argv, std::string* output) {
    return runWith(argv, -1, output);
}

ImageDrive::ImageDrive(std::string imagePath, uint64_t offset, uint64_t length, uint32_t cluster)
    : imagePath(std::move(imagePath)), offset(offset), length(length), cluster(cluster) {}

std::shared_ptr<ImageDrive> ImageDrive::open(const std::string& imagePath, int partition,
                                             std::string* why) {
    int fd = ::open(imagePath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *why = fd < 0                  ? std::string("cannot be read: ") + std::strerror(errno)
               : S_ISDIR(info.st_mode) ? "is a folder, not a disk image file"
                                       : "is no disk image file";
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    std::optional<Volume> volume = volumeIn(fd, partition, why);
    uint8_t boot[sectorBytes];
    uint32_t cluster = volume && readAt(fd, volume->start, boot) ? fatCluster(boot) : 0;
    ::close(fd);
    if (!volume) return nullptr;
    if (!cluster) {
        *why = partition || volume->start ? "has no FAT file system in its partition"
                                          : "holds no FAT file system";
        return nullptr;
    }
    return std::shared_ptr<ImageDrive>(
        new ImageDrive(imagePath, volume->start, volume->length, cluster));
}

std::string ImageDrive::volumeOf(const std::string& file) const {
    return offset ? file + "@@" + std::to_string(offset) : file;
}

ImageDrive::Change ImageDrive::refuse(Change result, DriveCause why) const {
    lastCause = why;
    return result;
}

int ImageDrive::ranTool(int status) const {
    lastCause = status < 0 ? DriveCause::noDiskTools : DriveCause::none;
    return status;
}

std::optional<std::vector<ImageDrive::Entry>> ImageDrive::list(const std::string& dir) const {
    std::string output;
    std::string listed = dir.back() == '/' ? dir : dir + "/";
    if (ranTool(runTool({"mdir", "-a", "-b", "-i", volumeOf(current()), listed}, &output)) != 0)
        return std::nullopt;
    std::vector<Entry> entries;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        start = end + 1;
        if (line.rfind(listed, 0) != 0) continue;
        Entry entry;
        entry.name = line.substr(listed.size());
        entry.directory = !entry.name.empty() && entry.name.back() == '/';
        if (entry.directory) entry.name.pop_back();
        if (!entry.name.empty() && entry.name.find('/') == std::string::npos)
            entries.push_back(entry);
    }
    return entries;
}

uint64_t ImageDrive::freeBytes() const {
    std::string output;
    if (ranTool(runTool({"mdir", "-a", "-i", volumeOf(current()), "::/"}, &output)) != 0) return 0;
    size_t at = output.rfind("bytes free");
    if (at == std::string::npos) return 0;
    size_t lineStart = output.rfind('\n', at);
    uint64_t bytes = 0;
    for (size_t i = lineStart == std::string::npos ? 0 : lineStart; i < at; ++i)
        if (output[i] >= '0' && output[i] <= '9') bytes = bytes * 10 + uint64_t(output[i] - '0');
    return bytes;
}

bool ImageDrive::extract(const std::string& imageFile, int fd) const {
    std::string output;
    return ranTool(runWith({"mtype", "-i", volumeOf(current()), imageFile}, fd, &output)) == 0;
}

std::optional<std::string> ImageDrive::attributes(const std::string& imageFile) const {
    std::string output;
    if (runTool({"mattrib", "-i", volumeOf(current()), imageFile}, &output) != 0)
        return std::nullopt;
    // "  A  SHR     ::/NAME": the letters stand before the file's path.
    size_t path = output.find("::");
    if (path == std::string::npos) return std::nullopt;
    std::string letters;
    for (char ch : output.substr(0, path))
        if (ch == 'R' || ch == 'H' || ch == 'S' || ch == 'A') letters += ch;
    return letters;
}

int ImageDrive::privateFile() const {
    const char* tmp = std::getenv("TMPDIR");
    int fd = ::open(tmp && *tmp ? tmp : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    int error = errno;
    lastCause = fd < 0 && (error == ENOENT || error == ENOTDIR) ? DriveCause::noTempFolder
                                                                : DriveCause::none;
    errno = error;
    return fd;
}

void ImageDrive::removeStaleCopies(const std::string& target) const {
    const std::string folder = folderOf(target), imageName = baseName(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (!hasCopyForm(name, imageName)) continue;
        std::string path = folder + "/" + name;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info;
        // A copy another save is still working on is held by it.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

ImageDrive::Change
ImageDrive::applyToCopy(const std::string& copy,
                        const std::vector<std::vector<std::string>>& commands) const {
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> argv = command;
        argv.insert(argv.begin() + 1, {"-i", volumeOf(copy)});
        std::string output;
        int status = ranTool(runTool(argv, &output));
        if (status < 0) return Change::failed;
        if (status != 0)
            return output.find("Disk full") != std::string::npos ? Change::full : Change::failed;
    }
    return Change::done;
}

ImageDrive::Change ImageDrive::change(const std::vector<std::vector<std::string>>& commands) {
    Change begun = beginChanges();
    if (begun != Change::done) return begun;
    Change result = applyToCopy(working.path, commands);
    DriveCause why = lastCause;
    // A command that failed half way may have left the copy changed in part.
    if (result != Change::done) working.spoiled = true;
    Change finished = finishChanges(result == Change::done);
    if (result == Change::done) return finished;
    lastCause = why;
    return result;
}

int ImageDrive::lockImage(const std::string& target, Change* refused) const {
    // Another program may put a new image in the path's place just before the lock is taken on
    // the old one; the lock counts only on the file the path still leads to.
    for (int tries = 0; tries < 10; ++tries) {
        // Read only: this program never writes the image itself, and a descriptor of its own
        // open for writing would hide another program's from the check below.
        int image = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (image < 0) {
            *refused = errno == EACCES || errno == EPERM ? Change::writeProtected : Change::failed;
            return -1;
        }
        struct stat info;
        // An image file nobody may write is write-protected like a floppy with its tab open,
        // also for a user whom the file system lets write anyway.
        if (::fstat(image, &info) != 0 || (info.st_mode & 0222) == 0 ||
            ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            ::close(image);
            *refused = Change::writeProtected;
            return -1;
        }
        if (lockedByOther(image)) {
            ::close(image);
            *refused = Change::inUse;
            return -1;
        }
        if (sameFile(info, target) && sameFile(info, imagePath)) {
            Change held = info.st_nlink > 1 ? refuse(Change::failed, DriveCause::imageLinked)
                          : openForWritingElsewhere(image) == OpenForWriting::yes ? Change::inUse
                                                                                  : Change::done;
            if (held == Change::done) return image;
            ::close(image);
            *refused = held;
            return -1;
        }
        ::close(image);
    }
    *refused = Change::inUse;
    return -1;
}

int ImageDrive::newCopyFile(const std::string& target, std::string* path) const {
    *path = copyTemplate(target);
    int fd = ::mkostemps(path->data(), 4, O_CLOEXEC);
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

ImageDrive::Change ImageDrive::fillCopy(int image, int fd, const struct stat& info) const {
    if (!copyImage(image, fd))
        return noRoom(errno) ? refuse(Change::failed, DriveCause::noRoomForCopy) : Change::failed;
    struct stat made;
    // The new image must be the old one's owner's and group's: a copy that cannot be (made by a
    // user who may not give files away) would take the file from them.
    if (::fstat(fd, &made) != 0) return Change::failed;
    if ((made.st_uid != info.st_uid || made.st_gid != info.st_gid) &&
        ::fchown(fd, info.st_uid, info.st_gid) != 0)
        return refuse(Change::failed, DriveCause::ownerNotKept);
    // After the owner, whose change clears the set-user and set-group bits. A file system that
    // cannot set them keeps its own.
    ::fchmod(fd, info.st_mode & 07777);
    return Change::done;
}

ImageDrive::Change ImageDrive::checkCopy(int fd, const std::string& path, const std::string& target,
                                         const struct stat& info) {
    const Stamp stamp{uint64_t(info.st_dev), uint64_t(info.st_ino), int64_t(info.st_size),
                      modifiedAt(info)};
    if (foundDamaged == stamp) return refuse(Change::failed, DriveCause::damaged);
    FatCheck checked = FatCheck::noChecker;
    if (offset == 0) {
        checked = checkFat(path);
    } else {
        // The checker reads a volume from the start of a file: a partition is checked in a copy
        // of its own, which has no name and goes when it is closed.
        std::string partitionPath;
        int partition = newCopyFile(target, &partitionPath);
        if (partition < 0)
            return noRoom(errno) ? refuse(Change::failed, DriveCause::noRoomForCopy)
                                 : Change::failed;
        ::unlink(partitionPath.c_str());
        const off_t end = length ? off_t(offset + length) : off_t(info.st_size);
        bool copied = copyData(fd, partition, off_t(offset), std::min(end, off_t(info.st_size)));
        int error = errno;
        if (copied)
            checked = checkFat("/proc/" + std::to_string(::getpid()) + "/fd/" +
                               std::to_string(partition));
        ::close(partition);
        if (!copied)
            return noRoom(error) ? refuse(Change::failed, DriveCause::noRoomForCopy)
                                 : Change::failed;
    }
    if (checked == FatCheck::noChecker) return refuse(Change::failed, DriveCause::noDiskTools);
    if (checked == FatCheck::damaged) {
        foundDamaged = stamp;
        return refuse(Change::failed, DriveCause::damaged);
    }
    return Change::done;
}

ImageDrive::Change ImageDrive::beginChanges() {
    if (working.depth > 0) {
        ++working.depth;
        return Change::done;
    }
    lastCause = DriveCause::none;
    if (!missingDiskTools(true).empty()) return refuse(Change::failed, DriveCause::noDiskTools);
    const std::string target = realFile(imagePath);
    if (target.empty()) return Change::failed;
    Change refused = Change::failed;
    int image = lockImage(target, &refused);
    if (image < 0) return refused;
    removeStaleCopies(target);
    std::string copy;
    int fd = newCopyFile(target, &copy);
    struct stat info;
    Change made = Change::failed;
    if (fd < 0) {
        made = errno == EACCES || errno == EROFS ? Change::writeProtected
               : noRoom(errno)                   ? refuse(Change::failed, DriveCause::noRoomForCopy)
                                                 : Change::failed;
    } else if (::fstat(image, &info) == 0) {
        made = fillCopy(image, fd, info);
        if (made == Change::done) made = checkCopy(fd, copy, target, info);
    }
    if (made != Change::done) {
        if (fd >= 0) {
            ::unlink(copy.c_str());
            ::close(fd);
        }
        ::close(image);
        return made;
    }
    working = {1, image, fd, copy, target, false, int64_t(info.st_size), modifiedAt(info)};
    return Change::done;
}

ImageDrive::Change ImageDrive::heldSinceStart() const {
    struct stat info;
    // A program that writes the image in place without a lock (an emulator running the disk)
    // leaves its mark in the size or the time, and one that puts another file in its place, in
    // the file the name leads to; one that opened it for writing meanwhile may write it any time.
    if (::fstat(working.image, &info) != 0 || int64_t(info.st_size) != working.imageSize ||
        modifiedAt(info) != working.imageTime || !sameFile(info, working.target) ||
        !sameFile(info, imagePath) || openForWritingElsewhere(working.image) == OpenForWriting::yes)
        return Change::inUse;
    if (info.st_nlink > 1) return refuse(Change::failed, DriveCause::imageLinked);
    return Change::done;
}

ImageDrive::Change ImageDrive::finishChanges(bool keep) {
    if (working.depth == 0) return Change::done;
    if (!keep) working.spoiled = true;
    if (--working.depth > 0) return working.spoiled ? Change::failed : Change::done;
    if (keep) lastCause = DriveCause::none;
    Change result = working.spoiled ? Change::failed : heldSinceStart();
    if (result == Change::done && ::fsync(working.fd) != 0)
        result = noRoom(errno) ? refuse(Change::failed, DriveCause::noRoomForCopy) : Change::failed;
    if (result == Change::done && ::rename(working.path.c_str(), working.target.c_str()) != 0)
        result = Change::failed;
    if (result != Change::done) ::unlink(working.path.c_str());
    const std::string folder = folderOf(working.target);
    closeWorkingCopy();
    if (result == Change::done) {
        int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return keep ? result : Change::done;
}

void ImageDrive::closeWorkingCopy() {
    ::close(working.fd);
    ::close(working.image);
    working = {};
}

ImageDrive::~ImageDrive() {
    if (working.depth == 0) return;
    ::unlink(working.path.c_str());
    closeWorkingCopy();
}
