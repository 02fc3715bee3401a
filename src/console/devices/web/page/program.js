// The program's start and end, and what its device calls.

let firstWait = true;
const notice = document.getElementById('notice');
const noticeText = document.getElementById('notice-text');
const again = document.getElementById('again');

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
