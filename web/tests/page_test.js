#!/usr/bin/env node
// Plays the page folder in headless Firefox (over WebDriver BiDi) or
// Chromium (over DevTools), driven by the pinned puppeteer-core, and
// compares what the canvas shows with what the headless backend (graphics
// edition) or the in-memory console (text edition) shows for the same input
// and seed, as browser_test.py does in Chromium; and checks what the player
// sees in a screenshot: the picture beside the controls, grid lines of equal
// light at a fractional scale, the landing page on a phone.
//
//   page_test.js CASE --browser firefox|chromium --site DIR --driver DIR
//                --expected-picture TOOL --expected-console TOOL [--sgf-replay TOOL]
//                [--screens DIR]
//
// --driver is where install_driver.sh put the driver; --screens keeps the
// screenshots looked at. FIREFOX and CHROMIUM name other browser binaries.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {createRequire} = require('module');

const SEED = 4321;
const STANDARD_PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                          0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];
const PICTURE_TIMEOUT_MS = 15000;
// As browser_test.py: waits after a key before the graphics edition has
// surely read it and acted on it; the boss screen is taken at its next wait.
const GRAPHICS_WAITS_PER_KEY = 25;
const BOSS_SCREEN_WAITS = 1;
const CLICK_CELL = [182, 150];  // inside cell (10, 12), J12
const FINGER_CSS = 44;

class Failure extends Error {}

function parseArguments(argv) {
  const args = {case: argv[0]};
  for (let i = 1; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || argv[i + 1] === undefined) throw new Failure(`bad argument ${argv[i]}`);
    args[argv[i].slice(2)] = argv[i + 1];
  }
  for (const needed of ['browser', 'site', 'driver', 'expected-picture', 'expected-console'])
    if (!args[needed]) throw new Failure(`--${needed} is missing`);
  return args;
}

// --- the folder, served as any static server would -------------------------

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
               '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
               '.gz': 'application/gzip'};

