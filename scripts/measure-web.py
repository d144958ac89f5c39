#!/usr/bin/python3
"""Figures of the page folder (build/web/site, built with the web preset):
each edition's .wasm + .js gzipped, the time from navigation to the first
full picture in headless Chromium, the processor time the browser spends
while a page waits in its main loop against an about:blank tab in the same
run, and the engine signature the browser computes.

  scripts/measure-web.py [SITE]      (Debian's python3: it sees python3-selenium)
"""

import gzip
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tests"))
from browser_test import Page, serve, start_browser  # noqa: E402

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


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build", "web", "site")
    for edition in ("gomoku", "gomoku-text"):
        wasm = gzipped_kb(os.path.join(site, edition + ".wasm"))
        js = gzipped_kb(os.path.join(site, edition + ".js"))
        print(f"{edition}: .wasm {wasm:.1f} kB + .js {js:.1f} kB = {wasm + js:.1f} kB gzipped")
    server = serve(site)
    floor_dir = tempfile.TemporaryDirectory()
    for name, text in (("blink.html", BLINK_PAGE), ("blink.js", BLINK_SCRIPT)):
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
