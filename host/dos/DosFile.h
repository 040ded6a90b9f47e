#pragma once
// An open DOS file of any drive, used like a C stream: a host file descriptor that the drive
// opened, read ahead in a buffer, text mode turning CR LF into a line end on reading (Ctrl-Z ends
// a text read) and a line end back into CR LF on writing. A drive whose open files are private
// copies of what it stores gives a write-back that puts the copy in place on commit and close.

#include "host/dos/DosDrive.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class DosFiles;

class DosFile {
public:
    ~DosFile(); // closes
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    // Reads one character; -1 at the end of the file (or at Ctrl-Z in text mode) or on error.
    int getChar();
    // Like fgets: up to size - 1 characters, stopping after a line end (which is kept); the
    // buffer is always terminated. False when nothing could be read.
    bool getLine(char* buffer, int size);
    size_t read(void* data, size_t size);
    bool putChar(char ch);
    bool write(const void* data, size_t size);
    bool putString(std::string_view text);
    // Writes what is buffered and closes; false when that failed. Further calls fail.
    bool close();
    // Commits the file (function 68h): everything written so far is on the disk when this
    // returns true.
    bool commit();

    bool atEnd() const { return endSeen; }
    bool failed() const { return errorSeen; }
    // A write came up short because the disk is full (DOS reports no error for that, the write
    // just takes fewer bytes).
    bool diskFull() const { return fullSeen; }
    void clearError() { errorSeen = endSeen = fullSeen = false; }

private:
    friend class DosFiles;
    DosFile(DosFiles& owner, DriveFile opened, DriveOpenMode mode, uint8_t drive);
    // The next byte of the file, or -1 at its end or on a read error.
    int rawGet();
    int rawPeek();
    bool fill();
    // Gives back the bytes read ahead, so that a write lands where reading stopped.
    bool dropReadAhead();
    bool writeRaw(const char* data, size_t size);
    // How many of size bytes the file takes at its current position.
    size_t roomAt(size_t size) const;
    // Puts what was written into the drive through the write-back; true when nothing was waiting.
    bool writeBackNow();

    DosFiles& owner;
    int fd;
    bool text;
    uint8_t drive;
    bool readable, writable;
    bool endSeen = false;
    bool errorSeen = false;
    bool fullSeen = false;
    // Read ahead from the file: buffer[next] up to buffer[filled] are not yet taken. Writes go
    // to the file at once, so a failing write is reported by the call that made it.
    size_t next = 0, filled = 0;
    char buffer[4096];
    std::function<uint16_t(int)> writeBack;
    std::function<void()> closed;
    bool dirty = false;
    std::optional<uint64_t> sizeLimit;
};

// DOS's extended error for a failed host call's errno.
uint16_t dosErrorOfHost(int error);
