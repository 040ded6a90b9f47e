"""Both programs used to the end by touch alone on a phone (390x844 CSS pixels at ratio 3, a touch
screen and no mouse or keyboard): taps on the screen, the system's on-screen keyboard through the
page's text field, and the page's key row. Each screen on the way is the native program's after
the same steps (a tap as a click, typed text as keys)."""

import os
import time
import unittest

import pngimage
import webtest
from test_pixels import swatch
from test_input import QUESTION_TEXT

PHONE = (390, 844, 3)


def setUpModule():
    webtest.BrowserModule.start()


def tearDownModule():
    webtest.BrowserModule.stop()


def answer_tap(i):
    """A tap on the answer button of the i-th question of a short survey."""
    a = 1 + (i * 3) % 5
    return "click %d %d" % (37, 73 + 126 + 44 * (a - 1) + 13)


# The about box's Continue, the Survey Options' OK, twenty answers, then the End of Survey
# dialog's View the results.
SURVEY = (["click 523 395", "click 422 208"] + [answer_tap(i) for i in range(20)] +
          ["click 320 190"])

# The about box's Continue; a tap on the input pane (the page brings up the on-screen keyboard);
# text; the Date button; more text; two colours; the keyboard's Backspace takes the ">" back;
# "$"; then Save, Yes to the save, and Okay to the notice that colours need ANSI.SYS.
PROMPT = ["click 516 381", "click 300 300", "type Hi ", "click 44 249", "type >", swatch(4),
          swatch(9), "key Backspace", "type $", "click 473 412", "click 391 291", "click 318 309"]


def by_touch(page, step):
    """A step of a host script done by touch: a click is a tap, typed text is what the on-screen
    keyboard commits, Backspace is its Backspace, Esc is the page's key row."""
    kind, _, rest = step.partition(" ")
    if kind == "click":
        page.tap(*(int(v) for v in rest.split()))
    elif kind == "type":
        page.insert_text(rest)
    elif step == "key Backspace":
        page.soft_backspace()
    elif step == "key Esc":
        page.tap_element("#keyrow [data-code=Escape]")
    else:
        raise ValueError("no touch for the step %r" % step)


class TouchOnlyTest(unittest.TestCase):
    def open(self, program):
        page = webtest.BrowserModule.browser.new_page()
        self.addCleanup(page.close)
        page.set_metrics(*PHONE, touch=True)
        page.navigate(webtest.page_address(webtest.BrowserModule.server, program))
        page.wait_ready()
        return page

    def follow(self, page, steps, native, ignore=None, first=0):
        for i, step in enumerate(steps, first):
            webtest.settle(page)
            by_touch(page, step)
            name = webtest.step_shot(i)
            try:
                page.wait_canvas(pngimage.decode(native.shots[name]), ignore=ignore)
            except AssertionError as e:
                with open(os.path.join(native.folder, "page-" + name), "wb") as f:
                    f.write(pngimage.encode(page.canvas()))
                self.fail("after %r (%s in %s): %s" % (step, name, native.folder, e))

    def test_a_survey_taken_to_its_results_by_taps(self):
        native = webtest.run_native_shooting_each_step("quorvane", SURVEY,
                                                       webtest.output_folder("touch-survey"))
        page = self.open("quorvane")
        self.assertFalse(page.evaluate("document.getElementById('touch-note').hidden"),
                         "the page tells a touch user that tapping works")
        self.assertFalse(page.evaluate("document.getElementById('turn-note').hidden"),
                         "the page suggests turning the phone")
        self.follow(page, SURVEY, native, ignore=QUESTION_TEXT)

    def test_a_prompt_typed_coloured_edited_and_saved_by_touch(self):
        folder = webtest.output_folder("touch-prompt")
        native = webtest.run_native_shooting_each_step("kivoran", PROMPT, folder)
        with open(os.path.join(folder, "c", "AUTOEXEC.BAT"), "rb") as f:
            saved = f.read()
        self.assertIn(b"\r\nPROMPT $E[41;34mHi $D$$\r\n", saved, "the native program's save")
        page = self.open("kivoran")
        self.follow(page, PROMPT[:2], native)
        self.assertEqual(page.evaluate("document.activeElement.id"), "typing",
                         "a tap on the input pane brings up the on-screen keyboard")
        self.follow(page, PROMPT[2:], native, first=2)
        page.wait_for("doshostPage.readDriveFile('AUTOEXEC.BAT').then(b => b !== null)")
        self.assertEqual(page.drive_file("AUTOEXEC.BAT"), saved)

    def test_a_keyboard_that_composes_its_words_gives_each_change_once(self):
        # A keyboard with word suggestions composes: every change rewrites the word under way,
        # a Backspace within it shortens it, and the word is committed at its end.
        folder = webtest.output_folder("touch-composed")
        native = webtest.run_native_shooting_each_step("kivoran", PROMPT[:3], folder)
        page = self.open("kivoran")
        self.follow(page, PROMPT[:2], native)
        for word in ("H", "Hu", "H", "Hi"):
            page.connection.send("Input.imeSetComposition", text=word,
                                 selectionStart=len(word), selectionEnd=len(word))
        page.insert_text("Hi")
        page.insert_text(" ")
        webtest.settle(page)
        page.wait_canvas(pngimage.decode(native.shots[webtest.step_shot(2)]))

    def test_a_held_finger_holds_the_button_and_a_scroll_arrow_repeats(self):
        # The about box's Continue, then the Survey Options' Help: the help window.
        page = self.open("quorvane")
        for step in ("click 523 395", "click 421 286"):
            webtest.settle(page)
            by_touch(page, step)
        webtest.settle(page)
        # A finger held on the help's down arrow scrolls the text on and on, as a held button.
        px, py = page.screen_to_page(575, 393)
        seen = {page.signature()}
        page.touch("touchStart", px, py)
        deadline = time.monotonic() + 15
        while len(seen) < 5 and time.monotonic() < deadline:
            seen.add(page.signature())
        page.touch("touchEnd", px, py)
        self.assertGreaterEqual(len(seen), 5, "the text scrolled only %d times" % (len(seen) - 1))
        # Lifted, it stops.
        webtest.settle(page)
        still = page.signature()
        webtest.settle(page)
        self.assertEqual(page.signature(), still)


if __name__ == "__main__":
    unittest.main()
