// Drives DUNAX's page in Debian's chromium and reads its screen back from the
// page's grid, cell by cell, as the terminal tests read tmux.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

// The chromium named by DUNAX_CHROMIUM, or the first one on PATH.
export function findChromium() {
  if (process.env.DUNAX_CHROMIUM) return process.env.DUNAX_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not here
    }
  }
  throw new Error('no chromium on PATH (set DUNAX_CHROMIUM)');
}

export class Failure extends Error {}

export function check(condition, what) {
  if (!condition) throw new Failure(what);
}

export function expectEqual(got, want, what) {
  if (JSON.stringify(got) !== JSON.stringify(want))
    throw new Failure(`${what}:\n  got  ${JSON.stringify(got)}\n  want ${JSON.stringify(want)}`);
}

// Quiet flags: no background connections, updates or sync from a test browser.
export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
}

// What the page shows: the 25 rows of the grid, the cursor, the bells.
export class Snapshot {
  constructor(raw) { Object.assign(this, raw); }
  // Row `n` (from 1) without its trailing blanks; none before the program
  // has laid out the grid.
  row(n) { return (this.rows[n - 1] ?? '').replace(/ +$/, ''); }
  cell(col, row) { return (this.rows[row - 1] ?? '')[col - 1]; }
  text() { return this.rows.join('\n'); }
  get cursor() { return [this.col, this.row_]; }
  show() {
    return this.rows.map((r, i) => `${String(i + 1).padStart(2)}|${r}|`).join('\n') +
      `\ncursor ${this.col},${this.row_} ${this.visible ? 'shown' : 'hidden'}, state ${this.state}`;
  }
}

export class DunaxPage {
  constructor(page) {
    this.page = page;
    this.keyboard = page.keyboard;
  }

  static async open(context, url) {
    const page = await context.newPage();
    const messages = [];
    page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
    page.on('console', (m) => { if (m.type() === 'error') messages.push(`console: ${m.text()}`); });
    await page.goto(url);
    const d = new DunaxPage(page);
    d.messages = messages;
    return d;
  }

  async snapshot() {
    const raw = await this.page.evaluate(() => {
      const screen = document.getElementById('screen');
      const cursor = document.getElementById('cursor');
      return {
        rows: [...screen.querySelectorAll('.row')].map((r) => r.textContent),
        col: Number(cursor.dataset.col),
        row_: Number(cursor.dataset.row),
        visible: !cursor.hidden,
        state: screen.dataset.state,
        bells: Number(screen.dataset.bells || 0),
        lastBell: screen.dataset.lastBell || '',
        notice: document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent,
      };
    });
    return new Snapshot(raw);
  }

  // Polls the page until `predicate` holds for what it shows.
  async wait(predicate, what, timeout = 10000) {
    const until = Date.now() + timeout;
    let snap;
    for (;;) {
      snap = await this.snapshot();
      if (predicate(snap)) return snap;
      if (Date.now() > until) throw new Failure(`timed out waiting for ${what}\n${snap.show()}\n${this.messages.join('\n')}`);
      await new Promise((r) => setTimeout(r, 15));
    }
  }

  // Until the program waits for a key with nothing queued.
  async settled(what = 'the program to wait for a key', timeout = 10000) {
    return this.wait((s) => s.state === 'waiting', what, timeout);
  }

  async type(text) { await this.keyboard.type(text); }
  async keys(...names) { for (const n of names) await this.keyboard.press(n); }
  async enter(...values) {
    for (const v of values) {
      await this.keyboard.type(v);
      await this.keyboard.press('Enter');
    }
  }
}
