'use strict';
// The browser build in another engine a phone has, in a real window (run it under xvfb-run):
// Firefox ESR driven by puppeteer-core over WebDriver BiDi, or WebKitGTK's MiniBrowser through
// WebKitWebDriver, with no switch for SharedArrayBuffer. Consent by touch (a click where the
// engine's driver has no touch), the menus and level 1; progress kept over a reload; a start
// with the server stopped; no errors in the game's log.
// Usage: node tests/web/engine_flow.js firefox|webkit SITE_DIR [SHOT_DIR]
// Exits 77 (skipped) when the engine is not installed or the site is not built.
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const g = require('./game_page');
// A real touch gives a page the right to enter fullscreen; the drivers' synthesised ones may not
// (Firefox here keeps its window), so the viewport before and after the first tap is reported.
const { startServer } = require('./site_server');

const [engine, siteArg, shotArg] = process.argv.slice(2);
const siteDir = path.resolve(siteArg || 'build/web');
const shotDir = path.resolve(shotArg || fs.mkdtempSync(path.join(os.tmpdir(), `roadmorph-${engine}-shots-`)));
const window = { width: 915, height: 412 };
const engines = {
  firefox: { binary: '/usr/bin/firefox-esr', open: openFirefox },
  webkit: { binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', driver: '/usr/bin/WebKitWebDriver', open: openWebKit },
};

async function openFirefox(profile) {
  const puppeteer = require(path.join(__dirname, '..', '..', 'web', 'node_modules', 'puppeteer-core'));
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: engines.firefox.binary, headless: false, userDataDir: profile,
    defaultViewport: null, args: [`--width=${window.width}`, `--height=${window.height}`],
    extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1, 'media.autoplay.default': 0 },
  });
  const page = (await browser.pages())[0] || await browser.newPage();
  let touch = true;
  return {
    evaluate: (expression) => page.evaluate(expression),
    async tap(x, y) {
      if (touch) {
        try { return await page.touchscreen.tap(x, y); } catch (e) { touch = false; console.log(`firefox: no touch from the driver (${e.message}); clicks instead`); }
      }
      return page.mouse.click(x, y);
    },
    reload: () => page.reload(),
    goto: (url) => page.goto(url),
    screenshot: (file) => page.screenshot({ path: file }),
    close: () => browser.close(),
  };
}

const freePort = () => new Promise((resolve) => {
  const s = net.createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
});

async function openWebKit(profile) {
  const { newSession } = require('./webdriver');
  const port = await freePort();
  const driver = spawn(engines.webkit.driver, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'] });
  const end = Date.now() + 10000;
  let session;
  while (!session) {
    try {
      session = await newSession(port, { 'webkitgtk:browserOptions': {
        binary: engines.webkit.binary, args: ['--automation', `--geometry=${window.width}x${window.height}`] } });
    } catch (e) {
      if (Date.now() > end) { driver.kill(); throw e; }
      await g.sleep(200);
    }
  }
  await session.setTimeouts({ script: 60000, pageLoad: 60000 });
  await session.setWindowRect(window).catch(() => {});
  let touch = true;
  return {
    evaluate: (expression) => session.evaluate(expression),
    async tap(x, y) {
      if (touch) {
        try { return await session.tap(x, y, 'touch'); } catch (e) { touch = false; console.log(`webkit: no touch from the driver (${e.message}); clicks instead`); }
      }
      return session.tap(x, y, 'mouse');
    },
    reload: () => session.reload(),
    goto: (url) => session.goto(url),
    screenshot: async (file) => fs.writeFileSync(file, Buffer.from(await session.screenshot(), 'base64')),
    async close() {
      await session.close().catch(() => {});
      driver.kill();
    },
  };
}

// Errors in the game's own log (the page keeps it) other than the HUD's declared one.
async function checkLog(page) {
  const log = String(await page.evaluate('window.roadmorph.log()'));
  const errors = log.split('\n').filter((l) => /^\[error\]/.test(l) && !/^\[error\] check _value:\d+$/.test(l));
  if (errors.length) g.fail('the game logged errors:\n' + errors.join('\n'));
}

async function main() {
  const setup = engines[engine];
  if (!setup) g.fail(`unknown engine ${engine}: firefox or webkit`);
  const absent = [setup.binary, setup.driver].filter((f) => f && !fs.existsSync(f));
  if (absent.length) {
    console.log(`SKIP ${engine}: not installed (${absent.join(', ')}); scripts/install-deps installs it`);
    process.exit(77);
  }
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) {
    console.log(`SKIP ${engine}: the site is not there (${siteDir}); scripts/web builds it, scripts/test runs it`);
    process.exit(77);
  }
  if (!process.env.DISPLAY) g.fail('no display: run under xvfb-run -a -s "-screen 0 1280x800x24"');
  fs.mkdirSync(shotDir, { recursive: true });
  const server = await startServer(siteDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `roadmorph-${engine}-`));
  const page = await setup.open(profile);
  try {
    const start = Date.now();
    await page.goto(server.url);
    await g.gameReady(page, 60000);
    const features = await page.evaluate('({ sab: typeof SharedArrayBuffer !== "undefined", isolated: !!self.crossOriginIsolated, ' +
                                         'ua: navigator.userAgent, view: `${innerWidth}x${innerHeight}` })');
    console.log(`${engine}: ${features.ua}; SharedArrayBuffer ${features.sab ? 'present' : 'absent'}, ` +
                `cross-origin isolated ${features.isolated}; started in ${Date.now() - start} ms; viewport ${features.view}`);
    await g.playToLevelOne(page, shotDir);
    const view = await page.evaluate('`${innerWidth}x${innerHeight}, fullscreen ${!!document.fullscreenElement}`');
    console.log(`${engine}: consent to level 1 by the first taps; viewport ${view}`);
    await g.sleep(3000);
    await g.shot(page, shotDir, 'level1');
    const fps = await page.evaluate(`new Promise((resolve) => { let n = 0; const t0 = performance.now();
      const tick = () => (++n, performance.now() - t0 < 3000 ? requestAnimationFrame(tick) : resolve(n * 1000 / (performance.now() - t0)));
      requestAnimationFrame(tick); })`);
    const sound = await page.evaluate('(() => { const a = Module.SDL2 && Module.SDL2.audio; const n = a && a.scriptProcessorNode; ' +
                                      'return n ? (n.buffersFed === undefined ? "a ScriptProcessorNode" : n.buffersFed + " buffers through the audio worklet") : "none"; })()');
    console.log(`${engine}: level 1 at ${Number(fps).toFixed(1)} frames per second, sound: ${sound} (reported, not checked)`);
    await g.reloadFindsProgress(page);
    await g.startsWithTheServerStopped(page, server);
    await checkLog(page);
    console.log(`${engine}_flow: all checks passed`);
  } finally {
    await page.close().catch(() => {});
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(() => process.exit(0), (e) => {
  console.error('FAIL: ' + e.message);
  process.exit(1);
});
