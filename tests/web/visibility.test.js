// A hidden page (the player switched apps or tabs) is still: no sound, no game time.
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

test('a hidden page suspends its sound and stops game time within half a second; shown again, both run on', { timeout: 120000 }, async () => {
  const page = await page_.openPhonePage(browser);
  await page_.loadGame(page, server.url);
  await page_.tapThrough(page);
  await page.touchscreen.tap(195, 780);  // sound starts after a gesture
  await page.waitForFunction(() => Module.soundState() === 'running', null, { timeout: 10000 });

  await page_.setPageHidden(page, true);
  await page.waitForFunction(() => Module.soundState() === 'suspended', null, { timeout: 500 });
  await page.waitForTimeout(500);
  const stopped = await page.evaluate(() => Module.gameTime);
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => Module.gameTime), stopped, 'game time stands still while hidden');

  await page_.setPageHidden(page, false);
  await page.waitForFunction(() => Module.soundState() === 'running', null, { timeout: 5000 });
  await page.waitForFunction((t) => Module.gameTime > t + 0.5, stopped, { timeout: 10000 });
  await page.context().close();
});
