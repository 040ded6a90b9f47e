// The program's screen on the page: how large it is drawn, how it is drawn at that size, full
// screen, and which screen pixel a pointer is on. Load it before doshost.js, which makes one.
//
// The screen takes the largest size of its 4:3 shape that fits the page's free area: the width
// of the black band and the window's height below the page's header (the whole screen in full
// screen). Where a whole number of device pixels per screen pixel fits and fills at least 90 % of
// that size, every screen pixel is that many device pixels square (the 640x480 canvas enlarged by
// the browser, nearest neighbour). Elsewhere (phones, full screen on most monitors, zoom) the
// picture is drawn "sharp bilinear" into a canvas of the final size in device pixels: enlarged by
// the largest whole factor with nearest-neighbour pixels, then scaled to the final size with
// bilinear filtering, so that each screen pixel is a crisp square with at most one soft edge. The
// scaling is done here, in whole numbers, so that every browser shows the same pixels.
//
// The picture shown is drawn in a worker (this same script, started as one) on the shown
// canvas's offscreen side, so that a change (a blinking cursor) reaches the screen without the
// page's own rendering work; where a browser has no offscreen canvas the page draws it. The
// 640x480 canvas that holds the frame as the program drew it is not shown: it is what the page's
// screenshots are taken of.
'use strict';

