#pragma once
// The announcer keeps the latest description of the screen and tells what changed in it. The
// program gives it a describer once its screen is up; the host asks it to look again whenever
// the shown frame has changed (update), and only then does it call the describer, and only while
// something listens: a log (DOSHOST_ANNOUNCE=file:PATH, one "kind: text" line an announcement),
// speech (SpeechOutput.h), or the browser page, which the host hands each new description. The
// describer only reads the program's objects: asking for a description changes nothing the
// program shows, prints or writes.

#include "host/access/ScreenNode.h"
#include "host/access/SpeechOutput.h"
#include "host/access/announcements.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Announcer {
public:
    using Describer = std::function<ScreenNode()>;

    Announcer();
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // The program's describer; an empty one for none (the text screen, a program on its way
    // out). The next update describes the screen anew.
    void setDescriber(Describer d);
    bool hasDescriber() const { return static_cast<bool>(describer); }

    // The log of announcements; false when the file cannot be written.
    bool openLog(const std::string& path);
    bool logging() const { return log.is_open(); }
    void useSpeech(std::unique_ptr<SpeechOutput> speech);
    bool speaking() const { return speech != nullptr; }

    // Describes the screen again when frameChanges (a count that grows with every change of the
    // shown frame) moved since the last description, or when forced; mirrored says that the
    // back end shows the description (so one is made though nothing else listens). Returns
    // whether the description is new and differs from the last one.
    bool update(uint64_t frameChanges, bool mirrored, bool forced = false);

    // The latest description (an empty application before the first), and what its update
    // announced.
    const ScreenNode& current() const { return latest; }
    const std::vector<Announcement>& lastAnnouncements() const { return said; }

private:
    void announce(const std::vector<Announcement>& list);

    Describer describer;
    std::ofstream log;
    std::unique_ptr<SpeechOutput> speech;
    ScreenNode latest;
    bool described = false;
    uint64_t describedAt = 0;
    std::vector<Announcement> said;
};
