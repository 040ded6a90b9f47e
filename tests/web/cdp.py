"""A small client of the browser's debugging protocol: a headless browser of its own (a fresh
profile each time), the site served from a folder on a free loopback port, and pages driven with
real key and mouse events, read back through JavaScript."""

import atexit
import base64
import ctypes
import fnmatch
import functools
import http.server
import json
import os
import queue
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import websocket

import pngimage

SCREEN_WIDTH, SCREEN_HEIGHT = 640, 480


class ProtocolError(RuntimeError):
    pass


class Connection:
    """One websocket to the browser or to a page: commands wait for their answer; events are
    kept in order for the waits that look for them."""

    def __init__(self, url):
        self._ws = websocket.create_connection(url, timeout=None, suppress_origin=True)
        self._next_id = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._answered = threading.Condition(self._lock)
        self._events = queue.Queue()
        self._closed = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while True:
            try:
                message = json.loads(self._ws.recv())
            except Exception:
                break
            if "id" in message:
                with self._lock:
                    self._answers[message["id"]] = message
                    self._answered.notify_all()
            else:
                self._events.put(message)
        with self._lock:
            self._closed = True
            self._answered.notify_all()

    def send(self, method, wait=30, more=None, **params):
        """Sends the command and waits up to wait seconds for its answer; more holds parameters
        whose names are not Python's (or clash with wait)."""
        params.update(more or {})
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        self._ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        deadline = time.monotonic() + wait
        with self._lock:
            while ident not in self._answers:
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise ProtocolError("no answer to %s" % method)
                self._answered.wait(left)
            answer = self._answers.pop(ident)
        if "error" in answer:
            error = answer["error"]
            # The debugging protocol's error is an object, WebDriver BiDi's a name and a message.
            text = error.get("message") if isinstance(error, dict) else "%s: %s" % (
                error, answer.get("message"))
            raise ProtocolError("%s: %s" % (method, text))
        return answer.get("result", {})

    def wait_event(self, method, timeout=30, match=lambda params: True):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no %s event" % method)
            try:
                event = self._events.get(timeout=left)
            except queue.Empty:
                continue
            if event.get("method") == method and match(event.get("params", {})):
                return event.get("params", {})

    def closed(self):
        """Whether the other end has gone (a page that closed)."""
        with self._lock:
            return self._closed

    def close(self):
        try:
            self._ws.close()
        except Exception:
            pass


class _Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A page closed while a file was on its way to it (its service worker keeping the site)
        # is no fault of the server.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class SiteServer:
    """The site folder served over HTTP on 127.0.0.1, in a thread, as any static server would."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=str(folder))
        self._server = _Server(("127.0.0.1", 0), handler)
        self.origin = "http://127.0.0.1:%d" % self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def url(self, path):
        return self.origin + "/" + path.lstrip("/")

    def close(self):
        self._server.shutdown()
        self._server.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {".wasm": "application/wasm", ".js": "text/javascript",
                      ".mjs": "text/javascript", ".html": "text/html", ".css": "text/css",
                      ".png": "image/png", ".json": "application/json",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


def _end_with_parent():
    """In the browser's process before it starts: it is ended when the test process ends, even
    by a signal, so that no browser outlives a test run."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def find_browser(variable, default):
    """The path of the browser that the environment variable names, or else of default, on
    PATH."""
    name = os.environ.get(variable, default)
    path = shutil.which(name)
    if not path:
        raise FileNotFoundError("no %s on PATH (set %s to the browser's path)" % (name, variable))
    return path


def find_chromium():
    return find_browser("CHROMIUM", "chromium")


def read_when_written(process, log, path, read, seconds):
    """What read gives of the file at path once the starting browser has written it whole (read
    gives None or raises FileNotFoundError, ValueError or KeyError until then); the browser's
    log is told when it ends first."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if process.poll() is not None:
            with open(log, errors="replace") as f:
                raise RuntimeError("the browser ended at start: %s" % f.read()[-2000:])
        try:
            with open(path) as f:
                found = read(f)
            if found is not None:
                return found
        except (FileNotFoundError, ValueError, KeyError):
            pass
        time.sleep(0.05)
    raise RuntimeError("the browser gave no debugging port in %d s" % seconds)


def stop_browser(process, profile):
    """Ends the browser's process (killed when it has not gone in 10 s) and removes its
    profile."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    shutil.rmtree(profile, ignore_errors=True)


