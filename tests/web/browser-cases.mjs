// DUNAX's page in a real browser, one case per CTest test:
//
//     node browser-cases.mjs PAGE.html [CASE...]    runs the cases (all without names)
//     node browser-cases.mjs --list                 prints the case names
//
// The page is opened from file://, as a user opens the one file. Every case
// types through chromium's keyboard and reads the screen from the page's grid.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { pathToFileURL } from 'node:url';

// -- what the screen shows ---------------------------------------------------

// The screen's texts, shared with the tmux and wine tests.
const {
  title: TITLE, subtitle: SUBTITLE, mode_prompt: MODE_PROMPT, unit_prompt: UNIT_PROMPT, border: BORDER,
  header_titles: TITLES, header_english: UNITS_MI, header_metric: UNITS_KM, data_entry_box: ENTRY_BOX,
  after_row_box: AFTER_BOX, help_footer: HELP_FOOTER, g_row: G_ROW, e_row: E_ROW, message_1: MESSAGE_1,
  message_4: MESSAGE_4, message_8: MESSAGE_8,
} = JSON.parse(readFileSync(new URL('../support/screen-texts.json', import.meta.url), 'utf8'));
const MESSAGE_PAUSE_MS = 1500;  // wait(250): 250 * 250 steps of 24 microseconds

const beside = (left, column, text) => (left.padEnd(column - 1) + text).replace(/ +$/, '');
const at = (column, text) => beside('', column, text);

// -- steps shared by the cases -----------------------------------------------

let check, expectEqual;

async function expectStartScreen(d, what = 'start screen') {
  const snap = await d.wait((s) => s.row(5) === MODE_PROMPT.trimEnd() && s.state === 'waiting', what);
  expectEqual(snap.row(1), TITLE, `${what}, row 1`);
  expectEqual(snap.row(2), SUBTITLE, `${what}, row 2`);
  for (const n of [3, 4]) expectEqual(snap.row(n), '', `${what}, row ${n}`);
  for (let n = 6; n <= 25; ++n) expectEqual(snap.row(n), '', `${what}, row ${n}`);
  expectEqual(snap.cursor, [66, 5], `${what}: cursor`);
  check(snap.visible, `${what}: the cursor is hidden`);
  return snap;
}

function localDate(timeZone) {
  const parts = Object.fromEntries(new Intl.DateTimeFormat('en-US', {
    timeZone, year: 'numeric', month: '2-digit', day: '2-digit',
  }).formatToParts(new Date()).map((p) => [p.type, p.value]));
  return `${parts.month}/${parts.day}/${parts.year}`;
}

// From the start screen to the first cell of row 10.
async function beginTable(d, mode = 'g', unit = 'm', label = 'lbl') {
  await expectStartScreen(d);
  await d.type(mode);
  let snap = await d.wait((s) => s.row(6) === UNIT_PROMPT.trimEnd() && s.state === 'waiting', 'the unit prompt');
  expectEqual(snap.row(5), MODE_PROMPT + mode, 'mode prompt with its echo');
  expectEqual(snap.cursor, [49, 6], 'cursor at the unit prompt');
  await d.type(unit);
  await d.wait((s) => s.row(4) === ' Label:' && s.state === 'waiting', 'the label prompt');
  await d.type(label);
  await d.keys('Enter');
  snap = await d.wait((s) => s.row(10) === ' |' && s.state === 'waiting', 'the first cell of row 10');
  expectEqual(snap.cursor, [4, 10], 'cursor in the first cell');
  expectEqual(snap.row(4).slice(0, 69).trimEnd(), ` Label:  ${label}`, 'the label on row 4');
  const units = unit === 'm' ? UNITS_MI : UNITS_KM;
  expectEqual(snap.row(5), at(71, ENTRY_BOX[0]), 'row 5');
  [BORDER, TITLES, units, BORDER].forEach((text, i) =>
    expectEqual(snap.row(6 + i), beside(text, 71, ENTRY_BOX[1 + i]), `header row ${6 + i}`));
  check(snap.visible, 'the cursor is hidden in a cell');
  return snap;
}

