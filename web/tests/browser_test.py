#!/usr/bin/python3
"""Plays the page folder in headless Chromium and compares what its canvas
shows with what the headless backend (graphics edition) or the in-memory
console (text edition) shows for the same input and seed.

  browser_test.py CASE --site DIR --expected-picture TOOL --expected-console TOOL
                  --engine-signature TOOL

Run with Debian's /usr/bin/python3, which sees python3-selenium. Keys go
through the DevTools key events (chromedriver cannot send Num Lock states),
clicks through chromedriver's pointer actions, in viewport coordinates.
"""

import argparse
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton

SEED = 4321
STANDARD_PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
PICTURE_TIMEOUT_S = 15
# Waits the graphics edition goes through after a key before the next: more
# than one 0.1 s poll of 10 ms waits, so the key has been read and acted on
# (keys typed ahead of the main loop are dropped, as on the desktop).
GRAPHICS_WAITS_PER_KEY = 25
# The boss screen sleeps until a key comes: the click that opens it is
# taken once the program has waited again (the screen itself is looked for
# in the canvas); the boss screen reads no other input.
BOSS_SCREEN_WAITS = 1

# name: (key, code, windowsVirtualKeyCode, text, location); location 3 is the keypad.
KEYS = {
    "Up": ("ArrowUp", "ArrowUp", 38, "", 0),
    "Down": ("ArrowDown", "ArrowDown", 40, "", 0),
    "Left": ("ArrowLeft", "ArrowLeft", 37, "", 0),
    "Right": ("ArrowRight", "ArrowRight", 39, "", 0),
    "Home": ("Home", "Home", 36, "", 0),
    "Enter": ("Enter", "Enter", 13, "\r", 0),
    "Space": (" ", "Space", 32, " ", 0),
    "Escape": ("Escape", "Escape", 27, "", 0),
    "ScrollLock": ("ScrollLock", "ScrollLock", 145, "", 0),
    "F13": ("F13", "F13", 124, "", 0),
    "Lang1": ("HangulMode", "Lang1", 21, "", 0),
    # The keypad with Num Lock off gives the cursor keys printed on it...
    "KP8-off": ("ArrowUp", "Numpad8", 38, "", 3),
    "KP7-off": ("Home", "Numpad7", 36, "", 3),
    # ...and with Num Lock on its digits.
    "KP9-on": ("9", "Numpad9", 105, "9", 3),
}
for letter in "abcnqy":
    KEYS[letter] = (letter, "Key" + letter.upper(), ord(letter.upper()), letter, 0)
CTRL = 2


class Failure(Exception):
    pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser():
    options = Options()
    # Browsers live elsewhere than Debian's on other machines: PATH, or a setting.
    options.binary_location = os.environ.get("CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"
    options.add_argument("--headless=new")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_argument("--window-size=1000,800")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = os.environ.get("CHROMEDRIVER") or shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver), options=options)