class Browser:
    """A headless browser with a fresh profile. new_page opens a page in a context of its own, so
    that no two tests share drive C's storage; new_tab opens a tab of the profile itself, which
    shares the storage of its origin with every other tab of the profile, as a user's tabs do."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="web-tests-profile-")
        args = [find_chromium(), "--headless", "--disable-gpu", "--disable-quic",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--user-data-dir=" + self.profile,
                "--remote-debugging-port=0",
                # Pages side by side must each run at full speed, none throttled as hidden.
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows", "--window-size=1400,1100"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        # What the browser says goes to a file: a pipe nobody reads would stop it once full.
        self.log = os.path.join(self.profile, "browser.log")
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(args + ["about:blank"], stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=log, preexec_fn=_end_with_parent)
        atexit.register(self.close)
        self.port, path = self._debugging_address()
        self.connection = Connection("ws://127.0.0.1:%d%s" % (self.port, path))

    def _debugging_address(self):
        def address(f):
            lines = f.read().split("\n")
            return (int(lines[0]), lines[1]) if len(lines) >= 2 and lines[1] else None
        return read_when_written(self.process, self.log,
                                 os.path.join(self.profile, "DevToolsActivePort"), address, 30)

    def new_page(self, downloads=None):
        """A blank page in a new context; downloads go to that folder when one is given."""
        context = self.connection.send("Target.createBrowserContext")["browserContextId"]
        if downloads:
            self.connection.send("Browser.setDownloadBehavior", behavior="allow",
                                 browserContextId=context, downloadPath=str(downloads))
        target = self.connection.send("Target.createTarget", url="about:blank",
                                      browserContextId=context)["targetId"]
        return Page(self, context, target)

    def new_tab(self):
        """A blank tab of the browser's own profile (its default context), in a window of its
        own: a tab behind another would get its mouse moves only when the browser next draws
        it."""
        target = self.connection.send("Target.createTarget", url="about:blank",
                                      newWindow=True)["targetId"]
        return Page(self, None, target)

    def download_to(self, folder):
        """Downloads of the profile's tabs go to the folder from now on."""
        self.connection.send("Browser.setDownloadBehavior", behavior="allow",
                             downloadPath=str(folder))

    def processes(self):
        """The browser's process and all it started, with their command lines."""
        children, lines = {}, {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    lines[int(entry)] = f.read().split(b"\0")
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
        found, todo = {}, [self.process.pid]
        while todo:
            pid = todo.pop()
            found[pid] = lines.get(pid, [])
            todo.extend(children.get(pid, []))
        return found

    def renderer_pids(self):
        return [pid for pid, line in self.processes().items()
                if b"--type=renderer" in b" ".join(line)]

    def close(self):
        if self.process.poll() is not None and not os.path.exists(self.profile):
            return  # closed already
        if hasattr(self, "connection"):
            self.connection.close()
        stop_browser(self.process, self.profile)


# Key names as the host's scripts write them, with the browser's key, code and Windows key code.
NAMED_KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"), "Esc": ("Escape", "Escape", 27, ""),
    "Tab": ("Tab", "Tab", 9, ""), "Backspace": ("Backspace", "Backspace", 8, ""),
    "Space": (" ", "Space", 32, " "), "Up": ("ArrowUp", "ArrowUp", 38, ""),
    "Down": ("ArrowDown", "ArrowDown", 40, ""), "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Right": ("ArrowRight", "ArrowRight", 39, ""), "Home": ("Home", "Home", 36, ""),
    "End": ("End", "End", 35, ""), "PgUp": ("PageUp", "PageUp", 33, ""),
    "PgDn": ("PageDown", "PageDown", 34, ""), "Ins": ("Insert", "Insert", 45, ""),
    "Del": ("Delete", "Delete", 46, ""),
}
NAMED_KEYS.update({"F%d" % n: ("F%d" % n, "F%d" % n, 111 + n, "") for n in range(1, 13)})
# Punctuation on a US keyboard: the code of its key, the Windows key code, and whether Shift
# types it.
PUNCTUATION = {
    " ": ("Space", 32, False), "-": ("Minus", 189, False), "_": ("Minus", 189, True),
    "=": ("Equal", 187, False), "+": ("Equal", 187, True), "[": ("BracketLeft", 219, False),
    "{": ("BracketLeft", 219, True), "]": ("BracketRight", 221, False),
    "}": ("BracketRight", 221, True), "\\": ("Backslash", 220, False),
    "|": ("Backslash", 220, True), ";": ("Semicolon", 186, False),
    ":": ("Semicolon", 186, True), "'": ("Quote", 222, False), '"': ("Quote", 222, True),
    ",": ("Comma", 188, False), "<": ("Comma", 188, True), ".": ("Period", 190, False),
    ">": ("Period", 190, True), "/": ("Slash", 191, False), "?": ("Slash", 191, True),
    "`": ("Backquote", 192, False), "~": ("Backquote", 192, True),
}
SHIFTED_DIGITS = ")!@#$%^&*("
MODIFIERS = {"Alt": (1, "Alt", "AltLeft", 18), "Ctrl": (2, "Control", "ControlLeft", 17),
             "Shift": (8, "Shift", "ShiftLeft", 16)}


