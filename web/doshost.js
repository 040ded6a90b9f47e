// The page's half of the browser back end (host/web/WebBackend.cpp, host/web/BrowserDosDrive.cpp),
// shared by both program pages. It turns the page's address into the program's settings and
// arguments, answers the program's calls to drive C from the site's store (driveStore.js),
// queues the keyboard and mouse events for the program and wakes it when one comes or its wait
// is over, paints the rows it presents, plays the speaker, collects the printout and the script's
// screenshots, and says when the program has ended. The screen's size and drawing
// (pagescreen.js), the keyboard and pointer (pageinput.js) and typing on a touch screen
// (pagetyping.js) are parts of their own, loaded before this script, as is driveStore.js; the
// program's own script is loaded after it (pageload.js), into the Module this script makes.
'use strict';

(function () {
  const program = document.body.dataset.program; // "quorvane", "kivoran"
  const title = document.title;
  const params = new URLSearchParams(location.search);
  const script = params.get('script');
  const scripted = script !== null;
  const silent = params.get('sound') === 'silent';

  const width = 640, height = 480;
  // Drive C, kept in the browser's storage across visits (driveStore.js); a page that keeps no
  // drive C (the survey's) loads no store.
  const store = window.DriveStore || null;
  const hostFolder = '/doshost';   // the page's own files: script, printout, screenshots
  const printerFile = hostFolder + '/PRN.TXT';
  const shotsFolder = hostFolder + '/shots';

  const band = document.getElementById('display');
  const frame = document.getElementById('frame');
  const canvas = document.getElementById('screen');
  const statusLine = document.getElementById('status'); // says when the program has ended
  const notice = document.getElementById('notice');      // what the page's buttons did
  const driveWarning = document.getElementById('drive-warning'); // drive C cannot be kept
  const driveWait = document.getElementById('drive-wait');       // what waits for a save
  const restartButton = document.getElementById('restart');
  const shots = document.getElementById('doshost-shots');

  let FS = null;
  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });

  // --- the program's waits -------------------------------------------------------------------

  const events = [];
  let waker = null;
  let timer = null;

  // Resumes the program where its wait stopped.
  function wake() {
    if (!waker) return;
    if (timer !== null) clearTimeout(timer);
    timer = null;
    const resume = waker;
    waker = null;
    ++page.wakes;
    try {
      resume();
    } catch (e) {
      // The program ended inside the resumed code: onExit has been told already.
      if (!(e && e.name === 'ExitStatus')) throw e;
    }
  }

  function queue(event) {
    if (scripted) return; // a script is the only input of a scripted run
    events.push(event);
    wake();
  }

  const eventTypes = { keyDown: 1, keyUp: 2, pointer: 3, button: 4 };

  let blinksHandedOver = 0;

  // --- sound ---------------------------------------------------------------------------------

  let audio = null, oscillator = null, toneHz = 0;

  // Browsers let a page make sound only after the user's first key or click.
  function startAudio() {
    if (audio || silent || !window.AudioContext) return;
    audio = new AudioContext();
    if (toneHz) tone(toneHz); else audio.suspend();
  }

  // The speaker: a square wave at hz, or quiet with 0. A quiet page suspends its audio, which
  // then costs nothing.
  function tone(hz) {
    toneHz = hz;
    if (!audio) return;
    if (hz > 0) {
      if (!oscillator) {
        oscillator = audio.createOscillator();
        oscillator.type = 'square';
        const gain = audio.createGain();
        gain.gain.value = 0.1;
        oscillator.connect(gain).connect(audio.destination);
        oscillator.start();
      }
      oscillator.frequency.setValueAtTime(hz, audio.currentTime);
      audio.resume();
    } else if (oscillator) {
      oscillator.stop();
      oscillator.disconnect();
      oscillator = null;
      audio.suspend();
    }
  }

  // --- the screen and its input -------------------------------------------------------------

  const screen = window.doshostParts.screen(band, frame, canvas, document.getElementById('shown'));
  const input = window.doshostParts.input({
    frame, typingField: document.getElementById('typing'), queue, eventTypes, startAudio, screen,
    screenshot: downloadScreenshot, focusNote: document.getElementById('focus-note') });
  const typing = window.doshostParts.typing({
    frame, field: document.getElementById('typing'), input, screen,
    keyboardButton: document.getElementById('keyboard'),
    keyRow: document.getElementById('keyrow'), typingArea: document.body.dataset.typingArea,
    touchNote: document.getElementById('touch-note'), turnNote: document.getElementById('turn-note') });

  function paint(pixels, left, top, columns, rows) {
    screen.paint(pixels, left, top, columns, rows);
    page.paintedRows += rows;
    if (resolveReady) {
      page.firstFrameMs = performance.now();
      resolveReady();
      resolveReady = null;
    }
  }

  function download(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  let screenshotCount = 0;
  function downloadScreenshot() {
    const number = String(++screenshotCount).padStart(3, '0');
    screen.picture().toBlob((blob) => download(`${program}-${number}.png`, blob), 'image/png');
  }

  // --- files -------------------------------------------------------------------------------

  function under(path, folder) {
    return typeof path === 'string' && path.startsWith(folder + '/');
  }

  function base64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function shotWritten(path) {
    const image = document.createElement('img');
    image.className = 'doshost-shot';
    image.dataset.name = path.slice(shotsFolder.length + 1);
    image.src = 'data:image/png;base64,' + base64(FS.readFile(path));
    shots.appendChild(image);
  }

  // Every file closed after writing: the script's screenshots are shown.
  function watchShots() {
    const close = FS.close;
    FS.close = function (stream) {
      const path = stream.path;
      const wrote = (stream.flags & 3) !== 0;
      const result = close.apply(this, arguments);
      if (wrote && under(path, shotsFolder)) shotWritten(path);
      return result;
    };
  }

  // --- drive C -------------------------------------------------------------------------------

  // Why a change of drive C failed, as the page says it.
  function storeFailure(status) {
    const s = store.status;
    if (status === s.full) return 'the browser\'s storage for this site is full';
    if (status === s.notReady) return 'the browser\'s storage cannot be opened';
    return 'the browser\'s storage failed to keep it';
  }

  // What waits for a save of this page or of another page of the site, in the order it began
  // to wait, each with what the page says of it; the first is shown, and is the test's
  // doshostPage.waiting.
  const waits = [];
  function showWaits() {
    page.waiting = waits.length ? waits[0].what : null;
    driveWait.textContent = waits.length ? waits[0].text : '';
    driveWait.hidden = waits.length === 0;
  }

  // The function the store calls when what must wait; the wait is over at waitOver(what).
  function waitingFor(what) {
    return () => {
      waits.push({ what, text: store.locked()
        ? `${what} waits until the save under way on this page has ended.`
        : `${what} waits until a save on another page of this site has ended.` });
      showWaits();
    };
  }

  function waitOver(what) {
    const at = waits.findIndex((w) => w.what === what);
    if (at >= 0) waits.splice(at, 1);
    showWaits();
  }

  // A file of drive C as it is stored now (null when there is none); raises the reason when it
  // cannot be read.
  async function readDriveFile(name) {
    const read = await store.read(store.root + '/' + name);
    if (read.status === store.status.notFound) return null;
    if (read.status !== store.status.ok) throw new Error(storeFailure(read.status));
    return read.contents;
  }

  // Brings a file from the user's computer into drive C in one step, once no save holds the
  // drive: it replaces that one file, whole, and no other. Until it is stored the page asks
  // before it is closed.
  async function bringIntoDrive(name, file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      notice.textContent = `${name} was not brought into drive C: the file could not be read.`;
      return;
    }
    const promised = store.promiseChange();
    let written;
    try {
      const release = await store.lock(waitingFor(name));
      waitOver(name);
      try {
        written = await store.write(store.root + '/' + name, bytes);
      } finally {
        release();
      }
    } finally {
      promised();
    }
    notice.textContent = written.status === store.status.ok ? `${name} is now in drive C.`
      : `${name} was not brought into drive C: ${storeFailure(written.status)}.`;
  }

  // The program's calls to drive C (host/web/BrowserDosDrive.cpp), each answered once the store
  // has; a failure of the page itself counts as a drive that is not ready.
  function answered(call) {
    return async (...args) => {
      try {
        return await call(...args);
      } catch (e) {
        console.error(e);
        return { status: store.status.notReady };
      }
    };
  }

  let releaseSave = null;
  const drive = store && {
    resolve: answered((path, newName) => store.resolve(path, newName)),
    read: answered(async (key, copy) => {
      const read = await store.read(key);
      if (read.status === store.status.ok) FS.writeFile(copy, read.contents);
      return read;
    }),
    write: answered((key, bytes, exclusive, unique, expected) =>
      store.write(key, bytes, { exclusive, unique, expected })),
    remove: async (key) => (await answered(store.remove)(key)).status,
    move: answered((from, to, replace, expected) => store.move(from, to, { replace, expected })),
    list: answered(async (key) => {
      const listed = await store.list(key);
      if (listed.status !== store.status.ok) return listed;
      const line = (e) => ((e.folder ? 1 : 0) | (e.unique ? 2 : 0)) + e.name + '\n';
      return { status: listed.status, text: listed.entries.map(line).join('') };
    }),
    room: async () => {
      const room = await store.room();
      return room === null ? -1 : room;
    },
    async lock() {
      releaseSave = await store.lock(waitingFor('The save'));
      waitOver('The save');
    },
    unlock() {
      if (releaseSave) releaseSave();
      releaseSave = null;
    },
    hold: (key) => store.hold(key),
    release: (key) => store.release(key),
    removeUnheld: async (key) => {
      try {
        return await store.removeUnheld(key);
      } catch (e) {
        return false;
      }
    },
  };

  // Where the site's storage cannot be opened at all, the page says so before the user works.
  async function checkDrive() {
    if (!(await store.available()) && driveWarning) {
      driveWarning.textContent = 'This browser keeps no storage for this page: drive C cannot ' +
        'keep files, and saves will not be kept.';
      driveWarning.hidden = false;
    }
  }

  if (store) store.whenLost(() => {
    notice.textContent = 'The browser\'s storage for this site was cleared: drive C is empty now.';
  });

  // --- the printer ---------------------------------------------------------------------------

  let codePage = null; // the 256 characters the PC shows for its bytes, from the host

  function printedBytes() {
    if (!FS) return new Uint8Array(0);
    try {
      return FS.readFile(printerFile);
    } catch (e) {
      return new Uint8Array(0);
    }
  }

  // The printout as text: the PC's characters, line ends as "\n", form feeds kept as "\f".
  function printout() {
    const bytes = printedBytes();
    let text = '';
    for (let i = 0; i < bytes.length; ++i) {
      const b = bytes[i];
      if (b === 0x0D) continue;
      if (b === 0x0A || b === 0x09 || b === 0x0C) text += String.fromCharCode(b);
      else text += codePage ? codePage[b] : String.fromCharCode(b);
    }
    return text;
  }

  // --- the end -------------------------------------------------------------------------------

  // A program that ended holds nothing of drive C any more, whatever it was doing.
  function letGoOfDrive() {
    if (!store) return;
    drive.unlock();
    store.releaseAll();
  }

  function ended(code) {
    letGoOfDrive();
    document.body.dataset.exitCode = String(code);
    statusLine.textContent = scripted && code === 3 ? `${title} has ended: the script is used up.`
      : `${title} has ended.`;
    restartButton.hidden = false;
    // The screen has nothing more to take keys for: a keyboard user is at Start again.
    if (input.programHasKeys()) restartButton.focus();
    tone(0);
  }

  // --- the buttons ---------------------------------------------------------------------------

  function button(id, action) {
    const element = document.getElementById(id);
    if (!element) return;
    element.addEventListener('click', (e) => {
      action(e);
      // Clicked or tapped, the keys go on to the program; pressed by a key, the focus stays.
      if (e.detail > 0) frame.focus({ preventScroll: true });
    });
  }

  button('fullscreen', () => screen.toggleFullScreen());
  button('screenshot', downloadScreenshot);
  button('printout', () => {
    const shown = document.getElementById('printout-text');
    shown.textContent = printout() || '(nothing printed yet)';
    shown.hidden = false;
  });
  button('download-printout', () => {
    const bytes = printedBytes();
    if (bytes.length) download('PRN.TXT', new Blob([bytes], { type: 'application/octet-stream' }));
    else notice.textContent = `Nothing has been printed yet: ${title} has made no PRN.TXT.`;
  });
  // What is stored now, whichever page of the site stored it.
  button('download-autoexec', async () => {
    let bytes;
    try {
      bytes = await readDriveFile('AUTOEXEC.BAT');
    } catch (e) {
      notice.textContent = `AUTOEXEC.BAT could not be read: ${e.message}.`;
      return;
    }
    if (bytes) download('AUTOEXEC.BAT', new Blob([bytes], { type: 'application/octet-stream' }));
    else notice.textContent = 'There is no AUTOEXEC.BAT in drive C yet.';
  });
  button('restart', () => location.reload());
  for (const [id, name] of [['upload-autoexec', 'AUTOEXEC.BAT'], ['upload-config', 'CONFIG.SYS']]) {
    const input = document.getElementById(id);
    if (input)
      input.addEventListener('change', () => {
        if (input.files.length) bringIntoDrive(name, input.files[0]);
        input.value = '';
        input.blur();
      });
  }

  // --- the program's settings and start ------------------------------------------------------

  function environment(ENV) {
    ENV.DOSHOST_PRINTER = 'file:' + printerFile;
    if (params.has('time')) ENV.DOSHOST_TIME = params.get('time');
    if (params.get('mouse') === 'absent') ENV.DOSHOST_MOUSE = 'absent';
    if (silent) ENV.DOSHOST_SOUND = 'silent';
    if (params.has('prompt')) ENV.PROMPT = params.get('prompt');
    if (scripted) {
      // The run of the native headless host with this script: the virtual clock, no sound,
      // the screenshots in a folder the page watches; the screen is still shown.
      FS.writeFile(hostFolder + '/script.txt', script);
      ENV.DOSHOST_SCRIPT = hostFolder + '/script.txt';
      ENV.DOSHOST_VIDEO = 'window';
      ENV.DOSHOST_CLOCK = 'virtual';
      ENV.DOSHOST_SOUND = 'silent';
      ENV.DOSHOST_SHOTS = shotsFolder;
    }
  }

  function prepare() {
    FS = Module.FS;
    FS.mkdirTree(shotsFolder);
    // The host finds its program's name and folder (with the survey's question file) here.
    FS.mkdirTree('/proc/self');
    FS.symlink('/program/' + program, '/proc/self/exe');
    environment(Module.ENV);
    watchShots();
    // A page that keeps drive C opens its storage before the program starts, so that it can say
    // before the user works when saves cannot be kept; the survey's page needs no storage.
    if (driveWarning) {
      Module.addRunDependency('drive C');
      checkDrive().finally(() => Module.removeRunDependency('drive C'));
    }
  }

  const args = (params.get('args') || '').split(/\s+/).filter((word) => word.length > 0);

  window.Module = {
    arguments: args,
    thisProgram: '/program/' + program,
    preRun: [prepare],
    onExit: ended,
    onAbort: () => {
      letGoOfDrive();
      statusLine.textContent = `${title} stopped on an error.`;
      restartButton.hidden = false;
    },
    // What the program writes on its standard output (its switches' help, its exit message) is
    // shown under the screen, as DOS would leave it on the screen.
    print: (line) => {
      console.log(line);
      const output = document.getElementById('output');
      if (!output) return;
      output.textContent += line + '\n';
      output.hidden = false;
    },
    printErr: (line) => console.warn(line),
    // Calls from the back end (host/web/WebBackend.cpp).
    doshost: {
      sleep(ms, resume) {
        waker = resume;
        if (ms >= 0) timer = setTimeout(wake, ms);
      },
      nextEvent() { return events.shift() || null; },
      hasEvents() { return events.length > 0; },
      paint,
      // A blinking figure that the page shows by itself while the program sleeps, until the
      // program, woken by input, says how many toggles it has caught up with.
      blink(shownPixels, toggled, left, top, columns, rows, firstMs, periodMs, firstTick,
            periodTicks) {
        screen.blink(shownPixels, toggled, left, top, columns, rows, firstMs, periodMs);
        page.blinks.push({ number: ++blinksHandedOver, firstTick, periodTicks, toggles: null });
        if (page.blinks.length > 8) page.blinks.shift();
      },
      endBlink(toggles) {
        screen.endBlink(toggles);
        page.blinks[page.blinks.length - 1].toggles = toggles;
      },
      show(visible) { frame.classList.toggle('off', !visible); },
      awaitingInput(awaiting) { page.awaitingInput = !!awaiting; },
      tone(hz) { if (!silent) tone(hz); },
      codePage(characters) { codePage = Array.from(characters); },
      drive,
      // What the screen means, for the accessible elements over the canvas (accessibility.js).
      describe(json) { if (window.doshostAccess) window.doshostAccess.describe(json); },
    },
  };

  // For the tests and the buttons; firstFrameMs is when the first frame reached the canvas, in
  // milliseconds from the navigation, paintedRows counts the rows put on the canvas,
  // awaitingInput is true while the program waits for input with nothing pending, waiting names
  // what waits for a save to end (null when nothing does), guarded tells whether the page
  // asks before it is closed, and queue gives the program an event as the page's own keys and
  // clicks give it (accessibility.js). wakes counts the program's waits that ended; blinks holds
  // the last few figures the page blinked by itself (numbered from 1, the tick of the first
  // toggle, the ticks between two, and how many toggles the program caught up with at its end,
  // null until then), and blinkReport() promises what the painter showed of the last: how many
  // toggles, and when the last few came (on performance.timeOrigin + performance.now()).
  const page = { readDriveFile, printout, ready, firstFrameMs: null, paintedRows: 0,
                 awaitingInput: false, waiting: null, guarded: () => !!store && store.guarded(),
                 screen, typing, queue, wakes: 0, blinks: [],
                 blinkReport: () => screen.blinkReport() };
  window.doshostPage = page;
  screen.fit();
  frame.focus({ preventScroll: true });
})();
