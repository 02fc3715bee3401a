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
  const typing = document.getElementById('typing');
  const touchKeys = document.getElementById('touch-keys');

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
  // width in em, which depends on the monospace font the browser found. The
  // plot writes in the same font, and lays out its labels by that width.
  let cellWidth = 0.6;
  function measureCellWidth() {
    const probe = document.createElement('span');
    probe.className = 'probe';
    probe.textContent = '0'.repeat(100);
    screen.appendChild(probe);
    const width = probe.getBoundingClientRect().width / 100 / parseFloat(getComputedStyle(probe).fontSize);
    probe.remove();
    if (width > 0) {
      cellWidth = width;
      document.documentElement.style.setProperty('--cell-width', String(width));
    }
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

  // A click gives the screen the keys, on a control too (after it has done
  // its work), unless the keyboard made it: then the control keeps the focus.
  // A tap on a touch screen (or with a pen) gives them to the box that
  // brings up its keyboard; a tap on a control leaves the focus there.
  let lastPointer = 'mouse';
  document.addEventListener('pointerdown', (event) => { lastPointer = event.pointerType; }, true);
  document.addEventListener('click', (event) => {
    const onControl = event.target.closest('button, input, label');
    if (lastPointer === 'touch' || lastPointer === 'pen') {
      if (!onControl) typing.focus();
    } else if (event.detail > 0 || !onControl) {
      focusScreen();
    }
  });

  // What an on-screen keyboard types into the box, which forwards it. Keys
  // with a name (Enter, Backspace, a hardware keyboard's) come as keydown
  // above, and keep the box empty; a keyboard that names none types text,
  // line breaks and deletions. A composition (or a correction, a paste)
  // reaches the program as it changes: its new characters, and a Backspace
  // for each one taken back; once it is done, the box is emptied.
  const edits = { insertLineBreak: 'enter', insertParagraph: 'enter', deleteContentBackward: 'backspace' };
  typing.addEventListener('beforeinput', (event) => {
    if (event.isComposing || !event.cancelable) return;
    const { inputType, data } = event;
    if (inputType === 'insertText' && data) forward(() => textCodes(data));
    else if (edits[inputType]) forward(() => [codes.get(edits[inputType])]);
    else return;
    event.preventDefault();
  });
  let forwarded = '';
  function forwardChange(done) {
    const now = typing.value;
    let same = 0;
    while (same < forwarded.length && forwarded[same] === now[same]) ++same;
    const taken = [...forwarded.slice(same)].length;
    const added = now.slice(same);
    forward(() => [...Array(taken).fill(codes.get('backspace')), ...textCodes(added)]);
    forwarded = now;
    if (done) {
      typing.value = '';
      forwarded = '';
    }
  }
  typing.addEventListener('input', (event) => forwardChange(!event.isComposing));
  typing.addEventListener('compositionend', () => forwardChange(true));

  // The keys a phone's keyboard lacks, as buttons that leave the focus where it is.
  touchKeys.addEventListener('pointerdown', (event) => event.preventDefault());
  touchKeys.addEventListener('click', (event) => {
    const key = event.target.closest('button');
    if (!key) return;
    const name = key.dataset.key;
    forward(() => (name === 'esc' ? [codes.get('esc')] : [codes.get('extended'), codes.get(name)]));
  });

  // Where a selection's boundary falls in a row's text: its offset there, or
  // the row's start or end when the boundary lies before or after the row.
  function offsetIn(row, container, offset, outside) {
    if (container === row.firstChild) return offset;
    if (container === row) return offset === 0 ? 0 : row.textContent.length;
    return outside;
  }

  // A copy of the screen is its plain text, one line a row without its
  // trailing blanks, and only the screen's rows even when the selection takes
  // in the whole page.
  document.addEventListener('copy', (event) => {
    const selection = document.getSelection();
    if (!selection || selection.isCollapsed || !selection.containsNode(screen, true)) return;
    const range = selection.getRangeAt(0);
    const text = rows.filter((row) => range.intersectsNode(row)).map((row) => row.textContent.slice(
      offsetIn(row, range.startContainer, range.startOffset, 0),
      offsetIn(row, range.endContainer, range.endOffset, row.textContent.length)).replace(/ +$/, '')).join('\n');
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
  // the row of a message while the program pauses for it to be read, and,
  // once a row is computed, that row with its result, as the cursor leaves
  // it for the key box.
  let cursorPlace = null;
  let computedRow = null;

  function sayRow(row) {
    const text = rows[row - 1] ? rows[row - 1].textContent.replace(/\s+/g, ' ').trim() : '';
    if (text) spoken.textContent = text;
  }

  function sayWhereTheCursorLands(col, row) {
    const landed = !cursorPlace || cursorPlace.row !== row || Math.abs(cursorPlace.col - col) > 1;
    cursorPlace = { col, row };
    if (!landed) return;
    sayRow(computedRow || row);
    computedRow = null;
  }


  // The plot of the row just computed: field against distance, both axes
  // logarithmic, over the flat earth (the row's own calculation) and the
  // smooth earth, as the program sampled them, with the numbers it wrote out
  // for them. Drawn once, as the row comes.
  const svgArea = { left: 46, right: 430, top: 56, bottom: 294 };  // in the viewBox 0 0 480 336
  const mostDecades = 8;  // the field scale's span: the smooth earth falls far below it out at 1000 miles
  // The labels' lines, in the screen's monospace font: a line's box about its
  // baseline, and the step from one line to the next.
  const fontPx = 12;
  const ascent = 0.95 * fontPx;
  const descent = 0.3 * fontPx;
  const lineStep = 15;
  const smoothEarthIs = 'The smooth earth: the ground wave only, both antennas on the ground, and an earth ' +
    'radius of 4/3 the true one for the standard atmosphere.';

  const decade = (x) => Math.floor(Math.log10(x) + 1e-9);
  const scaleText = (k) => (k >= -3 && k <= 4 ? String(Number(`1e${k}`)) : `1e${k}`);
  const at = (x, y) => `x="${x.toFixed(1)}" y="${y.toFixed(1)}"`;

  // Maps x from [low, high] onto [from, to] in log scale.
  const logScale = (low, high, from, to) => (x) =>
    from + (to - from) * (Math.log(x / low) / Math.log(high / low));

  // The points of a curve whose fields are positive numbers, broken where they are not.
  function curvePieces(distances, fields, xOf, yOf) {
    const pieces = [[]];
    distances.forEach((dist, i) => {
      if (fields[i] > 0) pieces.at(-1).push([xOf(dist), yOf(fields[i])]);
      else if (pieces.at(-1).length > 0) pieces.push([]);
    });
    return pieces;
  }
  const pathOf = (pieces) => pieces.map((points) =>
    points.map(([x, y], i) => `${i === 0 ? 'M' : 'L'}${x.toFixed(1)} ${y.toFixed(1)}`).join('')).join('');

  // What a label should not cover: points along these lines, at most 3
  // units apart, each of this weight.
  function pointsAlong(lines, weight) {
    const points = [];
    for (const line of lines) {
      line.forEach(([x, y], i) => {
        const [x0, y0] = i > 0 ? line[i - 1] : [x, y];
        const steps = Math.max(1, Math.ceil(Math.hypot(x - x0, y - y0) / 3));
        for (let s = 1; s <= steps; ++s) points.push([x0 + ((x - x0) * s) / steps, y0 + ((y - y0) * s) / steps, weight]);
      });
    }
    return points;
  }

  // A label of some lines, with its box's size.
  const label = (lines, ids = []) => ({
    lines, ids, w: Math.max(...lines.map((line) => line.length)) * cellWidth * fontPx,
    h: (lines.length - 1) * lineStep + ascent + descent,
  });
  const overlap = (a, b) => a.x < b.x + b.w + 2 && b.x < a.x + a.w + 2 && a.y < b.y + b.h + 2 && b.y < a.y + a.h + 2;

  // Puts a label inside the plot area at the place among xs by ys that
  // costs least: over a label placed already, most; then the weight of the
  // points it covers, and its distance from the point `near`.
  function place(item, xs, ys, near, placed, points) {
    const { left, right, top, bottom } = svgArea;
    let best = null;
    for (const box of xs.flatMap((x) => ys.map((y) => ({
      x: Math.min(Math.max(x, left + 3), right - 3 - item.w), y: Math.min(Math.max(y, top + 3), bottom - 3 - item.h),
      w: item.w, h: item.h,
    })))) {
      box.cost = Math.hypot(box.x + box.w / 2 - near[0], box.y + box.h / 2 - near[1]) +
        (placed.some((other) => overlap(other, box)) ? 1e9 : 0);
      for (const [x, y, weight] of points) {
        if (x > box.x - 2 && x < box.x + box.w + 2 && y > box.y - 2 && y < box.y + box.h + 2) box.cost += weight;
      }
      if (!best || box.cost < best.cost) best = box;
    }
    Object.assign(item, best);
    placed.push(item);
  }
  const drawn = (item) => item.lines.map((line, i) => `<text ${at(item.x + (item.indent || 0), item.y + ascent + i * lineStep)}` +
    `${item.ids[i] ? ` id="${item.ids[i]}"` : ''}>${line}</text>`).join('');

  function axes(low, high, fieldLow, fieldHigh, xOf, yOf, unit) {
    const { left, right, top, bottom } = svgArea;
    let out = `<rect class="frame" x="${left}" y="${top}" width="${right - left}" height="${bottom - top}"/>`;
    for (let k = Math.ceil(Math.log10(low) - 1e-9); Number(`1e${k}`) <= high * 1.0001; ++k) {
      const x = xOf(Number(`1e${k}`));
      out += `<path class="grid" d="M${x.toFixed(1)} ${top}V${bottom}"/>` +
        `<text ${at(x, bottom + 20)} text-anchor="middle">${scaleText(k)}</text>`;
    }
    for (let k = decade(fieldLow); k <= decade(fieldHigh); ++k) {
      const y = yOf(Number(`1e${k}`));
      out += `<path class="grid" d="M${left} ${y.toFixed(1)}H${right}"/>` +
        `<text ${at(left - 4, y + 4)} text-anchor="end">${scaleText(k)}</text>` +
        `<text ${at(right + 4, y + 4)}>${20 * k + 60}</text>`;
    }
    return `${out}<text ${at((left + right) / 2, bottom + 36)} text-anchor="middle">distance, ${unit}</text>` +
      `<text ${at(left, top - 12)} text-anchor="end">mV/m</text><text ${at(right, top - 12)}>dBµV/m</text>`;
  }

  function rowPlot(row) {
    computedRow = cursorPlace && cursorPlace.row;
    plot.dataset.ready = String(row.distances.length > 0);
    if (row.distances.length === 0) {
      plot.querySelector('svg').innerHTML = '';
      plot.querySelector('figcaption').textContent = 'The last row has no result to plot.';
      return;
    }
    const { left, right, top, bottom } = svgArea;
    const t = row.texts;
    const unit = row.unit;
    const low = row.distances[0];
    const high = row.distances[row.distances.length - 1];
    const fields = [...row.flat, ...row.smooth].filter((f) => f > 0);
    const fieldHigh = Number(`1e${decade(Math.max(...fields)) + 1}`);
    const fieldLow = Math.max(Number(`1e${decade(Math.min(...fields))}`), fieldHigh / Number(`1e${mostDecades}`));
    const xOf = logScale(low, high, left, right);
    const yOf = logScale(fieldLow, fieldHigh, bottom, top);
    const flat = curvePieces(row.distances, row.flat, xOf, yOf);
    const smooth = curvePieces(row.distances, row.smooth, xOf, yOf);
    const rowX = xOf(row.distance);
    const rowY = yOf(row.field);
    const smoothY = yOf(row.smooth[row.rowSample]);
    const edgeX = xOf(row.flatEarthDistance);
    const vertical = (x) => [[x, top], [x, bottom]];
    // The row's points on the two curves, whole at the ends of the distances, and none off the scale.
    const point = (y, look) => (y >= top && y <= bottom ? `<circle cx="${rowX.toFixed(1)}" cy="${y.toFixed(1)}" ${look}/>` : '');
    // A curve under a label hides what it says; a straight line, much less.
    const points = [...pointsAlong([...flat, ...smooth], 1e4), ...pointsAlong([vertical(rowX), vertical(edgeX)], 20)];
    plot.dataset.field = String(row.field);
    plot.dataset.excessDb = String(20 * Math.log10(row.flat[row.rowSample] / row.smooth[row.rowSample]));

    // The legend in the bottom left corner, which the curves never reach;
    // the row's numbers as near its point as they stand clear of the curves
    // and lines, the flat-earth distance likewise beside its line.
    const placed = [];
    const legend = label(['flat earth', 'smooth earth']);
    legend.indent = 34;  // the lines' swatches before the texts
    legend.w += legend.indent;
    place(legend, [left + 8], [bottom], [left, bottom], placed, []);
    const excess = label([`excess ${t.excess} dB`, row.mode === 'E'
      ? `smooth earth needs ${t.smoothEffectiveField} mV/m` : `smooth earth ${t.smoothField} mV/m`],
    ['plot-excess', 'plot-smooth']);
    const gap = 8;
    const beside = (x, item) => [x + gap, x - gap - item.w];
    place(excess, [...beside(rowX, excess), ...beside(edgeX, excess)],
      [rowY - gap - excess.h, rowY - excess.h / 2, rowY + gap, top, bottom], [rowX, rowY], placed, points);
    const edge = label(['flat-earth distance', `${t.flatEarthDistance} ${unit}`], ['plot-edge']);
    place(edge, beside(edgeX, edge), [0, 1, 2, 3, 4].map((k) => top + ((bottom - top - edge.h) * k) / 4),
      [edgeX, top], placed, points);
    const swatch = (kind, line) => `<path class="${kind}" d="M${legend.x} ${(legend.y + ascent + line * lineStep - 4).toFixed(1)}h28"/>`;

    const title = row.mode === 'E' ? `Effective field found: ${t.effectiveField} mV/m at 1 ${unit}`
      : `Effective field ${t.effectiveField} mV/m at 1 ${unit}`;
    plot.querySelector('svg').innerHTML =
      `<defs><clipPath id="plot-area"><rect x="${left}" y="${top}" width="${right - left}" height="${bottom - top}"/></clipPath></defs>` +
      `<text ${at(left, 12)}>${title}</text>` +
      `<text ${at(left, 28)}>${t.freq} MHz, ${t.sigma} mmho/m, dielectric constant ${t.epsilon}</text>` +
      axes(low, high, fieldLow, fieldHigh, xOf, yOf, unit) +
      `<g clip-path="url(#plot-area)">` +
      `<path class="edge" d="M${edgeX.toFixed(1)} ${top}V${bottom}"/>` +
      `<path class="flat" d="${pathOf(flat)}"/><path class="smooth" d="${pathOf(smooth)}"/>` +
      `<path class="grid" d="M${rowX.toFixed(1)} ${top}V${bottom}"/></g>` +
      point(smoothY, 'class="frame" r="3.5"') + point(rowY, 'id="row-point" r="4"') +
      drawn(legend) + swatch('flat', 0) + swatch('smooth', 1) + drawn(excess) + drawn(edge);
    plot.querySelector('figcaption').textContent = `${row.mode === 'E'
      ? `At ${t.distance} ${unit}, for ${t.field} mV/m: an effective field of ${t.effectiveField} mV/m at 1 ${unit} ` +
        `over the flat earth, ${t.smoothEffectiveField} mV/m over the smooth earth`
      : `At ${t.distance} ${unit}: ${t.field} mV/m over the flat earth, ${t.smoothField} mV/m over the smooth earth`}; ` +
      `the flat earth's excess over the smooth earth ${t.excess} dB. ${smoothEarthIs}`;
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
      for (const codesLater of early.splice(0)) queue.push(...codesLater());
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
        // layout a focus forces would hold up the program's start. A tap
        // meanwhile has brought up a touch screen's keyboard: it stays.
        if (document.activeElement !== typing) focusScreen();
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
