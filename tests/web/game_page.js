'use strict';
// The game's page as every browser test drives it, whatever the engine: a `page` adapter gives
//   evaluate(expression) -> its value (promises awaited), tap(x, y) in CSS pixels,
//   reload(), goto(url), screenshot(file);
// the steps below play through the page's automation hook (README: roadmorph.run and friends).
const fs = require('fs');
const path = require('path');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function fail(message) { throw new Error(message); }

/// Runs one UI-script line on the page and returns what it printed.
async function run(page, line, timeoutMs = 20000) {
  await page.evaluate(`window.roadmorph.run(${JSON.stringify(line)})`);
  const end = Date.now() + timeoutMs;
  while (!(await page.evaluate('window.roadmorph.idle()'))) {
    if (Date.now() > end) fail(`'${line}' did not finish in ${timeoutMs} ms`);
    await sleep(30);
  }
  const out = String(await page.evaluate('window.roadmorph.output()')).trim();
  if (out.startsWith('error:')) fail(`'${line}': ${out}`);
  return out;
}

async function waitFor(page, expression, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (!(await page.evaluate(expression).catch(() => false))) {
    if (Date.now() > end) fail(`${what}: not within ${timeoutMs} ms`);
    await sleep(50);
  }
}

/// Waits until the game runs and takes script lines.
const gameReady = (page, timeoutMs = 30000) =>
  waitFor(page, '!!(window.Module && Module.roadmorphReady && window.roadmorph)', 'the game never started', timeoutMs);

async function waitForScene(page, name, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let scene = '';
  while (Date.now() < end) {
    scene = await run(page, 'print scene');
    if (scene === name) return;
    await sleep(100);
  }
  fail(`expected scene ${name}, still ${scene}`);
}

/// A UI object's centre in CSS pixels, from the game's own layout.
async function centreOf(page, name) {
  const [x, y] = (await run(page, `print centre ${name}`)).split(' ').map(Number);
  const ratio = await page.evaluate('Module.canvas.width / Module.canvas.clientWidth');
  const origin = await page.evaluate('(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top]; })()');
  return { x: origin[0] + x / ratio, y: origin[1] + y / ratio };
}

async function tapNamed(page, name) {
  const c = await centreOf(page, name);
  await page.tap(c.x, c.y);
}

/// Taps `name` until the scene changes to `next`; returns the number of taps it took (a tap that
/// enters fullscreen is pressed again by the page once the layout settles, in up to about 0.6 s).
async function tapUntilScene(page, name, next, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let taps = 0;
  while ((await run(page, 'print scene')) !== next) {
    if (Date.now() > end) fail(`tapping ${name} never led to ${next} (${taps} taps)`);
    try {
      await tapNamed(page, name);
      ++taps;
    } catch (e) { /* not shown yet */ }
    await sleep(1000);
  }
  return taps;
}

/// Saves a screenshot; fails when it is blank or nearly single-coloured (a PNG's distinct
/// colours, sampled, through the page's own decoder).
async function shot(page, dir, name, minColours = 12) {
  const file = path.join(dir, name + '.png');
  await page.screenshot(file);
  const data = fs.readFileSync(file).toString('base64');
  const colours = await page.evaluate(`(async () => {
    const img = new Image();
    img.src = 'data:image/png;base64,${data}';
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
    return seen.size;
  })()`);
  if (colours < minColours) fail(`${name}.png looks blank: ${colours} colours`);
  console.log(`shot ${file} (${colours} colours)`);
}

/// From a fresh profile: consent by touch, the start menu, the showroom, level selection, the
/// briefing and level 1. The first tap (it enters fullscreen) must press Yes.
async function playToLevelOne(page, shotDir) {
  await gameReady(page);
  await waitForScene(page, 'Consent');
  await sleep(300);
  await shot(page, shotDir, 'consent');
  const consentTaps = await tapUntilScene(page, 'OnClickYes', 'Start_menu');
  if (consentTaps !== 1) fail(`the consent's Yes took ${consentTaps} taps (the first one entered fullscreen)`);
  await shot(page, shotDir, 'start_menu');
  await tapUntilScene(page, 'play', 'Vehicle');
  await sleep(500);
  await shot(page, shotDir, 'showroom');
  await tapUntilScene(page, 'selectButton', 'Level_Selection');
  await sleep(500);
  await tapNamed(page, 'missionBtnContent0');
  await sleep(500);
  await tapUntilScene(page, 'levelBtn0', 'Objective_Scene');
  await sleep(500);
  await shot(page, shotDir, 'briefing');
  await tapUntilScene(page, 'OnButtonOK', 'Game_Play');
  if ((await run(page, 'print setting LevelNo')) !== '1') fail('level 1 was not the level started');
}

/// A tap made after fullscreen was lost takes it again, and still presses its button.
async function fullscreenAgainAfterLoss(page, button, next) {
  await page.evaluate('document.fullscreenElement ? document.exitFullscreen() : null');
  await waitFor(page, '!document.fullscreenElement', 'fullscreen could not be left', 5000);
  const taps = await tapUntilScene(page, button, next);
  if (taps !== 1) fail(`${button} took ${taps} taps after fullscreen was lost`);
  await waitFor(page, '!!document.fullscreenElement', 'a tap after fullscreen was lost did not take it again', 5000);
}

/// Reloads (once progress is written) and checks that the stored consent skips the question.
async function reloadFindsProgress(page) {
  await waitFor(page, 'window.roadmorph.persisted()', 'progress was never written', 10000);
  await page.reload();
  await gameReady(page);
  await run(page, 'wait 3');
  await waitForScene(page, 'Start_menu');
  for (const [key, value] of [['userConsent', '1'], ['TermsShown', '1'], ['LevelNo', '1']]) {
    const got = await run(page, `print setting ${key}`);
    if (got !== value) fail(`after a reload ${key} is ${got}, expected ${value}`);
  }
}

/// With the site server stopped, the installed page starts from its cache to the start menu.
async function startsWithTheServerStopped(page, server) {
  await waitFor(page, '!!(navigator.serviceWorker && navigator.serviceWorker.controller)', 'no service worker took the page', 20000);
  await server.stop();
  await page.reload();
  await gameReady(page);
  await waitForScene(page, 'Start_menu');
}

module.exports = {
  sleep, fail, run, waitFor, gameReady, waitForScene, centreOf, tapNamed, tapUntilScene, shot,
  playToLevelOne, fullscreenAgainAfterLoss, reloadFindsProgress, startsWithTheServerStopped,
};
