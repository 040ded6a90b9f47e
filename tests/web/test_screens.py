"""The survey's page as the devices people open it on show it, one browser for them all (each
case sets its window's metrics): a phone upright and sideways, a tablet, two desktops, a desktop
at 200 % zoom and one in full screen. On each the screen fills the page's free area at its 4:3
shape, the picture shown is the native program's screen scaled by the page's rule (a whole factor
of device pixels where one fits and fills at least 90 % of that, else the sharp bilinear
method), pixel for pixel, and a tap or a click where a button is shown presses that button.

The rule and the sharp bilinear scaling are written again here, from their description, and
applied to the native shot inside the browser (where decoding and comparing millions of pixels is
quick); the page's own scaling is not used for the comparison."""

import base64
import json
import math
import os
import unittest

import pngimage
import webtest
from webtest import POINTER_ASIDE

# name, CSS width and height, device pixel ratio, touch, full screen
DEVICES = [
    ("Phone", 390, 844, 3, True, False),
    ("PhoneSideways", 844, 390, 3, True, False),
    ("Tablet", 820, 1180, 2, True, False),
    ("Desktop", 1280, 800, 1, False, False),
    ("WideDesktop", 1920, 960, 1, False, False),
    # A 1280x800 window at 200 % zoom: half as many CSS pixels, each two device pixels.
    ("DesktopZoom200", 640, 400, 2, False, False),
    ("FullScreen", 1280, 800, 1, False, True),
]

# The about box's Continue, which opens the Survey Options dialog.
CONTINUE = (523, 395)
STEPS = ["shot start.png", "click %d %d" % CONTINUE, POINTER_ASIDE, "shot options.png"]

WHOLE_FACTOR_SHARE = 0.9

# The sharp bilinear picture of a 640x480 RGBA frame at width x height, in whole numbers: each
# output pixel's centre is mapped into the frame enlarged by the largest whole factor that fits
# (nearest neighbour), and the two enlarged pixels around it are mixed (bilinear), each channel
# (a * (256 - w) + b * w + 128) >> 8 with w the weight of the second out of 256, rounded.
REFERENCE = r"""
window.__reference = (frame, width, height) => {
  const factor = Math.max(1, Math.min(Math.floor(width / 640), Math.floor(height / 480)));
  const axis = (size, n) => {
    const big = size * factor, out = [];
    for (let o = 0; o < n; ++o) {
      const num = Math.max(0, (2 * o + 1) * big - n), den = 2 * n;
      const p = Math.floor(num / den), q = Math.min(p + 1, big - 1);
      const a = Math.floor(p / factor), b = Math.floor(q / factor);
      const w = a === b ? 0 : Math.round((num - p * den) * 256 / den);
      out.push([a, b, w]);
    }
    return out;
  };
  const xs = axis(640, width), ys = axis(480, height);
  const mix = (x, y, w) => Math.floor((x * (256 - w) + y * w + 128) / 256);
  const out = new Uint8ClampedArray(width * height * 4);
  const at = (x, y, c) => frame[(y * 640 + x) * 4 + c];
  for (let oy = 0; oy < height; ++oy) {
    const [ya, yb, wy] = ys[oy];
    for (let ox = 0; ox < width; ++ox) {
      const [xa, xb, wx] = xs[ox];
      for (let c = 0; c < 3; ++c) {
        const top = mix(at(xa, ya, c), at(xb, ya, c), wx);
        const bottom = mix(at(xa, yb, c), at(xb, yb, c), wx);
        out[(oy * width + ox) * 4 + c] = mix(top, bottom, wy);
      }
      out[(oy * width + ox) * 4 + 3] = 255;
    }
  }
  return out;
};
// The pixels of a PNG given as base64, as the browser decodes it without colour conversion.
window.__pixels = async (base64) => {
  const blob = await (await fetch('data:image/png;base64,' + base64)).blob();
  const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none',
                                                 premultiplyAlpha: 'none' });
  const c = new OffscreenCanvas(bitmap.width, bitmap.height);
  const g = c.getContext('2d');
  g.drawImage(bitmap, 0, 0);
  return { width: bitmap.width, height: bitmap.height,
           data: g.getImageData(0, 0, bitmap.width, bitmap.height).data };
};
// Whether the shot (a little larger than the picture) holds the wanted picture at some offset
// of a few device pixels; where the best offset first differs otherwise.
window.__holds = async (shotBase64, nativeBase64, width, height, sharp) => {
  const shot = await __pixels(shotBase64), frame = (await __pixels(nativeBase64)).data;
  let wanted;
  if (sharp) wanted = __reference(frame, width, height);
  else {
    const f = width / 640;
    wanted = new Uint8ClampedArray(width * height * 4);
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x)
        for (let c = 0; c < 4; ++c)
          wanted[(y * width + x) * 4 + c] = frame[(Math.floor(y / f) * 640 + Math.floor(x / f)) * 4 + c];
  }
  let best = null;
  for (let dy = 0; dy + height <= shot.height; ++dy)
    for (let dx = 0; dx + width <= shot.width; ++dx) {
      let first = null;
      for (let y = 0; y < height && !first; ++y)
        for (let x = 0; x < width; ++x) {
          const s = ((y + dy) * shot.width + x + dx) * 4, w = (y * width + x) * 4;
          if (shot.data[s] !== wanted[w] || shot.data[s + 1] !== wanted[w + 1] ||
              shot.data[s + 2] !== wanted[w + 2]) {
            first = { x, y, shown: Array.from(shot.data.slice(s, s + 3)),
                      wanted: Array.from(wanted.slice(w, w + 3)) };
            break;
          }
        }
      if (!first) return null;
      if (!best || first.y > best.y) best = Object.assign(first, { dx, dy });
    }
  return best || 'the shot is smaller than the picture';
};
"""


