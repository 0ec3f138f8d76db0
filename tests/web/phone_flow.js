'use strict';
// The browser build on an emulated phone in headless Chromium: consent by touch, the menus, the
// showroom, level selection, the briefing and level 1; stick and FIRE held by two fingers at once;
// a pause when the page is hidden; progress kept over a reload; the portrait overlay.
// Usage: node tests/web/phone_flow.js SITE_DIR [SHOT_DIR]
// Exits 77 (a skip to CTest) with the reason when the site or the page driver is not there yet.
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const siteDir = path.resolve(process.argv[2] || 'build/web');
const driverDir = path.join(__dirname, '..', '..', 'web', 'node_modules', 'puppeteer-core');
for (const [needed, what] of [[path.join(siteDir, 'index.html'), 'the site'], [driverDir, 'the page driver']]) {
    if (!fs.existsSync(needed)) {
        console.log(`phone_flow: skipped: ${what} is not there (${needed}); scripts/web builds both, scripts/test runs it`);
        process.exit(77);
    }
}
const puppeteer = require(driverDir);

const shotDir = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'roadmorph-web-shots-')));
fs.mkdirSync(shotDir, { recursive: true });
const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const consoleLines = [];

function fail(message) { throw new Error(message); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function startServer() {
  const server = spawn(process.execPath, [path.join(__dirname, '..', '..', 'web', 'serve.js'), '--port', '0', '--dir', siteDir],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the site server stopped (${code})`)));
  });
  return { server, url };
}

// Runs one UI-script line on the page and returns what it printed.
async function run(page, line, timeoutMs = 20000) {
  await page.evaluate((l) => window.roadmorph.run(l), line);
  const end = Date.now() + timeoutMs;
  while (!(await page.evaluate(() => window.roadmorph.idle()))) {
    if (Date.now() > end) fail(`'${line}' did not finish in ${timeoutMs} ms`);
    await sleep(30);
  }
  const out = (await page.evaluate(() => window.roadmorph.output())).trim();
  if (out.startsWith('error:')) fail(`'${line}': ${out}`);
  return out;
}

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

async function gameReady(page, timeoutMs = 20000) {
  await page.waitForFunction(() => window.Module && Module.roadmorphReady && window.roadmorph, { timeout: timeoutMs, polling: 20 });
}

// A UI object's centre in CSS pixels, from the game's own layout.
async function centreOf(page, name) {
  const [x, y] = (await run(page, `print centre ${name}`)).split(' ').map(Number);
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  return { x: x / ratio, y: y / ratio };
}

async function touchTap(page, name) {
  const c = await centreOf(page, name);
  await page.touchscreen.tap(c.x, c.y);
}

// Fails when a screenshot is a blank or nearly single-coloured canvas.
async function shot(page, name, minColours = 12) {
  const file = path.join(shotDir, name + '.png');
  const png = await page.screenshot({ encoding: 'base64' });
  fs.writeFileSync(file, Buffer.from(png, 'base64'));
  const colours = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
    return seen.size;
  }, png);
  if (colours < minColours) fail(`${name}.png looks blank: ${colours} colours`);
  console.log(`shot ${file} (${colours} colours)`);
}

async function position(page) {
  return (await run(page, 'print where Player')).split(' ').map(Number);
}

async function main() {
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) fail(`no site in ${siteDir}: run scripts/web`);
  const { server, url } = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'roadmorph-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
           '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    page.on('console', (m) => consoleLines.push(m.text()));
    page.on('pageerror', (e) => consoleLines.push('[pageerror] ' + e.message));
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile Chrome' });

    const loadStart = Date.now();
    await page.goto(url);
    await gameReady(page);
    await waitForScene(page, 'Consent');
    const startMs = Date.now() - loadStart;
    console.log(`page load to the consent screen: ${startMs} ms`);
    await sleep(300);
    await shot(page, 'consent');

    await touchTap(page, 'OnClickYes');
    await waitForScene(page, 'Start_menu');
    await shot(page, 'start_menu');
    await touchTap(page, 'play');
    await waitForScene(page, 'Vehicle');
    await sleep(500);
    await shot(page, 'showroom');
    await touchTap(page, 'selectButton');
    await waitForScene(page, 'Level_Selection');
    await sleep(500);
    await touchTap(page, 'missionBtnContent0');
    await sleep(500);
    await touchTap(page, 'levelBtn0');
    await waitForScene(page, 'Objective_Scene');
    await sleep(500);
    await shot(page, 'briefing');
    const okEnd = Date.now() + 20000;
    while ((await run(page, 'print scene')) === 'Objective_Scene') {
      if (Date.now() > okEnd) fail('the briefing never let the player on');
      try { await touchTap(page, 'OnButtonOK'); } catch (e) { /* not shown yet */ }
      await sleep(400);
    }
    await waitForScene(page, 'Game_Play');
    if ((await run(page, 'print setting LevelNo')) !== '1') fail('level 1 was not the level started');

    // One finger holds the stick forward while another taps FIRE.
    // The opening view holds the controls back for a few seconds; then the robot's or the car's
    // stick and FIRE button show.
    let stick = null, fire = null;
    const controlsEnd = Date.now() + 30000;
    while (!stick) {
      if (Date.now() > controlsEnd) fail('the level never showed a stick');
      for (const [s, f] of [['joystick1', 'OnRoboFireDown'], ['joystick2', 'OnCarFireDown']]) {
        try {
          stick = await centreOf(page, s);
          fire = await centreOf(page, f);
          break;
        } catch (e) { stick = null; }
      }
      if (!stick) await sleep(250);
    }
    const before = await position(page);
    const cdp = await page.createCDPSession();
    const finger = (id, p) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 });
    const forward = { x: stick.x, y: stick.y - 40 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(1, stick)] });
    for (let i = 1; i <= 5; ++i)
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [finger(1, { x: stick.x, y: stick.y - 8 * i })] });
    await sleep(300);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(1, forward), finger(2, fire)] });
    let shots = 0;
    for (const end = Date.now() + 3000; shots < 1 && Date.now() < end;)
      shots = Number(await run(page, 'print tagged PlayerBullet'));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [finger(1, forward)] });
    await sleep(1200);
    await shot(page, 'level1_in_play');
    const after = await position(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
    console.log(`player moved ${moved.toFixed(2)} m with the stick held; ${shots} shot(s) in flight after FIRE`);
    if (!(moved > 1)) fail(`the player did not move with the stick held: ${before} -> ${after}`);
    if (!(shots >= 1)) fail('FIRE tapped with the stick held made no projectile');

    // Reported, not checked: software rendering here says little about a phone's GPU.
    const fps = await page.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const tick = () => {
        ++frames;
        if (performance.now() - start < 3000) requestAnimationFrame(tick);
        else resolve(frames * 1000 / (performance.now() - start));
      };
      requestAnimationFrame(tick);
    }));
    const canvas = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
    console.log(`level 1 at ${phone.width}x${phone.height} CSS pixels (canvas ${canvas}): ${fps.toFixed(1)} frames per second`);

    // Leaving the page pauses the running level.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await run(page, 'frames 5');
    if ((await run(page, 'print timescale')) !== '0') fail('hiding the page did not pause the level');
    if ((await run(page, 'print active PausePanel')) !== '1') fail('hiding the page showed no pause panel');
    await page.evaluate(() => {
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });

    // Progress survives a reload: the stored consent skips the question.
    await page.waitForFunction(() => window.roadmorph.persisted(), { timeout: 10000 });
    await page.reload();
    await gameReady(page);
    await run(page, 'wait 3');
    await waitForScene(page, 'Start_menu');
    for (const [key, value] of [['userConsent', '1'], ['TermsShown', '1'], ['LevelNo', '1']]) {
      const got = await run(page, `print setting ${key}`);
      if (got !== value) fail(`after a reload ${key} is ${got}, expected ${value}`);
    }

    // Installed for offline play: with the network gone the service worker serves the whole site.
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 20000 });
    await page.setOfflineMode(true);
    await page.reload();
    await gameReady(page);
    await waitForScene(page, 'Start_menu');
    if (!(await page.evaluate(() => self.crossOriginIsolated))) fail('the offline page is not cross-origin isolated');
    await page.setOfflineMode(false);

    // Held upright, the page asks to turn the phone.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: false });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('rotate')).display !== 'none', { timeout: 5000 });
    await shot(page, 'portrait_overlay', 3);
    const upright = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (!(upright[0] < upright[1])) fail(`the canvas did not follow the upright viewport: ${upright}`);

    // The level's HUD logs which controls it shows back at error level, on every platform.
    const declared = [/^\[error\] check _value:\d+$/];
    const errors = consoleLines.filter((l) => /\[error\]|\[pageerror\]|uncaught|Aborted/i.test(l) &&
                                              !declared.some((d) => d.test(l)));
    if (errors.length) fail('the page logged errors:\n' + errors.join('\n'));
    if (process.env.ROADMORPH_WEB_CONSOLE) console.log(consoleLines.join('\n'));
    console.log('phone_flow: all checks passed');
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('FAIL: ' + e.message);
  console.error('page console (last 40 lines):\n' + consoleLines.slice(-40).join('\n'));
  process.exit(1);
});
