"""Figures of the web build, measured in headless Chromium on this machine from a local server
(a benchmark, not a test): each program page's transfer size with all its files, plain and
gzip-compressed; the time from navigation to the first picture on the canvas; the CPU an idle
page uses over 10 s (on its about box, and the prompt builder's on its main window, where its
users spend their time), beside a blank page's and a bare page's whose timer wakes it twice a
second (what a page that woke for each blink of a cursor could cost at least); what presenting one changed row costs against a full frame; and what a
save of the prompt builder costs in the site's store (a tab of the profile, on the disk).

    /usr/bin/python3 tests/web/figures.py [SITE]     (default: build-web/site)
"""

import gzip
import json
import os
import statistics
import sys
import time
import urllib.parse

import cdp
import webtest

# Put into each page before its own scripts: the moment the first pixel reaches the canvas and
# the moment doshostPage.ready resolves, and every picture handed to a canvas (its rows, for a
# putImageData its pixels too, and how long the call took), so that what the page presents can be
# told apart from what it draws.
WATCH = r"""
(() => {
  const w = window.__figures = {presents: [], firstPixel: null, ready: null};
  const note = (rows, t0, pixels) =>
    w.presents.push({t: t0, rows: rows, pixels: pixels, ms: performance.now() - t0});
  const C2 = CanvasRenderingContext2D.prototype;
  const put = C2.putImageData;
  C2.putImageData = function (d, x, y, dx, dy, dw, dh) {
    const t0 = performance.now();
    const r = put.apply(this, arguments);
    const rows = arguments.length >= 7 ? Math.min(dh, d.height) : d.height;
    note(rows, t0, rows * (arguments.length >= 7 ? Math.min(dw, d.width) : d.width));
    return r;
  };
  const draw = C2.drawImage;
  C2.drawImage = function (img) {
    const t0 = performance.now();
    const r = draw.apply(this, arguments);
    note(arguments.length >= 9 ? arguments[8] : (arguments.length >= 5 ? arguments[4] :
         (img.height || 0)), t0);
    return r;
  };
  for (const GL of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!GL) continue;
    for (const name of ['texImage2D', 'texSubImage2D']) {
      const f = GL.prototype[name];
      GL.prototype[name] = function () {
        const t0 = performance.now();
        const r = f.apply(this, arguments);
        const a = arguments;
        note(name === 'texSubImage2D' && a.length >= 9 ? a[5] :
             (a.length >= 9 ? a[4] : (a[a.length - 1].height || 0)), t0);
        return r;
      };
    }
  }
  // The canvas is read only once the page has taken its own context, and only a 2-D one: a
  // context asked for first would be the page's too.
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind) {
    if (this.id === 'screen') w.kind = kind;
    return getContext.apply(this, arguments);
  };
  const look = () => {
    const c = document.getElementById('screen');
    if (w.ready === null && window.doshostPage && window.doshostPage.ready) {
      w.ready = -1;
      window.doshostPage.ready.then(() => { w.ready = performance.now(); });
    }
    if (c && w.firstPixel === null && w.kind && w.kind !== '2d') w.firstPixel = -1;
    if (c && w.firstPixel === null && w.kind === '2d') {
      try {
        const g = c.getContext('2d');
        const d = new Uint32Array(g.getImageData(0, 0, c.width, c.height).data.buffer);
        if (d.some(v => v !== 0)) w.firstPixel = performance.now();
      } catch (e) { w.firstPixel = -1; }
    }
    if (w.firstPixel === null || w.ready === null || w.ready === -1) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})();
"""


def loaded_files(page, url):
    """The site's files the page fetched while it loaded, as paths under the site."""
    page.connection.send("Network.enable")
    page.connection.send("Network.setCacheDisabled", cacheDisabled=True)
    page.navigate(url)
    page.wait_ready()
    time.sleep(1)  # what the page fetches once it runs
    paths = set()
    while not page.connection._events.empty():
        event = page.connection._events.get()
        if event.get("method") == "Network.responseReceived":
            response = event["params"]["response"]
            address = urllib.parse.urlparse(response["url"])
            # A file the site lacks (the browser's own look for favicon.ico) is no transfer.
            if address.scheme.startswith("http") and response["status"] == 200:
                paths.add(urllib.parse.unquote(address.path).lstrip("/") or "index.html")
    return sorted(paths)