class Page:
    def __init__(self, driver, base):
        self.driver = driver
        self.base = base

    def open(self, name):
        self.driver.get(f"{self.base}/{name}")
        self.until(lambda: self.js("return !!(window.Module && Module.firstPicture_ms)"), "a first picture")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def until(self, test, what, timeout_s=PICTURE_TIMEOUT_S):
        deadline = time.monotonic() + timeout_s
        while not test():
            if time.monotonic() > deadline:
                raise Failure(f"timed out waiting for {what}")
            time.sleep(0.05)

    def waits(self):
        return self.js("return Module.waits || 0")

    def key(self, name, modifiers=0, repeat=False, up=True):
        key, code, virtual, text, location = KEYS[name]
        event = {"key": key, "code": code, "windowsVirtualKeyCode": virtual, "nativeVirtualKeyCode": virtual,
                 "modifiers": modifiers, "location": location, "autoRepeat": repeat}
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                    dict(event, type="keyDown" if text and not modifiers else "rawKeyDown",
                                         text="" if modifiers else text))
        if up:
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def graphics_keys(self, *names, waits_after=GRAPHICS_WAITS_PER_KEY):
        for name in names:
            before = self.waits()
            self.key(name)
            self.until(lambda: self.waits() >= before + waits_after, f"the program to take {name}")

    def text_keys(self, *names, modifiers=0):
        for name in names:
            before = self.waits()
            self.key(name, modifiers)
            self.until(lambda: self.waits() > before, f"the program to take {name}")

    def viewport_point(self, x_px, y_px):
        box = self.js("var r = document.getElementById('screen').getBoundingClientRect();"
                      "var c = document.getElementById('screen');"
                      "return [r.left, r.top, r.width / c.width, r.height / c.height];")
        return box[0] + (x_px + 0.5) * box[2], box[1] + (y_px + 0.5) * box[3]

    def click_viewport(self, x, y, button=MouseButton.LEFT):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.pointer_action.pointer_down(button)
        actions.pointer_action.pause(0.05)
        actions.pointer_action.pointer_up(button)
        actions.perform()

    def click(self, x_px, y_px, button=MouseButton.LEFT, waits_after=GRAPHICS_WAITS_PER_KEY):
        before = self.waits()
        self.click_viewport(*self.viewport_point(x_px, y_px), button)
        self.until(lambda: self.waits() >= before + waits_after, "the program to take the click")

    def canvas(self):
        """The canvas as one character per pixel: the standard palette's
        colour number in hexadecimal, 'x' for a colour not in it."""
        return self.js("""
            var palette = arguments[0];
            var canvas = document.getElementById('screen');
            var data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            var digits = new Array(data.length / 4);
            for (var i = 0, p = 0; i < data.length; i += 4, ++p) {
              var rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
              var n = palette.indexOf(rgb);
              digits[p] = n < 0 ? 'x' : n.toString(16);
            }
            return [canvas.width, canvas.height, digits.join('')];""", STANDARD_PALETTE)

    def shows(self, pictures, what):
        seen = [None]

        def matches():
            seen[0] = self.canvas()
            return seen[0][2] in pictures

        try:
            self.until(matches, what)
        except Failure:
            width, height, shown = seen[0]
            expected = pictures[0]
            if len(shown) != len(expected):
                raise Failure(f"{what}: the canvas is {width} x {height}, "
                              f"expected {len(expected) // 640} rows of 640") from None
            differing = [i for i in range(len(shown)) if shown[i] != expected[i]]
            xs = [i % width for i in differing]
            ys = [i // width for i in differing]
            raise Failure(f"{what}: {len(differing)} pixels differ, within ({min(xs)}, {min(ys)}) - "
                          f"({max(xs)}, {max(ys)})") from None

    def ended(self):
        return self.js("return !document.getElementById('ended').hidden")

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


class Expected:
    def __init__(self, args, work):
        self.args = args
        self.work = work

    def read_picture(self, path, height):
        """A PGM of colour numbers, or a PPM of colours taken as the standard
        palette's numbers; pictures stacked in it are split."""
        with open(path, "rb") as picture:
            data = picture.read()
        header_end = 0
        for _ in range(3):
            header_end = data.index(b"\n", header_end) + 1
        pixels = data[header_end:]
        if data.startswith(b"P6"):
            number = {rgb: n for n, rgb in enumerate(STANDARD_PALETTE)}
            text = "".join("0123456789abcdef"[number[(pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]]]
                           for i in range(0, len(pixels), 3))
        else:
            text = "".join("0123456789abcdef"[value] for value in pixels)
        size = 640 * height
        return [text[at:at + size] for at in range(0, len(text), size)]

    def graphics(self, *actions):
        """Every blink phase the headless backend shows after the actions."""
        out = os.path.join(self.work, "expected.ppm")
        subprocess.run([self.args.expected_picture, out, str(SEED)] + list(actions), check=True)
        return self.read_picture(out, 480)

    def text(self, *keys):
        out = os.path.join(self.work, "console.pgm")
        subprocess.run([self.args.expected_console, out, str(SEED)] + list(keys), check=True)
        return self.read_picture(out, 400)


def check_page_frame(page):
    """The picture at a whole scale of device pixels, and nothing refused
    by the page's content policy or missing from the folder."""
    ratio, width, height, css_width, css_height = page.js(
        "var c = document.getElementById('screen');"
        "return [window.devicePixelRatio, c.width, c.height, c.getBoundingClientRect().width,"
        " c.getBoundingClientRect().height];")
    scale = css_width * ratio / width
    if abs(scale - round(scale)) > 1e-6 or round(scale) < 1 or abs(css_height * ratio / height - scale) > 1e-6:
        raise Failure(f"the canvas is shown at scale {scale}, not a whole one")
    errors = page.console_errors()
    if errors:
        raise Failure("the browser reported: " + "; ".join(errors))


CLICK_CELL = (182, 150)  # inside cell (10, 12)


def blank_console():
    """A cleared console: black, but for the cursor at the top left."""
    rows = []
    for y in range(400):
        cursor = "7" * 8 if y in (14, 15) else "0" * 8
        rows.append(cursor + "0" * 632)
    return "".join(rows)


def graphics_start(page, expected):
    page.open(f"gomoku.html?seed={SEED}")
    page.shows(expected.graphics(), "the start screen")
    check_page_frame(page)


def graphics_keys(page, expected):
    page.open(f"gomoku.html?seed={SEED}")
    page.graphics_keys("Up", "Up", "Right", "KP8-off", "KP9-on", "Enter")
    page.shows(expected.graphics("key:0048", "key:0048", "key:004d", "key:0048", "key:39", "key:0d"),
               "the cross moved there by cursor keys and the keypad, and the program's reply")
    page.graphics_keys("Space")
    page.shows(expected.graphics("key:0048", "key:0048", "key:004d", "key:0048", "key:39", "key:0d", "key:20"),
               "Space on the program's own stone: nothing placed")


def graphics_click(page, expected):
    page.open(f"gomoku.html?seed={SEED}")
    page.click(*CLICK_CELL)
    page.shows(expected.graphics("click:%d,%d,1" % CLICK_CELL), "the cross on the clicked cell and the reply")


def graphics_cyrillic(page, expected):
    page.open(f"gomoku.html?seed={SEED}")
    page.driver.find_element("id", "cyrillic").click()
    page.graphics_keys("a", "b")  # Cyrillic letters: no autoplay, no boss screen
    page.graphics_keys("ScrollLock")  # the Latin layout again
    page.graphics_keys("Enter")
    page.shows(expected.graphics("key:0d"), "only Enter acting while the letters were Cyrillic")


def graphics_touch(page, expected):
    page.open(f"gomoku.html?seed={SEED}")
    page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    x, y = page.viewport_point(*CLICK_CELL)

    def touch(hold_s, waits_after=GRAPHICS_WAITS_PER_KEY):
        before = page.waits()
        point = {"x": x, "y": y}
        page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        time.sleep(hold_s)
        page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        page.until(lambda: page.waits() >= before + waits_after, "the program to take the touch")

    touch(0.05)
    page.shows(expected.graphics("click:%d,%d,1" % CLICK_CELL), "a tap acting as a left click")
    touch(1.0, BOSS_SCREEN_WAITS)
    page.shows(expected.graphics("click:%d,%d,1" % CLICK_CELL, "click:%d,%d,2" % CLICK_CELL),
               "a long press acting as a right click: the boss screen")


def graphics_boss(page, expected):
    page.open(f"gomoku.html?seed={SEED}")
    page.click(*CLICK_CELL, button=MouseButton.RIGHT, waits_after=BOSS_SCREEN_WAITS)
    page.shows(expected.graphics("click:%d,%d,2" % CLICK_CELL), "the boss screen after a right click")
    before = page.waits()
    page.key("Enter")
    page.until(lambda: page.waits() > before + GRAPHICS_WAITS_PER_KEY, "the program to take Enter")
    page.shows(expected.graphics("click:%d,%d,2" % CLICK_CELL, "boss-key:0d"), "the game back after Enter")
    page.graphics_keys("b", waits_after=BOSS_SCREEN_WAITS)
    page.key("Escape")
    page.until(page.ended, "the page to say the game has ended after Escape")


def graphics_prompt(page, expected):
    page.open(f"gomoku.html?seed={SEED}")
    page.graphics_keys("a")
    page.shows(expected.graphics("key:61"), "autoplay's result and the prompt")
    page.key("n")
    page.until(page.ended, "the page to say the game has ended after N")
    page.shows(["0" * 640 * 400], "the blank text screen the program switched back to at its end")
    if page.js("return document.activeElement.id") != "again":
        raise Failure("the button to play again does not have the focus")
    page.driver.find_element("id", "again").click()
    page.until(lambda: page.js("return document.readyState === 'complete' && !!window.Module"
                               " && !!Module.firstPicture_ms"), "the page to start again")
    page.shows(expected.graphics(), "a new start after Play again")


def graphics_bad_input(page, expected):
    page.open(f"gomoku.html?seed={SEED}")
    page.graphics_keys("F13", "Lang1")
    for _ in range(12):  # Right held down
        page.key("Right", repeat=True, up=False)
    page.key("Right")
    left, top = page.viewport_point(0, 0)
    right, bottom = page.viewport_point(639, 479)
    page.click_viewport(left - 5 if left >= 6 else left, bottom + 5 if left < 6 else top)  # beside the picture
    page.driver.set_window_size(700, 560)
    page.driver.set_window_size(1000, 800)
    original = page.driver.current_window_handle
    page.driver.switch_to.new_window("tab")
    page.until(lambda: page.driver.execute_script("return document.readyState") == "complete", "a new tab")
    time.sleep(1)
    page.driver.close()
    page.driver.switch_to.window(original)
    page.click(*CLICK_CELL)
    page.shows(expected.graphics("click:%d,%d,1" % CLICK_CELL),
               "the game going on as if nothing had happened before the click")
    check_page_frame(page)


def graphics_fullscreen(page, expected):
    page.open(f"gomoku.html?seed={SEED}")
    alt = 1

    def alt_enter():
        before = page.waits()
        page.key("Enter", modifiers=alt)
        page.until(lambda: page.waits() >= before + GRAPHICS_WAITS_PER_KEY, "the program to go on after Alt+Enter")

    alt_enter()
    page.until(lambda: page.js("return !!document.fullscreenElement"), "the full screen after Alt+Enter")
    check_page_frame(page)
    alt_enter()
    page.until(lambda: page.js("return !document.fullscreenElement"), "the window again after Alt+Enter")
    page.shows(expected.graphics(), "the start screen: Alt+Enter is no Enter for the game")


def text_start(page, expected):
    page.open(f"gomoku-text.html?seed={SEED}")
    page.shows(expected.text(), "the text edition's first screen")
    check_page_frame(page)


def text_game(page, expected):
    page.open(f"gomoku-text.html?seed={SEED}")
    page.text_keys("Up", "Right", "KP7-off", "KP9-on", "Enter")
    keys = ["0,72", "0,77", "0,71", "57", "13"]
    page.shows(expected.text(*keys), "the stone moved there by cursor keys and the keypad, and the reply")
    page.text_keys("a")
    page.shows(expected.text(*keys, "97"), "autoplay to the end of the game")
    page.text_keys("n", "Space")
    page.shows(expected.text(*keys, "97", "110", "32"), "a new game and a stone placed with Space")


def text_quit(page, expected):
    page.open(f"gomoku-text.html?seed={SEED}")
    page.text_keys("Down", "Enter")
    page.shows(expected.text("0,80", "13"), "a move and its reply")
    page.key("c", modifiers=CTRL)
    page.until(page.ended, "the page to say the game has ended after Ctrl-C")
    page.shows([blank_console()], "the console left cleared")
    page.open(f"gomoku-text.html?seed={SEED}")
    page.key("q")
    page.until(page.ended, "the page to say the game has ended after Q")


def engine_signature(page, expected):
    native = subprocess.run([expected.args.engine_signature], check=True, capture_output=True,
                            text=True).stdout.strip()
    page.driver.get(f"{page.base}/engine-check.html")
    shown = [None]

    def printed():
        shown[0] = page.js("return document.getElementById('signature').textContent")
        return shown[0] != "playing..."

    page.until(printed, "the signature", timeout_s=60)
    if shown[0] != native:
        raise Failure(f"the browser's engine signature is {shown[0]}, the desktop's {native}")
    print(f"signature {shown[0]} in both")


CASES = {
    "graphics-start": graphics_start,
    "graphics-keys": graphics_keys,
    "graphics-click": graphics_click,
    "graphics-cyrillic": graphics_cyrillic,
    "graphics-touch": graphics_touch,
    "graphics-boss": graphics_boss,
    "graphics-prompt": graphics_prompt,
    "graphics-bad-input": graphics_bad_input,
    "graphics-fullscreen": graphics_fullscreen,
    "text-start": text_start,
    "text-game": text_game,
    "text-quit": text_quit,
    "engine-signature": engine_signature,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--site", required=True)
    parser.add_argument("--expected-picture", required=True)
    parser.add_argument("--expected-console", required=True)
    parser.add_argument("--engine-signature", required=True)
    args = parser.parse_args()
    server = serve(args.site)
    driver = start_browser()
    try:
        with tempfile.TemporaryDirectory() as work:
            page = Page(driver, f"http://127.0.0.1:{server.server_address[1]}")
            CASES[args.case](page, Expected(args, work))
    except (Failure, WebDriverException, subprocess.CalledProcessError) as error:
        print(f"FAIL ({args.case}): {error}", file=sys.stderr)
        return 1
    finally:
        driver.quit()
        server.shutdown()
    print(f"ok ({args.case})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
