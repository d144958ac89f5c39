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
import fcntl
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
from selenium.webdriver.common.by import By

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
    "End": ("End", "End", 35, "", 0),
    "PageUp": ("PageUp", "PageUp", 33, "", 0),
    "PageDown": ("PageDown", "PageDown", 34, "", 0),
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

    def end_headers(self):
        # Kept out of the browser's own cache, which would serve a file
        # the service worker failed to keep.
        if getattr(self.server, "no_store", False):
            self.send_header("Cache-Control", "no-store")
        super().end_headers()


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
    # The driver's port is picked free and bound by the driver a moment
    # later, so that tests started together could pick the same one: one
    # start at a time on the machine, and a start that still failed (a port
    # taken by another program) is tried again.
    lock_path = os.path.join(tempfile.gettempdir(), "gomoku-browser-test-driver.lock")
    for attempt in range(3):
        with open(lock_path, "a") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            try:
                return webdriver.Chrome(service=Service(driver), options=options)
            except WebDriverException:
                if attempt == 2:
                    raise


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

    def next_frames(self):
        """Returns once the page has run two more animation frames: a
        resize, a rotation or the full screen reaches the page's resize
        listener in the first, its ResizeObserver at the end of it, so the
        canvas has been laid out for it by the second."""
        self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            requestAnimationFrame(function() { requestAnimationFrame(function() { done(); }); });""")

    def frame(self):
        return self.js("""
            function rect(element) {
              var r = element.getBoundingClientRect();
              return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
            }
            var canvas = document.getElementById('screen');
            return {canvas: rect(canvas), room: rect(document.getElementById('stage')),
                    bar: rect(document.querySelector('.bar')), ratio: window.devicePixelRatio,
                    width: document.documentElement.clientWidth, height: document.documentElement.clientHeight,
                    pictureWidth: canvas.width, pictureHeight: canvas.height};""")

    def viewport(self, width, height, phone=False):
        """A window of the size, or a phone's screen with touch."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 3 if phone else 1,
                                     "mobile": phone})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": phone, "maxTouchPoints": 1})

    def tap(self, x, y, hold_s=0.05):
        point = {"x": x, "y": y}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        time.sleep(hold_s)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap_button(self, label, waits_after=1):
        """Taps the shown key button of that visible label, which must be a
        finger's size and must leave the focus where it was."""
        box = self.js("""
            var buttons = document.querySelectorAll('#keys button');
            for (var i = 0; i < buttons.length; ++i) {
              var r = buttons[i].getBoundingClientRect();
              if (buttons[i].textContent === arguments[0] && r.width > 0)
                return [r.left, r.top, r.width, r.height, buttons[i].getAttribute('aria-label')];
            }
            return null;""", label)
        if box is None:
            raise Failure(f"no {label} button is shown")
        if box[2] < 44 or box[3] < 44 or not box[4]:
            raise Failure(f"the {label} button is {box[2]} x {box[3]}, named {box[4]!r}")
        focused = self.js("return document.activeElement")
        before = self.waits()
        self.tap(box[0] + box[2] / 2, box[1] + box[3] / 2)
        self.until(lambda: self.waits() >= before + waits_after or self.ended(), f"the program to take {label}")
        # (Once the program has ended, the page's Play again takes it.)
        if not self.ended() and self.js("return document.activeElement") != focused:
            raise Failure(f"the {label} button took the focus")

    def shown_buttons(self):
        return self.js("return Array.prototype.filter.call(document.querySelectorAll('#keys button'),"
                       " function(b) { return b.getBoundingClientRect().width > 0; })"
                       ".map(function(b) { return b.textContent; })")

    def said(self):
        return self.js("return Array.prototype.map.call(document.getElementById('said').childNodes,"
                       " function(line) { return line.textContent; })")

    def says(self, expected, what):
        """The live region's lines are the last of what the reference said."""
        shown = [None]

        def matches():
            shown[0] = self.said()
            return len(shown[0]) == min(len(expected), 4) and shown[0] == expected[len(expected) - len(shown[0]):]

        try:
            self.until(matches, what, timeout_s=5)
        except Failure:
            raise Failure(f"{what}: the live region says {shown[0]}, expected the end of {expected}") from None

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

    def graphics(self, *actions, seed=SEED):
        """Every blink phase the headless backend shows after the actions,
        at the time of day the page's seed gives; what it would have said is
        kept in self.said."""
        out = os.path.join(self.work, "expected.ppm")
        run = subprocess.run([self.args.expected_picture, out, str(seed % 86400)] + list(actions), check=True,
                             capture_output=True, text=True)
        self.said = run.stdout.splitlines()
        return self.read_picture(out, 480)

    def text(self, *keys, seed=SEED, block_cursor=False):
        """Where the pointer is a finger the page's cursor is a block."""
        out = os.path.join(self.work, "console.pgm")
        shape = ["--block-cursor"] if block_cursor else []
        run = subprocess.run([self.args.expected_console, out, str(seed)] + shape + list(keys), check=True,
                             capture_output=True, text=True)
        self.said = run.stdout.splitlines()
        return self.read_picture(out, 400)


