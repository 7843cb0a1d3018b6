// Plays the browser build in headless Chromium as a phone would: an 854x480 touch screen taps
// through the consent dialog, PLAY and Continue, waits for the house, walks with the on-screen
// stick and takes a screenshot. Fails with the page's log when anything is off.
//
//   node tests/web/play.mjs SITE_DIR OUT_DIR
//
// Chromium is found on PATH (chromium, chromium-browser) or named by $VETLA_CHROMIUM.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: node tests/web/play.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const VIEW = { width: 854, height: 480 };
const started = Date.now();
const say = (text) => console.log(`web-test: [${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);

function findChromium() {
  if (process.env.VETLA_CHROMIUM) return process.env.VETLA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no Chromium found on PATH (scripts/setup-web.sh installs it) and $VETLA_CHROMIUM is not set');
}

// The server the player's phone would talk to: the project's own, on a free loopback port.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, '../../scripts/web-serve.py'), siteDir, '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(d.toString());
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code})`)));
  });
}

// A PNG's pixels, enough to tell a picture from a black screen (8-bit RGB or RGBA, no interlace).
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0), height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unexpected PNG format');
      channels = { 2: 3, 6: 4 }[data[9]];
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = width * channels;
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[y * stride + x - channels] : 0, b = y ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y ? px[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      px[y * stride + x] = (row[x] + pred) & 255;
    }
  }
  return { width, height, channels, px };
}

function brightness(png) {
  // The house is dark by design: "lit" is anything above the darkest shadows.
  let sum = 0, lit = 0;
  const n = png.width * png.height;
  for (let i = 0; i < n; i++) {
    const o = i * png.channels, l = (png.px[o] + png.px[o + 1] + png.px[o + 2]) / 3;
    sum += l;
    if (l > 10) lit++;
  }
  return { mean: sum / n, litShare: lit / n };
}