async function expectRowDone(d, row) {
  const snap = await d.wait((s) => s.row(10) === beside(row, 71, AFTER_BOX[5]) && s.state === 'waiting',
    'the finished row on row 10');
  expectEqual(snap.row(11), BORDER, 'the bottom border');
  expectEqual(snap.cursor, [75, 10], 'cursor in the after-row box');
  return snap;
}

// A rejected value: the message on its row with one bell, the cursor hidden
// and no key read while it stands; a key typed meanwhile is kept.
// Keeps in the page the time of every change of row `n`, with its text.
async function logRow(d, n) {
  await d.page.evaluate((index) => {
    const row = document.querySelectorAll('#screen .row')[index];
    window.rowLog = [];
    new MutationObserver(() => window.rowLog.push({ t: performance.now(), text: row.textContent.trimEnd() }))
      .observe(row, { childList: true, characterData: true, subtree: true });
  }, n - 1);
}

// How long the page showed `text` on the logged row, in milliseconds.
async function shownFor(d, text) {
  const log = await d.page.evaluate(() => window.rowLog);
  const from = log.findIndex((e) => e.text === text);
  check(from >= 0 && from + 1 < log.length, `the row never showed and left ${JSON.stringify(text)}`);
  return log[from + 1].t - log[from].t;
}

async function expectRejected(d, before, message, typedMeanwhile) {
  const shown = await d.wait((s) => s.row(10) === message, `the message ${JSON.stringify(message)}`);
  expectEqual(shown.bells, before.bells + 1, 'bells for the rejected value');
  check(['tone', 'flash'].includes(shown.lastBell), `the bell gave ${shown.lastBell}`);
  check(!shown.visible, 'the cursor shows while the message stands');
  expectEqual(shown.state, 'busy', 'the program reads no key during the message');
  if (typedMeanwhile) {
    await d.type(typedMeanwhile);
    const still = await d.snapshot();
    if (still.state === 'busy') expectEqual(still.row(10), message, 'the message stands while keys are typed');
  }
  const gone = await d.wait((s) => s.row(10) !== message, 'the message to go', 5000);
  // The page logs the message only once the program has gone to sleep, which
  // on a busy machine can take a while: a pause is a pause well above zero.
  const stood = await shownFor(d, message);
  check(stood >= 0.8 * MESSAGE_PAUSE_MS, `the message stood only ${stood.toFixed(0)} ms`);
  return gone;
}

async function quitAndExpectNotice(d) {
  await expectStartScreen(d, 'start screen before Q');
  await d.type('q');
  const snap = await d.wait((s) => s.state === 'ended', 'the program to end');
  expectEqual(snap.notice.replace(/\s+/g, ' ').trim(), 'DUNAX has ended (status 0). Start again or press Enter.',
    'the notice below the screen');
  expectEqual(snap.row(1), TITLE, 'the screen stays as the program left it');
  check(!snap.visible, 'the cursor still shows after the end');
  return snap;
}

// Whether the page left the browser's default action of a key alone.
async function browserActs(d, init) {
  return d.page.evaluate((i) => window.dispatchEvent(new KeyboardEvent('keydown',
    { bubbles: true, cancelable: true, ...i })), init);
}

// -- the cases ---------------------------------------------------------------