def check_page_frame(page):
    """The picture whole in the viewport and beside the page's controls, at
    a whole scale of device pixels while that fills at least 80 % of the
    room, else at the largest size the room takes; and nothing refused by
    the page's content policy or missing from the folder."""
    page.next_frames()
    frame = page.frame()
    box, room, bar = frame["canvas"], frame["room"], frame["bar"]
    if box["left"] < -0.01 or box["top"] < -0.01 or box["right"] > frame["width"] + 0.01 \
            or box["bottom"] > frame["height"] + 0.01:
        raise Failure(f"the canvas {box} is not whole in the viewport of {frame['width']} x {frame['height']}")
    if overlap(box, bar):
        raise Failure(f"the canvas {box} lies under the control bar {bar}")
    ratio = frame["ratio"]
    fit = min(room["width"] * ratio / frame["pictureWidth"], room["height"] * ratio / frame["pictureHeight"])
    scale = box["width"] * ratio / frame["pictureWidth"]
    whole = int(fit)
    if whole >= 1 and whole >= 0.8 * fit:
        # Layout rounds boxes to 1/64 of a CSS pixel.
        if abs(box["width"] * ratio - frame["pictureWidth"] * whole) > 0.5 \
                or abs(box["height"] * ratio - frame["pictureHeight"] * whole) > 0.5:
            raise Failure(f"the canvas is shown at scale {scale}, not the whole {whole} that fits")
    elif abs(box["width"] * ratio - frame["pictureWidth"] * fit) > 1 + 1e-6 \
            and abs(box["height"] * ratio - frame["pictureHeight"] * fit) > 1 + 1e-6:
        raise Failure(f"the canvas is shown at scale {scale}, not filling the room (scale {fit})")
    if page.js("return getComputedStyle(document.getElementById('screen')).imageRendering") != "pixelated":
        raise Failure("the canvas is not drawn in nearest pixels")
    errors = page.console_errors()
    if errors:
        raise Failure("the browser reported: " + "; ".join(errors))
    return frame


def size(box):
    return box["width"], box["height"]


def overlap(a, b):
    return a["left"] < b["right"] - 0.01 and b["left"] < a["right"] - 0.01 and \
        a["top"] < b["bottom"] - 0.01 and b["top"] < a["bottom"] - 0.01


CLICK_CELL = (182, 150)  # inside cell (10, 12)
# The held Right's key-downs each reach a program waiting for its next key.
HELD_RIGHT_MOVES = 13


