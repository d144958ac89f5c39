#!/usr/bin/python3
"""Figures of the page folder (build/web/site, built with the web preset):
each edition's .wasm + .js gzipped, the time from navigation to the first
full picture in headless Chromium, the processor time the browser spends
while a page waits in its main loop against an about:blank tab in the same
run, the time from a key to the picture that shows the moved cursor against
a bare page that repaints a canvas on each key, and the engine signature the
browser computes.

  scripts/measure-web.py [SITE [EXPECTED_PICTURE]]   (Debian's python3: it sees python3-selenium)

EXPECTED_PICTURE is the headless backend's picture tool (default
build/default/graphic/tests/expected_picture), which says where the moved
cursor stands.
"""

import gzip
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tests"))
from browser_test import (GRAPHICS_WAITS_PER_KEY, SEED, STANDARD_PALETTE, Expected, Page, serve,  # noqa: E402
                          start_browser)

# The floor of the idle figure: a page with no program that changes an
# 8 x 12 rectangle of the same canvas ten times a second, as the cursor blinks.
BLINK_PAGE = """<!DOCTYPE html><html><body style="background:#000;margin:0">
<canvas id="screen" width="640" height="480"></canvas><script src="blink.js"></script></body></html>"""
BLINK_SCRIPT = """var context = document.getElementById('screen').getContext('2d', {alpha: false, desynchronized: true});
var on = false;
setInterval(function() {
  on = !on;
  context.fillStyle = on ? '#aaa' : '#000';
  context.fillRect(150, 150, 8, 12);
}, 100);"""

# The floor of the key figure: a page with no program whose key handler
# paints the rectangle the key names, as the game draws its cursor.
KEY_PAGE = """<!DOCTYPE html><html><body style="background:#000;margin:0">
<canvas id="screen" width="640" height="480"></canvas><script src="key.js"></script></body></html>"""
KEY_SCRIPT = """var context = document.getElementById('screen').getContext('2d', {alpha: false, desynchronized: true});
window.addEventListener('keydown', function(event) {
  var right = event.code === 'ArrowRight';
  context.fillStyle = '#000';
  context.fillRect(right ? 150 : 170, 150, 8, 12);
  context.fillStyle = '#aaa';
  context.fillRect(right ? 170 : 150, 150, 8, 12);
});"""
KEY_PAGE_TARGETS = {name: [[(150 + 20 * right + x) + 640 * (150 + y), 0xAAAAAA] for x in range(8) for y in range(12)]
                    for name, right in (("ArrowRight", 1), ("ArrowLeft", 0))}
# In the page: from the key's event to the first frame whose canvas holds
# the pixels of the moved picture (index, 0xRRGGBB), read once a frame.
KEY_WATCH = """
var targets = arguments[0];
var watch = window.keyWatch = {start: -1, want: null, times: []};
window.addEventListener('keydown', function(event) {
  watch.start = event.timeStamp;
  watch.want = targets[event.code];
}, true);
var canvas = document.getElementById('screen');
var context = canvas.getContext('2d');
function shown(want) {
  var left = 640, top = 480, right = 0, bottom = 0;
  want.forEach(function(pixel) {
    var x = pixel[0] % canvas.width, y = Math.floor(pixel[0] / canvas.width);
    left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
  });
  var width = right - left + 1;
  var data = context.getImageData(left, top, width, bottom - top + 1).data;
  return want.every(function(pixel) {
    var x = pixel[0] % canvas.width - left, y = Math.floor(pixel[0] / canvas.width) - top;
    var at = 4 * (y * width + x);
    return ((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]) === pixel[1];
  });
}
function frame() {
  if (watch.want && shown(watch.want)) {
    watch.times.push(performance.now() - watch.start);
    watch.want = null;
  }
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
"""
KEY_PRESSES = 25

LOADS = 7
IDLE_S = 10
IDLE_ROUNDS = 3
SETTLE_S = 3


def gzipped_kb(path):
    with open(path, "rb") as content:
        return len(gzip.compress(content.read(), 9)) / 1000


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            continue
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        found.append(current)
        todo.extend(children.get(current, []))
    return found


def cpu_seconds(pids):
    ticks = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])
        except OSError:
            continue
    return ticks / os.sysconf("SC_CLK_TCK")


def idle_percent(driver, url):
    driver.get(url)
    time.sleep(SETTLE_S)
    pids = descendants(driver.service.process.pid)
    before, started = cpu_seconds(pids), time.monotonic()
    time.sleep(IDLE_S)
    return 100 * (cpu_seconds(pids) - before) / (time.monotonic() - started)


def cursor_targets(expected_picture, work):
    """For Right from the start and Left back: the pixels of the cursor
    standing on the cell moved to, as the blink shows it against its dark
    phase."""
    class Tools:
        pass
    tools = Tools()
    tools.expected_picture = expected_picture
    expected = Expected(tools, work)
    at_start, moved = expected.graphics(), expected.graphics("key:004d")
    on_moved = [picture for picture in moved if picture not in at_start][0]

    def differences(a, b):
        return [i for i in range(len(a)) if a[i] != b[i]]
    dark = min(at_start, key=lambda picture: len(differences(picture, on_moved)))
    on_start = [picture for picture in at_start if picture != dark][0]
    return {name: [[i, STANDARD_PALETTE[int(on[i], 16)]] for i in differences(on, dark)]
            for name, on in (("ArrowRight", on_moved), ("ArrowLeft", on_start))}


