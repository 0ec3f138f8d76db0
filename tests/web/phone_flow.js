'use strict';
// The browser build on an emulated phone in headless Chromium: a first visit downloads each file
// once; consent by touch, the menus, the showroom, level selection, the briefing and level 1;
// stick and FIRE held by two fingers at once; a pause when the page is hidden; progress kept over
// a reload that downloads nothing; an update that takes effect at the next start; a start with
// the server stopped; the portrait overlay; plain words where WebAssembly or WebGL 2 is missing.
// Usage: node tests/web/phone_flow.js SITE_DIR [SHOT_DIR]
// Exits 77 (a skip to CTest) with the reason when the site or the page driver is not there yet.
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
const g = require('./game_page');
const { startServer, traffic } = require('./site_server');

const shotDir = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'roadmorph-web-shots-')));
fs.mkdirSync(shotDir, { recursive: true });
const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const consoleLines = [];
const { fail, sleep, run } = g;

function adapter(page) {
  return {
    evaluate: (expression) => page.evaluate(expression),
    tap: (x, y) => page.touchscreen.tap(x, y),
    reload: () => page.reload(),
    goto: (url) => page.goto(url),
    screenshot: (file) => page.screenshot({ path: file }),
  };
}

// Each file of the site is downloaded at most once on a first visit.
function checkFirstVisit(requests) {
  const counts = new Map();
  const file = (p) => (p === '/index.html' ? '/' : p.split('?')[0]);
  for (const r of requests.filter((q) => q.status === 200)) counts.set(file(r.path), (counts.get(file(r.path)) || 0) + 1);
  const twice = [...counts].filter(([, n]) => n > 1);
  if (twice.length) fail('a first visit downloaded files more than once: ' + twice.map(([p, n]) => `${p} x${n}`).join(', '));
  const t = traffic(requests);
  console.log(`first visit: ${t.bytes} bytes in ${t.full.length} downloads, ${t.requests} requests: ` +
              requests.map((r) => `${r.path} ${r.status} ${r.bytes}`).join(', '));
}

// The download's progress never runs past its total.
function checkProgress(texts) {
  const shown = texts.map((t) => t.match(/(\d+) % \(([\d.]+) of ([\d.]+) MB\)/)).filter(Boolean);
  if (!shown.length) fail('a first visit showed no download progress: ' + texts.join(' | '));
  const wrong = shown.filter((m) => Number(m[1]) > 100 || Number(m[2]) > Number(m[3]));
  if (wrong.length) fail('the download progress ran past its total: ' + wrong.map((m) => m[0]).join(', '));
  console.log(`download progress shown ${shown.length} times, last ${shown[shown.length - 1][0]}`);
}

// An installed start downloads none of the site; the browser's check for a new service worker
// is all that may reach the server.
function checkInstalledStart(requests) {
  const t = traffic(requests);
  const downloaded = t.full.filter((r) => !r.path.startsWith('/service-worker.js'));
  if (downloaded.length) fail('an installed start downloaded ' + downloaded.map((r) => r.path).join(', '));
  console.log(`installed start: ${t.bytes} bytes in ${t.full.length} downloads (${t.full.map((r) => r.path).join(' ') || 'none'}), ${t.requests} requests`);
}

// One finger holds the stick forward while another taps FIRE.
async function stickAndFire(page) {
  const p = adapter(page);
  let stick = null, fire = null;
  const controlsEnd = Date.now() + 30000;
  // The opening view holds the controls back for a few seconds.
  while (!stick) {
    if (Date.now() > controlsEnd) fail('the level never showed a stick');
    for (const [s, f] of [['joystick1', 'OnRoboFireDown'], ['joystick2', 'OnCarFireDown']]) {
      try {
        stick = await g.centreOf(p, s);
        fire = await g.centreOf(p, f);
        break;
      } catch (e) { stick = null; }
    }
    if (!stick) await sleep(250);
  }
  const position = async () => (await run(p, 'print where Player')).split(' ').map(Number);
  const before = await position();
  const cdp = await page.createCDPSession();
  const finger = (id, q) => ({ x: q.x, y: q.y, id, radiusX: 4, radiusY: 4, force: 1 });
  const forward = { x: stick.x, y: stick.y - 40 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(1, stick)] });
  for (let i = 1; i <= 5; ++i)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [finger(1, { x: stick.x, y: stick.y - 8 * i })] });
  await sleep(300);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(1, forward), finger(2, fire)] });
  let shots = 0;
  for (const end = Date.now() + 3000; shots < 1 && Date.now() < end;) shots = Number(await run(p, 'print tagged PlayerBullet'));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [finger(1, forward)] });
  await sleep(1200);
  await g.shot(p, shotDir, 'level1_in_play');
  const after = await position();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
  console.log(`player moved ${moved.toFixed(2)} m with the stick held; ${shots} shot(s) in flight after FIRE`);
  if (!(moved > 1)) fail(`the player did not move with the stick held: ${before} -> ${after}`);
  if (!(shots >= 1)) fail('FIRE tapped with the stick held made no projectile');
}

