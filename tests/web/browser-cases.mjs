// DUNAX's page in a real browser, one case per CTest test:
//
//     node browser-cases.mjs PAGE.html [CASE...]    runs the cases (all without names)
//     node browser-cases.mjs --list                 prints the case names
//
// The page is opened from file://, as a user opens the one file. Every case
// types through chromium's keyboard and reads the screen from the page's grid.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { pathToFileURL } from 'node:url';

// -- what the screen shows ---------------------------------------------------

// The screen's texts, shared with the tmux and wine tests.
const TEXTS = JSON.parse(readFileSync(new URL('../support/screen-texts.json', import.meta.url), 'utf8'));
const {
  title: TITLE, subtitle: SUBTITLE, mode_prompt: MODE_PROMPT, unit_prompt: UNIT_PROMPT, border: BORDER,
  header_titles: TITLES, header_english: UNITS_MI, header_metric: UNITS_KM, data_entry_box: ENTRY_BOX,
  after_row_box: AFTER_BOX, g_row: G_ROW, e_row: E_ROW, message_1: MESSAGE_1,
  message_4: MESSAGE_4, message_8: MESSAGE_8, help_footer: HELP_FOOTER,
} = TEXTS;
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

async function expectEnded(d, status) {
  const snap = await d.wait((s) => s.state === 'ended', 'the program to end');
  expectEqual(snap.notice.replace(/\s+/g, ' ').trim(), `DUNAX has ended (status ${status}). Start again or press Enter.`,
    'the notice below the screen');
  check(!snap.visible, 'the cursor still shows after the end');
  return snap;
}

async function quitAndExpectNotice(d) {
  await expectStartScreen(d, 'start screen before Q');
  await d.type('q');
  const snap = await expectEnded(d, 0);
  expectEqual(snap.row(1), TITLE, 'the screen stays as the program left it');
  expectEqual(snap.row(5), (MODE_PROMPT + 'q').trimEnd(), 'the screen left after Q, its echoed q too');
  return snap;
}

// Whether the page left the browser's default action of a key alone.
async function browserActs(d, init) {
  return d.page.evaluate((i) => window.dispatchEvent(new KeyboardEvent('keydown',
    { bubbles: true, cancelable: true, ...i })), init);
}

// -- the cases every device runs ---------------------------------------------

// The table that the tmux and wine tests read too; its rows and columns count
// from 1, as the page's do.
const TABLE = JSON.parse(readFileSync(new URL('../support/device-cases.json', import.meta.url), 'utf8'));

// The table's key names as playwright names them.
const PAGE_KEYS = {
  Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft',
  Right: 'ArrowRight', PgUp: 'PageUp', PgDn: 'PageDown', Home: 'Home', End: 'End', Ins: 'Insert', Del: 'Delete',
  'Ctrl-C': 'Control+c',
};

// A text of the table with {name} and {name.index} taken from the screen texts.
const fill = (template) => template.replace(/\{([a-z][a-z0-9_]*)(?:\.(\d+))?\}/g,
  (_, name, index) => (index === undefined ? TEXTS[name] : TEXTS[name][Number(index)]));

// A row of a screen: the text it must read, or a pattern it must match whole.
function expectedRow(wanted) {
  if (typeof wanted === 'string') return fill(wanted).trimEnd();
  if (!Array.isArray(wanted)) return new RegExp(`^(?:${fill(wanted.match)})$`);
  return wanted.reduce((row, [column, piece]) => row.padEnd(column - 1) + fill(piece), '').trimEnd();
}

function* rowsOf(screen) {
  for (const [key, wanted] of Object.entries(screen.rows ?? {})) {
    const [first, last = first] = key.split('-').map(Number);
    for (let n = first; n <= last; ++n) yield [n, expectedRow(wanted)];
  }
}

// The same cells and cursor visibility, and the same cursor place where it shows.
const sameScreen = (a, b) => JSON.stringify(a.rows) === JSON.stringify(b.rows) && a.visible === b.visible &&
  (!a.visible || JSON.stringify(a.cursor) === JSON.stringify(b.cursor));

// What of the screen the page does not show; none when it shows it all.
function mismatches(screen, snap, saved) {
  const found = [];
  for (const [n, want] of rowsOf(screen)) {
    const got = snap.row(n);
    if (want instanceof RegExp ? !want.test(got) : got !== want)
      found.push(`row ${n}: ${JSON.stringify(got)}, expected ${want instanceof RegExp ? want : JSON.stringify(want)}`);
  }
  if (screen.cursor && JSON.stringify(snap.cursor) !== JSON.stringify(screen.cursor))
    found.push(`cursor at ${snap.cursor}, expected ${screen.cursor}`);
  if (screen.cursor_visible !== undefined && snap.visible !== screen.cursor_visible)
    found.push(screen.cursor_visible ? 'the cursor is hidden' : 'the cursor shows');
  if (screen.same_as && !sameScreen(snap, saved[screen.same_as])) found.push(`not the screen ${screen.same_as} again`);
  for (const name of screen.differs_from ?? [])
    if (JSON.stringify(snap.rows) === JSON.stringify(saved[name].rows)) found.push(`still the screen ${name}`);
  return found;
}

function* steps(listed) {
  for (const step of listed) {
    if (step.run) yield* steps(TABLE.procedures[step.run]);
    else yield step;
  }
}

// A screen is expected once the program waits for a key, or, for one shown
// during a pause, while it reads none.
async function runShared(d, name) {
  const saved = {};
  let number = 0;
  for (const step of steps(TABLE.cases[name].steps)) {
    ++number;
    if (step.type !== undefined) {
      await d.type(step.type);
    } else if (step.enter) {
      for (const value of step.enter) {
        if (value) await d.type(value);
        await d.keys('Enter');
      }
    } else if (step.keys) {
      await d.keys(...step.keys.map((key) => PAGE_KEYS[key]));
    } else if (step.expect) {
      const screen = step.expect;
      const state = screen.pause ? 'busy' : 'waiting';
      const snap = await d.wait((s) => s.state === state && mismatches(screen, s, saved).length === 0,
        `step ${number} of ${name}: ${JSON.stringify(screen)}`, screen.pause ? 15000 : 10000);
      if (step.save) saved[step.save] = snap;
    } else if (step.save) {
      saved[step.save] = await d.settled();
    } else if (step.end !== undefined) {
      await expectEnded(d, step.end);
    } else {
      throw new Error(`step ${number} of ${name}: no such step ${JSON.stringify(step)}`);
    }
  }
}