(function () {
  const width = 640, height = 480;
  // A whole factor is used when it gives at least this share of the largest size that fits.
  const wholeFactorShare = 0.9;

  // Where output pixel o of n (the scaled size) takes its colour from along one axis of size
  // `size` enlarged by factor: the source pixels a and b and b's weight w out of 256, for each
  // output pixel, in whole-number arithmetic.
  function axisMap(size, n, factor) {
    const a = new Int32Array(n), b = new Int32Array(n), w = new Int32Array(n);
    const big = size * factor, den = 2 * n;
    for (let o = 0; o < n; ++o) {
      // The output pixel's centre in the enlarged picture's pixels, less half a pixel.
      const num = Math.max(0, (2 * o + 1) * big - n);
      const p0 = Math.floor(num / den);
      const p1 = Math.min(p0 + 1, big - 1);
      a[o] = Math.floor(p0 / factor);
      b[o] = Math.floor(p1 / factor);
      const frac = num - p0 * den;
      w[o] = a[o] === b[o] ? 0 : Math.floor((frac * 512 + den) / (2 * den));
    }
    return { a, b, w };
  }

  // Two canvas pixels (RGBA bytes as little-endian words) mixed, b weighing w of 256, each
  // channel rounded: (x * (256 - w) + y * w + 128) >> 8.
  function mix(x, y, w) {
    if (w === 0) return x;
    const v = 256 - w;
    const rb = ((((x & 0xFF00FF) * v + (y & 0xFF00FF) * w + 0x800080) >>> 8) & 0xFF00FF);
    const ga = (((((x >>> 8) & 0xFF00FF) * v + ((y >>> 8) & 0xFF00FF) * w + 0x800080) >>> 8) &
                0xFF00FF);
    return rb | (ga << 8);
  }

  // The sharp bilinear picture of the frame at outWidth x outHeight device pixels.
  class SharpScaler {
    constructor(outWidth, outHeight) {
      this.outWidth = outWidth;
      this.outHeight = outHeight;
      const factor = Math.max(1, Math.min(Math.floor(outWidth / width),
                                          Math.floor(outHeight / height)));
      this.columns = axisMap(width, outWidth, factor);
      this.rows = axisMap(height, outHeight, factor);
      this.image = new ImageData(outWidth, outHeight);
      this.out = new Uint32Array(this.image.data.buffer);
      this.rowA = new Uint32Array(outWidth);
      this.rowB = new Uint32Array(outWidth);
      this.rowsReached = reach(this.rows, height, outHeight);
      this.columnsReached = reach(this.columns, width, outWidth);
    }

    // Columns [left, right) of source row y scaled across into target.
    across(frame, y, target, left, right) {
      const { a, b, w } = this.columns;
      const at = y * width;
      for (let o = left; o < right; ++o) target[o] = mix(frame[at + a[o]], frame[at + b[o]], w[o]);
    }

    // Redraws the output pixels that source columns left .. left + columns - 1 of source rows
    // top .. top + rows - 1 reach (no other output pixel takes a colour from them); returns the
    // rectangle redrawn as [left, top, width, height].
    draw(frame, left, top, columns, rows) {
      const [x0, x1] = this.columnsReached(left, columns);
      const [from, to] = this.rowsReached(top, rows);
      const { a, b, w } = this.rows;
      let rowOfA = -1, rowOfB = -1;
      for (let o = from; o < to; ++o) {
        if (a[o] !== rowOfA) {
          if (a[o] === rowOfB) [this.rowA, this.rowB, rowOfB] = [this.rowB, this.rowA, -1];
          else this.across(frame, a[o], this.rowA, x0, x1);
          rowOfA = a[o];
        }
        const line = o * this.outWidth;
        if (w[o] === 0) {
          this.out.set(this.rowA.subarray(x0, x1), line + x0);
          continue;
        }
        if (b[o] !== rowOfB) {
          this.across(frame, b[o], this.rowB, x0, x1);
          rowOfB = b[o];
        }
        for (let x = x0; x < x1; ++x) this.out[line + x] = mix(this.rowA[x], this.rowB[x], w[o]);
      }
      return [x0, from, x1 - x0, to - from];
    }
  }

  // For one axis of a scale (axisMap's), a function of a band of source pixels [first, first +
  // count) that gives the band of output pixels taking a colour from them, as [from, to).
  function reach(map, size, n) {
    const firstOut = new Int32Array(size).fill(n), lastOut = new Int32Array(size).fill(-1);
    for (let o = 0; o < n; ++o) {
      for (const p of [map.a[o], map.b[o]]) {
        firstOut[p] = Math.min(firstOut[p], o);
        lastOut[p] = Math.max(lastOut[p], o);
      }
    }
    return (first, count) => {
      let from = n, to = 0;
      for (let p = first; p < first + count; ++p) {
        from = Math.min(from, firstOut[p]);
        to = Math.max(to, lastOut[p] + 1);
      }
      return [from, Math.max(from, to)];
    };
  }

  // Puts a rectangle of RGBA bytes, its rows one after another, into image at (left, top).
  function putRect(image, pixels, left, top, columns, rows) {
    if (left === 0 && columns === image.width) {
      image.data.set(pixels.subarray(0, columns * rows * 4), top * image.width * 4);
      return;
    }
    for (let r = 0; r < rows; ++r) {
      image.data.set(pixels.subarray(r * columns * 4, (r + 1) * columns * 4),
                     ((top + r) * image.width + left) * 4);
    }
  }

  // The clock that the page and its worker share, in milliseconds (each has a clock of its own
  // from its own start).
  function sharedNow() {
    return performance.timeOrigin + performance.now();
  }

  // Draws the frame on a canvas (or its offscreen side) as the layout says: at 640x480 for the
  // browser to enlarge by a whole factor, or sharp bilinear at the final size.
  class Painter {
    constructor(target) {
      this.target = target;
      this.context = target.getContext('2d', { alpha: false });
      this.image = new ImageData(width, height);
      this.frame = new Uint32Array(this.image.data.buffer).fill(0xFF000000);
      this.scaler = null;
      this.blinking = null;
      this.lastBlink = null;
    }

    setLayout(sharp, deviceWidth, deviceHeight) {
      this.scaler = sharp ? new SharpScaler(deviceWidth, deviceHeight) : null;
      this.target.width = sharp ? deviceWidth : width;
      this.target.height = sharp ? deviceHeight : height;
      this.context = this.target.getContext('2d', { alpha: false });
      this.draw(0, 0, width, height);
    }

    // A rectangle of the frame (RGBA bytes, its rows one after another) into the frame, then
    // onto the canvas: only what it reaches is drawn, so that the browser composites no more.
    rect(pixels, left, top, columns, rows) {
      // The program presents only once a blink has ended; a blink left running keeps what it
      // shows.
      if (this.blinking) this.endBlink(this.blinking.toggles);
      putRect(this.image, pixels, left, top, columns, rows);
      this.draw(left, top, columns, rows);
    }

    // A figure that blinks by itself while the program sleeps (a text cursor): the rectangle's
    // two pictures (RGBA bytes, rows one after another), shown toggled first at the shared
    // clock's time at, then in turn every periodMs, until endBlink.
    blink(shown, toggled, left, top, columns, rows, at, periodMs) {
      this.endBlink(this.blinking ? this.blinking.toggles : 0);
      const b = { pictures: [shown, toggled], left, top, columns, rows, at, periodMs,
                  toggles: 0, times: [], timer: null };
      this.blinking = b;
      const next = () => {
        b.timer = setTimeout(() => {
          ++b.toggles;
          b.times.push(sharedNow());
          if (b.times.length > 8) b.times.shift();
          this.showBlink(b, b.toggles % 2);
          next();
        }, Math.max(0, b.at + b.toggles * b.periodMs - sharedNow()));
      };
      next();
    }

    showBlink(b, phase) {
      putRect(this.image, b.pictures[phase], b.left, b.top, b.columns, b.rows);
      this.draw(b.left, b.top, b.columns, b.rows);
    }

    // The blink ends showing the figure as after that many toggles: what the program has drawn
    // by the next rectangle it presents.
    endBlink(toggles) {
      const b = this.blinking;
      if (!b) return;
      clearTimeout(b.timer);
      if (b.toggles % 2 !== toggles % 2) this.showBlink(b, toggles % 2);
      this.blinking = null;
      this.lastBlink = b;
    }

    // What the blink under way, or else the last one, has shown: its toggles and the shared
    // clock's time of the last few.
    blinkReport() {
      const b = this.blinking || this.lastBlink;
      return { blinking: !!this.blinking, toggles: b ? b.toggles : 0, times: b ? b.times : [] };
    }

    draw(left, top, columns, rows) {
      if (!this.scaler) {
        this.context.putImageData(this.image, 0, 0, left, top, columns, rows);
        return;
      }
      const [x, y, w, h] = this.scaler.draw(this.frame, left, top, columns, rows);
      if (w > 0 && h > 0) this.context.putImageData(this.scaler.image, 0, 0, x, y, w, h);
    }
  }

  // Started as a worker: the painter of the shown canvas's offscreen side.
  if (typeof document === 'undefined') {
    let painter = null;
    self.postMessage('started');
    self.onmessage = (e) => {
      const m = e.data;
      if (m.canvas) painter = new Painter(m.canvas);
      else if (m.layout) painter.setLayout(m.layout.sharp, m.layout.deviceWidth, m.layout.deviceHeight);
      else if (m.blink) {
        const b = m.blink;
        painter.blink(new Uint8ClampedArray(b.shown), new Uint8ClampedArray(b.toggled), b.left,
                      b.top, b.columns, b.rows, b.at, b.periodMs);
      } else if (m.endBlink !== undefined) painter.endBlink(m.endBlink);
      else if (m.report !== undefined) self.postMessage({ report: m.report, state: painter.blinkReport() });
      else painter.rect(new Uint8ClampedArray(m.rect), m.left, m.top, m.columns, m.rows);
    };
    return;
  }

  const parts = window.doshostParts = window.doshostParts || {};
  const scriptAddress = document.currentScript && document.currentScript.src;

  // At a whole device pixel ratio the sharp picture's size is a whole number of CSS pixels, so
  // that the browser lays it out exactly.
  function layout(roomWidth, roomHeight, ratio) {
    const scale = Math.max(0, Math.min(roomWidth * ratio / width, roomHeight * ratio / height));
    const factor = Math.floor(scale);
    if (factor >= 1 && factor >= wholeFactorShare * scale)
      return { factor, deviceWidth: width * factor, deviceHeight: height * factor };
    const step = Number.isInteger(ratio) ? ratio : 1;
    const size = (n) => Math.max(step, Math.floor(n * scale / step) * step);
    return { sharp: true, deviceWidth: size(width), deviceHeight: size(height) };
  }

  // The distance from a position in CSS pixels to the next one that falls on a whole device
  // pixel (a whole CSS pixel at a whole ratio, which the browser lays out exactly).
  function toWholePixel(position, ratio) {
    if (Number.isInteger(ratio)) return Math.ceil(position - 1e-6) - position;
    const device = Math.round(position * ratio * 64) / 64;
    return (Math.ceil(device) - device) / ratio;
  }

  // The painter of the shown canvas: in a worker where the browser can hand a canvas to one and
  // the worker starts, else on the page. A canvas handed over can no longer be drawn on the page,
  // so it is handed over only once the worker has said it runs; until one painter is chosen what
  // is presented waits in the frame (frameImage), which the chosen one starts from.
  function shownPainter(shown, frameImage) {
    let chosen = null, layout = null, blinking = null;
    function use(painter) {
      chosen = painter;
      if (layout) painter.setLayout(...layout);
      painter.rect(frameImage.data, 0, 0, width, height);
      if (blinking) painter.blink(...blinking);
    }
    const proxy = {
      setLayout(...args) {
        layout = args;
        if (chosen) chosen.setLayout(...args);
      },
      rect(...args) {
        if (chosen) chosen.rect(...args);
      },
      blink(...args) {
        blinking = args;
        if (chosen) chosen.blink(...args);
      },
      endBlink(toggles) {
        blinking = null;
        if (chosen) chosen.endBlink(toggles);
      },
      blinkReport() {
        return chosen ? chosen.blinkReport() : { blinking: false, toggles: 0, times: [] };
      },
    };
    if (scriptAddress && window.Worker && shown.transferControlToOffscreen) {
      try {
        const worker = new Worker(scriptAddress);
        const reports = new Map();
        let reportCount = 0;
        worker.onmessage = (e) => {
          if (e.data && e.data.report !== undefined) {
            reports.get(e.data.report)(e.data.state);
            reports.delete(e.data.report);
            return;
          }
          if (chosen) return;
          const offscreen = shown.transferControlToOffscreen();
          worker.postMessage({ canvas: offscreen }, [offscreen]);
          use({
            setLayout(sharp, deviceWidth, deviceHeight) {
              worker.postMessage({ layout: { sharp, deviceWidth, deviceHeight } });
            },
            rect(pixels, left, top, columns, rows) {
              const copy = pixels.slice(0, columns * rows * 4);
              worker.postMessage({ rect: copy.buffer, left, top, columns, rows }, [copy.buffer]);
            },
            blink(shownPixels, toggled, left, top, columns, rows, at, periodMs) {
              const a = shownPixels.slice(), b = toggled.slice();
              worker.postMessage({ blink: { shown: a.buffer, toggled: b.buffer, left, top, columns,
                                            rows, at, periodMs } }, [a.buffer, b.buffer]);
            },
            endBlink(toggles) {
              worker.postMessage({ endBlink: toggles });
            },
            blinkReport() {
              const id = ++reportCount;
              worker.postMessage({ report: id });
              return new Promise((resolve) => reports.set(id, resolve));
            },
          });
        };
        worker.onerror = () => {
          if (!chosen) use(new Painter(shown));
        };
        return proxy;
      } catch (e) { /* drawn on the page */ }
    }
    use(new Painter(shown));
    return proxy;
  }

  // band: the black band the screen is centred in (the element that goes full screen); frame:
  // the element that is exactly the drawn picture (it takes the focus and the pointer); canvas:
  // the 640x480 canvas, not shown, that holds the frame as the program drew it; shown: the
  // canvas of the picture shown.
  parts.screen = function (band, frame, canvas, shown) {
    const context = canvas.getContext('2d', { alpha: false });
    const frameImage = new ImageData(width, height);
    const painter = shownPainter(shown, frameImage);
    let current = null;

    function fullScreen() {
      return document.fullscreenElement === band;
    }

    // The free area in CSS pixels: the band's width, and the window's height below the band's
    // top in the page (so that the page's header stays in view) less the band's padding and the
    // key row under the screen (beside it on a short window, such as a phone held sideways); in
    // full screen the whole screen less the key row. Below the header the screen starts at the
    // next whole device pixel: a picture that started between two would be drawn blurred. Gives
    // [width, height, that start's distance below the band's padding].
    function room(ratio) {
      const row = band.querySelector('.keyrow');
      const shown = row && !row.hidden ? row.getBoundingClientRect() : null;
      const beside = shown && getComputedStyle(row).position === 'absolute';
      const rowWidth = beside ? shown.width : 0, rowHeight = shown && !beside ? shown.height : 0;
      const roomWidth = Math.max(0, band.clientWidth - rowWidth);
      if (fullScreen()) return [roomWidth, Math.max(0, band.clientHeight - rowHeight), 0];
      const style = getComputedStyle(band);
      const top = band.getBoundingClientRect().top + window.scrollY + parseFloat(style.paddingTop);
      const align = Math.max(0, toWholePixel(top, ratio));
      const below = parseFloat(style.paddingBottom) + rowHeight;
      return [roomWidth, Math.max(0, visibleHeight() - top - align - below), align];
    }

    // The window's height that shows the page, less an on-screen keyboard that covers part of
    // it, and unchanged by a pinch zoom.
    function visibleHeight() {
      const view = window.visualViewport;
      return view ? Math.min(window.innerHeight, view.height * view.scale) : window.innerHeight;
    }

    function fit() {
      const ratio = window.devicePixelRatio || 1;
      const [roomWidth, roomHeight, align] = room(ratio);
      const chosen = layout(roomWidth, roomHeight, ratio);
      chosen.ratio = ratio;
      const cssWidth = chosen.deviceWidth / ratio, cssHeight = chosen.deviceHeight / ratio;
      frame.style.width = cssWidth + 'px';
      frame.style.height = cssHeight + 'px';
      // Centred on whole device pixels, so that no picture pixel falls between two.
      const step = Number.isInteger(ratio) ? ratio : 1;
      const left = Math.floor((roomWidth * ratio - chosen.deviceWidth) / 2 / step) * step / ratio;
      const top = fullScreen()
        ? Math.floor((roomHeight * ratio - chosen.deviceHeight) / 2 / step) * step / ratio : align;
      frame.style.marginLeft = Math.max(0, left) + 'px';
      frame.style.marginTop = Math.max(0, top) + 'px';
      const same = current && !!current.sharp === !!chosen.sharp &&
        current.deviceWidth === chosen.deviceWidth && current.deviceHeight === chosen.deviceHeight;
      current = chosen;
      if (!same) painter.setLayout(!!chosen.sharp, chosen.deviceWidth, chosen.deviceHeight);
      page.layout = { sharp: !!chosen.sharp, factor: chosen.factor || null,
                      deviceWidth: chosen.deviceWidth, deviceHeight: chosen.deviceHeight,
                      ratio, roomWidth, roomHeight };
    }

    // A blinking figure that the page shows by itself while the program sleeps (the back end's
    // idleBlinking): the rectangle's pictures as the frame has it and toggled, the first toggle
    // firstMs from now, then one every periodMs. The frame keeps the picture as it is.
    let blinking = null;
    function blink(shownPixels, toggled, left, top, columns, rows, firstMs, periodMs) {
      const at = sharedNow() + firstMs;
      blinking = { toggled: toggled.slice(), left, top, columns, rows, at, periodMs };
      painter.blink(shownPixels.slice(), blinking.toggled, left, top, columns, rows, at, periodMs);
    }

    function endBlink(toggles) {
      blinking = null;
      painter.endBlink(toggles);
    }

    // The canvas of what the screen shows now, for the page's screenshots: the frame, with a
    // blinking figure toggled when an odd number of its toggles have come.
    function picture() {
      const toggles = blinking && sharedNow() >= blinking.at
        ? Math.floor((sharedNow() - blinking.at) / blinking.periodMs) + 1 : 0;
      if (toggles % 2 === 0) return canvas;
      const copy = document.createElement('canvas');
      copy.width = width;
      copy.height = height;
      const image = new ImageData(frameImage.data.slice(), width, height);
      putRect(image, blinking.toggled, blinking.left, blinking.top, blinking.columns,
              blinking.rows);
      copy.getContext('2d').putImageData(image, 0, 0);
      return copy;
    }

    // The rectangle of the frame that changed, columns x rows at (left, top), as RGBA bytes.
    function paint(pixels, left, top, columns, rows) {
      putRect(frameImage, pixels, left, top, columns, rows);
      context.putImageData(frameImage, 0, 0, left, top, columns, rows);
      painter.rect(pixels, left, top, columns, rows);
    }

    // The screen pixel under a point of the window; outside the picture, the nearest edge.
    function screenPoint(clientX, clientY) {
      const box = frame.getBoundingClientRect();
      const x = Math.floor((clientX - box.left) * width / box.width);
      const y = Math.floor((clientY - box.top) * height / box.height);
      return [Math.min(width - 1, Math.max(0, x)), Math.min(height - 1, Math.max(0, y))];
    }

    // Full screen, on a phone turned to landscape where the browser lets a page ask.
    function toggleFullScreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
        return;
      }
      if (!band.requestFullscreen) return;
      band.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        if (screen.orientation && screen.orientation.lock && matchMedia('(pointer: coarse)').matches)
          screen.orientation.lock('landscape').catch(() => {});
      }).catch(() => {});
    }

    // The window's size, an on-screen keyboard, the browser's zoom (a new device pixel ratio)
    // and full screen all change the size.
    window.addEventListener('resize', fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
    let ratioQuery = null;
    function watchRatio() {
      if (ratioQuery) ratioQuery.removeEventListener('change', onRatio);
      ratioQuery = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
      ratioQuery.addEventListener('change', onRatio);
    }
    function onRatio() {
      watchRatio();
      fit();
    }
    watchRatio();
    // In full screen a browser that can lock the keyboard hands the page the keys it otherwise
    // keeps (Ctrl+W, Ctrl+T, Esc: holding Esc leaves full screen there).
    document.addEventListener('fullscreenchange', () => {
      fit();
      if (fullScreen() && navigator.keyboard && navigator.keyboard.lock)
        navigator.keyboard.lock().catch(() => {});
      if (!document.fullscreenElement && screen.orientation && screen.orientation.unlock) {
        try { screen.orientation.unlock(); } catch (e) { /* not locked */ }
      }
    });

    // layout: how the screen is drawn now (for the tests and the figures).
    // blinkReport(): what the painter's blink has shown (a promise where a worker paints).
    const page = { fit, paint, blink, endBlink, picture, screenPoint, toggleFullScreen,
                   blinkReport: () => Promise.resolve(painter.blinkReport()), layout: null };
    return page;
  };
})();