// Reported, not checked: software rendering here says little about a phone's GPU.
async function reportFrameRate(page) {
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
}

// The sound plays through an AudioWorklet that SDL's buffers feed, not the deprecated
// ScriptProcessorNode.
async function soundThroughAWorklet(page) {
  const fed = await page.evaluate(() => {
    const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
    return node ? node.buffersFed : -1;
  });
  if (!(fed > 0)) fail(`no sound buffers reached the audio worklet (${fed})`);
  const deprecated = consoleLines.filter((l) => /ScriptProcessorNode/.test(l));
  if (deprecated.length) fail('the page still uses the deprecated audio path: ' + deprecated[0]);
  console.log(`sound: ${fed} buffers through the audio worklet`);
}

// Leaving the page pauses the running level.
async function hiddenPagePauses(page) {
  const p = adapter(page);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await run(p, 'frames 5');
  if ((await run(p, 'print timescale')) !== '0') fail('hiding the page did not pause the level');
  if ((await run(p, 'print active PausePanel')) !== '1') fail('hiding the page showed no pause panel');
  await page.evaluate(() => {
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// A copy of the site as the next build: another build hash in the page and the service worker,
// the same game files (so their hashed names, already cached, need no download).
function nextBuild(dir) {
  const next = fs.mkdtempSync(path.join(os.tmpdir(), 'roadmorph-next-site-'));
  fs.cpSync(dir, next, { recursive: true });
  const old = JSON.parse(fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8').match(/const BUILD = ("[^"]+")/)[1]);
  const fresh = 'next' + old;
  for (const name of ['index.html', 'service-worker.js']) {
    const file = path.join(next, name);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').split(JSON.stringify(old)).join(JSON.stringify(fresh)));
  }
  return { dir: next, old, fresh };
}

// An update is downloaded in the background, completely, and used from the next start on.
async function updateAtNextStart(page, server) {
  const p = adapter(page);
  const build = nextBuild(siteDir);
  await server.stop();
  const updated = await startServer(build.dir, server.port);
  try {
    await page.reload();
    await g.gameReady(p);
    const running = await page.evaluate(() => site.build);
    if (running !== build.old) fail(`the start after an update ran ${running}, not the cached ${build.old}`);
    await g.waitFor(p, 'navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))',
                    'the update never finished downloading', 20000);
    const hashed = updated.requests.filter((r) => r.status === 200 && /\.[0-9a-f]{10}\./.test(r.path));
    if (hashed.length) fail('the update downloaded unchanged game files again: ' + hashed.map((r) => r.path).join(', '));
    await page.reload();
    await g.gameReady(p);
    const next = await page.evaluate(() => site.build);
    if (next !== build.fresh) fail(`the next start still ran ${next}, not the update ${build.fresh}`);
    console.log(`update: ${traffic(updated.requests).bytes} bytes downloaded in the background, used at the next start`);
  } finally {
    await updated.stop();
    fs.rmSync(build.dir, { recursive: true, force: true });
  }
}

// Held upright, the page asks to turn the phone.
async function portraitOverlay(page) {
  await page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: false });
  await page.waitForFunction(() => getComputedStyle(document.getElementById('rotate')).display !== 'none', { timeout: 5000 });
  await g.shot(adapter(page), shotDir, 'portrait_overlay', 3);
  const upright = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  if (!(upright[0] < upright[1])) fail(`the canvas did not follow the upright viewport: ${upright}`);
}

// Without WebAssembly or WebGL 2 the page says what is missing and what to try.
async function missingFeatures(browser, url) {
  const cases = [
    { missing: 'WebAssembly', hide: () => { delete window.WebAssembly; } },
    { missing: 'WebGL 2', hide: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl2' ? null : get.call(this, kind, ...rest); };
    } },
  ];
  for (const c of cases) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(c.hide);
    await page.goto(url);
    const text = await page.$eval('#unsupported', (e) => getComputedStyle(e).display !== 'none' && e.textContent);
    if (!text || !text.includes(c.missing) || !/try/i.test(text)) fail(`without ${c.missing} the page said: ${text}`);
    await page.close();
  }
}