const cases = {
  async 'start-screen'(d) {
    const snap = await expectStartScreen(d);
    expectEqual(snap.bells, 1, 'bells at the start');
    expectEqual(snap.lastBell, 'flash', 'before any key the browser allows no sound: the bell flashes');
    // The cursor stands on the cell it names: its box lies on that cell's glyph box.
    const geometry = await d.page.evaluate(() => {
      const row = document.querySelectorAll('#screen .row')[4];
      const range = document.createRange();
      range.setStart(row.firstChild, 65);
      range.setEnd(row.firstChild, 66);
      const cell = range.getBoundingClientRect();
      const cursor = document.getElementById('cursor').getBoundingClientRect();
      return { cell: [cell.left, cell.right, cell.top, cell.bottom], cursor: [cursor.left, cursor.right, cursor.top, cursor.bottom] };
    });
    const [l, r, t, b] = geometry.cell;
    const [cl, cr, ct, cb] = geometry.cursor;
    check(Math.abs(cl - l) < 1.5 && Math.abs(cr - r) < 1.5, `cursor columns ${cl}..${cr} against the cell's ${l}..${r}`);
    check(ct >= t - 1.5 && cb <= b + 1.5 && cb > ct, `cursor rows ${ct}..${cb} outside the cell's ${t}..${b}`);
    expectEqual(await d.page.title(), 'DUNAX: flat-earth ground-wave field strength', 'page title');
  },

  async 'g-row-rejected-value'(d) {
    const before = await beginTable(d);
    await logRow(d, 10);
    await d.enter('3');
    let snap = await expectRejected(d, before, MESSAGE_1, '1');
    snap = await d.wait((s) => s.cursor[0] === 5 && s.state === 'waiting', 'the frequency asked again');
    expectEqual(snap.row(10), ' | 1', 'the row back, with the key typed during the message');
    expectEqual(snap.row(9), beside(BORDER, 71, ENTRY_BOX[4]), 'row 9 after the message');
    check(snap.visible, 'the cursor is hidden after the message');
    await d.keys('Enter');
    await d.enter('190', '8', '15', '10');
    await expectRowDone(d, G_ROW);
  },

  async 'e-row-rejected-value'(d) {
    await beginTable(d, 'e', 'm', 'E row');
    await d.enter('1', '8');
    const before = await d.wait((s) => s.cursor[0] === 34 && s.state === 'waiting', 'the dielectric constant cell');
    await logRow(d, 10);
    await d.enter('150');
    // The next two cells typed ahead during the message are kept too.
    const gone = await expectRejected(d, before, MESSAGE_4, '15\r10\r');
    const snap = await d.wait((s) => s.row(10) === ' |  1.000  |         |    8.00 |   15.00 |   10.000 |' &&
      s.state === 'waiting', 'the type-ahead entered, the field strength asked');
    expectEqual(snap.cursor, [55, 10], 'cursor in the field-strength cell');
    await d.enter('0.5');
    await expectRowDone(d, E_ROW);
  },

  async 'flat-earth-marker'(d) {
    await beginTable(d);
    await d.enter('1', '190', '8', '15', '60');
    await d.wait((s) => s.row(10) === MESSAGE_8, 'the flat-earth message');
    const snap = await d.wait((s) => s.row(11) === BORDER && s.state === 'waiting', 'the finished row', 5000);
    expectEqual(snap.cell(52, 10), '*', 'the marker at column 52');
    expectEqual(snap.row(10).slice(0, 66), ' |  1.000  |  190.00 |    8.00 |   15.00 |   60.000*|     0.3037 |',
      'the row, its result computed beyond the flat earth');
  },

  async 'restart-by-s'(d) {
    await beginTable(d);
    await d.type('12s');
    await expectStartScreen(d, 'start screen after S in a cell');
    await beginTable(d, 'g', 'k', 'km');
    await d.enter('1', '190', '8', '15', '10');
    await d.wait((s) => s.row(11) === BORDER && s.state === 'waiting', 'the finished row');
    const bells = (await d.snapshot()).bells;
    await d.type('s');
    const snap = await expectStartScreen(d, 'start screen after S after a row');
    expectEqual(snap.bells, bells + 1, 'a new pass sounds the bell');
  },

  async 'help-pager'(d) {
    const before = await expectStartScreen(d);
    await d.type('h');
    const page1 = await d.wait((s) => s.row(25) === HELP_FOOTER && s.state === 'waiting', 'the first help page');
    check(!page1.visible, 'the cursor shows on a help page');
    await d.keys('PageDown');
    const page2 = await d.wait((s) => s.row(1).startsWith('AM GROUNDWAVE PROPAGATION AND ITS CALCULATION:') &&
      s.state === 'waiting', 'page 2');
    expectEqual(page2.row(25), HELP_FOOTER, 'footer on page 2');
    await d.keys('ArrowDown');
    const page3 = await d.wait((s) => s.text() !== page2.text() && s.state === 'waiting', 'page 3');
    expectEqual(page3.row(25), HELP_FOOTER, 'footer on page 3');
    await d.keys('ArrowUp');
    await d.wait((s) => s.text() === page2.text() && s.state === 'waiting', 'page 2 again after the up arrow');
    await d.keys('PageUp');
    await d.wait((s) => s.text() === page1.text() && s.state === 'waiting', 'page 1 again after PgUp');
    await d.keys('Escape');
    const after = await expectStartScreen(d, 'start screen after Esc');
    expectEqual(after.rows, before.rows, 'the screen after Esc, cell by cell');

    // From a cell: the typed text and the key box come back, and typing goes on.
    const typed = await beginTable(d).then(async () => {
      await d.type('12');
      return d.wait((s) => s.row(10) === ' | 12' && s.state === 'waiting', 'two digits');
    });
    await d.type('h');
    await d.wait((s) => s.row(25) === HELP_FOOTER && s.state === 'waiting', 'the help page from a cell');
    await d.keys('Escape');
    const back = await d.wait((s) => s.row(25) === '' && s.state === 'waiting', 'the table back');
    expectEqual(back.rows, typed.rows, 'the screen after Esc from a cell, cell by cell');
    expectEqual(back.cursor, typed.cursor, 'cursor after Esc from a cell');
    check(back.visible, 'the cursor is hidden after Esc');
    await d.type('3');
    await d.wait((s) => s.row(10) === ' | 123', 'typing goes on');
  },

  async 'quit-and-start-again'(d) {
    await quitAndExpectNotice(d);
    const focused = await d.page.evaluate(() => document.activeElement && document.activeElement.id);
    expectEqual(focused, 'again', 'the focus on the button after the end');
    await d.type('g');  // no program to take it: nothing happens
    expectEqual((await d.snapshot()).state, 'ended', 'a key other than Enter after the end');
    await d.keys('Enter');
    let snap = await expectStartScreen(d, 'start screen after Enter');
    expectEqual(snap.notice, '', 'the notice gone');
    await beginTable(d);  // a fresh program takes keys again
    await d.type('s');
    await quitAndExpectNotice(d);
    await d.page.click('#again');
    snap = await expectStartScreen(d, 'start screen after the button');
    expectEqual(snap.notice, '', 'the notice gone after the button');
  },

  async 'keys-typed-before-the-program-reads'(d) {
    // Every start of the program is held back until the test lets it go, so
    // that the keys are surely typed before its first read.
    await d.page.context().addInitScript(() => {
      const instantiate = WebAssembly.instantiate;
      const held = [];
      window.letProgramStart = () => held.splice(0).forEach((go) => go());
      WebAssembly.instantiate = (...args) => new Promise((go) => held.push(go)).then(() => instantiate(...args));
    });
    const typeWhileStarting = async (label, what) => {
      await d.type(`gm${label}`);
      await d.keys('Enter');
      expectEqual((await d.snapshot()).state, 'starting', `${what}: the program had started before the keys`);
      await d.page.evaluate(() => window.letProgramStart());
      const snap = await d.wait((s) => s.row(10) === ' |' && s.state === 'waiting', `${what}: the first cell`);
      expectEqual(snap.row(4).slice(0, 69).trimEnd(), ` Label:  ${label}`, `${what}: the label typed ahead`);
    };
    await d.page.reload();
    await typeWhileStarting('early', 'while the page loads');
    await d.type('s');
    await expectStartScreen(d, 'start screen after S');
    // Q, Enter and the next keys with no delay between them.
    await d.type('q');
    await d.keys('Enter');
    await typeWhileStarting('again', 'right after Start again');
  },

  async 'backspace-does-not-navigate'(d, { url }) {
    // Arrive with a page to go back to.
    await d.page.goto('about:blank');
    await d.page.goto(url);
    await expectStartScreen(d);
    await d.keys('Backspace');  // at the mode prompt: no key of its own
    await beginTable(d);
    await d.type('12');
    await d.wait((s) => s.row(10) === ' | 12' && s.state === 'waiting', 'two digits');
    await d.keys('Backspace');
    const snap = await d.wait((s) => s.row(10) === ' | 1' && s.state === 'waiting', 'Backspace rubs out');
    expectEqual(snap.cursor, [5, 10], 'cursor after Backspace');
    expectEqual(d.page.url(), url, 'the page after Backspace');
    await d.keys('Escape', 'F1');
    expectEqual(d.page.url(), url, 'the page after Esc and F1');
    expectEqual((await d.snapshot()).row(10), ' | 1', 'Esc and F1 type nothing in a cell');
  },

  async 'extended-keys'(d) {
    // At the mode prompt an extended key is two codes, as on the PC keyboard:
    // 0, then the up arrow's 72, which is also H, the key of the help pager.
    await expectStartScreen(d);
    await d.keys('ArrowUp');
    await d.wait((s) => s.row(25) === HELP_FOOTER && s.state === 'waiting', 'the help pager from the up arrow');
    await d.keys('Escape');
    await beginTable(d);
    // In a cell, extended and modified keys type nothing.
    await d.type('1');
    await d.keys('Home', 'End', 'Insert', 'Delete', 'PageUp', 'PageDown', 'F4', 'F10', 'Shift+ArrowRight',
      'Control+ArrowUp');
    await d.type('2');
    const snap = await d.wait((s) => s.row(10) === ' | 12' && s.state === 'waiting', 'two digits');
    expectEqual(snap.cursor, [6, 10], 'cursor after two digits');
  },

  async 'keys-the-browser-keeps'(d) {
    // At the label prompt, where no key but Enter ends anything.
    await expectStartScreen(d);
    await d.type('gm');
    await d.wait((s) => s.row(4) === ' Label:' && s.state === 'waiting', 'the label prompt');
    // Keys the program takes: their browser action never happens.
    const taken = [
      { key: 'Backspace' }, { key: 'Escape' }, { key: 'F1' }, { key: 'ArrowDown' }, { key: 'ArrowUp' },
      { key: 'PageDown' }, { key: 'PageUp' }, { key: 'Home' }, { key: 'End' }, { key: 'F3' }, { key: 'x' },
      { key: ' ' }, { key: 'y' },
    ];
    for (const init of taken) check(!(await browserActs(d, init)), `the browser also acts on ${JSON.stringify(init)}`);
    // Shortcuts the program does not use: print, copy, zoom, reload, back.
    const kept = [
      { key: 'p', ctrlKey: true }, { key: 'c', ctrlKey: true }, { key: 'c', metaKey: true },
      { key: '=', ctrlKey: true }, { key: '-', ctrlKey: true }, { key: '0', ctrlKey: true },
      { key: 'r', ctrlKey: true }, { key: 'F5' }, { key: 'ArrowLeft', altKey: true }, { key: 'Tab' },
      { key: 'ArrowDown', shiftKey: true },
    ];
    for (const init of kept) check(await browserActs(d, init), `the page takes ${JSON.stringify(init)} from the browser`);
    const label = await d.wait((s) => s.state === 'waiting', 'the label prompt after those keys');
    expectEqual(label.row(4), ' Label:  x y', 'what the keys typed into the label');
    check(!(await browserActs(d, { key: 'Enter' })), 'the browser also acts on Enter');
    await d.wait((s) => s.row(10) === ' |' && s.state === 'waiting', 'the first cell after Enter');
    await d.type('s');

    // Ctrl-C is the browser's copy: in a cell it ends nothing and types nothing.
    await beginTable(d);
    await d.type('12');
    await d.wait((s) => s.row(10) === ' | 12' && s.state === 'waiting', 'two digits');
    await d.keys('Control+c');
    await d.type('3');
    const snap = await d.wait((s) => s.row(10) === ' | 123' && s.state === 'waiting', 'typing after Ctrl-C');
    expectEqual(snap.notice, '', 'no notice after Ctrl-C');
  },

  async 'copy-as-plain-text'(d) {
    await beginTable(d);
    await d.enter('1', '190', '8', '15', '10');
    const snap = await expectRowDone(d, G_ROW);
    const copied = await d.page.evaluate(() => {
      const rows = document.querySelectorAll('#screen .row');
      const range = document.createRange();
      range.setStart(rows[0].firstChild, 0);
      range.setEnd(rows[rows.length - 1].firstChild, 80);
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      const data = new DataTransfer();
      document.dispatchEvent(new ClipboardEvent('copy', { clipboardData: data, bubbles: true, cancelable: true }));
      return { types: [...data.types], text: data.getData('text/plain') };
    });
    expectEqual(copied.types, ['text/plain'], 'what a copy puts on the clipboard');
    expectEqual(copied.text.split('\n').map((r) => r.replace(/ +$/, '')), snap.rows.map((r) => r.replace(/ +$/, '')),
      'the copied text, row by row');
  },

  async 'print-one-page'(d) {
    await beginTable(d);
    await d.enter('1', '190', '8', '15', '10');
    await expectRowDone(d, G_ROW);
    await d.page.emulateMedia({ media: 'print' });
    const look = await d.page.evaluate(() => {
      const screen = getComputedStyle(document.getElementById('screen'));
      return {
        color: screen.color, background: screen.backgroundColor, body: getComputedStyle(document.body).backgroundColor,
        footer: getComputedStyle(document.querySelector('footer')).display,
        cursor: getComputedStyle(document.getElementById('cursor')).display,
      };
    });
    expectEqual(look, { color: 'rgb(0, 0, 0)', background: 'rgb(255, 255, 255)', body: 'rgb(255, 255, 255)',
      footer: 'none', cursor: 'none' }, 'the print look');
    for (const format of ['A4', 'Letter']) {
      const pdf = (await d.page.pdf({ format })).toString('latin1');
      const pages = pdf.match(/\/Type\s*\/Page(?!s)/g) || [];
      expectEqual(pages.length, 1, `pages printed on ${format}`);
    }
  },

  async 'local-date'(d, { browser, url }) {
    // Twenty-five hours apart: these two zones never share a date.
    for (const timezoneId of ['Pacific/Kiritimati', 'Pacific/Pago_Pago']) {
      const context = await browser.newContext({ timezoneId });
      const other = await d.constructor.open(context, url);
      const snap = await beginTable(other);
      expectEqual(snap.row(4).slice(69), localDate(timezoneId), `the date at columns 70 to 79 in ${timezoneId}`);
      await context.close();
    }
  },

  async 'bell-sound-or-flash'(d) {
    await beginTable(d);
    await d.enter('3');
    let snap = await d.wait((s) => s.row(10) === MESSAGE_1, 'the message');
    expectEqual(snap.lastBell, 'tone', 'after a key the bell is a tone');
    await d.wait((s) => s.state === 'waiting', 'the frequency asked again', 5000);
    await d.page.click('#sound');  // sound off
    await d.enter('3');
    snap = await d.wait((s) => s.row(10) === MESSAGE_1, 'the message again');
    expectEqual(snap.lastBell, 'flash', 'with sound off the bell flashes');
  },

  async 'from-a-web-host'(d, { pagePath }) {
    // The same one file, served as a static host serves it.
    const server = createServer((request, response) => {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(readFileSync(pagePath));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
      await d.page.goto(`http://127.0.0.1:${server.address().port}/dunax.html`);
      await beginTable(d);
      await d.enter('1', '190', '8', '15', '10');
      await expectRowDone(d, G_ROW);
    } finally {
      server.close();
    }
  },

  async 'no-timer-while-waiting'(d) {
    // Every timer and animation frame the page asks for, counted from the start.
    await d.page.context().addInitScript(() => {
      window.asked = [];
      for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
        const original = window[name].bind(window);
        window[name] = (...args) => { window.asked.push(name); return original(...args); };
      }
    });
    await d.page.reload();
    await beginTable(d);
    await d.enter('3');  // a bell and a pause: one timer each
    await d.wait((s) => s.row(10) === ' |' && s.state === 'waiting', 'the frequency asked again', 5000);
    await new Promise((r) => setTimeout(r, 300));  // the bell's tone or flash ends
    const before = await d.page.evaluate(() => window.asked.length);
    await new Promise((r) => setTimeout(r, 1500));
    const during = await d.page.evaluate((n) => window.asked.slice(n), before);
    check(before >= 2, `the count misses the pause's and the bell's timers: ${before}`);
    expectEqual(during, [], 'timers and frames asked for while the program waits for a key');
  },

  async 'scales-to-the-window'(d) {
    await expectStartScreen(d);
    for (const [width, height] of [[1280, 800], [640, 480], [1920, 1080], [500, 900]]) {
      await d.page.setViewportSize({ width, height });
      const box = await d.page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        const rows = document.querySelectorAll('#screen .row');
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, rowWidth: rows[0].scrollWidth,
          width: r.width, lastRow: rows[24].getBoundingClientRect().bottom };
      });
      check(box.left >= 0 && box.right <= width && box.top >= 0 && box.lastRow <= height,
        `the grid leaves the ${width} x ${height} window: ${JSON.stringify(box)}`);
      check(box.rowWidth <= box.width + 1, `a row is wider than the grid at ${width} x ${height}`);
      check(box.width >= 0.9 * width || box.lastRow - box.top >= 0.75 * height,
        `the grid does not fill the ${width} x ${height} window: ${JSON.stringify(box)}`);
    }
  },
};

