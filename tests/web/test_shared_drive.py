"""Drive C shared by the tabs of one browser profile, as a user's tabs share it: every page's
program reads and changes the site's store when it calls DOS, so two pages behave as two programs
on one folder. Each case runs on a site of its own (a server on a port of its own: an origin, and
so a storage, of its own) in tabs of the module's one browser, is driven with real keys, clicks
and file inputs, checks each screen against the native program given the same steps on a folder
holding the same files, and ends with what a fresh page downloads and finds in drive C."""

import os
import shutil
import tempfile
import threading
import time
import unittest

import cdp
import webtest
from test_pixels import swatch
from webtest import POINTER_ASIDE


def setUpModule():
    webtest.BrowserModule.start()


def tearDownModule():
    webtest.BrowserModule.stop()


# A user's AUTOEXEC.BAT of 20 KB: a path, a prompt of its own and many SET lines.
USER_AUTOEXEC = (b"@ECHO OFF\r\nPATH C:\\DOS;C:\\WINDOWS;C:\\UTILS\r\nPROMPT $P$G\r\n" +
                 b"".join(b"SET TOOL%03d=C:\\TOOLS\\PACKAGE%03d\\BIN\r\n" % (i, i)
                          for i in range(560)))
# A CONFIG.SYS that loads ANSI.SYS: a coloured prompt is saved without the notice that colours
# need it only where the save reads this file.
CONFIG_SYS = b"FILES=30\r\nDEVICE=C:\\DOS\\ANSI.SYS\r\n"
# Another AUTOEXEC.BAT the user brings in.
OTHER_AUTOEXEC = b"@ECHO OFF\r\nPATH C:\\DOS\r\nPROMPT $N$G\r\n"

# Files of the user's with names of the form of the save's temporary files.
LOOK_ALIKES = {"KIV0BEEF.TMP": b"the user's own\r\n", "kivabcde.tmp": b"also the user's\r\n"}

# A page where the browser offers no IndexedDB at all.
NO_INDEXEDDB = "Object.defineProperty(window, 'indexedDB', { value: undefined });"

# What another page of the site does to keep the store busy: a change that goes on until
# window.unblock is set, so that the pages' own changes wait behind it.
BLOCK_STORE = """window.blocked = new Promise((done) => {
  const open = indexedDB.open('/dosc');
  open.onsuccess = () => {
    const tx = open.result.transaction('FILE_DATA', 'readwrite');
    const store = tx.objectStore('FILE_DATA');
    const spin = () => { if (!window.unblock) store.get('').onsuccess = spin; };
    tx.oncomplete = () => done(true);
    window.blocking = true;
    spin();
  };
}); true"""

# The survey's about box and the Survey Options dialog, closed by keys.
SURVEY_STEPS = ["key Esc", "key Esc"]

# One download at a time: the profile's download folder is one setting.
DOWNLOADS = threading.Lock()


