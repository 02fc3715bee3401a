// The screen: the grid of text cells and the cursor the program paints,
// scaled to the window, and the notice instead once the window is too small
// to read them.

const scanLines = 8;  // a text cell's height in the cursor shape's lines
const screen = document.getElementById('screen');
const cursor = document.getElementById('cursor');
const tooSmall = document.getElementById('too-small');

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

// Draws the cells and the cursor as the program hands them over.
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
