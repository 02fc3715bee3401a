// The page around the program: it draws the 80 x 25 cells the program hands
// it, queues key codes for it, sounds or flashes the bell, draws the plot of
// the row just computed, and starts the program again after it ends. Nothing
// of the program's screens, rules or calculation is here: the key codes come
// from the program when it opens the page, and the plot's curves with the row.
'use strict';
(() => {
  const scanLines = 8;  // a text cell's height in the cursor shape's lines

  const screen = document.getElementById('screen');
  const cursor = document.getElementById('cursor');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const again = document.getElementById('again');
  const sound = document.getElementById('sound');
  const spoken = document.getElementById('spoken');
  const tooSmall = document.getElementById('too-small');
  const plot = document.getElementById('plot');
  const plotShown = document.getElementById('plot-shown');

  // The grid of rows, laid out when the program first opens the page.
  let columns = 0;
  const rows = [];

  function layOut(columnCount, rowCount) {
    if (rows.length === rowCount && columns === columnCount) return;
    columns = columnCount;
    rows.forEach((row) => row.remove());
    rows.length = 0;
    for (let r = 0; r < rowCount; ++r) {
      const row = document.createElement('div');
      row.className = 'row';
      row.textContent = ' '.repeat(columns);
      screen.insertBefore(row, cursor);
      rows.push(row);
    }
    document.documentElement.style.setProperty('--columns', String(columns));
    document.documentElement.style.setProperty('--rows', String(rowCount));
  }

  // The grid scales with the window: the font size follows from the cell's
  // width in em, which depends on the monospace font the browser found.
  function measureCellWidth() {
    const probe = document.createElement('span');
    probe.className = 'probe';
    probe.textContent = '0'.repeat(100);
    screen.appendChild(probe);
    const width = probe.getBoundingClientRect().width / 100 / parseFloat(getComputedStyle(probe).fontSize);
    probe.remove();
    if (width > 0) document.documentElement.style.setProperty('--cell-width', String(width));
  }

  // Browser zoom changes the pixel ratio and shrinks the window in CSS
  // pixels alike; the grid fits the window as it would at the ratio the page
  // loaded with, so zoom enlarges it (the page scrolls once it no longer fits).
  const loadRatio = window.devicePixelRatio || 1;
  const legibleFontPx = 7;  // below it a cell's glyph is a smudge: the notice instead
  let smallWindow = false;

  function fitToWindow() {
    const zoom = (window.devicePixelRatio || 1) / loadRatio;
    document.documentElement.style.setProperty('--zoom', String(zoom));
    smallWindow = parseFloat(getComputedStyle(screen).fontSize) < legibleFontPx;
    screen.hidden = smallWindow;
    tooSmall.hidden = !smallWindow;
  }
  // A change of the grid or the plot is fitted with the next frame, whose
  // style it reads anyway, so that no forced style stands in the program's
  // way. The cell is first measured with the first frame too, and again once
  // the fonts have loaded.
  let fitPending = false;
  function fitSoon() {
    if (fitPending) return;
    fitPending = true;
    requestAnimationFrame(() => {
      fitPending = false;
      fitToWindow();
    });
  }
  requestAnimationFrame(() => {
    measureCellWidth();
    if (document.fonts) document.fonts.ready.then(measureCellWidth);
  });
  fitSoon();
  window.addEventListener('resize', fitToWindow);

  // Key codes by name, and the characters of code page 437 above 127, as
  // the program gave them when it first opened the page; they are the same
  // for every start. Key events taken before then wait in `early`, so that
  // keys typed while the page loads are not lost.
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
    // A character is one key, one code: ASCII as itself, any other as code
    // page 437 has it, as the PC keyboard gave it.
    if ([...key].length !== 1) return null;
    const code = key.codePointAt(0);
    if (code < 128) return [code];
    return [highCodes.has(key) ? highCodes.get(key) : codes.get('other_character')];
  }

  // The program takes the keys while the screen has the focus (or nothing
  // has it); a focused control keeps its own: Space on the checkbox ticks it.
  function focusScreen() { screen.focus({ preventScroll: true }); }
  const onScreen = (target) => [screen, document.body, document.documentElement, window].includes(target);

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
      early.push(event);
      return;
    }
    if (smallWindow) {  // nothing can be typed into a screen the user cannot see
      event.preventDefault();
      return;
    }
    const keyCodes = codesOf(event);
    if (!keyCodes) return;
    if (!browserKeepsAlso.has(event.key)) event.preventDefault();
    deliver(keyCodes);
  });

  // A click gives the screen the keys, on a control too (after it has done
  // its work), unless the keyboard made it: then the control keeps the focus.
  document.addEventListener('click', (event) => {
    if (event.detail > 0 || !event.target.closest('button, input, label')) focusScreen();
  });

  // Where a selection's boundary falls in a row's text: its offset there, or
  // the row's start or end when the boundary lies before or after the row.
  function offsetIn(row, container, offset, outside) {
    if (container === row.firstChild) return offset;
    if (container === row) return offset === 0 ? 0 : row.textContent.length;
    return outside;
  }

  // A copy of the screen is its plain text, one line a row, and only the
  // screen's rows even when the selection takes in the whole page.
  document.addEventListener('copy', (event) => {
    const selection = document.getSelection();
    if (!selection || selection.isCollapsed || !selection.containsNode(screen, true)) return;
    const range = selection.getRangeAt(0);
    const text = rows.filter((row) => range.intersectsNode(row)).map((row) => row.textContent.slice(
      offsetIn(row, range.startContainer, range.startOffset, 0),
      offsetIn(row, range.endContainer, range.endOffset, row.textContent.length))).join('\n');
    event.clipboardData.setData('text/plain', text);
    event.preventDefault();
  });

  // The bell: a short tone once the browser lets the page make sound (after
  // the first key) and the user wants it; a brief flash otherwise. The audio
  // context sleeps between bells, so that nothing runs while the program waits.
  // Bells that come faster, as keys repeat into a full cell, add no tone
  // while one sounds and no flash within a third of a second of the last:
  // no more than three flashes a second.
  const flashGapMs = 1000 / 3;
  let audio = null;
  let toneSounding = false;
  let flashEnd = null;
  let lastFlash = -Infinity;

  function flash() {
    screen.dataset.lastBell = 'flash';
    const now = performance.now();
    if (now - lastFlash < flashGapMs) return;
    lastFlash = now;
    screen.classList.add('flash');
    clearTimeout(flashEnd);
    flashEnd = setTimeout(() => screen.classList.remove('flash'), 120);
  }

  function tone() {
    screen.dataset.lastBell = 'tone';
    if (toneSounding) return;
    toneSounding = true;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.frequency.value = 800;
    gain.gain.value = 0.15;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.onended = () => {
      toneSounding = false;
      audio.suspend();
    };
    oscillator.start();
    oscillator.stop(audio.currentTime + 0.12);
  }

  function soundAllowed() {
    if (!sound.checked || typeof AudioContext !== 'function') return false;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return false;
    if (!audio) audio = new AudioContext();
    return true;
  }

  function bell() {
    screen.dataset.bells = String(Number(screen.dataset.bells || 0) + 1);
    if (soundAllowed()) {
      audio.resume().then(() => {
        if (audio.state === 'running') tone(); else flash();
      }, flash);
    } else {
      flash();
    }
  }

  function paint(glyphs, col, row, visible, shapeStart, shapeEnd) {
    for (let r = 0; r < rows.length; ++r) {
      const text = String.fromCharCode.apply(null, glyphs.subarray(r * columns, (r + 1) * columns));
      if (rows[r].textContent !== text) rows[r].textContent = text;
    }
    const top = Math.min(shapeStart, scanLines - 1);
    const bottom = Math.max(top, Math.min(shapeEnd, scanLines - 1));
    cursor.style.left = `calc(${col - 1} * var(--cell-width) * 1em)`;
    cursor.style.top = `calc((${row - 1} + ${top / scanLines}) * var(--row-height) * 1em)`;
    cursor.style.height = `calc(${(bottom - top + 1) / scanLines} * var(--row-height) * 1em)`;
    cursor.dataset.col = String(col);
    cursor.dataset.row = String(row);
    cursor.hidden = !visible;
    if (visible) sayWhereTheCursorLands(col, row);
  }

  // What a screen reader hears, in a polite live region: the row of a prompt
  // or cell when the cursor lands there (not as it moves along with typing),
  // and the row of a message while the program pauses for it to be read.
  let cursorPlace = null;

  function sayRow(row) {
    const text = rows[row - 1] ? rows[row - 1].textContent.replace(/\s+/g, ' ').trim() : '';
    if (text) spoken.textContent = text;
  }

  function sayWhereTheCursorLands(col, row) {
    const landed = !cursorPlace || cursorPlace.row !== row || Math.abs(cursorPlace.col - col) > 1;
    cursorPlace = { col, row };
    if (landed) sayRow(row);
  }


  // The plot of the row just computed: field against distance, both axes
  // logarithmic, over the flat earth (the row's own calculation) and the
  // smooth earth, as the program sampled them. Drawn once, as the row comes.
  const svgArea = { left: 46, right: 430, top: 44, bottom: 282 };  // in the viewBox 0 0 480 330
  const mostDecades = 8;  // the field scale's span: the smooth earth falls far below it out at 1000 miles

  const decade = (x) => Math.floor(Math.log10(x) + 1e-9);
  const mvText = (x) => (x >= 0.001 ? x.toFixed(4) : x.toPrecision(4));
  const scaleText = (k) => (k >= -3 && k <= 4 ? String(Number(`1e${k}`)) : `1e${k}`);

  // Maps x from [low, high] onto [from, to] in log scale.
  const logScale = (low, high, from, to) => (x) =>
    from + (to - from) * (Math.log(x / low) / Math.log(high / low));

  // An SVG path of the points whose fields are positive numbers, broken where they are not.
  function curvePath(distances, fields, xOf, yOf) {
    let d = '';
    let pen = 'M';
    distances.forEach((dist, i) => {
      if (!(fields[i] > 0)) { pen = 'M'; return; }
      d += `${pen}${xOf(dist).toFixed(1)} ${yOf(fields[i]).toFixed(1)}`;
      pen = 'L';
    });
    return d;
  }

  function axes(low, high, fieldLow, fieldHigh, xOf, yOf, unit) {
    const { left, right, top, bottom } = svgArea;
    let out = `<rect class="frame" x="${left}" y="${top}" width="${right - left}" height="${bottom - top}"/>`;
    for (let k = Math.ceil(Math.log10(low) - 1e-9); Number(`1e${k}`) <= high * 1.0001; ++k) {
      const x = xOf(Number(`1e${k}`)).toFixed(1);
      out += `<path class="grid" d="M${x} ${top}V${bottom}"/><text x="${x}" y="${bottom + 14}" text-anchor="middle">${scaleText(k)}</text>`;
    }
    for (let k = decade(fieldLow); k <= decade(fieldHigh); ++k) {
      const y = yOf(Number(`1e${k}`)).toFixed(1);
      out += `<path class="grid" d="M${left} ${y}H${right}"/>` +
        `<text x="${left - 4}" y="${y}" dy="4" text-anchor="end">${scaleText(k)}</text>` +
        `<text x="${right + 4}" y="${y}" dy="4">${20 * k + 60}</text>`;
    }
    return `${out}<text x="${(left + right) / 2}" y="${bottom + 30}" text-anchor="middle">distance, ${unit}</text>` +
      `<text x="${left}" y="${top - 8}" text-anchor="end">mV/m</text>` +
      `<text x="${right}" y="${top - 8}">dBµV/m</text>`;
  }

  function rowPlot(row) {
    plot.dataset.ready = String(row.distances.length > 0);
    if (row.distances.length === 0) {
      plot.querySelector('svg').innerHTML = '';
      plot.querySelector('figcaption').textContent = 'The last row has no result to plot.';
      return;
    }
    const { left, right, top, bottom } = svgArea;
    const low = row.distances[0];
    const high = row.distances[row.distances.length - 1];
    const fields = [...row.flat, ...row.smooth].filter((f) => f > 0);
    const fieldHigh = Number(`1e${decade(Math.max(...fields)) + 1}`);
    const fieldLow = Math.max(Number(`1e${decade(Math.min(...fields))}`), fieldHigh / Number(`1e${mostDecades}`));
    const xOf = logScale(low, high, left, right);
    const yOf = logScale(fieldLow, fieldHigh, bottom, top);
    const flatAtRow = row.flat[row.rowSample];
    const smoothAtRow = row.smooth[row.rowSample];
    const excess = 20 * Math.log10(flatAtRow / smoothAtRow);
    const rowX = xOf(row.distance).toFixed(1);
    const rowY = yOf(row.field).toFixed(1);
    const edgeX = xOf(row.flatEarthDistance).toFixed(1);
    const excessText = `${excess >= 0 ? '+' : ''}${excess.toFixed(1)} dB`;  // the flat earth's excess
    const title = row.mode === 'E'
      ? `Effective field found: ${row.effectiveField.toFixed(2)} mV/m at 1 ${row.unit}`
      : `Effective field ${row.effectiveField.toFixed(2)} mV/m at 1 ${row.unit}`;
    plot.dataset.field = String(row.field);
    plot.dataset.effectiveField = String(row.effectiveField);
    plot.dataset.excessDb = String(excess);
    plot.querySelector('svg').innerHTML =
      `<defs><clipPath id="plot-area"><rect x="${left}" y="${top}" width="${right - left}" height="${bottom - top}"/></clipPath></defs>` +
      `<text x="${left}" y="12">${title}</text>` +
      `<text x="${left}" y="26">${row.freq.toFixed(3)} MHz, ${row.sigma.toFixed(2)} mmho/m, ` +
      `dielectric constant ${row.epsilon.toFixed(2)}</text>` +
      axes(low, high, fieldLow, fieldHigh, xOf, yOf, row.unit) +
      `<g clip-path="url(#plot-area)">` +
      `<path class="edge" d="M${edgeX} ${top}V${bottom}"/>` +
      `<path class="flat" d="${curvePath(row.distances, row.flat, xOf, yOf)}"/>` +
      `<path class="smooth" d="${curvePath(row.distances, row.smooth, xOf, yOf)}"/>` +
      `<path class="grid" d="M${rowX} ${top}V${bottom}"/>` +
      `<circle id="row-point" cx="${rowX}" cy="${rowY}" r="4"/></g>` +
      `<text x="${edgeX}" y="${top + 14}" dx="-4" text-anchor="end">flat-earth distance</text>` +
      `<text id="plot-excess" x="${rowX}" y="${rowY}" dx="8" dy="-8">excess ${excessText}</text>` +
      `<path class="flat" d="M${left + 8} ${bottom - 30}h28"/><text x="${left + 42}" y="${bottom - 26}">flat earth</text>` +
      `<path class="smooth" d="M${left + 8} ${bottom - 12}h28"/><text x="${left + 42}" y="${bottom - 8}">smooth earth</text>`;
    plot.querySelector('figcaption').textContent = `At ${row.distance.toFixed(3)} ${row.unit}: ` +
      `${mvText(flatAtRow)} mV/m over the flat earth, ${mvText(smoothAtRow)} mV/m over the smooth earth; ` +
      `the flat earth's excess over the smooth earth ${excessText}.`;
    showPlot();
  }

  // The plot stands beside the screen, which gives up some of the window's width for it.
  function showPlot() {
    plot.hidden = !plotShown.checked || plot.dataset.ready === undefined;
    document.body.classList.toggle('plotting', !plot.hidden);
    fitSoon();
  }
  plotShown.addEventListener('change', showPlot);

  // The table kept for the user: the header and every row computed since
  // the page was opened, across every start again and every restart of the
  // program, in the page's memory only. "Save table" downloads them as a CSV
  // file with CRLF line ends, as RFC 4180 has them, since the file may go to
  // any system; spreadsheets and csv readers take them.
  const saveTable = document.getElementById('save-table');
  const table = [];  // the header, then the rows
  let tableUrl = null;  // the last file's, let go at the next save

  function tableRow(header, line) {
    table[0] = header;
    table.push(line);
    const count = table.length - 1;
    saveTable.textContent = `Save table (${count} ${count === 1 ? 'row' : 'rows'})`;
    saveTable.disabled = false;
  }

  // Named for the browser's local time: dunax-YYYY-MM-DD-HHMM.csv.
  saveTable.addEventListener('click', () => {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const link = document.createElement('a');
    if (tableUrl) URL.revokeObjectURL(tableUrl);
    tableUrl = URL.createObjectURL(new Blob([`${table.join('\r\n')}\r\n`], { type: 'text/csv' }));
    link.href = tableUrl;
    link.download = `dunax-${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}-` +
      `${two(now.getHours())}${two(now.getMinutes())}.csv`;
    link.click();
  });

  let firstWait = true;

  // What the program's device calls; see web-device.cpp.
  const page = {
    open(columnCount, rowCount, keyCodes, highGlyphs) {
      layOut(columnCount, rowCount);
      codes = new Map(Object.entries(keyCodes));
      highCodes = new Map([...highGlyphs].map((glyph, i) => [glyph, 128 + i]));
      for (const event of early.splice(0)) queue.push(...(codesOf(event) || []));
      cursorPlace = null;
      delete plot.dataset.ready;  // a fresh program has computed no row yet
      showPlot();
      setState('busy');
    },
    paint,
    nextKey() {
      if (queue.length > 0) return Promise.resolve(queue.shift());
      if (firstWait) {
        firstWait = false;
        performance.mark('dunax-first-wait');
        // The screen takes the focus now, not while the page loads: the
        // layout a focus forces would hold up the program's start.
        focusScreen();
      }
      setState('waiting');
      return new Promise((resolve) => { waiting = resolve; });
    },
    bell,
    'pausing'() { sayRow(Number(cursor.dataset.row)); },
    'rowPlot': rowPlot,
    'tableRow': tableRow,
    release() {
      cursor.hidden = true;
    },
  };

  function ended(text) {
    running = false;
    waiting = null;
    queue.length = 0;
    setState('ended');
    noticeText.textContent = text;
    notice.hidden = false;
    again.focus();
  }

  function start() {
    notice.hidden = true;
    running = true;
    setState('starting');
    createDunax({ page, noInitialRun: true })
      .then((module) => module.ccall('main', 'number', [], [], { async: true }))
      .then(
        (status) => ended(`DUNAX has ended (status ${status}).`),
        (error) => ended(error && error.name === 'ExitStatus'
          ? `DUNAX has ended (status ${error.status}).`
          : `DUNAX stopped: ${error}`));
  }

  again.addEventListener('click', start);
  again.addEventListener('click', focusScreen);
  start();
})();