def save_steps(text, coloured=False, replacing=False):
    """Types the prompt (blue on red when coloured) and saves it: Yes to the save and, when
    replacing, Yes to replacing the prompt already there."""
    steps = ["key Esc", "type " + text]
    if coloured:
        steps += [swatch(4), swatch(9)]
    steps += ["key Alt+S", "key y"] + (["key Enter"] if replacing else [])
    return steps + [POINTER_ASIDE]


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Site:
    """One case's own site and the native runs to compare with, in build/test-output/web/."""

    def __init__(self, test, name):
        self.test = test
        self.folder = webtest.output_folder("shared-" + name)
        self.server = cdp.SiteServer(webtest.SITE)
        test.addCleanup(self.server.close)
        self.brought = 0

    def open(self, program="kivoran", quota=None, script=None):
        """A new tab of the profile with the program's page, its program started. quota: the
        bytes the site's storage takes (set before the site first uses it); script: JavaScript
        run before the page's own."""
        page = webtest.BrowserModule.browser.new_tab()
        self.test.addCleanup(page.close)
        if quota is not None:
            page.connection.send("Storage.overrideQuotaForOrigin", origin=self.server.origin,
                                 quotaSize=quota)
        if script:
            page.add_script(script)
        page.navigate(webtest.page_address(self.server, program))
        page.wait_ready()
        if quota is not None:
            # The browser's storage counts with the quota set once a page asked for it.
            page.evaluate("navigator.storage.estimate().then(() => true)")
        return page

    def native(self, name, steps, files=None, after=None, drive=None, prompt=None):
        """The native program's run of the steps, shooting each, on a drive C holding the files
        (or what an earlier run left in its drive C); drive: another setting for drive C. A page
        starts from the prompt of the AUTOEXEC.BAT that drive C held when it was opened: prompt
        is that one, for a page opened after a file with a prompt was stored."""
        folder = os.path.join(self.folder, name)
        c = os.path.join(folder, "c")
        if after:
            shutil.copytree(after.c, c)
        else:
            os.makedirs(c)
            for file_name, content in (files or {}).items():
                with open(os.path.join(c, file_name), "wb") as f:
                    f.write(content)
        run = webtest.run_native_shooting_each_step(
            "kivoran", steps, folder, drive=drive,
            settings={"prompt": prompt} if prompt is not None else None)
        run.c = c
        return run

    def choose(self, page, name, content):
        """Chooses a file of the user's in the page's input that brings it into drive C."""
        self.brought += 1
        folder = os.path.join(self.folder, "brought-%d" % self.brought)
        os.makedirs(folder)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)
        page.evaluate("document.getElementById('notice').textContent = ''; true")
        selector = "#upload-autoexec" if name == "AUTOEXEC.BAT" else "#upload-config"
        page.choose_file(selector, os.path.join(folder, name))

    def bring_in(self, page, name, content):
        self.choose(page, name, content)
        self.brought_in(page, name)

    def brought_in(self, page, name):
        try:
            page.wait_for("document.getElementById('notice').textContent === %r"
                          % ("%s is now in drive C." % name), timeout=10)
        except TimeoutError:
            raise AssertionError("%s was not brought into drive C; the page says: %r" % (
                name, page.evaluate("document.getElementById('notice').textContent")))

    def store_as_before(self, page, name, content):
        """Stores a file in drive C as the earlier pages of the site kept it (emscripten's
        IDBFS: a record of the file's path under /dosc, its time, mode and bytes)."""
        page.evaluate("""new Promise((done) => {
            const open = indexedDB.open('/dosc');
            open.onsuccess = () => {
              const tx = open.result.transaction('FILE_DATA', 'readwrite');
              tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 0o100666,
                                               contents: new Uint8Array(%r)}, '/dosc/' + %r);
              tx.oncomplete = () => done(true);
            };
          })""" % (list(content), name))

    def download(self, page):
        """What the page's Download AUTOEXEC.BAT button gives; None when the page says there is
        none."""
        folder = tempfile.mkdtemp(prefix="download-", dir=self.folder)
        page.evaluate("document.getElementById('notice').textContent = ''; true")
        with DOWNLOADS:
            webtest.BrowserModule.browser.download_to(folder)
            page.click_element("#download-autoexec")
            deadline = time.monotonic() + 20
            while time.monotonic() < deadline:
                if page.evaluate("document.getElementById('notice').textContent"
                                 ".startsWith('There is no AUTOEXEC.BAT')"):
                    return None
                names = os.listdir(folder)
                if "AUTOEXEC.BAT" in names and not any(n.endswith(".crdownload") for n in names):
                    return read(os.path.join(folder, "AUTOEXEC.BAT"))
                time.sleep(0.05)
        raise AssertionError("the page neither downloaded AUTOEXEC.BAT nor said it has none")

    def ending(self):
        """What a fresh page of the site downloads as AUTOEXEC.BAT, and every file it finds in
        drive C, {name: bytes}."""
        page = self.open()
        try:
            files = page.evaluate("""(async () => {
                const listed = await DriveStore.list(DriveStore.root), files = {};
                for (const e of listed.entries) files[e.name] = Array.from(
                    (await DriveStore.read(DriveStore.root + '/' + e.name)).contents);
                return files; })()""")
            return self.download(page), {name: bytes(b) for name, b in files.items()}
        finally:
            page.close()


