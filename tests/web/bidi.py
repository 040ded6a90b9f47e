"""A small client of the WebDriver BiDi protocol, for Firefox: a headless browser of its own (a
fresh profile each time) and pages driven with real key and pointer actions, read back through
JavaScript. Its Browser and Page do what cdp.py's do, as far as the browser tests use them, so
that the same tests drive either browser."""

import atexit
import json
import os
import subprocess
import tempfile

import cdp
import pngimage

# The keys as WebDriver names them: the host scripts' names of the keys that type no character.
SPECIAL_KEYS = {
    "Enter": "\ue007", "Esc": "\ue00c", "Tab": "\ue004", "Backspace": "\ue003",
    "Space": " ", "Up": "\ue013", "Down": "\ue015", "Left": "\ue012", "Right": "\ue014",
    "Home": "\ue011", "End": "\ue010", "PgUp": "\ue00e", "PgDn": "\ue00f", "Ins": "\ue016",
    "Del": "\ue017",
}
SPECIAL_KEYS.update({"F%d" % n: chr(0xE031 + n - 1) for n in range(1, 13)})
MODIFIER_KEYS = {"Shift": "\ue008", "Ctrl": "\ue009", "Alt": "\ue00a"}

PREFERENCES = """
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.disabledForTesting", true);
user_pref("browser.download.useDownloadDir", true);
user_pref("remote.active-protocols", 1);
"""


def find_firefox():
    return cdp.find_browser("FIREFOX", "firefox-esr")


class Browser:
    """A headless Firefox with a fresh profile; pages open in user contexts of their own, so that
    no two tests share drive C's storage."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="web-tests-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            f.write(PREFERENCES)
        self.log = os.path.join(self.profile, "browser.log")
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(
                [find_firefox(), "--headless", "--no-remote", "--profile", self.profile,
                 "--remote-debugging-port=0", "about:blank"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                preexec_fn=cdp._end_with_parent)
        atexit.register(self.close)
        self.connection = cdp.Connection("ws://127.0.0.1:%d/session" % self._port())
        self.connection.send("session.new", capabilities={"alwaysMatch": {}})

    def _port(self):
        return cdp.read_when_written(self.process, self.log,
                                     os.path.join(self.profile, "WebDriverBiDiServer.json"),
                                     lambda f: int(json.load(f)["ws_port"]), 60)

    def new_page(self, downloads=None):
        context = self.connection.send("browser.createUserContext")["userContext"]
        if downloads:
            self.connection.send("browser.setDownloadBehavior", userContexts=[context],
                                 downloadBehavior={"type": "allowed",
                                                   "destinationFolder": str(downloads)})
        # Firefox may answer a tab made while another page's tab closes with a discarded
        # context of its own (a race of its protocol, not of the page): that one is made again.
        for attempt in range(3):
            try:
                tab = self.connection.send("browsingContext.create", type="tab",
                                           userContext=context)["context"]
                break
            except cdp.ProtocolError as e:
                if "DiscardedBrowsingContextError" not in str(e) or attempt == 2:
                    raise
        return Page(self, context, tab)

    def close(self):
        if self.process.poll() is not None and not os.path.exists(self.profile):
            return
        if hasattr(self, "connection"):
            try:
                self.connection.send("session.end", wait=5)
            except Exception:
                pass
            self.connection.close()
        cdp.stop_browser(self.process, self.profile)


class Page:
    def __init__(self, browser, user_context, context):
        self.browser, self.user_context, self.context = browser, user_context, context
        self.connection = browser.connection
        # The same window as the other browser's pages, so that a screen pixel is as large.
        self.connection.send("browsingContext.setViewport", context=context,
                             viewport={"width": 1400, "height": 1100})

    def navigate(self, url):
        self.connection.send("browsingContext.navigate", wait=60, context=self.context, url=url,
                             more={"wait": "complete"})

    def reload(self):
        self.connection.send("browsingContext.reload", wait=60, context=self.context,
                             more={"wait": "complete"})

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression, promises awaited, through JSON; errors raised."""
        answer = self.connection.send(
            "script.evaluate", wait=timeout + 5, awaitPromise=True,
            target={"context": self.context},
            expression="(async () => JSON.stringify(await (%s)))()" % expression)
        if answer.get("type") == "exception":
            details = answer.get("exceptionDetails", {})
            raise cdp.ProtocolError("%s\n  in: %s" % (details.get("text"), expression))
        value = answer["result"].get("value")
        return None if value is None else json.loads(value)

    def _actions(self, *sources):
        self.connection.send("input.performActions", context=self.context, actions=list(sources))

    def key(self, name):
        """One press and release of a key as a user makes it: modifiers down first, up last."""
        parts = name.split("+") if len(name) > 1 else [name]
        mods, base = parts[:-1], parts[-1] or "+"
        if name.endswith("++"):
            mods, base = name[:-2].split("+"), "+"
        value = SPECIAL_KEYS.get(base, base)
        if "Alt" in mods or "Ctrl" in mods:
            value = value.lower() if len(value) == 1 else value
        steps = [{"type": "keyDown", "value": MODIFIER_KEYS[m]} for m in mods]
        steps += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        steps += [{"type": "keyUp", "value": MODIFIER_KEYS[m]} for m in reversed(mods)]
        self._actions({"type": "key", "id": "keyboard", "actions": steps})

    def type(self, text):
        for c in text:
            self.key(c)

    screen_to_page = cdp.Page.screen_to_page

    def _pointer(self, px, py, press):
        steps = [{"type": "pointerMove", "x": round(px), "y": round(py), "origin": "viewport"}]
        if press:
            steps += [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
        self._actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": steps})

    def mouse(self, kind, x, y, button="none", clicks=0):
        if kind != "mouseMoved":
            raise ValueError("only moves and whole clicks here")
        self._pointer(*self.screen_to_page(x, y), False)

    def click(self, x, y):
        self._pointer(*self.screen_to_page(x, y), True)

    element_middle = cdp.Page.element_middle

    def click_element(self, selector):
        self._pointer(*self.element_middle(selector), True)

    wait_for = cdp.Page.wait_for
    wait_ready = cdp.Page.wait_ready
    exit_code = cdp.Page.exit_code
    wait_exit = cdp.Page.wait_exit
    canvas = cdp.Page.canvas
    signature = cdp.Page.signature
    wait_canvas = cdp.Page.wait_canvas
    shots = cdp.Page.shots
    drive_file = cdp.Page.drive_file

    def close(self):
        try:
            self.connection.send("browsingContext.close", context=self.context)
            self.connection.send("browser.removeUserContext", userContext=self.user_context)
        except cdp.ProtocolError:
            pass


__all__ = ["Browser", "Page", "pngimage"]