// The element with the focus, by its id.
const focusedId = (d) => d.page.evaluate(() => document.activeElement && document.activeElement.id);

// A key as the keyboard sends it, any character (a playwright key name needs
// the US layout to have it).
async function sendKey(d, key) {
  const cdp = await d.page.context().newCDPSession(d.page);
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
}

// The text of the page's polite live region, as chromium's accessibility tree has it.
async function spokenText(d) {
  const cdp = await d.page.context().newCDPSession(d.page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const live = nodes.filter((n) => (n.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite') &&
    !(n.parentId && (byId.get(n.parentId).properties || []).some((p) => p.name === 'live')));
  check(live.length === 1, `${live.length} polite live regions in the accessibility tree`);
  const texts = [];
  const walk = (n) => {
    if (n.role && n.role.value === 'StaticText') texts.push(n.name.value);
    for (const id of n.childIds || []) walk(byId.get(id));
  };
  walk(live[0]);
  return texts.join('');
}

// The page loaded afresh, with every timer and animation frame it asks for
// listed in window.asked from the start.
async function reloadCountingTimers(d) {
  await d.page.context().addInitScript(() => {
    window.asked = [];
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
      const original = window[name].bind(window);
      window[name] = (...args) => { window.asked.push(name); return original(...args); };
    }
  });
  await d.page.reload();
}

// A full cell of row 10, with a log in the page of when each bell flashes
// and what the screen looks like then, and of the tones sounding at once.
async function fullCellWithBellLog(d) {
  await d.page.context().addInitScript(() => {
    window.tones = { started: 0, sounding: 0, most: 0 };
    const create = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function createOscillator() {
      const oscillator = create.call(this);
      const start = oscillator.start.bind(oscillator);
      oscillator.start = (...args) => {
        ++window.tones.started;
        window.tones.most = Math.max(window.tones.most, ++window.tones.sounding);
        oscillator.addEventListener('ended', () => --window.tones.sounding);
        start(...args);
      };
      return oscillator;
    };
  });
  await d.page.reload();
  await beginTable(d);
  await d.type('1234567');
  await d.wait((s) => s.row(10) === ' | 1234567' && s.state === 'waiting', 'a full cell');
  await d.page.evaluate(() => {
    const screen = document.getElementById('screen');
    window.flashes = [];
    new MutationObserver(() => {
      if (!screen.classList.contains('flash') || window.flashes.at(-1)?.on) {
        if (!screen.classList.contains('flash')) window.flashes.push({ on: false });
        return;
      }
      const look = getComputedStyle(screen);
      window.flashes.push({ on: true, t: performance.now(), background: look.backgroundColor, frame: look.boxShadow });
    }).observe(screen, { attributes: true, attributeFilter: ['class'] });
  });
}

// Keys typed into the full cell as fast as auto-repeat: each rings the bell.
async function keyStorm(d, keys = 60) {
  const before = (await d.snapshot()).bells;
  await d.keyboard.type('9'.repeat(keys), { delay: 20 });
  const snap = await d.wait((s) => s.bells === before + keys && s.state === 'waiting', 'a bell for every key');
  expectEqual(snap.row(10), ' | 1234567', 'the full cell after the storm');
}


// The plot of the last row: what the page shows of it and the values it holds.
async function plotShown(d) {
  return d.page.evaluate(() => {
    const plot = document.getElementById('plot');
    const box = plot.getBoundingClientRect();
    const text = (id) => (document.getElementById(id) || {}).textContent;
    return {
      shown: getComputedStyle(plot).display !== 'none' && box.width > 0, field: Number(plot.dataset.field),
      excessDb: Number(plot.dataset.excessDb), texts: [...plot.querySelectorAll('svg text')].map((t) => t.textContent),
      written: text('plot-excess'), smooth: text('plot-smooth'), edge: text('plot-edge'),
      point: Boolean(plot.querySelector('#row-point')), curves: plot.querySelectorAll('path.flat, path.smooth').length,
      caption: plot.querySelector('figcaption').textContent,
    };
  });
}

// The cells of a row of the table as printed: the values without bars,
// blanks or the flat-earth marker.
const printedCells = (row) => row.slice(1, 65).split('|').slice(1, 7).map((cell) => cell.replace(/[ *]/g, ''));

// The smooth-earth attenuation of the project's mpmath reference, by its
// frequency, ground and distance in km.
function smoothEarthReference(freq, sigma, epsilon, km) {
  const lines = readFileSync(new URL('../propagation/smooth-earth/reference.csv', import.meta.url), 'utf8')
    .trim().split('\n').slice(1).map((line) => line.split(',').map(Number));
  const found = lines.find(([f, s, e, d]) => f === freq && s === sigma && e === epsilon && d === km);
  if (!found) throw new Error(`no reference value for ${freq} MHz, ${sigma} mmho/m, ${epsilon}, ${km} km`);
  return found[4];
}

// The row of both plot cases: 1 MHz, 8 mmho/m, dielectric constant 15, at
// 100 km, beyond the flat-earth distance (80 km).
const PLOT_ROW = { freq: 1, sigma: 8, epsilon: 15, km: 100 };

// The plot after a row: the curves, the row's point at the printed value and
// the excess written out as the mpmath reference gives it (0.1 dB, the
// calculation's accuracy, and the one decimal written).
async function expectRowPlot(d, printedField, flatAttenuation) {
  const plot = await plotShown(d);
  check(plot.shown && plot.point && plot.curves >= 2, `the plot after the row: ${JSON.stringify(plot)}`);
  expectEqual(plot.field.toFixed(4), printedField, 'the plotted field, printed to four decimals');
  const { freq, sigma, epsilon, km } = PLOT_ROW;
  const want = 20 * Math.log10(flatAttenuation(plot) / smoothEarthReference(freq, sigma, epsilon, km));
  check(Math.abs(plot.excessDb - want) <= 0.1, `the excess ${plot.excessDb} dB, the reference's ${want.toFixed(3)} dB`);
  const written = Number(/^excess ([+-]\d+\.\d) dB$/.exec(plot.written)?.[1]);
  check(Math.abs(written - want) <= 0.15, `the excess written ${JSON.stringify(plot.written)}, the reference's ${want}`);
  return plot;
}

// The text a screen reader finds for the plot, from chromium's accessibility tree.
async function plotTextForReaders(d) {
  const cdp = await d.page.context().newCDPSession(d.page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  return nodes.filter((n) => !n.ignored && n.role?.value === 'StaticText' && /smooth earth/.test(n.name?.value))
    .map((n) => n.name.value).join(' ');
}

// The page's saved table: its control, and the file it downloads.
const TABLE_HEADER = 'run,pass,row,mode,units,label,freq,effective,sigma,epsilon,distance,field,screen,field_dbuv,smooth_dbuv,p,b,' +
  'attenuation,flat_earth_distance,beyond,smooth,excess_db,error';

async function saveControl(d) {
  return d.page.evaluate(() => {
    const button = document.getElementById('save-table');
    const note = document.getElementById(button.getAttribute('aria-describedby') || '');
    return { text: button.textContent, disabled: button.disabled, note: note ? note.textContent : '' };
  });
}

// The file that `act` (a click or a key) saves: its name, its text, and
// the times just before and after.
async function savedTable(d, act) {
  const before = new Date();
  const [download] = await Promise.all([d.page.waitForEvent('download', { timeout: 5000 }), act()]);
  const after = new Date();
  return { name: download.suggestedFilename(), text: readFileSync(await download.path(), 'utf8'), before, after };
}

// The fields of one CSV line, quoted as RFC 4180 has them.
function csvFields(line) {
  const fields = [''];
  let quoted = false;
  for (let i = 0; i < line.length; ++i) {
    const c = line[i];
    if (quoted && c === '"' && line[i + 1] === '"') {
      fields[fields.length - 1] += c;
      ++i;
    } else if (c === '"') {
      quoted = !quoted;
    } else if (c === ',' && !quoted) {
      fields.push('');
    } else {
      fields[fields.length - 1] += c;
    }
  }
  return fields;
}

// The file name for a moment in a time zone: dunax-YYYY-MM-DD-HHMM.csv.
function tableFileName(moment, timeZone) {
  const parts = Object.fromEntries(new Intl.DateTimeFormat('en-US', {
    timeZone, year: 'numeric', month: '2-digit', day: '2-digit', hour: '2-digit', minute: '2-digit', hourCycle: 'h23',
  }).formatToParts(moment).map((p) => [p.type, p.value]));
  return `dunax-${parts.year}-${parts.month}-${parts.day}-${parts.hour}${parts.minute}.csv`;
}

// The tables of the saved-table case: two in one program, with a start
// again between them, and one after Q and Start again. The cells as typed,
// in the order the program asks for them.
const SAVED_TABLES = [
  { mode: 'g', unit: 'k', label: 'first, "quoted"', rows: [['1', '190', '8', '15', '100'], ['0.55', '300', '30', '15', '1']] },
  { mode: 'e', unit: 'm', label: 'E table', rows: [['1', '8', '15', '100', '0.5']] },
  { restart: true, mode: 'g', unit: 'm', label: 'again', rows: [['1.6', '400', '0.3', '3', '15']] },
];

// The record's columns that hold the typed cells, by mode.
const TYPED_COLUMNS = { g: ['freq', 'effective', 'sigma', 'epsilon', 'distance'],
  e: ['freq', 'sigma', 'epsilon', 'distance', 'field'] };

// -- the page's own cases ----------------------------------------------------

const cases = {
  ...Object.fromEntries(Object.keys(TABLE.cases).map((name) => [name, (d) => runShared(d, name)])),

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

  async 'quit-and-start-again'(d) {
    await quitAndExpectNotice(d);
    const focused = await d.page.evaluate(() => document.activeElement && document.activeElement.id);
    expectEqual(focused, 'again', 'the focus on the button after the end');
    await d.type('g');  // no program to take it: nothing happens
    expectEqual((await d.snapshot()).state, 'ended', 'a key other than Enter after the end');
    await d.keys('Enter');
    let snap = await expectStartScreen(d, 'start screen after Enter');
    expectEqual(snap.notice, '', 'the notice gone');
    expectEqual(await focusedId(d), 'screen', 'the focus after Enter on the button');
    await beginTable(d);  // a fresh program takes keys again
    await d.type('s');
    await quitAndExpectNotice(d);
    await d.page.click('#again');
    snap = await expectStartScreen(d, 'start screen after the button');
    expectEqual(snap.notice, '', 'the notice gone after the button');
    expectEqual(await focusedId(d), 'screen', 'the focus after a click on the button');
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
    // In a cell, extended and modified keys type nothing (the second codes
    // at the mode prompt are a case of the shared table).
    await beginTable(d);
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
    const rowsAsText = snap.rows.map((r) => r.replace(/ +$/, ''));
    expectEqual(copied.text.split('\n'), rowsAsText, 'the copied text, row by row, without trailing blanks');
    // Select all takes in the footer too; a copy still holds the rows alone.
    await d.keys('Control+a');
    const all = await d.page.evaluate(() => {
      const data = new DataTransfer();
      document.dispatchEvent(new ClipboardEvent('copy', { clipboardData: data, bubbles: true, cancelable: true }));
      return data.getData('text/plain');
    });
    expectEqual(all.split('\n'), rowsAsText, 'the copy after select all, row by row');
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
        focusFrame: document.getElementById('screen').matches(':focus-visible') && screen.outlineStyle,
      };
    });
    expectEqual(look, { color: 'rgb(0, 0, 0)', background: 'rgb(255, 255, 255)', body: 'rgb(255, 255, 255)',
      footer: 'none', cursor: 'none', focusFrame: 'none' }, 'the print look (the keyboard\'s focus on the screen)');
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
    const asked = [];
    const server = createServer((request, response) => {
      asked.push(request.url);
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(readFileSync(pagePath));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
      await d.page.goto(`http://127.0.0.1:${server.address().port}/dunax.html`);
      await beginTable(d);
      await d.enter('1', '190', '8', '15', '10');
      await expectRowDone(d, G_ROW);
      expectEqual(asked, ['/dunax.html'], 'what the browser asked the host for (the icon is in the page)');
    } finally {
      server.close();
    }
  },

  async 'save-table-download'(d, { browser, url }) {
    const timeZone = 'Pacific/Kiritimati';  // fourteen hours from UTC: the name is the local time's
    const context = await browser.newContext({ timezoneId: timeZone, viewport: { width: 1024, height: 700 } });
    const p = await d.constructor.open(context, url);
    await expectStartScreen(p);
    expectEqual(await saveControl(p), { text: 'Save table (0 rows)', disabled: true,
      note: 'kept in this tab only: closing or reloading it loses them' }, 'the control before any row');
    // What the screen and the plot showed of each row, in the order computed.
    const shown = [];
    let pass = 0;
    let run = 0;  // the program's runs: Start again after Q is a new one
    for (const table of SAVED_TABLES) {
      if (table.restart) {
        await p.type('q');
        await expectEnded(p, 0);
        await p.keys('Enter');
        pass = 0;
        ++run;
      }
      ++pass;
      await beginTable(p, table.mode, table.unit, table.label);
      for (const [i, cells] of table.rows.entries()) {
        if (i > 0) await p.keys('Enter');
        await p.enter(...cells);
        const line = 10 + i;
        const snap = await p.wait((s) => s.row(line + 1) === BORDER && s.state === 'waiting', `row ${i + 1}`, 8000);
        const text = snap.row(line);
        const result = table.mode === 'g' ? text.slice(53, 65) : text.slice(12, 21);
        shown.push({ table, cells, run, pass, row: i + 1, screen: result.trim(), beyond: text[51] === '*',
          excessDb: (await plotShown(p)).excessDb });
        const count = shown.length;
        expectEqual((await saveControl(p)).text, `Save table (${count} ${count === 1 ? 'row' : 'rows'})`,
          `the control after row ${count}`);
      }
      await p.type('s');
    }
    const saved = await savedTable(p, () => p.page.click('#save-table'));
    check([saved.before, saved.after].map((t) => tableFileName(t, timeZone)).includes(saved.name),
      `the file's name ${saved.name}, ${tableFileName(saved.before, timeZone)} in ${timeZone}`);
    const lines = saved.text.split('\r\n');
    expectEqual([lines.length, lines.at(-1), saved.text.replace(/\r\n/g, '').includes('\n')], [shown.length + 2, '', false],
      'the lines of the file, each ended by CR LF');
    expectEqual(lines[0], TABLE_HEADER, 'the header');
    const names = TABLE_HEADER.split(',');
    for (const [i, want] of shown.entries()) {
      const fields = csvFields(lines[i + 1]);
      expectEqual(fields.length, names.length, `the fields of record ${i + 1}`);
      const got = Object.fromEntries(names.map((name, k) => [name, fields[k]]));
      const what = `record ${i + 1}`;
      const { mode, unit, label } = want.table;
      // The run: the start time in UTC and a random number, one for each run of the program.
      const first = shown.findIndex((row) => row.run === want.run);
      const runs = shown.map((row, k) => csvFields(lines[k + 1])[0]);
      check(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ-[0-9a-f]{4}$/.test(got.run) && got.run === runs[first] &&
        runs.every((other, k) => (shown[k].run === want.run) === (other === got.run)),
        `${what}: the run ${got.run}, one for each run of the program`);
      expectEqual([got.pass, got.row, got.mode, got.units, got.label, got.screen, got.beyond, got.error],
        [String(want.pass), String(want.row), mode.toUpperCase(), unit.toUpperCase(), label, want.screen,
          want.beyond ? '1' : '0', ''], what);
      expectEqual(TYPED_COLUMNS[mode].map((name) => got[name]), want.cells, `${what}: the typed cells`);
      // The result to six digits, the screen's to four decimals; the dB
      // figures as the field and the plot give them.
      const solved = Number(mode === 'g' ? got.field : got.effective);
      check(Math.abs(solved - Number(want.screen)) <= 0.00005 + 5e-6 * solved,
        `${what}: the result ${solved} against the screen's ${want.screen}`);
      const dbuv = 20 * Math.log10(Number(got.field)) + 60;
      check(Math.abs(Number(got.field_dbuv) - dbuv) <= 1e-5 * Math.abs(dbuv), `${what}: field_dbuv ${got.field_dbuv}`);
      check(Math.abs(Number(got.excess_db) - want.excessDb) <= 1e-5 * Math.abs(want.excessDb) + 1e-9,
        `${what}: excess_db ${got.excess_db} against the plot's ${want.excessDb}`);
    }
    // The native program's batch, given the saved file, gives the same
    // columns (DUNAX_BATCH names it, e.g. build/test/dunax).
    if (process.env.DUNAX_BATCH) {
      const batch = execFileSync(process.env.DUNAX_BATCH, ['--batch'], { input: saved.text }).toString();
      expectEqual(batch.split(/\r?\n/), lines.map((line) => line.replace(/^(run,pass,row|[^,]+,\d+,\d+),/, '')),
        'the batch output of the saved table');
    }
    await p.page.reload();
    await expectStartScreen(p, 'the start screen after a reload');
    expectEqual((await saveControl(p)).disabled, true, 'the control after a reload: the rows are gone');
    await context.close();
  },

  async 'save-table-by-keyboard'(d) {
    let downloads = 0;
    d.page.on('download', () => { ++downloads; });
    await beginTable(d);
    await d.type('12');
    await d.keys('Tab', 'Tab', 'Tab');  // the checkboxes, and past the control that has no row to save
    check(!['sound', 'plot-shown', 'save-table'].includes(await focusedId(d)), 'Tab reached a disabled control');
    await d.page.click('#screen');
    for (let i = 0; i < 2; ++i) await d.keys('Backspace');
    await d.enter('1', '190', '8', '15', '10');
    await expectRowDone(d, G_ROW);
    await d.keys('Enter');  // the next row
    await d.type('12');
    await d.wait((s) => s.row(11) === ' | 12' && s.state === 'waiting', 'two digits in the second row');
    await d.keys('Tab', 'Tab', 'Tab');
    expectEqual(await focusedId(d), 'save-table', 'the focus after three Tabs');
    let first = null;
    for (const key of ['Enter', 'Space']) {
      const saved = await savedTable(d, () => d.keys(key));
      first = first || saved.text;
      expectEqual(saved.text, first, `the file saved by ${key}`);
      expectEqual(saved.text.split('\r\n').length, 3, `the header and the row saved by ${key}`);
      expectEqual(await focusedId(d), 'save-table', `the focus after ${key} on the control`);
      const snap = await d.snapshot();
      expectEqual([snap.row(11), snap.state], [' | 12', 'waiting'], `the cell after ${key} on the control`);
    }
    await d.page.click('#screen');
    await d.type('3');
    await d.wait((s) => s.row(11) === ' | 123' && s.state === 'waiting', 'typing on the screen again');
    await d.keys('Backspace', 'Backspace', 'Backspace', 'Enter');  // an empty cell: the start screen
    await expectStartScreen(d, 'the start screen after Enter on the screen');
    await savedTable(d, () => d.page.click('#save-table'));  // a click gives the keys back to the screen
    expectEqual(await focusedId(d), 'screen', 'the focus after a click on the control');
    await d.type('g');
    await d.wait((s) => s.row(6) === UNIT_PROMPT.trimEnd() && s.state === 'waiting', 'the unit prompt');
    expectEqual(downloads, 3, 'the files saved: by Enter, by Space and by a click, none by the screen\'s keys');
  },

  async 'no-timer-while-waiting'(d) {
    await reloadCountingTimers(d);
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

  async 'controls-keep-their-keys'(d) {
    await expectStartScreen(d);
    expectEqual(await focusedId(d), 'screen', 'the focus after the page loads');
    await beginTable(d);
    await d.type('12');
    await d.keys('Tab');  // from the screen to the checkbox
    expectEqual(await focusedId(d), 'sound', 'the focus after Tab');
    const ticked = () => d.page.evaluate(() => document.getElementById('sound').checked);
    for (const [key, want] of [['Space', false], ['Enter', false], ['Space', true]]) {
      await d.keys(key);
      expectEqual(await ticked(), want, `the checkbox after ${key}`);
      const snap = await d.snapshot();
      expectEqual([snap.row(10), snap.state], [' | 12', 'waiting'], `the cell after ${key} on the checkbox`);
    }
    await d.page.click('#screen');
    expectEqual(await focusedId(d), 'screen', 'the focus after a click on the screen');
    await d.type('3');
    await d.wait((s) => s.row(10) === ' | 123' && s.state === 'waiting', 'typing on the screen again');
    await d.page.click('#sound');  // a click on a control gives the keys back to the screen
    await d.type('4');
    await d.wait((s) => s.row(10) === ' | 1234' && s.state === 'waiting', 'typing after a click on the checkbox');
  },

  async 'zoom-enlarges-the-grid'(d) {
    // Browser zoom as the page sees it: the same window in more device
    // pixels per CSS pixel.
    const cdp = await d.page.context().newCDPSession(d.page);
    const zoom = (factor, width = 1024, height = 700) => cdp.send('Emulation.setDeviceMetricsOverride',
      { width: Math.round(width / factor), height: Math.round(height / factor), deviceScaleFactor: factor, mobile: false });
    const grid = () => d.page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      const page = document.scrollingElement;
      return { width: r.width * devicePixelRatio, left: r.left + page.scrollLeft, top: r.top + page.scrollTop,
        scrolls: page.scrollWidth > innerWidth, hidden: document.getElementById('screen').hidden };
    });
    await expectStartScreen(d);
    let last = 0;
    for (const factor of [1, 2, 5]) {
      await zoom(factor);
      // The new ratio shows at once, the grid only after the resize event:
      // wait for the grid to grow, then check what it came to.
      await d.page.waitForFunction(([f, before]) => devicePixelRatio === f &&
        document.getElementById('screen').getBoundingClientRect().width * f > 1.5 * before, [factor, last],
      { timeout: 3000 }).catch(() => {});
      const box = await grid();
      check(box.width > 1.5 * last, `the grid ${box.width.toFixed(0)} device pixels wide at ${factor * 100} %, ` +
        `${last.toFixed(0)} before`);
      check(box.left >= 0 && box.top >= 0, `the grid's corner out of reach at ${factor * 100} %: ${JSON.stringify(box)}`);
      check(box.scrolls === factor > 1, `the page scrolls at ${factor * 100} %: ${box.scrolls}`);
      last = box.width;
    }
    // A window too low for a legible grid: a notice instead, and keys do nothing.
    await zoom(1, 1024, 90);
    await d.page.waitForFunction(() => !document.getElementById('too-small').hidden);
    check((await grid()).hidden, 'the grid shows in a window too small for it');
    for (const key of ['-', '0']) {
      check(await browserActs(d, { key, ctrlKey: true }), `the page takes Ctrl+${key} from the browser in a window too small`);
    }
    await d.type('g');
    await zoom(1);
    await d.page.waitForFunction(() => document.getElementById('too-small').hidden);
    check(!(await grid()).hidden, 'the grid is hidden in a window large enough');
    await expectStartScreen(d, 'the start screen after the window was too small');
  },

  async 'too-small-beside-the-plot'(d) {
    await beginTable(d);
    await d.enter('1', '190', '8', '15', '10');
    await expectRowDone(d, G_ROW);
    check((await plotShown(d)).shown, 'the plot after the row');
    // Too low with the plot beside the screen, and too narrow with it below.
    for (const [width, height] of [[1024, 200], [300, 600]]) {
      await d.page.setViewportSize({ width, height });
      await d.page.waitForFunction(() => !document.getElementById('too-small').hidden, null, { timeout: 3000 });
      const notice = await d.page.evaluate(() => {
        const r = document.getElementById('too-small').getBoundingClientRect();
        return { top: r.top, bottom: r.bottom, plot: !document.getElementById('plot').hidden };
      });
      check(notice.plot && notice.top >= 0 && notice.bottom <= height,
        `the notice out of the ${width} x ${height} window: ${JSON.stringify(notice)}`);
      await d.page.setViewportSize({ width: 1024, height: 700 });
      await d.page.waitForFunction(() => document.getElementById('too-small').hidden, null, { timeout: 3000 });
    }
  },

  async 'spoken-prompts-and-messages'(d) {
    await expectStartScreen(d);
    expectEqual(await spokenText(d), MODE_PROMPT.trim(), 'spoken at the mode prompt');
    await beginTable(d);
    expectEqual(await spokenText(d), '|', 'spoken at the first cell');
    await d.page.evaluate(() => {
      window.said = [];
      new MutationObserver(() => window.said.push(document.getElementById('spoken').textContent))
        .observe(document.getElementById('spoken'), { childList: true, characterData: true, subtree: true });
    });
    await d.type('3');  // typing along a cell is no news
    await d.wait((s) => s.row(10) === ' | 3' && s.state === 'waiting', 'a digit');
    await d.keys('Enter');  // 3 MHz: rejected
    await d.wait((s) => s.row(10) === MESSAGE_1 && s.state === 'busy', 'the message');
    expectEqual(await spokenText(d), MESSAGE_1, 'spoken while the message stands');
    await d.wait((s) => s.row(10) === ' |' && s.state === 'waiting', 'the cell asked again', 5000);
    expectEqual(await spokenText(d), '|', 'spoken when the cell is asked again');
    await d.enter('1');
    await d.wait((s) => s.cursor[0] === 14 && s.state === 'waiting', 'the second cell');
    expectEqual(await spokenText(d), '| 1.000 |', 'spoken at the second cell');
    expectEqual(await d.page.evaluate(() => window.said), [MESSAGE_1, '|', '| 1.000 |'],
      'all that was said from the first cell on');
  },

  async 'spoken-row-and-its-result'(d) {
    await beginTable(d);
    for (const [line, distance] of [[10, '10'], [11, '20'], [12, '30']]) {
      await d.enter('1', '190', '8', '15', distance);
      const snap = await d.wait((s) => s.row(line + 1) === BORDER && s.state === 'waiting', `the row on line ${line}`);
      const said = await spokenText(d);
      expectEqual(said, snap.row(line).replace(/\s+/g, ' ').trim(), `spoken once the row on line ${line} is computed`);
      check(said.includes(`${printedCells(snap.row(line))[5]} |`), `the result in what is spoken: ${said}`);
      await d.keys('Enter');
      await d.wait((s) => s.row(line + 1) === ' |' && s.state === 'waiting', 'the next row');
      expectEqual(await spokenText(d), '|', `spoken at the row after line ${line}`);
    }
  },

  // A phone: a tap brings up its keyboard, which types through input
  // events (text, line breaks, deletions, a composition), never keydown; a
  // bar under the screen gives the keys it lacks.
  async 'touch-screen-typing'(d, { browser, url }) {
    const barShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('touch-keys')).display !== 'none');
    check(!(await barShown(d.page)), 'the bar of keys on a screen without touch');
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
      deviceScaleFactor: 3 });
    const phone = await d.constructor.open(context, url);
    await expectStartScreen(phone);
    check(await barShown(phone.page), 'no bar of keys on a touch screen');
    await phone.page.evaluate(() => {
      window.keydowns = 0;
      window.addEventListener('keydown', () => ++window.keydowns, true);
    });
    await phone.page.tap('#screen');
    const box = () => phone.page.evaluate(() => {
      const a = document.activeElement;
      return { id: a.id, tag: a.tagName, value: a.value,
        off: ['autocapitalize', 'autocorrect', 'autocomplete'].map((name) => a.getAttribute(name)) };
    });
    expectEqual(await box(), { id: 'typing', tag: 'TEXTAREA', value: '', off: ['off', 'off', 'off'] },
      'what has the focus after a tap on the screen');
    const typing = phone.page.keyboard;
    const edit = (inputType) => phone.page.evaluate((type) => document.getElementById('typing').dispatchEvent(
      new InputEvent('beforeinput', { inputType: type, bubbles: true, cancelable: true })), inputType);
    await typing.insertText('gm');
    await phone.wait((s) => s.row(4) === ' Label:' && s.state === 'waiting', 'the label prompt');
    await typing.insertText('tap\n');
    await phone.wait((s) => s.row(10) === ' |' && s.state === 'waiting', 'the first cell');
    await typing.insertText('3');
    await edit('deleteContentBackward');
    // A composition reaches the program as it grows, and once.
    const cdp = await context.newCDPSession(phone.page);
    for (const text of ['1', '1.']) await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    await cdp.send('Input.insertText', { text: '1.5' });
    let snap = await phone.wait((s) => s.row(10) === ' | 1.5' && s.state === 'waiting', 'the cell typed');
    await edit('insertLineBreak');
    snap = await phone.wait((s) => s.cursor[0] === 14 && s.state === 'waiting', 'the second cell');
    expectEqual(snap.row(10), ' |  1.500  |', 'the cell entered');
    expectEqual((await box()).value, '', 'the box emptied');
    expectEqual(await phone.page.evaluate(() => window.keydowns), 0, 'keydown events');
    // The bar's keys, the focus left where it is: the help pager turned by them.
    await typing.insertText('h');
    const first = await phone.wait((s) => s.row(25) === HELP_FOOTER.trimEnd() && s.state === 'waiting', 'the help pager');
    await phone.page.tap('#touch-keys [data-key="pgdn"]');
    const second = await phone.wait((s) => s.text() !== first.text() && s.state === 'waiting', 'PgDn from the bar');
    await phone.page.tap('#touch-keys [data-key="down"]');
    await phone.wait((s) => s.text() !== second.text() && s.state === 'waiting', '↓ from the bar');
    for (const key of ['up', 'pgup']) await phone.page.tap(`#touch-keys [data-key="${key}"]`);
    await phone.wait((s) => s.text() === first.text() && s.state === 'waiting', '↑ and PgUp from the bar');
    await phone.page.tap('#touch-keys [data-key="esc"]');
    await phone.wait((s) => s.row(10) === ' |  1.500  |' && s.state === 'waiting', 'Esc from the bar');
    expectEqual((await box()).id, 'typing', 'the focus after the bar\'s keys');

    // Upright the grid's font is small; on its side, legible.
    const font = () => phone.page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize));
    check(Math.abs((await font()) - 7.8) < 0.1, `the font upright: ${await font()} px`);
    await phone.page.setViewportSize({ width: 844, height: 390 });
    await phone.page.waitForFunction(() => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize) > 10,
      null, { timeout: 3000 }).catch(() => {});
    check((await font()) > 10, `the font on its side: ${await font()} px`);
    check(phone.messages.length === 0, `the phone's page reported errors:\n${phone.messages.join('\n')}`);
    await context.close();
  },

  async 'forced-colours-cursor'(d) {
    const cdp = await d.page.context().newCDPSession(d.page);
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    await expectStartScreen(d);
    const look = await d.page.evaluate(() => ({
      forced: matchMedia('(forced-colors: active)').matches,
      screen: getComputedStyle(document.getElementById('screen')).backgroundColor,
      cursor: getComputedStyle(document.getElementById('cursor')).backgroundColor,
    }));
    check(look.forced, 'forced colours are not in force');
    check(look.cursor !== look.screen, `the cursor in forced colours: ${look.cursor} on ${look.screen}`);
  },

  async 'bell-storm'(d) {
    await fullCellWithBellLog(d);
    await keyStorm(d);
    await new Promise((r) => setTimeout(r, 300));  // the last tone ends
    const tones = await d.page.evaluate(() => window.tones);
    check(tones.started >= 2, `tones started under the storm: ${tones.started}`);
    expectEqual([tones.most, tones.sounding], [1, 0], 'the most tones at once, and still sounding');

    await d.page.click('#sound');  // sound off: the bell flashes
    await d.page.click('#screen');
    await keyStorm(d);
    const flashes = (await d.page.evaluate(() => window.flashes)).filter((f) => f.on);
    check(flashes.length >= 2, `flashes under the storm: ${flashes.length}`);
    const gaps = flashes.slice(1).map((f, i) => f.t - flashes[i].t);
    check(Math.min(...gaps) >= 330, `flashes ${gaps.map((g) => g.toFixed(0))} ms apart: over three a second`);
    expectEqual(flashes[0].background, 'rgb(170, 170, 170)', 'a flash turns the screen over');

    await d.page.emulateMedia({ reducedMotion: 'reduce' });
    await new Promise((r) => setTimeout(r, 400));
    await keyStorm(d, 1);
    const gentle = (await d.page.evaluate(() => window.flashes)).filter((f) => f.on).at(-1);
    check(gentle.background === 'rgb(0, 0, 0)' && gentle.frame !== 'none',
      `a flash without motion: ${JSON.stringify(gentle)}`);
  },

  async 'row-plot-after-a-g-row'(d) {
    await beginTable(d, 'g', 'k', 'plot');
    await d.enter('1', '190', '8', '15', '100');
    const snap = await d.wait((s) => s.row(11) === BORDER && s.state === 'waiting', 'the finished row', 8000);
    expectEqual(snap.cell(52, 10), '*', 'the row lies beyond the flat-earth distance');
    const printed = snap.row(10).slice(53, 65).trim();
    const plot = await expectRowPlot(d, printed, (p) => p.field * PLOT_ROW.km / 190);
    expectEqual(plot.texts[0], 'Effective field 190.00 mV/m at 1 km', 'the effective field of the curves');
    expectEqual(plot.edge, 'flat-earth distance', 'the flat-earth distance line');
    check(plot.texts.includes('80.000 km'), `the flat-earth distance written out: ${JSON.stringify(plot.texts)}`);
    check(/^smooth earth 0\.\d{4} mV\/m$/.test(plot.smooth), `the smooth earth's field: ${plot.smooth}`);
    const spoken = await plotTextForReaders(d);
    check(spoken.includes(`${printed} mV/m over the flat earth, ${plot.smooth.slice(13)} over the smooth earth`) &&
      spoken.includes(plot.written.slice(7)) && spoken.includes('both antennas on the ground'),
    `the plot's text for screen readers: ${JSON.stringify(spoken)}`);
  },

  async 'row-plot-after-an-e-row'(d) {
    await beginTable(d, 'e', 'k', 'plot');
    await d.enter('1', '8', '15', '100', '0.5');
    const snap = await d.wait((s) => s.row(11) === BORDER && s.state === 'waiting', 'the finished row', 8000);
    const printed = snap.row(10).slice(12, 21).trim();
    // The curves are those of the effective field found: the row's point is the wanted field.
    const plot = await expectRowPlot(d, '0.5000', (p) => p.field * PLOT_ROW.km / Number(printed));
    expectEqual(plot.texts[0], `Effective field found: ${printed} mV/m at 1 km`, 'the effective field found, as printed');
    // The smooth earth needs as much more as its field falls short.
    const needs = Number(/^smooth earth needs (\d+\.\d\d) mV\/m$/.exec(plot.smooth)?.[1]);
    check(Math.abs(20 * Math.log10(needs / Number(printed)) - plot.excessDb) < 0.001,
      `the smooth earth needs ${plot.smooth}, the flat earth ${printed}, the excess ${plot.excessDb} dB`);
    check((await plotTextForReaders(d)).includes(`for 0.5000 mV/m: an effective field of ${printed} mV/m at 1 km over ` +
      `the flat earth, ${needs.toFixed(2)} mV/m over the smooth earth`), 'the text for screen readers');
  },

  // Values halfway between two printed ones: the plot writes each as the
  // table beside it rounds it, to the even digit.
  async 'row-plot-writes-the-tables-numbers'(d) {
    const rows = [
      { mode: 'g', cells: ['1.0625', '190.125', '0.125', '1.125', '10.0625'], want: ['1.062', '190.12', '0.12', '1.12', '10.062'] },
      { mode: 'e', cells: ['1.0625', '0.125', '1.125', '10.0625', '0.03125'], want: ['1.062', '0.12', '1.12', '10.062', '0.0312'] },
    ];
    for (const { mode, cells, want } of rows) {
      await beginTable(d, mode, 'k', 'ties');
      await d.enter(...cells);
      const snap = await d.wait((s) => s.row(11) === BORDER && s.state === 'waiting', 'the finished row', 8000);
      const [freq, effective, sigma, epsilon, distance, field] = printedCells(snap.row(10));
      expectEqual(mode === 'g' ? [freq, effective, sigma, epsilon, distance] : [freq, sigma, epsilon, distance, field],
        want, `the table's cells of the ${mode} row`);
      const plot = await plotShown(d);
      expectEqual(plot.texts.slice(0, 2), [
        `Effective field ${mode === 'e' ? 'found: ' : ''}${effective} mV/m at 1 km`,
        `${freq} MHz, ${sigma} mmho/m, dielectric constant ${epsilon}`], `the plot's heading after the ${mode} row`);
      check(plot.caption.startsWith(mode === 'g' ? `At ${distance} km: ${field} mV/m over the flat earth`
        : `At ${distance} km, for ${field} mV/m: an effective field of ${effective} mV/m`),
      `the plot's caption after the ${mode} row: ${plot.caption}`);
      await d.type('s');
    }
  },

  // Every label of the plot inside the figure, none over another, and the
  // row's and the flat-earth distance's clear of the curves, wherever the
  // row's distance lies in its range.
  async 'row-plot-labels-at-any-distance'(d) {
    const tables = [
      { mode: 'g', unit: 'k', ground: ['1', '190', '8', '15'],
        distances: ['.160934', '1', '10', '60', '80', '100', '150', '300', '500', '1000', '1609.34'] },
      { mode: 'e', unit: 'k', ground: ['1', '8', '15'], field: '0.5', distances: ['.160934', '80', '150', '500', '1609'] },
      { mode: 'g', unit: 'm', ground: ['0.5', '5000', '5000', '80'], distances: ['0.1', '62.6', '1000'] },
      { mode: 'e', unit: 'm', ground: ['2', '0.1', '1'], field: '50000', distances: ['0.1', '39.6', '1000'] },
    ];
    for (const { mode, unit, ground, field, distances } of tables) {
      await beginTable(d, mode, unit, 'labels');
      for (const [i, distance] of distances.entries()) {
        await d.enter(...ground, distance, ...(field ? [field] : []));
        await d.wait((s) => s.row(11 + i) === BORDER && s.state === 'waiting', `the row at ${distance} ${unit}`, 8000);
        const found = await d.page.evaluate(() => {
          const svg = document.querySelector('#plot svg');
          const [, , width, height] = svg.getAttribute('viewBox').split(' ').map(Number);
          const boxes = [...svg.querySelectorAll('text')].map((t) => {
            const b = t.getBBox();
            return { text: t.textContent, id: t.id, left: b.x, right: b.x + b.width, top: b.y, bottom: b.y + b.height };
          });
          const curves = [...svg.querySelectorAll('path.flat, path.smooth')].filter((p) => p.getTotalLength() > 30)
            .flatMap((p) => Array.from({ length: Math.ceil(p.getTotalLength() / 2) }, (_, k) => p.getPointAtLength(2 * k)));
          const problems = [];
          for (const [n, a] of boxes.entries()) {
            if (a.left < 0 || a.top < 0 || a.right > width || a.bottom > height) problems.push(`${a.text} leaves the figure`);
            for (const b of boxes.slice(n + 1)) {
              if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
                problems.push(`${a.text} over ${b.text}`);
              }
            }
            if (/^plot-/.test(a.id) && curves.some((c) => c.x > a.left && c.x < a.right && c.y > a.top && c.y < a.bottom)) {
              problems.push(`a curve through ${a.text}`);
            }
          }
          return { problems, texts: boxes.map((b) => b.text) };
        });
        check(found.problems.length === 0, `the plot at ${distance} ${unit}: ${found.problems.join('; ')}`);
        check(found.texts.some((t) => /^excess [+-]\d+\.\d dB$/.test(t)), `the excess at ${distance} ${unit}`);
        await d.keys('Enter');
      }
      await d.type('s');
    }
  },

  async 'plot-checkbox-and-print'(d) {
    expectEqual((await plotShown(d)).shown, false, 'a plot before any row');
    await beginTable(d);
    await d.enter('1', '190', '8', '15', '60');
    await d.wait((s) => s.row(11) === BORDER && s.state === 'waiting', 'the finished row', 8000);
    const screenWidth = () => d.page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
    const beside = await screenWidth();
    check((await plotShown(d)).shown, 'the plot after the row');
    await d.page.click('#plot-shown');
    check(!(await plotShown(d)).shown, 'the plot with its checkbox cleared');
    check(await screenWidth() > beside, 'the screen takes the width back from the hidden plot');
    await d.page.emulateMedia({ media: 'print' });
    check(!(await plotShown(d)).shown, 'a hidden plot is printed');
    await d.page.emulateMedia({ media: 'screen' });
    await d.page.click('#plot-shown');
    await d.page.emulateMedia({ media: 'print' });
    const printed = await d.page.evaluate(() => ({
      screen: document.getElementById('screen').getBoundingClientRect(),
      plot: document.getElementById('plot').getBoundingClientRect(),
    }));
    check(printed.plot.height > 0 && printed.plot.top >= printed.screen.bottom,
      `the plot under the screen on paper: ${JSON.stringify(printed)}`);
    for (const format of ['A4', 'Letter']) {
      const pdf = (await d.page.pdf({ format })).toString('latin1');
      expectEqual((pdf.match(/\/Type\s*\/Page(?!s)/g) || []).length, 1, `pages printed on ${format} with the plot`);
    }
  },

  async 'plot-runs-nothing-while-waiting'(d) {
    await reloadCountingTimers(d);
    await beginTable(d);
    await d.enter('1', '190', '8', '15', '60');
    await d.wait((s) => s.row(11) === BORDER && s.state === 'waiting', 'the finished row', 8000);
    check((await plotShown(d)).shown, 'the plot after the row');
    await new Promise((r) => setTimeout(r, 300));  // the bell's flash of the flat-earth message ends
    const before = await d.page.evaluate(() => {
      window.changes = 0;
      new MutationObserver((records) => { window.changes += records.length; })
        .observe(document, { childList: true, attributes: true, characterData: true, subtree: true });
      return window.asked.length;
    });
    await new Promise((r) => setTimeout(r, 1500));
    const during = await d.page.evaluate((n) => ({ asked: window.asked.slice(n), changes: window.changes }), before);
    expectEqual(during, { asked: [], changes: 0 }, 'timers, frames and changes of the page while the program waits');
  },

  async 'one-bell-a-character'(d) {
    await beginTable(d);
    await sendKey(d, 'ü');  // in a cell with room: nothing, no bell
    await d.type('1234567');
    let snap = await d.wait((s) => s.row(10) === ' | 1234567' && s.state === 'waiting', 'a full cell');
    for (const key of ['ü', '€', '😀']) {
      const before = snap.bells;
      await sendKey(d, key);
      await d.type('9');  // the bell of a key after it shows it was read
      snap = await d.wait((s) => s.bells >= before + 2 && s.state === 'waiting', `the bells for ${key}`);
      await new Promise((r) => setTimeout(r, 100));
      snap = await d.snapshot();
      expectEqual(snap.bells - before, 2, `bells for ${key} and a digit in a full cell`);
      expectEqual(snap.row(10), ' | 1234567', `the full cell after ${key}`);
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