// hidden: names of files served as missing.
function serve(folder, hidden = []) {
  const site = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site + path.sep) || hidden.includes(path.basename(file))) {
      response.writeHead(403);
      response.end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

// --- the browsers -----------------------------------------------------------

function binary(variable, names) {
  if (process.env[variable]) return process.env[variable];
  for (const dir of (process.env.PATH || '').split(':'))
    for (const name of names)
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  return path.join('/usr/bin', names[0]);
}

// A finger: Firefox takes the primary pointer from its settings at start,
// Chromium from its touch emulation (Page.viewport).
async function launch(args, {coarse = false, downloads = null} = {}) {
  const puppeteer = createRequire(path.join(path.resolve(args.driver), 'package.json'))('puppeteer-core');
  if (args.browser === 'firefox') {
    const prefs = {'browser.download.folderList': 2, 'browser.download.useDownloadDir': true,
                   'browser.download.dir': downloads || os.tmpdir(),
                   'browser.download.always_ask_before_handling_new_types': false};
    if (coarse) Object.assign(prefs, {'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1,
                                      'dom.w3c_touch_events.enabled': 1});
    return puppeteer.launch({browser: 'firefox', executablePath: binary('FIREFOX', ['firefox-esr', 'firefox']),
                             headless: true, extraPrefsFirefox: prefs, defaultViewport: {width: 1000, height: 800}});
  }
  const flags = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({browser: 'chrome', executablePath: binary('CHROMIUM', ['chromium', 'chromium-browser']),
                           headless: true, args: flags, defaultViewport: {width: 1000, height: 800}});
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Page {
  constructor(browser, page, base, args) {
    this.browser = browser;
    this.page = page;
    this.base = base;
    this.args = args;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(String(error.message || error)));
    page.on('console', (message) => { if (message.type() === 'error') this.errors.push(message.text()); });
  }

  js(fn, ...values) { return this.page.evaluate(fn, ...values); }

  async until(test, what, timeout_ms = PICTURE_TIMEOUT_MS) {
    const deadline = Date.now() + timeout_ms;
    for (;;) {
      if (await test()) return;
      if (Date.now() > deadline) throw new Failure(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  async open(name) {
    await this.page.goto(`${this.base}/${name}`);
    await this.until(() => this.js(() => !!(window.Module && Module.firstPicture_ms)), 'a first picture');
  }

  // A window of the size, or a phone's screen: three device pixels to the CSS
  // pixel and touch.
  // (A change of touch reloads the page: a blank one, so that no load of a
  // game page is cut off; turned, the page is kept.)
  async viewport(width, height, {ratio = 1, phone = false, turned = false} = {}) {
    if (!turned) await this.page.goto('about:blank');
    await this.page.setViewport({width, height, deviceScaleFactor: phone ? 3 : ratio, isMobile: phone,
                                 hasTouch: phone});
  }

  waits() { return this.js(() => Module.waits || 0); }

  async afterWaits(count, what, act) {
    const before = await this.waits();
    await act();
    await this.until(async () => (await this.waits()) >= before + count || await this.ended(), what);
  }

  async graphicsKeys(...names) {
    for (const name of names)
      await this.afterWaits(GRAPHICS_WAITS_PER_KEY, `the program to take ${name}`, () => this.page.keyboard.press(name));
  }

  async textKeys(...names) {
    for (const name of names) await this.afterWaits(1, `the program to take ${name}`, () => this.page.keyboard.press(name));
  }

  ended() { return this.js(() => !document.getElementById('ended').hidden); }

  // The viewport point of a picture pixel's centre.
  async point(x_px, y_px) {
    const box = await this.js(() => {
      const canvas = document.getElementById('screen');
      const r = canvas.getBoundingClientRect();
      return [r.left, r.top, r.width / canvas.width, r.height / canvas.height];
    });
    return [box[0] + (x_px + 0.5) * box[2], box[1] + (y_px + 0.5) * box[3]];
  }

  async click(x_px, y_px) {
    const [x, y] = await this.point(x_px, y_px);
    await this.afterWaits(GRAPHICS_WAITS_PER_KEY, 'the program to take the click', async () => {
      await this.page.mouse.move(x, y);
      await this.page.mouse.down();
      await sleep(50);
      await this.page.mouse.up();
    });
  }

  async tap(x, y, waitsAfter = GRAPHICS_WAITS_PER_KEY) {
    await this.afterWaits(waitsAfter, 'the program to take the tap', () => this.page.touchscreen.tap(x, y));
  }

  // The canvas as one character per pixel: the standard palette's colour
  // number in hexadecimal, 'x' for a colour not in it.
  canvas() {
    return this.js((palette) => {
      const canvas = document.getElementById('screen');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const digits = new Array(data.length / 4);
      for (let i = 0, p = 0; i < data.length; i += 4, ++p) {
        const n = palette.indexOf((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
        digits[p] = n < 0 ? 'x' : n.toString(16);
      }
      return digits.join('');
    }, STANDARD_PALETTE);
  }

  async shows(pictures, what) {
    let seen = '';
    try {
      await this.until(async () => pictures.includes(seen = await this.canvas()), what);
    } catch (error) {
      if (!(error instanceof Failure)) throw error;
      const expected = pictures[0];
      if (seen.length !== expected.length) throw new Failure(`${what}: the canvas has ${seen.length} pixels, expected ${expected.length}`);
      let differing = 0;
      let box = [Infinity, Infinity, -1, -1];
      for (let i = 0; i < seen.length; ++i) {
        if (seen[i] === expected[i]) continue;
        ++differing;
        const x = i % 640, y = Math.floor(i / 640);
        box = [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)];
      }
      throw new Failure(`${what}: ${differing} pixels differ, within (${box[0]}, ${box[1]}) - (${box[2]}, ${box[3]})`);
    }
  }

  said() { return this.js(() => Array.from(document.getElementById('said').childNodes, (line) => line.textContent)); }

  async says(lines, what) {
    let shown = [];
    try {
      await this.until(async () => {
        shown = await this.said();
        const tail = lines.slice(-4);
        return JSON.stringify(shown) === JSON.stringify(tail);
      }, what, 5000);
    } catch (error) {
      throw new Failure(`${what}: the live region says ${JSON.stringify(shown)}, expected the end of ${JSON.stringify(lines)}`);
    }
  }

  // Where the picture, the room and each shown control of the bar are.
  frame() {
    return this.js(() => {
      const rect = (element) => {
        const r = element.getBoundingClientRect();
        return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
      };
      const canvas = document.getElementById('screen');
      const smooth = document.getElementById('smooth');
      const controls = Array.from(document.querySelectorAll('.bar button, .bar a'))
                            .filter((c) => c.getBoundingClientRect().width > 0)
                            .map((c) => Object.assign(rect(c), {name: c.textContent}));
      return {canvas: rect(canvas), smooth: smooth.hidden ? null : rect(smooth),
              room: rect(document.getElementById('stage')), controls, ratio: window.devicePixelRatio,
              width: document.documentElement.clientWidth, height: document.documentElement.clientHeight,
              pictureWidth: canvas.width, pictureHeight: canvas.height};
    });
  }

  async screenshot(name) {
    const png = Buffer.from(await this.page.screenshot({type: 'png'}));
    if (this.args.screens) {
      fs.mkdirSync(this.args.screens, {recursive: true});
      fs.writeFileSync(path.join(this.args.screens, `${this.args.browser}-${name}.png`), png);
    }
    return decodePng(png);
  }

  async noErrors() {
    if (this.errors.length) throw new Failure(`the browser reported: ${this.errors.join('; ')}`);
  }
}

// --- what the headless backend and the in-memory console show --------------

class Expected {
  constructor(args, work) {
    this.args = args;
    this.work = work;
    this.said = [];
  }

  read(file, height) {
    const data = fs.readFileSync(file);
    let at = 0;
    for (let line = 0; line < 3; ++line) at = data.indexOf(0x0a, at) + 1;
    const pixels = data.subarray(at);
    let text = '';
    if (data[1] === 0x36) {  // P6: colours taken as the standard palette's numbers
      const parts = [];
      for (let i = 0; i < pixels.length; i += 3)
        parts.push(STANDARD_PALETTE.indexOf((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]).toString(16));
      text = parts.join('');
    } else {
      text = Array.from(pixels, (value) => value.toString(16)).join('');
    }
    const size = 640 * height;
    const pictures = [];
    for (let i = 0; i < text.length; i += size) pictures.push(text.slice(i, i + size));
    return pictures;
  }

  graphics(...actions) {
    const out = path.join(this.work, 'expected.ppm');
    this.said = childProcess.execFileSync(this.args['expected-picture'], [out, String(SEED), ...actions],
                                          {encoding: 'utf8'}).split('\n').filter((line) => line);
    return this.read(out, 480);
  }

  text(keys, {blockCursor = false} = {}) {
    const out = path.join(this.work, 'console.pgm');
    this.said = childProcess.execFileSync(this.args['expected-console'],
                                          [out, String(SEED), ...(blockCursor ? ['--block-cursor'] : []), ...keys],
                                          {encoding: 'utf8'}).split('\n').filter((line) => line);
    return this.read(out, 400);
  }
}

// --- screenshots ------------------------------------------------------------

// An 8-bit RGB or RGBA PNG, as the browsers' screenshots are, as rows of RGB.
function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const chunks = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Failure('an unexpected PNG');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      chunks.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const rgb = new Uint8Array(width * height * 3);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const corner = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let c = 0; c < 3; ++c) rgb[(y * width + x) * 3 + c] = line[x * channels + c];
    previous = line;
  }
  return {width, height, rgb, light: (x, y) => rgb[(y * width + x) * 3] + rgb[(y * width + x) * 3 + 1] + rgb[(y * width + x) * 3 + 2]};
}

// --- the checks shared by the cases -----------------------------------------

function overlap(a, b) {
  return a.left < b.right - 0.01 && b.left < a.right - 0.01 && a.top < b.bottom - 0.01 && b.top < a.bottom - 0.01;
}

// The picture whole in the viewport, under no control of the bar, at a whole
// scale of device pixels while that fills at least 80 % of the room, else at
// the largest size the room takes (then shown through the smooth canvas,
// exactly over the program's).
async function checkFrame(page, where) {
  const frame = await page.frame();
  const box = frame.canvas;
  if (box.left < -0.01 || box.top < -0.01 || box.right > frame.width + 0.01 || box.bottom > frame.height + 0.01)
    throw new Failure(`${where}: the picture ${JSON.stringify(box)} is not whole in the viewport of ${frame.width} x ${frame.height}`);
  for (const control of frame.controls)
    if (overlap(box, control))
      throw new Failure(`${where}: the ${control.name} control ${JSON.stringify(control)} stands over the picture ${JSON.stringify(box)}`);
  const fit = Math.min(frame.room.width * frame.ratio / frame.pictureWidth, frame.room.height * frame.ratio / frame.pictureHeight);
  const whole = Math.floor(fit);
  const shown_px = box.width * frame.ratio;
  if (whole >= 1 && whole >= 0.8 * fit) {
    if (Math.abs(shown_px - frame.pictureWidth * whole) > 0.5 || frame.smooth)
      throw new Failure(`${where}: the picture is ${shown_px} device pixels wide, not the whole ${whole} of nearest pixels`);
  } else {
    if (Math.abs(shown_px - frame.pictureWidth * fit) > 1.01 &&
        Math.abs(box.height * frame.ratio - frame.pictureHeight * fit) > 1.01)
      throw new Failure(`${where}: the picture is ${shown_px} device pixels wide, not filling the room (scale ${fit})`);
    if (!frame.smooth || ['left', 'top', 'width', 'height'].some((side) => Math.abs(frame.smooth[side] - box[side]) > 0.01))
      throw new Failure(`${where}: the smooth picture ${JSON.stringify(frame.smooth)} does not cover the canvas ${JSON.stringify(box)}`);
  }
  await page.noErrors();
  return frame;
}

// --- the cases --------------------------------------------------------------

async function graphicsStart(page, expected) {
  await page.open(`gomoku.html?seed=${SEED}`);
  await page.shows(expected.graphics(), 'the start screen');
  await checkFrame(page, 'the start screen');
}

async function textStart(page, expected) {
  await page.open(`gomoku-text.html?seed=${SEED}`);
  await page.shows(expected.text([]), "the text edition's first screen");
  await checkFrame(page, "the text edition's first screen");
}

async function graphicsKeys(page, expected) {
  await page.open(`gomoku.html?seed=${SEED}`);
  await page.graphicsKeys('ArrowUp', 'ArrowUp', 'ArrowRight', 'Home', 'Enter');
  const keys = ['key:0048', 'key:0048', 'key:004d', 'key:0047', 'key:0d'];
  await page.shows(expected.graphics(...keys), "the cross moved there by cursor keys, and the program's reply");
  await page.says(expected.said, 'each stone with its side and cell');
  await page.graphicsKeys('Space');
  await page.shows(expected.graphics(...keys, 'key:20'), "Space on the program's own stone: nothing placed");
}

async function textKeys(page, expected) {
  await page.open(`gomoku-text.html?seed=${SEED}`);
  await page.textKeys('ArrowUp', 'ArrowRight', 'PageUp', 'Enter');
  const keys = ['0,72', '0,77', '0,73', '13'];
  await page.shows(expected.text(keys), 'the stone moved there by cursor keys, and the reply');
  await page.says(expected.said, 'each stone with its side and cell');
  await page.textKeys('a');
  await page.shows(expected.text([...keys, '97']), 'autoplay to the end of the game');
  await page.textKeys('n', 'Space');
  await page.shows(expected.text([...keys, '97', '110', '32']), 'a new game and a stone placed with Space');
}

async function graphicsClick(page, expected) {
  await page.open(`gomoku.html?seed=${SEED}`);
  await page.click(...CLICK_CELL);
  await page.shows(expected.graphics(`click:${CLICK_CELL.join(',')},1`), 'the cross on the clicked cell and the reply');
}

// A small and a large window, windows at fractional device pixel ratios,
// and a phone upright and on its side; then turned while playing.
const VIEWPORTS = [[500, 280, {}], [1920, 937, {}], [1280, 657, {}], [1280, 657, {ratio: 1.2}],
                   [1000, 800, {ratio: 1.5}], [390, 844, {phone: true}], [844, 390, {phone: true}]];

async function layouts(page) {
  for (const name of ['gomoku.html', 'gomoku-text.html']) {
    for (const [width, height, how] of VIEWPORTS) {
      await page.viewport(width, height, how);
      await page.open(`${name}?seed=${SEED}`);
      const where = `${name} at ${width} x ${height}${how.phone ? ' (phone)' : ''}${how.ratio ? ` at ${how.ratio}` : ''}`;
      const frame = await checkFrame(page, where);
      const fill = Math.max(frame.canvas.width / frame.room.width, frame.canvas.height / frame.room.height);
      if (fill < 0.8) throw new Failure(`${where}: the picture fills ${Math.round(fill * 100)} % of its room`);
      console.log(`${where}: picture ${frame.canvas.width.toFixed(1)} x ${frame.canvas.height.toFixed(1)}, ` +
                  `${Math.round(fill * 100)} % of its room${frame.smooth ? ', smoothly scaled' : ''}`);
    }
    await page.viewport(390, 844, {phone: true});
    await page.open(`${name}?seed=${SEED}`);
    const upright = (await page.frame()).canvas;
    await page.viewport(844, 390, {phone: true, turned: true});
    await page.until(async () => JSON.stringify((await page.frame()).canvas) !== JSON.stringify(upright),
                     'the picture laid out again after the rotation');
    await checkFrame(page, `${name} turned on its side`);
  }
}

// No control of the bar over the picture, in every state of the bar: the
// key buttons shown, and Save this game offered after a game.
async function controlsBesideThePicture(page) {
  const sizes = [[1280, 657, {}], [1280, 657, {ratio: 1.2}], [1100, 650, {ratio: 1.25}], [1000, 800, {}],
                 [700, 400, {}], [900, 1000, {}], [390, 844, {phone: true}], [844, 390, {phone: true}]];
  for (const name of ['gomoku.html', 'gomoku-text.html']) {
    for (const [width, height, how] of sizes) {
      await page.viewport(width, height, how);
      await page.open(`${name}?seed=${SEED}`);
      const where = `${name} at ${width} x ${height}${how.phone ? ' (phone)' : ''}${how.ratio ? ` at ${how.ratio}` : ''}`;
      await checkFrame(page, where);
      const shown = await page.js(() => !document.getElementById('keys').hidden);
      if (!shown) {
        await page.page.click('#show-keys');
        await page.until(() => page.js(() => !document.getElementById('keys').hidden), 'the key buttons after Keys');
      }
      await checkFrame(page, `${where} with the key buttons`);
      await page.page.keyboard.press('a');
      await page.until(() => page.js(() => !document.getElementById('save').hidden), 'Save this game after autoplay');
      await checkFrame(page, `${where} with Save this game`);
      await page.js(() => sessionStorage.clear());
    }
  }
  await page.viewport(1280, 657, {ratio: 1.2});
  await page.open(`gomoku.html?seed=${SEED}`);
  await page.screenshot('controls-1280x657-at-1.2');
}

// The light of each grid line across its profile, in a screenshot of the
// graphics page at a fractional scale: within 10 % of each other, and each
// line no wider than the scale allows (sharp, not blurred).
async function evenLines(page, expected) {
  const start = expected.graphics()[0];
  const colourAt = (x, y) => start[y * 640 + x];
  // The grid's lines, found in the picture: columns lit along a row inside a
  // row of cells, rows lit down a column inside a column of cells.
  const lit = (count, at) => {
    const lines = [];
    for (let i = 0; i < count; ++i) if (at(i) !== '0') lines.push(i);
    return lines;
  };
  const board = lit(360, (x) => colourAt(x, 38)).filter((x) => x < 340);
  const rowsLit = lit(360, (y) => colourAt(38, y)).filter((y) => y < 340);
  if (board.length < 20 || rowsLit.length < 20) throw new Failure(`the start picture has no grid: ${board} / ${rowsLit}`);
  for (const [width, height, how] of [[1280, 657, {}], [1280, 657, {ratio: 1.2}], [390, 844, {phone: true}]]) {
    await page.viewport(width, height, how);
    await page.open(`gomoku.html?seed=${SEED}`);
    await page.shows(expected.graphics(), 'the start screen');
    const frame = await checkFrame(page, `${width} x ${height}`);
    const ratio = frame.ratio;
    const scale = frame.canvas.width * ratio / 640;
    const shot = await page.screenshot(`grid-${width}x${height}${how.phone ? '-phone' : ''}${how.ratio ? `-at-${how.ratio}` : ''}`);
    const left = Math.round(frame.canvas.left * ratio), top = Math.round(frame.canvas.top * ratio);
    // Device pixels between two lines, away from the lines across.
    const inside = (lines, i) => [Math.ceil((lines[i] + 3) * scale), Math.floor((lines[i + 1] - 2) * scale)];
    const profile = (line, across, along) => {
      const from = Math.floor((line - 1) * scale), to = Math.ceil((line + 2) * scale);
      let total = 0, wide = 0, peak = 0;
      const columns = [];
      for (let d = from; d < to; ++d) {
        let sum = 0;
        for (let a = along[0]; a <= along[1]; ++a) sum += across(d, a);
        columns.push(sum / (along[1] - along[0] + 1));
      }
      for (const value of columns) peak = Math.max(peak, value);
      for (const value of columns) {
        total += value;
        if (value > peak * 0.1) ++wide;
      }
      return {total, wide};
    };
    const measured = [];
    const stretch = inside(rowsLit, 9), band = inside(board, 2);
    for (const x of board) measured.push(['column', x, profile(x, (d, a) => shot.light(left + d, top + a), stretch)]);
    for (const y of rowsLit) measured.push(['row', y, profile(y, (d, a) => shot.light(left + a, top + d), band)]);
    const totals = measured.map((m) => m[2].total);
    const most = Math.max(...totals), least = Math.min(...totals);
    const where = `${width} x ${height}${how.phone ? ' (phone)' : ''}${how.ratio ? ` at ${how.ratio}` : ''}, scale ${scale.toFixed(3)}`;
    console.log(`${where}: grid lines' light from ${least.toFixed(0)} to ${most.toFixed(0)} ` +
                `(${((most - least) / most * 100).toFixed(1)} %), widest ${Math.max(...measured.map((m) => m[2].wide))} px`);
    if ((most - least) > 0.1 * most) {
      const worst = measured.find((m) => m[2].total === least);
      throw new Failure(`${where}: the grid lines' light differs by ${((most - least) / most * 100).toFixed(1)} % ` +
                        `(the ${worst[0]} at ${worst[1]} has ${least.toFixed(0)}, another ${most.toFixed(0)})`);
    }
    const widest = measured.find((m) => m[2].wide > Math.ceil(scale) + 1);
    if (widest) throw new Failure(`${where}: the ${widest[0]} at ${widest[1]} is spread over ${widest[2].wide} device pixels`);
  }
}

// Shrunk below one device pixel to the picture's pixel, the picture shows
// each device pixel as the average of the picture's pixels it covers (by
// their area, computed here apart from the page's own taps), never the
// nearest one: a line thinner than a device pixel keeps its light.
async function smoothDown(page, expected) {
  await page.viewport(500, 280);
  await page.open(`gomoku.html?seed=${SEED}`);
  await page.shows(expected.graphics(), 'the start screen');
  const frame = await checkFrame(page, 'the shrunk picture');
  const found = await page.js(() => {
    const canvas = document.getElementById('screen'), smooth = document.getElementById('smooth');
    if (smooth.hidden) return null;
    const from = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const shown = smooth.getContext('2d').getImageData(0, 0, smooth.width, smooth.height).data;
    const sx = canvas.width / smooth.width, sy = canvas.height / smooth.height;
    let worst = 0, blended = 0;
    for (let y = 0; y < smooth.height; ++y) {
      for (let x = 0; x < smooth.width; ++x) {
        const sum = [0, 0, 0];
        for (let py = Math.floor(y * sy); py < Math.min(canvas.height, (y + 1) * sy); ++py) {
          const h = Math.min(py + 1, (y + 1) * sy) - Math.max(py, y * sy);
          for (let px = Math.floor(x * sx); px < Math.min(canvas.width, (x + 1) * sx); ++px) {
            const w = (Math.min(px + 1, (x + 1) * sx) - Math.max(px, x * sx)) * h / (sx * sy);
            for (let c = 0; c < 3; ++c) sum[c] += w * from[(py * canvas.width + px) * 4 + c];
          }
        }
        const o = (y * smooth.width + x) * 4;
        let off = 0;
        for (let c = 0; c < 3; ++c) off = Math.max(off, Math.abs(shown[o + c] - sum[c]));
        worst = Math.max(worst, off);
        if (sum.some((v) => Math.abs(v - Math.round(v / 85) * 85) > 10)) ++blended;
      }
    }
    return {worst, blended, width: smooth.width, height: smooth.height, scale: 1 / sx};
  });
  if (!found || found.scale >= 1) throw new Failure(`at 500 x 280 the picture is not shrunk smoothly: ${JSON.stringify(found)} ${JSON.stringify(frame.smooth)}`);
  console.log(`shrunk to ${found.width} x ${found.height} (scale ${found.scale.toFixed(3)}): ${found.blended} blended ` +
              `pixels, at most ${found.worst.toFixed(1)} off the area average`);
  if (found.worst > 4) throw new Failure(`the shrunk picture is up to ${found.worst.toFixed(1)} off the area average of its pixels`);
}

// The landing page on a phone: no word of the title broken, no key list
// broken inside, nothing wider than the screen.
async function landingOnAPhone(page) {
  for (const width of [320, 360, 412]) {
    await page.viewport(width, 800, {phone: true});
    await page.page.goto(`${page.base}/index.html`);
    const found = await page.js(() => {
      const lines = (element) => {
        const tops = new Set();
        for (const r of element.getClientRects()) tops.add(Math.round(r.top));
        return tops.size;
      };
      const broken = [];
      for (const element of document.querySelectorAll('h1 .word, .keylist'))
        if (lines(element) > 1) broken.push(element.textContent.replace(/\s+/g, ' '));
      const wide = [];
      for (const element of document.querySelectorAll('body *'))
        if (element.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5) wide.push(element.tagName + ' ' + element.textContent.slice(0, 30));
      return {broken, wide, words: document.querySelectorAll('h1 .word').length, keys: document.querySelectorAll('.keylist').length,
              scroll: document.documentElement.scrollWidth, width: document.documentElement.clientWidth};
    });
    if (found.words < 2 || found.keys < 4) throw new Failure(`at ${width}: the page marks ${found.words} title words and ${found.keys} key lists`);
    if (found.broken.length) throw new Failure(`at ${width} CSS px these break across lines: ${found.broken.join(' | ')}`);
    if (found.wide.length || found.scroll > found.width) throw new Failure(`at ${width} CSS px these stand past the screen: ${found.wide.join(' | ')}`);
    await page.screenshot(`index-${width}`);
    console.log(`index.html at ${width}: nothing broken or too wide`);
  }
}

// What the player sees of the mark (a screenshot): the yellow square centred
// on the aimed cell within half a cell, and inside it that cell, and no
// other, in the mark's yellow.
async function markOnTheCell(page, shot, [cx, cy], cellWidth, aimed) {
  const ratio = (await page.frame()).ratio;
  const at = (x, y) => {
    const i = (Math.round(y * ratio) * shot.width + Math.round(x * ratio)) * 3;
    return [shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]];
  };
  const yellow = ([r, g, b]) => r > 200 && g > 200 && b < 150;
  const yellowish = ([r, g, b]) => r > 80 && g > 80 && b < 0.6 * r && Math.abs(r - g) < 40;
  let left = Infinity, right = -Infinity, top = Infinity, bottom = -Infinity;
  const reach = aimed.width;
  for (let y = cy - reach; y <= cy + reach; y += 1 / ratio)
    for (let x = cx - reach; x <= cx + reach; x += 1 / ratio)
      if (yellow(at(x, y))) {
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
  const mx = (left + right) / 2, my = (top + bottom) / 2;
  if (!(right - left >= FINGER_CSS - 2) || Math.abs(mx - cx) > cellWidth / 2 || Math.abs(my - cy) > cellWidth / 2)
    throw new Failure(`the yellow mark on the screen spans ${left}-${right} x ${top}-${bottom}, ` +
                      `not centred on the aimed cell at ${cx}, ${cy}`);
  if (!yellowish(at(cx, cy))) throw new Failure(`the aimed cell's middle is ${at(cx, cy)} on the screen: not marked`);
  for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [-1, -1]]) {
    const colour = at(cx + dx * cellWidth, cy + dy * cellWidth);
    if (yellowish(colour) || yellow(colour))
      throw new Failure(`the cell beside the aimed one (${dx}, ${dy}) is marked too: ${colour}`);
  }
  console.log(`the mark stands ${(mx - cx).toFixed(2)}, ${(my - cy).toFixed(2)} CSS px off the aimed cell's middle, ` +
              `${(right - left).toFixed(1)} CSS px wide; the cell inside it is ${at(cx, cy)}`);
}

