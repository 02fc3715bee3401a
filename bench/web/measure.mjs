// Figures of DUNAX's page in Debian's chromium, opened from file://:
//
//   page size        dunax.html plain and gzipped (level 9, as a web server
//                    would send it)
//   first prompt     from the start of navigation until the program first
//                    waits for a key at the mode prompt (the page's
//                    'dunax-first-wait' mark); median of --runs fresh pages
//   key to cell      from a key's keydown event until the grid holds the
//                    changed cell (DOM), and until the animation frame after
//                    that has been rendered (painted); median and 95th percentile over
//                    --keys keys typed into a cell
//   idle             while the program waits --idle seconds for a key, at the
//                    first prompt and in a cell after a bell tone, beside a
//                    blank page: the CPU time and wake-ups of the page's
//                    renderer and of all chromium's processes, and the timers,
//                    animation frames and DOM changes the page asks for
//
// usage: node bench/web/measure.mjs [--page build/web/dunax.html] [--runs 15] [--keys 60] [--idle 10]
// It needs tests/web/node_modules (npm ci in tests/web).
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';
import { DunaxPage, launch } from '../../tests/web/page-driver.mjs';

const options = { page: 'build/web/dunax.html', runs: 15, keys: 60, idle: 10 };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options)) throw new Error(`unknown option ${process.argv[i]}`);
  options[name] = name === 'page' ? process.argv[i + 1] : Number(process.argv[i + 1]);
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };
const percentile = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.ceil(p * s.length) - 1)]; };
const ms = (x) => `${x.toFixed(1)} ms`;

const bytes = readFileSync(options.page);
console.log(`page size      ${bytes.length} bytes plain, ${gzipSync(bytes, { level: 9 }).length} bytes gzipped`);

const url = pathToFileURL(options.page).href;
const browser = await launch();

// Counts the timers, frames and DOM changes the page asks for from `since` on.
function instrument() {
  const counts = { timeouts: 0, intervals: 0, frames: 0, mutations: 0 };
  let counting = false;
  window.dunaxIdle = { counts, start() { counting = true; } };
  const wrap = (name, key) => {
    const original = window[name].bind(window);
    window[name] = (...args) => { if (counting) counts[key] += 1; return original(...args); };
  };
  wrap('setTimeout', 'timeouts');
  wrap('setInterval', 'intervals');
  wrap('requestAnimationFrame', 'frames');
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver((records) => { if (counting) counts.mutations += records.length; })
      .observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  });
}

