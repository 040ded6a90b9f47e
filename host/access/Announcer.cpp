/*
 * Compares each new description of the screen with the one kept in latest and sends the
 * differences to the log and to speech. A call of update passes two cheap checks, builds a tree
 * with the describer, drops it if it equals the old one, and otherwise hands the announcements to
 * announce. Setting a describer forgets the old tree, so the next comparison starts from nothing.
 */
#include "host/access/Announcer.h"

namespace {

bool sameTree(const ScreenNode& a, const ScreenNode& b) {
    if (a.role != b.role || a.name != b.name || a.value != b.value ||
        a.description != b.description || a.states != b.states || !(a.rect == b.rect) ||
        a.action != b.action || a.key != b.key || a.cursor != b.cursor || !(a.range == b.range) ||
        a.live != b.live || a.id != b.id || a.children.size() != b.children.size())
        return false;
    // The sizes were found equal above, so the index holds for both lists.
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!sameTree(a.children[i], b.children[i])) return false;
    return true;
}

// What stops what is being said: the screen, or the place of the focus, changed.
bool interrupts(Announcement::Kind kind) {
    using Kind = Announcement::Kind;
    return kind == Kind::screen || kind == Kind::alert || kind == Kind::context ||
           kind == Kind::focus;
}

} // namespace

Announcer::Announcer() {
    latest.role = Role::application;
}

Announcer::~Announcer() = default;

void Announcer::setDescriber(Describer d) {
    describer = std::move(d);
    described = false;
    latest = ScreenNode{};
    latest.role = Role::application;
}

bool Announcer::openLog(const std::string& path) {
    log.open(path, std::ios::out | std::ios::trunc);
    return log.is_open();
}

void Announcer::useSpeech(std::unique_ptr<SpeechOutput> output) {
    speech = std::move(output);
}

bool Announcer::update(uint64_t frameChanges, bool mirrored, bool forced) {
    if (!describer || (!mirrored && !logging() && !speaking())) return false;
    if (described && frameChanges == describedAt && !forced) return false;
    // Noted before the comparison, so a frame whose tree turns out equal is not described again
    // until the count moves.
    describedAt = frameChanges;
    ScreenNode next = describer();
    if (described && sameTree(next, latest)) return false;
    // Must run before latest is overwritten, as it reads the old tree.
    said = announcementsBetween(described ? &latest : nullptr, next);
    latest = std::move(next);
    described = true;
    announce(said);
    return true;
}

void Announcer::announce(const std::vector<Announcement>& list) {
    if (list.empty()) return;
    if (logging()) {
        for (const Announcement& a : list)
            log << kindName(a.kind) << ": " << a.text << '\n';
        log.flush();
    }
    if (speech) {
        std::string text;
        bool interrupt = false;
        for (const Announcement& a : list) {
            interrupt = interrupt || interrupts(a.kind);
            // Joins the texts as sentences: "Save" and "OK" become "Save. OK", but "Name:" and
            // "OK" become "Name: OK".
            if (!text.empty()) {
                const char last = text.back();
                text += last == '.' || last == '!' || last == '?' || last == ':' ? " " : ". ";
            }
            text += a.text;
        }
        speech->say(text, interrupt);
    }
}
