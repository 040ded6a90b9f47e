"""What the browser tests share: where the native build, the site and the output folder are, the
native headless runs to compare with, and one browser and one server for a whole test module."""

import concurrent.futures
import os
import shutil
import subprocess
import urllib.parse

import cdp
import pngimage

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.abspath(os.environ.get("WEB_TEST_BUILD", os.path.join(ROOT, "build")))
SITE = os.path.abspath(os.environ.get("WEB_TEST_SITE", os.path.join(ROOT, "build-web", "site")))
OUTPUT = os.path.join(BUILD, "test-output", "web")

# The local time every compared run starts at: the survey draws the same questions each time.
FIXED_TIME = "1994-03-15 10:20:30"
PROGRAMS = ("quorvane", "kivoran")
# Out of the way of everything the pictures show.
POINTER_ASIDE = "move 639 479"


# Put before the name of every output folder: test modules that run the same tests in another
# browser (side by side with these) set it, so that no two runs share a folder.
OUTPUT_PREFIX = ""


def output_folder(name):
    """build/test-output/web/<prefix><name>, emptied."""
    folder = os.path.join(OUTPUT, OUTPUT_PREFIX + name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def check_site():
    """Fails (never skips) when the site or a program's page is missing: the tests run after
    the web build, and a missing site is a broken build."""
    for program in PROGRAMS:
        page = os.path.join(SITE, program + ".html")
        if not os.path.isfile(page):
            raise AssertionError("no %s: build the site first (./run build-web)" % page)


class NativeRun:
    def __init__(self, exit_code, shots, errors, folder, printed=b"", output="", tones=()):
        self.exit_code, self.shots, self.errors, self.folder = exit_code, shots, errors, folder
        self.printed, self.output, self.tones = printed, output, list(tones)


def run_native(program, steps, folder, start=FIXED_TIME, settings=None, drive=None):
    """The native program on the headless host with the script, its shots read back as
    {name: PNG bytes}, with what it printed and wrote on standard output. The prompt builder's
    drive C is the folder c of the run (empty unless the caller put files there), as the page's
    drive C starts empty in a context of its own, or the setting drive when one is given.
    settings are the page's address settings: args (the switches), prompt (the PROMPT variable)
    and mouse=absent."""
    settings = settings or {}
    binary = os.path.join(BUILD, program)
    if not os.access(binary, os.X_OK):
        raise AssertionError("no native build at %s" % binary)
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write("".join(step + "\n" for step in steps))
    env = {k: v for k, v in os.environ.items() if not k.startswith("DOSHOST_")}
    env.pop("PROMPT", None)
    env.update(DOSHOST_VIDEO="headless", DOSHOST_SCRIPT=os.path.join(folder, "script.txt"),
               DOSHOST_SHOTS=folder, DOSHOST_TIME=start, DOSHOST_CLOCK="virtual",
               DOSHOST_MOUSE="present", DOSHOST_DOSVER="6.20", DOSHOST_SOUND="silent",
               DOSHOST_PRINTER="file:" + os.path.join(folder, "printer.txt"),
               DOSHOST_SOUNDLOG=os.path.join(folder, "tones.txt"),
               XDG_CONFIG_HOME=os.path.join(folder, "config"),
               XDG_STATE_HOME=os.path.join(folder, "state"))
    if program == "kivoran":
        drive_c = os.path.join(folder, "c")
        os.makedirs(drive_c, exist_ok=True)
        env.update(DOSHOST_DRIVE_C=drive or drive_c, COMSPEC="C:\\COMMAND.COM")
    if "prompt" in settings:
        env["PROMPT"] = settings["prompt"]
    if settings.get("mouse") == "absent":
        env["DOSHOST_MOUSE"] = "absent"
    args = settings.get("args", "").split()
    done = subprocess.run([binary] + args, env=env, cwd=folder, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)
    shots = {}
    for step in steps:
        if step.startswith("shot "):
            name = step[5:].strip()
            path = os.path.join(folder, name)
            if os.path.exists(path):
                with open(path, "rb") as f:
                    shots[name] = f.read()
    printed = b""
    if os.path.exists(os.path.join(folder, "printer.txt")):
        with open(os.path.join(folder, "printer.txt"), "rb") as f:
            printed = f.read()
    tones = []
    if os.path.exists(os.path.join(folder, "tones.txt")):
        with open(os.path.join(folder, "tones.txt")) as f:
            tones = [int(line.split()[1]) for line in f if line.strip()]
    return NativeRun(done.returncode, shots, done.stderr.decode(errors="replace"), folder,
                     printed, done.stdout.decode("cp437"), tones)


def printout_text(printed):
    """Printed bytes as the page shows its printout: the PC's characters, line ends as "\n",
    form feeds and tabs kept."""
    kept = "\n\t\f"
    return "".join(chr(b) if chr(b) in kept else bytes([b]).decode("cp437")
                   for b in printed if b != 0x0D)


def page_address(server, program, steps=None, start=FIXED_TIME, **settings):
    """The program's page with the script (as text in the address, when there is one), the
    start time and other settings."""
    query = {}
    if steps is not None:
        query["script"] = "".join(step + "\n" for step in steps)
    query["time"] = start
    query.update(settings)
    return (server.url(program + ".html") + "?" +
            urllib.parse.urlencode(query, quote_via=urllib.parse.quote))


def in_parallel(work, items, workers=4):
    """work(item) for each item, a few at a time; results in the items' order, an exception
    standing for its item's result."""
    def guarded(item):
        try:
            return work(item)
        except Exception as e:  # told by the test of that item
            return e
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        return list(pool.map(guarded, items))


def compare_shots(test, name, native, page, folder):
    """Every pixel of the page's shot equals the native one's; both are saved on a mismatch."""
    if page is None:
        test.fail("%s: the page made no shot %s" % (folder, name))
    a, b = pngimage.decode(native), pngimage.decode(page)
    difference = pngimage.first_difference(a, b)
    if difference:
        base = os.path.join(folder, os.path.splitext(name)[0])
        with open(base + "-native.png", "wb") as f:
            f.write(native)
        with open(base + "-page.png", "wb") as f:
            f.write(page)
        test.fail("%s: native against page: %s; both saved as %s-native.png and -page.png"
                  % (name, difference, base))


class BrowserModule:
    """One browser and one server for a test module's tests, made in setUpModule."""
    browser = None
    server = None

    @classmethod
    def start(cls):
        check_site()
        cls.server = cdp.SiteServer(SITE)
        cls.browser = cdp.Browser()

    @classmethod
    def stop(cls):
        if cls.browser:
            cls.browser.close()
        if cls.server:
            cls.server.close()


def perform(page, step):
    """One step written as a host script writes it, done on the page with real key and mouse
    events."""
    kind, _, rest = step.partition(" ")
    if kind == "key":
        page.key(rest)
    elif kind == "type":
        page.type(rest)
    elif kind == "click":
        page.click(*(int(v) for v in rest.split()))
    elif kind == "move":
        page.mouse("mouseMoved", *(int(v) for v in rest.split()))
    else:
        raise ValueError("no real input for the step %r" % step)


def step_shot(i):
    """The name of the native shot after step i."""
    return "step%02d.png" % i


def run_native_shooting_each_step(program, steps, folder, drive=None, settings=None):
    """The native run of the steps with a shot before them (start.png) and after each one
    (step00.png, step01.png, ...)."""
    script = ["shot start.png"]
    for i, step in enumerate(steps):
        script += [step, "shot " + step_shot(i)]
    return run_native(program, script, folder, drive=drive, settings=settings)


def settle(page):
    """Waits until the program waits for input with nothing pending, as a user looks at the new
    screen before going on. The prompt builder's boxes drop what was typed before they were up,
    and a box is drawn a moment before it starts to read keys: a key given the instant the box
    shows may rightly be dropped, however loaded the machine."""
    page.wait_for("doshostPage.awaitingInput", timeout=20, what="the program waiting for input")


def follow(test, page, steps, native, ignore=None, first=0):
    """Does each step on the page with real input once the program waits for it, and waits until
    the canvas shows what the native program showed after it (native:
    run_native_shooting_each_step). The steps are the native run's from its step first on; from
    the start, the start screen is checked first. On a mismatch the page's canvas is saved
    beside the native shot."""
    for i, step in enumerate(([None] if first == 0 else []) + steps):
        if step:
            settle(page)
            perform(page, step)
        at = first + i - (1 if first == 0 else 0)
        name = step_shot(at) if step else "start.png"
        if name not in native.shots:
            test.fail("the native program made no %s: %s" % (name, native.errors))
        try:
            page.wait_canvas(pngimage.decode(native.shots[name]), ignore=ignore)
        except AssertionError as e:
            with open(os.path.join(native.folder, "page-" + name), "wb") as f:
                f.write(pngimage.encode(page.canvas()))
            test.fail("after %r (%s in %s, the page's canvas saved beside it): %s"
                      % (step, name, native.folder, e))
