// Starts a program in a real window, leaves it idle and reports what waiting costs it:
//   idle_program [--seconds N] [--settle S] [--keys KEY,KEY...] PROGRAM [ARGS...]
// With no display (no DISPLAY and no Wayland socket) it starts a virtual X server of its own.
// After S seconds of start-up (2 by default) it watches the program for N seconds (10 by
// default) and prints its CPU share of one core, its wake-ups a second (the times a thread went
// to sleep and was woken, from the kernel's voluntary context-switch counts; the main thread
// and all threads), its thread count and its peak resident memory. Before that it reports how
// long after the start the program's window was first mapped and first showed a picture (more
// than one colour). With --keys those keys (xdotool's names) are typed into the window once it
// shows a picture, to bring the program to the screen to measure. The program is ended after.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/virtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct Sample {
    double cpuSeconds = 0;
    long mainSwitches = 0;
    long allSwitches = 0;
    int threads = 0;
    long peakKb = 0;
};

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long statusField(const std::string& status, const char* name) {
    size_t at = status.find(std::string(name) + ":");
    return at == std::string::npos ? 0 : std::atol(status.c_str() + at + std::strlen(name) + 1);
}

double cpuSecondsOf(pid_t pid) {
    std::string stat = readText("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')'); // the command name may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stoul(field);
        if (i == 15) {
            stime = std::stoul(field);
            break;
        }
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

std::optional<Sample> sample(pid_t pid) {
    std::string base = "/proc/" + std::to_string(pid);
    std::string status = readText(base + "/status");
    if (status.empty()) return std::nullopt;
    Sample s;
    s.cpuSeconds = cpuSecondsOf(pid);
    s.threads = int(statusField(status, "Threads"));
    s.peakKb = statusField(status, "VmHWM");
    DIR* tasks = opendir((base + "/task").c_str());
    if (!tasks) return std::nullopt;
    double runNs = 0;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        std::string task = readText(base + "/task/" + entry->d_name + "/status");
        long switches = statusField(task, "voluntary_ctxt_switches");
        // Nanoseconds on a CPU, finer than the clock ticks of the stat file.
        std::string run = readText(base + "/task/" + entry->d_name + "/schedstat");
        if (!run.empty()) runNs += std::atof(run.c_str());
        s.allSwitches += switches;
        if (std::atol(entry->d_name) == pid) s.mainSwitches = switches;
    }
    closedir(tasks);
    if (runNs > 0) s.cpuSeconds = runNs / 1e9;
    return s;
}

void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// Windows come and go while they are looked at; a request about one that has gone is no error
// of this tool.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The viewable top-level window of process pid, or 0.
Window windowOf(Display* display, pid_t pid) {
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data) == Success &&
            data && items == 1 && *reinterpret_cast<unsigned long*>(data) == unsigned(pid)) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
        }
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

// Whether the window shows more than one colour (a picture rather than a cleared window).
bool showsPicture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    unsigned long first = XGetPixel(image, 0, 0);
    bool picture = false;
    for (int y = 0; y < image->height && !picture; y += 3)
        for (int x = 0; x < image->width && !picture; x += 3)
            picture = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return picture;
}

// Milliseconds from start until the program's window was mapped and until it showed a picture
// (negative when that did not happen within the time limit).
std::pair<double, double> firstFrame(pid_t pid, std::chrono::steady_clock::time_point start,
                                     double limitSeconds) {
    using clock = std::chrono::steady_clock;
    auto since = [&] {
        return std::chrono::duration<double, std::milli>(clock::now() - start).count();
    };
    double mapped = -1, picture = -1;
    Display* display = nullptr;
    XSetErrorHandler(&ignoreXError);
    while (since() < limitSeconds * 1000 && picture < 0) {
        if (!display) display = XOpenDisplay(nullptr);
        if (display) {
            Window window = windowOf(display, pid);
            if (window && mapped < 0) mapped = since();
            if (window && showsPicture(display, window)) picture = since();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (display) XCloseDisplay(display);
    return {mapped, picture};
}

// Types keys (xdotool's names, separated by commas) into the program's window.
void typeKeys(pid_t program, const std::string& keys) {
    std::vector<std::string> typing = {
        "xdotool", "search", "--onlyvisible", "--pid",  std::to_string(program),
        "--name",  ".",      "windowfocus",   "--sync", "key",
        "--delay", "150"};
    for (size_t at = 0; at <= keys.size();) {
        size_t comma = std::min(keys.find(',', at), keys.size());
        typing.push_back(keys.substr(at, comma - at));
        at = comma + 1;
    }
    waitpid(spawnProgram(typing), nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 10, settle = 2;
    std::string keys;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "--seconds") == 0)
            seconds = std::atof(argv[first + 1]);
        else if (std::strcmp(argv[first], "--settle") == 0)
            settle = std::atof(argv[first + 1]);
        else if (std::strcmp(argv[first], "--keys") == 0)
            keys = argv[first + 1];
    }
    if (first >= argc) {
        std::fputs("usage: idle_program [--seconds N] [--settle S] [--keys KEY,KEY...] PROGRAM "
                   "[ARGS...]\n",
                   stderr);
        return 2;
    }
    pid_t server = haveDisplay() ? 0 : startVirtualDisplay();
    if (server < 0) {
        std::fputs("idle_program: no display and no Xvfb\n", stderr);
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    pid_t program = spawnProgram(std::vector<std::string>(argv + first, argv + argc));
    auto [mapped, picture] = firstFrame(program, started, settle);
    std::printf("%s: window mapped %.0f ms after start, first picture at %.0f ms\n", argv[first],
                mapped, picture);
    if (!keys.empty()) typeKeys(program, keys);
    double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (waited < settle) sleepSeconds(settle - waited);
    auto start = sample(program);
    auto wallStart = std::chrono::steady_clock::now();
    sleepSeconds(seconds);
    auto end = sample(program);
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    stopProgram(program);
    stopProgram(server);
    if (!start || !end) {
        std::fputs("idle_program: the program ended before the measurement did\n", stderr);
        return 1;
    }
    std::printf("%s idle %.1f s: cpu %.3f%% of one core, wake-ups %.1f/s (main thread), "
                "%.1f/s (all threads), %d threads, peak resident %.1f MB\n",
                argv[first], wall, 100.0 * (end->cpuSeconds - start->cpuSeconds) / wall,
                double(end->mainSwitches - start->mainSwitches) / wall,
                double(end->allSwitches - start->allSwitches) / wall, end->threads,
                double(end->peakKb) / 1024.0);
    return 0;
}
