#include "survey/surveyMenus.h"

#include "survey/SurveyApp.h"
#include "survey/SurveyWindow.h"
#include "survey/programState.h"
#include "toolkit/controls/MenuBar.h"
#include "toolkit/controls/MenuCheckItem.h"

#include <new>

namespace {

const uint16_t menuScheme[MenuView::colorCount] = {15, 10, 5, 1, 10, 15, 5};
constexpr uint16_t menuColor = 11;

// Deletes a list of entries with everything attached to them.
void deleteEntries(MenuItem* list) {
    while (list) {
        MenuItem* next = list->next;
        delete list;
        list = next;
    }
}

// Collects the entries of the bar; the first entry that cannot be made spoils the whole list.
class MenuBuilder {
public:
    MenuBuilder() = default;
    MenuBuilder(const MenuBuilder&) = delete;
    MenuBuilder& operator=(const MenuBuilder&) = delete;
    // A list that was not handed to a bar goes with the builder.
    ~MenuBuilder() { deleteEntries(list); }

    void title(const char* text, uint16_t altKey, uint16_t helpCtx) {
        if (MenuItem* entry = made(new (std::nothrow) SubMenuItem(text, altKey, helpCtx))) {
            list = appendItem(list, entry);
            lastTitle = entry;
        }
    }
    void item(const char* text, uint16_t command, uint16_t keyCode, uint16_t helpCtx,
              const char* keyText) {
        sub(new (std::nothrow) MenuItem(text, command, keyCode, helpCtx, keyText, nullptr));
    }
    void checkItem(const char* text, uint16_t command, uint16_t helpCtx) {
        sub(new (std::nothrow) MenuCheckItem(text, command, 0, helpCtx, "", nullptr));
    }
    void separator() { sub(new (std::nothrow) MenuItem(nullptr, 0, 0, 0, nullptr, nullptr)); }

    // The entries, now the caller's; null when one of them could not be made.
    MenuItem* take() {
        if (failed) return nullptr;
        MenuItem* entries = list;
        list = nullptr;
        return entries;
    }

private:
    // The entry when it was made and nothing failed before; otherwise null (and the entry
    // deleted).
    MenuItem* made(MenuItem* entry) {
        if (!entry) failed = true;
        if (!failed) return entry;
        delete entry;
        return nullptr;
    }
    void sub(MenuItem* entry) {
        if (!made(entry)) return;
        list = appendSubItem(list, entry);
        if (!lastTitle->subMenu) failed = true; // no memory for the submenu: entry is gone
    }

    MenuItem* list = nullptr;
    MenuItem* lastTitle = nullptr;
    bool failed = false;
};

} // namespace

View* makeSurveyMenuBar(Point origin, Point size) {
    // The Sound item's first character is its check mark, set as sound is at start-up.
    char soundLabel[] = "  ~S~ound";
    if (soundOn) soundLabel[0] = menuCheckMark;

    MenuBuilder menus;
    menus.title("~S~urvey", kbAltS, 1007);
    menus.item("~N~ew", cmNewSurvey, kbAltN, 1003, "Alt-N");
    menus.item("~E~nd survey", SurveyWindow::cmEndSurvey, kbAltE, 1010, "Alt-E");
    menus.separator();
    menus.item("E~x~it", cmQuit, kbAltX, 1006, "Alt-X");
    menus.title("~O~ptions", kbAltO, 1024);
    menus.checkItem(soundLabel, SurveyWindow::cmSound, 1025);
    menus.title("~H~elp", kbAltH, 1008);
    menus.item("~A~bout", cmAbout, kbF9, 1000, "F9");
    menus.separator();
    menus.item("~H~elp", cmShowHelp, kbF1, 1002, "F1");

    MenuItem* entries = menus.take();
    if (!entries) return nullptr;
    auto* bar = new (std::nothrow) MenuBar(origin, size, entries, menuColor, menuScheme);
    if (!bar) {
        deleteEntries(entries);
        return nullptr;
    }
    if (!bar->valid(0)) {
        delete bar;
        return nullptr;
    }
    return bar;
}
