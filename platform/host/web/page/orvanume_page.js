// The page's side of the web host, put before the program's code: the
// desktop area and a canvas for each top-level surface, the page's events
// given to the program (and the program woken for them), the clipboard
// through the page's copy and paste events, and the settings file kept in
// the browser's local storage.
'use strict';

var orvaPage = (function () {
  const kHivePath = '/settings/user.reg';
  const kHiveKey = 'orvanume/user.reg';
  const desktop = document.getElementById('desktop');
  const bar = document.getElementById('taskbar');
  const ratio = window.devicePixelRatio || 1;
  // Each of the window system's pixels is a whole number of the screen's.
  const factor = Math.max(1, Math.floor(ratio));
  const cssPerPixel = factor / ratio;

  const surfaces = new Map(); // id: {canvas, context, role, shown, minimized, title, button}
  let active = 0;
  let wake = null;        // the program's wake-up while it waits
  let waitingForever = false;
  let running = false;
  let presents = 0;
  let storage = null;     // the local storage, null where the browser refuses it
  let hiveFs = null;      // the program's file system, which holds the hive file
  let storedText = null;  // the hive file as last stored
  let storedNode = null;  // ... its node in the file system, and its write time
  let storedTime = null;
  let knownClipboard = null;
  let copyKeyDown = false; // a copy key is being handled: its copy event follows
  let copiedByKey = null;
  let heldPaste = null;    // a paste key waits for its paste event
  let centred = false;
  let firstSettled = null; // the page's time of the first wait with nothing to do

  function say(line) { console.log('ORVA NUMERIKA: ' + line); }

  // Settings: the hive file, read into the program's file system before it
  // starts and stored whenever the program has changed it.
  function openStorage() {
    try {
      const s = window.localStorage;
      s.getItem(kHiveKey);
      return s;
    } catch (e) {
      say('the browser keeps no settings for this page (' + e.name + '): the defaults apply');
      return null;
    }
  }
  function restoreSettings(fs) {
    storage = openStorage();
    fs.mkdir('/settings');
    hiveFs = fs;
    const text = storage === null ? null : storage.getItem(kHiveKey);
    storedText = text;
    if (text !== null)
      fs.writeFile(kHivePath, Uint8Array.from(text, function (c) { return c.charCodeAt(0); }));
  }
  // Stores the hive file when it changed since it was stored last: each time
  // the program waits, so that a setting it writes at once (the way of
  // counting) survives a tab that is killed, and again when it ends. The
  // file is replaced whole or written in place, so a new node or a new
  // write time tells a change without reading it.
  function storeSettings(fs) {
    if (storage === null)
      return;
    let bytes;
    try {
      const node = fs.lookupPath(kHivePath).node;
      if (node === storedNode && node.timestamp === storedTime)
        return;
      storedNode = node;
      storedTime = node.timestamp;
      bytes = fs.readFile(kHivePath);
    } catch (e) {
      return; // the program wrote none
    }
    let text = '';
    for (let i = 0; i < bytes.length; i += 4096)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
    if (text === storedText)
      return;
    try {
      storage.setItem(kHiveKey, text);
      storedText = text;
    } catch (e) {
      say('the browser did not keep the settings (' + e.name + ')');
      storage = null; // one line, not one a wait
    }
  }

  // Input: given to the program, which is woken to take it at once, so it
  // has handled it when the handler returns.
  function give(call) {
    if (!running)
      return;
    call();
    if (wake !== null) {
      const w = wake;
      wake = null;
      w();
    }
  }
  function screenPoint(e) {
    const r = desktop.getBoundingClientRect();
    return {x: Math.floor((e.clientX - r.left) / cssPerPixel),
            y: Math.floor((e.clientY - r.top) / cssPerPixel)};
  }
  const kButtons = [0, 2, 1]; // the page's left, middle, right as the host's
  function mouse(what, e, wheel) {
    const p = screenPoint(e);
    give(function () {
      Module._orva_web_mouse(what, p.x, p.y, kButtons[e.button] ?? 0, wheel, e.timeStamp);
    });
  }
  function key(down, e, text) {
    give(function () {
      Module.ccall('orva_web_key', null, ['number', 'string', 'string', 'number'],
                   [down ? 1 : 0, e.code, text, e.timeStamp]);
    });
  }
  function typedText(e) {
    return [...e.key].length === 1 ? e.key : '';
  }
  const isCopyKey = function (e) {
    return e.ctrlKey && !e.altKey && (e.code === 'KeyC' || e.code === 'Insert');
  };
  const isPasteKey = function (e) {
    return (e.ctrlKey && !e.altKey && e.code === 'KeyV') ||
           (e.shiftKey && !e.ctrlKey && !e.altKey && e.code === 'Insert');
  };
  // Keys the browser keeps: reloading, its tools, leaving full screen.
  const isBrowserKey = function (e) {
    return e.code === 'F5' || e.code === 'F11' || e.code === 'F12' ||
           ((e.ctrlKey || e.metaKey) && ['KeyR', 'KeyL', 'KeyT', 'KeyW', 'KeyN'].includes(e.code));
  };
  function givePaste() {
    const held = heldPaste;
    heldPaste = null;
    key(true, held.event, held.text);
  }

  function listen() {
    const page = document.documentElement;
    page.addEventListener('pointerdown', function (e) {
      if (!running)
        return; // the page's own links after the end
      e.preventDefault();
      page.setPointerCapture(e.pointerId);
      if (e.button === 2)
        readSystemClipboard();
      mouse(1, e, 0);
    });
    page.addEventListener('pointermove', function (e) { mouse(0, e, 0); });
    page.addEventListener('pointerup', function (e) { mouse(2, e, 0); });
    page.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    page.addEventListener('wheel', function (e) {
      e.preventDefault();
      // A notch is 120; the page says how far in pixels, lines or pages.
      const per = e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1;
      const notches = Math.max(1, Math.round(Math.abs(e.deltaY) / per));
      if (e.deltaY !== 0)
        mouse(3, e, (e.deltaY < 0 ? 1 : -1) * 120 * notches);
    }, {passive: false});
    window.addEventListener('keydown', function (e) {
      if (isPasteKey(e)) {
        heldPaste = {event: e, text: typedText(e)};
        return; // its paste event, which brings the text, follows
      }
      copyKeyDown = isCopyKey(e);
      key(true, e, typedText(e));
      copyKeyDown = false;
      if (!isCopyKey(e) && !isBrowserKey(e))
        e.preventDefault();
    });
    window.addEventListener('keyup', function (e) {
      if (heldPaste !== null && heldPaste.event.code === e.code)
        givePaste(); // no paste event came: the clipboard as last known
      key(false, e, '');
      if (!isBrowserKey(e))
        e.preventDefault();
    });
    document.addEventListener('copy', function (e) {
      if (copiedByKey === null)
        return;
      e.clipboardData.setData('text/plain', copiedByKey);
      e.preventDefault();
      copiedByKey = null;
    });
    document.addEventListener('paste', function (e) {
      knownClipboard = e.clipboardData.getData('text/plain');
      if (knownClipboard === '')
        knownClipboard = null;
      e.preventDefault();
      if (heldPaste !== null)
        givePaste();
    });
    window.addEventListener('focus', function (e) {
      readSystemClipboard();
      give(function () { Module._orva_web_focus(1, active, e.timeStamp); });
    });
    window.addEventListener('blur', function (e) {
      give(function () { Module._orva_web_focus(0, active, e.timeStamp); });
    });
    window.addEventListener('pagehide', function () { give(function () { Module._orva_web_end(); }); });
  }

  // The system clipboard where the browser lets the page read it without
  // asking; elsewhere only what the page's own copy and paste events bring.
  function readSystemClipboard() {
    if (!navigator.clipboard || !navigator.permissions)
      return;
    navigator.permissions.query({name: 'clipboard-read'}).then(function (p) {
      if (p.state === 'granted')
        return navigator.clipboard.readText().then(function (t) { knownClipboard = t || null; });
    }).catch(function () {});
  }

  // Surfaces
  function place(s, r) {
    s.rect = r;
    s.canvas.style.left = r.left * cssPerPixel + 'px';
    s.canvas.style.top = r.top * cssPerPixel + 'px';
    s.canvas.style.width = (r.right - r.left) * cssPerPixel + 'px';
    s.canvas.style.height = (r.bottom - r.top) * cssPerPixel + 'px';
  }
  // The program's window sits where its template puts it, at the screen's
  // corner: the page shows the whole desktop moved so that the first
  // window it shows stands in the middle of the page.
  function centreOn(s) {
    centred = true;
    const width = (s.rect.right - s.rect.left) * cssPerPixel;
    const height = (s.rect.bottom - s.rect.top) * cssPerPixel;
    const left = Math.max(0, (window.innerWidth - width) / 2 - s.rect.left * cssPerPixel);
    const top = Math.max(0, (window.innerHeight - height) / 2 - s.rect.top * cssPerPixel);
    desktop.style.left = Math.floor(left) + 'px';
    desktop.style.top = Math.floor(top) + 'px';
  }
  function showState(s) {
    if (!centred && s.shown && s.role === 0)
      centreOn(s);
    s.canvas.style.display = s.shown && !s.minimized ? 'block' : 'none';
    const onBar = s.shown && s.minimized && s.role === 0;
    if (onBar && s.button === null) {
      s.button = document.createElement('button');
      s.button.textContent = s.title;
      s.button.addEventListener('click', function (e) {
        give(function () { Module._orva_web_restore(s.id, e.timeStamp); });
      });
      bar.appendChild(s.button);
    } else if (!onBar && s.button !== null) {
      s.button.remove();
      s.button = null;
    }
  }

  return {
    start: function () { running = true; listen(); },
    screenSize: function () {
      return {width: Math.max(1, Math.floor(desktop.clientWidth / cssPerPixel)),
              height: Math.max(1, Math.floor(desktop.clientHeight / cssPerPixel))};
    },
    createSurface: function (id, r, role) {
      const canvas = document.createElement('canvas');
      canvas.className = 'surface';
      canvas.width = Math.max(1, r.right - r.left);
      canvas.height = Math.max(1, r.bottom - r.top);
      const s = {id: id, canvas: canvas, context: canvas.getContext('2d', {alpha: false}),
                 role: role, shown: false, minimized: false, title: '', button: null};
      surfaces.set(id, s);
      place(s, r);
      showState(s);
      desktop.appendChild(canvas);
    },
    destroySurface: function (id) {
      const s = surfaces.get(id);
      if (s === undefined)
        return;
      s.shown = false;
      showState(s);
      s.canvas.remove();
      surfaces.delete(id);
    },
    moveSurface: function (id, r) {
      const s = surfaces.get(id);
      if (s !== undefined)
        place(s, r);
    },
    showSurface: function (id, shown, minimized) {
      const s = surfaces.get(id);
      if (s === undefined)
        return;
      s.shown = shown;
      s.minimized = minimized;
      showState(s);
    },
    stackSurfaces: function (ids) {
      ids.forEach(function (id, i) {
        const s = surfaces.get(id);
        if (s !== undefined)
          s.canvas.style.zIndex = String(i + 1);
      });
    },
    activateSurface: function (id) { active = id; },
    setTitle: function (id, title) {
      const s = surfaces.get(id);
      if (s === undefined)
        return;
      s.title = title;
      if (s.role === 0 && title !== '')
        document.title = title;
    },
    // The largest picture up to 32 pixels becomes the page's icon.
    setIcon: function (id, argb, width, height) {
      const link = document.getElementById('icon');
      if (width > 32 || width < (link.dataset.size | 0))
        return;
      const c = document.createElement('canvas');
      c.width = width;
      c.height = height;
      const context = c.getContext('2d');
      const image = context.createImageData(width, height);
      const out = new Uint32Array(image.data.buffer);
      for (let i = 0; i < width * height; ++i) {
        const p = argb[i];
        out[i] = (p & 0xFF00FF00) | ((p & 0xFF) << 16) | ((p >>> 16) & 0xFF);
      }
      context.putImageData(image, 0, 0);
      link.href = c.toDataURL('image/png');
      link.dataset.size = String(width);
    },
    present: function (id, pixels, width, height, rects) {
      const s = surfaces.get(id);
      if (s === undefined)
        return;
      if (s.canvas.width !== width || s.canvas.height !== height) {
        s.canvas.width = width;
        s.canvas.height = height;
        rects = [0, 0, width, height]; // a new size clears the canvas
      }
      for (let i = 0; i < rects.length; i += 4) {
        const left = rects[i], top = rects[i + 1], w = rects[i + 2] - left, h = rects[i + 3] - top;
        const image = s.context.createImageData(w, h);
        const out = new Uint32Array(image.data.buffer);
        for (let y = 0; y < h; ++y) {
          const row = (top + y) * width + left;
          for (let x = 0; x < w; ++x) {
            const p = pixels[row + x]; // 0x00RRGGBB; the canvas's bytes are R, G, B, A
            out[y * w + x] = 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >>> 16) & 0xFF);
          }
        }
        s.context.putImageData(image, left, top);
      }
      ++presents;
    },
    sleep: function (timeoutMs, wakeUp) {
      if (hiveFs !== null)
        storeSettings(hiveFs);
      let timer = null;
      waitingForever = timeoutMs === 0xFFFFFFFF;
      if (waitingForever && firstSettled === null)
        firstSettled = performance.now();
      wake = function () {
        waitingForever = false;
        if (timer !== null)
          clearTimeout(timer);
        wakeUp();
      };
      if (!waitingForever)
        timer = setTimeout(function () {
          if (wake !== null) {
            const w = wake;
            wake = null;
            w();
          }
        }, timeoutMs);
    },
    setClipboard: function (text) {
      knownClipboard = text === '' ? null : text;
      if (copyKeyDown)
        copiedByKey = text; // the copy event that follows carries it
      else if (navigator.clipboard)
        navigator.clipboard.writeText(text).catch(function () {});
    },
    clipboard: function () { return knownClipboard; },
    programEnded: function (fs) {
      running = false;
      storeSettings(fs);
      document.getElementById('ended').hidden = false;
    },
    restoreSettings: restoreSettings,
    // For tests and benchmarks: the program waits for input with nothing to do.
    settled: function () { return waitingForever && wake !== null; },
    presentCount: function () { return presents; },
    firstSettled: function () { return firstSettled; },
    canvasOf: function (id) { const s = surfaces.get(id); return s === undefined ? null : s.canvas; },
    surfaceIds: function () { return Array.from(surfaces.keys()); },
  };
})();

// The program's name, under which it stores its setting, and its path, as
// Linux's /proc gives it.
Module['thisProgram'] = 'orvanume';
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  try {
    FS.mkdirTree('/proc/self');
  } catch (e) {
  }
  FS.symlink('/orvanume', '/proc/self/exe');
  ENV['ORVA_WIN32_USER_HIVE'] = '/settings/user.reg';
  orvaPage.restoreSettings(FS);
  orvaPage.start();
});
window.orvaPage = orvaPage;
