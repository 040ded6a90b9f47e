/*
 * Serves DOS file calls on a FAT image by running mtools commands through ImageDrive. resolve
 * turns a DOS path into the mtools path that the other calls take in DrivePath::name. open fills a
 * nameless host file, and fileOver attaches the write-back that copies it whole into the image.
 * remove, rename and replace build command lists for change, which applies a list entirely or not
 * at all. The record of a unique file's name is written before the file is made and dropped after
 * its removal has reached the image, so forget queues names in whenKept during a held change and
 * endChanges settles them.
 */
#include "host/dos/ImageDosDrive.h"

#include "host/dos/DosFile.h"
#include "host/dos/dosNames.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// dir must not be empty. The root "::/" already ends in a slash and gives "::/X.TXT"; "::/DOS"
// gets one and gives "::/DOS/X.TXT".
std::string joinImagePath(const std::string& dir, std::string_view name) {
    return (dir.back() == '/' ? dir : dir + "/") + std::string(name);
}

// The path under which a child process reads the open file fd of this process.
std::string procPath(int fd) {
    // The process number is spelled out because "self" would mean the child, which does not
    // inherit the descriptor (it is close-on-exec). Opening this path gives the child a file
    // position of its own, so its reading does not move the one DOS uses.
    return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd);
}

// With 2048-byte units 3000 becomes 4096, while 0 and 4096 stay as they are. A unit of 0 would
// divide by zero, so it returns the bytes unrounded.
uint64_t roundUp(uint64_t bytes, uint32_t unit) {
    return unit ? (bytes + unit - 1) / unit * unit : bytes;
}

uint16_t dosErrorOf(ImageDrive::Change result) {
    switch (result) {
    case ImageDrive::Change::done:
        return errNone;
    case ImageDrive::Change::full:
        return errDiskFull;
    case ImageDrive::Change::inUse:
        // Another program (an emulator running the disk) holds the image.
        return errSharingViolation;
    case ImageDrive::Change::writeProtected:
        return errWriteProtect;
    case ImageDrive::Change::failed:
        break;
    }
    return errAccessDenied;
}

// Links to one image must lead to one record, hence the real path; a path that cannot be resolved
// is used as given.
std::string realPathOf(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string out = real;
    std::free(real);
    return out;
}