def transfer_size(browser, server, program):
    page = browser.new_page()
    try:
        files = loaded_files(page, server.url(program + ".html"))
    finally:
        page.close()
    plain = packed = 0
    for f in files:
        with open(os.path.join(webtest.SITE, f), "rb") as data:
            body = data.read()
        plain += len(body)
        packed += len(gzip.compress(body, 9))
    return files, plain, packed


def first_picture(browser, server, program, loads=5):
    """Milliseconds from navigation start to the first pixel seen on the canvas, to ready, and
    to the page's own record of its first frame (doshostPage.firstFrameMs, None when the page
    keeps none), each the median of cold loads (each in a fresh context)."""
    pixels, readies, own = [], [], []
    for _ in range(loads):
        page = browser.new_page()
        try:
            page.connection.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
            page.navigate(server.url(program + ".html"))
            page.wait_for("window.__figures && __figures.firstPixel !== null &&"
                          " __figures.ready > 0", 30, "the first picture")
            pixels.append(page.evaluate("__figures.firstPixel"))
            readies.append(page.evaluate("__figures.ready"))
            own.append(page.evaluate("doshostPage.firstFrameMs"))
        finally:
            page.close()
    own = [v for v in own if v is not None]
    return (statistics.median(pixels), statistics.median(readies),
            statistics.median(own) if own else None)


