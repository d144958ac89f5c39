#!/usr/bin/python3
"""The computer's levels in the page folder (build/web/site, built with the
web preset), in headless Chromium: at each level, how long the text
edition's computer takes a move, how long an autoplay game takes, the
longest the browser went without a frame meanwhile, and the program's
memory (its WebAssembly memory, which may grow to at most 64 MB).

  scripts/measure-web-levels.py [SITE [MOVES]]   (Debian's python3: it sees python3-selenium)

Each move is Enter on the cursor cell: the player's stone and the answer,
and from the second on Enter on the computer's own stone, which has the
computer play for the player's side (the text edition's rule), so every
Enter is one move of the computer. A move's time runs from the key's event
to the live region's line that names the stone, read once a frame.
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tests"))
from browser_test import SEED, Page, serve, start_browser  # noqa: E402

# In the page: every live-region line with the time it came, and the longest
# gap between two frames.
WATCH = """
var watch = window.levelWatch = {lines: [], keys: [], gap: 0, last: performance.now()};
new MutationObserver(function(changes) {
  changes.forEach(function(change) {
    change.addedNodes.forEach(function(node) { watch.lines.push([performance.now(), node.textContent]); });
  });
}).observe(document.getElementById('said'), {childList: true});
window.addEventListener('keydown', function(event) { watch.keys.push(event.timeStamp); }, true);
(function frame(now) {
  watch.gap = Math.max(watch.gap, now - watch.last);
  watch.last = now;
  requestAnimationFrame(frame);
})(performance.now());
"""
AUTOPLAY_TIMEOUT_S = 120


def memory_mb(page):
    return page.js("return typeof HEAPU8 !== 'undefined' ? HEAPU8.buffer.byteLength / 1048576 : -1")


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build", "web", "site")
    moves = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    server = serve(site)
    driver = start_browser()
    try:
        page = Page(driver, f"http://127.0.0.1:{server.server_address[1]}")
        page.open("gomoku-text.html")
        highest = page.js("return GomokuLevel.highest")
        print(f"level 0: WebAssembly memory {memory_mb(page):.0f} MB")
        for level in range(1, highest + 1):
            page.open(f"gomoku-text.html?seed={SEED}&level={level}")
            page.js(WATCH)
            times = []
            for move in range(moves):
                seen = len(page.js("return levelWatch.lines"))
                page.key("Enter")
                # The player's stone, then the computer's, each a line.
                wanted = seen + (2 if move == 0 else 1)
                page.until(lambda: len(page.js("return levelWatch.lines")) >= wanted, "the computer's move",
                           timeout_s=30)
                key = page.js("return levelWatch.keys[levelWatch.keys.length - 1]")
                answered = page.js("return levelWatch.lines[arguments[0] - 1][0]", wanted)
                times.append(answered - key)
                if page.js("return levelWatch.lines[levelWatch.lines.length - 1][1]").startswith(
                        ("I won", "Tie", "Congratulations")):
                    break
            answer_gap = page.js("return levelWatch.gap")
            page.open(f"gomoku-text.html?seed={SEED}&level={level}")
            page.js(WATCH)
            start = page.js("return performance.now()")
            page.key("a")
            page.until(lambda: any(line[1].startswith("Autoplay placed")
                                   for line in page.js("return levelWatch.lines")),
                       "the end of autoplay", timeout_s=AUTOPLAY_TIMEOUT_S)
            summary = [line for line in page.js("return levelWatch.lines") if line[1].startswith("Autoplay placed")][0]
            print(f"level {level}: {len(times)} moves, median {statistics.median(times):.0f} ms, "
                  f"slowest {max(times):.0f} ms, longest without a frame {answer_gap:.0f} ms; "
                  f"autoplay {(summary[0] - start) / 1000:.1f} s ({summary[1].split('.')[0]}), longest without "
                  f"a frame {page.js('return levelWatch.gap'):.0f} ms; WebAssembly memory {memory_mb(page):.0f} MB")
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
