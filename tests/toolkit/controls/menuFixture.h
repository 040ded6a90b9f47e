#pragma once
// A fresh headless machine in mode 18 with the tests' scripted application holding a menu bar
// and a desktop, and a selectable view on the desktop that records the keys reaching the focus.
// The menus run in the application's real event loop: the test queues steps (keys as scripts
// name them, pointer moves and button changes, or probes that look at the screen and the
// menus), and the application runs the next step once the running loop has settled: it found
// the event queue empty a few times in a row (one for each menu level that a held button can
// open in turn, and one more), so every level of menu that opened has had its turn with the
// pointer as it is. The empty queue is answered at once, the clock standing still. After the
// last step the application quits.

#include "gfx/gfx.h"
#include "host/Host.h"
#include "host/keyboard/biosKeys.h"
#include "host/keyboard/keys.h"
#include "toolkit/controls/MenuBar.h"
#include "toolkit/controls/MenuBox.h"
#include "toolkit/controls/MenuCheckItem.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/MousePointer.h"
#include "toolkit/core/Screen.h"
#include "toolkit/core/message.h"

#include "tests/support/ScriptedApp.h"
#include "tests/support/headlessHost.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Colours with one use each, so that a pixel tells which rule drew it.
namespace menuColor {
constexpr uint16_t bar = 3, desktop = 2, light = 15, dark = 8, text = 0, hot = 4, disabled = 7,
                   highlight = 1, highlightText = 14;
} // namespace menuColor

inline const uint16_t menuColors[MenuView::colorCount] = {
    menuColor::light,    menuColor::dark,      menuColor::text,         menuColor::hot,
    menuColor::disabled, menuColor::highlight, menuColor::highlightText};

// Commands and keys of the test menus.
namespace menuCmd {
constexpr uint16_t newSurvey = 1003, endSurvey = 1019, exit = 1006, sound = 1007, printer = 1008,
                   wide = 1041, narrow = 1042, about = 1000, help = 1002;
constexpr uint16_t altS = kbAltS, altO = kbAltO, altH = kbAltH, altN = kbAltN, altE = kbAltE,
                   altX = kbAltX, ctrlP = 0x1910, f9 = kbF9, f1 = kbF1, f10 = kbF10;
} // namespace menuCmd

