// Browser figures of the web build, beside the native headless game on the same machine in the
// same run: node bench/web/measure.js [FRAMES]
//  - the size of every file the page loads, and of its gzip and brotli copies;
//  - the time from navigation to the first frame, served locally (median of 5 loads);
//  - the frame cost (median ms of RunFrame) and the frame rate with the autoplay bot playing
//    level 1 at a fixed 1/60 s step in the browser, on a phone page at devicePixelRatio 1 and
//    3 (with the drawing buffer's size and the wasm memory), and the native headless frame
//    (median) of the same play at a 3x phone's size.
// The first 60 frames (loading, the home page) are left out. Needs scripts/web build and
// scripts/build release.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const page_ = require('../../tests/web/page');

const repository = path.resolve(__dirname, '../..');
const frames = Number(process.argv[2] || 400);
const skipped = 60;
const median = (values) => { const s = [...values].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// Every file the page is served from, as it is and as scripts/web serve sends it (the gzip and
// brotli copies scripts/web build makes beside it).
function downloadSizes() {
  const folder = path.join(repository, 'build/web');
  const sizes = {};
  for (const name of fs.readdirSync(folder)) {
    if (name.endsWith('.gz') || name.endsWith('.br')) continue;
    const bytes = fs.readFileSync(path.join(folder, name));
    const copy = (suffix) => (fs.existsSync(path.join(folder, name + suffix)) ? fs.statSync(path.join(folder, name + suffix)).size : bytes.length);
    sizes[name] = { bytes: bytes.length, gzip: copy('.gz'), brotli: copy('.br') };
  }
  const total = (key) => Object.values(sizes).reduce((sum, s) => sum + s[key], 0);
  return { files: sizes, gzipTotal: total('gzip'), brotliTotal: total('brotli') };
}

async function firstFrames(browser, url) {
  const all = [];
  for (let i = 0; i < 5; ++i) {
    const page = await page_.openPhonePage(browser, { scale: 3 });
    await page_.loadGame(page, url, 1);
    all.push(await page.evaluate(() => Module.firstFrameMilliseconds));
    await page.context().close();
  }
  return { median: median(all), all };
}

async function browserFrames(browser, url, scale) {
  const page = await page_.openPhonePage(browser, { scale });
  await page_.loadGame(page, url + '?autoplay&fixed-dt=0.0166667', skipped);
  const start = await page.evaluate(() => [Module.frames, performance.now()]);
  await page.waitForFunction((n) => Module.frames >= n, frames, { timeout: 0, polling: 500 });
  const [costs, rate, buffer, memory] = await page.evaluate(([first, since, n]) => [
    Module.frameCosts.slice(first, n), (1000 * (Module.frames - first)) / (performance.now() - since),
    [document.getElementById('canvas').width, document.getElementById('canvas').height], Module.HEAPU8.length
  ], [...start, frames]);
  await page.context().close();
  return { runFrameMs: median(costs), framesPerSecond: rate, drawingBuffer: buffer.join('x'), wasmMemoryMiB: memory / 1048576 };
}

// A new game in a data folder of its own, as the browser's fresh page starts one: level 1.
function nativeHeadlessFrameMs() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'spindrop-measure-'));
  const report = path.join(home, 'report.json');
  try {
    execFileSync(path.join(repository, 'build/release/app/spindrop'),
      ['--headless', '--autoplay', '--frames', String(frames), '--fixed-dt', '0.0166667', '--screen', '1170x2532', '--report', report],
      { stdio: 'ignore', env: { ...process.env, XDG_DATA_HOME: home } });
    return JSON.parse(fs.readFileSync(report, 'utf8')).frameMs.median;
  } finally {
    fs.rmSync(home, { recursive: true, force: true });
  }
}

(async () => {
  const server = await page_.servePage();
  const browser = await page_.launchBrowser();
  try {
    const sizes = downloadSizes();
    const firstFrameMs = await firstFrames(browser, server.url);
    const phone1 = await browserFrames(browser, server.url, 1);
    const phone3 = await browserFrames(browser, server.url, 3);
    const native = nativeHeadlessFrameMs();
    console.log(JSON.stringify({
      download: sizes, firstFrameMs,
      frames: {
        counted: frames - skipped,
        browserRatio1: phone1, browserRatio3: phone3, nativeHeadless1170x2532Ms: native,
        runFrameRatio390x844: phone1.runFrameMs / native, runFrameRatio1170x2532: phone3.runFrameMs / native
      }
    }, null, 2));
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => { console.error(e); process.exitCode = 1; });
