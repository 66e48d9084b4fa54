#!/usr/bin/python3
"""The web build played in Debian's headless chromium
(tools/web/devtools.py): the page loads without a console error and draws the
menu's first frame as the desktop build does, before the game screen's files
have come (a press on play waits for them), on every screen shape, turned
on a phone held sideways with buttons still big enough for a finger; a touch
on the play button opens the game and its sound; left alone with a rest of a
minute the game rests, silent and still, and a touch wakes it; the bars
beside the phone follow its edge, its dimmer too, and presses on them go
nowhere; a tap on the red key only clicks, and a grown-up stops the
game through the gate; a colour press speaks in both languages; the first
language is the browser's and the chosen one survives a reload; a second
visit plays with the network gone; a new build replaces the cached one whole;
no finger zooms or scrolls the page; a line recorded through the gate from
the browser's (fake) microphone survives a reload and plays, and a refused
microphone shows its picture and leaves the built voices.

usage: browser_test.py SITE TOYPHONE   (the site of scripts/web, the desktop
program whose headless screenshot is the reference)

Every test opens its own browser with a fresh profile."""
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from PIL import Image, ImageChops, ImageStat

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "web"))
from devtools import VIEW_HEIGHT, VIEW_WIDTH, Browser, Server  # noqa: E402
import site_files  # noqa: E402

