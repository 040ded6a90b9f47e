#include "host/web/BrowserDosDrive.h"

#include "host/dos/DosFile.h"
#include "host/dos/dosNames.h"

#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <vector>

// The page's store (web/driveStore.js) answers through Module.doshost.drive (web/doshost.js).
// Each call that waits for the store suspends the program until the answer has come; keys and
// versions come back into the caller's buffers.
EM_ASYNC_JS(int, doshost_drive_resolve,
            (const char* path, const char* newName, char* key, int keySize, int* found,
             char* version, int versionSize),
            {
                var r =
                    await Module.doshost.drive.resolve(UTF8ToString(path), UTF8ToString(newName));
                if (r.status == 0) {
                    stringToUTF8(r.key, key, keySize);
                    HEAP32[found >> 2] = (r.exists ? 1 : 0) | (r.folder ? 2 : 0);
                    stringToUTF8(r.version || "", version, versionSize);
                }
                return r.status;
            });
EM_ASYNC_JS(int, doshost_drive_read,
            (const char* key, const char* copy, char* version, int versionSize), {
                var r = await Module.doshost.drive.read(UTF8ToString(key), UTF8ToString(copy));
                if (r.status == 0) stringToUTF8(r.version, version, versionSize);
                return r.status;
            });
EM_ASYNC_JS(int, doshost_drive_write,
            (const char* key, const char* data, int size, int flags, const char* expected,
             char* version, int versionSize),
            {
                var bytes = HEAPU8.slice(data, data + size);
                var r = await Module.doshost.drive.write(
                    UTF8ToString(key), bytes, (flags & 1) != 0, (flags & 2) != 0,
                    expected ? UTF8ToString(expected) : undefined);
                if (r.status == 0) stringToUTF8(r.version, version, versionSize);
                return r.status;
            });
EM_ASYNC_JS(int, doshost_drive_remove, (const char* key),
            { return await Module.doshost.drive.remove(UTF8ToString(key)); });
EM_ASYNC_JS(int, doshost_drive_move,
            (const char* from, const char* to, int replacing, const char* expected, char* version,
             int versionSize),
            {
                var r = await Module.doshost.drive.move(
                    UTF8ToString(from), UTF8ToString(to), replacing != 0,
                    expected ? UTF8ToString(expected) : undefined);
                if (r.status == 0) stringToUTF8(r.version, version, versionSize);
                return r.status;
            });
// The listing's length in bytes, or minus the store's status; doshost_drive_listing then copies
// it: one line an entry, a digit (1 a folder, 2 a unique file of the program's) and the name.
EM_ASYNC_JS(int, doshost_drive_list, (const char* key), {
    var r = await Module.doshost.drive.list(UTF8ToString(key));
    if (r.status != 0) return -r.status;
    Module.doshost.drive.listing = r.text;
    return lengthBytesUTF8(r.text);
});
EM_JS(void, doshost_drive_listing, (char* out, int size), {
    stringToUTF8(Module.doshost.drive.listing || "", out, size);
    Module.doshost.drive.listing = null;
});
EM_ASYNC_JS(double, doshost_drive_room, (), { return await Module.doshost.drive.room(); });
EM_ASYNC_JS(void, doshost_drive_lock, (), { await Module.doshost.drive.lock(); });
EM_JS(void, doshost_drive_unlock, (), { Module.doshost.drive.unlock(); });
EM_JS(int, doshost_has_store, (), { return Module.doshost.drive ? 1 : 0; });
// Holds the name of a unique file of this page while it is open; 0 when another page holds it.
EM_ASYNC_JS(int, doshost_drive_hold, (const char* key),
            { return (await Module.doshost.drive.hold(UTF8ToString(key))) ? 1 : 0; });
EM_JS(void, doshost_drive_release, (const char* key),
      { Module.doshost.drive.release(UTF8ToString(key)); });
EM_ASYNC_JS(int, doshost_drive_remove_unheld, (const char* key),
            { return (await Module.doshost.drive.removeUnheld(UTF8ToString(key))) ? 1 : 0; });

