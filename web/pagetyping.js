// Typing on a touch screen: the system's on-screen keyboard, and a row of the keys it lacks.
// Load it before doshost.js, which starts it.
//
// The screen is no text field, so an on-screen keyboard never comes up for it. A hidden text
// field in the screen does: the page's Keyboard button focuses it (and so does a tap on the
// area of the screen where the program takes text), and what it receives goes to the program as
// the keys a hardware keyboard would give: each character as the US key that types it, and
// Backspace and Enter. The field is emptied back to a fixed text after every change, so that the
// on-screen keyboard has no word to correct or compose: a character typed is given at once. A
// keyboard that composes all the same gives the program each change of its word once, as the
// keys that make it.
//
// The key row holds the keys an on-screen keyboard lacks and the programs use: Esc, Tab, Del,
// Ins, Home, End, the arrows, F1, and Alt, held for the next key.
'use strict';

(function () {
  const parts = window.doshostParts = window.doshostParts || {};
  // Two no-break spaces: something for Backspace to take, and no word or sentence to correct.
  const fixedText = '\u00a0\u00a0';

  // Tells a touch user that tapping works, and on a phone held upright that it is better
  // turned.
  function touchNotes(touchNote, turnNote) {
    const coarse = matchMedia('(pointer: coarse)');
    const upright = matchMedia('(orientation: portrait)');
    function update() {
      const touch = coarse.matches || document.body.classList.contains('touched');
      if (touchNote) touchNote.hidden = !touch;
      if (turnNote) turnNote.hidden = !(touch && upright.matches && window.innerWidth < 640);
    }
    coarse.addEventListener('change', update);
    upright.addEventListener('change', update);
    window.addEventListener('resize', update);
    window.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'mouse') setTimeout(update, 0);
    });
    update();
  }

  parts.typing = function ({ frame, field, input, keyboardButton, keyRow, typingArea, screen,
                             touchNote, turnNote }) {
    touchNotes(touchNote, turnNote);

    function showRow(shown) {
      if (keyRow && keyRow.hidden === shown) {
        keyRow.hidden = !shown;
        screen.fit();
      }
    }

    if (keyRow) {
      for (const button of keyRow.querySelectorAll('button')) {
        // The row's keys leave the focus where it is, so that the on-screen keyboard stays up.
        button.addEventListener('pointerdown', (e) => e.preventDefault());
        button.addEventListener('click', () => {
          if (button.dataset.latch === 'alt') input.latchAlt(button);
          else input.sendKey(button.dataset.code, button.dataset.key || button.dataset.code);
        });
      }
    }
    // The row is shown from the start on a touch screen.
    if (matchMedia('(pointer: coarse)').matches) showRow(true);
    if (!field) return { showRow };

    // What the field held after the program was last given its change. A keyboard that composes
    // a word rewrites the whole word at each change, so each change gives the program only its
    // difference from this: Backspaces for what went, then what came. Outside a composition the
    // field goes back to the fixed text at once; within one it is left alone until it ends,
    // since resetting it ends the composition and the keyboard types the word in again.
    let held = fixedText;
    function reset() {
      if (composing) return;
      field.value = fixedText;
      field.setSelectionRange(fixedText.length, fixedText.length);
      held = fixedText;
    }
    let composing = false;
    reset();

    function giveChange() {
      const before = Array.from(held);
      const now = Array.from(field.value);
      let same = 0;
      while (same < now.length && same < before.length && now[same] === before[same]) ++same;
      for (let i = same; i < before.length; ++i) input.sendKey('Backspace', 'Backspace');
      for (const ch of now.slice(same)) {
        if (ch === '\n' || ch === '\r') input.sendKey('Enter', 'Enter');
        else input.sendCharacter(ch);
      }
      held = field.value;
    }

    field.addEventListener('compositionstart', () => { composing = true; });
    field.addEventListener('compositionend', () => {
      composing = false;
      giveChange();
      reset();
    });
    field.addEventListener('input', (e) => {
      if (e.isComposing) composing = true;
      giveChange();
      reset();
    });
    field.addEventListener('focus', reset);
    field.addEventListener('select', reset);

    // Brings the system keyboard up (the field takes the focus within the user's tap).
    function startTyping() {
      showRow(true);
      field.focus({ preventScroll: true });
      if (keyboardButton) keyboardButton.setAttribute('aria-pressed', 'true');
    }

    field.addEventListener('blur', () => {
      if (keyboardButton) keyboardButton.setAttribute('aria-pressed', 'false');
    });

    if (keyboardButton) {
      // Pressed while the keyboard is up, the button leaves the focus in the field, and so
      // knows to put the keyboard away.
      keyboardButton.addEventListener('pointerdown', (e) => e.preventDefault());
      keyboardButton.addEventListener('click', () => {
        if (document.activeElement === field) frame.focus({ preventScroll: true });
        else startTyping();
      });
    }

    // A tap on the area where the program takes text brings the keyboard up too; the field lies
    // there, so that the browser keeps that area in view above the keyboard.
    if (typingArea) {
      const [x1, y1, x2, y2] = typingArea.split(/\s+/).map(Number);
      field.style.left = (100 * x1 / 640) + '%';
      field.style.top = (100 * y1 / 480) + '%';
      frame.addEventListener('pointerup', (e) => {
        if (e.pointerType === 'mouse') return;
        const [x, y] = screen.screenPoint(e.clientX, e.clientY);
        if (x >= x1 && x <= x2 && y >= y1 && y <= y2) startTyping();
      });
    }
    return { showRow, startTyping };
  };
})();
