#include "host/dos/ImageDrive.h"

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

// The cluster size of the FAT boot sector, or 0 when the sector is none.
uint32_t fatCluster(const uint8_t* boot) {
    uint32_t bytes = le16(boot + 11), perCluster = boot[13], reserved = le16(boot + 14);
    uint8_t fats = boot[16];
    bool jump = boot[0] == 0xEB || boot[0] == 0xE9;
    if (!jump || bytes < 512 || bytes > 4096 || !powerOfTwo(bytes) || !powerOfTwo(perCluster) ||
        reserved == 0 || fats == 0 || fats > 4)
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

// Where the FAT volume starts: 0 for a bare volume, else the partition's first byte.
std::optional<uint64_t> volumeStart(int fd, int partition, std::string* why) {
    uint8_t sector[sectorBytes];
    if (!readAt(fd, 0, sector)) {
        *why = "is too short for a disk image";
        return std::nullopt;
    }
    if (partition == 0 && fatCluster(sector)) return 0;
    if (sector[510] != 0x55 || sector[511] != 0xAA) {
        *why = "holds no FAT file system and no partition table";
        return std::nullopt;
    }
    for (int i = 0; i < 4; ++i) {
        const uint8_t* entry = sector + 446 + 16 * i;
        bool wanted = partition ? i + 1 == partition : fatPartitionType(entry[4]);
        if (wanted && entry[4] != 0) return uint64_t(le32(entry + 8)) * sectorBytes;
    }
    *why = partition ? "has no partition " + std::to_string(partition)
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
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

// Copies the bytes from start to end through a buffer, for file systems that copy nothing in the
// kernel.
bool copyRangeByHand(int from, int to, off_t start, off_t end) {
    std::vector<char> buffer(1 << 20);
    while (start < end) {
        ssize_t got =
            ::pread(from, buffer.data(), size_t(std::min<off_t>(end - start, 1 << 20)), start);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::pwrite(to, buffer.data() + done, size_t(got - done), start + done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
        start += got;
    }
    return true;
}

bool copyRange(int from, int to, off_t start, off_t end) {
#ifdef __EMSCRIPTEN__
    // The browser's file system copies nothing in a kernel of its own.
    return copyRangeByHand(from, to, start, end);
#else
    while (start < end) {
        off_t in = start, out = start;
        ssize_t put = ::copy_file_range(from, &in, to, &out, size_t(end - start), 0);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 &&
            (errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS || errno == EXDEV))
            return copyRangeByHand(from, to, start, end);
        if (put <= 0) return false;
        start += put;
    }
    return true;
#endif
}

// Copies the image into a new file: a clone sharing the blocks where the file system offers
// one, else a copy made in the kernel of the parts that hold data, so that the holes of a
// sparse image (most of a big, fresh one) stay holes and cost nothing.
bool copyImage(int from, int to) {
#ifdef FICLONE
    if (::ioctl(to, FICLONE, from) == 0) return true;
#endif
    struct stat info;
    if (::fstat(from, &info) != 0) return false;
    const off_t size = info.st_size;
#ifndef SEEK_DATA
    // A file system that cannot tell holes has data everywhere.
    if (!copyRange(from, to, 0, size)) return false;
#else
    for (off_t at = 0; at < size;) {
        off_t data = ::lseek(from, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break; // nothing but a hole up to the end
        // A file system that cannot tell holes has data everywhere.
        off_t hole = data < 0 ? size : ::lseek(from, data, SEEK_HOLE);
        if (data < 0) data = at;
        if (hole < 0) hole = size;
        if (!copyRange(from, to, data, hole)) return false;
        at = hole;
    }
#endif
    return ::ftruncate(to, size) == 0;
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

} // namespace

ImageSetting parseImageSetting(const std::string& text) {
    ImageSetting out{text, 0};
    size_t colon = text.rfind(':');
    if (colon != std::string::npos && colon + 2 == text.size() && text[colon + 1] >= '1' &&
        text[colon + 1] <= '4') {
        out.path = text.substr(0, colon);
        out.partition = text[colon + 1] - '0';
    }
    const char* home = std::getenv("HOME");
    if (out.path.rfind("~/", 0) == 0 && home && *home) out.path = home + out.path.substr(1);
    return out;
}

int runTool(const std::vector<std::string>& argv, std::string* output) {
    return runWith(argv, -1, output);
}

ImageDrive::ImageDrive(std::string imagePath, uint64_t offset, uint32_t cluster)
    : imagePath(std::move(imagePath)), offset(offset), cluster(cluster) {}

std::shared_ptr<ImageDrive> ImageDrive::open(const std::string& imagePath, int partition,
                                             std::string* why) {
    int fd = ::open(imagePath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *why = fd < 0 ? std::string("cannot be read: ") + std::strerror(errno)
                      : "is no disk image file";
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    std::optional<uint64_t> start = volumeStart(fd, partition, why);
    uint8_t boot[sectorBytes];
    uint32_t cluster = start && readAt(fd, *start, boot) ? fatCluster(boot) : 0;
    ::close(fd);
    if (!start) return nullptr;
    if (!cluster) {
        *why = partition || *start ? "has no FAT file system in its partition"
                                   : "holds no FAT file system";
        return nullptr;
    }
    return std::shared_ptr<ImageDrive>(new ImageDrive(imagePath, *start, cluster));
}

std::string ImageDrive::volumeOf(const std::string& file) const {
    return offset ? file + "@@" + std::to_string(offset) : file;
}

std::optional<std::vector<ImageDrive::Entry>> ImageDrive::list(const std::string& dir) const {
    std::string output;
    std::string listed = dir.back() == '/' ? dir : dir + "/";
    if (runTool({"mdir", "-a", "-b", "-i", volumeOf(current()), listed}, &output) != 0)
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
    if (runTool({"mdir", "-a", "-i", volumeOf(current()), "::/"}, &output) != 0) return 0;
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
    return runWith({"mtype", "-i", volumeOf(current()), imageFile}, fd, &output) == 0;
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

void ImageDrive::removeStaleCopies() const {
    const std::string folder = folderOf(imagePath), prefix = "." + baseName(imagePath) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 4 ||
            name.compare(name.size() - 4, 4, ".new") != 0)
            continue;
        std::string path = folder + "/" + name;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A copy another save is still working on is held by it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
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
        if (runTool(argv, &output) != 0)
            return output.find("Disk full") != std::string::npos ? Change::full : Change::failed;
    }
    return Change::done;
}

ImageDrive::Change ImageDrive::change(const std::vector<std::vector<std::string>>& commands) {
    Change begun = beginChanges();
    if (begun != Change::done) return begun;
    Change result = applyToCopy(working.path, commands);
    // A command that failed half way may have left the copy changed in part.
    if (result != Change::done) working.spoiled = true;
    Change finished = finishChanges(result == Change::done);
    return result == Change::done ? finished : result;
}

int ImageDrive::lockImage(Change* refused) const {
    // Another program may put a new image in the path's place just before the lock is taken on
    // the old one; the lock counts only on the file the path still names.
    for (int tries = 0; tries < 10; ++tries) {
        int image = ::open(imagePath.c_str(), O_RDWR | O_CLOEXEC);
        if (image < 0) {
            *refused = errno == EACCES || errno == EPERM || errno == EROFS ? Change::writeProtected
                                                                           : Change::failed;
            return -1;
        }
        struct stat info, named;
        // An image file nobody may write is write-protected like a floppy with its tab open,
        // also for a user whom the file system lets write anyway.
        if (::fstat(image, &info) != 0 || (info.st_mode & 0222) == 0) {
            ::close(image);
            *refused = Change::writeProtected;
            return -1;
        }
        if (lockedByOther(image)) {
            ::close(image);
            *refused = Change::inUse;
            return -1;
        }
        if (::stat(imagePath.c_str(), &named) == 0 && named.st_ino == info.st_ino &&
            named.st_dev == info.st_dev)
            return image;
        ::close(image);
    }
    *refused = Change::inUse;
    return -1;
}

ImageDrive::Change ImageDrive::beginChanges() {
    if (working.depth > 0) {
        ++working.depth;
        return Change::done;
    }
    Change refused = Change::failed;
    int image = lockImage(&refused);
    if (image < 0) return refused;
    removeStaleCopies();
    std::string copy = folderOf(imagePath) + "/." + baseName(imagePath) + ".XXXXXX.new";
    int fd = ::mkostemps(copy.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        ::close(image);
        return error == EACCES || error == EROFS ? Change::writeProtected : Change::failed;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat info;
    bool copied = ::fstat(image, &info) == 0 && copyImage(image, fd);
    // The image keeps its permissions; a file system that cannot set them keeps its own.
    if (copied) ::fchmod(fd, info.st_mode & 07777);
    if (!copied) {
        ::unlink(copy.c_str());
        ::close(fd);
        ::close(image);
        return Change::failed;
    }
    working = {1, image, fd, copy, false, int64_t(info.st_size), modifiedAt(info)};
    return Change::done;
}

ImageDrive::Change ImageDrive::finishChanges(bool keep) {
    if (working.depth == 0) return Change::done;
    if (!keep) working.spoiled = true;
    if (--working.depth > 0) return working.spoiled ? Change::failed : Change::done;
    Change result = working.spoiled ? Change::failed : Change::done;
    struct stat info, named;
    // A program that writes the image in place without a lock (an emulator running the disk)
    // leaves its mark in the size or the time, and one that puts another file in its place, in
    // the file the name names; putting the copy over either would undo what it did.
    if (result == Change::done &&
        (::fstat(working.image, &info) != 0 || int64_t(info.st_size) != working.imageSize ||
         modifiedAt(info) != working.imageTime || ::stat(imagePath.c_str(), &named) != 0 ||
         named.st_ino != info.st_ino || named.st_dev != info.st_dev))
        result = Change::inUse;
    if (result == Change::done &&
        (::fsync(working.fd) != 0 || ::rename(working.path.c_str(), imagePath.c_str()) != 0))
        result = Change::failed;
    if (result != Change::done) ::unlink(working.path.c_str());
    closeWorkingCopy();
    if (result == Change::done) {
        int folder = ::open(folderOf(imagePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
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