namespace {

// How the store answered; web/driveStore.js has the same numbers.
enum StoreStatus : int {
    stored,
    notFound,
    pathNotFound,
    exists,
    denied,
    full,
    writeFault,
    readFault,
    notReady,
    changed,
};

// The flags of doshost_drive_write.
constexpr int exclusive = 1;  // only when no file has the name
constexpr int uniqueFile = 2; // one of the program's own unique files

// The DOS error a store's answer resembles.
uint16_t dosErrorOf(int status) {
    switch (status) {
    case stored:
        return errNone;
    case notFound:
        return errFileNotFound;
    case pathNotFound:
        return errPathNotFound;
    case exists:
        return errFileExists;
    case denied:
        return errAccessDenied;
    case full:
        return errDiskFull;
    case writeFault:
        return errWriteFault;
    case readFault:
        return errReadFault;
    case notReady:
        return errNotReady;
    case changed:
        // Another page of the site changed the file since this one read it.
        return errSharingViolation;
    default:
        return errGeneralFailure;
    }
}

// A fresh path in the program's memory file system for a private copy.
std::string copyPath() {
    static unsigned count = 0;
    return "/tmp/doshost-copy-" + std::to_string(++count);
}

struct Version {
    char text[64] = {};
};

// What fd holds, from its start. (The size comes from the end's offset: the memory file system
// finds a file's status by its name, which a private copy has not.)
bool contentOf(int fd, std::vector<char>* bytes) {
    off_t at = ::lseek(fd, 0, SEEK_CUR);
    off_t end = ::lseek(fd, 0, SEEK_END);
    if (at < 0 || end < 0 || ::lseek(fd, at, SEEK_SET) < 0) return false;
    bytes->resize(size_t(end));
    size_t done = 0;
    while (done < bytes->size()) {
        ssize_t got = ::pread(fd, bytes->data() + done, bytes->size() - done, off_t(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += size_t(got);
    }
    return true;
}

} // namespace

// What the drive and its open files' write-backs share: the held change and the versions met in
// it.
struct BrowserDosDrive::Changes {
    int depth = 0;
    std::map<std::string, std::string> seen;

    // Notes the version in which this page first met a file in a held change.
    void met(const std::string& key, const std::string& version) {
        if (depth > 0) seen.try_emplace(key, version);
    }
    // This page changed the file itself: the replace expects its own version.
    void changedHere(const std::string& key, const std::string& version) {
        if (depth > 0) seen[key] = version;
    }
    // The version a replace over the file expects to find; nullopt outside a held change or
    // for a file this change never met.
    std::optional<std::string> expected(const std::string& key) const {
        auto found = seen.find(key);
        if (found == seen.end()) return std::nullopt;
        return found->second;
    }
};

BrowserDosDrive::BrowserDosDrive() : changes(std::make_shared<Changes>()) {}

DrivePath BrowserDosDrive::resolve(std::string_view path) {
    std::vector<std::string> names;
    for (std::string_view part : splitDosPath(path)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.emplace_back(part);
    }
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : "/") + name;
    std::string newName = names.empty() ? std::string() : newDosName(names.back());
    char key[512] = {};
    int found = 0;
    Version version;
    int status = doshost_drive_resolve(joined.c_str(), newName.c_str(), key, sizeof key, &found,
                                       version.text, sizeof version.text);
    DrivePath out;
    if (status != stored) {
        out.error = status == pathNotFound ? errPathNotFound : errNotReady;
        return out;
    }
    out.name = key;
    out.exists = (found & 1) != 0;
    out.directory = (found & 2) != 0;
    if (!out.directory) changes->met(out.name, version.text);
    return out;
}

uint16_t BrowserDosDrive::list(const DrivePath& directory, std::vector<DriveEntry>* entries) {
    std::vector<Listed> listed;
    uint16_t error = listOf(directory.name, &listed);
    if (error != errNone) return error;
    entries->clear();
    for (const Listed& entry : listed)
        entries->push_back({entry.name, entry.directory});
    return errNone;
}

uint16_t BrowserDosDrive::listOf(const std::string& key, std::vector<Listed>* listed) {
    int length = doshost_drive_list(key.c_str());
    if (length < 0) return dosErrorOf(-length);
    std::string text(size_t(length) + 1, '\0');
    doshost_drive_listing(text.data(), int(text.size()));
    text.resize(size_t(length));
    listed->clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        if (end > start + 1) {
            int flags = text[start] - '0';
            listed->push_back(
                {text.substr(start + 1, end - start - 1), (flags & 1) != 0, (flags & 2) != 0});
        }
        start = end + 1;
    }
    return errNone;
}

uint16_t BrowserDosDrive::open(const DrivePath& file, DriveOpenMode mode, DriveFile* opened) {
    if (file.directory) return errAccessDenied;
    std::string copy = copyPath();
    std::optional<std::string> version;
    if (file.exists && mode.kind != 'w') {
        Version read;
        int status =
            doshost_drive_read(file.name.c_str(), copy.c_str(), read.text, sizeof read.text);
        if (status != stored) return dosErrorOf(status);
        version = read.text;
        changes->met(file.name, *version);
    }
    // Opening for writing makes or empties the file at once, as DOS does.
    bool made = mode.kind == 'w' || (mode.kind == 'a' && !file.exists);
    return fileOver(file.name, copy, mode, version, made, opened);
}

