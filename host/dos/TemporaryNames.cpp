/*
 * Keeps a record file of temporary names, one tab-separated line each: place, name, identity and
 * the process that made it. Every read and change goes through update, which holds a lock, parses
 * the whole file, lets a callback edit the lines and, if it asks for that, replaces the file. An
 * owner is written as boot id, pid and start time, so a later process can tell whether the maker
 * still runs. The set recorded holds what this object has written itself and spares forget a trip
 * to the file for other names.
 */
#include "host/dos/TemporaryNames.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A record together with its owner text, which is kept as read so that rewriting the file
// preserves the lines of other processes.
struct Line {
    TemporaryNames::Record record;
    std::string owner;
};

std::string firstLineOf(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// When the process started, in clock ticks since the machine started; empty when unknown.
std::string startTimeOf(const std::string& pid) {
    std::string stat = firstLineOf("/proc/" + pid + "/stat");
    // The program name stands in parentheses and may itself hold spaces or ")", so fields are
    // counted only from the last ")".
    size_t end = stat.rfind(')');
    if (end == std::string::npos) return {};
    std::istringstream fields(stat.substr(end + 1));
    std::string field;
    // After the name come the state (the third field) and on to the start time (the 22nd).
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return field;
    return {};
}

// This process, told apart from every other one of this machine, before or after a restart. A
// child forked from it is another process, with records of its own.
const std::string& thisProcess() {
    static pid_t known = 0;
    static std::string owner;
    // A forked child inherits these statics but has another pid, so the comparison makes it work
    // out its own owner text.
    if (known != ::getpid()) {
        known = ::getpid();
        std::string pid = std::to_string(known);
        owner = firstLineOf("/proc/sys/kernel/random/boot_id") + " " + pid + " " + startTimeOf(pid);
    }
    return owner;
}

// Whether the process an owner text names is still alive. A pid alone would not do, since it can
// be reused: the boot id must be the current one and the process now holding the pid must have the
// same start time.
bool running(const std::string& owner) {
    std::istringstream fields(owner);
    std::string boot, pid, start;
    // Putting the three parts together again rejects extra fields or spacing. An owner whose start
    // time was unknown ends after the pid's space, fails here and counts as not running.
    if (!(fields >> boot >> pid >> start) || owner != boot + " " + pid + " " + start) return false;
    std::string ours = thisProcess();
    return ours.compare(0, boot.size() + 1, boot + " ") == 0 && startTimeOf(pid) == start;
}

// Keeps tabs and line ends out of a field, as they separate fields and lines. The backslash is
// doubled so that unescaped can tell a real one from an escape.
std::string escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\\')
            out += "\\\\";
        else if (ch == '\t')
            out += "\\t";
        else if (ch == '\n')
            out += "\\n";
        else
            out += ch;
    }
    return out;
}

std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end is kept as it is. Elsewhere the pair is consumed together,
        // so an escaped backslash followed by "n" comes back as those two characters, not as a
        // line end.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

std::vector<Line> parse(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string row;
    while (std::getline(in, row)) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(row.substr(start, tab - start));
        fields.push_back(row.substr(start));
        if (fields.size() != 4) continue; // a line of another kind or version
        Line line;
        line.record = {unescaped(fields[0]), unescaped(fields[1]), unescaped(fields[2]), false};
        line.owner = fields[3];
        // Not stored in the file but worked out on each parse, because the answer depends on which
        // process reads it.
        line.record.mine = line.owner == thisProcess();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string format(const std::vector<Line>& lines) {
    std::string out;
    for (const Line& line : lines)
        out += escaped(line.record.place) + "\t" + escaped(line.record.name) + "\t" +
               escaped(line.record.identity) + "\t" + line.owner + "\n";
    return out;
}

// Makes the folders of path that are missing, private to the user as state folders are.
bool makeFolders(const std::string& path) {
    // Stops at the last slash, so the final part is left for the file: "/a/b/c" makes "/a" and
    // "/a/b". Starting at 1 skips the root.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool readAll(int fd, std::string* text) {
    char chunk[4096];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        text->append(chunk, size_t(got));
    }
}

bool writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += size_t(put);
    }
    return true;
}

} // namespace

// Returns false when the record could not be locked, read or written; a callback that declines to
// write still gives true. The callback runs under the lock, so it must not call update again: a
// second open of the lock file would wait for the first forever.
template <typename Change> bool TemporaryNames::update(Change change) const {
    if (file.empty() || !makeFolders(file)) return false;
    // The lock is on a file of its own because the rename below puts a new file in the record's
    // place, and a lock on the old one would no longer keep others out.
    int lock = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) return false;
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    std::string text;
    int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing record counts as empty. Any other failure stops the change, since writing back a
    // partly read list would lose lines.
    bool ok = in >= 0 ? readAll(in, &text) : errno == ENOENT;
    if (in >= 0) ::close(in);
    std::vector<Line> lines = parse(text);
    if (ok && change(lines)) {
        // Written whole beside the record and renamed over it: a kill leaves the old or the new.
        const std::string next = file + ".new";
        int out = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ok = out >= 0 && writeAll(out, format(lines));
        if (out >= 0 && ::close(out) != 0) ok = false;
        ok = ok && ::rename(next.c_str(), file.c_str()) == 0;
    }
    ::close(lock);
    return ok;
}

bool TemporaryNames::remember(const std::string& place, const std::string& name,
                              const std::string& identity) {
    bool done = update([&](std::vector<Line>& lines) {
        // Drops an earlier line of this process for the same name, so remembering it again
        // replaces its identity instead of adding a duplicate.
        std::erase_if(lines, [&](const Line& line) {
            return line.record.mine && line.record.place == place && line.record.name == name;
        });
        lines.push_back({{place, name, identity, true}, thisProcess()});
        return true;
    });
    if (done) recorded.insert({place, name});
    return done;
}

void TemporaryNames::forget(const std::string& place, const std::string& name) {
    if (!recorded.count({place, name})) return;
    recorded.erase({place, name});
    update([&](std::vector<Line>& lines) {
        return std::erase_if(lines, [&](const Line& line) {
                   // In a forked child, recorded still lists the parent's names, but mine is false
                   // for their lines, so they stay.
                   return line.record.mine && line.record.place == place &&
                          line.record.name == name;
               }) > 0;
    });
}

// Unlike forget, removes the lines of every owner, and looks in the file even when this object
// recorded nothing, as for a name that leftovers reported from an ended process.
void TemporaryNames::forgetAny(const std::string& place, const std::string& name) {
    recorded.erase({place, name});
    update([&](std::vector<Line>& lines) {
        return std::erase_if(lines, [&](const Line& line) {
                   return line.record.place == place && line.record.name == name;
               }) > 0;
    });
}

// Returns this process's own records for the place as well as those of ended processes; mine tells
// them apart. Records of other running processes are left out.
std::vector<TemporaryNames::Record> TemporaryNames::leftovers(const std::string& place) const {
    std::vector<Record> found;
    // Nothing was ever recorded: the record file and its folders are not made just to say so.
    if (file.empty() || ::access(file.c_str(), F_OK) != 0) return found;
    update([&](std::vector<Line>& lines) {
        for (const Line& line : lines)
            if (line.record.place == place && (line.record.mine || !running(line.owner)))
                found.push_back(line.record);
        // Nothing was edited, so the file is not rewritten.
        return false;
    });
    return found;
}
