// Figures of DUNAX's page in Debian's chromium, opened from file://, each
// beside the bare page (bare-page.cpp: a grid, a prompt, a key read through
// Asyncify, an echo), the two measured in turn, run after run:
//
//   page size        plain and gzipped (level 9, as a web server would send it)
//   first prompt     from the start of navigation until the program first
//                    waits for a key (the page's 'dunax-first-wait' mark);
//                    median of --runs fresh pages
//   key to cell      from a key's keydown event until the grid holds the
//                    changed cell (DOM), and until the animation frame after
//                    that has been rendered (painted); median over --runs
//                    pages of --keys keys each, typed into a cell (DUNAX) or
//                    at the prompt (bare page)
//   restarts         the renderer's private memory after 20 and after
//                    --restarts restarts (Q, then Start again), median of
//                    --memory-runs pages
//   idle             while the program waits --idle seconds for a key, at the
//                    first prompt and in a cell after a bell tone, beside a
//                    blank page: the CPU time and wake-ups of the page's
//                    renderer and of all chromium's processes, and the timers,
//                    animation frames and DOM changes the page asks for
//
// usage: node bench/web/measure.mjs [--page build/web/dunax.html] [--bare build/web/bare-page.html]
//          [--runs 11] [--keys 20] [--restarts 200] [--memory-runs 3] [--idle 10]
// It needs tests/web/node_modules (npm ci in tests/web).
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';
import { DunaxPage, launch } from '../../tests/web/page-driver.mjs';

const options = {
  page: 'build/web/dunax.html', bare: 'build/web/bare-page.html', runs: 11, keys: 20, restarts: 200,
  'memory-runs': 3, idle: 10,
};
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options)) throw new Error(`unknown option ${process.argv[i]}`);
  options[name] = ['page', 'bare'].includes(name) ? process.argv[i + 1] : Number(process.argv[i + 1]);
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };
const ms = (x) => `${x.toFixed(1)} ms`;
const mib = (x) => `${(x / 1048576).toFixed(1)} MiB`;

// One line a figure: DUNAX's, the bare page's and their ratio.
function report(name, dunax, bare, show, detail = '') {
  console.log(`${name.padEnd(14)} ${show(dunax).padStart(12)}  bare ${show(bare).padStart(12)}  ratio ` +
    `${(dunax / bare).toFixed(2)}${detail}`);
}

const size = (file) => { const b = readFileSync(file); return { plain: b.length, gzipped: gzipSync(b, { level: 9 }).length }; };
const sizes = { dunax: size(options.page), bare: size(options.bare) };
const kB = (x) => `${(x / 1000).toFixed(1)} kB`;
report('size, plain', sizes.dunax.plain, sizes.bare.plain, kB);
report('size, gzipped', sizes.dunax.gzipped, sizes.bare.gzipped, kB);

const url = pathToFileURL(options.page).href;
const bareUrl = pathToFileURL(options.bare).href;
const browser = await launch();

// Each page's way to the point where a typed key changes a cell, and its
// way from the first prompt round to it again (Q, then Start again).
const pages = {
  dunax: {
    url,
    async toCell(d) {
      await d.type('gmbench');
      await d.keys('Enter');
      await d.wait((s) => s.row(10) === ' |' && s.state === 'waiting', 'the first cell');
    },
  },
  bare: { url: bareUrl, async toCell() {} },
};

async function restart(d) {
  await d.type('q');
  await d.wait((s) => s.state === 'ended', 'the end');
  await d.keys('Enter');
  await d.settled('the first prompt again');
}

