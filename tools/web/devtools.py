"""The web build's site in Debian's headless chromium, driven through the
DevTools protocol with Debian's websocket client (no browser is downloaded):
a server for the site, and a browser with a fresh profile and one page that
the tests and the screenshot tool drive. Touches go in as the touch
screen's events, at the points of the view that the game's scripts name
(window.toyphone.tapPoint, with ?log=1), so they take the page's whole road."""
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
import urllib.request
from pathlib import Path

import websocket
from PIL import Image

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import serve  # noqa: E402

VIEW_WIDTH, VIEW_HEIGHT = 720, 1280
# Real time in a real browser: long enough for a slow machine, short enough
# to fail a broken page soon.
WAIT_MS = 20000


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """The site on a port of its own, in a thread, until stopped; gzipped
    where the browser accepts it when `compress`. The files named in
    `held_back` are answered only once `let_through` is called."""

    def __init__(self, site, compress=False, held_back=()):
        self.port = free_port()
        self.gate = threading.Event()
        self.httpd = serve.serve(site, self.port, compress, (set(held_back), self.gate) if held_back else None)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def let_through(self):
        self.gate.set()

    def stop(self):
        self.gate.set()  # no answer waits for ever
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None


class Browser:
    """Headless chromium with a fresh profile and one page, spoken to over
    the DevTools protocol; `extra` flags come on top of the tests' own."""

    def __init__(self, extra=()):
        self.profile = tempfile.mkdtemp(prefix="toyphone-chromium-")
        # A full-screen window takes the headless screen's size (800 x 600
        # unless told), and touches outside that window can't be cancelled:
        # the screen is made bigger than any page the tests emulate.
        flags = [
            "--headless", "--screen-info={1200x2400}", "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-extensions", "--mute-audio",
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            f"--user-data-dir={self.profile}", "--remote-debugging-port=0", *extra, "about:blank",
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
        self.last_tap = 0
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
        """Waits in the page until the expression holds, also across the
        page loading itself again; fails naming `what`."""
        deadline = time.monotonic() + ms / 1000
        while True:
            left = max(0, round((deadline - time.monotonic()) * 1000))
            try:
                held = self.evaluate(
                    f"""new Promise((done) => {{
                          const end = performance.now() + {left};
                          const check = () => {{
                            let value = false;
                            try {{ value = ({condition}); }} catch (e) {{}}
                            if (value || performance.now() > end) done(Boolean(value)); else setTimeout(check, 20);
                          }};
                          check();
                        }})""")
            except RuntimeError as error:
                if "navigated" not in str(error) and "context" not in str(error) or time.monotonic() > deadline:
                    raise
                continue
            if not held:
                raise AssertionError(f"never happened: {what}")
            return

    def pause(self, ms):
        self.evaluate(f"new Promise((done) => setTimeout(done, {ms}))")

    def screen(self, width, height, ratio):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.width, self.height = width, height

    def open(self, url):
        """Loads the page and waits for its first frame. The page before it
        may have been the same one, ready too: the wait starts once the new
        one has loaded."""
        self.call("Page.navigate", url=url)
        self.socket.settimeout(WAIT_MS / 1000)
        try:
            while True:
                message = json.loads(self.socket.recv())
                self._note(message)
                if message.get("method") == "Page.loadEventFired":
                    break
        finally:
            self.socket.settimeout(60)
        self.wait_for("window.toyphone && window.toyphone.ready", f"the first frame of {url}")

    def view_to_page(self, x, y):
        """A view point on the page, as the game maps it (turned on a phone held sideways)."""
        return tuple(self.evaluate(f"toyphone.viewToPage({x}, {y})"))

    def touch(self, *points):
        """Fingers down at page points together, then up together."""
        fingers = [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=fingers)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def wait_for_game_time(self, seconds):
        self.wait_for(f"toyphone.gameTime() >= {seconds}", f"{seconds} s of game time")

    def tap(self, name, gap=0):
        """A finger on the object that a script's "tap NAME" presses, `gap`
        seconds of game time after the last tap (the game's own waits count
        game time, which falls behind real time after a long frame)."""
        if gap:
            self.wait_for_game_time(self.last_tap + gap)
        self.wait_for(f"toyphone.tapPoint({json.dumps(name)}) !== ''", f"{name} on screen")
        x, y = map(float, self.evaluate(f"toyphone.tapPoint({json.dumps(name)})").split())
        self.touch(self.view_to_page(x, y))
        self.last_tap = self.evaluate("toyphone.gameTime()")

    def hold(self, name, seconds, gap=0):
        """A finger on the object `name`, held `seconds` of game time, put
        down `gap` seconds of game time after the last tap."""
        if gap:
            self.wait_for_game_time(self.last_tap + gap)
        self.wait_for(f"toyphone.tapPoint({json.dumps(name)}) !== ''", f"{name} on screen")
        x, y = self.view_to_page(*map(float, self.evaluate(f"toyphone.tapPoint({json.dumps(name)})").split()))
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 0}])
        self.wait_for_game_time(self.evaluate("toyphone.gameTime()") + seconds)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.last_tap = self.evaluate("toyphone.gameTime()")

    def touch_the_dots(self):
        """The grown-up's gate's second step: its dots touched in order."""
        self.wait_for("toyphone.gateDots() !== null", "the gate's dots")
        values = self.evaluate("toyphone.gateDots()")
        for x, y in zip(values[::2], values[1::2]):
            self.touch((x, y))
            self.pause(100)

    def audio_log(self):
        lines = self.evaluate("toyphone.audioLog()").splitlines()
        return [dict(zip(lines[0].split("\t"), line.split("\t"))) for line in lines[1:]]

    def wait_for_clip(self, clip, what):
        self.wait_for(f"toyphone.audioLog().split('\\n').some((l) => l.split('\\t')[3] === {json.dumps(clip)})", what)

    def first_frame(self):
        data = self.evaluate("toyphone.firstFrame")
        return Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGB")

    def screenshot(self):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