def key_latencies(page, url, targets, program):
    """Milliseconds from each of KEY_PRESSES keys, Right and Left in turn,
    to the frame that shows it."""
    page.driver.get(url)
    if program:
        page.until(lambda: page.js("return !!(window.Module && Module.firstPicture_ms)"), "a first picture")
    page.js(KEY_WATCH, targets)
    for press in range(KEY_PRESSES):
        before = page.waits() if program else 0
        page.key("Right" if press % 2 == 0 else "Left")
        page.until(lambda: len(page.js("return keyWatch.times")) > press, "the moved picture")
        if program:  # the program back in its wait before the next key
            page.until(lambda: page.waits() >= before + GRAPHICS_WAITS_PER_KEY, "the program to take the key")
    return page.js("return keyWatch.times")


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build", "web", "site")
    expected_picture = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(__file__), "..", "build", "default", "graphic", "tests", "expected_picture")
    worker = gzipped_kb(os.path.join(site, "sw.js"))
    for edition in ("gomoku", "gomoku-text"):
        wasm = gzipped_kb(os.path.join(site, edition + ".wasm"))
        js = gzipped_kb(os.path.join(site, edition + ".js"))
        print(f"{edition}: .wasm {wasm:.1f} kB + .js {js:.1f} kB + the service worker {worker:.1f} kB = "
              f"{wasm + js + worker:.1f} kB gzipped")
    server = serve(site)
    floor_dir = tempfile.TemporaryDirectory()
    for name, text in (("blink.html", BLINK_PAGE), ("blink.js", BLINK_SCRIPT), ("key.html", KEY_PAGE),
                       ("key.js", KEY_SCRIPT)):
        with open(os.path.join(floor_dir.name, name), "w") as out:
            out.write(text)
    floor_server = serve(floor_dir.name)
    driver = start_browser()
    try:
        base = f"http://127.0.0.1:{server.server_address[1]}"
        floor_url = f"http://127.0.0.1:{floor_server.server_address[1]}/blink.html"
        page = Page(driver, base)
        for edition in ("gomoku", "gomoku-text"):
            times = []
            for _ in range(LOADS):
                page.open(f"{edition}.html")
                times.append(page.js("return Module.firstPicture_ms"))
            print(f"{edition}: first full picture {statistics.median(times):.0f} ms after navigation "
                  f"(median of {LOADS} loads, {min(times):.0f} to {max(times):.0f})")
        # Rounds of a blank tab and each page in turn, as the machine's load
        # drifts; the medians are printed.
        idle = {"about:blank": [], "gomoku": [], "gomoku-text": [], "blink": []}
        for _ in range(IDLE_ROUNDS):
            idle["about:blank"].append(idle_percent(driver, "about:blank"))
            idle["blink"].append(idle_percent(driver, floor_url))
            for edition in ("gomoku", "gomoku-text"):
                idle[edition].append(idle_percent(driver, f"{base}/{edition}.html"))
        blank = statistics.median(idle["about:blank"])
        for edition in ("gomoku", "gomoku-text"):
            waiting = statistics.median(idle[edition])
            print(f"{edition}: waiting in its main loop {waiting:.1f} % of a core, about:blank {blank:.1f} %, "
                  f"{waiting - blank:+.1f} % above it (the whole browser, medians of {IDLE_ROUNDS} rounds of "
                  f"{IDLE_S} s; {', '.join(f'{v:.1f}' for v in idle[edition])} against "
                  f"{', '.join(f'{v:.1f}' for v in idle['about:blank'])})")
        floor = statistics.median(idle["blink"])
        print(f"a page with no program blinking 8 x 12 pixels of a canvas ten times a second: {floor:.1f} %, "
              f"{floor - blank:+.1f} % above about:blank ({', '.join(f'{v:.1f}' for v in idle['blink'])})")
        targets = cursor_targets(expected_picture, floor_dir.name)
        game = key_latencies(page, f"{base}/gomoku.html?seed={SEED}", targets, True)
        bare = key_latencies(page, f"http://127.0.0.1:{floor_server.server_address[1]}/key.html",
                             KEY_PAGE_TARGETS, False)
        print(f"gomoku: a key to the picture of the moved cursor {statistics.median(game):.1f} ms, a bare page "
              f"painting a canvas on each key {statistics.median(bare):.1f} ms, "
              f"{statistics.median(game) - statistics.median(bare):+.1f} ms (medians of {KEY_PRESSES} keys; "
              f"{min(game):.1f} to {max(game):.1f} against {min(bare):.1f} to {max(bare):.1f})")
        page.driver.get(f"{base}/engine-check.html")
        page.until(lambda: page.js("return document.getElementById('signature').textContent") != "playing...",
                   "the signature", timeout_s=60)
        print("engine signature in the browser: " + page.js("return document.getElementById('signature').textContent"))
    finally:
        driver.quit()
        server.shutdown()
        floor_server.shutdown()
        floor_dir.cleanup()


if __name__ == "__main__":
    main()