def cpu_seconds(pids):
    """CPU time the processes have used, from the scheduler's nanosecond count (the clock-tick
    count of /proc/PID/stat is a tenth of a percent of ten seconds: too coarse here)."""
    total = 0.0
    for pid in pids:
        try:
            with open("/proc/%d/schedstat" % pid) as f:
                total += int(f.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            pass
    return total


def idle_cpu(address, seconds=10, keys=()):
    """The share of one core the renderers, and the whole browser, use while the page at the
    address waits for input, over seconds, once the keys have been given (each once the
    program waits for input); a browser of its own, so that nothing else runs in it. Also the
    program's wake-ups a second (its waits that ended) over the same time."""
    browser = cdp.Browser()
    try:
        page = browser.new_page()
        page.navigate(address)
        if not address.startswith("data:"):
            page.wait_ready()
            for key in keys:
                webtest.settle(page)
                page.key(key)
            page.evaluate("(() => { window.__wakes = 0; const d = Module.doshost;"
                          " const sleep = d.sleep; d.sleep = function (ms, resume) {"
                          " return sleep.call(this, ms, () => { ++window.__wakes; resume(); }); };"
                          " })()")
        time.sleep(2)  # start-up work done
        renderers = browser.renderer_pids()
        everything = list(browser.processes())
        r0, a0, t0 = cpu_seconds(renderers), cpu_seconds(everything), time.monotonic()
        time.sleep(seconds)
        r1, a1, t1 = cpu_seconds(renderers), cpu_seconds(everything), time.monotonic()
        wakes = None if address.startswith("data:") else page.evaluate("window.__wakes")
        page.close()
        result = (100 * (r1 - r0) / (t1 - t0), 100 * (a1 - a0) / (t1 - t0))
        return result if not keys else result + (wakes / (t1 - t0 + 2),)
    finally:
        browser.close()


def presenting(browser, server):
    """What the prompt builder's page presents for a blink of its cursor (a few rows) and for
    a whole new screen, and what a one-row and a full-frame putImageData cost in this browser."""
    page = browser.new_page()
    try:
        page.connection.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        page.navigate(server.url("kivoran.html"))
        page.wait_ready()
        time.sleep(0.5)
        page.evaluate("__figures.presents = []")
        page.key("Esc")  # the about box goes: the main window is drawn whole
        time.sleep(0.5)
        opening = page.evaluate("__figures.presents")
        page.evaluate("__figures.presents = []")
        time.sleep(3)  # the cursor blinks
        blinking = page.evaluate("__figures.presents")
        cost = page.evaluate("""(() => {
          const c = document.createElement('canvas'); c.width = 640; c.height = 480;
          const g = c.getContext('2d'), full = g.createImageData(640, 480);
          const time = (rows, n) => { const d = g.createImageData(640, rows);
            const t0 = performance.now();
            for (let i = 0; i < n; ++i) { d.data[i % d.data.length] = i; g.putImageData(d, 0, i % (480 - rows + 1)); }
            g.getImageData(0, 0, 1, 1); return (performance.now() - t0) / n; };
          time(480, 20); time(1, 200);
          return {full: time(480, 200), row: time(1, 2000)}; })()""")
        return opening, blinking, cost
    finally:
        page.close()


# Put into the prompt builder's page once it is ready: when each key went down, and when each call
# of the program to drive C's store began and ended.
WATCH_DRIVE = r"""
(() => {
  const w = window.__drive = {keys: [], calls: []};
  addEventListener('keydown', () => w.keys.push(performance.now()));
  const drive = Module.doshost.drive;
  for (const name of Object.keys(drive)) {
    const call = drive[name];
    if (typeof call !== 'function') continue;
    drive[name] = (...args) => {
      const entry = {name, start: performance.now(), end: null};
      w.calls.push(entry);
      const result = call(...args);
      Promise.resolve(result).then(() => { entry.end = performance.now(); });
      return result;
    };
  }
  return true;
})()
"""

# The user's AUTOEXEC.BAT of 20 KB that the second kind of save replaces a prompt in.
BIG_AUTOEXEC = ("@ECHO OFF\r\nPATH C:\\DOS\r\nPROMPT $P$G\r\n" +
                "".join("SET TOOL%03d=C:\\TOOLS\\PACKAGE%03d\\BIN\r\n" % (i, i)
                        for i in range(560)))


def save_cost(browser, saves=5):
    """What a save of the prompt builder costs in the store, each figure the median of saves:
    for a new AUTOEXEC.BAT and for one over the user's 20 KB AUTOEXEC.BAT, the milliseconds
    from the last key (the save's Yes, the Replace box's Yes) to the save's end, which include
    the program's own showing of the pressed button; of them, the time from the save's first
    call to the store after that key to its end (the drive's lock, the writable-disk probe, the
    clean-up, the new file, its replace: the store's part), and how many calls it made; and the
    time the page asks before it is closed (from its first change to the end)."""
    server = cdp.SiteServer(webtest.SITE)
    page = browser.new_tab()
    try:
        page.navigate(server.url("kivoran.html"))
        page.wait_ready()
        page.evaluate(WATCH_DRIVE)
        webtest.settle(page)
        page.key("Esc")

        def save(keys, old=None):
            if old is not None:
                page.evaluate("DriveStore.write(DriveStore.root + '/AUTOEXEC.BAT',"
                              " new TextEncoder().encode(%s)).then(() => true)" % json.dumps(old))
            else:
                page.evaluate("DriveStore.remove(DriveStore.root + '/AUTOEXEC.BAT')"
                              ".then(() => true)")
            for key in keys:
                webtest.settle(page)
                if key == keys[-1]:
                    page.evaluate("__drive.calls = []; __drive.keys = []; true")
                page.key(key)
            page.wait_for("__drive.calls.some(c => c.name === 'unlock' && c.end !== null)")
            webtest.settle(page)
            calls, keys_down = page.evaluate("[__drive.calls, __drive.keys]")
            end = [c for c in calls if c["name"] == "unlock"][-1]["end"]
            changes = [c["start"] for c in calls if c["name"] in ("write", "move")]
            return {"from the key": end - keys_down[0], "in the store": end - calls[0]["start"],
                    "calls": len(calls), "guarded": end - (changes[0] if changes else end)}

        runs = {"new": [], "replacing": []}
        for _ in range(saves):
            runs["new"].append(save(["a", "Alt+S", "y"]))
            runs["replacing"].append(save(["a", "Alt+S", "y", "Enter"], BIG_AUTOEXEC))
        return {kind: {name: statistics.median(r[name] for r in results) for name in results[0]}
                for kind, results in runs.items()}
    finally:
        page.close()
        server.close()


def rows_of(presents):
    return sum(p["rows"] for p in presents), sum(p["ms"] for p in presents)


def main():
    if len(sys.argv) > 1:
        webtest.SITE = os.path.abspath(sys.argv[1])
    webtest.check_site()
    server = cdp.SiteServer(webtest.SITE)
    browser = cdp.Browser()
    figures = {}
    try:
        # What the headless browser costs with a page that does nothing at all: the part of
        # each page's figure that is not the page's.
        blank_renderer, blank_whole = idle_cpu("data:text/html,<canvas width=640 height=480>")
        figures["blank page"] = {"idle renderer %": blank_renderer, "idle browser %": blank_whole}
        print("a blank page idle over 10 s: renderer %.3f%% of a core, whole browser %.3f%%"
              % (blank_renderer, blank_whole))
        timer_renderer, timer_whole = idle_cpu("data:text/html,<canvas width=640 height=480>"
                                               "</canvas><script>setInterval(() => {}, 500)"
                                               "</script>")
        figures["bare timer page"] = {"idle renderer %": timer_renderer,
                                      "idle browser %": timer_whole}
        print("a bare page whose timer wakes it twice a second, idle over 10 s: renderer %.3f%%"
              " of a core, whole browser %.3f%%; over a blank page's %+.3f%% and %+.3f%%"
              % (timer_renderer, timer_whole, timer_renderer - blank_renderer,
                 timer_whole - blank_whole))
        for program in webtest.PROGRAMS:
            files, plain, packed = transfer_size(browser, server, program)
            pixel, ready, own = first_picture(browser, server, program)
            renderer, whole = idle_cpu(server.url(program + ".html"))
            figures[program] = {"files": files, "plain": plain, "gzip": packed,
                                "first pixel ms": pixel, "ready ms": ready,
                                "page's first frame ms": own,
                                "idle renderer %": renderer, "idle browser %": whole}
            print("%s.html: %d files, %.1f KB plain, %.1f KB gzip (goal under 250 KB)"
                  % (program, len(files), plain / 1024, packed / 1024))
            print("  %s" % " ".join(files))
            print("  first picture on the canvas %s ms after navigation by the page's record,"
                  " first pixel seen at %.0f ms, ready at %.0f ms (goal under 300 ms)"
                  % ("no" if own is None else "%.0f" % own, pixel, ready))
            print("  idle over 10 s: renderer %.3f%% of a core, whole browser %.3f%%; over a"
                  " blank page's %+.3f%% and %+.3f%% (goal under 0.1%%)"
                  % (renderer, whole, renderer - blank_renderer, whole - blank_whole))
        # Where a user of the prompt builder spends the time: its main window, the cursor
        # blinking.
        renderer, whole, wakes = idle_cpu(server.url("kivoran.html"), keys=["Esc"])
        figures["kivoran main window"] = {"idle renderer %": renderer, "idle browser %": whole,
                                          "wake-ups a second": wakes}
        print("kivoran.html, its main window idle over 10 s: renderer %.3f%% of a core, whole"
              " browser %.3f%%; over a blank page's %+.3f%% and %+.3f%% (goal under 0.1%%);"
              " %.1f wake-ups of the program a second"
              % (renderer, whole, renderer - blank_renderer, whole - blank_whole, wakes))
        opening, blinking, cost = presenting(browser, server)
        rows, ms = rows_of(opening)
        print("kivoran.html presents: the main window drawn whole: %d rows in %d calls, %.2f ms"
              % (rows, len(opening), ms))
        rows, ms = rows_of(blinking)
        pixels = sum(p.get("pixels") or 0 for p in blinking)
        print("  3 s of a blinking cursor, which the page blinks by itself while the program"
              " sleeps: the program presented %d rows in %d calls (%.1f rows a call), %d pixels"
              " (%.0f a call), %.2f ms"
              % (rows, len(blinking), rows / max(1, len(blinking)), pixels,
                 pixels / max(1, len(blinking)), ms))
        print("putImageData in this browser: one 640-pixel row %.4f ms, a full 640x480 frame"
              " %.4f ms (%.0fx)" % (cost["row"], cost["full"], cost["full"] / cost["row"]))
        figures["presents"] = {"opening": opening, "blinking": blinking, "putImageData": cost}
        saves = save_cost(browser)
        for kind, what in (("new", "a new AUTOEXEC.BAT, from the save's Yes"),
                           ("replacing", "over a 20 KB AUTOEXEC.BAT, from the Replace box's Yes")):
            f = saves[kind]
            print("a save of %s: %.1f ms, of them %.1f ms in the store (%d calls), %.1f ms with"
                  " the page asking before it is closed"
                  % (what, f["from the key"], f["in the store"], f["calls"], f["guarded"]))
        figures["save"] = saves
    finally:
        browser.close()
        server.close()
    os.makedirs(webtest.OUTPUT, exist_ok=True)
    with open(os.path.join(webtest.OUTPUT, "figures.json"), "w") as f:
        json.dump(figures, f, indent=1)


if __name__ == "__main__":
    main()