// The level's HUD logs which controls it shows back at error level, on every platform.
function checkConsole(logText) {
  const declared = [/^\[error\] check _value:\d+$/];
  const errors = consoleLines.filter((l) => /\[error\]|\[pageerror\]|uncaught|Aborted/i.test(l) && !declared.some((d) => d.test(l)));
  if (errors.length) fail('the page logged errors:\n' + errors.join('\n'));
  const info = consoleLines.filter((l) => l.startsWith('[info]'));
  if (info.length) fail(`${info.length} info lines reached the console, e.g. ${info[0]}`);
  if (!/^\[info\] /m.test(logText)) fail("the page's own log holds no info lines");
}

async function main() {
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) fail(`no site in ${siteDir}: run scripts/web`);
  let server = await startServer(siteDir);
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
    const p = adapter(page);
    page.on('console', (m) => consoleLines.push(m.text()));
    page.on('pageerror', (e) => consoleLines.push('[pageerror] ' + e.message));
    await page.evaluateOnNewDocument(() => {
      if (!navigator.storage) return;  // pages that are not the site's
      window.statusSeen = [];
      new MutationObserver(() => {
        const status = document.getElementById('status');
        if (status && statusSeen[statusSeen.length - 1] !== status.textContent) statusSeen.push(status.textContent);
      }).observe(document, { subtree: true, childList: true, characterData: true });
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => {
        sessionStorage.setItem('persistCalls', String(Number(sessionStorage.getItem('persistCalls') || 0) + 1));
        return persist();
      };
    });
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile Chrome' });

    const loadStart = Date.now();
    await page.goto(server.url);
    await g.gameReady(p);
    await g.waitForScene(p, 'Consent');
    console.log(`page load to the consent screen: ${Date.now() - loadStart} ms`);
    if (await page.evaluate(() => self.crossOriginIsolated || typeof SharedArrayBuffer !== 'undefined'))
      fail('the test page is cross-origin isolated: it would not show that the game runs without');
    checkFirstVisit(server.requests);
    checkProgress(await page.evaluate(() => statusSeen));

    await g.playToLevelOne(p, shotDir);
    await stickAndFire(page);
    await reportFrameRate(page);
    await soundThroughAWorklet(page);
    await hiddenPagePauses(page);

    const before = server.requests.length;
    await g.reloadFindsProgress(p);
    checkInstalledStart(server.requests.slice(before));
    await g.fullscreenAgainAfterLoss(p, 'play', 'Vehicle');
    const asked = await page.evaluate(() => sessionStorage.getItem('persistCalls'));
    if (asked !== '1') fail(`persistent storage was asked for ${asked || 0} times, not once`);
    await updateAtNextStart(page, server);
    server = await startServer(siteDir, server.port);
    await g.startsWithTheServerStopped(p, server);
    await portraitOverlay(page);
    checkConsole(await page.evaluate(() => window.roadmorph.log()));
    await missingFeatures(browser, server.url);
    if (process.env.ROADMORPH_WEB_CONSOLE) console.log(consoleLines.join('\n'));
    console.log('phone_flow: all checks passed');
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('FAIL: ' + e.message);
  console.error('page console (last 40 lines):\n' + consoleLines.slice(-40).join('\n'));
  process.exit(1);
});