// A finger: a tap on a cell aims (the mark, the live region), a tap on the
// mark places there, a tap elsewhere aims again; the picture changes only
// when the stone is placed.
async function fingerAims(page, expected) {
  await page.viewport(390, 844, {phone: true});
  await page.open(`gomoku.html?seed=${SEED}`);
  const start = expected.graphics();
  await page.shows(start, 'the start screen');
  const [x, y] = await page.point(...CLICK_CELL);
  await page.tap(x, y);
  const mark = () => page.js(() => {
    const aim = document.getElementById('aim');
    if (aim.hidden) return null;
    const r = aim.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height, x: r.left + r.width / 2, y: r.top + r.height / 2};
  });
  await page.until(async () => !!(await mark()), 'the mark after a tap');
  const aimed = await mark();
  const cellWidth = (await page.point(16, 0))[0] - (await page.point(0, 0))[0];
  if (aimed.width < FINGER_CSS || aimed.height < FINGER_CSS) throw new Failure(`the mark is ${aimed.width} x ${aimed.height} CSS px`);
  const [cx, cy] = await page.point(CLICK_CELL[0] - (CLICK_CELL[0] - 30) % 16 + 8, CLICK_CELL[1] - (CLICK_CELL[1] - 30) % 16 + 8);
  if (Math.abs(aimed.x - cx) > cellWidth / 2 || Math.abs(aimed.y - cy) > cellWidth / 2)
    throw new Failure(`the mark is centred at ${aimed.x}, ${aimed.y}, not on the tapped cell at ${cx}, ${cy}`);
  await page.says(['Cursor J12'], 'where the cursor is after the aiming tap');
  await page.shows(start, 'the picture unchanged by an aiming tap');
  await markOnTheCell(page, await page.screenshot('aim-phone'), [cx, cy], cellWidth, aimed);
  // Another cell, far off: aims there instead.
  const [fx, fy] = await page.point(40, 300);
  await page.tap(fx, fy);
  await page.says(['Cursor J12', 'Cursor A3'], 'the cursor aimed again');
  await page.shows(start, 'still no stone after aiming again');
  // Back at J12, then a tap inside the mark but off the cell: placed on J12.
  await page.tap(x, y);
  await page.says(['Cursor J12', 'Cursor A3', 'Cursor J12'], 'the cursor back on J12');
  const offCell = Math.min(FINGER_CSS / 2 - 4, cellWidth * 1.5);
  await page.tap(x + offCell, y - offCell);
  const placed = expected.graphics(`click:${CLICK_CELL.join(',')},1`);
  await page.shows(placed, 'the cross placed on the aimed cell by a tap on its mark, and the reply');
  await page.says(['Cursor J12', 'Cursor A3', 'Cursor J12', ...expected.said], 'the stone and the reply said');
  if (await mark()) throw new Failure('the mark still shows once the stone is placed');
  await page.screenshot('placed-phone');
}

