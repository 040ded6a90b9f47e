/*
 * Moves bytes between a program and a host descriptor under DOS rules for text, errors and full
 * disks. Reading goes from getChar through rawGet and rawPeek to fill, which loads the buffer;
 * writing goes straight to the descriptor through writeRaw, once any read-ahead is given back.
 * Host failures become DOS codes for the owner's report, whose true answer means that the same
 * step is tried again. Successful writes set dirty, which makes commit and close hand the content
 * to the write-back, if there is one.
 */
#include "host/dos/DosFile.h"

#include "host/dos/DosFiles.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char ctrlZ = 0x1A;

} // namespace

// The choice decides more than the number recorded: DosFiles::report can offer a retry for
// errWriteProtect, errGeneralFailure and errNotReady, while the other results fail at once.
uint16_t dosErrorOfHost(int error) {
    switch (error) {
    case EROFS:
        return errWriteProtect;
    case EIO:
        return errGeneralFailure;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return errNotReady;
    case ENOENT:
        return errFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return errPathNotFound;
    case EMFILE:
    case ENFILE:
        return errTooManyOpenFiles;
    case EEXIST:
        return errFileExists;
    case EXDEV:
        return errNotSameDevice;
    case EBADF:
        return errInvalidHandle;
    default: // EACCES, EPERM, EISDIR, ENOSPC (no room for a directory entry), ...
        return errAccessDenied;
    }
}

// The file keeps a reference to owner and may still call it from close, so the DosFiles must
// outlive it.
DosFile::DosFile(DosFiles& owner, DriveFile opened, DriveOpenMode mode, uint8_t drive)
    : owner(owner), fd(opened.fd), text(mode.text), drive(drive), readable(mode.readable()),
      writable(mode.writable()), writeBack(std::move(opened.writeBack)),
      closed(std::move(opened.closed)), sizeLimit(opened.sizeLimit) {}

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
        if (!owner.report(dosErrorOfHost(errno), drive, false)) {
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
    // The peek may refill the buffer when CR was its last byte, so a pair split across two reads
    // still becomes one line end. A CR without LF is returned as it is.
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
    // With 4096 bytes buffered and 100 taken, the host position is 3996 bytes ahead of the
    // program's, so it moves back by that much.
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
        // Both the drive's space limit and the file's own size limit apply. With room for 10 of 20
        // bytes, the first pass writes 10; the second finds no room and ends as a full disk.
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
        if (!owner.report(dosErrorOfHost(error), drive, true)) {
            errorSeen = true;
            return false;
        }
    }
    return true;
}

size_t DosFile::roomAt(size_t size) const {
    if (!sizeLimit) return size;
    // Appended data lands at the end wherever the position is, so the end counts there. If the
    // position cannot be told, the file counts as full.
    off_t at = ::lseek(fd, 0, (::fcntl(fd, F_GETFL) & O_APPEND) ? SEEK_END : SEEK_CUR);
    uint64_t used = at < 0 ? *sizeLimit : uint64_t(at);
    return used >= *sizeLimit ? 0 : size_t(std::min<uint64_t>(size, *sizeLimit - used));
}

bool DosFile::writeBackNow() {
    if (!dirty || !writeBack) return true;
    // A failed write-back is reported once; the content is not offered to the drive again.
    dirty = false;
    for (;;) {
        uint16_t error = writeBack(fd);
        if (error == errNone) return true;
        if (error == errDiskFull) fullSeen = true;
        if (!owner.report(error, drive, true)) break;
    }
    errorSeen = true;
    return false;
}

bool DosFile::write(const void* data, size_t size) {
    const char* in = static_cast<const char*>(data);
    if (!text) return writeRaw(in, size);
    std::string out;
    out.reserve(size + size / 8 + 2);
    for (size_t i = 0; i < size; ++i) {
        // "a\n" becomes three bytes, and the added CR counts against the room too. A CR LF passed
        // in comes out as CR CR LF.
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
        if (!owner.report(dosErrorOfHost(errno), drive, true)) {
            errorSeen = true;
            return false;
        }
    }
    return true;
}

bool DosFile::close() {
    if (fd < 0) return false;
    // The write-back works on fd, so it has to run before the descriptor is closed.
    bool written = writeBackNow();
    if (closed) closed();
    closed = nullptr;
    int result = ::close(fd);
    fd = -1;
    next = filled = 0;
    return result == 0 && written;
}
