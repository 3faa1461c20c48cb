// The page's delivery: small and compressed on a slow phone link, almost nothing again on a
// repeat visit, playable offline once visited, installable to a home screen.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const page_ = require('./page');

let server, browser;
before(async () => {
  server = await page_.servePage();
  browser = await page_.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

/// Waits until the page's service worker has kept the game's files and controls the page.
async function waitForServiceWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 60000 });
}

test('on a slow phone link (1.6 Mbit/s, 150 ms) the first frame comes within 5 s', { timeout: 120000 }, async () => {
  const page = await page_.openPhonePage(browser);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  await page_.loadGame(page, server.url, 1);
  const firstFrame = await page.evaluate(() => Module.firstFrameMilliseconds);
  assert.ok(firstFrame < 5000, `first frame after ${Math.round(firstFrame)} ms`);
  await page.context().close();
});

test('a repeat visit downloads under 100 KB, and once visited the game plays offline', { timeout: 180000 }, async () => {
  const proxy = await page_.countingProxy(server.url);
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    const first = await context.newPage();
    await page_.loadGame(first, proxy.url);
    await waitForServiceWorker(first);
    const firstBytes = proxy.bytes();
    await first.close();

    proxy.reset();
    const again = await context.newPage();
    await page_.loadGame(again, proxy.url);
    await page_.tapThrough(again);
    assert.ok(page_.texts(await page_.scene(again)).includes('LEVEL 1'));
    const repeatBytes = proxy.bytes();
    assert.ok(repeatBytes < 100 * 1024, `the repeat visit downloaded ${repeatBytes} bytes (the first ${firstBytes})`);

    proxy.stop();  // the network is gone
    await again.reload();
    await page_.waitForFrames(again, 10);
    await page_.tapThrough(again);
    assert.ok(page_.texts(await page_.scene(again)).includes('LEVEL 1'), 'the game plays offline');
    await context.close();
  } finally {
    proxy.stop();
  }
});

test('Chrome finds the page installable: a manifest with its icons, and a service worker', { timeout: 120000 }, async () => {
  // A profile of its own: Chrome installs nothing from an incognito window.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'spindrop-install-'));
  const context = await page_.launchProfile(profile);
  try {
    const page = await context.newPage();
    await page_.loadGame(page, server.url);
    await waitForServiceWorker(page);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses cleanly');
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