// Keys typed and a click made while the computer thinks (in its worker, the
// page drawing on) reach the program then and are forgotten, as on the
// desktop: Enter, then Right and Enter during the think, gives no second
// stone beside the computer's; nor does a click on a free cell. A move made
// after the answer is the marker that the program had read them.
async function inputWhileThinking(page) {
  const thinkingShown = () => document.querySelector('.status-thinking').style.visibility === 'visible';
  const stones = () => page.js(() => allSaid.filter((line) => /^(Cross|Ring) /.test(line)));
  for (const name of ['gomoku.html', 'gomoku-text.html']) {
    await page.open(`${name}?seed=${SEED}&level=4`);
    const graphics = name === 'gomoku.html';
    await page.js((shown) => {
      window.typedWhile = [];
      window.allSaid = [];
      new MutationObserver((changes) => {
        for (const change of changes) for (const node of change.addedNodes) allSaid.push(node.textContent);
      }).observe(document.getElementById('said'), {childList: true});
      const thinking = new Function(`return (${shown})()`);
      window.addEventListener('keydown', () => typedWhile.push(thinking()), true);
      document.getElementById('screen').addEventListener('pointerdown', () => typedWhile.push(thinking()), true);
    }, thinkingShown.toString());
    const thinks = async (what) => {
      await page.until(() => page.js(thinkingShown), `the bar to say the computer thinks (${what})`);
      const bar = await page.js(() => document.getElementById('status').textContent);
      if (!bar.includes('Level 4') || !bar.includes('thinking')) throw new Failure(`the bar says ${JSON.stringify(bar)}`);
    };
    const answered = async (count, what) => {
      await page.until(async () => (await stones()).length >= count && !(await page.js(thinkingShown)), what, 30000);
    };
    await page.page.keyboard.press('Enter');
    await thinks('Enter');
    await page.page.keyboard.press('ArrowRight');
    await page.page.keyboard.press('Enter');
    await answered(2, "the computer's answer");
    let typed = await page.js(() => typedWhile);
    if (typed.length !== 3 || typed.some((during, i) => i > 0 && !during))
      throw new Failure(`${name}: the keys came ${JSON.stringify(typed)} (true: while the computer thought)`);
    if (graphics) {
      // A click on a free cell in the next think: the corner, far from the game.
      await page.afterWaits(GRAPHICS_WAITS_PER_KEY, 'the cursor moved', () => page.page.keyboard.press('ArrowLeft'));
      await page.page.keyboard.press('Enter');
      await thinks('the second Enter');
      const [x, y] = await page.point(38, 38);
      await page.page.mouse.move(x, y);
      await page.page.mouse.down();
      await page.page.mouse.up();
      await answered(4, "the computer's second answer");
      typed = await page.js(() => typedWhile);
      if (!typed[typed.length - 1]) throw new Failure(`${name}: the click did not come while the computer thought`);
    }
    // The marker: a move made now is taken, and nothing came between. Six
    // cells up from the cursor is free whatever the computer answered: the
    // few stones so far all stand within two cells of the centre.
    const before = await stones();
    const up = Array(6).fill('ArrowUp');
    await (graphics ? page.graphicsKeys(...up) : page.textKeys(...up));
    await page.page.keyboard.press('Enter');
    await answered(before.length + 2, 'the answer to the marker move');
    const all = await stones();
    const said = await page.js(() => allSaid);
    const cross = all.filter((line) => line.startsWith('Cross')).length;
    if (cross !== (graphics ? 3 : 2) || all.length !== cross * 2)
      throw new Failure(`${name}: the stones said are ${JSON.stringify(all)}: input made while the computer thought was played`);
    if (said.filter((line) => line === 'The computer is thinking.').length < 1)
      throw new Failure(`${name}: the live region never said the computer thinks: ${JSON.stringify(said)}`);
    console.log(`${name}: the stones ${all.join(', ')}; the keys${graphics ? ' and the click' : ''} made while the computer thought forgotten`);
    await page.noErrors();
  }
}

