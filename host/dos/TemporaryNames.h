#pragma once
// The names of the temporary files this program made with DOS's create-unique service, recorded
// in a small file of the program's own (under the user's state folder), so that a later save can
// tell what a stopped one left behind from a user's file that merely has the same form of name.
// A name is recorded before its file is made and forgotten once no file has it any more; what a
// killed program left stays recorded until a later one removes it.
//
// Each record says where the file is (the drive's identity and the directory, as the drive
// spells them), its name, what identifies the file itself to its drive (empty when the drive
// cannot tell), and which process made it. Programs running at once change the record file one
// at a time, under a lock, and each change replaces it whole, so a killed program leaves it
// whole. A record file that cannot be written records nothing: the file is made all the same,
// and a leftover of it is then never taken for the program's own.

#include <set>
#include <string>
#include <utility>
#include <vector>

class TemporaryNames {
public:
    struct Record {
        std::string place;
        std::string name;
        std::string identity;
        bool mine = false; // made by this process, which may still hold it open
    };

    // The record file; empty: nothing is recorded, so nothing is ever taken for a leftover.
    void setFile(std::string path) { file = std::move(path); }

    // Records a name (or gives a name recorded before its identity); false when it could not be
    // recorded.
    bool remember(const std::string& place, const std::string& name, const std::string& identity);
    // Forgets a name this process recorded; nothing happens for any other name.
    void forget(const std::string& place, const std::string& name);
    // Forgets a name whoever recorded it (its file is gone, or is not the one recorded).
    void forgetAny(const std::string& place, const std::string& name);
    // The names recorded in place by this process or by one that is no longer running (a
    // program still running is at work with its own).
    std::vector<Record> leftovers(const std::string& place) const;
    // The names this process recorded and has not forgotten, as (place, name).
    const std::set<std::pair<std::string, std::string>>& mine() const { return recorded; }

private:
    // Runs change on the records under the record file's lock and writes them back when it
    // returns true; false when the file could not be read or written.
    template <typename Change> bool update(Change change) const;

    std::string file;
    std::set<std::pair<std::string, std::string>> recorded;
};