def blank_console(block_cursor=False):
    """A cleared console: black, but for the cursor at the top left."""
    rows = []
    for y in range(400):
        cursor = "7" * 8 if y in (14, 15) or (block_cursor and y < 16) else "0" * 8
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
    before = page.waits()
    page.until(lambda: page.waits() >= before + GRAPHICS_WAITS_PER_KEY, "the program to take the held key")
    # Only the phases that show the cursor tell where it stands.
    unmoved = expected.graphics()
    page.shows([picture for picture in expected.graphics(*["key:004d"] * HELD_RIGHT_MOVES) if picture not in unmoved],
               "the cursor moved by the held Right alone, the unknown keys doing nothing")
    left, top = page.viewport_point(0, 0)
    right, bottom = page.viewport_point(639, 479)
    page.click_viewport(left - 5 if left >= 6 else left, bottom + 5 if left < 6 else top)  # beside the picture
    page.driver.set_window_size(700, 560)
    page.driver.set_window_size(1000, 800)
    # Hidden behind another tab and shown again: the page must have seen
    # both, and the program must have polled on after it, before the picture
    # is looked at (the marker that anything queued meanwhile was read).
    page.js("""
        window.seenHidden = null;
        document.addEventListener('visibilitychange', function() {
          if (document.hidden) window.seenHidden = {waits: Module.waits, shown: null};
          else if (window.seenHidden) window.seenHidden.shown = Module.waits;
        });""")
    original = page.driver.current_window_handle
    page.driver.switch_to.new_window("tab")
    page.until(lambda: page.driver.execute_script("return document.readyState") == "complete", "a new tab")
    page.driver.switch_to.window(original)
    page.until(lambda: page.js("return !!window.seenHidden"), "the page hidden behind the new tab")
    page.driver.switch_to.window(page.driver.window_handles[-1])
    page.driver.close()
    page.driver.switch_to.window(original)
    page.until(lambda: page.js("return !!window.seenHidden && window.seenHidden.shown !== null"), "the page shown again")
    shown_at = page.js("return window.seenHidden.shown")
    page.until(lambda: page.waits() >= shown_at + GRAPHICS_WAITS_PER_KEY, "the program to poll on once shown again")
    page.shows([picture for picture in expected.graphics(*["key:004d"] * HELD_RIGHT_MOVES) if picture not in unmoved],
               "nothing changed by the click beside the picture, the resize and the hidden tab")
    page.click(*CLICK_CELL)
    page.shows(expected.graphics(*["key:004d"] * HELD_RIGHT_MOVES, "click:%d,%d,1" % CLICK_CELL),
               "the game going on as if nothing had happened but the held key before the click")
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
    page.shows([blank_console()], "the console left cleared after Q")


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



# Viewports: a small and a large window, a phone upright and on its side.
VIEWPORTS = [(500, 280, False), (1920, 937, False), (390, 844, True), (844, 390, True)]


def layouts(page, expected):
    for name in ("gomoku.html", "gomoku-text.html"):
        for width, height, phone in VIEWPORTS:
            page.viewport(width, height, phone)
            page.open(f"{name}?seed={SEED}")
            frame = check_page_frame(page)
            fill = max(frame["canvas"]["width"] / frame["room"]["width"],
                       frame["canvas"]["height"] / frame["room"]["height"])
            if fill < 0.8:
                raise Failure(f"{name} at {width} x {height}: the picture fills {fill:.0%} of its room")
            print(f"{name} at {width} x {height}{' (phone)' if phone else ''}: picture "
                  f"{frame['canvas']['width']:.0f} x {frame['canvas']['height']:.0f}, {fill:.0%} of its room")
        # Turned on its side while playing: laid out again.
        page.viewport(390, 844, True)
        page.open(f"{name}?seed={SEED}")
        page.next_frames()
        upright = size(page.frame()["canvas"])
        page.viewport(844, 390, True)
        # (The box moves with the new viewport before it is sized for it.)
        page.until(lambda: size(page.frame()["canvas"]) != upright, "the picture laid out again after the rotation")
        check_page_frame(page)