// Where the worker cannot run (here its files are missing), the program
// thinks itself and plays on, at a level above 0 in both pages.
async function thinksWithoutAWorker(page) {
  const server = await serve(page.args.site, ['gomoku-search.js', 'gomoku-search.wasm']);
  try {
    const base = `http://127.0.0.1:${server.address().port}`;
    for (const name of ['gomoku.html', 'gomoku-text.html']) {
      await page.page.goto(`${base}/${name}?seed=${SEED}&level=1`);
      await page.until(() => page.js(() => !!(window.Module && Module.firstPicture_ms)), 'a first picture');
      await page.page.keyboard.press('Enter');
      await page.until(() => page.js(() => Array.from(document.getElementById('said').childNodes)
                                                 .some((line) => /^Ring /.test(line.textContent))),
                       `${name}: the computer's answer without its worker`);
      const said = await page.said();
      if (said.filter((line) => /^(Cross|Ring) /.test(line)).length !== 2) throw new Failure(`${name}: the page says ${JSON.stringify(said)}`);
      console.log(`${name} without the worker: ${said.join(', ')}`);
    }
    // The missing worker's files are the browser's errors to report, not the page's.
    page.errors = page.errors.filter((error) => !/gomoku-search|404|Failed to load/.test(error));
    await page.noErrors();
  } finally {
    await stop(server);
  }
}

