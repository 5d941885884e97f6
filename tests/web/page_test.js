// The calculator's web page in Debian's chromium, driven through input
// events only: clicks on the keys, keys typed by their physical place with a
// Latin and with a Hebrew layout's characters, the page's copy and paste
// events, the About box's colour switch, a reload that keeps the setting,
// storage the browser refuses, and the end with its "Start again".
//
// With a folder of the headless host's frames for frames_script.txt
// (tests/app/headless_frames), the canvases after each of its steps equal
// them pixel for pixel.
//
//   node page_test.js BUILT_PAGE_FOLDER [HEADLESS_FRAMES_FOLDER]
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {PageSession} = require('./page_session');

const folder = process.argv[2];
const framesFolder = process.argv[3];

// Places in the calculator's window (its pixels from the frame's corner).
const kBet = [221, 176];
const kGimel = [261, 176];
const kClear = [638, 357];
const kExit = [44, 357];
const kResult = [341, 90];

async function clearWord(s) {
  await s.click(...kClear);
}

function differs(a, b) {
  return JSON.stringify(a) !== JSON.stringify(b);
}

// Equal canvases, or the box around the pixels that differ.
function assertSamePixels(actual, expected, what) {
  assert.deepStrictEqual(Object.keys(actual), Object.keys(expected), what + ': the windows');
  for (const id of Object.keys(expected)) {
    const a = actual[id], e = expected[id];
    assert.strictEqual(a.width + 'x' + a.height, e.width + 'x' + e.height, what + ': the size');
    let box = null;
    for (let i = 0; i < e.pixels.length; ++i)
      if (a.pixels[i] !== e.pixels[i]) {
        const x = i % e.width, y = Math.floor(i / e.width);
        box = box === null ? [x, y, x, y]
                           : [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x),
                              Math.max(box[3], y)];
      }
    assert.strictEqual(box, null, what + ': pixels differ in ' + JSON.stringify(box));
  }
}

// The system menu's About item (Alt+Space, A), the check box (Tab, Space), OK (Enter).
async function switchColour(s) {
  await s.holdModifier('AltLeft', true);
  await s.key('Space', ' ', {alt: true});
  await s.holdModifier('AltLeft', false);
  await s.key('KeyA', 'a');
  assert.ok((await s.page.evaluate('orvaPage.surfaceIds().length')) >= 2,
            'the About box is a canvas of its own');
  await s.key('Tab');
  await s.key('Space', ' ');
  await s.key('Enter');
}

const kCases = [
  ['the page shows the calculator centred, with its title and icon', async function (s) {
    const w = await s.calculator();
    assert.strictEqual(w.width, 683);
    assert.ok(Math.abs(w.left + w.width / 2 - 512) <= 1, 'centred across: ' + w.left);
    assert.ok(Math.abs(w.top + w.height / 2 - 384) <= 1, 'centred down: ' + w.top);
    assert.strictEqual(await s.page.title(), 'ORVA NUMERIKA');
    const icon = await s.page.$eval('#icon', function (l) { return l.href; });
    assert.match(icon, /^data:image\/png;base64,/);
  }],
  ['clicked keys are counted', async function (s) {
    await s.click(...kBet);
    await s.click(...kGimel);
    assert.strictEqual(await s.copy(), '5');
    await clearWord(s);
  }],
  ['keys typed by their place with a Latin layout', async function (s) {
    await s.key('KeyC', 'c'); // Bet's place on the Hebrew layout
    await s.key('KeyD', 'd'); // Gimel's
    assert.strictEqual(await s.copy(), '5');
    await clearWord(s);
  }],
  ['keys typed by their place with a Hebrew layout', async function (s) {
    await s.key('KeyC', '\u05D1');
    await s.key('KeyD', '\u05D2');
    assert.strictEqual(await s.copy(), '5');
    assert.strictEqual(await s.copy(true), '\u05D1\u05D2');
    await clearWord(s);
  }],
  ['pasted text is typed into the word', async function (s) {
    await s.paste('\u05D0\u05D1'); // Aleph Bet
    await s.settled();
    assert.strictEqual(await s.copy(), '3');
    await clearWord(s);
  }],
  ['the About box switches the colour, and a reload keeps it', async function (s) {
    // Fresh pages are compared, so that only the setting differs.
    await s.reload();
    const before = await s.pixels();
    await switchColour(s);
    assert.ok(differs(before, await s.pixels()), 'the keys are drawn in the other mode');
    await s.reload();
    const switched = await s.pixels();
    assert.ok(differs(before, switched), 'the reloaded page keeps the other mode');
    await switchColour(s); // back, for the cases after this one
    await s.reload();
    assertSamePixels(await s.pixels(), before, 'switched back and reloaded');
  }],
  ['a way of counting is kept as soon as it is chosen, before the program ends', async function (s) {
    await s.holdModifier('ControlLeft', true);
    await s.key('Digit2', '', {ctrl: true}); // Standard
    const stored = await s.page.evaluate('localStorage.getItem("orvanume/user.reg")');
    await s.key('Digit1', '', {ctrl: true}); // back to Great, for the cases after
    await s.holdModifier('ControlLeft', false);
    assert.match(stored || '', /"Method"=dword:00000001/);
  }],
  ['the context menu opens inside the page and copies the sum', async function (s) {
    await s.click(...kBet);
    await s.click(...kResult, 'right');
    const ids = await s.page.evaluate('orvaPage.surfaceIds()');
    assert.strictEqual(ids.length, 2, 'the menu is a canvas of its own');
    const menu = await s.page.evaluate(function (id) {
      const r = orvaPage.canvasOf(id).getBoundingClientRect();
      return {left: r.left, top: r.top};
    }, ids[1]);
    // Its first item, Copy sum: the menu's own copy goes through navigator.clipboard.
    await s.page.mouse.click(menu.left + 20, menu.top + 10);
    await s.settled();
    assert.strictEqual((await s.page.evaluate('orvaPage.surfaceIds()')).length, 1);
    assert.strictEqual(await s.page.evaluate('orvaPage.clipboard()'), '2');
    await clearWord(s);
  }],
  ['Exit ends the program with a line and a link to start again', async function (s) {
    await s.clickOnly(...kExit);
    await s.page.waitForSelector('#ended:not([hidden])', {timeout: 10000});
    await Promise.all([s.page.waitForNavigation(), s.page.click('#ended a')]);
    await s.settled();
    assert.strictEqual((await s.calculator()).width, 683);
  }],
];

