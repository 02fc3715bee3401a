// The fit's plot rendered in Debian's chromium and read back from its DOM:
// every measured point where its distance and field put it on the axes, fitted
// or not as the CSV says, and the fitted curve through the fitted fields.
//
//     node plot-in-chromium.mjs DUNAX RADIAL.csv
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { check, launch } from '../web/page-driver.mjs';

const [dunax, radial] = process.argv.slice(2);
const dir = mkdtempSync(join(tmpdir(), 'dunax-fit-plot-'));
const svgPath = join(dir, 'radial.svg');
const browser = await launch();
try {
  const csv = execFileSync(dunax, ['--fit', '--units', 'K', '--freq', '1', '--plot', svgPath, radial], {
    encoding: 'utf8', timeout: 60000,
  });
  const lines = csv.split('\n').filter((line) => line && !line.startsWith('#'));
  const header = lines[0].split(',');
  const rows = lines.slice(1).map((line) => Object.fromEntries(line.split(',').map((v, i) => [header[i], v])));

  const page = await (await browser.newContext({ viewport: { width: 800, height: 560 } })).newPage();
  await page.goto(pathToFileURL(svgPath).href);
  const plot = await page.evaluate(() => {
    const axes = document.getElementById('axes');
    const svgBox = document.documentElement.getBoundingClientRect();
    const number = (name) => Number(axes.getAttribute(name));
    const pair = (name) => axes.getAttribute(name).split(' ').map(Number);
    const points = [...document.querySelectorAll('circle.measured')].map((c) => {
      const box = c.getBoundingClientRect();
      return {
        distance: c.dataset.distance, field: c.dataset.field, fitted: c.classList.contains('fitted'),
        x: box.x + box.width / 2 - svgBox.x, y: box.y + box.height / 2 - svgBox.y, shown: box.width > 0,
      };
    });
    const fit = document.querySelector('polyline.fit');
    return {
      left: number('data-left'), right: number('data-right'), top: number('data-top'), bottom: number('data-bottom'),
      logDistance: pair('data-log-distance'), logField: pair('data-log-field'), points,
      curve: [...fit.points].map((p) => [p.x, p.y]), curveLength: fit.getTotalLength(),
      texts: [...document.querySelectorAll('text')].map((t) => t.textContent),
    };
  });
  const distanceAt = (x) => 10 ** (plot.logDistance[0] + (x - plot.left) / (plot.right - plot.left) *
    (plot.logDistance[1] - plot.logDistance[0]));
  const fieldAt = (y) => 10 ** (plot.logField[0] + (plot.bottom - y) / (plot.bottom - plot.top) *
    (plot.logField[1] - plot.logField[0]));
  const near = (a, b, tolerance) => Math.abs(a / b - 1) < tolerance;

  check(plot.points.length === rows.length, `${plot.points.length} points drawn for ${rows.length} rows`);
  check(plot.curveLength > 100, `the fitted curve is drawn (${plot.curveLength} long)`);
  check(plot.texts.includes('dBµV/m') && plot.texts.includes('distance, km'), 'the axes are named');
  for (const [i, row] of rows.entries()) {
    const p = plot.points[i];
    const what = `row ${i + 1} (${row.distance} km)`;
    check(p.shown, `${what} is shown`);
    check(Number(p.distance) === Number(row.distance) && Number(p.field) === Number(row.field), `${what}: its values`);
    check(p.fitted === (row.fitted === '1'), `${what}: fitted ${p.fitted}, the CSV says ${row.fitted}`);
    // Within 1 % of a decade's 150 pixels, read back from where it was drawn.
    check(near(distanceAt(p.x), Number(row.distance), 0.01), `${what}: drawn at ${distanceAt(p.x)} km`);
    check(near(fieldAt(p.y), Number(row.field), 0.01), `${what}: drawn at ${fieldAt(p.y)} mV/m`);
    const segment = plot.curve.findIndex(([x], k) => k > 0 && x >= p.x);
    if (segment > 0) {
      const [[x0, y0], [x1, y1]] = [plot.curve[segment - 1], plot.curve[segment]];
      const y = y0 + (y1 - y0) * (p.x - x0) / (x1 - x0);
      check(near(fieldAt(y), Number(row.fitted_field), 0.02), `${what}: the curve at ${fieldAt(y)} mV/m`);
    }
  }
  console.log(`the plot's ${rows.length} points read back`);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
