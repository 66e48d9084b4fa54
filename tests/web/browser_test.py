#!/usr/bin/python3
"""The web build played in Debian's headless chromium, driven through the
DevTools protocol: the page loads without a console error, draws the menu's
first frame as the desktop build does on every screen shape, a touch on the
play button opens the game, a colour press speaks in both languages, the
chosen language survives a reload, a second visit plays with the network
gone, and no finger zooms or scrolls the page.

usage: browser_test.py SITE TOYPHONE   (the site of scripts/web, the desktop
program whose headless screenshot is the reference)

Every test opens its own browser with a fresh profile. Touches go in as the
touch screen's events, at the points of the view that the game's scripts
name (window.toyphone.tapPoint), so they take the page's whole road."""
import base64
import io
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.request
from pathlib import Path

import websocket
from PIL import Image, ImageChops, ImageStat

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "web"))
import serve  # noqa: E402

SITE = TOYPHONE = None
VIEW_WIDTH, VIEW_HEIGHT = 720, 1280
# Real time in a real browser: long enough for a slow machine, short enough
# to fail a broken page soon.
WAIT_MS = 20000
PRESS_GAP_MS = 1200  # the game takes one press a second
MENU_READY_MS = 1600
FIGURES = {}


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """The site on a port of its own, stopped when a test cuts the network."""

    def __init__(self):
        self.port = free_port()
        self.httpd = serve.serve(SITE, self.port)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None


class Browser:
    """Headless chromium with a fresh profile and one page, spoken to over
    the DevTools protocol."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="toyphone-chromium-")
        flags = [
            "--headless", "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-extensions", "--mute-audio",
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            f"--user-data-dir={self.profile}", "--remote-debugging-port=0", "about:blank",
        ]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # chromium's sandbox refuses to run as root
        self.process = subprocess.Popen(["chromium", *flags], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = Path(self.profile) / "DevToolsActivePort"
        deadline = time.monotonic() + 30
        while not port_file.exists() or not port_file.read_text().strip():
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("chromium did not start")
            time.sleep(0.05)
        port = port_file.read_text().split()[0]
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(p for p in pages if p["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60, suppress_origin=True)
        self.next_id = 0
        self.errors = []
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(f"{domain}.enable")

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def _note(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            self.errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.errors.append(details.get("exception", {}).get("description", details.get("text", "")))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.errors.append(params["entry"]["text"] + " " + params["entry"].get("url", ""))

    def call(self, method, **params):
        self.next_id += 1
        ask = self.next_id
        self.socket.send(json.dumps({"id": ask, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == ask:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._note(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, condition, what, ms=WAIT_MS):
        """Waits in the page until the expression holds; fails naming `what`."""
        held = self.evaluate(
            f"""new Promise((done) => {{
                  const end = performance.now() + {ms};
                  const check = () => {{
                    let value = false;
                    try {{ value = ({condition}); }} catch (e) {{}}
                    if (value || performance.now() > end) done(Boolean(value)); else setTimeout(check, 20);
                  }};
                  check();
                }})""")
        if not held:
            raise AssertionError(f"never happened: {what}")

    def pause(self, ms):
        self.evaluate(f"new Promise((done) => setTimeout(done, {ms}))")

    def screen(self, width, height, ratio):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.width, self.height = width, height

    def open(self, url):
        self.call("Page.navigate", url=url)
        self.wait_for("window.toyphone && window.toyphone.ready", f"the first frame of {url}")

    def view_to_page(self, x, y):
        scale = min(self.width / VIEW_WIDTH, self.height / VIEW_HEIGHT)
        return ((self.width - VIEW_WIDTH * scale) / 2 + x * scale, (self.height - VIEW_HEIGHT * scale) / 2 + y * scale)

    def touch(self, *points):
        """Fingers down at page points together, then up together."""
        fingers = [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=fingers)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def tap(self, name):
        """A finger on the object that a script's "tap NAME" presses."""
        self.wait_for(f"toyphone.tapPoint({json.dumps(name)}) !== ''", f"{name} on screen")
        x, y = map(float, self.evaluate(f"toyphone.tapPoint({json.dumps(name)})").split())
        self.touch(self.view_to_page(x, y))

    def audio_log(self):
        lines = self.evaluate("toyphone.audioLog()").splitlines()
        return [dict(zip(lines[0].split("\t"), line.split("\t"))) for line in lines[1:]]

    def wait_for_clip(self, clip, what):
        self.wait_for(f"toyphone.audioLog().split('\\n').some((l) => l.split('\\t')[3] === {json.dumps(clip)})", what)

    def first_frame(self):
        data = self.evaluate("toyphone.firstFrame")
        return Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGB")


