// Browser figures of the web build, beside the native headless game on the same machine in the
// same run: node bench/web/measure.js [FRAMES]
//  - the gzipped size of every file the page loads;
//  - the time from navigation to the first frame, served locally (median of 5 loads);
//  - the frame cost (median ms of RunFrame) with the autoplay bot playing level 1 at a fixed
//    1/60 s step in the browser, and the native headless frame (median) of the same play.
// Needs scripts/web build and scripts/build release.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const page_ = require('../../tests/web/page');

const repository = path.resolve(__dirname, '../..');
const frames = Number(process.argv[2] || 900);
const median = (values) => { const s = [...values].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

(async () => {
  const sizes = {};
  for (const name of fs.readdirSync(path.join(repository, 'build/web'))) {
    const bytes = fs.readFileSync(path.join(repository, 'build/web', name));
    sizes[name] = { bytes: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  }
  const total = Object.values(sizes).reduce((sum, s) => sum + s.gzipped, 0);

  const server = await page_.servePage();
  const browser = await page_.launchBrowser();
  const firstFrames = [];
  for (let i = 0; i < 5; ++i) {
    const page = await page_.openPhonePage(browser, { scale: 3 });
    await page_.loadGame(page, server.url, 1);
    firstFrames.push(await page.evaluate(() => Module.firstFrameMilliseconds));
    await page.context().close();
  }

  const page = await page_.openPhonePage(browser, { scale: 3 });
  await page_.loadGame(page, server.url + '?autoplay&fixed-dt=0.0166667', frames);
  const costs = await page.evaluate((n) => Module.frameCosts.slice(60, n), frames);
  await browser.close();
  server.stop();

  const report = path.join(require('node:os').tmpdir(), 'spindrop-native-report.json');
  execFileSync(path.join(repository, 'build/release/app/spindrop'),
    ['--headless', '--autoplay', '--frames', String(frames), '--fixed-dt', '0.0166667', '--screen', '1170x2532', '--report', report],
    { stdio: 'ignore' });
  const native = JSON.parse(fs.readFileSync(report, 'utf8'));

  const browserMedian = median(costs);
  console.log(JSON.stringify({
    gzippedBytes: sizes, gzippedTotalBytes: total,
    firstFrameMs: { median: median(firstFrames), all: firstFrames },
    frameMs: { browser: browserMedian, nativeHeadless: native.frameMs.median, ratio: browserMedian / native.frameMs.median, frames }
  }, null, 2));
})().catch((e) => { console.error(e); process.exit(1); });