// A finger's taps made while the computer thinks, an aiming tap and one on
// where its mark would stand, are forgotten too: no mark, no stone. The
// marker after the answer: a cell aimed at and placed on, as always.
async function tapsWhileThinking(page) {
  await page.viewport(390, 844, {phone: true});
  await page.open(`gomoku.html?seed=${SEED}&level=4`);
  await page.js(() => {
    window.allSaid = [];
    window.tappedWhile = [];
    new MutationObserver((changes) => {
      for (const change of changes) for (const node of change.addedNodes) allSaid.push(node.textContent);
    }).observe(document.getElementById('said'), {childList: true});
    document.getElementById('screen').addEventListener('pointerdown', () => tappedWhile.push(
      document.querySelector('.status-thinking').style.visibility === 'visible'), true);
  });
  const stones = () => page.js(() => allSaid.filter((line) => /^(Cross|Ring) /.test(line)));
  const thinking = () => page.js(() => document.querySelector('.status-thinking').style.visibility === 'visible');
  const cell = async (column, row) => {
    const packed = await page.js((c) => Module._gomoku_web_cell_centre(c), column * 32 + row);
    return page.point(packed >> 16, packed & 0xffff);
  };
  const aimAndPlace = async (column, row, count) => {
    const [x, y] = await cell(column, row);
    await page.page.touchscreen.tap(x, y);
    await page.until(() => page.js(() => !document.getElementById('aim').hidden), 'the mark');
    await page.page.touchscreen.tap(x, y);
    await page.until(async () => (await stones()).length >= count && !(await thinking()), 'the answer', 30000);
  };
  const [x, y] = await cell(10, 10);
  await page.page.touchscreen.tap(x, y);
  await page.until(() => page.js(() => !document.getElementById('aim').hidden), 'the mark');
  await page.page.touchscreen.tap(x, y);
  await page.until(thinking, 'the bar to say the computer thinks');
  const [fx, fy] = await cell(2, 2);
  await page.page.touchscreen.tap(fx, fy);
  await page.page.touchscreen.tap(fx, fy);
  const during = await page.js(() => tappedWhile.slice(2));
  if (during.length !== 2 || !during.every((w) => w)) throw new Failure(`the taps came ${JSON.stringify(during)} (true: while the computer thought)`);
  if (await page.js(() => !document.getElementById('aim').hidden)) throw new Failure('a tap aimed while the computer thought');
  await page.until(async () => (await stones()).length >= 2 && !(await thinking()), "the computer's answer", 30000);
  await aimAndPlace(3, 17, 4);
  const all = await stones();
  if (all.length !== 4 || all[2] !== 'Cross C17') throw new Failure(`the stones said are ${JSON.stringify(all)}`);
  console.log(`the stones ${all.join(', ')}: the taps made while the computer thought forgotten`);
  await page.noErrors();
}