def graphics_touch_keys(page, expected):
    page.viewport(390, 844, phone=True)
    page.open(f"gomoku.html?seed={SEED}")
    check_page_frame(page)

    def offers(labels, where):
        if page.shown_buttons() != labels:
            raise Failure(f"{where} the buttons shown are {page.shown_buttons()}, not {labels}")

    offers(["Autoplay", "Boss", "Quit"], "on the board")
    page.tap_button("Boss", BOSS_SCREEN_WAITS)
    page.shows(expected.graphics("key:62"), "the boss screen after Boss")
    offers(["Back", "End"], "on the boss screen")
    page.tap_button("Back", GRAPHICS_WAITS_PER_KEY + 1)
    page.shows(expected.graphics("key:62", "boss-key:0d"), "the game back after Back")
    page.tap_button("Autoplay", GRAPHICS_WAITS_PER_KEY)
    page.shows(expected.graphics("key:62", "boss-key:0d", "key:61"), "autoplay's result and the prompt after Autoplay")
    offers(["Yes", "No"], "at the prompt")
    page.tap_button("Yes", GRAPHICS_WAITS_PER_KEY)
    page.shows(expected.graphics("key:62", "boss-key:0d", "key:61", "key:79"), "a new game after Yes")
    offers(["Autoplay", "Boss", "Quit"], "in the new game")
    page.tap_button("Quit")
    if not page.ended():
        offers([], "on the credits")
    page.until(page.ended, "the page to say the game has ended after Quit")
    for first, then in (("Autoplay", "No"), ("Boss", "End")):
        page.open(f"gomoku.html?seed={SEED}")
        page.tap_button(first, GRAPHICS_WAITS_PER_KEY if first == "Autoplay" else BOSS_SCREEN_WAITS)
        page.tap_button(then)
        page.until(page.ended, f"the page to say the game has ended after {first} and {then}")


def text_touch_keys(page, expected):
    page.viewport(844, 390, phone=True)
    page.open(f"gomoku-text.html?seed={SEED}")
    check_page_frame(page)
    keys = []
    for label, code in (("\u2191", "0,72"), ("\u2192", "0,77"), ("\u2193", "0,80"), ("\u2190", "0,75"),
                        ("\u2196", "0,71"), ("\u2197", "0,73"), ("\u2198", "0,81"), ("\u2199", "0,79"),
                        ("\u23ce", "13")):
        page.tap_button(label)
        keys.append(code)
    page.shows(expected.text(*keys, block_cursor=True), "the stone moved there by the arrow buttons, placed by Enter, and the reply")
    page.tap_button("Auto")
    page.shows(expected.text(*keys, "97", block_cursor=True), "autoplay to the end of the game after Auto")
    page.tap_button("New")
    page.shows(expected.text(*keys, "97", "110", block_cursor=True), "a new game after New")
    page.tap_button("Quit")
    page.until(page.ended, "the page to say the game has ended after Quit")
    page.shows([blank_console(block_cursor=True)], "the console left cleared")


def desktop_keys_toggle(page, expected):
    page.open(f"gomoku-text.html?seed={SEED}")
    if page.shown_buttons():
        raise Failure("the key buttons are shown beside a mouse before they are asked for")
    page.driver.find_element("id", "show-keys").click()
    page.until(lambda: len(page.shown_buttons()) == 12, "the key buttons after Keys")
    check_page_frame(page)
    page.open(f"gomoku-text.html?seed={SEED}")
    if len(page.shown_buttons()) != 12:
        raise Failure("the key buttons are not shown again on the next page of the visit")
    page.text_keys("Enter")  # the keyboard still plays beside the buttons
    page.shows(expected.text("13"), "a stone placed from the keyboard")