uint16_t BrowserDosDrive::fileOver(const std::string& key, const std::string& copy,
                                   DriveOpenMode mode, std::optional<std::string> version,
                                   bool made, DriveFile* opened) {
    int fd = ::open(copy.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return dosErrorOfHost(errno);
    // The copy is the open file's alone: it has no name once open.
    ::unlink(copy.c_str());
    if (mode.kind == 'a') ::fcntl(fd, F_SETFL, O_APPEND);
    *opened = DriveFile{};
    opened->fd = fd;
    if (!mode.writable()) return errNone;
    // A write-back expects to find the file as this page last read or wrote it.
    auto expected = std::make_shared<std::optional<std::string>>(std::move(version));
    std::shared_ptr<Changes> held = changes;
    opened->writeBack = [key, expected, held](int fd) {
        std::vector<char> bytes;
        if (!contentOf(fd, &bytes)) return uint16_t(errGeneralFailure);
        Version written;
        int status = doshost_drive_write(key.c_str(), bytes.data(), int(bytes.size()), 0,
                                         *expected ? (*expected)->c_str() : nullptr, written.text,
                                         sizeof written.text);
        if (status == stored) {
            *expected = std::string(written.text);
            held->changedHere(key, written.text);
        }
        return dosErrorOf(status);
    };
    if (!made) return errNone;
    uint16_t error = opened->writeBack(fd);
    if (error != errNone) {
        ::close(fd);
        *opened = DriveFile{};
    }
    return error;
}

uint16_t BrowserDosDrive::remove(const DrivePath& file) {
    int status = doshost_drive_remove(file.name.c_str());
    if (status == stored) changes->changedHere(file.name, "");
    return dosErrorOf(status);
}

uint16_t BrowserDosDrive::move(const DrivePath& from, const DrivePath& to, bool replacing) {
    std::optional<std::string> expected = replacing ? changes->expected(to.name) : std::nullopt;
    Version moved;
    int status =
        doshost_drive_move(from.name.c_str(), to.name.c_str(), replacing ? 1 : 0,
                           expected ? expected->c_str() : nullptr, moved.text, sizeof moved.text);
    if (status == stored) {
        changes->changedHere(from.name, "");
        changes->changedHere(to.name, moved.text);
    }
    return dosErrorOf(status);
}

uint16_t BrowserDosDrive::rename(const DrivePath& from, const DrivePath& to) {
    return move(from, to, false);
}

uint16_t BrowserDosDrive::replace(const DrivePath& from, const DrivePath& to,
                                  const std::function<void()>& beforeReplace) {
    // From's data is in the store already: its commit and close put it there.
    if (beforeReplace) beforeReplace();
    return move(from, to, true);
}

uint16_t BrowserDosDrive::createUnique(const DrivePath& directory, UniqueNameForm form,
                                       DriveOpenMode mode, std::string* name, DriveFile* opened) {
    // Pages started in the same second must not try the same names in the same order.
    uint32_t seed =
        uint32_t(emscripten_get_now() * 1000.0) ^ uint32_t(emscripten_random() * 4294967295.0);
    const uint32_t names = uint32_t(1) << (4 * std::min(uniqueDigits(form), 5));
    for (uint32_t tried = 0; tried < names; ++tried, seed = seed * 1664525u + 1013904223u) {
        std::string candidate = uniqueNameOf(form, seed);
        std::string key = directory.name + "/" + candidate;
        // Held before it is made, so that no page's clean-up takes it in between; made in one
        // step with the mark that it is the program's own.
        if (!doshost_drive_hold(key.c_str())) continue; // another page's open unique file
        Version made;
        int status = doshost_drive_write(key.c_str(), "", 0, exclusive | uniqueFile, nullptr,
                                         made.text, sizeof made.text);
        if (status != stored) doshost_drive_release(key.c_str());
        if (status == exists) continue;
        if (status != stored) return dosErrorOf(status);
        changes->changedHere(key, made.text);
        mode.kind = 'w';
        uint16_t error = fileOver(key, copyPath(), mode, std::string(made.text), false, opened);
        if (error != errNone) {
            doshost_drive_release(key.c_str());
            return error;
        }
        opened->closed = [key] { doshost_drive_release(key.c_str()); };
        *name = candidate;
        return errNone;
    }
    return errFileExists;
}

int BrowserDosDrive::removeLeftovers(const DrivePath& directory, UniqueNameForm form) {
    std::vector<Listed> listed;
    if (listOf(directory.name, &listed) != errNone) return 0;
    int removed = 0;
    for (const Listed& entry : listed) {
        if (entry.directory || !entry.unique || !hasUniqueForm(entry.name, form)) continue;
        std::string key = directory.name + "/" + entry.name;
        if (doshost_drive_remove_unheld(key.c_str())) {
            changes->changedHere(key, "");
            ++removed;
        }
    }
    return removed;
}

void BrowserDosDrive::beginChanges() {
    // The page says so while another page's save makes this one wait.
    if (changes->depth++ == 0) doshost_drive_lock();
}

uint16_t BrowserDosDrive::endChanges(bool) {
    // Every change is in the store already, whole: there is nothing to put or to drop.
    if (changes->depth > 0 && --changes->depth == 0) {
        changes->seen.clear();
        doshost_drive_unlock();
    }
    return errNone;
}

std::optional<uint64_t> BrowserDosDrive::freeSpace() {
    double room = doshost_drive_room();
    if (room < 0) return std::nullopt;
    return uint64_t(room);
}

bool pageKeepsDriveC() {
    return doshost_has_store() != 0;
}

std::shared_ptr<DosDrive> openBrowserDrive() {
    return std::make_shared<BrowserDosDrive>();
}
