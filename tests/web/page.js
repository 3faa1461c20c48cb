// What the browser tests share: the page served from build/web on a free local port, Debian's
// Chromium driven by playwright-core (headless, WebGL 2 on SwiftShader), a phone-sized touch
// page, and readers of the game's state (its scene dump) and of the canvas's pixels.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const { before, after } = require('node:test');
const path = require('node:path');
const { chromium } = require('playwright-core');

const repository = path.resolve(__dirname, '../..');
const chromiumPath = process.env.SPINDROP_CHROMIUM || '/usr/bin/chromium';

/// Serves build/web with scripts/web-server.js on a free port; resolves to { url, stop }.
function servePage() {
  return new Promise((resolve, reject) => {
    const server = spawn('node', [path.join(repository, 'scripts/web-server.js'), path.join(repository, 'build/web'), '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(chunk.toString());
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

const plainTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json'
};

/// The plainest static host there is: the files of build/web as they are, with a content type
/// and nothing else (no isolation, caching or compression headers), plus `extra` pages
/// ({ '/name.html': text }). `host` is the name the URL uses ('127.0.0.1' or 'localhost': two
/// origins on one machine). Resolves to { url, stop }.
function servePlain({ host = '127.0.0.1', extra = {} } = {}) {
  const root = path.join(repository, 'build/web');
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname;
    if (extra[name] !== undefined) return response.writeHead(200, { 'Content-Type': 'text/html' }).end(extra[name]);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile())
      return response.writeHead(404).end('not found');
    response.writeHead(200, { 'Content-Type': plainTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ url: `http://${host}:${server.address().port}/`, stop: () => server.close() })));
}

/// A proxy on another local port in front of `url`'s server that counts the bytes the server
/// sends (headers included), as a phone's data plan would. Resolves to { url, bytes(), reset(),
/// stop() }; stop() also cuts the connections open, as a lost network does.
function countingProxy(url) {
  const target = new URL(url);
  let count = 0;
  const sockets = new Set();
  const proxy = net.createServer((client) => {
    const upstream = net.connect(Number(target.port), target.hostname);
    for (const s of [client, upstream]) {
      sockets.add(s);
      s.on('close', () => sockets.delete(s));
      s.on('error', () => s.destroy());
    }
    upstream.on('data', (chunk) => { count += chunk.length; });
    client.pipe(upstream);
    upstream.pipe(client);
  });
  return new Promise((resolve) => proxy.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${proxy.address().port}/`,
    bytes: () => count,
    reset: () => { count = 0; },
    stop: () => {
      proxy.close();
      for (const s of sockets) s.destroy();
    }
  })));
}

/// For a test file: the page served and a browser launched before its tests, both gone after
/// them; the returned object holds { server, browser } once they are up.
function servedPageAndBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await servePage();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.server) shared.server.stop();
  });
  return shared;
}

const browserArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--disable-dev-shm-usage'];

async function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath, headless: true, args: browserArgs });
}

/// A browser with a profile kept in `folder` (not incognito), as a player's own: a phone-sized page.
async function launchProfile(folder) {
  return chromium.launchPersistentContext(folder, {
    executablePath: chromiumPath, headless: true, args: browserArgs,
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true
  });
}

/// A phone's page (390 x 844 CSS pixels, touch); `log` collects the console lines.
async function openPhonePage(browser, { scale = 1 } = {}) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.log = [];
  page.consoleLevels = [];  // [type, text] of each console line: 'log', 'info', 'warning', 'error'...
  page.on('console', (m) => {
    page.log.push(m.text());
    page.consoleLevels.push([m.type(), m.text()]);
  });
  page.on('pageerror', (e) => page.log.push('page error: ' + e.message));
  return page;
}

/// From the next load on, the page's vibrations are recorded (in milliseconds) in
/// window.vibrations instead of shaking anything.
async function recordVibrations(page) {
  await page.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });
}

/// Takes WebGL 2 away from the page's canvases, as in a browser that lacks it or has it turned off.
async function withoutWebGl2(page) {
  await page.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
}

/// Loads `url` and waits for `frames` frames of the game.
async function loadGame(page, url, frames = 10) {
  await page.goto(url);
  await waitForFrames(page, frames);
}

/// Waits until the game in `target` (a page, or a frame of one) has run `frames` frames.
async function waitForFrames(target, frames = 10) {
  await target.waitForFunction((n) => window.Module && Module.frames >= n, frames, { timeout: 90000 });
}

/// Waits until the game in `target` has run `more` frames beyond the ones it has run now.
async function waitForMoreFrames(target, more, timeout = 30000) {
  const frames = await target.evaluate(() => Module.frames);
  await target.waitForFunction(([n, m]) => Module.frames > n + m, [frames, more], { timeout });
}

/// The button a player would press next ("x y" in canvas pixels, y up; '' when none waits).
async function waitingButton(target) {
  return target.evaluate(() => Module.ccall('WaitingButton', 'string', [], []));
}

/// Taps the canvas at (x, y) in canvas pixels, y up (as the game's positions are); `target` is
/// the page or the frame the game runs in.
async function tapCanvas(target, x, y) {
  const page = typeof target.page === 'function' ? target.page() : target;
  const box = await target.locator('#canvas').boundingBox();
  const size = await target.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  await page.touchscreen.tap(box.x + (x * box.width) / size[0], box.y + box.height - (y * box.height) / size[1]);
}

/// Taps, as a player would, every button that stands between the page and the maze (the
/// consent question, PLAY on the home page...) until none waits. `target` is the page or the
/// frame the game runs in.
async function tapThrough(target) {
  for (let taps = 0; taps < 10; ++taps) {
    const found = await waitingButton(target);
    if (!found) return;
    const [x, y] = found.split(' ').map(Number);
    await tapCanvas(target, x, y);
    await waitForMoreFrames(target, 30);  // the page moves on
  }
  throw new Error('buttons keep waiting after 10 taps');
}

/// The game's scene dump (what --dump-scene writes) as an object; `target` is the page or the
/// frame the game runs in.
async function scene(target) {
  return JSON.parse(await target.evaluate(() => Module.ccall('DescribeScene', 'string', [], [])));
}

/// The scene object called `name` that is active with all its parents, or null.
function shownObject(dump, name) {
  let found = null;
  (function visit(node) {
    if (found || !node || node.active === false) return;
    if (node.name === name) found = node;
    (node.children || []).forEach(visit);
  })({ children: dump.roots });
  return found;
}

/// Every text shown by the scene's UI texts.
function texts(dump) {
  const found = [];
  (function visit(node) {
    if (Array.isArray(node)) node.forEach(visit);
    else if (node && typeof node === 'object') {
      if (typeof node.text === 'string') found.push(node.text);
      Object.values(node).forEach(visit);
    }
  })(dump);
  return found;
}

/// The number after "SCORE: " on the HUD.
async function score(page) {
  const line = texts(await scene(page)).find((t) => /^SCORE: \d+$/.test(t));
  if (!line) throw new Error('no score label in the scene');
  return Number(line.slice('SCORE: '.length));
}

/// The canvas's pixels (RGBA, as the last frame shows them) with width and height.
async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    return { width: copy.width, height: copy.height, data: Array.from(context.getImageData(0, 0, copy.width, copy.height).data) };
  });
}

/// Share of pixels (0..1) whose colour differs by more than a little between two pictures.
function changedShare(a, b) {
  let changed = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]);
    if (d > 48) ++changed;
  }
  return changed / (a.data.length / 4);
}

/// How many distinct colours (to 4 bits a channel) the picture holds: a blank canvas has one.
function colourCount(picture) {
  const seen = new Set();
  for (let i = 0; i < picture.data.length; i += 4)
    seen.add(((picture.data[i] >> 4) << 8) | ((picture.data[i + 1] >> 4) << 4) | (picture.data[i + 2] >> 4));
  return seen.size;
}

/// A finger pressed right of the centre that circles the centre anticlockwise for `seconds`
/// (one turn every `turnSeconds`), through Chromium's touch input.
async function circleAroundCentre(page, seconds, turnSeconds = 4) {
  const box = await page.locator('#canvas').boundingBox();
  const cx = box.x + box.width / 2, cy = box.y + box.height / 2, r = box.width * 0.3;
  const session = await page.context().newCDPSession(page);
  const at = (angle) => [{ x: cx + r * Math.cos(angle), y: cy - r * Math.sin(angle), id: 1 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  const start = Date.now();
  let angle = 0;
  while (Date.now() - start < seconds * 1000) {
    await page.waitForTimeout(30);
    angle = (2 * Math.PI * (Date.now() - start)) / (turnSeconds * 1000);
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(angle) });
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

/// Hides the page (true) as a phone does when the player switches apps, or shows it again (false).
async function setPageHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

/// Hides the page, and waits until the save it makes is written to IndexedDB.
async function hidePage(page) {
  const flushes = await page.evaluate(() => Module.storageFlushes || 0);
  await setPageHidden(page, true);
  await page.waitForFunction((n) => (Module.storageFlushes || 0) > n, flushes, { timeout: 10000 });
}

/// Puts `text` as the file `file` into the game's IndexedDB storage, from a page of the same site
/// where the game does not run (so it cannot write the file again while leaving).
async function writeStoredFile(page, siteUrl, file, text) {
  await page.goto(siteUrl + 'icon.svg');
  await page.evaluate(([name, content]) => new Promise((done, fail) => {
    const open = indexedDB.open('/spindrop', 21);  // the game's storage (storage.js): one record per file
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const write = open.result.transaction('FILE_DATA', 'readwrite');
      const bytes = Uint8Array.from(content, (c) => c.charCodeAt(0) & 0xff);
      write.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: bytes }, name);
      write.oncomplete = () => { open.result.close(); done(); };
      write.onerror = () => fail(write.error);
    };
  }), [file, text]);
}

module.exports = {
  servedPageAndBrowser, tapCanvas, shownObject, recordVibrations, withoutWebGl2, tapThrough, writeStoredFile, servePage,
  servePlain, countingProxy, launchBrowser, launchProfile, openPhonePage, loadGame, waitForFrames, waitForMoreFrames, waitingButton, scene, texts, score,
  canvasPixels, changedShare, colourCount, circleAroundCentre, setPageHidden, hidePage
};
