// The page's storage: a save reaches IndexedDB as it is made, and a browser that keeps nothing
// (no IndexedDB, or one that is full) still plays, telling the player once.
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

const savePath = '/spindrop/save.json';
const notice = 'not keeping your progress';

// Browsers that keep nothing, each made by a script that runs before the page's own.
const storageless = [
  { name: 'no IndexedDB (some private modes)', script: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } },
  {
    name: 'an IndexedDB that is full',
    script: () => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('The storage is full.', 'QuotaExceededError'); };
    }
  }
];

for (const { name, script } of storageless) {
  test(`${name}: the game plays from memory and tells the player once that progress is not kept`, { timeout: 120000 }, async () => {
    const page = await page_.openPhonePage(browser);
    await page.addInitScript(script);
    await page_.loadGame(page, server.url);
    await page_.tapThrough(page);
    assert.ok(page_.texts(await page_.scene(page)).includes('LEVEL 1'), 'LEVEL 1 on the HUD');
    // Saves are made (a hidden page saves) and tried again (a second time).
    for (const hidden of [true, false, true, false]) {
      await page_.setPageHidden(page, hidden);
      await page.waitForTimeout(200);
    }
    await page_.waitForMoreFrames(page, 30);
    assert.ok((await page.textContent('#notice')).includes(notice), 'the notice says so in plain words');
    assert.equal(await page.isVisible('#notice'), true, 'over the game');
    const told = page.consoleLevels.filter(([, text]) => text.startsWith('Storage:'));
    assert.equal(told.length, 1, `one console line, not one per save: ${JSON.stringify(told)}`);
    assert.ok(await page.evaluate((p) => Module.FS.analyzePath(p).exists, savePath), 'the save is kept in memory meanwhile');
    await page.locator('#notice').click();
    await page.waitForSelector('#notice', { state: 'hidden', timeout: 5000 });
    await page.context().close();
  });
}

// One ball left in the last maze of level 1, past the consent question: the bot completes the
// level within seconds.
const oneBallLeft = JSON.stringify({
  game: { activeLevelIndex: 0, activeLevelObjIndex: 0, numSpheresTotal: 15, numSpheresOut: 14, score: 14, numLevelsLeftTillBallIncrease: 10 },
  mobile_ads_manager: { ads_removed: false, consent_status: 2 }
});

test('a reload straight after LEVEL COMPLETE keeps the completed level, 20 times out of 20', { timeout: 900000 }, async () => {
  const page = await page_.openPhonePage(browser);
  await page_.loadGame(page, server.url);  // makes the storage
  const savedLevel = () => page.evaluate((p) => {
    if (!Module.FS.analyzePath(p).exists) return -1;
    return JSON.parse(new TextDecoder().decode(Module.FS.readFile(p))).game.activeLevelIndex;
  }, savePath);
  for (let trial = 1; trial <= 20; ++trial) {
    await page_.writeStoredFile(page, server.url, savePath, oneBallLeft);
    await page_.loadGame(page, server.url + '?autoplay');
    assert.equal(await savedLevel(), 0, `trial ${trial}: starts in level 1`);
    // The save of a completed level is in the page's memory: reload at once.
    await page.waitForFunction((p) => {
      try {
        return JSON.parse(new TextDecoder().decode(Module.FS.readFile(p))).game.activeLevelIndex === 1;
      } catch (e) {
        return false;
      }
    }, savePath, { timeout: 120000, polling: 5 });
    await page.reload();
    await page_.waitForFrames(page, 1);
    assert.equal(await savedLevel(), 1, `trial ${trial}: the reloaded page starts at level 2`);
  }
  await page.context().close();
});
