"""What a page says when it cannot start (opened from the disk, a program file missing from the
site, a damaged one), and both pages after one visit with the server gone: each runs its program
from the copy the page kept, and a new version of the site is seen on the next visit."""

import os
import shutil
import unittest

import cdp
import pngimage
import webtest
from webtest import POINTER_ASIDE


def setUpModule():
    webtest.check_site()
    webtest.BrowserModule.browser = cdp.Browser()


def tearDownModule():
    webtest.BrowserModule.browser.close()


def site_copy(name, change=None):
    """A copy of the site under the test's output folder, changed by change(folder)."""
    folder = os.path.join(webtest.output_folder("failures-" + name), "site")
    shutil.copytree(webtest.SITE, folder)
    if change:
        change(folder)
    return folder


def remove(file):
    return lambda folder: os.remove(os.path.join(folder, file))


def damage(file):
    def change(folder):
        with open(os.path.join(folder, file), "r+b") as f:
            f.seek(64)
            f.write(b"\xff" * 64)
    return change


# name, the change to the site, the file the message must name, a word it must hold
BROKEN_SITES = [
    ("MissingWasm", remove("kivoran.wasm"), "kivoran.wasm", "missing"),
    ("MissingScript", remove("kivoran.js"), "kivoran.js", "missing"),
    ("DamagedWasm", damage("kivoran.wasm"), "kivoran.wasm", "damaged"),
]


class FailureTest(unittest.TestCase):
    def open(self, address):
        page = webtest.BrowserModule.browser.new_page()
        self.addCleanup(page.close)
        page.navigate(address)
        return page

    def message(self, page):
        return page.wait_for("document.body.dataset.failure", 30, "a failure message")

    def test_a_page_opened_from_the_disk_says_to_use_a_web_server(self):
        page = self.open("file://" + os.path.join(webtest.SITE, "kivoran.html"))
        message = self.message(page)
        self.assertIn("web server", message)
        self.assertIn("kivoran.wasm", message)
        self.assertFalse(page.evaluate("document.getElementById('failure').hidden"))

    def test_a_missing_or_damaged_file_is_named(self):
        for name, change, file, word in BROKEN_SITES:
            with self.subTest(name):
                server = cdp.SiteServer(site_copy(name, change))
                self.addCleanup(server.close)
                message = self.message(self.open(server.url("kivoran.html")))
                self.assertIn(file, message)
                self.assertIn(word, message)


class OfflineTest(unittest.TestCase):
    def test_both_pages_run_with_the_server_gone_and_see_a_new_site_next_time(self):
        folder = site_copy("offline")
        server = cdp.SiteServer(folder)
        browser = webtest.BrowserModule.browser
        page = browser.new_page()
        self.addCleanup(page.close)
        page.navigate(server.url("quorvane.html"))
        page.wait_ready()
        # The site is kept once the service worker has taken it in; the page that installed it
        # came from the server, and every later load is the worker's.
        page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)",
                      what="a worker for the site")
        page.wait_for("caches.keys().then(k => Promise.all(k.map(n => caches.open(n)"
                      ".then(c => c.match('kivoran.wasm'))))).then(m => m.some(x => !!x))",
                      what="the site kept")
        # A new version of the site, seen on the next visit.
        changed = os.path.join(folder, "quorvane.html")
        with open(changed) as f:
            text = f.read()
        with open(changed, "w") as f:
            f.write(text.replace("</main>", "<p id='new-version'></p></main>"))
        # The server tells the time of a change to the second: a later one.
        later = os.stat(changed).st_mtime + 10
        os.utime(changed, (later, later))
        page.reload()
        page.wait_ready()
        self.assertTrue(page.evaluate("!!document.getElementById('new-version')"),
                        "the new version of the page")
        server.close()
        native = webtest.run_native("quorvane", ["key Esc", POINTER_ASIDE, "shot options.png"],
                                    webtest.output_folder("failures-offline-native"))
        for program, steps in (("quorvane", ["key Esc", POINTER_ASIDE]), ("kivoran", ["key Esc"])):
            with self.subTest(program):
                page.navigate(server.url(program + ".html"))
                page.wait_ready()
                for step in steps:
                    webtest.settle(page)
                    webtest.perform(page, step)
                if program == "quorvane":
                    page.wait_canvas(pngimage.decode(native.shots["options.png"]))
                else:
                    # The main window reads keys: the program runs.
                    webtest.settle(page)
                self.assertIsNone(page.evaluate("document.body.dataset.failure || null"))


if __name__ == "__main__":
    unittest.main()
