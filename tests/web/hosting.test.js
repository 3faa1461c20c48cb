// The page on any host: a plain static server, a frame inside another site's page, a tab opened
// straight at the game.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const page_ = require('./page');

let game, browser;
before(async () => {
  game = await page_.servePlain();
  browser = await page_.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (game) game.stop();
});

/// Presses the back key (Escape) where the game runs, and lets the game take it.
async function pressBack(target, page) {
  await target.locator('#canvas').focus();
  await page.keyboard.press('Escape');
  await page_.waitForMoreFrames(target, 20);
}

test('a plain static server (no isolation, caching or compression headers) plays the game, and the engine\'s log levels are the console\'s', { timeout: 120000 }, async () => {
  const page = await page_.openPhonePage(browser);
  await page_.loadGame(page, game.url + '?no-such-option');  // a warning too
  await page_.tapThrough(page);
  assert.ok(page_.texts(await page_.scene(page)).includes('LEVEL 1'), 'LEVEL 1 on the HUD');
  await page_.waitForMoreFrames(page, 30);
  const engineLines = (level) => page.consoleLevels.filter(([, text]) => text.startsWith(`[${level}] `));
  assert.ok(engineLines('info').some(([, text]) => text.includes('Save file path')), 'the engine\'s info lines reach the console');
  assert.deepEqual(engineLines('info').filter(([type]) => type !== 'info'), [], 'information, not warnings');
  assert.ok(engineLines('warning').length > 0, 'the page address\'s warning');
  assert.deepEqual(engineLines('warning').filter(([type]) => type !== 'warning'), [], 'warnings as warnings');
  assert.equal(await page.isHidden('#notice'), true, 'a browser that keeps the progress gets no notice about it');
  await page.context().close();
});

test('inside a frame of another site\'s page (not isolated) the game plays, and its back key leaves the host\'s history alone', { timeout: 120000 }, async () => {
  const host = await page_.servePlain({
    host: 'localhost',
    extra: { '/portal.html': `<!doctype html><title>Portal</title><h1>Games</h1><iframe src="${game.url}" width="390" height="700" allow="autoplay"></iframe>` }
  });
  try {
    const page = await page_.openPhonePage(browser);
    await page.goto(host.url + 'portal.html');
    const lengthBefore = await page.evaluate(() => history.length);
    const frame = await (await page.waitForSelector('iframe')).contentFrame();
    await page_.waitForFrames(frame);
    await page_.tapThrough(frame);
    assert.ok(page_.texts(await page_.scene(frame)).includes('LEVEL 1'), 'LEVEL 1 in the frame');
    assert.equal(await page_.waitingButton(frame), '', 'the maze is up');

    await pressBack(frame, page);
    assert.notEqual(await page_.waitingButton(frame), '', 'back goes to the home page (PLAY waits)');
    await pressBack(frame, page);  // on the home page: there is nowhere to leave to
    await page_.waitForMoreFrames(frame, 30);
    assert.notEqual(await page_.waitingButton(frame), '', 'the home page stays, and the game runs on');
    assert.equal(await page.evaluate(() => history.length), lengthBefore, 'the host\'s history has no entry of the game\'s');
    assert.equal(page.url(), host.url + 'portal.html', 'the host page stays where it was');
    await page.context().close();
  } finally {
    host.stop();
  }
});

test('in a tab opened straight at the game, back on the home page stays there instead of ending the game', { timeout: 120000 }, async () => {
  const page = await page_.openPhonePage(browser);
  await page.goto(game.url);
  // A tab's history as when the player opened the game from a link or a home screen: the game's
  // page is its first entry.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Page.resetNavigationHistory');
  await page_.loadGame(page, game.url);
  assert.equal(await page.evaluate(() => history.length), 2, 'the game\'s page and its own entry for the back key');
  await page_.tapThrough(page);
  assert.equal(await page_.waitingButton(page), '', 'the maze is up');
  await page.goBack();
  await page.waitForFunction(() => Module.ccall('WaitingButton', 'string', [], []) !== '', null, { timeout: 10000 });
  await page.goBack();  // on the home page, with no page of the tab's behind the game's
  await page_.waitForMoreFrames(page, 60);
  assert.notEqual(await page_.waitingButton(page), '', 'PLAY still waits on the home page');
  assert.equal(await page.isHidden('#overlay'), true, 'no message covers the game');
  await page_.tapThrough(page);
  assert.ok(page_.texts(await page_.scene(page)).includes('LEVEL 1'), 'and PLAY plays on');
  await page.context().close();
});
