#pragma once
// The DOS file services of a drive whose files live in the FAT volume of a disk image (an
// ImageDrive). An open file is a private host copy of the image's file, which goes into the image
// (in one whole-image change) when it is committed or closed; every other change to the image is
// one whole-image change too, or a part of the held change that beginChanges starts. The names of
// unique files are recorded by the image file's real path, the volume's place in it and the
// directory in the volume.

#include "host/dos/DosDrive.h"
#include "host/dos/ImageDrive.h"
#include "host/dos/TemporaryNames.h"

#include <memory>

class ImageDosDrive : public DosDrive {
public:
    // names: where the unique files' names are recorded; null records none (and so removes no
    // leftover).
    explicit ImageDosDrive(std::shared_ptr<ImageDrive> image,
                           std::shared_ptr<TemporaryNames> names = nullptr);

    std::string origin() const override { return image->path(); }
    // Paths in the image are named as mtools takes them: "::/DOS/X.TXT".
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
    void beginChanges() override;
    uint16_t endChanges(bool keep) override;
    std::optional<uint64_t> freeSpace() override;
    DriveCause cause() const override { return image->cause(); }

private:
    // The unique files of this drive that are open, by their paths in the image.
    using HeldFiles = std::vector<std::string>;

    // Applies the commands to the image (or the held change), the outcome as DOS's error.
    uint16_t change(const std::vector<std::vector<std::string>>& commands);
    // A file over the new private host file fd whose content goes to imageFile; a write-back puts
    // it there at once when made is set (the file is made or emptied on opening).
    uint16_t fileOver(int fd, const std::string& imageFile, DriveOpenMode mode, bool made,
                      DriveFile* opened);
    // createUnique inside a held change that the caller began.
    uint16_t createUniqueHeld(const DrivePath& directory, UniqueNameForm form, DriveOpenMode mode,
                              std::string* name, DriveFile* opened);

    // Where names of a directory of the volume are recorded.
    std::string placeOf(const std::string& directory) const;
    // Forgets the recorded name of a file that is gone from its name (anyone's, or only this
    // program's); inside a held change, once the change reaches the image.
    void forgetName(const std::string& imageFile);
    void forget(const std::string& place, const std::string& name, bool anyones);
    // Forgets the names this program recorded that the image no longer has (a held change that
    // made them was dropped); only between held changes, when the image is what it holds.
    void forgetVanished();

    std::shared_ptr<ImageDrive> image;
    std::shared_ptr<TemporaryNames> names;
    std::shared_ptr<HeldFiles> held = std::make_shared<HeldFiles>();
    struct Forgotten {
        std::string place, name;
        bool anyones;
    };
    std::vector<Forgotten> whenKept; // names to forget once the held change reaches the image
};