class SharedDriveTest(unittest.TestCase):
    def brought_into_one_page_then_saved_in_another(self):
        # B brings in the user's 20 KB AUTOEXEC.BAT and CONFIG.SYS; A, open all along, saves a
        # coloured prompt: it asks about the prompt of B's file, warns nothing about ANSI.SYS
        # (it read B's CONFIG.SYS), and keeps every line of the user's.
        site = Site(self, "brought-then-saved")
        steps = save_steps("AAA", coloured=True, replacing=True)
        native = site.native("native", steps, {"AUTOEXEC.BAT": USER_AUTOEXEC,
                                               "CONFIG.SYS": CONFIG_SYS})
        saved = read(os.path.join(native.c, "AUTOEXEC.BAT"))
        self.assertIn(b"SET TOOL559=", saved, "the native program's save")
        self.assertIn(b"\r\nPROMPT $E[41;34mAAA\r\n", saved, "the native program's save")
        a, b = site.open(), site.open()
        site.bring_in(b, "AUTOEXEC.BAT", USER_AUTOEXEC)
        site.bring_in(b, "CONFIG.SYS", CONFIG_SYS)
        webtest.follow(self, a, steps, native)
        download, files = site.ending()
        self.assertEqual(download, saved)
        self.assertEqual(files, {"AUTOEXEC.BAT": saved, "CONFIG.SYS": CONFIG_SYS})

    def saved_then_config_brought_into_the_other_page(self, name, old, saver_first):
        # Both pages are open before the save; the other page then brings in only a CONFIG.SYS,
        # which keeps the save, and its own Download gives the save it never made. An old file
        # is one that the earlier pages of the site kept.
        site = Site(self, name)
        steps = save_steps("SAVED", replacing=old is not None)
        # The first page opens on an empty drive; the second after the old file was stored.
        start = b"$P$G" if old and not saver_first else None
        self.assertTrue(start is None or b"\r\nPROMPT " + start + b"\r\n" in old)
        native = site.native("native", steps, {"AUTOEXEC.BAT": old} if old else {},
                             prompt=start and start.decode())
        saved = read(os.path.join(native.c, "AUTOEXEC.BAT"))
        first = site.open()
        if old:
            site.store_as_before(first, "AUTOEXEC.BAT", old)
        pages = [first, site.open()]
        saver, other = pages if saver_first else pages[::-1]
        webtest.follow(self, saver, steps, native)
        site.bring_in(other, "CONFIG.SYS", CONFIG_SYS)
        self.assertEqual(site.download(other), saved, "the other page's Download")
        download, files = site.ending()
        self.assertEqual(download, saved)
        self.assertEqual(files, {"AUTOEXEC.BAT": saved, "CONFIG.SYS": CONFIG_SYS})

    def saves_in_turn(self):
        # A's save has its Replace box up; B's save waits for it, saying so, then reads A's
        # AUTOEXEC.BAT and asks about A's prompt, as a second program on the folder would.
        site = Site(self, "saves-in-turn")
        steps_a = save_steps("AAA", replacing=True)
        steps_b = save_steps("BBB", replacing=True)
        native_a = site.native("native-a", steps_a, {"AUTOEXEC.BAT": USER_AUTOEXEC})
        native_b = site.native("native-b", steps_b, after=native_a)
        a, b = site.open(), site.open()
        site.bring_in(a, "AUTOEXEC.BAT", USER_AUTOEXEC)
        ask = steps_a.index("key Enter")
        webtest.follow(self, a, steps_a[:ask], native_a)
        webtest.follow(self, b, steps_b[:ask - 1], native_b)
        webtest.settle(b)
        webtest.perform(b, steps_b[ask - 1])
        b.wait_for("doshostPage.waiting === 'The save'", what="B's save waiting")
        self.assertEqual(b.evaluate("document.getElementById('drive-wait').textContent"),
                         "The save waits until a save on another page of this site has ended.")
        webtest.follow(self, a, steps_a[ask:], native_a, first=ask)
        webtest.follow(self, b, steps_b[ask:], native_b, first=ask)
        self.assertTrue(b.evaluate("document.getElementById('drive-wait').hidden"))
        download, files = site.ending()
        saved = read(os.path.join(native_b.c, "AUTOEXEC.BAT"))
        self.assertIn(b"PROMPT BBB", saved, "the native program's second save")
        self.assertEqual(download, saved)
        self.assertEqual(files, {"AUTOEXEC.BAT": saved})

    def brought_in_while_a_replace_box_is_up(self, name, same_page):
        # The file brought in waits for the save under way, on this page or another, and is not
        # overwritten by it.
        site = Site(self, name)
        steps = save_steps("AAA", replacing=True)
        native = site.native("native", steps, {"AUTOEXEC.BAT": USER_AUTOEXEC})
        a = site.open()
        b = a if same_page else site.open()
        site.bring_in(a, "AUTOEXEC.BAT", USER_AUTOEXEC)
        ask = steps.index("key Enter")
        webtest.follow(self, a, steps[:ask], native)
        site.choose(b, "AUTOEXEC.BAT", OTHER_AUTOEXEC)
        b.wait_for("doshostPage.waiting === 'AUTOEXEC.BAT'", what="the file waiting")
        where = "the save under way on this page" if same_page else \
            "a save on another page of this site"
        self.assertEqual(b.evaluate("document.getElementById('drive-wait').textContent"),
                         "AUTOEXEC.BAT waits until %s has ended." % where)
        self.assertEqual(b.drive_file("AUTOEXEC.BAT"), USER_AUTOEXEC, "stored while waiting")
        self.assertTrue(b.evaluate("doshostPage.guarded()"), "the waiting file unguarded")
        webtest.follow(self, a, steps[ask:], native, first=ask)
        site.brought_in(b, "AUTOEXEC.BAT")
        download, files = site.ending()
        self.assertEqual(download, OTHER_AUTOEXEC)
        self.assertEqual(files, {"AUTOEXEC.BAT": OTHER_AUTOEXEC})

    def brought_back_by_the_back_button(self):
        # A leaves for the index page; B saves; A, brought back from the back-forward cache as
        # it was, saves and asks about B's prompt.
        site = Site(self, "back-forward")
        steps_b = save_steps("BBB")
        steps_a = save_steps("AAA", replacing=True)
        native_b = site.native("native-b", steps_b)
        native_a = site.native("native-a", steps_a, after=native_b)
        a = site.open()
        a.evaluate("addEventListener('pageshow', (e) => { window.cameBack = e.persisted; }); true")
        a.navigate(site.server.url("index.html"))
        b = site.open()
        webtest.follow(self, b, steps_b, native_b)
        a.evaluate("history.back(); true")
        a.wait_for("window.cameBack === true", what="the page back from the back-forward cache")
        webtest.follow(self, a, steps_a, native_a)
        download, files = site.ending()
        saved = read(os.path.join(native_a.c, "AUTOEXEC.BAT"))
        self.assertEqual(download, saved)
        self.assertEqual(files, {"AUTOEXEC.BAT": saved})

    def after_a_page_killed_in_its_save(self):
        # A page closed while its Replace box is up (as a crash or a kill ends it) leaves its
        # temporary file; the next save, on another page, removes that one and no file of the
        # user's of the same name form.
        site = Site(self, "killed-save")
        steps = save_steps("AAA", replacing=True)
        native = site.native("native", steps, dict(LOOK_ALIKES, **{"AUTOEXEC.BAT": USER_AUTOEXEC}))
        a = site.open()
        site.bring_in(a, "AUTOEXEC.BAT", USER_AUTOEXEC)
        for name, content in LOOK_ALIKES.items():
            a.evaluate("DriveStore.write(DriveStore.root + '/' + %r, new Uint8Array(%r))"
                       " .then(r => r.status === 0)" % (name, list(content)))
        ask = steps.index("key Enter")
        webtest.follow(self, a, steps[:ask], native)
        left = a.evaluate("DriveStore.list(DriveStore.root).then(l => l.entries"
                          ".filter(e => e.unique).map(e => e.name))")
        self.assertEqual(len(left), 1, "the save's temporary file while its box is up")
        a.close()
        # B opens on the user's file, and so starts from its prompt.
        native_b = site.native("native-b", steps, dict(LOOK_ALIKES, **{"AUTOEXEC.BAT": USER_AUTOEXEC}),
                               prompt="$P$G")
        b = site.open()
        webtest.follow(self, b, steps, native_b)
        download, files = site.ending()
        saved = read(os.path.join(native_b.c, "AUTOEXEC.BAT"))
        self.assertEqual(download, saved)
        self.assertEqual(files, dict(LOOK_ALIKES, **{"AUTOEXEC.BAT": saved}))

    def over_the_storage_quota(self):
        # The site's storage takes the user's files but not the save's new file: the program's
        # own disk-full notice (as on a full native disk), Enter closes it, the old file whole and
        # no temporary file left.
        site = Site(self, "quota")
        steps = save_steps("AAA", coloured=True, replacing=True) + ["key Enter"]
        c = os.path.join(site.folder, "native", "c")
        full = site.native("native", steps, {"AUTOEXEC.BAT": USER_AUTOEXEC,
                                             "CONFIG.SYS": CONFIG_SYS}, drive="full:1000:" + c)
        self.assertEqual(read(os.path.join(full.c, "AUTOEXEC.BAT")), USER_AUTOEXEC)
        a = site.open(quota=35000)
        site.bring_in(a, "AUTOEXEC.BAT", USER_AUTOEXEC)
        site.bring_in(a, "CONFIG.SYS", CONFIG_SYS)
        webtest.follow(self, a, steps, full)
        download, files = site.ending()
        self.assertEqual(download, USER_AUTOEXEC)
        self.assertEqual(files, {"AUTOEXEC.BAT": USER_AUTOEXEC, "CONFIG.SYS": CONFIG_SYS})

    def without_storage(self):
        # The page says before the user works that saves will not be kept; the save meets a
        # drive that is not ready (the native program's box for a drive without its medium), and
        # Cancel leaves the program at work. The survey runs as it does anywhere.
        site = Site(self, "no-storage")
        steps = save_steps("AAA") + ["key c"]
        native = site.native("native", steps, drive=os.path.join(site.folder, "no-medium"))
        a = site.open(script=NO_INDEXEDDB)
        warning = a.evaluate("[document.getElementById('drive-warning').hidden,"
                             " document.getElementById('drive-warning').textContent]")
        self.assertEqual(warning, [False, "This browser keeps no storage for this page: drive C "
                                          "cannot keep files, and saves will not be kept."])
        webtest.follow(self, a, steps, native)
        survey = site.open("quorvane", script=NO_INDEXEDDB)
        os.makedirs(os.path.join(site.folder, "survey"))
        survey_native = webtest.run_native_shooting_each_step(
            "quorvane", SURVEY_STEPS, os.path.join(site.folder, "survey"))
        webtest.follow(self, survey, SURVEY_STEPS, survey_native)
        self.assertEqual(site.ending(), (None, {}))

    def storage_cleared_while_the_page_runs(self):
        # The site's data is cleared after the user brought in a file: the page says so, and the
        # save finds drive C empty, as it now is, and what it says it saved is stored.
        site = Site(self, "cleared")
        steps = save_steps("AAA")
        native = site.native("native", steps)
        a = site.open()
        site.bring_in(a, "AUTOEXEC.BAT", USER_AUTOEXEC)
        a.connection.send("Storage.clearDataForOrigin", origin=site.server.origin,
                          storageTypes="indexeddb")
        a.wait_for("document.getElementById('notice').textContent.includes('was cleared')",
                   what="the page telling that its storage was cleared")
        webtest.follow(self, a, steps, native)
        download, files = site.ending()
        saved = read(os.path.join(native.c, "AUTOEXEC.BAT"))
        self.assertEqual(download, saved)
        self.assertEqual(files, {"AUTOEXEC.BAT": saved})

    def closed_while_the_save_is_stored(self):
        # Another page keeps the store busy when the user answers the Replace box: while the
        # save's changes wait for the store the page asks before it is closed (the user stays),
        # and once they are stored it closes without asking.
        site = Site(self, "close-guard")
        steps = save_steps("AAA", replacing=True)
        native = site.native("native", steps, {"AUTOEXEC.BAT": USER_AUTOEXEC})
        a = site.open()
        site.bring_in(a, "AUTOEXEC.BAT", USER_AUTOEXEC)
        ask = steps.index("key Enter")
        webtest.follow(self, a, steps[:ask], native)
        self.assertFalse(a.evaluate("doshostPage.guarded()"), "guarded with the box up")
        blocker = webtest.BrowserModule.browser.new_tab()
        self.addCleanup(blocker.close)
        blocker.navigate(site.server.url("index.html"))
        blocker.evaluate(BLOCK_STORE)
        blocker.wait_for("window.blocking")
        webtest.settle(a)
        webtest.perform(a, steps[ask])
        a.wait_for("doshostPage.guarded()", what="the page guarding the save's changes")
        self.assertTrue(a.try_close(), "the page closed without asking while its save waited")
        blocker.evaluate("window.unblock = true; window.blocked")
        webtest.follow(self, a, steps[ask + 1:], native, first=ask + 1)
        a.wait_for("!doshostPage.guarded()", what="the guard let go")
        download, files = site.ending()
        saved = read(os.path.join(native.c, "AUTOEXEC.BAT"))
        self.assertEqual(download, saved)
        self.assertEqual(files, {"AUTOEXEC.BAT": saved})
        self.assertFalse(a.try_close(), "the page asked before closing with nothing under way")

    def test_pages_of_one_profile_share_drive_c_as_programs_share_a_folder(self):
        cases = [
            ("BroughtIntoOnePageThenSavedInAnother", self.brought_into_one_page_then_saved_in_another),
            ("SavedThenConfigBroughtIntoAnEarlierPage",
             lambda: self.saved_then_config_brought_into_the_other_page(
                 "saved-then-brought", None, True)),
            ("SavedOverTheOldFileThenConfigBroughtIntoTheFirstPage",
             lambda: self.saved_then_config_brought_into_the_other_page(
                 "saved-over-old-then-brought", USER_AUTOEXEC, False)),
            ("SavesInTurn", self.saves_in_turn),
            ("BroughtInOnAnotherPageWhileReplaceBoxIsUp",
             lambda: self.brought_in_while_a_replace_box_is_up("brought-during-box", False)),
            ("BroughtInOnTheSamePageWhileReplaceBoxIsUp",
             lambda: self.brought_in_while_a_replace_box_is_up("brought-during-own-box", True)),
            ("BroughtBackByTheBackButton", self.brought_back_by_the_back_button),
            ("AfterAPageKilledInItsSave", self.after_a_page_killed_in_its_save),
            ("OverTheStorageQuota", self.over_the_storage_quota),
            ("WithoutStorage", self.without_storage),
            ("StorageClearedWhileThePageRuns", self.storage_cleared_while_the_page_runs),
            ("ClosedWhileTheSaveIsStored", self.closed_while_the_save_is_stored),
        ]
        only = os.environ.get("SHARED_DRIVE_CASES")
        if only:
            cases = [case for case in cases if case[0] in only.split(",")]
        results = webtest.in_parallel(lambda case: case[1](), cases, workers=3)
        for (name, _), result in zip(cases, results):
            with self.subTest(name):
                if isinstance(result, Exception):
                    raise result


if __name__ == "__main__":
    unittest.main()
