// Ads in the browser: a page without a host's ad-break API shows none and asks no other site; a
// host page's ad-break API (ad-host.js, the test host) serves the interstitials, paced, and the
// rewarded ad the player chooses.
'use strict';
const path = require('node:path');
const { test } = require('node:test');
const assert = require('node:assert/strict');
const page_ = require('./page');

const shared = page_.servedPageAndBrowser();

/// Level 2 to play, level 1 completed: not a first start, so ads (if any) start with the page.
const pastLevelOne = JSON.stringify({
  game: { activeLevelIndex: 1, activeLevelObjIndex: 0, numSpheresTotal: 15, numSpheresOut: 0, score: 15, numLevelsLeftTillBallIncrease: 9 }
});

test('without a host ad-break API the page draws no ad and sends no request to another site', { timeout: 120000 }, async () => {
  const page = await page_.openPhonePage(shared.browser);
  await page_.loadGame(page, shared.server.url);
  await page_.writeStoredFile(page, shared.server.url, '/spindrop/save.json', pastLevelOne);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page_.loadGame(page, shared.server.url);
  await page_.tapThrough(page);
  await page_.circleAroundCentre(page, 3);
  const frames = await page.evaluate(() => Module.frames);
  await page.waitForFunction((n) => Module.frames > n + 60, frames, { timeout: 30000 });
  const elsewhere = requests.filter((url) => !url.startsWith(shared.server.url));
  assert.deepEqual(elsewhere, [], 'every request stays on the page\'s origin');
  const dump = await page_.scene(page);
  assert.ok(!page_.texts(dump).some((t) => t.includes('TEST AD')), 'no test ad is drawn');
  assert.equal(page_.shownObject(dump, 'simulated-ads'), null, 'the simulated network draws nothing');
  assert.equal(page_.shownObject(dump, 'consent-popup'), null, 'no consent question');
  await page.context().close();
});

test('the host\'s rewarded ad pauses and mutes the game, and its reward doubles the level\'s score', { timeout: 300000 }, async () => {
  const page = await page_.openPhonePage(shared.browser);
  await page_.loadGame(page, shared.server.url);
  await page_.writeStoredFile(page, shared.server.url, '/spindrop/save.json', pastLevelOne);
  await page.addInitScript({ path: path.join(__dirname, 'ad-host.js') });
  await page_.loadGame(page, shared.server.url + '?autoplay');  // the bot plays level 2 and would press NEXT
  // DOUBLE SCORE as soon as the level is complete and the card has grown in, before the bot
  // presses NEXT.
  const button = await (await page.waitForFunction(() => {
    const dump = JSON.parse(Module.ccall('DescribeScene', 'string', [], []));
    let shown = null;
    (function visit(node) {
      if (shown || !node || node.active === false) return;
      if (node.name === 'double-score-button') shown = node;
      (node.children || []).forEach(visit);
    })({ children: dump.roots });
    const rect = shown && shown.components.find((c) => c.type === 'RectTransform');
    const width = rect ? rect.worldMax[0] - rect.worldMin[0] : 0;
    const settled = width > 0 && Math.abs(width - (window.lastButtonWidth || 0)) < 3;  // the zoom has ended
    window.lastButtonWidth = width;
    return settled && rect;
  }, null, { timeout: 240000, polling: 'raf' })).jsonValue();
  const scoreBefore = await page_.score(page);
  await page_.tapCanvas(page, (button.worldMin[0] + button.worldMax[0]) / 2, (button.worldMin[1] + button.worldMax[1]) / 2);
  await page.waitForFunction(() => window.adHost.open !== null, null, { timeout: 10000 });

  const covered = await page_.scene(page);
  await page.waitForTimeout(1000);
  const later = await page_.scene(page);
  assert.ok(later.frame > covered.frame, 'frames go on under the host\'s ad');
  assert.equal(later.time, covered.time, 'game time stands still while the host\'s ad is up');
  assert.ok(covered.soundPaused && later.soundPaused, 'and the game is silent');

  await page.evaluate(() => window.adHost.finish('viewed'));
  await page.waitForFunction(() => !/"soundPaused": ?true/.test(Module.ccall('DescribeScene', 'string', [], [])), null, { timeout: 10000 });
  const levelScore = scoreBefore - 15;  // what level 2 scored on top of the saved 15
  assert.ok(levelScore > 0);
  for (let tries = 0; tries < 50 && (await page_.score(page)) !== scoreBefore + levelScore; ++tries) await page.waitForTimeout(100);
  assert.equal(await page_.score(page), scoreBefore + levelScore, 'the level\'s score added once more');
  const calls = await page.evaluate(() => window.adHost.calls);
  assert.ok(calls.some((c) => c.adConfig && c.adConfig.sound === 'on'), 'the game tells the host it has sound');
  assert.ok(calls.some((c) => c.type === 'reward' && c.name === 'double-score'), 'a reward break named for its reward');
  assert.ok(!page.log.some((line) => line.includes('checking is user is in EEA')), 'consent is the host\'s: no EEA check');
  await page.context().close();
});

/// Reads the game's dump until `done(dump)` holds; resolves to that dump.
async function waitForScene(page, done, timeout) {
  for (const end = Date.now() + timeout; Date.now() < end; await page.waitForTimeout(250)) {
    const dump = await page_.scene(page);
    if (done(dump)) return dump;
  }
  throw new Error('the scene never got there');
}

test('the first interstitial comes from the host after the paced time, with the game still and silent under it', { timeout: 480000 }, async () => {
  const page = await page_.openPhonePage(shared.browser);
  await page_.loadGame(page, shared.server.url);
  await page_.writeStoredFile(page, shared.server.url, '/spindrop/save.json', pastLevelOne);
  await page.addInitScript({ path: path.join(__dirname, 'ad-host.js') });
  // The bot plays on at three times the pace, to reach the shipped three minutes before the first.
  await page_.loadGame(page, shared.server.url + '?autoplay&fixed-dt=0.05');
  await page.waitForFunction(() => window.adHost.open !== null, null, { timeout: 420000, polling: 500 });
  const calls = await page.evaluate(() => window.adHost.calls);
  assert.deepEqual(calls.filter((c) => c.type === 'next').map((c) => c.name), ['level-complete'], 'one interstitial so far');

  const covered = await page_.scene(page);
  assert.ok(covered.time >= 180, `not before three minutes of play (${covered.time} s)`);
  await page.waitForTimeout(1000);
  const later = await page_.scene(page);
  assert.ok(later.frame > covered.frame, 'frames go on under the host\'s ad');
  assert.equal(later.time, covered.time, 'game time stands still while the host\'s ad is up');
  assert.ok(covered.soundPaused && later.soundPaused, 'and the game is silent');
  await page.evaluate(() => window.adHost.finish('viewed'));
  await waitForScene(page, (dump) => !dump.soundPaused && dump.time > later.time, 10000);
  await page.context().close();
});
