// The drawing buffer's pixels: as many as a phone's screen shows in a moving scene, fewer while
// frames run long.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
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

test('on a 3x phone the drawing buffer has at most 2 pixels per CSS pixel, and 1 once frames run long', { timeout: 120000 }, async () => {
  const page = await page_.openPhonePage(browser, { scale: 3 });
  await page_.loadGame(page, server.url);
  const cssWidth = 390;
  const bufferWidth = () => page.evaluate(() => document.getElementById('canvas').width);
  const first = await bufferWidth();
  assert.ok(first >= cssWidth && first <= 2 * cssWidth, `${first} pixels across ${cssWidth} CSS pixels`);
  await page_.tapThrough(page);
  // Every animation frame of the page now takes 40 ms, as on a phone that cannot keep up.
  await page.evaluate(() => {
    (function burn() {
      const end = performance.now() + 40;
      while (performance.now() < end);
      requestAnimationFrame(burn);
    })();
  });
  await page.waitForFunction((w) => document.getElementById('canvas').width === w, cssWidth, { timeout: 60000 });
  assert.ok(page_.texts(await page_.scene(page)).includes('LEVEL 1'), 'the game plays on');
  await page.context().close();
});