const log = [];
let browser, server;
async function main() {
  const s = await startServer();
  server = s.server;
  say(`serving ${siteDir} at ${s.url}`);
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // A phone's rule for sound: none until the player touches the page.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--autoplay-policy=document-user-activation-required',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
  const context = await browser.newContext({ viewport: VIEW, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  const page = await context.newPage();
  page.on('console', (m) => log.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => log.push(`[page error] ${e.message}`));
  const cdp = await context.newCDPSession(page);

  await page.goto(s.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.vetlaFirstFrameMs || window.vetlaFailed, null, { timeout: 60000 });
  if (await page.evaluate(() => window.vetlaFailed)) throw new Error('the page says: ' + (await page.evaluate(() => window.vetlaFailed)));
  const firstFrameMs = await page.evaluate(() => window.vetlaFirstFrameMs);
  say(`first frame ${firstFrameMs.toFixed(0)} ms after the page was asked for`);

  // A finger: down, optional moves, up, through the browser's own touch events.
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
  async function where(objectPath, timeout = 30000) {
    const h = await page.waitForFunction((p) => window.vetla.locate(p), objectPath, { timeout, polling: 100 });
    const [x, y] = (await h.jsonValue()).split(' ').map(Number);
    return [x, y];
  }
  async function tap(objectPath) {
    const [x, y] = await where(objectPath);
    say(`tap ${objectPath} at ${x.toFixed(0)},${y.toFixed(0)}`);
    await touch('touchStart', [[x, y]]);
    await page.waitForTimeout(120);
    await touch('touchEnd', []);
    await page.waitForTimeout(400);
  }

  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(outDir, 'menu.png') });

  // The consent dialog shows until it has been answered once; a page whose storage already
  // holds the answer opens straight on the menu.
  try {
    await where('GDPRmenu/GDPRAcceptButton', 5000);
    await tap('GDPRmenu/GDPRAcceptButton');
  } catch (e) {
    if (!/Timeout/.test(e.message)) throw e;
    say('no consent dialog was shown');
  }
  const audioState = () => page.evaluate(() => typeof AL === 'undefined' ? 'no OpenAL'
    : Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.state).join(',') || 'no context');
  const audioBefore = await audioState();
  // PLAY takes no tap until its fade-in has finished: like a player, tap again until the
  // difficulty choice opens.
  let viaMenu = false, audioAfter = '';  // viaMenu: the difficulty choice opened
  for (let attempt = 0; attempt < 6 && !viaMenu; attempt++) {
    await tap('allButtons/Menu/playButton');
    if (!audioAfter) {
      audioAfter = await audioState();
      say(`sound: ${audioBefore} before the first touch, ${audioAfter} after it`);
    }
    try {
      await where('difficultyMenu/continueButton', 1500);
      viaMenu = true;
    } catch (e) {
      if (!/Timeout/.test(e.message)) throw e;
    }
  }
  if (!viaMenu) throw new Error('PLAY never opened the difficulty choice');
  await tap('difficultyMenu/continueButton');
  await page.waitForFunction(() => window.vetlaStats && window.vetlaStats.scene === 'Scene', null, { timeout: 60000 });
  say('the house is loaded; waiting for the day to open');
  // A full-screen advert shows as the game and each day start: close it with its ×, as a
  // player does, while waiting for the stick.
  const advertClose = 'AdsStandIn/AdsInterstitial/AdsInterstitialClose';
  const stickPath = 'Interface/JoystickParent/joystickTexture';
  let stick = null, adverts = 0;
  for (const until = Date.now() + 90000; !stick && Date.now() < until;) {
    if (await page.evaluate((p) => window.vetla.locate(p), advertClose)) {
      await tap(advertClose);
      adverts++;
      continue;
    }
    const at = await page.evaluate((p) => window.vetla.locate(p), stickPath);
    if (at) stick = at.split(' ').map(Number);
    else await page.waitForTimeout(250);
  }
  if (!stick) throw new Error('the on-screen stick never showed in the house');
  say(`the stick is up (${adverts} advert${adverts === 1 ? '' : 's'} closed on the way)`);
  await page.waitForTimeout(1000);
  const opening = await page.screenshot({ path: path.join(outDir, 'house.png') });
  const openingLight = brightness(decodePng(opening));
  say(`screenshot ${path.join(outDir, 'house.png')}: mean brightness ${openingLight.mean.toFixed(1)}, ${(openingLight.litShare * 100).toFixed(0)}% lit`);

  // The frame rate in the house, looking into the bedroom as the day opens, as the game
  // counts it and as the page counts its own animation frames.
  const samples = [];
  for (let i = 0; i < 5; i++) {
    await page.waitForTimeout(1000);
    samples.push(await page.evaluate(() => [window.vetlaStats.fps, window.pageFps, window.vetlaStats.busyMs]));
  }
  const mean = (k) => samples.reduce((a, s) => a + s[k], 0) / samples.length;
  const gameFps = mean(0), pageFps = mean(1), busyMs = mean(2);
  say(`frame rate: the game reports ${gameFps.toFixed(1)} fps, the page measured ${pageFps.toFixed(1)} fps; the game's code takes ${busyMs.toFixed(1)} ms a frame`);

  // The house has written its settings by now; they must be in the browser's storage, whole.
  const stored = await page.evaluate(() => new Promise((resolve) => {
    const req = indexedDB.open('/data');
    req.onerror = () => resolve({ error: 'IndexedDB "/data" cannot be opened' });
    req.onsuccess = () => {
      const store = req.result.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const keys = store.getAllKeys();
      keys.onsuccess = () => {
        const get = store.get('/data/settings.txt');
        get.onsuccess = () => resolve({
          keys: keys.result,
          text: get.result ? new TextDecoder().decode(get.result.contents) : null,
        });
      };
    };
  }));
  say(`the browser's storage holds ${stored.keys ? stored.keys.length : 0} files; settings: ${JSON.stringify(stored.text)}`);
  const pos = async () => (await page.evaluate(() => window.vetla.position('Rigs/Player'))).split(' ').map(Number);
  const before = await pos();

  // Walk: hold the stick pushed forward for a second and a half.
  await touch('touchStart', [stick]);
  for (let i = 1; i <= 15; i++) {
    await touch('touchMove', [[stick[0], stick[1] - Math.min(i * 4, 45)]]);
    await page.waitForTimeout(100);
  }
  await touch('touchEnd', []);
  await page.waitForTimeout(300);
  const after = await pos();
  const walked = Math.hypot(after[0] - before[0], after[2] - before[2]);
  say(`walked ${walked.toFixed(2)} m (from ${before.join(',')} to ${after.join(',')})`);

  const shot = await page.screenshot({ path: path.join(outDir, 'house-walked.png') });
  const light = brightness(decodePng(shot));
  say(`screenshot ${path.join(outDir, 'house-walked.png')}: mean brightness ${light.mean.toFixed(1)}, ${(light.litShare * 100).toFixed(0)}% lit`);

  // What a phone downloads, compressed as a server would send it.
  const sizes = {};
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const b = fs.readFileSync(path.join(siteDir, f));
    sizes[f] = { raw: b.length, gzip: zlib.gzipSync(b, { level: 9 }).length };
  }
  const download = Object.values(sizes).reduce((a, s) => a + s.gzip, 0);
  say(`download ${(download / 1e6).toFixed(2)} MB gzipped (wasm ${(sizes['index.wasm'].gzip / 1e6).toFixed(2)}, data ${(sizes['index.data'].gzip / 1e6).toFixed(2)})`);
  const figures = { adverts, audioBefore, audioAfter, firstFrameMs, gameFps, pageFps, busyMs, walked, download, sizes, brightness: openingLight };
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');

  const failures = [];
  if (walked < 0.5) failures.push(`the stick walked the player only ${walked.toFixed(2)} m`);
  if (audioAfter !== 'running') failures.push(`the sound did not start on the first touch (${audioAfter})`);
  if (openingLight.mean < 6 || openingLight.litShare < 0.2) failures.push('the screenshot of the house is black');
  if (light.mean < 6 || light.litShare < 0.2) failures.push('the screenshot after walking is black');
  if (!stored.text || !stored.text.startsWith('# vetla settings 1\n') || !stored.text.endsWith('# end\n'))
    failures.push(`the settings in the browser's storage are not a whole file: ${stored.error || JSON.stringify(stored.text)}`);
  if ((stored.keys || []).some((k) => String(k).endsWith('.tmp')))
    failures.push('a half-written settings file reached the browser\'s storage');
  if (!(pageFps > 0) || Math.abs(gameFps - pageFps) > 0.15 * pageFps + 1)
    failures.push(`the game reports ${gameFps.toFixed(1)} fps but the page measured ${pageFps.toFixed(1)}`);
  const gameLog = await page.evaluate(() => window.vetlaLog);
  fs.writeFileSync(path.join(outDir, 'page.log'), [...gameLog, '--- console ---', ...log].join('\n') + '\n');
  if (failures.length) throw new Error(failures.join('; '));
}

let status = 0;
try {
  await main();
  console.log('web-test: 1 passed, 0 failed');
} catch (e) {
  status = 1;
  console.error(`web-test: FAILED: ${e.message}`);
  console.error('web-test: the page\'s log:');
  for (const line of log.slice(-200)) console.error('  ' + line);
  console.log('web-test: 0 passed, 1 failed');
} finally {
  if (browser) await browser.close().catch(() => {});
  if (server) server.kill();
}
process.exit(status);