try {
  // Navigation to the first prompt.
  const firstPrompt = [];
  const loaded = [];
  for (let i = 0; i < options.runs; ++i) {
    const context = await browser.newContext();
    const d = await DunaxPage.open(context, url);
    await d.settled();
    const t = await d.page.evaluate(() => ({
      wait: performance.getEntriesByName('dunax-first-wait')[0].startTime,
      dom: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
    }));
    firstPrompt.push(t.wait);
    loaded.push(t.dom);
    await context.close();
  }
  console.log(`first prompt   ${ms(median(firstPrompt))} median (${ms(Math.min(...firstPrompt))} to ` +
    `${ms(Math.max(...firstPrompt))}), DOMContentLoaded at ${ms(median(loaded))}, ${options.runs} runs`);

  // Key press to painted cell, in the first cell of a table.
  {
    const context = await browser.newContext();
    const d = await DunaxPage.open(context, url);
    await d.settled();
    await d.type('gmbench');
    await d.keys('Enter');
    await d.wait((s) => s.row(10) === ' |' && s.state === 'waiting', 'the first cell');
    await d.page.evaluate(() => {
      const screen = document.getElementById('screen');
      window.dunaxLatency = [];
      let pending = null;
      window.addEventListener('keydown', (e) => { pending = { key: e.timeStamp }; }, { capture: true });
      new MutationObserver(() => {
        if (!pending || pending.dom) return;
        const p = pending;
        p.dom = performance.now();
        // A message posted from the frame's callback arrives once that frame
        // has been rendered.
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => { p.frame = performance.now(); window.dunaxLatency.push(p); };
          channel.port2.postMessage(0);
        });
      }).observe(screen, { subtree: true, childList: true, characterData: true });
    });
    for (let i = 0; i < options.keys; ++i) {
      const before = await d.page.evaluate(() => window.dunaxLatency.length);
      await d.keys(i % 2 === 0 ? '7' : 'Backspace');
      await d.page.waitForFunction((n) => window.dunaxLatency.length > n, before);
      await d.settled();
    }
    const samples = await d.page.evaluate(() => window.dunaxLatency);
    const dom = samples.map((s) => s.dom - s.key);
    const frame = samples.map((s) => s.frame - s.key);
    console.log(`key to cell    DOM ${ms(median(dom))} median, ${ms(percentile(dom, 0.95))} p95; ` +
      `painted ${ms(median(frame))} median, ${ms(percentile(frame, 0.95))} p95; ${samples.length} keys`);
    await context.close();
  }

  // CPU while the program waits at the mode prompt: every thread of the
  // page's renderer process (/proc/PID/task/*/schedstat: ns on the CPU, times
  // scheduled), and of all of chromium's processes, beside a blank page.
  const cdp = await browser.newBrowserCDPSession();
  const processes = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo;
  const onCpu = (pids) => {
    let ns = 0;
    let runs = 0;
    for (const pid of pids) {
      let tasks = [];
      try { tasks = readdirSync(`/proc/${pid}/task`); } catch { continue; }
      for (const task of tasks) {
        try {
          const [time, , slices] = readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ').map(Number);
          ns += time;
          runs += slices;
        } catch { /* the thread ended */ }
      }
    }
    return { ns, runs };
  };
  const idleOf = async (target, prepare) => {
    const known = new Set((await processes()).map((p) => p.id));
    const context = await browser.newContext();
    await context.addInitScript(instrument);
    const page = await context.newPage();
    await page.goto(target);
    if (prepare) await prepare(page);
    // The start's flash of the bell ends, and chromium is done with the pages before.
    await new Promise((r) => setTimeout(r, 2000));
    const all = (await processes()).map((p) => p.id);
    const renderer = (await processes()).filter((p) => p.type === 'renderer' && !known.has(p.id)).map((p) => p.id);
    await page.evaluate(() => window.dunaxIdle.start());
    const before = { renderer: onCpu(renderer), all: onCpu(all) };
    await new Promise((r) => setTimeout(r, options.idle * 1000));
    const after = { renderer: onCpu(renderer), all: onCpu(all) };
    const counts = await page.evaluate(() => window.dunaxIdle.counts);
    await context.close();
    const delta = (k) => ({ ms: (after[k].ns - before[k].ns) / 1e6, runs: after[k].runs - before[k].runs });
    return { renderer: delta('renderer'), all: delta('all'), counts, renderers: renderer.length };
  };
  const blank = await idleOf('data:text/html,<title>blank</title>');
  const dunax = await idleOf(url, (page) => new DunaxPage(page).settled());
  // After a rejected value has sounded the bell as a tone: the audio sleeps again.
  const afterTone = await idleOf(url, async (page) => {
    const d = new DunaxPage(page);
    await d.settled();
    await d.type('gmidle');
    await d.keys('Enter');
    await d.wait((s) => s.row(10) === ' |' && s.state === 'waiting', 'the first cell');
    await d.enter('3');
    await d.wait((s) => s.lastBell === 'tone', 'the bell as a tone');
    await d.wait((s) => s.state === 'waiting' && s.row(10) === ' |', 'the cell asked again');
    await new Promise((r) => setTimeout(r, 500));  // the tone ends, the audio context is suspended
  });
  const show = (r) => `renderer ${r.renderer.ms.toFixed(2)} ms CPU, ${r.renderer.runs} wake-ups; ` +
    `all of chromium ${r.all.ms.toFixed(1)} ms, ${r.all.runs} wake-ups; page: ${r.counts.timeouts} timeouts, ` +
    `${r.counts.intervals} intervals, ${r.counts.frames} frames, ${r.counts.mutations} DOM changes; in ${options.idle} s`;
  console.log(`idle DUNAX     ${show(dunax)}`);
  console.log(`idle, a tone   ${show(afterTone)}`);
  console.log(`idle blank     ${show(blank)}`);
} finally {
  await browser.close();
}
