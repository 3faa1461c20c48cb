// The browser suite: the web build (scripts/web build) played in headless Chromium.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const page_ = require('./page');

const shared = page_.servedPageAndBrowser();

test('the page shows LEVEL 1 on a drawn canvas, and sound runs after the first tap', { timeout: 120000 }, async () => {
  const page = await page_.openPhonePage(shared.browser);
  await page_.loadGame(page, shared.server.url);
  await page_.tapThrough(page);
  assert.ok(page_.texts(await page_.scene(page)).includes('LEVEL 1'), 'LEVEL 1 on the HUD');
  const picture = await page_.canvasPixels(page);
  assert.equal(picture.width, 390);
  assert.ok(page_.colourCount(picture) > 8, 'the canvas shows a picture, not one colour');
  assert.equal(await page.isHidden('#overlay'), true, 'the loading screen is gone');
  await page.touchscreen.tap(195, 780);
  await page.waitForFunction(() => Module.soundState() === 'running', null, { timeout: 10000 });
  await page.context().close();
});

test('a drag around the centre turns the maze and scores, each ball out a short vibration; the score survives a reload', { timeout: 300000 }, async () => {
  const page = await page_.openPhonePage(shared.browser);
  await page_.recordVibrations(page);
  await page_.loadGame(page, shared.server.url);
  await page_.tapThrough(page);
  const before = await page_.canvasPixels(page);
  await page_.circleAroundCentre(page, 1.5);
  const turned = await page_.canvasPixels(page);
  assert.ok(page_.changedShare(before, turned) > 0.01, 'the maze turned under the finger');

  let scored = 0;
  for (let round = 0; round < 24 && scored === 0; ++round) {
    await page_.circleAroundCentre(page, 5, round % 2 ? 3 : 6);
    scored = await page_.score(page);
  }
  assert.ok(scored > 0, 'turning the maze rolls balls out, and they score');
  const vibrations = await page.evaluate(() => window.vibrations);
  assert.ok(vibrations.length > 0, 'a ball out vibrates the phone');
  assert.ok(vibrations.every((ms) => ms > 0 && ms <= 100), `short pulses, not ${JSON.stringify(vibrations)}`);

  await page_.hidePage(page);
  const saved = await page_.score(page);
  await page_.loadGame(page, shared.server.url);
  await page_.tapThrough(page);
  assert.equal(await page_.score(page), saved);
  await page.context().close();
});

test('the back gesture goes back a page, and on the home page leaves the game\'s page', { timeout: 120000 }, async () => {
  const page = await page_.openPhonePage(shared.browser);
  const before = shared.server.url + 'icon.svg';  // where the player came from
  await page.goto(before);
  await page_.loadGame(page, shared.server.url);
  await page_.tapThrough(page);
  const waiting = () => page.evaluate(() => Module.ccall('WaitingButton', 'string', [], []));
  assert.equal(await waiting(), '', 'the maze is up');
  await page.goBack();
  await page.waitForFunction(() => Module.ccall('WaitingButton', 'string', [], []) !== '', null, { timeout: 10000 });
  assert.equal(page.url(), shared.server.url, 'the first back stays on the game\'s page: its home page with PLAY');
  await page.goBack();
  await page.waitForURL(before, { timeout: 10000 });
  assert.ok(page.log.some((line) => line.includes('Back on the home screen')), 'the game quit from its home page');
  await page.context().close();
});

test('without WebGL 2 the page says so instead of starting the game', { timeout: 60000 }, async () => {
  const page = await page_.openPhonePage(shared.browser);
  await page_.withoutWebGl2(page);
  await page.goto(shared.server.url);
  await page.waitForSelector('#message:has-text("WebGL 2")');
  assert.equal(await page.isVisible('#overlay'), true, 'the message stands where the game would');
  assert.equal(await page.isHidden('#bar'), true, 'no loading bar: nothing loads');
  assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game is not loaded');
  await page.context().close();
});

test('a page address the game does not understand or must not take from a link: a warning, then the default game', { timeout: 180000 }, async () => {
  for (const query of ['?frames=lots', '?no-such-option', '?fixed-dt=-1', '?consent-endpoint=https://elsewhere/',
    '?autoplay&config=/assets/game.json']) {
    const page = await page_.openPhonePage(shared.browser);
    await page_.loadGame(page, shared.server.url + query);
    await page_.tapThrough(page);
    assert.ok(page.log.some((line) => line.includes('Page address:')), `a warning for ${query}`);
    assert.ok(page_.texts(await page_.scene(page)).includes('LEVEL 1'), `the game runs for ${query}`);
    await page.context().close();
  }
});

test('a corrupt save file in IndexedDB is kept aside and a new game starts', { timeout: 180000 }, async () => {
  for (const corrupt of ['{"game":{"score":', '[1,2,3]', '\u0000\u00ff garbage']) {
    const page = await page_.openPhonePage(shared.browser);
    await page_.loadGame(page, shared.server.url);  // makes the storage, and a save when it leaves
    await page_.writeStoredFile(page, shared.server.url, '/spindrop/save.json', corrupt);
    page.log.length = 0;
    await page_.loadGame(page, shared.server.url);
    await page_.tapThrough(page);
    const shown = page_.texts(await page_.scene(page));
    assert.ok(shown.includes('LEVEL 1') && shown.includes('SCORE: 0'), `a new game after ${JSON.stringify(corrupt)}`);
    assert.ok(page.log.some((line) => line.includes('cannot be used')), 'the warning says why');
    const kept = await page.evaluate(() => Array.from(Module.FS.readFile('/spindrop/save.json.bad-1')));
    assert.deepEqual(kept, Array.from(corrupt, (c) => c.charCodeAt(0) & 0xff), 'the corrupt file is kept beside, not lost');
    await page.context().close();
  }
});

test('the daily of a given day is the same stack in the browser as in the native builds', { timeout: 120000 }, async () => {
  const digests = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'daily-stack-digests.json'), 'utf8'));
  const page = await page_.openPhonePage(shared.browser);
  await page_.loadGame(page, shared.server.url + '?daily=2027-01-04');
  await page_.tapThrough(page);
  const dump = await page_.scene(page);
  const played = [];
  (function visit(node) {
    if (Array.isArray(node)) node.forEach(visit);
    else if (node && typeof node === 'object') {
      if (typeof node.stackDigest === 'string') played.push(node.stackDigest);
      Object.values(node).forEach(visit);
    }
  })(dump);
  assert.deepEqual(played, [digests['2027-01-04']], 'the stack of 2027-01-04, as the native builds make it');
  assert.ok(page_.texts(dump).includes('DAILY'), 'the HUD shows the daily');
  await page.context().close();
});