def offline(page, expected):
    page.server.no_store = True
    for name in ("gomoku.html", "gomoku-text.html"):
        page.open(f"{name}?seed={SEED}")
        page.until(lambda: page.js("return !!navigator.serviceWorker.controller"), "the service worker to serve the page")
    # Every file of the folder in the worker's cache, and nothing in the browser's.
    cached = page.driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        caches.keys().then(function(names) { return caches.open(names[0]); })
              .then(function(cache) { return cache.keys(); })
              .then(function(requests) { done(requests.map(function(r) { return new URL(r.url).pathname; })); });""")
    folder = {"/"} | {"/" + name for name in os.listdir(page.site) if name != "sw.js"}
    if set(cached) != folder:
        raise Failure(f"the worker's cache lacks {sorted(folder - set(cached))} and has {sorted(set(cached) - folder)}")
    page.server.shutdown()
    page.server.server_close()
    page.open(f"gomoku.html?seed={SEED}")
    page.graphics_keys("Enter")
    page.shows(expected.graphics("key:0d"), "the graphics edition playing with no server")
    page.open(f"gomoku-text.html?seed={SEED}")
    page.text_keys("Enter")
    page.shows(expected.text("13"), "the text edition playing with no server")
    check_page_frame(page)


def offline_new_build(page, expected):
    """A new build's worker replaces the old cache at the next visit."""
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    with tempfile.TemporaryDirectory() as work:
        site = os.path.join(work, "site")
        shutil.copytree(page.site, site)
        server = serve(site)
        try:
            url = f"http://127.0.0.1:{server.server_address[1]}/gomoku.html?seed={SEED}"
            page.driver.get(url)
            page.until(lambda: page.js("return !!navigator.serviceWorker.controller"), "the service worker")
            first = page.js("return caches.keys()")
            with open(os.path.join(site, "style.css"), "a") as style:
                style.write("\n/* the next build */\n")
            subprocess.run(["cmake", f"-DSITE={site}", f"-DTEMPLATE={os.path.join(root, 'site', 'sw.js.in')}",
                            "-P", os.path.join(root, "make_worker.cmake")], check=True, capture_output=True)
            page.driver.get(url)  # the next visit; the browser looks for a new worker soon after

            def replaced():
                names = page.js("return caches.keys()")
                return len(names) == 1 and names != first
            page.until(replaced, "the new build's cache in place of the old one")
            style = page.js("return caches.match('style.css').then(function(r) { return r.text(); })")
            if "the next build" not in style:
                raise Failure("the new cache holds the old build's style.css")
            page.driver.get(url)
            page.until(lambda: page.js("return !!(window.Module && Module.firstPicture_ms)"), "a first picture")
            page.shows(expected.graphics(), "the new build's start screen")
        finally:
            server.shutdown()
            server.server_close()


# Past 2^53 a seed is no longer a JavaScript number; 2^64 - 1 is the largest
# the programs' --seed takes.
LARGE_SEEDS = (2 ** 53 + 1, 2 ** 64 - 1)
REFUSED_SEEDS = (str(2 ** 64), "9" * 300, "12abc", "-4", "")


def seed_from_the_address(page, expected):
    """Any seed --seed takes fixes the games as on the desktop; any other
    stops the page before the program starts, saying why in one line, and
    Play again opens the page without it."""
    for seed in LARGE_SEEDS:
        page.open(f"gomoku-text.html?seed={seed}")
        page.text_keys("Enter")
        page.shows(expected.text("13", seed=seed), f"the text edition's reply with seed {seed}")
        page.open(f"gomoku.html?seed={seed}")
        page.graphics_keys("Enter")
        page.shows(expected.graphics("key:0d", seed=seed), f"the graphics edition's reply with seed {seed}")
    for name in ("gomoku.html", "gomoku-text.html"):
        for seed in REFUSED_SEEDS:
            page.driver.get(f"{page.base}/{name}?seed={seed}")
            page.until(lambda: page.ended() and page.js("return !!Module.calledRun"), f"{name} to refuse seed={seed}")
            notice = page.js("return document.querySelector('#ended p').textContent")
            if "wants a whole number from 0 to 18446744073709551615" not in notice:
                raise Failure(f"{name}?seed={seed[:30]} says {notice!r}")
            errors = page.console_errors()
            if len(errors) != 1 or notice not in errors[0]:
                raise Failure(f"{name}?seed={seed[:30]}: the console says {errors}")
            if page.js("return !!Module.firstPicture_ms || !!Module.waits"):
                raise Failure(f"{name}?seed={seed[:30]}: the program started")
            if page.said()[-1:] != [notice]:
                raise Failure(f"{name}?seed={seed[:30]}: the live region says {page.said()}")
        print(f"{name}: {len(REFUSED_SEEDS)} seeds refused, the last with: {notice}")
        page.driver.find_element("id", "again").click()
        page.until(lambda: page.js("return location.search === '' && !!window.Module && !!Module.firstPicture_ms"),
                   f"{name} to start again without the seed after Play again")


