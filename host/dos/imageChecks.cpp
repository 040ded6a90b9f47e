/*
 * Answers what must be known before a disk image is replaced: whether it is open for writing
 * elsewhere, whether the needed tools are there, and whether its FAT volume is sound. The first
 * question goes to a kernel lease and falls back to a walk through /proc, which compares device
 * and inode numbers instead of names. The FAT check finds its checker through the same PATH search
 * as the tool check, then sorts the checker's report line by line. No state is kept between calls,
 * so an answer holds for the moment it was asked.
 */
#include "host/dos/imageChecks.h"

#include "host/dos/ImageDrive.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Picks the numbered entries out of /proc and a process's fd folder; ".", ".." and an empty name
// fail.
bool allDigits(const char* name) {
    if (!*name) return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9') return false;
    return true;
}

// The access mode of an open file as /proc/PID/fdinfo/FD gives it; -1 when it cannot be read.
int accessModeOf(const std::string& fdinfo) {
    int fd = ::open(fdinfo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[512];
    ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return -1;
    text[got] = 0;
    std::string info(text);
    size_t at = info.find("flags:");
    if (at == std::string::npos) return -1;
    // The flags are printed in octal after the six-character label, and strtoul skips the blank
    // between. For "0100002" the mask leaves 2, which is O_RDWR.
    return int(std::strtoul(info.c_str() + at + 6, nullptr, 8) & O_ACCMODE);
}

// Whether one process has the file open for writing; unknown when its open files are hidden.
OpenForWriting processWrites(const std::string& pid, uint64_t device, uint64_t inode) {
    const std::string fds = "/proc/" + pid + "/fd";
    DIR* dir = ::opendir(fds.c_str());
    // A process that ended meanwhile holds nothing.
    if (!dir) return errno == ENOENT ? OpenForWriting::no : OpenForWriting::unknown;
    OpenForWriting found = OpenForWriting::no;
    while (dirent* entry = ::readdir(dir)) {
        if (!allDigits(entry->d_name)) continue;
        struct stat info;
        // stat follows the fd link to the open file itself, so a file opened under another name or
        // hard link still matches. A descriptor closed since the listing fails here and is passed
        // over.
        if (::stat((fds + "/" + entry->d_name).c_str(), &info) != 0 ||
            uint64_t(info.st_dev) != device || uint64_t(info.st_ino) != inode)
            continue;
        int mode = accessModeOf("/proc/" + pid + "/fdinfo/" + entry->d_name);
        if (mode == O_WRONLY || mode == O_RDWR) {
            found = OpenForWriting::yes;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool executable(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A line of the checker's list of boot sector bytes that differ from the backup's ("  65:01/00").
bool backupDifference(const std::string& line) {
    // In "  65:01/00" the colon is at 4, the slash at 7 and the size is 10; the digits from index
    // 2 must run right up to the colon.
    size_t colon = line.find(':'), slash = line.find('/');
    return startsWith(line, "  ") && colon != std::string::npos && slash == colon + 3 &&
           line.size() == slash + 3 && line.find_first_not_of("0123456789", 2) == colon;
}

} // namespace

OpenForWriting openForWritingByLease(int fd) {
#if defined(F_SETLEASE) && defined(F_SETSIG) && !defined(__EMSCRIPTEN__)
    // Another process opening the file while the lease is held signals this one: with a signal
    // that is ignored unless handled, rather than SIGIO, which would end the program.
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0) return OpenForWriting::unknown;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return OpenForWriting::no;
    }
    // EAGAIN is the kernel's refusal because of a conflicting open; other errors say nothing about
    // writers.
    return errno == EAGAIN ? OpenForWriting::yes : OpenForWriting::unknown;
#else
    (void)fd;
    return OpenForWriting::unknown;
#endif
}

OpenForWriting openForWritingInProc(uint64_t device, uint64_t inode) {
    DIR* proc = ::opendir("/proc");
    if (!proc) return OpenForWriting::unknown;
    const std::string self = std::to_string(::getpid());
    OpenForWriting result = OpenForWriting::no;
    while (dirent* entry = ::readdir(proc)) {
        if (!allDigits(entry->d_name) || self == entry->d_name) continue;
        OpenForWriting one = processWrites(entry->d_name, device, inode);
        if (one == OpenForWriting::yes) {
            result = one;
            break;
        }
        // The walk goes on after an unknown, since a later process may still give a definite yes.
        if (one == OpenForWriting::unknown) result = one;
    }
    ::closedir(proc);
    return result;
}

OpenForWriting openForWritingElsewhere(int fd) {
    OpenForWriting leased = openForWritingByLease(fd);
    if (leased != OpenForWriting::unknown) return leased;
    struct stat info;
    if (::fstat(fd, &info) != 0) return OpenForWriting::unknown;
    return openForWritingInProc(uint64_t(info.st_dev), uint64_t(info.st_ino));
}

std::string findTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // Debian keeps the file system checkers in the system folders, which a user's PATH leaves out.
    if (startsWith(name, "fsck.")) folders += ":/usr/sbin:/sbin";
    // For "/bin:/usr/bin" start takes 0 and 5, then 14, which is past the size of 13 and ends the
    // loop.
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        // An empty entry would mean the current folder, which is no place to take tools from.
        std::string candidate = folders.substr(start, end - start) + "/" + name;
        // With an empty entry the candidate would be "/mdir", which passes the slash test, so the
        // entry's length is tested too. The slash test drops relative folders.
        if (end > start && candidate[0] == '/' && executable(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

std::vector<std::string> missingDiskTools(bool writing) {
    std::vector<std::string> missing;
    for (const char* tool : {"mdir", "mtype", "mcopy", "mdel", "mmove"})
        if (findTool(tool).empty()) {
            // One absent tool is enough to name the package, and leaving the loop keeps it from
            // being listed twice.
            missing.emplace_back("mtools");
            break;
        }
    if (writing && findTool("fsck.fat").empty()) missing.emplace_back("dosfstools");
    return missing;
}

bool onlyHarmlessFindings(const std::string& report, const std::string& device) {
    static const char* const harmless[] = {
        "fsck.fat ",
        "Leaving filesystem unchanged.",
        "Dirty bit is set.",
        " Automatically removing dirty bit.",
        "Free cluster summary wrong",
        "Free cluster summary uninitialized",
        "  Auto-correcting.",
        "  Auto-setting.",
        "There are differences between boot sector and its backup.",
        "This is mostly harmless.",
        "  Not automatically fixing this.",
        "There is no backup boot sector.",
        "And there is no space for creating one!",
        "  Not automatically creating it.",
        "Label in boot sector is ",
        "There is no label in boot sector",
        "Volume label '",
        "Label '",
        "  Auto-copying volume label",
        "  Auto-removing label",
        "  Auto-changing lowercase characters",
        "Warning: Filesystem is FAT32 according to fat_length",
        "  but has only ",
        "  This may lead to problems on some systems.",
    };
    // The checker's summary line starts with the device as it was given, so device must be the
    // same text that was passed to the checker.
    const std::string summary = device + ": ";
    for (size_t start = 0; start < report.size();) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        start = end + 1;
        bool known = line.empty() || startsWith(line, summary.c_str()) || backupDifference(line);
        for (const char* prefix : harmless)
            known = known || startsWith(line, prefix);
        // One line that matches no known form settles the answer, so unfamiliar wording counts
        // against the image.
        if (!known) return false;
    }
    return true;
}

FatCheck checkFat(const std::string& path) {
    const std::string checker = findTool("fsck.fat");
    if (checker.empty()) return FatCheck::noChecker;
    std::string report;
    int status = runTool({checker, "-n", path}, &report);
    // A negative status is treated like a missing checker, so the image is not reported as damaged
    // for it.
    if (status < 0) return FatCheck::noChecker;
    // 1: findings, which the report names; anything else but 0: the checker could not read it.
    if (status == 0 || (status == 1 && onlyHarmlessFindings(report, path))) return FatCheck::clean;
    return FatCheck::damaged;
}