// The private memory (resident and swapped) of these processes.
async function privateMemory(pids) {
  let bytes = 0;
  for (const pid of pids) {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    for (const field of ['Private_Clean', 'Private_Dirty', 'Swap']) {
      const m = new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(rollup);
      if (m) bytes += Number(m[1]) * 1024;
    }
  }
  return bytes;
}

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
  const cdp = await browser.newBrowserCDPSession();
  const processes = async () => (await cdp.send('SystemInfo.getProcessInfo')).processInfo;

  // Navigation to the first prompt, DUNAX's page and the bare page in turn.
  const firstPrompt = { dunax: [], bare: [] };
  for (let i = 0; i < options.runs; ++i) {
    for (const [name, { url: target }] of Object.entries(pages)) {
      const context = await browser.newContext();
      const d = await DunaxPage.open(context, target);
      await d.settled();
      firstPrompt[name].push(await d.page.evaluate(() => performance.getEntriesByName('dunax-first-wait')[0].startTime));
      await context.close();
    }
  }
  // Each run's two pages load one after the other, under much the same load:
  // the median of the runs' own ratios shows less of the load's drift.
  const pairedRatio = median(firstPrompt.dunax.map((t, i) => t / firstPrompt.bare[i]));
  report('first prompt', median(firstPrompt.dunax), median(firstPrompt.bare), ms,
    `; run by run ${pairedRatio.toFixed(2)}; DUNAX ${ms(Math.min(...firstPrompt.dunax))} to ` +
    `${ms(Math.max(...firstPrompt.dunax))}, ${options.runs} runs`);

  // Key press to painted cell: DUNAX in the first cell of a table, the bare
  // page at its prompt; a fresh page of each in turn, run after run.
  const latency = { dunax: { dom: [], frame: [] }, bare: { dom: [], frame: [] } };
  for (let i = 0; i < options.runs; ++i) {
    for (const [name, { url: target, toCell }] of Object.entries(pages)) {
      const context = await browser.newContext();
      const d = await DunaxPage.open(context, target);
      await d.settled();
      await toCell(d);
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
      for (let k = 0; k < options.keys; ++k) {
        const before = await d.page.evaluate(() => window.dunaxLatency.length);
        await d.keys(k % 2 === 0 ? '7' : 'Backspace');
        await d.page.waitForFunction((n) => window.dunaxLatency.length > n, before);
        await d.settled();
      }
      const samples = await d.page.evaluate(() => window.dunaxLatency);
      latency[name].dom.push(median(samples.map((s) => s.dom - s.key)));
      latency[name].frame.push(median(samples.map((s) => s.frame - s.key)));
      await context.close();
    }
  }
  report('key to grid', median(latency.dunax.dom), median(latency.bare.dom), ms);
  report('key to frame', median(latency.dunax.frame), median(latency.bare.frame), ms,
    `; ${options.runs} runs of ${options.keys} keys`);

  // The renderer's memory over many restarts: after 20 and after --restarts.
  const memory = { dunax: { early: [], late: [] }, bare: { early: [], late: [] } };
  for (let i = 0; i < options['memory-runs']; ++i) {
    for (const [name, { url: target }] of Object.entries(pages)) {
      const known = new Set((await processes()).map((p) => p.id));
      const context = await browser.newContext();
      const d = await DunaxPage.open(context, target);
      await d.settled();
      const renderer = (await processes()).filter((p) => p.type === 'renderer' && !known.has(p.id)).map((p) => p.id);
      const page = await context.newCDPSession(d.page);
      const measure = async () => {
        await page.send('HeapProfiler.collectGarbage');
        await new Promise((r) => setTimeout(r, 500));
        return privateMemory(renderer);
      };
      for (let n = 1; n <= options.restarts; ++n) {
        await restart(d);
        if (n === 20) memory[name].early.push(await measure());
      }
      memory[name].late.push(await measure());
      await context.close();
    }
  }
  for (const name of ['dunax', 'bare']) {
    const { early, late } = memory[name];
    console.log(`restarts       ${name.padEnd(5)} renderer ${mib(median(early))} after 20, ${mib(median(late))} ` +
      `after ${options.restarts}: ${(100 * (median(late) / median(early) - 1)).toFixed(1)} %`);
  }

  // CPU while the program waits at the mode prompt: every thread of the
  // page's renderer process (/proc/PID/task/*/schedstat: ns on the CPU, times
  // scheduled), and of all of chromium's processes, beside a blank page.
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