# The canvas of what the program's screen shows now: the frame as the program drew it (the
# 640x480 canvas), with a cursor that the page blinks by itself while the program sleeps as it
# is at this moment.
SHOWN = ("(window.doshostPage ? doshostPage.screen.picture() :"
         " document.getElementById('screen'))")


def key_event(name):
    """(modifier names, key, code, Windows key code, text) of a key name such as "a", "A", "$",
    "Enter", "F1", "Alt+X" or "Ctrl+Left"."""
    parts = name.split("+") if len(name) > 1 else [name]
    mods, base = parts[:-1], parts[-1] or "+"
    if name.endswith("++"):
        mods, base = name[:-2].split("+"), "+"
    if base in NAMED_KEYS:
        key, code, vk, text = NAMED_KEYS[base]
    elif len(base) == 1 and base.isalpha():
        if base.isupper() and "Alt" not in mods and "Ctrl" not in mods:
            mods = mods + ["Shift"]
        key = base if "Alt" not in mods and "Ctrl" not in mods else base.lower()
        if "Shift" in mods:
            key = key.upper()
        code, vk, text = "Key" + base.upper(), ord(base.upper()), key
    elif len(base) == 1 and base.isdigit():
        key, code, vk, text = base, "Digit" + base, ord(base), base
    elif len(base) == 1 and base in SHIFTED_DIGITS:
        digit = str(SHIFTED_DIGITS.index(base))
        key, code, vk, text = base, "Digit" + digit, ord(digit), base
        mods = mods + ["Shift"]
    elif len(base) == 1 and base in PUNCTUATION:
        code, vk, shifted = PUNCTUATION[base]
        key, text = base, base
        if shifted:
            mods = mods + ["Shift"]
    else:
        raise ValueError("no key named %r" % name)
    if "Alt" in mods or "Ctrl" in mods:
        text = ""
    return mods, key, code, vk, text


