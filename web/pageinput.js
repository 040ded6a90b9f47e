// The page's keyboard and pointer for the program. Load it before doshost.js, which starts it.
//
// Keys: the program has every key while its screen has the focus (the browser's own shortcuts
// included), except the system key's combinations, the developer tools, browser zoom (Ctrl with
// + - = 0) and F11, which stay the browser's. F7 gives the focus back to the page: it moves to the
// page's first control after the screen, and from there Tab, Shift+Tab, Enter and Space work
// as on any page; a click, a tap or Tab brings the focus back to the screen. No program needs F7.
//
// Pointer: a mouse, a finger or a pen on the screen is the program's mouse. A tap is a click, a
// held finger holds the button (a held scroll arrow repeats) and a drag moves the pointer with the
// button down; a drag that leaves the screen is the program's until the button comes up.
'use strict';

(function () {
  const parts = window.doshostParts = window.doshostParts || {};

  // The code of the US key that types a character, and whether Shift types it; the letters and
  // digits are computed.
  const punctuation = {
    ' ': ['Space', false], '-': ['Minus', false], '_': ['Minus', true], '=': ['Equal', false],
    '+': ['Equal', true], '[': ['BracketLeft', false], '{': ['BracketLeft', true],
    ']': ['BracketRight', false], '}': ['BracketRight', true], '\\': ['Backslash', false],
    '|': ['Backslash', true], ';': ['Semicolon', false], ':': ['Semicolon', true],
    "'": ['Quote', false], '"': ['Quote', true], ',': ['Comma', false], '<': ['Comma', true],
    '.': ['Period', false], '>': ['Period', true], '/': ['Slash', false], '?': ['Slash', true],
    '`': ['Backquote', false], '~': ['Backquote', true],
  };
  const shiftedDigits = ')!@#$%^&*(';

  // [code, shifted] of the US key for a character; code '' for one no US key types.
  function usKey(ch) {
    if (/^[a-z]$/.test(ch)) return ['Key' + ch.toUpperCase(), false];
    if (/^[A-Z]$/.test(ch)) return ['Key' + ch, true];
    if (/^[0-9]$/.test(ch)) return ['Digit' + ch, false];
    const digit = shiftedDigits.indexOf(ch);
    if (digit >= 0) return ['Digit' + digit, true];
    return punctuation[ch] || ['', false];
  }

  // Keys whose KeyboardEvent.key is also their code (on-screen keyboards often give no code).
  const namedKeys = new Set(['Enter', 'Escape', 'Tab', 'Backspace', 'Delete', 'Insert', 'Home',
    'End', 'PageUp', 'PageDown', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F8', 'F9', 'F10', 'F12']);

  const leaveKey = 'F7';
  const modShift = 1, modAlt = 4;

  parts.input = function ({ frame, typingField, queue, eventTypes, startAudio, screen,
                            screenshot, focusNote }) {
    let altLatched = false, latchButton = null;

    function modifiers(e) {
      const state = (name) => (e.getModifierState && e.getModifierState(name) ? 1 : 0);
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
        (state('NumLock') ? 8 : 0) | (state('CapsLock') ? 16 : 0);
    }

    function programHasKeys() {
      const active = document.activeElement;
      // Inside the frame: the element of the program's focus (accessibility.js).
      return active === frame || frame.contains(active) || (typingField && active === typingField);
    }

    // Keys the page leaves to the browser wherever the focus is.
    function browsersOwn(e) {
      if (e.metaKey || e.code === 'F11') return true;
      if (e.ctrlKey && e.shiftKey && (e.code === 'KeyI' || e.code === 'KeyJ')) return true;
      const zoom = ['Equal', 'Minus', 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0'];
      return e.ctrlKey && !e.altKey && (zoom.includes(e.code) || ['+', '-', '=', '0'].includes(e.key));
    }

    // Alt held for the next key (the on-screen key row's Alt): that key comes with Alt.
    function latchedMods() {
      if (!altLatched) return 0;
      setAltLatch(false);
      return modAlt;
    }

    function setAltLatch(on) {
      altLatched = on;
      if (latchButton) latchButton.setAttribute('aria-pressed', on ? 'true' : 'false');
    }

    // One press and release of a key as a hardware keyboard gives it, with these modifiers.
    function sendKey(code, key, mods) {
      const held = (mods || 0) | latchedMods();
      queue({ type: eventTypes.keyDown, mods: held, code, key });
      queue({ type: eventTypes.keyUp, mods: 0 });
    }

    // A character typed on an on-screen keyboard, as the US key that types it (with Shift where
    // that key needs it); a character no US key types goes as itself.
    function sendCharacter(ch) {
      const [code, shifted] = usKey(ch);
      sendKey(code, ch, shifted ? modShift : 0);
    }

    // The first control of the page after the screen: where F7 puts the focus.
    function nextControl() {
      const all = document.querySelectorAll('button, a[href], input, select, textarea, [tabindex]');
      for (const element of all) {
        if (element === frame || frame.contains(element)) continue;
        if (!(frame.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING)) continue;
        if (element.disabled || element.tabIndex < 0 || element.hidden) continue;
        if (element.getClientRects().length === 0) continue;
        return element;
      }
      return null;
    }

    function leaveScreen() {
      const next = nextControl();
      if (next) next.focus();
      else frame.blur();
    }

    window.addEventListener('keydown', (e) => {
      if (!programHasKeys()) return;
      startAudio();
      if (browsersOwn(e)) return;
      // An on-screen keyboard's key that only says text is coming: the text field's input
      // events bring it.
      if (document.activeElement === typingField &&
          (e.isComposing || e.keyCode === 229 || e.key === 'Unidentified' || e.key === 'Process'))
        return;
      // The browser's menus, help, search and scrolling never see the program's keys.
      e.preventDefault();
      const plain = !e.shiftKey && !e.ctrlKey && !e.altKey;
      if (e.code === leaveKey && plain) {
        if (!e.repeat) leaveScreen();
        return;
      }
      if (e.altKey && e.code === 'Enter') {
        if (!e.repeat) screen.toggleFullScreen();
        return;
      }
      if (e.code === 'F12' && plain) {
        if (!e.repeat) screenshot();
        return;
      }
      let code = e.code;
      if (!code && namedKeys.has(e.key)) code = e.key;
      else if (!code && e.key.length === 1) code = usKey(e.key)[0];
      queue({ type: eventTypes.keyDown, mods: modifiers(e) | latchedMods(), code, key: e.key });
    });

    window.addEventListener('keyup', (e) => {
      if (!programHasKeys() || browsersOwn(e)) return;
      e.preventDefault();
      queue({ type: eventTypes.keyUp, mods: modifiers(e) });
    });

    // Keys released while the focus is elsewhere never come up here: nothing is held then.
    window.addEventListener('blur', () => queue({ type: eventTypes.keyUp, mods: 0 }));

    // Where the focus is: the band around the screen shows it, and a line says how to move it.
    function showFocus() {
      const inside = programHasKeys();
      document.body.classList.toggle('screen-has-keys', inside);
      if (focusNote)
        focusNote.textContent = inside
          ? 'The screen has the keys. F7 gives them back to the page.'
          : 'Click or tap the screen, or Tab to it, to give it the keys.';
      if (!inside) queue({ type: eventTypes.keyUp, mods: 0 });
    }
    document.addEventListener('focusin', showFocus);
    document.addEventListener('focusout', () => setTimeout(showFocus, 0));

    // --- the pointer -------------------------------------------------------------------------

    const buttonIndex = { 0: 0, 2: 1, 1: 2 }; // the browser's left, right, middle
    let pointerX = -1, pointerY = -1;
    const down = new Map(); // pointerId -> the browser's button held by it

    function pointerEvent(e, type, button, isDown) {
      const [x, y] = screen.screenPoint(e.clientX, e.clientY);
      if (type === eventTypes.pointer && x === pointerX && y === pointerY) return;
      pointerX = x;
      pointerY = y;
      queue({ type, mods: 0, x, y, button: buttonIndex[button] ?? 0, down: isDown ? 1 : 0 });
    }

    frame.addEventListener('pointerdown', (e) => {
      startAudio();
      if (!e.isPrimary && e.pointerType !== 'mouse') return;
      if (!(e.button in buttonIndex)) return;
      e.preventDefault();
      // A tap keeps an on-screen keyboard that is up.
      if (document.activeElement !== typingField) frame.focus({ preventScroll: true });
      if (e.pointerType !== 'mouse') document.body.classList.add('touched');
      try { frame.setPointerCapture(e.pointerId); } catch (error) { /* gone already */ }
      down.set(e.pointerId, e.button);
      pointerEvent(e, eventTypes.button, e.button, true);
    });

    function release(e) {
      if (!down.has(e.pointerId)) return;
      const button = down.get(e.pointerId);
      down.delete(e.pointerId);
      pointerEvent(e, eventTypes.button, button, false);
    }
    frame.addEventListener('pointerup', release);
    frame.addEventListener('pointercancel', release);
    frame.addEventListener('lostpointercapture', release);
    // A mouse moves the pointer wherever it is over the screen; a finger only while it is down.
    frame.addEventListener('pointermove', (e) => {
      if (e.pointerType !== 'mouse' && !down.has(e.pointerId)) return;
      pointerEvent(e, eventTypes.pointer, 0, false);
    });
    frame.addEventListener('contextmenu', (e) => e.preventDefault());

    return {
      sendKey, sendCharacter, programHasKeys,
      // The key row's Alt: pressed, the next key comes with Alt.
      latchAlt(button) {
        latchButton = button;
        setAltLatch(!altLatched);
      },
    };
  };
})();
