// The keyboard: the key codes the program reads, queued as the keys come.

// Key codes by name, and the characters of code page 437 above 127, as
// the program gave them when it first opened the page; they are the same
// for every start. Keys taken before then wait in `early`, as the way to
// their codes, so that keys typed while the page loads are not lost.
let codes = null;
let highCodes = null;
const early = [];
const queue = [];
let waiting = null;  // resolves the program's pending read
let running = false;

function setState(state) { screen.dataset.state = state; }

function deliver(keyCodes) {
  queue.push(...keyCodes);
  if (waiting && queue.length > 0) {
    const resolve = waiting;
    waiting = null;
    setState('busy');
    resolve(queue.shift());
  }
}

// Browser key names of the keys that come as two codes, by the program's names.
const extendedKeys = {
  ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right',
  PageUp: 'pgup', PageDown: 'pgdn', Home: 'home', End: 'end', Insert: 'ins', Delete: 'del',
  F11: 'f11', F12: 'f12',
};
// Keys that reach the program and still do what the browser does with
// them: Tab keeps moving the focus, and reload, full screen and the
// developer tools stay where the user expects them.
const browserKeepsAlso = new Set(['Tab', 'F5', 'F11', 'F12']);

// The codes one key event gives, as the terminal delivers them, or null
// for a key that belongs to the browser alone.
// Keys held with Ctrl, Alt or Cmd are the browser's shortcuts (AltGr
// typing a character aside): Ctrl-C among them copies a selection and is
// never the program's keyboard break, which would throw the table away.
function codesOf(event) {
  const altGraph = event.getModifierState && event.getModifierState('AltGraph');
  if (event.isComposing || ((event.ctrlKey || event.metaKey || event.altKey) && !altGraph)) return null;
  const key = event.key;
  switch (key) {
    case 'Enter': return [codes.get('enter')];
    case 'Backspace': return [codes.get('backspace')];
    case 'Escape': return [codes.get('esc')];
    case 'Tab': return event.shiftKey ? null : [9];
    default: break;
  }
  let second = extendedKeys[key] !== undefined ? codes.get(extendedKeys[key]) : undefined;
  const fn = /^F([1-9]|10)$/.exec(key);
  if (fn) second = codes.get('f1') + Number(fn[1]) - 1;
  if (second !== undefined) return event.shiftKey ? null : [codes.get('extended'), second];
  if ([...key].length !== 1) return null;
  return [characterCode(key)];
}

// A character is one key, one code: ASCII as itself, any other as code
// page 437 has it, as the PC keyboard gave it.
function characterCode(character) {
  const code = character.codePointAt(0);
  if (code < 128) return code;
  return highCodes.has(character) ? highCodes.get(character) : codes.get('other_character');
}

// Text typed as text (an on-screen keyboard's): a line break is Enter.
const textCodes = (text) => [...text].map((c) => (c === '\n' || c === '\r' ? codes.get('enter') : characterCode(c)));

// Hands the program the codes that codesLater gives, once it has said what
// its codes are; nothing can be typed into a screen the user cannot see.
function forward(codesLater) {
  if (!running) return;
  if (!codes) early.push(codesLater);
  else if (!smallWindow) deliver(codesLater());
}

// The program takes the keys while the screen (or the box that brings up
// a touch screen's keyboard) has the focus, or nothing has it; a focused
// control keeps its own: Space on the checkbox ticks it.
function focusScreen() { screen.focus({ preventScroll: true }); }
const onScreen = (target) => [screen, typing, document.body, document.documentElement, window].includes(target);

window.addEventListener('keydown', (event) => {
  if (!onScreen(event.target)) return;
  if (!running) {
    if (event.key === 'Enter' && !notice.hidden) {
      event.preventDefault();
      focusScreen();
      start();
    }
    return;
  }
  if (!codes) {
    early.push(() => codesOf(event) || []);
    return;
  }
  const keyCodes = codesOf(event);
  if (!keyCodes) return;
  if (!browserKeepsAlso.has(event.key)) event.preventDefault();
  forward(() => keyCodes);
});