def expected_layout(room_width, room_height, ratio):
    """(sharp, device width, device height) of the screen for a free area in CSS pixels."""
    scale = min(room_width * ratio / 640, room_height * ratio / 480)
    factor = int(scale)
    if factor >= 1 and factor >= WHOLE_FACTOR_SHARE * scale:
        return False, 640 * factor, 480 * factor
    # At a whole ratio, a whole number of CSS pixels.
    step = ratio if ratio == int(ratio) else 1
    return True, int(640 * scale / step) * step, int(480 * scale / step) * step


def setUpModule():
    webtest.BrowserModule.start()


def tearDownModule():
    webtest.BrowserModule.stop()


# What the page's layout is measured from: the band's width and top, its padding, the key row
# (under the screen, or beside it on a short window), the window's height, and the picture.
MEASURE = """(() => {
  const band = document.getElementById('display'), row = document.getElementById('keyrow');
  const style = getComputedStyle(band), r = row.getBoundingClientRect();
  const beside = !row.hidden && getComputedStyle(row).position === 'absolute';
  const f = document.getElementById('frame').getBoundingClientRect();
  return { bandWidth: band.clientWidth, bandHeight: band.clientHeight,
           top: band.getBoundingClientRect().top + scrollY + parseFloat(style.paddingTop),
           bottom: parseFloat(style.paddingBottom), rowWidth: row.hidden || !beside ? 0 : r.width,
           rowHeight: row.hidden || beside ? 0 : r.height, windowHeight: innerHeight,
           full: document.fullscreenElement === band, ratio: devicePixelRatio,
           frame: [f.left + scrollX, f.top + scrollY, f.width, f.height] };
})()"""


