// A session with the calculator's page: the built folder served on
// 127.0.0.1 by a small static server, Debian's chromium driven headless by
// puppeteer-core, and input given as a person gives it (the mouse, keys by
// their physical place, the page's clipboard events). Every wait is for a
// condition: the program waiting for input with nothing left to do.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream'};

// The folder's files, nothing outside it.
function serve(folder) {
  const server = http.createServer(function (request, response) {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, function (error, bytes) {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'text/plain'});
      response.end(bytes);
    });
  });
  return new Promise(function (ok) {
    server.listen(0, '127.0.0.1', function () { ok(server); });
  });
}

class PageSession {
  static async open(folder, options = {}) {
    const s = new PageSession();
    s.held = new Set(); // the modifiers held down
    s.server = await serve(path.resolve(folder));
    s.url = 'http://127.0.0.1:' + s.server.address().port + '/';
    s.browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions'],
      userDataDir: options.userDataDir,
    });
    s.page = await s.browser.newPage();
    s.console = [];
    s.page.on('console', function (m) { s.console.push(m.text()); });
    s.page.on('pageerror', function (e) { s.console.push('page error: ' + e.message); });
    await s.page.setViewport({width: 1024, height: 768, deviceScaleFactor: 1});
    if (options.beforeLoad)
      await s.page.evaluateOnNewDocument(options.beforeLoad);
    // What the page's copy events carried, in order.
    await s.page.evaluateOnNewDocument(function () {
      window.copiedTexts = [];
      window.addEventListener('copy', function (e) {
        window.copiedTexts.push(e.clipboardData.getData('text/plain'));
      });
    });
    s.cdp = await s.page.target().createCDPSession();
    await s.load();
    return s;
  }

  async load() {
    await this.page.goto(this.url);
    await this.settled();
  }

  async reload() {
    await this.page.reload();
    await this.settled();
  }

  // The program waits for input with nothing queued.
  async settled() {
    await this.page.waitForFunction('window.orvaPage && orvaPage.settled()', {timeout: 20000});
  }

  async close() {
    await this.browser.close();
    this.server.close();
  }

  // The calculator's window: its place on the page and its size.
  async calculator() {
    return this.page.evaluate(function () {
      const c = orvaPage.canvasOf(orvaPage.surfaceIds()[0]);
      const r = c.getBoundingClientRect();
      return {left: r.left, top: r.top, width: c.width, height: c.height};
    });
  }

  // A click at a point of the calculator's window, a while after the last
  // one so that two are never a double click.
  async click(x, y, button = 'left') {
    await this.clickOnly(x, y, button);
    await this.settled();
  }

  // Two clicks as quickly as a person's double click.
  async doubleClick(x, y) {
    const w = await this.calculator();
    await new Promise(function (ok) { setTimeout(ok, 600); });
    await this.page.mouse.click(w.left + x, w.top + y, {count: 2});
    await this.settled();
  }

  // ... without waiting for the program: a click that ends it.
  async clickOnly(x, y, button = 'left') {
    const w = await this.calculator();
    await new Promise(function (ok) { setTimeout(ok, 600); });
    await this.page.mouse.click(w.left + x, w.top + y, {button: button, delay: 10});
  }

  // A physical key, with the character a layout puts on it.
  async key(code, text = '', modifiers = {}, commands = []) {
    const bits = (modifiers.alt ? 1 : 0) | (modifiers.ctrl ? 2 : 0) | (modifiers.shift ? 8 : 0);
    const down = {type: text ? 'keyDown' : 'rawKeyDown', code: code, key: text || code,
                  text: text, unmodifiedText: text, modifiers: bits, commands: commands};
    await this.cdp.send('Input.dispatchKeyEvent', down);
    await this.cdp.send('Input.dispatchKeyEvent',
                        {type: 'keyUp', code: code, key: text || code, modifiers: bits});
    await this.settled();
  }

  async holdModifier(code, down) {
    if (down)
      this.held.add(code);
    else
      this.held.delete(code);
    const bits = {ControlLeft: 2, ShiftLeft: 8, AltLeft: 1}[code];
    await this.cdp.send('Input.dispatchKeyEvent', {type: down ? 'rawKeyDown' : 'keyUp',
                                                   code: code, key: code.replace('Left', ''),
                                                   modifiers: down ? bits : 0});
    await this.settled();
  }

  // Ctrl (+ Shift) + C, as the browser turns it into its copy event; the text it carried.
  async copy(shift = false) {
    await this.holdModifier('ControlLeft', true);
    if (shift)
      await this.holdModifier('ShiftLeft', true);
    await this.key('KeyC', '', {ctrl: true, shift: shift}, ['copy']);
    if (shift)
      await this.holdModifier('ShiftLeft', false);
    await this.holdModifier('ControlLeft', false);
    return this.page.evaluate('copiedTexts.length ? copiedTexts[copiedTexts.length - 1] : null');
  }

  // Ctrl+V, with the paste event the browser sends carrying `text`.
  async paste(text) {
    await this.holdModifier('ControlLeft', true);
    await this.cdp.send('Input.dispatchKeyEvent',
                        {type: 'rawKeyDown', code: 'KeyV', key: 'v', modifiers: 2});
    await this.page.evaluate(function (t) {
      const data = new DataTransfer();
      data.setData('text/plain', t);
      document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true}));
    }, text);
    await this.cdp.send('Input.dispatchKeyEvent',
                        {type: 'keyUp', code: 'KeyV', key: 'v', modifiers: 2});
    await this.holdModifier('ControlLeft', false);
  }

  // The shown canvases bottom to top, each {width, height, pixels (0xRRGGBB)}.
  async stackedPixels() {
    return this.page.evaluate(function () {
      const shown = orvaPage.surfaceIds().map(function (id) { return orvaPage.canvasOf(id); })
                        .filter(function (c) { return c.style.display !== 'none'; });
      shown.sort(function (a, b) { return (a.style.zIndex | 0) - (b.style.zIndex | 0); });
      return shown.map(function (c) {
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const px = new Array(c.width * c.height);
        for (let i = 0; i < px.length; ++i)
          px[i] = (d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2];
        return {width: c.width, height: c.height, pixels: px};
      });
    });
  }

  // The pixels of every shown canvas, as 0xRRGGBB, keyed by surface.
  async pixels() {
    return this.page.evaluate(function () {
      const out = {};
      for (const id of orvaPage.surfaceIds()) {
        const c = orvaPage.canvasOf(id);
        if (c.style.display === 'none')
          continue;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const px = new Array(c.width * c.height);
        for (let i = 0; i < px.length; ++i)
          px[i] = (d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2];
        out[id] = {width: c.width, height: c.height, pixels: px};
      }
      return out;
    });
  }
}

module.exports = {PageSession};