// The directory and the name of a path in the image.
std::pair<std::string, std::string> splitImagePath(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"::/", path};
    // The root keeps its slash, other directories lose theirs: "::/X.TXT" has its last slash at 2
    // and gives "::/" and "X.TXT"; "::/DOS/X.TXT" has it at 6 and gives "::/DOS" and "X.TXT".
    return {slash <= 3 ? std::string("::/") : path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

ImageDosDrive::ImageDosDrive(std::shared_ptr<ImageDrive> image,
                             std::shared_ptr<TemporaryNames> names)
    : image(std::move(image)), names(std::move(names)) {}

// The directory comes last so that placeOf("") is the common prefix of all places in this volume;
// forgetVanished cuts it off to get the directory back. Changing this format orphans names already
// recorded.
std::string ImageDosDrive::placeOf(const std::string& directory) const {
    return "image " + realPathOf(image->path()) + " " + std::to_string(image->volumeOffset()) +
           " " + directory;
}

void ImageDosDrive::forgetName(const std::string& imageFile) {
    auto [directory, name] = splitImagePath(imageFile);
    forget(placeOf(directory), name, false);
}

void ImageDosDrive::forget(const std::string& place, const std::string& name, bool anyones) {
    if (!names) return;
    // The image file itself is still unchanged here, and the held change may yet be dropped;
    // forgetting now would lose the record of a file that then remains.
    if (image->collecting())
        whenKept.push_back({place, name, anyones});
    else if (anyones)
        names->forgetAny(place, name);
    else
        names->forget(place, name);
}

void ImageDosDrive::forgetVanished() {
    if (!names || names->mine().empty() || image->collecting()) return;
    const std::string prefix = placeOf("");
    // Gathered first and forgotten after the loop, so that forgetting does not alter the list
    // being walked.
    std::vector<std::pair<std::string, std::string>> vanished;
    for (const std::pair<std::string, std::string>& recorded : names->mine()) {
        const std::string& place = recorded.first;
        if (place.compare(0, prefix.size(), prefix) != 0) continue;
        std::optional<std::vector<ImageDrive::Entry>> entries =
            image->list(place.substr(prefix.size()));
        if (!entries) continue; // cannot tell now
        bool there = std::any_of(entries->begin(), entries->end(), [&](const auto& entry) {
            return sameDosName(entry.name, recorded.second);
        });
        if (!there) vanished.push_back(recorded);
    }
    for (const auto& [place, name] : vanished)
        names->forget(place, name);
}

// Walks the path from the root, listing each directory on the way to get names as stored. Only the
// last part may be missing: with DOS present, "DOS\NEW.TXT" gives "::/DOS/NEW.TXT" with exists
// false, but "NONE\NEW.TXT" is errPathNotFound. An empty path is the root.
DrivePath ImageDosDrive::resolve(std::string_view path) {
    DrivePath out;
    std::vector<std::string> at; // the names from the root, as stored
    std::vector<std::string_view> parts = splitDosPath(path);
    out.exists = out.directory = true;
    const auto pathOf = [&at] {
        std::string path = "::";
        for (const std::string& name : at)
            path += "/" + name;
        // Without names the loop would leave a bare "::", so the root is written out.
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
        std::optional<std::vector<ImageDrive::Entry>> entries = image->list(pathOf());
        if (!entries) {
            // A root that cannot be listed means the whole volume is unreadable, which DOS knows
            // as a drive that is not ready.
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
    out.name = pathOf();
    return out;
}

uint16_t ImageDosDrive::list(const DrivePath& directory, std::vector<DriveEntry>* entries) {
    std::optional<std::vector<ImageDrive::Entry>> found = image->list(directory.name);
    if (!found) return errPathNotFound;
    // Cleared only after the listing succeeded, so a failed call leaves the caller's entries
    // untouched.
    entries->clear();
    for (const ImageDrive::Entry& entry : *found)
        if (entry.name != "." && entry.name != "..")
            entries->push_back({entry.name, entry.directory});
    return errNone;
}

uint16_t ImageDosDrive::change(const std::vector<std::vector<std::string>>& commands) {
    return dosErrorOf(image->change(commands));
}

void ImageDosDrive::beginChanges() {
    image->beginChanges();
}

uint16_t ImageDosDrive::endChanges(bool keep) {
    ImageDrive::Change result = image->finishChanges(keep);
    // Saved because forgetVanished may list the image, and each tool run overwrites the cause the
    // caller is to see.
    const DriveCause why = image->cause();
    // An inner end of nested changes leaves the queue alone; the outermost one settles it.
    if (!image->collecting()) {
        // A dropped change leaves the image as it was, names and all.
        std::vector<Forgotten> forgotten = std::move(whenKept);
        whenKept.clear();
        if (keep && result == ImageDrive::Change::done)
            for (const Forgotten& name : forgotten)
                forget(name.place, name.name, name.anyones);
        // Runs after a kept change as well as a dropped one, since names remembered for files that
        // never reached the image have to go in both cases.
        forgetVanished();
        image->restoreCause(why);
    }
    if (result == ImageDrive::Change::done) return errNone;
    return result == ImageDrive::Change::inUse ? errSharingViolation : errAccessDenied;
}

std::optional<uint64_t> ImageDosDrive::freeSpace() {
    // freeBytes gives 0 when the tool fails, so a volume that cannot be read counts as full here.
    return image->freeBytes();
}

// Takes over fd: on success it belongs to opened, on failure it is closed and opened is reset, so
// the caller never closes it.
uint16_t ImageDosDrive::fileOver(int fd, const std::string& imageFile, DriveOpenMode mode,
                                 bool made, DriveFile* opened) {
    *opened = DriveFile{};
    opened->fd = fd;
    if (!mode.writable()) return errNone;
    struct stat info;
    uint64_t had = ::fstat(fd, &info) == 0 ? uint64_t(info.st_size) : 0;
    // The file may grow into the rest of its last cluster and all free ones: 3000 bytes in
    // 2048-byte clusters with 10240 free allow 4096 + 10240 = 14336.
    opened->sizeLimit = roundUp(had, image->clusterBytes()) + image->freeBytes();
    std::shared_ptr<ImageDrive> volume = image;
    // Holds the ImageDrive itself, not this object, so an open file can still be written back
    // after the drive object is gone.
    opened->writeBack = [volume, imageFile](int fd) {
        return dosErrorOf(volume->change({{"mcopy", "-o", procPath(fd), imageFile}}));
    };
    if (!made) return errNone;
    uint16_t error = opened->writeBack(fd);
    if (error != errNone) {
        ::close(fd);
        *opened = DriveFile{};
    }
    return error;
}

uint16_t ImageDosDrive::open(const DrivePath& file, DriveOpenMode mode, DriveFile* opened) {
    if (file.directory) return errAccessDenied;
    int fd = image->privateFile();
    if (fd < 0) return dosErrorOfHost(errno);
    // Mode 'w' skips the extraction because the old content is to be emptied anyway. The tool
    // writes through a duplicate of fd that shares its position, which is why the file is rewound
    // afterwards.
    if (file.exists && mode.kind != 'w' && !image->extract(file.name, fd)) {
        ::close(fd);
        return errAccessDenied;
    }
    ::lseek(fd, 0, SEEK_SET);
    if (mode.kind == 'a') ::fcntl(fd, F_SETFL, O_APPEND);
    // Opening for writing makes or empties the file at once, as DOS does.
    bool made = mode.kind == 'w' || (mode.kind == 'a' && !file.exists);
    return fileOver(fd, file.name, mode, made, opened);
}

uint16_t ImageDosDrive::remove(const DrivePath& file) {
    uint16_t error = change({{"mdel", file.name}});
    if (error == errNone) forgetName(file.name);
    return error;
}

// The new name is not recorded, so a unique file that was renamed is no longer a candidate for
// removeLeftovers.
uint16_t ImageDosDrive::rename(const DrivePath& from, const DrivePath& to) {
    uint16_t error = change({{"mmove", from.name, to.name}});
    if (error == errNone) forgetName(from.name);
    return error;
}

uint16_t ImageDosDrive::replace(const DrivePath& from, const DrivePath& to,
                                const std::function<void()>& beforeReplace) {
    // The new file keeps what the old one was to DOS: read-only, hidden or a system file (as a
    // folder drive keeps the old file's permissions, and as there attributes that cannot be read
    // are no reason to keep the old content). Its archive attribute stays set, as mtools and DOS
    // set it on every file written, so that a backup program sees the change.
    std::string kept = to.exists ? image->attributes(to.name).value_or("") : "";
    if (beforeReplace) beforeReplace();
    std::vector<std::vector<std::string>> commands;
    // Deletion, move and attributes go into one change: if any command fails, the working copy is
    // discarded and the old file is still in the image.
    if (to.exists) commands.push_back({"mdel", to.name});
    commands.push_back({"mmove", from.name, to.name});
    std::vector<std::string> setting = {"mattrib"};
    for (char letter : kept)
        if (letter != 'A') setting.push_back(std::string("+") + char(std::tolower(letter)));
    // Needs at least one letter besides the archive one: "AR" gives "mattrib +r ::/X.TXT", while
    // "A" alone runs no mattrib.
    if (setting.size() > 1) {
        setting.push_back(to.name);
        commands.push_back(setting);
    }
    uint16_t error = change(commands);
    if (error == errNone) forgetName(from.name);
    return error;
}

uint16_t ImageDosDrive::createUnique(const DrivePath& directory, UniqueNameForm form,
                                     DriveOpenMode mode, std::string* name, DriveFile* opened) {
    // The names are looked at and the new file is made in one held change, so that another
    // program making a unique file at the same moment cannot take the same name in between.
    image->beginChanges();
    uint16_t error = createUniqueHeld(directory, form, mode, name, opened);
    // A file made in a copy that could not take the image's place is not there: closed unused.
    uint16_t ended = endChanges(error == errNone);
    // The file's own error takes precedence; the result of ending the change matters only when
    // creation itself had succeeded.
    if (error == errNone && ended != errNone) {
        if (opened->closed) opened->closed();
        ::close(opened->fd);
        *opened = DriveFile{};
        return ended;
    }
    return error;
}

uint16_t ImageDosDrive::createUniqueHeld(const DrivePath& directory, UniqueNameForm form,
                                         DriveOpenMode mode, std::string* name, DriveFile* opened) {
    std::optional<std::vector<ImageDrive::Entry>> entries = image->list(directory.name);
    if (!entries) return errPathNotFound;
    static uint32_t counter = 0;
    // Time, process and a counter are mixed so that calls within one second, or from two programs,
    // start at different candidates.
    uint32_t seed = uint32_t(std::time(nullptr)) ^ uint32_t(::getpid()) << 12 ^ ++counter * 40503u;
    // Sixteen values per digit, capped at five digits: 3 digits give 1 << 12 = 4096 tries, 5 or
    // more give 1048576. The seed's step (multiplier 1 modulo 4, odd increment) takes its low 12
    // bits through all 4096 values before one repeats.
    const uint32_t count = uint32_t(1) << (4 * std::min(uniqueDigits(form), 5));
    for (uint32_t tried = 0; tried < count; ++tried, seed = seed * 1664525u + 1013904223u) {
        std::string candidate = uniqueNameOf(form, seed);
        bool taken = std::any_of(entries->begin(), entries->end(), [&](const auto& entry) {
            return sameDosName(entry.name, candidate);
        });
        if (taken) continue;
        int fd = image->privateFile();
        if (fd < 0) return dosErrorOfHost(errno);
        std::string path = joinImagePath(directory.name, candidate);
        // Recorded before the file exists, so that a program that dies in between leaves a record
        // without a file rather than a file nobody knows of.
        if (names) names->remember(placeOf(directory.name), candidate, "");
        mode.kind = 'w';
        uint16_t error = fileOver(fd, path, mode, true, opened);
        if (error != errNone) {
            // Inside the held change this only queues the name; when the change is dropped the
            // queue is discarded, and forgetVanished removes the record because the image lacks
            // the file.
            forgetName(path);
            return error;
        }
        // Marks the file as open so that removeLeftovers passes over it. The closing callback
        // shares the list, which therefore outlives the drive object if need be.
        held->push_back(path);
        opened->closed = [held = held, path] { std::erase(*held, path); };
        *name = candidate;
        return errNone;
    }
    return errFileExists;
}

int ImageDosDrive::removeLeftovers(const DrivePath& directory, UniqueNameForm form) {
    if (!names) return 0;
    const std::string place = placeOf(directory.name);
    std::vector<TemporaryNames::Record> recorded = names->leftovers(place);
    if (recorded.empty()) return 0;
    std::optional<std::vector<ImageDrive::Entry>> entries = image->list(directory.name);
    if (!entries) return 0;
    std::vector<std::vector<std::string>> commands;
    std::vector<std::string> gone;
    for (const TemporaryNames::Record& record : recorded) {
        // Names of another form stay on record for a call that asks for that form.
        if (!hasUniqueForm(record.name, form)) continue;
        auto found = std::find_if(entries->begin(), entries->end(), [&](const auto& entry) {
            return sameDosName(entry.name, record.name);
        });
        // The file is gone, or a directory now has its name: nothing to delete, only a record to
        // drop.
        if (found == entries->end() || found->directory) {
            forget(place, record.name, true);
            continue;
        }
        std::string path = joinImagePath(directory.name, found->name);
        if (std::find(held->begin(), held->end(), path) != held->end()) continue;
        commands.push_back({"mdel", path});
        gone.push_back(record.name);
    }
    // All deletions are one change, so a failure removes none and keeps their records for a later
    // call.
    if (commands.empty() || image->change(commands) != ImageDrive::Change::done) return 0;
    for (const std::string& name : gone)
        forget(place, name, true);
    return int(commands.size());
}