def graphics_said(page, expected):
    page.open(f"gomoku.html?seed={SEED}")
    page.graphics_keys("Enter")
    page.shows(expected.graphics("key:0d"), "a stone and the reply")
    page.says(expected.said, "each stone with its side and cell")
    page.graphics_keys("a")
    page.shows(expected.graphics("key:0d", "key:61"), "autoplay's result and the prompt")
    page.says(expected.said, "autoplay's stones in one line, the result and the prompt")
    page.graphics_keys("y")
    page.graphics_keys("b", waits_after=BOSS_SCREEN_WAITS)
    page.shows(expected.graphics("key:0d", "key:61", "key:79", "key:62"), "the boss screen")
    page.says(expected.said, "a new game and the boss screen")
    page.key("Escape")
    page.until(page.ended, "the page to say the game has ended after Escape")
    if page.said()[-1] != "The game has ended.":
        raise Failure(f"the live region says {page.said()} at the end")


def text_said(page, expected):
    page.open(f"gomoku-text.html?seed={SEED}")
    page.text_keys("Enter")
    page.shows(expected.text("13"), "a stone and the reply")
    page.says(expected.said, "each stone with its side and cell")
    page.text_keys("a")
    page.shows(expected.text("13", "97"), "autoplay to the end of the game")
    page.says(expected.said, "autoplay's stones in one line and the result")


def graphics_autoplay_click(page, expected):
    """A click made while autoplay runs: the events are made at autoplay's
    summary, before the prompt shows the pointer, and handed to the page
    when the program next lets the browser run, as the browser hands over
    the input it held meanwhile."""
    page.open(f"gomoku.html?seed={SEED}")
    x, y = page.viewport_point(*CLICK_CELL)
    page.js("""
        var x = arguments[0], y = arguments[1], said = Module.onSay;
        Module.onSay = function(text) {
          said(text);
          if (Module.heldClick || text.indexOf('Autoplay') !== 0) return;
          var canvas = document.getElementById('screen');
          var made = ['pointerdown', 'pointerup'].map(function(type) {
            return new PointerEvent(type, {pointerId: 1, pointerType: 'mouse', isPrimary: true, clientX: x,
                                           clientY: y, button: 0, buttons: type === 'pointerdown' ? 1 : 0,
                                           bubbles: true, cancelable: true});
          });
          Module.heldClick = 'made';
          setTimeout(function() {
            made.forEach(function(event) { canvas.dispatchEvent(event); });
            Module.heldClick = 'delivered';
          }, 0);
        };""", x, y)
    page.graphics_keys("a")
    page.until(lambda: page.js("return Module.heldClick") == "delivered", "the click made during autoplay")
    before = page.waits()
    page.until(lambda: page.waits() >= before + GRAPHICS_WAITS_PER_KEY, "the prompt to go on waiting")
    page.shows(expected.graphics("key:61"), "the prompt still waiting after the click made during autoplay")
    page.click(*CLICK_CELL)
    page.shows(expected.graphics("key:61", "click:%d,%d,1" % CLICK_CELL), "a new game after a click at the prompt")

