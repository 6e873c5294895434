// The browser build played as a phone would play it, in Debian's Chromium: touches on the menu
// and the ground, the trace read from the console, the store across a reload, a rewarded video
// through the page's ad object, and a browser without WebGL 2.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { kPhone, serve, launch, openPage, json, traced, finger, pixels } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageFolder = process.env.TC_WEB_PAGE || path.join(here, '..', '..', 'build', 'web');
// Screenshots of the play, for a person to look at.
const shots = path.join(pageFolder, '..', 'web-test');
mkdirSync(shots, { recursive: true });
const shoot = (page, name) => page.screenshot({ path: path.join(shots, name + '.png') });
let server, browser;

before(async () => {
  server = await serve(pageFolder);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// Where the menu's play control sits on a 390 x 844 phone (CSS pixels), and the crowd below it.
const kPlay = [195, 479];
const kCrowd = [195, 425];
const kDoubleAttack = [287, 301];
const isGreen = ([r, g, b]) => g > 150 && r < 120 && b < 130;

test('a phone plays level 1 by touch: the menu is drawn, play starts it, a drag digs, the level is won; the coins survive a reload', async () => {
  const context = await browser.newContext(kPhone);
  const { page, waitFor } = await openPage(context, server.url + 'index.html?--level=1&--trace');
  await waitFor('menu', traced('screen', { state: 'MENU' }), 30);
  await page.waitForTimeout(1000);  // a few frames drawn
  await shoot(page, 'menu');
  const menu = await pixels(page);
  assert.equal(menu.width, 390 * 3, 'the page is shown at the device pixel ratio');
  assert.equal(menu.height, 844 * 3);
  assert.ok(menu.colours() > 50, 'the menu is not a blank page');
  // Drawn at two pixels a CSS pixel, which the page shows scaled to the phone's three.
  const buffer = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(buffer, [390 * 2, 844 * 2], 'the canvas has at most two pixels a CSS pixel');
  assert.ok(isGreen(menu.at(kPlay[0] * 3, kPlay[1] * 3)), `the play control is drawn: ${menu.at(kPlay[0] * 3, kPlay[1] * 3)}`);

  const hand = await finger(page);
  await hand.tap(...kPlay);
  await waitFor('the game started', traced('state', { state: 'GAME' }), 20);
  // Straight ahead from the crowd: the level's own way through.
  await hand.drag(kCrowd, [195, 120], 4, () => shoot(page, 'dug'));
  await waitFor('a dig', traced('dig', { scrape: true }), 20);
  const won = await waitFor('the level won', traced('levelComplete'), 180);
  const shown = await waitFor('the level-complete screen', traced('screen', { state: 'LEVELCOMPLETE' }), 120, won.index);
  await page.waitForTimeout(1500);  // the store is written after the frame that changed it
  await shoot(page, 'won');

  // A second load of the page starts from the stored coins and level.
  const again = await openPage(context, server.url + 'index.html?--seconds=1');
  const outcome = json((await again.waitFor('the outcome', (line) => json(line)?.coins !== undefined, 60)).line);
  assert.ok(outcome.coins >= 40, `coins after the reload: ${outcome.coins}`);
  assert.equal(outcome.storedLevel, 1, 'the level after the reload');
  assert.ok(shown.index > won.index);
  await context.close();
});

test('a rewarded video played by the page\'s own native layer pays once', async () => {
  const context = await browser.newContext(kPhone);
  const { page, lines, waitFor } = await openPage(context, server.url + 'index.html?--channel=OPPO&--trace',
                                                  path.join(here, 'native_stand_in.js'));
  await waitFor('menu', traced('screen', { state: 'MENU' }), 30);
  const ready = await page.waitForFunction(() => window.nativeCalls.some((c) => c.method === 'initRewardVideo'),
                                           null, { timeout: 20000 });
  assert.ok(ready);
  await page.waitForTimeout(1000);  // the video loaded
  await (await finger(page)).tap(...kDoubleAttack);
  const isPay = (line) => { const r = json(line); return !!r && r.event === 'ad' && r.key === 'video' && 'callback' in r; };
  await waitFor('the reward', isPay, 30);
  await page.waitForTimeout(2500);  // past the close, when a second payment would come
  await shoot(page, 'rewarded');
  assert.equal(lines.filter(isPay).length, 1, 'paid once');
  const methods = await page.evaluate(() => window.nativeCalls.map((c) => c.method));
  assert.ok(methods.includes('showRewardVideo'), `the video was shown through the page: ${methods.join(' ')}`);
  await context.close();
});

test('a browser without WebGL 2 shows a message instead of a blank page', async () => {
  const noWebGl = await launch(['--disable-webgl2']);
  try {
    const page = await noWebGl.newPage(kPhone);
    await page.goto(server.url + 'index.html');
    await page.waitForSelector('#message', { state: 'visible', timeout: 10000 });
    assert.match(await page.textContent('#message'), /needs WebGL 2/);
  } finally {
    await noWebGl.close();
  }
});
