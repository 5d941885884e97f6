#!/usr/bin/env node
// The calculator's web page in headless chromium: the time from the start of
// the page's load to the first settled frame (the program waiting for input
// with its window painted), the median of 11 fresh loads without the
// browser's cache; the bytes the page transfers with gzip (every file of the
// folder, gzip level 9, as a server that compresses sends them); and the time
// from a key press's event to the canvas holding its new pixels, the median
// of 100 presses (a letter typed, then Backspace, alternately).
//
//   NODE_PATH=build-web/tests/web/node_modules node bench/web_page_figures.js build-web/app
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {PageSession} = require('../tests/web/page_session');

function median(values) {
  const sorted = values.slice().sort(function (a, b) { return a - b; });
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const folder = path.resolve(process.argv[2] || 'build-web/app');
  let total = 0;
  for (const name of fs.readdirSync(folder)) {
    const file = path.join(folder, name);
    if (!fs.statSync(file).isFile() || !/\.(html|js|wasm|data)$/.test(name))
      continue;
    const bytes = fs.readFileSync(file);
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    total += packed;
    console.log(`${name}: ${bytes.length} bytes, ${packed} with gzip`);
  }
  console.log(`the page with gzip: ${total} bytes (${(total / 1024).toFixed(0)} KiB)`);

  const s = await PageSession.open(folder);
  try {
    await s.page.setCacheEnabled(false);
    const loads = [];
    for (let i = 0; i < 11; ++i) {
      await s.reload();
      loads.push(await s.page.evaluate('orvaPage.firstSettled()'));
    }
    console.log(`load to the first settled frame: median ${median(loads).toFixed(1)} ms ` +
                `(${loads.map(function (t) { return t.toFixed(0); }).join(' ')})`);

    // In the page: the event's handler wakes the program, which handles the
    // key and presents the changed pixels before the handler returns.
    const presses = await s.page.evaluate(function () {
      const times = [];
      for (let i = 0; i < 100; ++i) {
        const code = i % 2 === 0 ? 'KeyC' : 'Backspace';
        const key = i % 2 === 0 ? 'c' : 'Backspace';
        const before = orvaPage.presentCount();
        const start = performance.now();
        window.dispatchEvent(new KeyboardEvent('keydown', {code: code, key: key}));
        const end = performance.now();
        window.dispatchEvent(new KeyboardEvent('keyup', {code: code, key: key}));
        if (orvaPage.presentCount() === before)
          return null; // nothing was presented
        times.push(end - start);
      }
      return times;
    });
    if (presses === null)
      throw new Error('a key press presented nothing');
    console.log(`key press to the presented canvas: median ${median(presses).toFixed(3)} ms`);
  } finally {
    await s.close();
  }
}

main().catch(function (e) {
  console.log(e.stack);
  process.exit(1);
});
