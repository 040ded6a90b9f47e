"""The prompt builder's cursor blinks on the page while the program sleeps: the page shows the
toggles by itself, at the native program's rate, and the program is woken only by input; after
a pointer move the program has the cursor as the page's toggles left it, and a key typed with the
cursor shown and with it hidden leaves the screen as the native program leaves it. The cursor's
state is read from the drawn frame and the page's toggles, since on a busy machine the program
may also blink the cursor itself, as the native program does on a slow one."""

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
    while nothing else happens (its cursor's toggles), and the main window before the first
    toggle and after it (the cursor hidden, then shown)."""
    steps = ["key Esc"]
    for tick in range(FOLLOWED_TICKS):
        steps += ["shot t%02d.png" % tick, "wait 1"]
    native = webtest.run_native("kivoran", steps, folder)
    shots = [native.shots.get("t%02d.png" % tick) for tick in range(FOLLOWED_TICKS)]
    if None in shots:
        raise AssertionError("the native program made no shot of every tick: " + native.errors)
    ticks = [tick for tick in range(1, FOLLOWED_TICKS) if shots[tick] != shots[tick - 1]]
    return ticks, [pngimage.decode(shots[0]), pngimage.decode(shots[ticks[0]])] if ticks else []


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

    def blinks(self, page, first):
        """The page's records of its blinks numbered first on, every one ended."""
        found = page.evaluate("doshostPage.blinks.filter(b => b.number >= %d)" % first)
        self.assertEqual([b["number"] for b in found], list(range(first, first + len(found))),
                         "the page keeps the records of the blinks since the first")
        self.assertTrue(all(b["toggles"] is not None for b in found[:-1]))
        return found

    def report(self, page):
        return page.evaluate("doshostPage.blinkReport()")

    def wait_toggles(self, page, count):
        """Waits until the page has shown at least that many toggles of the blink under way."""
        page.wait_for("doshostPage.blinkReport().then(r => r.blinking && r.toggles >= %d)"
                      % count, timeout=10, what="%d toggles shown by the page" % count)
        return self.report(page)["toggles"]

    def capture(self, page):
        """The picture on the page, in device pixels, and the toggles shown while it was taken
        (taken again when a toggle came meanwhile)."""
        box = page.evaluate("(() => { const r = document.getElementById('frame')"
                            ".getBoundingClientRect(); return [r.left, r.top, r.width,"
                            " r.height]; })()")
        for _ in range(5):
            before = self.report(page)["toggles"]
            picture = page.capture(*box)
            if self.report(page)["toggles"] == before:
                return before, picture
        self.fail("a toggle came while each picture was taken")

    def cursor_shown(self, frame, main_windows):
        """Whether the frame shows the cursor: its pixels where the native main window with the
        cursor hidden and with it shown differ are the shown one's."""
        hidden, shown = main_windows
        cells = [i for i, (p, q) in enumerate(zip(hidden.pixels, shown.pixels)) if p != q]
        state = {tuple(frame.pixels[i] for i in cells)}
        self.assertIn(state, ({tuple(hidden.pixels[i] for i in cells)},
                              {tuple(shown.pixels[i] for i in cells)}),
                      "the cursor's pixels are the native cursor's, hidden or shown")
        return state == {tuple(shown.pixels[i] for i in cells)}

    def type_after(self, page, parity, main_windows, capture=False):
        """Moves the pointer aside once the page has shown the toggles that leave the cursor
        shown (parity 1) or hidden (0), then types "a"; gives whether the cursor was shown when
        the key came, as the program must have it (what it drew, and the page's toggles of the
        blink the key ended; on a busy machine the program may also blink the cursor itself),
        the blink's period, its toggle times, and pictures shown at three toggle counts in a row
        when asked to take them."""
        # From the moment the page blinks the cursor the program sleeps until input (on a busy
        # machine it may have woken for a toggle of its own before).
        self.wait_toggles(page, 0)
        wakes = page.evaluate("doshostPage.wakes")
        blink = page.evaluate("doshostPage.blinks.at(-1)")
        shown_first = self.cursor_shown(page.canvas(drawn=True), main_windows)
        toggles = 1 if (shown_first + 1) % 2 == parity else 2
        pictures = []
        if capture:
            count, picture = self.capture(page)
            pictures.append(picture)
            while len(pictures) < 3:
                self.wait_toggles(page, count + 1)
                count, picture = self.capture(page)
                pictures.append(picture)
        self.wait_toggles(page, toggles)
        self.assertEqual(page.evaluate("doshostPage.wakes"), wakes,
                         "the program woke while its cursor blinked")
        times = self.report(page)["times"]
        webtest.perform(page, POINTER_ASIDE)
        webtest.settle(page)
        ended, after = self.blinks(page, blink["number"])[:2]
        self.assertEqual(ended["firstTick"], blink["firstTick"])
        # The program's toggles go on, after the pointer's move, on the page's schedule: the
        # next is the one the page would have shown next (or one after it, when the program
        # was slow enough to blink the cursor itself meanwhile).
        period = ended["periodTicks"]
        skipped = after["firstTick"] - ended["firstTick"] - ended["toggles"] * period
        self.assertTrue(skipped >= 0 and skipped % period == 0,
                        "the blink after the move: %s" % self.blinks(page, blink["number"]))
        self.wait_toggles(page, 0)
        before_key = self.blinks(page, blink["number"])[-1]
        drawn = page.canvas(drawn=True)
        if before_key["number"] == after["number"]:
            # The program drew the cursor as the page's toggles (and its own) had left it.
            self.assertEqual(self.cursor_shown(drawn, main_windows),
                             shown_first != ((ended["toggles"] + skipped // period) % 2 == 1),
                             "the cursor after the move: %s" % self.blinks(page, blink["number"]))
        # The key comes when the page shows the cursor as asked: a moment after a toggle.
        shown_now = self.cursor_shown(drawn, main_windows) != (self.report(page)["toggles"] % 2 == 1)
        if shown_now != (parity == 1):
            self.wait_toggles(page, self.report(page)["toggles"] + 1)
        page.key("a")
        webtest.settle(page)
        self.last_blinks = self.blinks(page, blink["number"])
        key_blink = [b for b in self.last_blinks if b["number"] == before_key["number"]][0]
        shown = self.cursor_shown(drawn, main_windows) != (key_blink["toggles"] % 2 == 1)
        return shown, period, times, pictures

    def test_the_page_blinks_the_cursor_and_a_key_finds_the_native_screen(self):
        folder = webtest.output_folder("blink")
        ticks, main_windows = native_toggle_ticks(folder)
        self.assertGreaterEqual(len(ticks), 3, "the native cursor blinks: %s" % ticks)
        period = ticks[1] - ticks[0]
        self.assertEqual(ticks[2] - ticks[1], period)
        tick_ms = 1000 / (1193182 / 65536)

        # A key typed after an odd and after an even number of toggles; on a busy machine a
        # toggle may come between the page's count and the key, so a parity not yet seen is
        # tried again.
        natives = {}
        for attempt in range(4):
            if len(natives) == 2:
                break
            parity = 1 if 1 not in natives else 0
            page = self.open_main_window()
            shown, page_period, times, pictures = self.type_after(page, parity, main_windows,
                                                                  capture=attempt == 0)
            with self.subTest(attempt=attempt, shown=shown):
                self.assertEqual(page_period, period, "the page's blink against the native one")
                if pictures:
                    # What the screen shows alternates: shown, toggled, shown again.
                    self.assertNotEqual(pictures[0], pictures[1])
                    self.assertEqual(pictures[0], pictures[2])
                    for before, after in zip(times, times[1:]):
                        self.assertLess(abs(after - before - period * tick_ms),
                                        period * tick_ms / 4, "between two toggles: %s" % times)
                # Only the cursor's state before the key shows after it: the native program is
                # given one toggle (the cursor shown) or two (hidden again).
                toggles = 1 if shown else 2
                native_folder = os.path.join(folder, "after-%d" % toggles)
                os.makedirs(native_folder, exist_ok=True)
                native = natives[toggles % 2] = native_typed_after(toggles, ticks, native_folder)
                # The frame the program drew, once it waits again: the page blinks on from it.
                drawn = page.canvas(drawn=True)
                difference = pngimage.first_difference(drawn, pngimage.decode(native))
                if difference:
                    with open(os.path.join(native_folder, "page-typed.png"), "wb") as f:
                        f.write(pngimage.encode(drawn))
                    self.fail("typed with the cursor %s (%s, the page's frame beside it): %s;"
                              " the page's blinks: %s"
                              % ("shown" if shown else "hidden", native_folder, difference,
                                 self.last_blinks))
        self.assertEqual(set(natives), {0, 1},
                         "keys typed with the cursor shown and with it hidden")
        self.assertNotEqual(natives[0], natives[1], "the toggles before the key show after it")

if __name__ == "__main__":
    unittest.main()
