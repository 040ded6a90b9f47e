#pragma once
// Drive C of the browser build: the site's store in the browser (web/driveStore.js, one
// IndexedDB record per file), which every DOS file service reads or changes at the moment the
// program calls it, so that the program sees what any page of the site stored last. Each call
// suspends the program (through Asyncify) until the store has answered; a change is answered
// once it is stored. An open file is a private copy in the program's own memory file system,
// which goes into the store on commit and close, as an image drive's open files go into their
// image. A held change (beginChanges to endChanges: a save) holds the drive's lock across the
// site's pages, and a replace in it over a file that another page changed since this one read it
// is refused as a sharing violation. The store's failures come as the DOS errors they resemble:
// a full storage as a full disk, a failed write as a write fault, a storage that cannot be opened
// (or stops answering) as a drive that is not ready.

#include "host/dos/DosDrive.h"

#include <memory>
#include <string>

class BrowserDosDrive : public DosDrive {
public:
    BrowserDosDrive();

    std::string origin() const override { return "the browser's storage"; }
    // A path is named by its key in the store ("/dosc/AUTOEXEC.BAT").
    DrivePath resolve(std::string_view path) override;
    uint16_t list(const DrivePath& directory, std::vector<DriveEntry>* entries) override;
    uint16_t open(const DrivePath& file, DriveOpenMode mode, DriveFile* opened) override;
    uint16_t remove(const DrivePath& file) override;
    uint16_t rename(const DrivePath& from, const DrivePath& to) override;
    uint16_t replace(const DrivePath& from, const DrivePath& to,
                     const std::function<void()>& beforeReplace) override;
    // The unique file is made with a mark in its record that it is the program's own, which
    // removeLeftovers asks for, and held (a Web Lock of its name) while it is open.
    uint16_t createUnique(const DrivePath& directory, UniqueNameForm form, DriveOpenMode mode,
                          std::string* name, DriveFile* opened) override;
    int removeLeftovers(const DrivePath& directory, UniqueNameForm form) override;
    // The outermost pair takes and lets go of the drive's lock across the site's pages.
    void beginChanges() override;
    uint16_t endChanges(bool keep) override;
    std::optional<uint64_t> freeSpace() override;

private:
    struct Changes;
    struct Listed {
        std::string name;
        bool directory = false;
        bool unique = false; // made by createUnique, not yet renamed
    };

    uint16_t listOf(const std::string& key, std::vector<Listed>* listed);
    // A file over a private copy at the path copy (which the store filled, or a new empty one);
    // version is the stored file's, which a write-back expects to find (nullopt: none). A
    // write-back puts the copy in the store at once when made is set.
    uint16_t fileOver(const std::string& key, const std::string& copy, DriveOpenMode mode,
                      std::optional<std::string> version, bool made, DriveFile* opened);
    uint16_t move(const DrivePath& from, const DrivePath& to, bool replacing);

    std::shared_ptr<Changes> changes;
};

// Whether the page keeps drive C in the site's store. A page that keeps none (the survey's) loads
// no store: drive C stays the current folder of the program's memory file system, which nothing
// keeps.
bool pageKeepsDriveC();
// Drive C as the site's store: what the host makes drive C from (Host::setDriveCFactory) on a page
// that keeps it.
std::shared_ptr<DosDrive> openBrowserDrive();