// Another level chosen with a game in progress: the page offers the game
// for saving first, as N does, and asks. Going on leaves the game and the
// bar as they were; saving downloads the game so far; starting again opens
// the edition at the new level. With nothing to lose the level starts at once.
async function levelMidGame(page, expected) {
  const asked = () => page.js(() => !document.getElementById('restart').hidden);
  const chooseLevel = async (level) => {
    await page.page.click('#level-menu');
    await page.page.click(`#levels button:nth-child(${level + 1})`);
  };
  for (const [name, program] of [['gomoku.html', 'gomoku'], ['gomoku-text.html', 'gomoku-text']]) {
    const graphics = program === 'gomoku';
    const play = (...keys) => graphics ? page.graphicsKeys(...keys) : page.textKeys(...keys);
    const picture = (...keys) => graphics ? expected.graphics(...keys.map((k) => ({Enter: 'key:0d', ArrowRight: 'key:004d'})[k]))
                                          : expected.text(keys.map((k) => ({Enter: '13', ArrowRight: '0,77'})[k]));
    await page.open(`${name}?seed=${SEED}`);
    await play('Enter');
    await chooseLevel(2);
    await page.until(asked, `${name}: the question before level 2 starts again`);
    const words = await page.js(() => document.getElementById('restart').textContent);
    if (!words.includes('Level 2 starts a new game: the game in progress ends.') || !words.includes('Save this game'))
      throw new Failure(`${name}: the question says ${JSON.stringify(words)}`);
    if (await page.js(() => document.activeElement.id) !== 'restart-save')
      throw new Failure(`${name}: the question's Save this game does not have the focus`);
    await page.page.keyboard.press('ArrowRight');  // the question's, not the game's
    await page.page.click('#restart-stay');
    if (await asked() || await page.js(() => !document.getElementById('save').hidden))
      throw new Failure(`${name}: going on left the question or an offer of the unfinished game`);
    await play('ArrowRight', 'Enter');
    await page.shows(picture('Enter', 'ArrowRight', 'Enter'), `${name}: the game going on after Go on playing`);

    await chooseLevel(2);
    await page.until(asked, `${name}: the question again`);
    await page.page.click('#restart-save');
    let files = [];
    await page.until(() => {
      files = fs.readdirSync(expected.downloads).filter((file) => file.endsWith('.sgf'));
      return files.length === 1 && fs.readFileSync(path.join(expected.downloads, files[0]), 'utf8').trimEnd().endsWith(')');
    }, `${name}: the game in progress saved`);
    const file = path.join(expected.downloads, files[0]);
    const text = fs.readFileSync(file, 'utf8');
    const stones = (text.match(/;[BW]\[/g) || []).length;
    if (!files[0].startsWith(program + '-') || stones !== 4 || /RE\[/.test(text))
      throw new Failure(`${name}: saved ${files[0]} with ${stones} stones: ${text.slice(0, 200)}`);
    if (expected.args['sgf-replay']) {
      const replay = childProcess.spawnSync(expected.args['sgf-replay'], [file], {encoding: 'utf8'});
      if (replay.status !== 0) throw new Failure(`${name}: the saved game does not play back: ${replay.stdout.slice(0, 300)}`);
    }
    fs.unlinkSync(file);
    await page.page.click('#restart-go');
    await page.until(() => page.js(() => /[?&]level=2/.test(location.search) && /seed=/.test(location.search) &&
                                         !!(window.Module && Module.firstPicture_ms) && Module.level === 2),
                     `${name}: the edition started again at level 2, the seed kept`);
    // Nothing to lose: another level starts at once.
    await chooseLevel(0);
    await page.until(() => page.js(() => /[?&]level=0/.test(location.search) && !!(window.Module && Module.firstPicture_ms) &&
                                         Module.level === 0), `${name}: level 0 at once`);
    await page.noErrors();
    console.log(`${name}: ${files[0]} saved with ${stones} stones before level 2 started`);
  }
}

// The text page's cursor is a block where the pointer is a finger (beside a
// mouse it is the text mode's line: text-start).
async function textBlockCursor(page, expected) {
  await page.viewport(844, 390, {phone: true});
  await page.open(`gomoku-text.html?seed=${SEED}`);
  await page.shows(expected.text([], {blockCursor: true}), 'the first screen with a block cursor');
  await page.screenshot('text-block-cursor-phone');
}

async function touchKeys(page, expected) {
  await page.viewport(390, 844, {phone: true});
  await page.open(`gomoku.html?seed=${SEED}`);
  await checkFrame(page, 'the graphics page on a phone');
  const tapButton = async (label, waitsAfter) => {
    const box = await page.js((text) => {
      for (const button of document.querySelectorAll('#keys button')) {
        const r = button.getBoundingClientRect();
        if (button.textContent === text && r.width > 0) return [r.left, r.top, r.width, r.height];
      }
      return null;
    }, label);
    if (!box) throw new Failure(`no ${label} button is shown`);
    if (box[2] < FINGER_CSS || box[3] < FINGER_CSS) throw new Failure(`the ${label} button is ${box[2]} x ${box[3]}`);
    await page.tap(box[0] + box[2] / 2, box[1] + box[3] / 2, waitsAfter);
    if (!(await page.ended()) && await page.js(() => document.activeElement && document.activeElement.tagName === 'BUTTON'))
      throw new Failure(`the ${label} button took the focus`);
  };
  await tapButton('Boss', BOSS_SCREEN_WAITS);
  await page.shows(expected.graphics('key:62'), 'the boss screen after Boss');
  await tapButton('Back', GRAPHICS_WAITS_PER_KEY + 1);
  await page.shows(expected.graphics('key:62', 'boss-key:0d'), 'the game back after Back');
  await tapButton('Autoplay', GRAPHICS_WAITS_PER_KEY);
  await page.shows(expected.graphics('key:62', 'boss-key:0d', 'key:61'), "autoplay's result and the prompt after Autoplay");
  await tapButton('Yes', GRAPHICS_WAITS_PER_KEY);
  await page.shows(expected.graphics('key:62', 'boss-key:0d', 'key:61', 'key:79'), 'a new game after Yes');
  await tapButton('Quit', 1);
  await page.until(() => page.ended(), 'the page to say the game has ended after Quit');

  await page.viewport(844, 390, {phone: true});
  await page.open(`gomoku-text.html?seed=${SEED}`);
  const keys = [];
  for (const [label, code] of [['\u2191', '0,72'], ['\u2192', '0,77'], ['\u2196', '0,71'], ['\u2198', '0,81'],
                               ['\u23ce', '13']]) {
    await tapButton(label, 1);
    keys.push(code);
  }
  await page.shows(expected.text(keys, {blockCursor: true}), 'the stone moved there by the arrow buttons, placed by Enter');
  await tapButton('New', 1);
  await page.shows(expected.text([...keys, '110'], {blockCursor: true}), 'a new game after New');
}

// Beside a mouse the Keys button shows the key buttons, which play as keys.
async function keyButtons(page, expected) {
  await page.open(`gomoku-text.html?seed=${SEED}`);
  const shownButtons = () => page.js(() => Array.from(document.querySelectorAll('#keys button'))
                                              .filter((b) => b.getBoundingClientRect().width > 0).length);
  if (await shownButtons()) throw new Failure('the key buttons are shown beside a mouse before they are asked for');
  await page.page.click('#show-keys');
  await page.until(async () => (await shownButtons()) === 12, 'the key buttons after Keys');
  await checkFrame(page, 'the text page with its key buttons');
  for (const code of ['ArrowDown', 'Enter'])
    await page.afterWaits(1, `the program to take ${code}`, () => page.page.click(`#keys button[data-code="${code}"]`));
  await page.shows(expected.text(['0,80', '13']), 'a move and a stone from the key buttons');
  await page.open(`gomoku.html?seed=${SEED}`);
  await page.until(async () => (await shownButtons()) === 3, 'the graphics key buttons still shown on the next page');
  await page.afterWaits(BOSS_SCREEN_WAITS, 'the program to take Boss', () => page.page.click('#keys button[data-code="KeyB"]'));
  await page.shows(expected.graphics('key:62'), 'the boss screen after Boss');
  await page.page.click('#cyrillic');
  if (await page.js(() => document.getElementById('cyrillic').getAttribute('aria-pressed')) !== 'true')
    throw new Failure('the Cyrillic button does not show it is on');
}

async function offline(page, expected, server) {
  for (const name of ['gomoku.html', 'gomoku-text.html']) {
    await page.open(`${name}?seed=${SEED}`);
    await page.until(() => page.js(() => !!navigator.serviceWorker.controller), 'the service worker to serve the page');
  }
  await stop(server);
  await page.open(`gomoku.html?seed=${SEED}`);
  await page.graphicsKeys('Enter');
  await page.shows(expected.graphics('key:0d'), 'the graphics edition playing with no server');
  await page.open(`gomoku-text.html?seed=${SEED}`);
  await page.textKeys('Enter');
  await page.shows(expected.text(['13']), 'the text edition playing with no server');
}

async function saved(page, expected, name, program, play) {
  await page.open(`${name}?seed=${SEED}`);
  const offered = () => page.js(() => !document.getElementById('save').hidden);
  if (await offered()) throw new Failure('Save this game is offered before any game was played');
  await play();
  await page.until(offered, 'Save this game after the game');
  await page.page.click('#save');
  let files = [];
  await page.until(() => {
    files = fs.readdirSync(expected.downloads).filter((file) => file.endsWith('.sgf'));
    return files.length === 1;
  }, 'the saved game in the download folder');
  if (!files[0].startsWith(program + '-')) throw new Failure(`the saved file is called ${files[0]}`);
  const file = path.join(expected.downloads, files[0]);
  // The download is whole once its text ends the game tree.
  await page.until(() => fs.readFileSync(file, 'utf8').trimEnd().endsWith(')'), 'the whole saved game');
  const text = fs.readFileSync(file, 'utf8');
  for (const part of [`(;FF[4]GM[4]SZ[19]CA[UTF-8]AP[${program}:`, `PB[${program}]PW[${program}]RE[`])
    if (!text.includes(part)) throw new Failure(`the saved game has no ${part}: ${text.slice(0, 200)}`);
  if (expected.args['sgf-replay']) {
    const replay = childProcess.spawnSync(expected.args['sgf-replay'], [file], {encoding: 'utf8'});
    const games = replay.stdout.split('\n').filter((line) => line.startsWith('game '));
    if (replay.status !== 0 || games.length !== 1) throw new Failure(`the saved game does not play back: ${replay.stdout.slice(0, 300)}`);
    console.log(games[0]);
  }
  fs.unlinkSync(file);
}

async function save(page, expected) {
  await saved(page, expected, 'gomoku.html', 'gomoku', () => page.page.keyboard.press('a'));
  await saved(page, expected, 'gomoku-text.html', 'gomoku-text', () => page.textKeys('a'));
  await page.textKeys('n');
  await page.shows(expected.text(['97', '110']), 'the keys going to the game again after saving: a new game');
  await page.noErrors();
}

// The bar's Take back and Hint on both pages: buttons a keyboard reaches and
// a screen reader names, which act as Backspace and F2 do, the live region
// saying what they did; on the graphics page they stand only by the board.
async function takeBackAndHint(page, expected) {
  const bar = () => page.js(() => ['take-back', 'hint'].map((id) => {
    const button = document.getElementById(id);
    const box = button.getBoundingClientRect();
    return {shown: !button.hidden && box.width > 0, name: button.textContent, focusable: button.tabIndex >= 0,
            shortcut: button.getAttribute('aria-keyshortcuts')};
  }));
  const press = (id, waits) => page.afterWaits(waits, `the program to take ${id}`, () => page.page.click(`#${id}`));
  await page.open(`gomoku.html?seed=${SEED}`);
  for (const button of await bar()) {
    if (!button.shown || !button.focusable || !button.name || !button.shortcut)
      throw new Failure(`the graphics page's ${button.name} button: ${JSON.stringify(button)}`);
  }
  await page.graphicsKeys('Enter');
  await press('take-back', GRAPHICS_WAITS_PER_KEY);
  await page.shows(expected.graphics('key:0d', 'key:08'), 'the stone and its answer taken back');
  await page.says(expected.said, 'what was taken back');
  await press('hint', GRAPHICS_WAITS_PER_KEY);
  await page.shows(expected.graphics('key:0d', 'key:08', 'key:003c'), 'the cursor on the hint');
  await page.says(expected.said, 'the hint');
  await page.graphicsKeys('a');
  await page.until(async () => (await bar()).every((button) => !button.shown), 'Take back and Hint gone at the prompt');
  await page.open(`gomoku-text.html?seed=${SEED}`);
  await page.textKeys('Enter');
  await press('take-back', 1);
  await press('hint', 1);
  await page.shows(expected.text(['13', '8', '0,60']), 'a stone taken back and the cursor on the hint');
  await page.says(expected.said, 'what was taken back and the hint');
  await page.noErrors();
}

// ?first=computer on both pages: the computer's cross on J10 before any key,
// and the player's stone a ring.
async function computerFirst(page) {
  const said = () => page.js(() => Array.from(document.getElementById('said').childNodes).map((line) => line.textContent));
  for (const [name, keys] of [['gomoku.html', 'graphicsKeys'], ['gomoku-text.html', 'textKeys']]) {
    await page.open(`${name}?seed=${SEED}&first=computer`);
    await page.until(async () => (await said()).includes('Cross J10'), `${name}: the computer's first stone said`);
    await page[keys]('ArrowRight', 'Enter');
    await page.until(async () => (await said()).includes('Ring K10'), `${name}: the player's ring on K10 said`);
  }
  await page.noErrors();
}

// name: [the case, whether it plays with a finger]
const CASES = {
  'graphics-start': [graphicsStart], 'text-start': [textStart], 'graphics-keys': [graphicsKeys],
  'text-keys': [textKeys], 'graphics-click': [graphicsClick], 'layouts': [layouts],
  'key-buttons': [keyButtons], 'touch-keys': [touchKeys, true], 'offline': [offline], 'save': [save],
  'controls-beside-the-picture': [controlsBesideThePicture], 'even-grid-lines': [evenLines],
  'smooth-down': [smoothDown],
  'landing-on-a-phone': [landingOnAPhone], 'finger-aims': [fingerAims, true], 'input-while-thinking': [inputWhileThinking],
  'level-mid-game': [levelMidGame], 'thinks-without-a-worker': [thinksWithoutAWorker],
  'taps-while-thinking': [tapsWhileThinking, true], 'text-block-cursor': [textBlockCursor, true],
  'take-back-and-hint': [takeBackAndHint], 'computer-first': [computerFirst],
};

async function main() {
  let args;
  try {
    args = parseArguments(process.argv.slice(2));
    if (!CASES[args.case]) throw new Failure(`no case ${args.case}: ${Object.keys(CASES).join(', ')}`);
  } catch (error) {
    console.error(`page_test.js: ${error.message}`);
    return 2;
  }
  const [run, finger] = CASES[args.case];
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'page-test-'));
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const server = await serve(args.site);
  let browser = null;
  try {
    browser = await launch(args, {coarse: finger, downloads});
    const tab = await browser.newPage();
    if (args.browser !== 'firefox') {
      const session = await tab.createCDPSession();
      await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    }
    const page = new Page(browser, tab, `http://127.0.0.1:${server.address().port}`, args);
    const expected = new Expected(args, work);
    expected.downloads = downloads;
    await run(page, expected, server);
    console.log(`ok (${args.browser} ${args.case})`);
    return 0;
  } catch (error) {
    console.error(`FAIL (${args.browser} ${args.case}): ${error instanceof Failure ? error.message : error.stack}`);
    return 1;
  } finally {
    if (browser) await browser.close().catch(() => {});
    if (server.listening) await stop(server);
    fs.rmSync(work, {recursive: true, force: true});
  }
}

// Also a library for the measuring scripts (scripts/measure-web-think.js).
if (require.main === module) main().then((code) => process.exit(code));
else module.exports = {SEED, launch, serve, stop, sleep, Page, Failure, decodePng};
