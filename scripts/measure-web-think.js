#!/usr/bin/env node
// How the game pages keep drawing while the computer thinks, in headless
// Firefox and Chromium (the pinned driver of web/tests/driver): at a level
// (4 unless told), each page plays MOVES moves of the player, and for each
// the script records when the key came, when the player's stone was said
// and drawn, when the computer's answer was said, the page's animation
// frames and a 10 ms timer of the page's own meanwhile. It prints, a browser
// and a page a line, the think's median and slowest time, how long after
// the key the player's stone was drawn at most, the longest gap between two frames and
// the timer's longest gap during the thinks.
//
//   scripts/measure-web-think.js [--site DIR] [--driver DIR] [--browsers firefox,chromium]
//                                [--level N] [--moves MOVES]
//
// The driver is installed by the web tests (ctest -L web) into
// build/default/page-driver, or by web/tests/install_driver.sh DIR.
'use strict';

const path = require('path');
const root = path.join(__dirname, '..');
const {SEED, launch, serve, stop, Page} = require(path.join(root, 'web', 'tests', 'page_test.js'));

const WATCH = () => {
  const watch = window.thinkWatch = {frames: [], ticks: [], lines: [], keys: []};
  new MutationObserver((changes) => {
    for (const change of changes)
      for (const node of change.addedNodes) watch.lines.push([performance.now(), node.textContent]);
  }).observe(document.getElementById('said'), {childList: true});
  window.addEventListener('keydown', () => watch.keys.push(performance.now()), true);
  const frame = (now) => {
    watch.frames.push(now);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  setInterval(() => watch.ticks.push(performance.now()), 10);
};

const DIRECTIONS = ['ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowDown', 'PageUp', 'Home', 'End', 'PageDown'];
const GRAPHICS_WAITS_PER_KEY = 25;
const MOVE = /^(Cross |Ring |I won|Tie|Congratulations)/;

function parse(argv) {
  const args = {site: path.join(root, 'build', 'web', 'site'), driver: path.join(root, 'build', 'default', 'page-driver'),
                browsers: 'firefox,chromium', level: '4', moves: '6'};
  for (let i = 0; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
  return args;
}

const lineCount = (page) => page.js(() => thinkWatch.lines.length);

// The cells named in the live region ("Cross J10", "Ring K11").
const STEPS = {ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowLeft: [-1, 0], ArrowDown: [0, -1], PageUp: [1, 1],
               Home: [-1, 1], End: [-1, -1], PageDown: [1, -1]};
const cellOf = (line) => {
  const named = /^(?:Cross|Ring) ([A-S])(\d+)/.exec(line);
  return named ? [named[1].charCodeAt(0) - 64, Number(named[2])] : null;
};

// One move of the player: its key, and how many lines had come before it.
// The cursor stands on the computer's last stone: the player takes a free
// neighbour (in the text edition Enter on a stone would have the computer
// play the player's side).
async function playerMove(page, graphics) {
  const seen = await lineCount(page);
  const lines = await page.js(() => thinkWatch.lines.map((line) => line[1]));
  const taken = new Set(lines.map(cellOf).filter((c) => c).map((c) => c.join()));
  const last = lines.map(cellOf).filter((c) => c).pop();
  const directions = !last ? [null] : DIRECTIONS.filter((d) => {
    const c = [last[0] + STEPS[d][0], last[1] + STEPS[d][1]];
    return c[0] >= 1 && c[0] <= 19 && c[1] >= 1 && c[1] <= 19 && !taken.has(c.join());
  });
  for (const direction of directions) {
    if (direction) {
      await page.afterWaits(graphics ? GRAPHICS_WAITS_PER_KEY : 1, `the cursor moved ${direction}`,
                            () => page.page.keyboard.press(direction));
    }
    const before = await page.waits();
    await page.page.keyboard.press('Enter');
    await page.until(async () => (await lineCount(page)) > seen || (await page.waits()) >= before + 2 * GRAPHICS_WAITS_PER_KEY,
                     'Enter taken');
    if ((await lineCount(page)) > seen) return seen;
  }
  throw new Error('no free cell beside the computer\'s stone');
}

async function measure(page, name, level, moves) {
  await page.open(`${name}?seed=${SEED}&level=${level}`);
  await page.js(WATCH);
  const results = [];
  for (let move = 0; move < moves; ++move) {
    const seen = await playerMove(page, name === 'gomoku.html');
    // The player's stone, then the computer's (the live region's other
    // lines, such as that the computer thinks, left out).
    const moveLines = async () => (await page.js(() => thinkWatch.lines)).slice(seen).filter((line) => MOVE.test(line[1]));
    await page.until(async () => (await moveLines()).length >= 2 || /^Congratulations/.test(((await moveLines())[0] || [])[1]),
                     "the computer's answer", 30000).catch(async (error) => {
      throw new Error(`${error.message} in ${name}, move ${move + 1}; the live region said ` +
                      JSON.stringify((await page.js(() => thinkWatch.lines)).map((line) => line[1])));
    });
    await page.js(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const watch = await page.js(() => thinkWatch);
    const [stoneLine, answerLine] = await moveLines();
    if (!answerLine) break;  // the player won
    const key = watch.keys[watch.keys.length - 1];
    const stone = stoneLine[0], answer = answerLine[0];
    const shown = watch.frames.find((t) => t >= stone);
    const during = watch.frames.filter((t) => t >= key && t <= answer);
    const after = watch.frames.find((t) => t > answer);
    const gaps = [key, ...during, after].filter((t) => t !== undefined);
    let gap = 0;
    for (let i = 1; i < gaps.length; ++i) gap = Math.max(gap, gaps[i] - gaps[i - 1]);
    const ticks = [key, ...watch.ticks.filter((t) => t >= key && t <= answer), answer];
    let tick = 0;
    for (let i = 1; i < ticks.length; ++i) tick = Math.max(tick, ticks[i] - ticks[i - 1]);
    results.push({think: answer - stone, shown: shown - key, gap, tick});
    if (watch.lines.slice(seen).some((line) => /^(I won|Tie|Congratulations)/.test(line[1]))) break;
    await page.js(() => { thinkWatch.frames = thinkWatch.frames.slice(-2); thinkWatch.ticks = thinkWatch.ticks.slice(-2); });
  }
  return results;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const args = parse(process.argv.slice(2));
  const server = await serve(args.site);
  try {
    for (const browser of args.browsers.split(',')) {
      const running = await launch({browser, driver: args.driver});
      try {
        const tab = await running.newPage();
        const page = new Page(running, tab, `http://127.0.0.1:${server.address().port}`, {browser});
        for (const name of ['gomoku.html', 'gomoku-text.html']) {
          const results = await measure(page, name, args.level, Number(args.moves));
          const thinks = results.map((r) => r.think);
          console.log(`${browser} ${name} level ${args.level}: ${results.length} moves, think median ` +
                      `${median(thinks).toFixed(0)} ms, slowest ${Math.max(...thinks).toFixed(0)} ms; the player's stone ` +
                      `on screen at most ${Math.max(...results.map((r) => r.shown)).toFixed(0)} ms after the key; longest gap ` +
                      `between frames ${Math.max(...results.map((r) => r.gap)).toFixed(0)} ms, of the 10 ms timer ` +
                      `${Math.max(...results.map((r) => r.tick)).toFixed(0)} ms`);
          await page.noErrors();
        }
      } finally {
        await running.close().catch(() => {});
      }
    }
  } finally {
    await stop(server);
  }
}

main().catch((error) => {
  console.error(`measure-web-think.js: ${error.stack || error}`);
  process.exit(1);
});