def saved_game(page, expected, name, play, program, computer=None, address=None):
    """Plays a game to its end on the page, saves it with the page's button
    and plays the download back through the engine with sgf_replay; the
    game names the computer as `computer` (the program, at level 0)."""
    computer = computer or program
    page.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": expected.work})
    page.open(address or f"{name}?seed={SEED}")
    offered = lambda: page.js("return !document.getElementById('save').hidden")
    if offered():
        raise Failure("Save this game is offered before any game was played")
    play()
    page.until(offered, "Save this game after the game", timeout_s=120)
    button = page.driver.find_element(By.ID, "save")
    if button.accessible_name != "Save this game":
        raise Failure(f"the button's accessible name is {button.accessible_name!r}")
    if button.size["width"] < 44 or button.size["height"] < 44:
        raise Failure(f"the button is {button.size['width']} x {button.size['height']}, smaller than 44 x 44")
    button.click()
    saved = []

    def downloaded():
        saved[:] = [f for f in os.listdir(expected.work) if f.endswith(".sgf")]
        return len(saved) == 1

    page.until(downloaded, "the saved game in the download folder")
    if not saved[0].startswith(program + "-"):
        raise Failure(f"the saved file is called {saved[0]}")
    if page.js("return document.activeElement && document.activeElement.id") == "save":
        raise Failure("the button kept the keyboard's focus")
    path = os.path.join(expected.work, saved[0])
    with open(path, encoding="utf-8") as record:
        text = record.read()
    for part in ("(;FF[4]GM[4]SZ[19]CA[UTF-8]AP[" + program + ":", f"PB[{computer}]PW[{computer}]RE["):
        if part not in text:
            raise Failure(f"the saved game has no {part}: {text[:200]}")
    replay = subprocess.run([expected.args.sgf_replay, path], capture_output=True, text=True)
    games = [line for line in replay.stdout.splitlines() if line.startswith("game ")]
    if replay.returncode != 0 or len(games) != 1:
        raise Failure(f"the saved game does not play back: {replay.stdout[:300]}")
    print(games[0])
    if page.console_errors():
        raise Failure(f"the console has errors: {page.console_errors()}")


def graphics_save(page, expected):
    saved_game(page, expected, "gomoku.html", lambda: page.key("a"), "gomoku")


def text_save(page, expected):
    saved_game(page, expected, "gomoku-text.html", lambda: page.text_keys("a"), "gomoku-text")
    # The keys go to the game again: N starts a new one.
    page.text_keys("n")


