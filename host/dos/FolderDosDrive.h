#pragma once
// A drive whose files are the files of a host folder: a DOS name stands for the folder's entry
// that differs from it only in case, and a path never leaves the folder (".." above the root
// stays at the root; a link may point anywhere inside it). Each change reaches the folder at
// once; an open file is the host file itself. A unique file is made without a name where the
// folder's file system can, so that what identifies it (its device, inode and birth time) is on
// record before any name is given to it: removeLeftovers takes a file for a leftover only when it
// is still the file recorded under that name.

#include "host/dos/DosDrive.h"
#include "host/dos/TemporaryNames.h"

#include <memory>

class FolderDosDrive : public DosDrive {
public:
    // names: where the unique files' names are recorded; null records none (and so removes no
    // leftover).
    explicit FolderDosDrive(std::string folder, std::shared_ptr<TemporaryNames> names = nullptr);

    std::string origin() const override { return folder; }
    std::optional<std::string> hostPath(const DrivePath& path) const override;
    DrivePath resolve(std::string_view path) override;
    uint16_t list(const DrivePath& directory, std::vector<DriveEntry>* entries) override;
    uint16_t open(const DrivePath& file, DriveOpenMode mode, DriveFile* opened) override;
    uint16_t remove(const DrivePath& file) override;
    uint16_t rename(const DrivePath& from, const DrivePath& to) override;
    uint16_t replace(const DrivePath& from, const DrivePath& to,
                     const std::function<void()>& beforeReplace) override;
    uint16_t createUnique(const DrivePath& directory, UniqueNameForm form, DriveOpenMode mode,
                          std::string* name, DriveFile* opened) override;
    int removeLeftovers(const DrivePath& directory, UniqueNameForm form) override;
    std::optional<uint64_t> freeSpace() override;

    // Opens a host file in mode, as open does for a file of a drive: the file of the folder
    // whose name differs only in case, or a new one under the name DOS stores.
    static uint16_t openHost(const std::string& hostPath, DriveOpenMode mode, DriveFile* opened);

private:
    // Makes the unique file candidate in the directory, held and on record; EEXIST: the name is
    // taken. unnamed is the nameless file to give the name to, or -1 (and set to -1 when the
    // folder turns out to take no link from it).
    int createNamed(const std::string& directory, const std::string& candidate, int flags,
                    int* unnamed);
    // Forgets the recorded name of a file that is gone from its name.
    void forgetName(const std::string& hostPath);

    std::string folder;
    std::shared_ptr<TemporaryNames> names;
};