class DeviceTest(unittest.TestCase):
    def show_on(self, device, native):
        name, width, height, ratio, touch, full = device
        page = webtest.BrowserModule.browser.new_page()
        self.addCleanup(page.close)
        page.set_metrics(width, height, ratio, touch)
        page.navigate(webtest.page_address(webtest.BrowserModule.server, "quorvane"))
        page.wait_ready()
        if full:
            page.click_element("#fullscreen")
            page.wait_for("document.fullscreenElement === document.getElementById('display')",
                          what="full screen")
            page.wait_for("innerWidth === %d && innerHeight === %d" % (width, height))
        page.evaluate("scrollTo(0, 0)")
        page.wait_canvas(pngimage.decode(native.shots["start.png"]))
        m = page.evaluate(MEASURE)
        room_width = m["bandWidth"] - m["rowWidth"]
        # Below the header the screen starts at a whole CSS pixel (all the ratios here are
        # whole numbers).
        top = math.ceil(m["top"] - 1e-6)
        room_height = (m["bandHeight"] - m["rowHeight"] if m["full"] else
                       m["windowHeight"] - top - m["bottom"] - m["rowHeight"])
        sharp, device_width, device_height = expected_layout(room_width, room_height, ratio)
        x, y, w, h = m["frame"]
        # The screen takes the largest size that fits, and so fills one way or the other.
        self.assertAlmostEqual(w * ratio, device_width, delta=0.5)
        self.assertAlmostEqual(h * ratio, device_height, delta=0.5)
        self.assertTrue(w >= 0.9 * room_width or h >= 0.9 * room_height,
                        "%.1f x %.1f in a free area of %.1f x %.1f" % (w, h, room_width,
                                                                      room_height))
        self.assertTrue(x >= -0.01 and x + w <= m["bandWidth"] + 0.01, "cut off: %s" % m)
        self.assertEqual(page.evaluate("doshostPage.screen.layout.sharp"), sharp)
        return page, (x, y, w, h), (sharp, device_width, device_height)

    def check_shown(self, page, device, box, layout, native, shot_name):
        """The picture shown is the native shot scaled by the rule."""
        name, ratio = device[0], device[3]
        x, y, w, h = box
        sharp, device_width, device_height = layout
        # The picture, with a device pixel or two of the band around it.
        margin = 2 / ratio
        left, top = max(0, x - margin), max(0, y - margin)
        shot = page.capture(left, top, x + w + margin - left, y + h + margin - top)
        page.evaluate(REFERENCE)
        difference = page.evaluate("__holds(%s, %s, %d, %d, %s)" % (
            json.dumps(base64.b64encode(shot).decode()),
            json.dumps(base64.b64encode(native.shots[shot_name]).decode()),
            device_width, device_height, json.dumps(sharp)), timeout=60)
        if difference:
            with open("%s/%s-%s-shown.png" % (native.folder, name, shot_name[:-4]), "wb") as f:
                f.write(shot)
            self.fail("%s: the picture shown is not the native %s scaled (%s x %s, %s): %s"
                      % (name, shot_name, device_width, device_height,
                         "sharp" if sharp else "whole", difference))

    def check_device(self, device, native):
        name, width, height, ratio, touch, full = device
        page, (x, y, w, h), layout = self.show_on(device, native)
        self.check_shown(page, device, (x, y, w, h), layout, native, "start.png")
        # Where the rule puts Continue, a finger or the mouse presses it.
        px = x + (CONTINUE[0] + 0.5) * w / 640
        py = y + (CONTINUE[1] + 0.5) * h / 480
        if touch:
            page.touch("touchStart", px, py)
            page.touch("touchEnd", px, py)
        else:
            for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
                page.connection.send("Input.dispatchMouseEvent", type=kind, x=px, y=py,
                                     button="none" if kind == "mouseMoved" else "left",
                                     buttons=1 if kind == "mousePressed" else 0,
                                     clickCount=0 if kind == "mouseMoved" else 1)
        webtest.settle(page)
        webtest.perform(page, POINTER_ASIDE)
        page.wait_canvas(pngimage.decode(native.shots["options.png"]))
        # The next screen is drawn over the first in the parts that changed: the picture shown
        # is still exact where those parts were redrawn alone.
        self.check_shown(page, device, (x, y, w, h), layout, native, "options.png")
        return name, page.evaluate("doshostPage.screen.layout")

    def test_each_device_shows_the_screen_large_scaled_by_the_rule_and_pressable(self):
        native = webtest.run_native("quorvane", STEPS, webtest.output_folder("screens"))
        self.assertEqual(sorted(native.shots), ["options.png", "start.png"], native.errors)
        sizes = []
        for device in DEVICES:
            with self.subTest(device[0]):
                sizes.append(self.check_device(device, native))
        with open("%s/sizes.json" % native.folder, "w") as f:
            json.dump(sizes, f, indent=1)


if __name__ == "__main__":
    unittest.main()


