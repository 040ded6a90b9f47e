"""The prompt builder's cursor blinks on the page while the program sleeps: the page shows the
toggles by itself, at the native program's rate, and the program is woken only by input; a key
typed after an odd and after an even number of those toggles leaves the screen as the native
program leaves it after as many toggles."""

import os
import unittest

import pngimage
import webtest
from webtest import POINTER_ASIDE

# Ticks the native program is followed through once its main window is up, a shot at each.
FOLLOWED_TICKS = 32


def setUpModule():
    webtest.BrowserModule.start()


def tearDownModule():
    webtest.BrowserModule.stop()


def native_toggle_ticks(folder):
    """The ticks after the about box's Esc at which the native program's main window changes
    while nothing else happens: its cursor's toggles."""
    steps = ["key Esc"]
    for tick in range(FOLLOWED_TICKS):
        steps += ["shot t%02d.png" % tick, "wait 1"]
    native = webtest.run_native("kivoran", steps, folder)
    shots = [native.shots.get("t%02d.png" % tick) for tick in range(FOLLOWED_TICKS)]
    if None in shots:
        raise AssertionError("the native program made no shot of every tick: " + native.errors)
    return [tick for tick in range(1, FOLLOWED_TICKS) if shots[tick] != shots[tick - 1]]


def native_typed_after(toggles, ticks, folder):
    """The native screen once the pointer has moved aside and "a" is typed after that many of
    the cursor's toggles (ticks: native_toggle_ticks)."""
    period = ticks[1] - ticks[0]
    wait = ticks[toggles - 1] + period // 2
    native = webtest.run_native("kivoran", ["key Esc", "wait %d" % wait, POINTER_ASIDE,
                                            "type a", "shot typed.png"], folder)
    if "typed.png" not in native.shots:
        raise AssertionError("the native program made no shot: " + native.errors)
    return native.shots["typed.png"]


class PageBlinkTest(unittest.TestCase):
    def open_main_window(self):
        page = webtest.BrowserModule.browser.new_page()
        self.addCleanup(page.close)
        page.navigate(webtest.page_address(webtest.BrowserModule.server, "kivoran"))
        page.wait_ready()
        webtest.settle(page)
        page.key("Esc")
        webtest.settle(page)
        return page

    def blinks(self, page, first, count):
        """The page's records of its blinks numbered first on, count of them."""
        found = page.evaluate("doshostPage.blinks.filter(b => b.number >= %d &&"
                              " b.number < %d)" % (first, first + count))
        self.assertEqual([b["number"] for b in found], list(range(first, first + count)))
        return found

    def report(self, page):
        return page.evaluate("doshostPage.blinkReport()")

    def wait_toggles(self, page, count):
        """Waits until the page has shown that many toggles of the blink under way."""
        page.wait_for("doshostPage.blinkReport().then(r => r.blinking && r.toggles >= %d)"
                      % count, timeout=10, what="%d toggles shown by the page" % count)
        shown = self.report(page)["toggles"]
        self.assertEqual(shown, count, "the page went past %d toggles before it was seen" % count)

    def capture_at(self, page, count):
        """The picture on the page once that many toggles are shown, in device pixels."""
        self.wait_toggles(page, count)
        box = page.evaluate("(() => { const r = document.getElementById('frame')"
                            ".getBoundingClientRect(); return [r.left, r.top, r.width,"
                            " r.height]; })()")
        picture = page.capture(*box)
        self.assertEqual(self.report(page)["toggles"], count,
                         "a toggle came while the picture was taken")
        return picture

    def type_after(self, page, toggles, capture=False):
        """Moves the pointer aside once the page has shown that many toggles, then types "a";
        gives the toggles the program caught up with, and the pictures shown at each count
        when asked to take them."""
        wakes = page.evaluate("doshostPage.wakes")
        blink = page.evaluate("doshostPage.blinks.at(-1)")
        pictures = [self.capture_at(page, n) for n in range(toggles + 1)] if capture else []
        self.wait_toggles(page, toggles)
        self.assertEqual(page.evaluate("doshostPage.wakes"), wakes,
                         "the program woke while its cursor blinked")
        times = self.report(page)["times"]
        webtest.perform(page, POINTER_ASIDE)
        webtest.settle(page)
        ended, after = self.blinks(page, blink["number"], 2)
        self.assertEqual(ended["firstTick"], blink["firstTick"])
        # The program's next toggle, after the pointer's move, is the one the page would have
        # shown next.
        self.assertEqual(after["firstTick"],
                         ended["firstTick"] + ended["toggles"] * ended["periodTicks"])
        page.key("a")
        webtest.settle(page)
        # The blink the move ended and the one the key's press ended.
        caught = sum(b["toggles"] for b in self.blinks(page, blink["number"], 2))
        return caught, ended["periodTicks"], times, pictures

    def test_the_page_blinks_the_cursor_and_a_key_finds_the_native_screen(self):
        folder = webtest.output_folder("blink")
        ticks = native_toggle_ticks(folder)
        self.assertGreaterEqual(len(ticks), 3, "the native cursor blinks: %s" % ticks)
        period = ticks[1] - ticks[0]
        self.assertEqual(ticks[2] - ticks[1], period)
        tick_ms = 1000 / (1193182 / 65536)

        caught, natives = {}, {}
        for toggles in (1, 2):
            page = self.open_main_window()
            count, page_period, times, pictures = self.type_after(page, toggles,
                                                                  capture=toggles == 2)
            with self.subTest(toggles=toggles):
                self.assertEqual(page_period, period, "the page's blink against the native one")
                if pictures:
                    # What the screen shows alternates: shown, toggled, shown again.
                    self.assertNotEqual(pictures[0], pictures[1])
                    self.assertEqual(pictures[0], pictures[2])
                    for before, after in zip(times, times[1:]):
                        self.assertLess(abs(after - before - period * tick_ms),
                                        period * tick_ms / 4, "between two toggles: %s" % times)
                native_folder = os.path.join(folder, "after-%d" % count)
                os.makedirs(native_folder, exist_ok=True)
                native = natives[count % 2] = native_typed_after(count, ticks, native_folder)
                # The frame the program drew, once it waits again: the page blinks on from it.
                drawn = page.canvas(drawn=True)
                difference = pngimage.first_difference(drawn, pngimage.decode(native))
                if difference:
                    with open(os.path.join(native_folder, "page-typed.png"), "wb") as f:
                        f.write(pngimage.encode(drawn))
                    self.fail("typed after %d toggles (%s, the page's frame beside it): %s"
                              % (count, native_folder, difference))
            caught[toggles] = count
        self.assertEqual({c % 2 for c in caught.values()}, {0, 1},
                         "keys typed after an odd and an even number of toggles: %s" % caught)
        self.assertNotEqual(natives[0], natives[1], "the toggles before the key show after it")


if __name__ == "__main__":
    unittest.main()