def levels(page, expected):
    """The landing page's chooser puts its level into the links and keeps it
    for the visit; a game page opened without ?level= plays at it, shows the
    same first picture as at level 0, and its bar's buttons start it again at
    another level, the seed kept; the saved game names the level."""
    page.driver.get(f"{page.base}/index.html")
    page.until(lambda: page.js("return typeof GomokuLevel === 'object'"), "the landing page's level")
    highest = page.js("return GomokuLevel.highest")
    values = page.js("return Array.prototype.map.call(document.getElementById('level-choice').options,"
                     " function(o) { return o.value; })")
    if highest < 1 or values != [str(level) for level in range(highest + 1)]:
        raise Failure(f"the chooser offers {values} with the highest level {highest}")
    page.js("var s = document.getElementById('level-choice'); s.value = arguments[0];"
            " s.dispatchEvent(new Event('change'));", str(highest))
    links = page.js("return Array.prototype.map.call(document.querySelectorAll('a[data-edition]'),"
                    " function(a) { return a.getAttribute('href'); })")
    if links != [f"gomoku.html?level={highest}", f"gomoku-text.html?level={highest}"]:
        raise Failure(f"the links to the editions are {links}")

    page.open(f"gomoku.html?seed={SEED}")
    if page.js("return Module.level") != highest:
        raise Failure(f"the graphics page plays at level {page.js('return Module.level')}, not the visit's {highest}")
    menu = page.driver.find_element(By.ID, "level-menu")
    if menu.text != f"Level {highest}" or menu.size["width"] < 44 or menu.size["height"] < 44:
        raise Failure(f"the bar's level button reads {menu.text!r}, {menu.size}")
    page.shows(expected.graphics(), "level 0's first picture at the highest level")
    page.driver.find_element(By.ID, "level-menu").click()
    page.until(lambda: page.js("return !document.getElementById('levels').hidden"), "the level buttons")
    buttons = page.driver.find_elements(By.CSS_SELECTOR, "#levels button")
    if [b.text for b in buttons] != [str(level) for level in range(highest + 1)]:
        raise Failure(f"the level buttons are {[b.text for b in buttons]}")
    if any(b.size["width"] < 44 or b.size["height"] < 44 or not b.accessible_name for b in buttons):
        raise Failure("a level button is smaller than 44 x 44 or has no name")
    buttons[1].click()
    page.until(lambda: page.driver.current_url.endswith(f"gomoku.html?seed={SEED}&level=1"),
               "the page started again at level 1, the seed kept")
    page.until(lambda: page.js("return !!(window.Module && Module.firstPicture_ms)"), "a first picture at level 1")
    if page.js("return Module.level") != 1 or page.js("return sessionStorage.getItem('gomoku-level')") != "1":
        raise Failure("level 1 is not the page's, nor the visit's")

    # The visit's level, 1, in the text edition's saved game.
    saved_game(page, expected, "gomoku-text.html", lambda: page.text_keys("a"), "gomoku-text",
               computer="gomoku-text level 1")
    # The address's level wins over the one stored for the visit, and holds for it.
    page.open(f"gomoku.html?seed={SEED}&level=2")
    if page.js("return Module.level") != 2 or page.js("return sessionStorage.getItem('gomoku-level')") != "2":
        raise Failure(f"?level=2 with level 1 stored for the visit gave level {page.js('return Module.level')}")
    bar = page.js("return document.getElementById('status').textContent")
    if "Level 2" not in bar:
        raise Failure(f"the bar says {bar!r} at level 2")
    # A level the page does not play is no level: the visit's holds, and the
    # page says so in one line, as it says a refused seed.
    for given in (str(highest + 1), "x", ""):
        page.open(f"gomoku-text.html?seed={SEED}&level={given}")
        if page.js("return Module.level") != 2:
            raise Failure(f"?level={given} gave level {page.js('return Module.level')}")
        line = f"The address's level= wants a whole number from 0 to {highest}, not '{given}': level 2 is played."
        errors = page.console_errors()
        if len(errors) != 1 or line not in errors[0]:
            raise Failure(f"?level={given}: the console says {errors}")
        if line not in page.said() or line not in page.js("return document.getElementById('status').textContent"):
            raise Failure(f"?level={given}: the live region says {page.said()}, and the bar does not say it")
    print(f"refused levels said: {line}")


CASES = {
    "levels": levels,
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
    "graphics-save": graphics_save,
    "text-save": text_save,
    "engine-signature": engine_signature,
    "layouts": layouts,
    "graphics-touch-keys": graphics_touch_keys,
    "text-touch-keys": text_touch_keys,
    "desktop-keys-toggle": desktop_keys_toggle,
    "offline": offline,
    "offline-new-build": offline_new_build,
    "graphics-said": graphics_said,
    "text-said": text_said,
    "graphics-autoplay-click": graphics_autoplay_click,
    "seed-from-the-address": seed_from_the_address,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--site", required=True)
    parser.add_argument("--expected-picture", required=True)
    parser.add_argument("--expected-console", required=True)
    parser.add_argument("--engine-signature", required=True)
    parser.add_argument("--sgf-replay")
    args = parser.parse_args()
    server = serve(args.site)
    driver = start_browser()
    try:
        with tempfile.TemporaryDirectory() as work:
            page = Page(driver, f"http://127.0.0.1:{server.server_address[1]}")
            page.server = server
            page.site = args.site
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