// A PPM file of the headless host's (P6, 8 bits) as {width, height, pixels}.
function readFrame(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  const width = Number(header[1]), height = Number(header[2]);
  const pixels = new Array(width * height);
  for (let i = 0, at = header[0].length; i < pixels.length; ++i, at += 3)
    pixels[i] = (bytes[at] << 16) | (bytes[at + 1] << 8) | bytes[at + 2];
  return {width: width, height: height, pixels: pixels};
}

function textOf(word) {
  return word === undefined ? '' : word.startsWith('U+') ? String.fromCodePoint(parseInt(word.slice(2), 16)) : word;
}

// frames_script.txt given to the page as headless_frames gave it to the
// headless host; at each frame line the canvases, bottom to top, equal its files.
async function framesEqualTheHeadlessHosts(s) {
  const script = fs.readFileSync(path.join(__dirname, 'frames_script.txt'), 'utf8');
  let frames = 0;
  const lines = script.split('\n').filter(Boolean);
  for (const [index, line] of lines.entries()) {
    const [verb, a, b, c] = line.split(/\s+/);
    if (verb === 'click' && index === lines.length - 1)
      await s.clickOnly(Number(a), Number(b)); // Exit
    else if (verb === 'click')
      await s.click(Number(a), Number(b), c === 'right' ? 'right' : 'left');
    else if (verb === 'double')
      await s.doubleClick(Number(a), Number(b));
    else if (verb === 'blur' || verb === 'focus')
      await s.page.evaluate(function (v) { window.dispatchEvent(new FocusEvent(v)); }, verb);
    else if (verb === 'key')
      await s.key(a, textOf(b), {alt: s.held.has('AltLeft'), ctrl: s.held.has('ControlLeft'),
                                 shift: s.held.has('ShiftLeft')});
    else if (verb === 'down' || verb === 'up')
      await s.holdModifier(a, verb === 'down');
    else if (verb === 'frame') {
      const shown = await s.stackedPixels();
      const files = fs.readdirSync(framesFolder).filter(function (f) {
        return f.startsWith(a + '-') && f.endsWith('.ppm');
      }).sort();
      assert.strictEqual(shown.length, files.length, a + ': the windows shown');
      files.forEach(function (f, i) {
        assertSamePixels({w: shown[i]}, {w: readFrame(path.join(framesFolder, f))}, a + ' ' + f);
      });
      ++frames;
    }
  }
  assert.ok(frames >= 5, 'the script has its frames');
  await s.page.waitForSelector('#ended:not([hidden])', {timeout: 10000});
  await s.reload(); // the last line was Exit
}

// The browser refuses the page its storage: the defaults apply, and the
// console has one line that says so.
async function refusedStorage() {
  const s = await PageSession.open(folder, {
    beforeLoad: function () {
      Object.defineProperty(window, 'localStorage', {
        get: function () { throw new DOMException('refused', 'SecurityError'); },
      });
    },
  });
  try {
    const lines = s.console.filter(function (l) { return /settings/.test(l); });
    assert.strictEqual(lines.length, 1, lines.join('\n'));
    await s.click(...kBet);
    assert.strictEqual(await s.copy(), '2');
  } finally {
    await s.close();
  }
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orvanume-web-'));
  let failed = 0;
  const s = await PageSession.open(folder, {userDataDir: profile});
  const cases = framesFolder === undefined ? kCases : [
    ['the canvases equal the headless host\'s frames for the same input',
     framesEqualTheHeadlessHosts],
  ].concat(kCases);
  try {
    for (const [name, run] of cases) {
      try {
        await run(s);
        console.log('ok: ' + name);
      } catch (e) {
        ++failed;
        console.log('FAILED: ' + name + '\n' + e.stack + '\nconsole:\n' + s.console.join('\n'));
      }
    }
  } finally {
    await s.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  try {
    await refusedStorage();
    console.log('ok: refused storage runs with the defaults and says so once');
  } catch (e) {
    ++failed;
    console.log('FAILED: refused storage\n' + e.stack);
  }
  process.exit(failed === 0 ? 0 : 1);
}

main().catch(function (e) {
  console.log(e.stack);
  process.exit(1);
});
