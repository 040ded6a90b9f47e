"""The pages driven as a user drives them: real key and mouse events through the browser's
debugging protocol, no script, the page on the real clock (started at the fixed time). Each screen
on the way is checked against the native headless program given the same steps as a script."""

import os
import tempfile
import unittest

import cdp
import pngimage
import webtest
from test_pixels import swatch
from webtest import POINTER_ASIDE


def setUpModule():
    webtest.BrowserModule.start()


def tearDownModule():
    webtest.BrowserModule.stop()


def answer(i):
    """The i-th answer of a short survey: by digit key, every third one by a click on its
    button."""
    a = 1 + (i * 3) % 5
    if i % 3 == 0:
        return "click %d %d" % (16 + 5 + 16, 73 + 126 + 44 * (a - 1) + 13)
    return "key %d" % a


# The about box's Continue and the Survey Options' OK by mouse, twenty answers, then the End of
# Survey dialog's default button: the first page of the results.
SURVEY_TO_RESULTS = (["click 523 395", "click 422 208"] + [answer(i) for i in range(20)] +
                     ["key Enter", POINTER_ASIDE])

# The frame of the question's text in the survey window.
QUESTION_TEXT = (21, 78, 372, 185)

# A prompt typed and coloured with clicks on the swatches, then saved: Yes, and the notice that
# colours need ANSI.SYS. The Date code, on the page's clock started at the fixed time, shows the
# native date in the preview.
PROMPT_STEPS = ["key Esc", "type Hi ", "key Alt+D", "type >", swatch(4), swatch(9), "type $",
                "key Alt+S", "key Enter", "key Enter"]

# The marker line, then the PROMPT command with the colour sequence of the two clicks (blue on
# red), the Date code, the typed ">" as its code (a batch file would take it for a redirection)
# and the typed "$" doubled, each line ending in CR LF.
SAVED = b"REM   ********* Kivoran *********\r\nPROMPT $E[41;34mHi $D$G$$\r\n"


# The files a user brings from the computer into drive C: an AUTOEXEC.BAT with a prompt of its
# own and other lines, and a CONFIG.SYS that loads ANSI.SYS, so that a coloured prompt is saved
# without the notice that colours need it.
BROUGHT = {
    "AUTOEXEC.BAT": b"@ECHO OFF\r\nPATH C:\\DOS;C:\\\r\nPROMPT $P$G\r\nSET TEMP=C:\\TEMP\r\n",
    "CONFIG.SYS": b"FILES=30\r\nDEVICE=C:\\DOS\\ANSI.SYS\r\n",
}
# A coloured prompt saved over the brought one: Yes to the save, Yes to replacing its prompt.
REPLACE_STEPS = ["key Esc", "type Hi ", swatch(4), swatch(9), "key Alt+S", "key y", "key Enter",
                 POINTER_ASIDE]


