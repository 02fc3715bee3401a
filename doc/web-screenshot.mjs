// Makes doc/web-screen.png: DUNAX's page in Debian's chromium with the table
// of doc/screen.png typed into it (mode G, English units, 1 MHz, 190 mV/m at
// 1 mi, 8 mmho/m, dielectric constant 15, at 5, 10, 20, 40 and 60 miles),
// the plot of the 60-mile row beside the screen.
//
//     node doc/web-screenshot.mjs PAGE.html OUT.png
import { pathToFileURL } from 'node:url';
import { DunaxPage, check, launch } from '../tests/web/page-driver.mjs';

const [pagePath, out] = process.argv.slice(2);
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: 1000, height: 620 }, deviceScaleFactor: 1 });
  const d = await DunaxPage.open(context, pathToFileURL(pagePath).href);
  await d.settled();
  await d.type('gm');
  await d.settled();
  await d.type('1 kW, quarter wave, over good ground');
  await d.keys('Enter');
  const distances = ['5', '10', '20', '40', '60'];
  for (const [i, distance] of distances.entries()) {
    const row = 10 + i;
    await d.wait((s) => s.row(row) === ' |' && s.state === 'waiting', `the first cell of row ${row}`);
    await d.enter('1', '190', '8', '15', distance);
    await d.wait((s) => s.row(row + 1).startsWith(' +---') && s.state === 'waiting', `row ${row} done`, 8000);
    if (i + 1 < distances.length) await d.keys('Enter');
  }
  const snap = await d.snapshot();
  check(snap.cell(52, 14) === '*', 'the 60-mile row carries the flat-earth marker');
  check(await d.page.evaluate(() => !document.getElementById('plot').hidden), 'the plot beside the screen');
  await d.page.screenshot({ path: out });
  console.log(`${out}: the page with five rows typed and the last one's plot`);
} finally {
  await browser.close();
}