class PageKeysTest(unittest.TestCase):
    def open(self, program, *metrics):
        page = webtest.BrowserModule.browser.new_page()
        self.addCleanup(page.close)
        page.set_metrics(*metrics)
        page.navigate(webtest.page_address(webtest.BrowserModule.server, program))
        page.wait_ready()
        return page

    def test_the_screen_gives_the_keys_back_and_the_page_works_by_keyboard(self):
        folder = webtest.output_folder("screens-keys")
        native = webtest.run_native_shooting_each_step("kivoran", ["key Esc", "click 600 465",
                                                                  "key F1"], folder)
        page = self.open("kivoran", 1280, 800, 1)
        page.evaluate("window.taken = {}; window.addEventListener('keydown',"
                      " e => { taken[e.code] = e.defaultPrevented; })")
        focused = "document.activeElement.id"
        self.assertEqual(page.evaluate(focused), "frame")
        self.assertIn("has the keys", page.evaluate("document.getElementById('focus-note')"
                                                    ".textContent"))
        webtest.settle(page)
        page.key("Esc")
        page.wait_canvas(pngimage.decode(native.shots[webtest.step_shot(0)]))
        # Zoom and full screen stay the browser's while the screen has the keys.
        for key in ("Ctrl+=", "Ctrl+-", "Ctrl+0"):
            page.key(key)
        page.connection.send("Input.dispatchKeyEvent", type="rawKeyDown", key="F11", code="F11",
                             windowsVirtualKeyCode=122)
        page.connection.send("Input.dispatchKeyEvent", type="keyUp", key="F11", code="F11",
                             windowsVirtualKeyCode=122)
        taken = page.evaluate("taken")
        for code in ("Equal", "Minus", "Digit0", "F11"):
            self.assertFalse(taken.get(code, True), "%s was taken from the browser" % code)
        # F7 puts the focus on the page's first button; Tab goes on from there, Enter presses.
        page.key("F7")
        self.assertEqual(page.evaluate(focused), "keyboard")
        self.assertIn("Click or tap the screen", page.evaluate(
            "document.getElementById('focus-note').textContent"))
        visited = []
        for _ in range(4):
            page.key("Tab")
            visited.append(page.evaluate(focused))
        self.assertEqual(visited, ["fullscreen", "screenshot", "printout", "download-printout"])
        page.key("Enter")
        page.wait_for("document.getElementById('notice').textContent.includes('Nothing has been"
                      " printed')")
        page.key("Shift+Tab")
        page.key("Enter")
        self.assertEqual(page.evaluate("document.getElementById('printout-text').textContent"),
                         "(nothing printed yet)")
        taken = page.evaluate("taken")
        self.assertFalse(taken["Tab"], "Tab outside the screen is the page's")
        # A click gives the keys to the screen again: F1 is the program's help.
        page.click(600, 465)
        self.assertEqual(page.evaluate(focused), "frame")
        page.wait_canvas(pngimage.decode(native.shots[webtest.step_shot(1)]))
        webtest.settle(page)
        page.key("F1")
        page.wait_canvas(pngimage.decode(native.shots[webtest.step_shot(2)]))

    def test_zoom_changes_the_screens_size(self):
        page = self.open("quorvane", 1280, 800, 1)
        before = page.evaluate("doshostPage.screen.layout")
        # 200 % zoom: half the CSS pixels, each two device pixels; the page is not reloaded.
        page.set_metrics(640, 400, 2)
        page.wait_for("doshostPage.screen.layout.ratio === 2")
        after = page.evaluate("doshostPage.screen.layout")
        self.assertNotEqual((before["deviceWidth"], before["deviceHeight"]),
                            (after["deviceWidth"], after["deviceHeight"]))
        w = page.evaluate("document.getElementById('frame').getBoundingClientRect().width")
        self.assertAlmostEqual(w * 2, after["deviceWidth"], delta=0.5)

    def test_the_first_prompt_is_the_one_drive_cs_autoexec_sets(self):
        prompt = "$E[44;33mHello $P$G"
        folder = webtest.output_folder("screens-first-prompt")
        steps = ["key Esc", POINTER_ASIDE, "shot prompt.png"]
        native = webtest.run_native("kivoran", steps, folder, settings={"prompt": prompt})
        autoexec = os.path.join(folder, "AUTOEXEC.BAT")
        with open(autoexec, "wb") as f:
            f.write(b"@ECHO OFF\r\nPROMPT $P$G\r\nREM PROMPT $N$G\r\nSET PROMPT=" +
                    prompt.encode() + b"\r\nPATH C:\\DOS\r\n")
        page = self.open("kivoran", 1280, 800, 1)
        page.choose_file("#upload-autoexec", autoexec)
        page.wait_for("document.getElementById('notice').textContent.includes('AUTOEXEC.BAT')")
        page.reload()
        page.wait_ready()
        for step in steps[:2]:
            webtest.settle(page)
            webtest.perform(page, step)
        page.wait_canvas(pngimage.decode(native.shots["prompt.png"]))
