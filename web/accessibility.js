// What the program's screen means, for screen readers and magnifiers: the description the
// program gives of its screen (host/access/ScreenNode.h; the browser back end hands each new one
// over as JSON, through doshost.js) is mirrored as elements with ARIA roles and states, laid over
// the screen on the rectangles the nodes are drawn at, inside the screen's frame. The elements take
// no pointer events, so the screen gets the pointer as before, and they draw nothing. The page's
// focus stays on the frame, where the keys are the program's, and names the element of the
// program's focus as its active descendant;
// a new dialog, the group of a new question, lines scrolled into view and an error box are said
// through live regions. What a screen reader does to an element (its default action) reaches
// the program as the key or the click a user would give: the node's key, or a click in the
// middle of its rectangle.
// Load it after doshost.js and before pageload.js, which starts the program.
'use strict';

(function () {
  const width = 640;
  const frame = document.getElementById('frame');
  const shown = document.getElementById('shown');
  if (!frame || !shown) return;

  const style = document.createElement('style');
  style.textContent = `
    #screen-meaning { left: 0; top: 0; width: 100%; height: 100%; }
    #screen-meaning, #screen-meaning * { position: absolute; box-sizing: border-box; margin: 0;
      padding: 0; border: 0; background: transparent; color: transparent; outline: none;
      overflow: hidden; white-space: pre; font: 10px/1 sans-serif; resize: none;
      pointer-events: none; }
    #screen-meaning .line { position: static; display: block; }
    .screen-said { position: absolute; width: 1px; height: 1px; overflow: hidden;
      clip-path: inset(50%); white-space: nowrap; }`;
  document.head.appendChild(style);

  // Inside the frame, which is an application to screen readers: they pass every key on to it.
  const layer = document.createElement('div');
  layer.id = 'screen-meaning';
  frame.appendChild(layer);
  // The canvases show what the elements say; a screen reader reads the elements.
  for (const canvas of frame.querySelectorAll('canvas')) canvas.setAttribute('aria-hidden', 'true');

  function region(attributes) {
    const element = document.createElement('div');
    element.className = 'screen-said';
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
    document.body.appendChild(element);
    return element;
  }
  const politeRegion = region({ 'aria-live': 'polite', id: 'screen-said-polite' });
  const assertiveRegion = region({ 'aria-live': 'assertive', id: 'screen-said-now' });
  const alertRegion = region({ role: 'alert', id: 'screen-said-alert' });

  // --- where the elements lie ------------------------------------------------------------

  // The frame holds the screen whole, at the page's scale.
  let scale = 1;
  function place() {
    scale = frame.clientWidth / width || 1;
    if (current) render(current);
  }
  // However the page scales the screen (a resize, a turned phone, full screen).
  new ResizeObserver(place).observe(frame);

  // --- input a screen reader gives -------------------------------------------------------

  const eventTypes = { keyDown: 1, keyUp: 2, pointer: 3, button: 4 };
  const namedKeys = {
    Enter: ['Enter', 'Enter'], Esc: ['Escape', 'Escape'], Space: ['Space', ' '], Tab: ['Tab', 'Tab'],
    Up: ['ArrowUp', 'ArrowUp'], Down: ['ArrowDown', 'ArrowDown'], Left: ['ArrowLeft', 'ArrowLeft'],
    Right: ['ArrowRight', 'ArrowRight'],
  };
  for (let n = 1; n <= 12; ++n) namedKeys['F' + n] = ['F' + n, 'F' + n];

  // A key as the host's scripts name it ("Alt+K", "1", "Enter") as the page's key events.
  function keyEvents(name) {
    const parts = name.split('+');
    const base = parts.pop();
    const mods = (parts.includes('Shift') ? 1 : 0) | (parts.includes('Ctrl') ? 2 : 0) |
      (parts.includes('Alt') ? 4 : 0);
    let code, key;
    if (namedKeys[base]) [code, key] = namedKeys[base];
    else if (/^[A-Za-z]$/.test(base)) [code, key] = ['Key' + base.toUpperCase(), base.toLowerCase()];
    else if (/^[0-9]$/.test(base)) [code, key] = ['Digit' + base, base];
    else return [];
    return [{ type: eventTypes.keyDown, mods, code, key }, { type: eventTypes.keyUp, mods: 0 }];
  }

  function act(node) {
    const queue = window.doshostPage && window.doshostPage.queue;
    if (!queue || node.states.includes('disabled')) return;
    if (node.key) {
      for (const event of keyEvents(node.key)) queue(event);
      return;
    }
    const x = Math.floor(node.x + node.w / 2), y = Math.floor(node.y + node.h / 2);
    queue({ type: eventTypes.button, mods: 0, x, y, button: 0, down: 1 });
    queue({ type: eventTypes.button, mods: 0, x, y, button: 0, down: 0 });
  }

  // --- the elements ------------------------------------------------------------------------

  const roles = {
    window: 'region', dialog: 'dialog', alert: 'alert', menubar: 'menubar', menu: 'menu',
    menuitem: 'menuitem', menuitemcheckbox: 'menuitemcheckbox', separator: 'separator',
    button: 'button', radiogroup: 'radiogroup', radio: 'radio', document: 'document',
    scrollbar: 'scrollbar', progressbar: 'progressbar', status: 'status', img: 'img',
    group: 'group',
  };
  const acting = new Set(['button', 'radio', 'menuitem', 'menuitemcheckbox']);

  let current = null;
  let elements = new Map(); // key -> element, kept from one description to the next
  let focusedElement = null;

  function elementFor(node, key) {
    const tag = node.role === 'textbox' ? 'textarea' : 'div';
    let element = elements.get(key);
    if (!element || element.tagName.toLowerCase() !== tag || element.dataset.role !== node.role) {
      element = document.createElement(tag);
      element.dataset.role = node.role;
      element.id = 'screen-node-' + String(key).replace(/[^0-9a-z]/gi, '-');
      element.addEventListener('click', () => {
        const shown = element.doshostNode;
        if (shown && shown.action) act(shown);
      });
    }
    element.doshostNode = node;
    return element;
  }

  function setAttribute(element, name, value) {
    if (value === null || value === undefined || value === false) element.removeAttribute(name);
    else if (element.getAttribute(name) !== String(value)) element.setAttribute(name, value);
  }

  function fill(element, node) {
    const has = (state) => node.states.includes(state);
    setAttribute(element, 'role', roles[node.role] || null);
    const labelled = node.role !== 'text' && node.role !== 'status';
    setAttribute(element, 'aria-label', labelled && node.name ? node.name : null);
    // A value that ARIA gives the role no place for (a colour button's colour) is said after
    // its name.
    const described = ['textbox', 'img', 'document', 'scrollbar', 'progressbar'].includes(node.role)
      ? [node.description] : [node.value, node.description];
    setAttribute(element, 'aria-description', described.filter(Boolean).join(', ') || null);
    setAttribute(element, 'aria-disabled', has('disabled') ? 'true' : null);
    setAttribute(element, 'aria-keyshortcuts', node.key || null);
    setAttribute(element, 'aria-modal', has('modal') ? 'true' : null);
    setAttribute(element, 'aria-haspopup', has('haspopup') ? 'menu' : null);
    if (node.role === 'radio' || node.role === 'menuitemcheckbox')
      setAttribute(element, 'aria-checked', has('checked') ? 'true' : 'false');
    if (node.range && (node.role === 'scrollbar' || node.role === 'progressbar')) {
      setAttribute(element, 'aria-valuenow', node.range[0]);
      setAttribute(element, 'aria-valuemin', node.range[1]);
      setAttribute(element, 'aria-valuemax', node.range[2]);
      if (node.role === 'scrollbar') setAttribute(element, 'aria-orientation', 'vertical');
    }
    if (node.role === 'textbox') {
      element.readOnly = has('readonly');
      setAttribute(element, 'aria-multiline', has('multiline') ? 'true' : null);
      if (element.value !== (node.value || '')) element.value = node.value || '';
      if (node.cursor >= 0) element.setSelectionRange(node.cursor, node.cursor);
    } else if (node.role === 'text' || node.role === 'status') {
      if (element.textContent !== node.name) element.textContent = node.name;
      setAttribute(element, 'aria-live', node.role === 'status' ? 'polite' : null);
    } else if (node.role === 'img') {
      setAttribute(element, 'aria-label', [node.name, node.value].filter(Boolean).join(': '));
    } else if (node.role === 'document') {
      const text = node.value || '';
      if (element.dataset.text !== text) {
        element.dataset.text = text;
        element.replaceChildren(...text.split('\n').map((line) => {
          const div = document.createElement('div');
          div.className = 'line';
          div.textContent = line;
          return div;
        }));
      }
    }
  }

  // The node's rectangle inside its parent's, in the page's pixels.
  function position(element, node, parent) {
    const x = (node.x - (parent ? parent.x : 0)) * scale, y = (node.y - (parent ? parent.y : 0)) * scale;
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    element.style.width = Math.max(node.w, 0) * scale + 'px';
    element.style.height = Math.max(node.h, 0) * scale + 'px';
  }

  function build(node, parent, key, kept) {
    const element = elementFor(node, key);
    kept.set(key, element);
    fill(element, node);
    position(element, node, parent);
    if (node.states.includes('focused')) focusedElement = element;
    const children = node.children || [];
    const wanted = [];
    const describedBy = [];
    children.forEach((child, i) => {
      const childKey = child.id !== '0' ? child.id : key + '/' + i;
      const childElement = build(child, node, childKey, kept);
      wanted.push(childElement);
      if (child.role === 'text') describedBy.push(childElement.id);
    });
    if (node.role === 'document') return element;
    // A dialog reads its texts when the focus goes into it.
    if (node.role === 'dialog' || node.role === 'alert')
      setAttribute(element, 'aria-describedby', describedBy.join(' ') || null);
    const have = Array.from(element.children);
    if (have.length !== wanted.length || have.some((e, i) => e !== wanted[i]))
      element.replaceChildren(...wanted);
    return element;
  }

  function render(screen) {
    // The element that has the focus may leave with its box: the focus then stays in the
    // screen, on the element of the program's focus now.
    const hadFocus = layer.contains(document.activeElement);
    const kept = new Map();
    focusedElement = null;
    const top = [];
    (screen.children || []).forEach((child, i) => {
      const key = child.id !== '0' ? child.id : 'top/' + i;
      top.push(build(child, screen, key, kept));
    });
    const have = Array.from(layer.children);
    if (have.length !== top.length || have.some((e, i) => e !== top[i])) layer.replaceChildren(...top);
    elements = kept;
    // A screen reader that moved the focus onto an element (to type into a text box) keeps the
    // keys the program's when that element leaves with its box.
    if (hadFocus && !layer.contains(document.activeElement)) frame.focus({ preventScroll: true });
    setAttribute(frame, 'aria-activedescendant', focusedElement ? focusedElement.id : null);
  }

  // --- what is said ------------------------------------------------------------------------

  function say(region, text) {
    const line = document.createElement('div');
    line.textContent = text;
    region.appendChild(line);
    while (region.childNodes.length > 4) region.removeChild(region.firstChild);
  }

  function announce(said) {
    for (const a of said || []) {
      // The focus (the frame's active descendant) and the hint line (a status) are told by the
      // elements themselves; a text box that the page's focus is not on does not tell typing.
      if (a.kind === 'alert') say(alertRegion, a.text);
      else if (a.kind === 'screen' || a.kind === 'context') say(assertiveRegion, a.text);
      else if (a.kind === 'lines' || a.kind === 'live' || a.kind === 'edit') say(politeRegion, a.text);
    }
  }

  function show(description) {
    current = description.screen;
    render(current);
    announce(description.said);
  }

  window.doshostAccess = {
    // Called by doshost.js with the back end's JSON.
    describe(json) { show(JSON.parse(json)); },
    // The description last shown, for tests.
    get screen() { return current; },
  };
  place();
})();