// The focused view on the desktop: remembers every key that reaches it.
class KeyRecorder : public View {
public:
    explicit KeyRecorder(uint16_t color) : View(Point{200, 200}, Point{40, 20}, color) {
        options |= ofSelectable;
        eventMask |= evKeyDown;
    }
    void handleEvent(Event& event) override {
        if (event.what == evKeyDown) keys.push_back(event.keyCode);
        View::handleEvent(event);
    }
    std::vector<uint16_t> keys;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        startHeadlessHost(scriptedHostSettings());
        app = new ScriptedApp("Menu test");
        app->settleTurns = 4;
        app->answerEmptyHere = true;
        app->hotKeys.pushFront(menuCmd::f10, cmMenu);
    }
    void TearDown() override {
        destroyView(app);
        removeInput();
    }

    // The survey-like menus: Survey (New, End survey, separator, Exit), Options (the Sound
    // check item, separator, Printer setup, Layout with its own box of Wide and Narrow), Help
    // (About, separator, Help).
    static MenuItem* testMenus() {
        MenuItem* m = new SubMenuItem("~S~urvey", menuCmd::altS, 1007);
        appendSubItem(
            m, new MenuItem("~N~ew", menuCmd::newSurvey, menuCmd::altN, 1003, "Alt-N", nullptr));
        appendSubItem(m, new MenuItem("~E~nd survey", menuCmd::endSurvey, menuCmd::altE, 1010,
                                      "Alt-E", nullptr));
        appendSubItem(m, new MenuItem(nullptr, 0, 0, 0, nullptr, nullptr));
        appendSubItem(m,
                      new MenuItem("E~x~it", menuCmd::exit, menuCmd::altX, 1006, "Alt-X", nullptr));
        appendItem(m, new SubMenuItem("~O~ptions", menuCmd::altO, 1024));
        appendSubItem(m, new MenuCheckItem("\xFB ~S~ound", menuCmd::sound, 0, 1025, "", nullptr));
        appendSubItem(m, new MenuItem(nullptr, 0, 0, 0, nullptr, nullptr));
        appendSubItem(m, new MenuItem("~P~rinter setup", menuCmd::printer, menuCmd::ctrlP, 1026,
                                      "Ctrl-P", nullptr));
        MenuItem* layout = new MenuItem("~W~ide", menuCmd::wide, 0, 1041, nullptr, nullptr);
        appendItem(layout, new MenuItem("~N~arrow", menuCmd::narrow, 0, 1042, nullptr, nullptr));
        appendSubItem(m, new MenuItem("~L~ayout", 0, new Menu(layout), 1027, nullptr));
        appendItem(m, new SubMenuItem("~H~elp", menuCmd::altH, 1008));
        appendSubItem(m, new MenuItem("~A~bout", menuCmd::about, menuCmd::f9, 1000, "F9", nullptr));
        appendSubItem(m, new MenuItem(nullptr, 0, 0, 0, nullptr, nullptr));
        appendSubItem(m, new MenuItem("~H~elp", menuCmd::help, menuCmd::f1, 1002, "F1", nullptr));
        return m;
    }

    // Builds the screen: the bar over first (the test menus when null), the desktop with the
    // key recorder, End survey and Printer setup disabled; then draws it.
    void build(MenuItem* first = nullptr, const uint16_t* colors = menuColors,
               uint16_t barColor = menuColor::bar, uint16_t desktopColor = menuColor::desktop) {
        bar =
            new MenuBar(Point{0, 0}, Point{640, 30}, first ? first : testMenus(), barColor, colors);
        menuBar = bar;
        app->insert(bar);
        // Centred when inserted, as the program's desktop is: between the bar and a 30-row hint
        // line.
        desktop = new Desktop(Point{0, 30}, Point{640, 420}, desktopColor);
        app->insert(desktop);
        recorder = new KeyRecorder(desktopColor);
        desktop->insert(recorder);
        app->disableCommand(menuCmd::endSurvey);
        app->disableCommand(menuCmd::printer);
        app->drawView();
    }

    // Steps as script lines: "key NAME", "press X Y", "release X Y", "move X Y"; "click X Y"
    // is a press step and then a release step.
    void input(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb == "key") {
            std::string name;
            in >> name;
            auto stroke = parseKeyName(name);
            ASSERT_TRUE(stroke) << name;
            KeyStroke k = *stroke;
            then([k] {
                Host::get().keyPressed(k.key, k.mods);
                Host::get().waitTicks(1); // the timer tick moves the key into the queue
            });
            return;
        }
        int x = 0, y = 0;
        in >> x >> y;
        ASSERT_TRUE(verb == "press" || verb == "release" || verb == "move" || verb == "click")
            << line;
        if (verb == "move") {
            then([x, y] { Host::get().pointerMoved(x, y); });
            return;
        }
        if (verb != "release") then([x, y] { button(x, y, true); });
        if (verb != "press") then([x, y] { button(x, y, false); });
    }
    void inputs(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            input(line);
    }
    void then(std::function<void()> step) { app->steps.push_back(std::move(step)); }
    // Runs the application's event loop through every step, then quits it.
    void run() {
        then([] { postEvent(commandEvent(cmQuit)); });
        app->execute();
    }

    static void button(int x, int y, bool down) {
        Host::get().pointerMoved(x, y);
        Host::get().buttonChanged(MouseDriver::left, down);
    }

    // The box running now (the innermost one), or null.
    static MenuBox* openBox() {
        View* v = modalView;
        return v && v->name && std::string(v->name) == "MenuBox" ? static_cast<MenuBox*>(v)
                                                                 : nullptr;
    }
    static std::string labelOf(const MenuItem* entry) {
        return entry && entry->label ? entry->label : "";
    }

    // The commands the menus gave, without the menu key's own.
    std::vector<uint16_t> chosen() const {
        std::vector<uint16_t> found;
        for (uint16_t c : app->commands)
            if (c != cmMenu) found.push_back(c);
        return found;
    }

    static std::vector<uint8_t> screenCopy() {
        const uint8_t* p = Host::get().video.page(0);
        return std::vector<uint8_t>(p, p + 640 * 480);
    }

    ScriptedApp* app = nullptr;
    MenuBar* bar = nullptr;
    KeyRecorder* recorder = nullptr;
};
