// The plot of the row just computed: field against distance, both axes
// logarithmic, over the flat earth (the row's own calculation) and the
// smooth earth, as the program sampled them, with the numbers it wrote out
// for them. Drawn once, as the row comes.
const plot = document.getElementById('plot');
const plotShown = document.getElementById('plot-shown');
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