class Page:
    def __init__(self, browser, context, target):
        self.browser, self.context, self.target = browser, context, target
        self.connection = Connection("ws://127.0.0.1:%d/devtools/page/%s" % (browser.port, target))
        self.connection.send("Page.enable")
        self.connection.send("Runtime.enable")

    def listen_to_tones(self):
        """From the next navigation on, the frequencies the page gives its square waves are
        kept in window.heardTones, in the order they were asked for."""
        self.connection.send("Page.enable")
        self.connection.send("Page.addScriptToEvaluateOnNewDocument", source="""
            window.heardTones = [];
            const Real = window.AudioContext;
            if (Real) window.AudioContext = class extends Real {
                createOscillator() {
                    const oscillator = super.createOscillator();
                    const frequency = oscillator.frequency;
                    const set = frequency.setValueAtTime.bind(frequency);
                    frequency.setValueAtTime = (hz, at) => {
                        window.heardTones.push(hz);
                        return set(hz, at);
                    };
                    return oscillator;
                }
            };""")

    def navigate(self, url):
        self.connection.send("Page.navigate", url=url)
        self.wait_for("document.readyState === 'complete' && location.href !== 'about:blank'")

    def reload(self):
        self.evaluate("window.__beforeReload = true")
        self.connection.send("Page.reload")
        self.wait_for("!window.__beforeReload && document.readyState === 'complete'")

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression, promises awaited; errors raised."""
        answer = self.connection.send("Runtime.evaluate", wait=timeout + 5,
                                      expression=expression, returnByValue=True,
                                      awaitPromise=True, timeout=timeout * 1000)
        if "exceptionDetails" in answer:
            details = answer["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError("%s\n  in: %s" % (text, expression))
        return answer["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        """Waits until the expression is true (polled), and returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except ProtocolError:
                value = None  # a page on its way in has no such objects yet
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("after %d s still not: %s" % (timeout, what or expression))
            time.sleep(0.05)

    def wait_ready(self, timeout=30):
        self.wait_for("!!(window.doshostPage && window.doshostPage.ready)", timeout,
                      "the page offers doshostPage.ready")
        self.evaluate("doshostPage.ready.then(() => true)", timeout)

    def exit_code(self):
        """The body's data-exit-code as a number, or None while the program runs."""
        value = self.evaluate("document.body && document.body.dataset.exitCode")
        return None if value is None else int(value)

    def wait_exit(self, timeout=60):
        self.wait_for("document.body && document.body.dataset.exitCode !== undefined", timeout,
                      "the body has data-exit-code")
        return self.exit_code()

    # --- input -----------------------------------------------------------------------------

    def _key(self, kind, key, code, vk, text, modifiers):
        params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": vk,
                  "nativeVirtualKeyCode": vk, "modifiers": modifiers}
        if text:
            params.update(text=text, unmodifiedText=text)
        self.connection.send("Input.dispatchKeyEvent", **params)

    def key(self, name):
        """One press and release of a key as a user makes it: modifiers down first, up last."""
        mods, key, code, vk, text = key_event(name)
        held = 0
        for m in mods:
            bit, mkey, mcode, mvk = MODIFIERS[m]
            held |= bit
            self._key("rawKeyDown", mkey, mcode, mvk, "", held)
        self._key("keyDown" if text else "rawKeyDown", key, code, vk, text, held)
        self._key("keyUp", key, code, vk, "", held)
        for m in reversed(mods):
            bit, mkey, mcode, mvk = MODIFIERS[m]
            held &= ~bit
            self._key("keyUp", mkey, mcode, mvk, "", held)

    def type(self, text):
        for c in text:
            self.key(c)

    def screen_to_page(self, x, y):
        """The page point at the middle of screen pixel (x, y) on the drawn picture (the frame
        element), however it is scaled; it is scrolled into view first, as a user would."""
        r = self.evaluate("(() => { const c = document.getElementById('frame');"
                          " c.scrollIntoView({block: 'nearest', inline: 'nearest'});"
                          " const r = c.getBoundingClientRect();"
                          " return [r.left, r.top, r.width, r.height, innerWidth, innerHeight];"
                          " })()")
        px, py = r[0] + (x + 0.5) * r[2] / SCREEN_WIDTH, r[1] + (y + 0.5) * r[3] / SCREEN_HEIGHT
        if not (0 <= px < r[4] and 0 <= py < r[5]):
            raise ProtocolError("screen pixel (%d, %d) is outside the window, at (%.1f, %.1f)"
                                % (x, y, px, py))
        return px, py

    def mouse(self, kind, x, y, button="none", clicks=0):
        px, py = self.screen_to_page(x, y)
        self.connection.send("Input.dispatchMouseEvent", type=kind, x=px, y=py, button=button,
                             buttons=1 if kind == "mousePressed" else 0, clickCount=clicks)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, "left", 1)
        self.mouse("mouseReleased", x, y, "left", 1)

    def set_metrics(self, width, height, ratio=1, touch=False):
        """The window as a device of that size in CSS pixels and device pixel ratio, with a
        touch screen (and a phone's viewport rules) or a mouse; the page keeps running."""
        self.connection.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                             deviceScaleFactor=ratio, mobile=touch, screenWidth=width,
                             screenHeight=height)
        self.connection.send("Emulation.setTouchEmulationEnabled", enabled=touch,
                             maxTouchPoints=5 if touch else 1)
        # A touch screen's scroll bar is drawn over the page for a moment after it scrolls: it
        # would stand in front of what a screenshot is taken of.
        self.connection.send("Emulation.setScrollbarsHidden", hidden=touch)

    def touch(self, kind, px, py):
        points = [] if kind == "touchEnd" else [{"x": px, "y": py, "id": 1}]
        self.connection.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        """A finger's tap on screen pixel (x, y)."""
        px, py = self.screen_to_page(x, y)
        self.touch("touchStart", px, py)
        self.touch("touchEnd", px, py)

    def tap_element(self, selector):
        """A finger's tap in the middle of an element of the page."""
        r = self.element_middle(selector)
        self.touch("touchStart", *r)
        self.touch("touchEnd", *r)

    def insert_text(self, text):
        """Text as an on-screen keyboard commits it into the focused text field."""
        self.connection.send("Input.insertText", text=text)

    def soft_backspace(self):
        """An on-screen keyboard's Backspace: a key event that names no key, and the field's
        deletion."""
        for kind in ("rawKeyDown", "keyUp"):
            params = {"type": kind, "key": "Unidentified", "code": "",
                      "windowsVirtualKeyCode": 229, "nativeVirtualKeyCode": 229}
            if kind == "rawKeyDown":
                params["commands"] = ["deleteBackward"]
            self.connection.send("Input.dispatchKeyEvent", **params)

    def capture(self, x, y, width, height):
        """The page as shown, in device pixels, of a rectangle given in CSS pixels, as PNG."""
        shot = self.connection.send("Page.captureScreenshot", format="png",
                                    clip={"x": x, "y": y, "width": width, "height": height,
                                          "scale": 1})
        return base64.b64decode(shot["data"])

    def element_middle(self, selector):
        r = self.evaluate("(() => { const e = document.querySelector(%s);"
                          " if (!e) return null; e.scrollIntoView({block: 'nearest'});"
                          " const r = e.getBoundingClientRect();"
                          " return [r.left + r.width / 2, r.top + r.height / 2]; })()"
                          % json.dumps(selector))
        if r is None:
            raise ProtocolError("no element %s" % selector)
        return r

    def click_element(self, selector):
        """A real click in the middle of an element of the page (a button)."""
        r = self.element_middle(selector)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.connection.send("Input.dispatchMouseEvent", type=kind, x=r[0], y=r[1],
                                 button="none" if kind == "mouseMoved" else "left",
                                 buttons=1 if kind == "mousePressed" else 0,
                                 clickCount=0 if kind == "mouseMoved" else 1)

    # --- what the page shows ---------------------------------------------------------------

    def canvas(self, drawn=False):
        """What the screen shows now (SHOWN), read through its own PNG; drawn: the frame as the
        program drew it, without what the page blinks by itself."""
        url = self.evaluate("%s.toDataURL('image/png')"
                            % ("document.getElementById('screen')" if drawn else SHOWN))
        return pngimage.decode(base64.b64decode(url.split(",", 1)[1]))

    def signature(self, ignore=None):
        """A hash of the canvas's pixels (pngimage.Image.signature of what it shows), cheap
        enough to poll; pixels in the ignore rectangle are left out."""
        return self.evaluate("((ignore) => { const c = " + SHOWN + ";"
                             " const d = new Uint32Array(c.getContext('2d')"
                             ".getImageData(0, 0, c.width, c.height).data.buffer);"
                             " let h = 2166136261;"
                             " for (let i = 0; i < d.length; ++i) {"
                             "  if (ignore) { const x = i %% c.width, y = (i - x) / c.width;"
                             "   if (x >= ignore[0] && x <= ignore[2] && y >= ignore[1] &&"
                             "       y <= ignore[3]) continue; }"
                             "  h = Math.imul(h ^ d[i], 16777619); }"
                             " return h >>> 0; })(%s)" % json.dumps(ignore))

    def wait_canvas(self, wanted, timeout=10, ignore=None):
        """Waits until the canvas equals the wanted image (pixels in the ignore rectangle, if
        given, left out); where they differ is raised when it never does."""
        signature = wanted.signature(ignore)
        deadline = time.monotonic() + timeout
        while self.signature(ignore) != signature:
            if time.monotonic() > deadline:
                difference = pngimage.first_difference(self.canvas(), wanted, ignore)
                raise AssertionError("the canvas never showed the wanted screen: %s"
                                     % (difference or "it did only just now"))
            time.sleep(0.02)

    def shots(self):
        """The page's script shots as {name: PNG bytes}."""
        found = self.evaluate("Array.from(document.querySelectorAll('#doshost-shots img"
                              ".doshost-shot')).map(i => [i.dataset.name, i.src])")
        return {name: base64.b64decode(src.split(",", 1)[1]) for name, src in found or []}

    def choose_file(self, selector, path):
        """Chooses the file at path in a file input of the page, as the user's file dialog
        would (the input then tells the page it changed)."""
        root = self.connection.send("DOM.getDocument")["root"]["nodeId"]
        node = self.connection.send("DOM.querySelector", nodeId=root, selector=selector)["nodeId"]
        if not node:
            raise ProtocolError("no element %s" % selector)
        self.connection.send("DOM.setFileInputFiles", files=[path], nodeId=node)

    def drive_file(self, name):
        """A file of drive C as bytes, or None when there is none."""
        value = self.evaluate("doshostPage.readDriveFile(%s).then(b => b === null ? null :"
                              " Array.from(b))" % json.dumps(name))
        return None if value is None else bytes(value)

    def add_script(self, source):
        """Runs the JavaScript source in every document the page loads from now on, before the
        document's own scripts."""
        self.connection.send("Page.addScriptToEvaluateOnNewDocument", source=source)

    def try_close(self, timeout=5):
        """Asks the page to close as the user's close button does, its beforeunload handlers
        run. Returns True when the page asked whether to leave (the page is then kept, as a user
        answering Stay keeps it), False when it closed without asking."""
        self.connection.send("Page.close")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and not self.connection.closed():
            try:
                self.connection.wait_event("Page.javascriptDialogOpening", 0.1,
                                           lambda p: p.get("type") == "beforeunload")
            except TimeoutError:
                continue
            self.connection.send("Page.handleJavaScriptDialog", accept=False)
            return True
        if not self.connection.closed():
            raise AssertionError("the page neither asked nor closed in %d s" % timeout)
        return False

    def close(self):
        self.connection.close()
        try:
            self.browser.connection.send("Target.closeTarget", targetId=self.target)
            if self.context:
                self.browser.connection.send("Target.disposeBrowserContext",
                                             browserContextId=self.context)
        except ProtocolError:
            pass


def wait_for_download(folder, pattern, timeout=30):
    """The bytes of the downloaded file whose name matches the pattern (a name, or a glob such
    as "*.png"), once the browser has finished writing it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        names = os.listdir(str(folder))
        found = [n for n in names if fnmatch.fnmatch(n, pattern)]
        # Unfinished downloads: Chromium's under another name, Firefox's beside an empty file.
        if found and not any(n.endswith((".crdownload", ".part")) for n in names):
            with open(os.path.join(str(folder), found[0]), "rb") as f:
                return f.read()
        time.sleep(0.05)
    raise TimeoutError("no download %s in %s; there are %s"
                       % (pattern, folder, sorted(os.listdir(str(folder)))))