class RealInputTest(unittest.TestCase):
    def open(self, program, downloads=None):
        page = webtest.BrowserModule.browser.new_page(downloads)
        self.addCleanup(page.close)
        page.navigate(webtest.page_address(webtest.BrowserModule.server, program))
        page.wait_ready()
        return page

    def test_a_short_survey_answered_by_keys_and_clicks_reaches_its_results(self):
        # Every screen on the way, pointer and all, is the native program's. The page's survey
        # starts at another second of the clock than the native one and draws other questions:
        # only their text may differ.
        folder = webtest.output_folder("input-survey")
        native = webtest.run_native_shooting_each_step("quorvane", SURVEY_TO_RESULTS, folder)
        downloads = tempfile.mkdtemp(prefix="downloads-", dir=folder)
        page = self.open("quorvane", downloads)
        webtest.follow(self, page, SURVEY_TO_RESULTS, native, ignore=QUESTION_TEXT)
        self.assertIsNone(page.exit_code())
        # The page's Screenshot button gives the screen as the native host shoots it.
        page.click_element("#screenshot")
        shot = pngimage.decode(cdp.wait_for_download(downloads, "*.png"))
        last = webtest.step_shot(len(SURVEY_TO_RESULTS) - 1)
        self.assertIsNone(pngimage.first_difference(shot, pngimage.decode(native.shots[last])))

    def test_a_prompt_built_by_keys_and_clicks_is_saved_downloaded_and_kept(self):
        folder = webtest.output_folder("input-prompt")
        native = webtest.run_native_shooting_each_step("kivoran", PROMPT_STEPS, folder)
        with open(os.path.join(folder, "c", "AUTOEXEC.BAT"), "rb") as f:
            self.assertEqual(f.read(), SAVED, "the native program's AUTOEXEC.BAT")

        downloads = tempfile.mkdtemp(prefix="downloads-", dir=folder)
        page = self.open("kivoran", downloads)
        webtest.follow(self, page, PROMPT_STEPS, native)
        self.assertEqual(page.drive_file("AUTOEXEC.BAT"), SAVED)
        page.click_element("#download-autoexec")
        self.assertEqual(cdp.wait_for_download(downloads, "AUTOEXEC.BAT"), SAVED)

        page.reload()
        page.wait_ready()
        self.assertEqual(page.drive_file("AUTOEXEC.BAT"), SAVED, "drive C after a reload")

    def test_files_brought_into_drive_c_are_the_ones_the_save_reads(self):
        folder = webtest.output_folder("input-brought")
        brought = os.path.join(folder, "brought")
        os.makedirs(brought)
        os.makedirs(os.path.join(folder, "c"))
        for name, content in BROUGHT.items():
            for place in (brought, os.path.join(folder, "c")):
                with open(os.path.join(place, name), "wb") as f:
                    f.write(content)
        native = webtest.run_native_shooting_each_step("kivoran", REPLACE_STEPS, folder)
        with open(os.path.join(folder, "c", "AUTOEXEC.BAT"), "rb") as f:
            saved = f.read()
        self.assertRegex(saved, rb"\r\nPROMPT \$E\[4\d;34mHi \r\n", "the native program's save")
        self.assertIn(b"SET TEMP=C:\\TEMP\r\n", saved, "the native program's save")

        page = self.open("kivoran")
        for selector, name in (("#upload-autoexec", "AUTOEXEC.BAT"),
                               ("#upload-config", "CONFIG.SYS")):
            page.choose_file(selector, os.path.join(brought, name))
            page.wait_for("document.getElementById('notice').textContent.includes(%r)" % name)
            self.assertEqual(page.drive_file(name), BROUGHT[name])
        # Without the CONFIG.SYS the page would ask about ANSI.SYS where the native run does not.
        webtest.follow(self, page, REPLACE_STEPS, native)
        page.wait_for("doshostPage.readDriveFile('AUTOEXEC.BAT').then(b => b.length === %d)"
                      % len(saved))
        self.assertEqual(page.drive_file("AUTOEXEC.BAT"), saved)

    def test_the_speakers_tones_reach_the_page_as_square_waves(self):
        # The first key lets the page make sound; the steps then play the program's tune.
        steps = ["key Esc", "key Backspace", "key Left", "key Alt+S", "key n"]
        native = webtest.run_native("kivoran", steps, webtest.output_folder("input-tones"))
        self.assertGreater(len(native.tones), 10, "the native program's tones")
        page = webtest.BrowserModule.browser.new_page()
        self.addCleanup(page.close)
        page.listen_to_tones()
        page.navigate(webtest.page_address(webtest.BrowserModule.server, "kivoran"))
        page.wait_ready()
        for step in steps:
            webtest.settle(page)
            webtest.perform(page, step)
        page.wait_for("window.heardTones.length >= %d" % len(native.tones), timeout=10)
        self.assertEqual(page.evaluate("window.heardTones"), native.tones)

    def test_the_browsers_shortcuts_are_the_programs_keys(self):
        # Help, the menu's letter, search, reload and closing the page's tab: the page takes each
        # from the browser, and the program gets them (F1 opens its help).
        page = self.open("kivoran")
        page.evaluate("window.stillHere = true; window.taken = [];"
                      " window.addEventListener('keydown', e => taken.push(e.defaultPrevented))")
        keys = ["Esc", "Alt+F", "Ctrl+F", "F5", "Ctrl+R", "F1"]
        for key in keys:
            webtest.settle(page)
            page.key(key)
        taken = page.evaluate("window.taken")  # the modifiers' own presses among them
        self.assertGreaterEqual(len(taken), len(keys))
        self.assertTrue(all(taken), "keys the browser would have acted on: %s" % taken)
        self.assertTrue(page.evaluate("window.stillHere"), "the page was not reloaded")
        folder = webtest.output_folder("input-shortcuts")
        native = webtest.run_native_shooting_each_step("kivoran", ["key " + k for k in keys],
                                                       folder)
        page.wait_canvas(pngimage.decode(native.shots[webtest.step_shot(len(keys) - 1)]))


if __name__ == "__main__":
    unittest.main()