// -- the runner --------------------------------------------------------------

async function main(argv) {
  if (argv[0] === '--list') {
    console.log(Object.keys(cases).join('\n'));
    return 0;
  }
  const [pagePath, ...names] = argv;
  if (!pagePath) {
    console.error('usage: browser-cases.mjs PAGE.html [CASE...] | --list');
    return 2;
  }
  const driver = await import('./page-driver.mjs').catch((error) => {
    throw new Error(`${error.message}\n(run: cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci)`);
  });
  ({ check, expectEqual } = driver);
  const url = pathToFileURL(pagePath).href;
  const browser = await driver.launch();
  let failed = 0;
  const chosen = names.length > 0 ? names : Object.keys(cases);
  try {
    for (const name of chosen) {
      if (!cases[name]) throw new Error(`no case ${name}`);
      const context = await browser.newContext({ viewport: { width: 1024, height: 700 } });
      const d = await driver.DunaxPage.open(context, url);
      try {
        await cases[name](d, { browser, url, pagePath });
        check(d.messages.length === 0, `the page reported errors:\n${d.messages.join('\n')}`);
        console.log(`ok: ${name}`);
      } catch (error) {
        ++failed;
        console.log(`FAIL: ${name}: ${error instanceof driver.Failure ? error.message : error.stack}`);
      } finally {
        await context.close();
      }
    }
  } finally {
    await browser.close();
  }
  console.log(`browser cases: ${chosen.length - failed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

process.exitCode = await main(process.argv.slice(2));