def desktop_first_frame(folder):
    shot = Path(folder) / "menu.png"
    subprocess.run([TOYPHONE, "--headless", "--seconds", "0.1", "--screenshot", f"0={shot}", "--lang", "en",
                    "--seed", "1", "--prefs-dir", str(Path(folder) / "prefs")], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return Image.open(shot).convert("RGB")


def difference(a, b):
    """Mean difference of two pictures of the view, per channel out of 255,
    after both are brought down to 90 x 160 (scaling and smoothing differ)."""
    small = (90, 160)
    a, b = a.resize(small, Image.BOX), b.resize(small, Image.BOX)
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


class WebBuild(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.folder = tempfile.mkdtemp(prefix="toyphone-web-test-")
        cls.desktop = desktop_first_frame(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.browser = Browser()
        self.browser.screen(360, 640, 2)
        self.site = f"http://127.0.0.1:{self.server.port}/"

    def tearDown(self):
        self.browser.close()

    def play(self):
        # The menu's buttons come in during its first second and a half.
        self.browser.wait_for(f"performance.now() - toyphone.firstFrameMs > {MENU_READY_MS}", "the menu settled")
        self.browser.tap("PlayButton")
        self.browser.wait_for_clip("music/Level_instrument", "the game screen's first level music")

    def test_loads_without_a_console_error_and_draws_the_menu(self):
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        timing = self.browser.evaluate(
            "({load: performance.getEntriesByType('navigation')[0].loadEventEnd, first: toyphone.firstFrameMs})")
        FIGURES["page load (ms)"] = round(timing["load"])
        FIGURES["first menu frame (ms)"] = round(timing["first"])
        frame = self.browser.first_frame()
        self.assertEqual(frame.size, (720, 1280), "the canvas has the screen's device pixels")
        self.assertLess(difference(frame, self.desktop), 6, "the first frame is the desktop's")
        self.browser.pause(500)
        self.assertEqual(self.browser.errors, [])

    def test_every_screen_shape_shows_the_whole_phone_undistorted(self):
        shapes = {"9:16 phone at 2x": (360, 640, 2), "9:19.5 phone at 3x": (393, 852, 3),
                  "9:21 phone at 2x": (360, 840, 2), "3:4 tablet at 2x": (768, 1024, 2)}
        for name, (width, height, ratio) in shapes.items():
            with self.subTest(name):
                self.browser.screen(width, height, ratio)
                self.browser.open(self.site + f"?lang=en&seed=1&log=1&shape={width}x{height}")
                frame = self.browser.first_frame()
                self.assertEqual(frame.size, (width * ratio, height * ratio), "sharp: one pixel per device pixel")
                left, top = (v * ratio for v in self.browser.view_to_page(0, 0))
                right, bottom = (v * ratio for v in self.browser.view_to_page(VIEW_WIDTH, VIEW_HEIGHT))
                view = frame.crop((round(left), round(top), round(right), round(bottom)))
                self.assertLess(difference(view, self.desktop), 6)

    def test_a_touch_on_play_opens_the_game_and_starts_the_sound(self):
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        self.assertEqual(self.browser.evaluate("Module.SDL2.audioContext.state"), "suspended")
        self.play()
        self.browser.wait_for("Module.SDL2.audioContext.state === 'running'", "the sound resumed by the touch")
        # The frames of the game screen, as the page's animation frames come.
        FIGURES["game screen frame (ms)"] = self.browser.evaluate(
            """new Promise((done) => { const times = [];
                 const step = (t) => { times.push(t); if (times.length < 121) requestAnimationFrame(step);
                   else done(Math.round((times[120] - times[0]) / 120 * 10) / 10); };
                 requestAnimationFrame(step); })""")
        self.assertEqual(self.browser.errors, [])

    def test_a_colour_press_is_named_in_both_languages(self):
        for lang, folder in (("en", "ENG"), ("ru", "RUS")):
            with self.subTest(lang):
                self.browser.call("Storage.clearDataForOrigin", origin=self.site.rstrip("/"), storageTypes="all")
                self.browser.open(self.site + f"?lang={lang}&seed=1&log=1")
                self.play()
                self.browser.pause(PRESS_GAP_MS)
                self.browser.tap("ArrowRight")
                self.browser.pause(PRESS_GAP_MS)
                self.browser.tap("ColorPanel/Button4")
                self.browser.wait_for_clip(f"Voices/{folder}/05", f"red, in {lang}")

    def test_the_chosen_language_survives_a_reload(self):
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        self.play()
        for name in ("SettingsButton", "LangSwitch", "SettingsCloseButton"):
            self.browser.pause(PRESS_GAP_MS)
            self.browser.tap(name)
        self.browser.pause(PRESS_GAP_MS)
        # The browser says English still: the stored choice must win.
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        self.play()
        self.browser.pause(PRESS_GAP_MS)
        self.browser.tap("InstrumentPanel/Button0")
        self.browser.wait_for_clip("Voices/RUS/20", "the drum named in Russian")

    def test_a_second_visit_plays_with_the_network_gone(self):
        own = Server()  # stopped below; the other tests keep the class's
        try:
            page = f"http://127.0.0.1:{own.port}/?lang=en&seed=1&log=1"
            self.browser.open(page)
            # The worker is active once it has cached every file.
            self.browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
        finally:
            own.stop()
        self.browser.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                          uploadThroughput=-1)
        self.browser.errors.clear()
        self.browser.open(page)
        self.play()
        self.assertEqual(self.browser.errors, [])

    def test_no_finger_zooms_or_scrolls_the_page(self):
        self.browser.screen(393, 852, 3)
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        b = self.browser
        # A pinch, a swipe up and a double tap on the phone.
        b.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": 180, "y": 400, "id": 0},
                                                                          {"x": 210, "y": 430, "id": 1}])
        for step in range(1, 6):
            b.call("Input.dispatchTouchEvent", type="touchMove",
                   touchPoints=[{"x": 180 - 20 * step, "y": 400 - 20 * step, "id": 0},
                                {"x": 210 + 20 * step, "y": 430 + 20 * step, "id": 1}])
        b.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        b.call("Input.synthesizeScrollGesture", x=200, y=600, yDistance=-400, gestureSourceType="touch")
        b.call("Input.synthesizeTapGesture", x=200, y=300, tapCount=2, gestureSourceType="touch")
        b.pause(300)
        state = b.evaluate("""({scale: visualViewport.scale, x: scrollX, y: scrollY,
                                 page: document.scrollingElement.scrollTop, selected: String(getSelection()),
                                 action: getComputedStyle(document.getElementById('canvas')).touchAction})""")
        self.assertEqual(state, {"scale": 1, "x": 0, "y": 0, "page": 0, "selected": "", "action": "none"})


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        sys.exit(2)
    SITE, TOYPHONE = sys.argv[1], sys.argv[2]
    program = unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]], exit=False)
    if FIGURES:
        print("web figures: " + ", ".join(f"{k} {v}" for k, v in FIGURES.items()))
    sys.exit(0 if program.result.wasSuccessful() else 1)