SITE = TOYPHONE = None
PRESS_GAP = 1.2  # seconds of game time: the game takes one press a second
MENU_READY = 1.6  # the menu's buttons come in during its first second and a half
PLAYABLE = 4.0  # after play, the game screen's cover has faded and lets touches through
REST_AFTER = 5.0  # seconds without a touch after which the game rests (FramePacer)
REST_MINUTES = 1  # the shortest rest the corner's minutes allow (?rest=, as --rest-after)
# The browser looks for a new version only once the old page has settled
# after its start (its program compiled, its files read): a minute on a
# busy two-core machine, a few seconds on an idle one.
NEW_VERSION_WAIT_MS = 120000
FIGURES = {}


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
        cls.server = Server(SITE)
        FIGURES["site (MB gzip-compressed)"] = round(site_files.size(Path(SITE))[1] / 1e6, 1)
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
        self.browser.wait_for_game_time(MENU_READY)
        self.browser.tap("PlayButton")
        self.browser.wait_for_clip("music/Level_instrument", "the game screen's first level music")
        self.browser.wait_for_game_time(PLAYABLE)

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

    def test_the_menu_plays_before_the_later_files_arrive_and_play_waits_for_them(self):
        own = Server(SITE, held_back=["later.data"])  # the rest of the site on a network that never ends
        try:
            b = self.browser
            b.open(f"http://127.0.0.1:{own.port}/?lang=en&seed=1&log=1")
            self.assertLess(difference(b.first_frame(), self.desktop), 6, "the menu's first frame is the desktop's")
            b.wait_for_game_time(MENU_READY)
            b.tap("PlayButton")
            b.wait_for_clip("knopki/Play", "the play chime")
            b.wait_for("toyphone.tapPoint('LoadingPanel') !== ''", "the loading panel")
            b.wait_for_game_time(b.last_tap + 3)  # the chime is over: the game screen would have opened by now
            self.assertFalse(b.evaluate("Module.laterFilesArrived"))
            self.assertNotIn("music/Level_instrument", [e["clip"] for e in b.audio_log()], "the game screen waits")
            own.let_through()
            b.wait_for_clip("music/Level_instrument", "the game screen, once its files have come")
            b.wait_for_game_time(b.evaluate("toyphone.gameTime()") + PLAYABLE)
            b.tap("InstrumentPanel/Button0", gap=PRESS_GAP)
            b.wait_for_clip("Voices/ENG/20", "the drum, from the files that came later")
            self.assertEqual(b.errors, [])
        finally:
            own.stop()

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

    def test_a_phone_held_sideways_turns_the_phone_and_its_buttons_stay_big(self):
        b = self.browser
        ratio = 2.625
        b.screen(915, 412, ratio)  # no full screen yet, so no lock upright
        b.open(self.site + "?lang=en&seed=1&log=1")
        turn = b.evaluate("Module.turn()")
        self.assertIn(turn, (1, -1), "turned a quarter")
        # Turned back: a canvas point (x, y) is the upright (y, width - x) from clockwise, else (height - y, x).
        frame = b.first_frame()
        across, down = frame.size
        corners = [(v * ratio for v in b.view_to_page(*corner)) for corner in ((0, 0), (VIEW_WIDTH, VIEW_HEIGHT))]
        upright = [(y, across - x) if turn > 0 else (down - y, x) for x, y in corners]
        self.assertGreater(upright[1][0] - upright[0][0], 0.99 * down, "the phone as wide as the screen is high")
        view = frame.rotate(90 * turn, expand=True).crop(tuple(round(v) for v in (*upright[0], *upright[1])))
        self.assertLess(difference(view, self.desktop), 6, "the desktop's first frame, turned")
        self.play()  # its touches land where the turned phone shows the play button
        sizes = {}
        for name in [f"InstrumentPanel/Button{i}" for i in range(10)] + [f"BottomButton{i}" for i in range(4)]:
            x0, y0, x1, y1 = b.evaluate(f"toyphone.tapBox({json.dumps(name)})")
            sizes[name] = min(abs(x1 - x0), abs(y1 - y0))
        FIGURES["sideways phone's smallest button (CSS px)"] = round(min(sizes.values()))
        self.assertGreaterEqual(min(sizes.values()), 48, sizes)
        b.tap("InstrumentPanel/Button0", gap=PRESS_GAP)
        b.wait_for_clip("Voices/ENG/20", "the drum, pressed on the turned phone")
        self.assertEqual(b.errors, [])

    def test_a_touch_on_play_opens_the_game_and_starts_the_sound(self):
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        self.assertEqual(self.browser.evaluate("Module.sound.context.state"), "suspended")
        self.assertIsNone(self.browser.evaluate("document.fullscreenElement"))
        self.play()
        self.browser.wait_for("Module.sound.context.state === 'running'", "the sound resumed by the touch")
        self.browser.wait_for("document.fullscreenElement === document.documentElement",
                              "the game in full screen from the first touch")
        # The frames of the game screen, as the page's animation frames come.
        FIGURES["game screen frame (ms)"] = self.browser.evaluate(
            """new Promise((done) => { const times = [];
                 const step = (t) => { times.push(t); if (times.length < 121) requestAnimationFrame(step);
                   else done(Math.round((times[120] - times[0]) / 120 * 10) / 10); };
                 requestAnimationFrame(step); })""")
        FIGURES["game screen frame's work (ms)"] = round(self.browser.evaluate("toyphone.frameWorkMs()"), 1)
        self.assertEqual(self.browser.errors, [])

    def test_left_alone_it_rests_on_a_timer_and_a_touch_wakes_it(self):
        b = self.browser
        b.call("Page.addScriptToEvaluateOnNewDocument", source="""(() => {
            const ask = window.requestAnimationFrame; window.animationFrames = 0;
            window.requestAnimationFrame = (f) => { window.animationFrames += 1; return ask.call(window, f); }; })()""")
        b.open(self.site + "?lang=en&seed=1&log=1")
        b.wait_for_game_time(REST_AFTER + 1)
        before = b.evaluate("[toyphone.frames(), animationFrames]")
        b.pause(2000)
        after = b.evaluate("[toyphone.frames(), animationFrames]")
        self.assertEqual(after[1], before[1], "no animation frame while left alone")
        self.assertLessEqual(after[0] - before[0], 2 * 12 + 1, "at most 12 frames a second")
        self.assertGreater(after[0], before[0], "what moves still moves")
        b.touch(b.view_to_page(VIEW_WIDTH / 2, VIEW_HEIGHT * 0.1))
        b.wait_for(f"animationFrames > {after[1] + 30}", "animation frames again after a touch")

    def test_nobody_playing_it_rests_silent_and_still_and_a_touch_wakes_it(self):
        b = self.browser
        # Every context the page makes and every animation frame's work, counted from before the page's own scripts.
        b.call("Page.addScriptToEvaluateOnNewDocument", source="""(() => {
            const made = window.madeAudioContexts = [], Base = window.AudioContext;
            window.AudioContext = class extends Base { constructor(...o) { super(...o); made.push(this); } };
            const ask = window.requestAnimationFrame; window.animationFrames = 0;
            window.requestAnimationFrame = (f) => { window.animationFrames += 1; return ask.call(window, f); }; })()""")
        running = "madeAudioContexts.length > 0 && madeAudioContexts.every((c) => c.state === 'running')"
        b.open(self.site + f"?lang=en&seed=1&log=1&rest={REST_MINUTES}")
        self.play()
        b.wait_for(running, "the sound on")
        # Left alone: the rest comes the set minute after the last touch, once the sounds have faded.
        b.wait_for("Module.held()", "the rest", (REST_MINUTES * 60 + 30) * 1000)
        b.wait_for("madeAudioContexts.every((c) => c.state === 'suspended')", "every sound suspended", 1000)
        before = b.evaluate("[toyphone.frames(), animationFrames, toyphone.gameTime()]")
        b.pause(2000)
        after = b.evaluate("[toyphone.frames(), animationFrames, toyphone.gameTime()]")
        self.assertEqual(after[0], before[0], "no frame of the game's work while resting")
        self.assertEqual(after[1], before[1], "no animation frame asked for while resting")
        self.assertEqual(after[2], before[2], "game time stands still while resting")
        self.assertTrue(b.evaluate("madeAudioContexts.every((c) => c.state === 'suspended')"), "still silent")
        # A touch on the drum wakes it into the game screen it left, and is heard; so is the next.
        drums = ("toyphone.audioLog().split('\\n').slice(1).map((l) => l.split('\\t')).filter((e) =>"
                 " e[1] !== 'stop' && e[3] === 'Voices/ENG/20').length")
        drummed = b.evaluate(drums)
        b.tap("InstrumentPanel/Button0")
        b.wait_for("!Module.held()", "awake after a touch", 1000)
        b.wait_for(running, "the sound back after a touch")
        b.wait_for(f"{drums} > {drummed}", "the waking touch's drum heard")
        b.wait_for(f"toyphone.frames() > {after[0] + 10}", "the game's frames again")
        b.wait_for(f"animationFrames > {after[1]}", "animation frames again")
        b.tap("InstrumentPanel/Button0", gap=PRESS_GAP)
        b.wait_for(f"{drums} > {drummed + 1}", "the next press heard")
        self.assertEqual(b.errors, [])

    def test_presses_on_the_bars_go_nowhere(self):
        self.browser.screen(360, 840, 2)  # 9:21: bars above and below the phone
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        self.browser.wait_for_game_time(MENU_READY)
        play_x, _ = self.browser.view_to_page(*map(float, self.browser.evaluate(
            "toyphone.tapPoint('PlayButton')").split()))
        _, top = self.browser.view_to_page(0, 0)
        _, bottom = self.browser.view_to_page(0, VIEW_HEIGHT)
        for y in (top / 2, bottom + 1, (bottom + self.browser.height) / 2):
            self.browser.touch((play_x, y))
        self.browser.wait_for_game_time(MENU_READY + PRESS_GAP)
        self.assertEqual([e["clip"] for e in self.browser.audio_log()], ["music/Menu"])

    def test_the_bars_follow_the_phones_edge_and_its_dimmer(self):
        b = self.browser
        ratio = 2
        b.screen(360, 840, ratio)  # 9:21: bars above and below the phone
        b.open(self.site + "?lang=en&seed=1&log=1")
        b.wait_for_game_time(MENU_READY)
        top = round(b.view_to_page(0, 0)[1] * ratio)

        def seamless_bar(where):
            """The bar above the phone, once it is seen to be the mean of the phone's top row beside it."""
            shot = b.screenshot()
            bar = shot.getpixel((shot.width // 2, top // 2))
            edge = ImageStat.Stat(shot.crop((0, top, shot.width, top + 1))).mean
            self.assertLess(max(abs(a - e) for a, e in zip(bar, edge)), 3, f"a seam between the bar and {where}")
            return bar

        seamless_bar("the menu")
        self.play()
        bright = seamless_bar("the game screen")
        b.tap("SettingsButton", gap=PRESS_GAP)
        b.wait_for_game_time(b.last_tap + 1.5)  # the dimmer has faded in
        dimmed = seamless_bar("the dimmed game screen")
        self.assertLess(sum(dimmed), 0.8 * sum(bright), "the dimmer darkens the bars too")
        self.assertEqual(b.errors, [])

    def test_a_tap_on_the_red_key_only_clicks(self):
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        self.play()
        self.browser.tap("BottomButton3", gap=PRESS_GAP)
        self.browser.wait_for_game_time(self.browser.last_tap + 2 * PRESS_GAP)
        self.assertIn("knopki/Knopki_menu", [e["clip"] for e in self.browser.audio_log()], "the tap is answered")
        self.assertNotEqual(self.browser.evaluate("getComputedStyle(document.getElementById('again')).display"),
                            "flex", "a toddler's tap never stops the game")
        self.assertEqual(self.browser.errors, [])

    def stop_the_game(self):
        """A grown-up's stop: the red key held, then the gate's dots."""
        self.browser.hold("BottomButton3", 3.5)
        self.browser.touch_the_dots()
        self.browser.wait_for("getComputedStyle(document.getElementById('again')).display === 'flex'",
                              "the sign to start again")

    def test_a_grown_up_stops_the_game_through_the_gate_and_is_offered_to_start_again(self):
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        self.play()
        self.stop_the_game()
        self.assertEqual(self.browser.errors, [])

    def test_sound_and_game_time_stop_while_hidden_and_after_the_stop(self):
        b = self.browser
        # Every context the page makes, whoever makes it, counted from before the page's own scripts.
        b.call("Page.addScriptToEvaluateOnNewDocument", source="""(() => {
            const made = window.madeAudioContexts = [], Base = window.AudioContext;
            window.AudioContext = class extends Base { constructor(...o) { super(...o); made.push(this); } }; })()""")
        silent = "madeAudioContexts.length > 0 && madeAudioContexts.every((c) => c.state !== 'running')"
        b.open(self.site + "?lang=en&seed=1&log=1")
        self.play()
        b.wait_for("madeAudioContexts.every((c) => c.state === 'running')", "the sound on")
        game = b.call("Target.getTargets")["targetInfos"]
        game = next(t["targetId"] for t in game if t["type"] == "page" and t["url"].startswith(self.site))
        other = b.call("Target.createTarget", url="about:blank")["targetId"]
        b.call("Target.activateTarget", targetId=other)
        b.wait_for("document.visibilityState === 'hidden'", "the game's page hidden behind another")
        b.wait_for(silent, "every sound suspended within a second of hiding", 1000)
        hidden_at = b.evaluate("toyphone.gameTime()")
        b.pause(1500)
        self.assertEqual(b.evaluate("toyphone.gameTime()"), hidden_at, "game time stands still while hidden")
        b.call("Target.activateTarget", targetId=game)
        b.call("Target.closeTarget", targetId=other)
        b.wait_for("madeAudioContexts.every((c) => c.state === 'running')", "the sound back with the page")
        self.assertLess(b.evaluate("toyphone.gameTime()") - hidden_at, 1, "play goes on where it was")
        b.last_tap = b.evaluate("toyphone.gameTime()")
        b.tap("InstrumentPanel/Button0", gap=PRESS_GAP)
        b.wait_for_clip("Voices/ENG/20", "the next press heard")
        self.stop_the_game()
        b.wait_for(silent, "every sound suspended within a second of the stop", 1000)
        self.assertEqual(b.errors, [])

    def test_a_colour_press_is_named_in_both_languages(self):
        for lang, folder in (("en", "ENG"), ("ru", "RUS")):
            with self.subTest(lang):
                self.browser.call("Storage.clearDataForOrigin", origin=self.site.rstrip("/"), storageTypes="all")
                self.browser.open(self.site + f"?lang={lang}&seed=1&log=1")
                self.play()
                self.browser.tap("ArrowRight", gap=PRESS_GAP)
                self.browser.tap("ColorPanel/Button4", gap=PRESS_GAP)
                self.browser.wait_for_clip(f"Voices/{folder}/05", f"red, in {lang}")

    def test_the_first_language_follows_the_browsers(self):
        self.browser.call("Network.setUserAgentOverride", userAgent=self.browser.evaluate("navigator.userAgent"),
                          acceptLanguage="ru-RU,ru")
        self.browser.open(self.site + "?seed=1&log=1")
        self.play()
        self.browser.tap("InstrumentPanel/Button0", gap=PRESS_GAP)
        self.browser.wait_for_clip("Voices/RUS/20", "the drum named in Russian")

    def test_the_chosen_language_survives_a_reload(self):
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        self.play()
        for name in ("SettingsButton", "LangSwitch", "SettingsCloseButton"):
            self.browser.tap(name, gap=PRESS_GAP)
        self.browser.wait_for_game_time(self.browser.last_tap + PRESS_GAP)
        # The browser says English still: the stored choice must win.
        self.browser.open(self.site + "?lang=en&seed=1&log=1")
        self.play()
        self.browser.tap("InstrumentPanel/Button0", gap=PRESS_GAP)
        self.browser.wait_for_clip("Voices/RUS/20", "the drum named in Russian")

    def test_a_second_visit_plays_with_the_network_gone(self):
        own = Server(SITE)  # stopped below; the other tests keep the class's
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

    def test_a_new_version_replaces_the_cached_one_whole(self):
        site = Path(self.folder) / "next-site"
        shutil.copytree(SITE, site)
        own = Server(str(site))
        try:
            page = f"http://127.0.0.1:{own.port}/?lang=en&seed=1&log=1"
            self.browser.open(page)
            old = self.browser.evaluate("navigator.serviceWorker.ready.then(() => caches.keys())")
            # The next build: a changed page, sealed again.
            index = site / "index.html"
            index.write_text(index.read_text().replace("<body>", '<body data-build="next">'))
            site_files.seal(site, Path(__file__).resolve().parents[2] / "web" / "sw.js.in")
            self.browser.open(page)
            self.assertIsNone(self.browser.evaluate("document.body.dataset.build"), "the old version serves this visit")
            self.browser.wait_for("caches.keys().then((keys) => { window.cached = keys; }) && window.cached"
                                  f" && window.cached.length === 1 && window.cached[0] !== {old[0]!r}",
                                  "only the new version's cache", NEW_VERSION_WAIT_MS)
            self.browser.open(page)
            self.assertEqual(self.browser.evaluate("document.body.dataset.build"), "next", "the new version plays")
        finally:
            own.stop()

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


class WebRecording(unittest.TestCase):
    """The family's voice in the browser: the microphone is the browser's
    (a fake one that plays a file), the recording is kept in its storage."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        cls.folder = tempfile.mkdtemp(prefix="toyphone-web-recording-")
        # A word of 1.2 s, then 3 s of quiet: the fake microphone plays it round and round.
        cls.word = Path(cls.folder) / "cat.wav"
        subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", str(cls.word), "synth", "1.2", "sawtooth",
                        "180", "tremolo", "2.5", "90", "vol", "0.3", "pad", "0", "3"], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open(self, browser):
        browser.screen(360, 640, 2)
        browser.open(f"http://127.0.0.1:{self.server.port}/?lang=en&seed=1&log=1")
        browser.wait_for_game_time(MENU_READY)
        browser.tap("PlayButton")
        browser.wait_for_clip("music/Level_instrument", "the game screen's first level music")
        browser.wait_for_game_time(PLAYABLE)

    def open_the_mode(self, browser):
        browser.tap("SettingsButton", gap=PRESS_GAP)
        browser.wait_for_game_time(browser.last_tap + 1.5)  # the panel has slid down
        browser.hold("CornerButton", 3.5)
        browser.touch_the_dots()
        browser.tap("RecordingRow", gap=PRESS_GAP)

    def record_the_cat(self, browser):
        self.open_the_mode(browser)
        browser.tap("ArrowLeft", gap=PRESS_GAP)
        browser.tap("AnimalPanel/Button3", gap=PRESS_GAP)
        browser.tap("RecordingMode/Panel/record", gap=PRESS_GAP)
        browser.wait_for_game_time(browser.last_tap + 4.5)


    def test_a_recorded_line_survives_a_reload_and_plays(self):
        browser = Browser([f"--use-file-for-fake-audio-capture={self.word}", "--use-fake-ui-for-media-stream",
                           "--use-fake-device-for-media-stream"])
        try:
            self.open(browser)
            self.record_the_cat(browser)
            browser.tap("RecordingMode/Panel/stop")
            browser.wait_for_clip("take/ENG/34", "the take heard back")
            browser.tap("RecordingMode/Panel/keep", gap=PRESS_GAP)
            browser.wait_for_game_time(browser.last_tap + PRESS_GAP)
            self.open(browser)
            browser.tap("ArrowLeft", gap=PRESS_GAP)
            browser.tap("AnimalPanel/Button3", gap=PRESS_GAP)
            browser.wait_for_clip("voices/ENG/34", "the recorded cat after a reload")
            self.assertEqual(browser.errors, [])
        finally:
            browser.close()

    def test_a_refused_microphone_leaves_the_built_voices(self):
        browser = Browser(["--deny-permission-prompts"])
        try:
            self.open(browser)
            self.open_the_mode(browser)
            browser.wait_for("toyphone.tapPoint('RecordingMode/Panel/no_microphone') !== ''",
                             "the picture of no microphone")
            browser.tap("RecordingMode/Panel/close", gap=PRESS_GAP)
            browser.tap("ArrowLeft", gap=PRESS_GAP)
            browser.tap("AnimalPanel/Button3", gap=PRESS_GAP)
            browser.wait_for_clip("Voices/ENG/34", "the built cat")
            self.assertNotIn("voices/ENG/34", [e["clip"] for e in browser.audio_log()])
        finally:
            browser.close()


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        sys.exit(2)
    SITE, TOYPHONE = sys.argv[1], sys.argv[2]
    program = unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]], exit=False)
    if FIGURES:
        print("web figures: " + ", ".join(f"{k} {v}" for k, v in FIGURES.items()))
    sys.exit(0 if program.result.wasSuccessful() else 1)
