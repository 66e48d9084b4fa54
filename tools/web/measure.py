#!/usr/bin/python3
"""Measures the web build in Debian's headless chromium, software WebGL in
the GPU process (--disable-gpu --enable-unsafe-swiftshader), the figures
that docs/web.md reports:

  measure.py SITE idle      CPU seconds of the page's renderer plus the GPU
                            process over 30 s left alone at 412 x 915, dpr
                            2.625: a blank page, an empty requestAnimationFrame
                            loop, the menu and the game screen, in one run;
                            and the game's frames a second
  measure.py SITE rest      the same for the blank page, the empty loop and
                            the game at rest: played, then left alone until
                            it rests (?rest=1, a minute), in one run
  measure.py SITE latency   touch to sound: from a finger's end to when the
                            128 frames that first carry the sound it started
                            are heard (the context's output timestamp: the
                            audio callback's time plus the output latency),
                            20 taps and 20 presses held a while, at 1x and at
                            4x CPU throttling, and whether the audio clock
                            fell behind (gaps)
  measure.py SITE start     the menu's first frame from navigation, five fresh
                            profiles at 1x and at 4x CPU throttling, and the
                            page's tasks of over 50 ms up to 4 s after it
  measure.py SITE lighthouse  Lighthouse 11's mobile audit (installed with npm
                            into ~/.cache/toyphone/lighthouse the first time)

The site is served gzip-compressed, as a web host sends it. Nothing here
asserts: it prints what it saw, and the machine's load average before and
after."""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from devtools import Browser, Server  # noqa: E402

MEASURE_FLAGS = ["--disable-gpu", "--enable-unsafe-swiftshader"]
PHONE = (412, 915, 2.625)
ALONE_S = 30
TICK = os.sysconf("SC_CLK_TCK")
PEERS = {
    "blank page": "data:text/html,<!doctype html><title>blank</title>",
    "empty requestAnimationFrame loop": "data:text/html,<!doctype html><title>raf</title>"
                                        "<script>const f = () => requestAnimationFrame(f); f();</script>",
}


def descendants(pid):
    children = {}
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                ppid = int((entry / "stat").read_text().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(ppid, []).append(int(entry.name))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def page_cpu(browser):
    """CPU seconds so far of the browser's renderers and its GPU process."""
    total = 0
    for pid in descendants(browser.process.pid):
        try:
            command = Path(f"/proc/{pid}/cmdline").read_bytes()
            fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if b"--type=renderer" in command or b"--type=gpu-process" in command:
            total += (int(fields[11]) + int(fields[12])) / TICK
    return total


def play(browser):
    browser.wait_for_game_time(1.6)
    browser.tap("PlayButton")
    browser.wait_for_clip("music/Level_instrument", "the game screen")
    browser.wait_for_game_time(browser.last_tap + 4)


def left_alone(pages):
    """Each of `pages` (name, address, how to bring it to where it is left
    alone) in a browser of its own, then ALONE_S seconds of it measured.
    Prints the rows against the empty loop's."""
    rows = []
    for name, url, ready in [*((name, url, None) for name, url in PEERS.items()), *pages]:
        browser = Browser(MEASURE_FLAGS)
        try:
            browser.screen(*PHONE)
            if ready is None:
                browser.call("Page.navigate", url=url)
                browser.pause(6000)  # loaded and settled, as the game's pages are below
            else:
                browser.open(url)
                ready(browser)
            frames = browser.evaluate("window.toyphone ? toyphone.frames() : 0")
            before = page_cpu(browser)
            browser.pause(ALONE_S * 1000)
            cpu = page_cpu(browser) - before
            rate = (browser.evaluate("window.toyphone ? toyphone.frames() : 0") - frames) / ALONE_S
            rows.append((name, cpu, rate))
        finally:
            browser.close()
    blank, loop = rows[0][1], rows[1][1]
    print(f"left alone {ALONE_S} s at {PHONE[0]} x {PHONE[1]}, dpr {PHONE[2]}: renderer + GPU process CPU seconds")
    for name, cpu, rate in rows:
        frames = f", {rate:.1f} game frames a second" if rate else ""
        print(f"  {name}: {cpu:.2f} s ({cpu / max(loop, 1e-9):.1f}x the empty loop, "
              f"{100 * (cpu - blank) / max(blank, 1e-9):+.0f} % on the blank page){frames}")


def idle(site):
    # Left alone: the frame rate's rest comes 5 s after the last touch.
    settle = lambda browser: browser.pause(6000)  # noqa: E731
    left_alone([("ToyPhone's menu", site + "?lang=en&seed=1&log=1", settle),
                ("ToyPhone's game screen", site + "?lang=en&seed=1&log=1", lambda b: (play(b), settle(b)))])


REST_MINUTES = 1


def rest(site):
    """The game screen played, then left alone until the toy rests (the
    page's hold: no frames, every sound suspended)."""
    def resting(browser):
        play(browser)
        browser.wait_for("Module.held()", "the rest", (REST_MINUTES * 60 + 60) * 1000)
        browser.pause(1000)  # the suspended contexts and the last frame settled
    left_alone([("ToyPhone resting", site + f"?lang=en&seed=1&log=1&rest={REST_MINUTES}", resting)])


LISTEN = """(() => {
  const context = Module.sound.context;
  const seen = window.latency = {touch: null, at: null, ms: []};
  window.addEventListener("touchend", (event) => {
    seen.touch = event.timeStamp;
    seen.at = context.getOutputTimestamp();
  }, {capture: true});
  // The mixer tells the context time of the 128 frames that first carry a
  // voice; the output timestamp taken at the touch says when that time is
  // heard (the context's output latency included).
  Module.sound.onStarted = (time) => {
    if (seen.touch === null) return;
    const heard = seen.at.performanceTime + 1000 * (time - seen.at.contextTime);
    seen.ms.push(heard - seen.touch);
    seen.touch = null;
  };
  return [context.sampleRate, context.baseLatency, context.outputLatency];
})()"""


HELD_S = 0.15


def latency(site, presses=20):
    for rate in (1, 4):
        browser = Browser(MEASURE_FLAGS)
        try:
            browser.screen(*PHONE)
            browser.open(site + "?lang=en&seed=1&log=1")
            play(browser)
            browser.call("Emulation.setCPUThrottlingRate", rate=rate)
            rate_hz, base, output = browser.evaluate(LISTEN)
            clock = browser.evaluate("[Module.sound.context.currentTime, performance.now()]")
            for _ in range(presses):
                browser.tap("InstrumentPanel/Button1", gap=1.5)
                browser.wait_for("latency.touch === null", "the press's sound")
            ms = sorted(browser.evaluate("latency.ms.splice(0)"))
            # A finger that stays down a while, as a toddler's does, lifts in the middle of drawing.
            for _ in range(presses):
                browser.hold("InstrumentPanel/Button1", HELD_S, gap=1.5)
                browser.wait_for("latency.touch === null", "the press's sound")
            held = sorted(browser.evaluate("latency.ms"))
            # The context's clock runs on only while the output is fed: over the
            # presses it keeps up with the page's unless the audio thread fell behind.
            now = browser.evaluate("[Module.sound.context.currentTime, performance.now()]")
            behind = (now[1] - clock[1]) - 1000 * (now[0] - clock[0])
            gaps = browser.evaluate("""(() => { const s = Module.sound.context.playoutStats;
                return s ? [s.fallbackFramesEvents, s.fallbackFramesDuration, s.totalFramesDuration] : null; })()""")
            p90 = ms[min(len(ms) - 1, round(0.9 * len(ms)) - 1)]
            print(f"touch to sound at {rate}x CPU throttling ({rate_hz} Hz, mixed on the audio thread 128 frames at a"
                  f" time, base latency {base * 1000:.1f} ms, output latency {output * 1000:.1f} ms): median "
                  f"{statistics.median(ms):.1f} ms, p90 {p90:.1f} ms, worst {ms[-1]:.1f} ms over {len(ms)} presses; "
                  f"the context's clock {behind:.0f} ms behind the page's over {(now[1] - clock[1]) / 1000:.0f} s; "
                  + (f"{gaps[0]} gaps, {gaps[1]:.0f} of {gaps[2]:.0f} ms filled with silence" if gaps
                     else "the browser tells no gaps"))
            print(f"  a finger held {HELD_S * 1000:.0f} ms of game time: median {statistics.median(held):.1f} ms, "
                  f"p90 {held[min(len(held) - 1, round(0.9 * len(held)) - 1)]:.1f} ms, worst {held[-1]:.1f} ms")
        finally:
            browser.close()


# The page's long tasks from its start: what Lighthouse's blocking time counts.
LONG_TASKS = """window.longTasks = [];
new PerformanceObserver((list) => { for (const task of list.getEntries()) longTasks.push(task.duration); })
  .observe({type: "longtask", buffered: true});"""
AFTER_FIRST_S = 4


def start(site, runs=5):
    for rate in (1, 4):
        firsts, blocking, longest = [], [], []
        for _ in range(runs):
            browser = Browser(MEASURE_FLAGS)
            try:
                browser.screen(*PHONE)
                browser.call("Emulation.setCPUThrottlingRate", rate=rate)
                browser.call("Page.addScriptToEvaluateOnNewDocument", source=LONG_TASKS)
                browser.open(site + "?lang=en&seed=1&log=1")
                firsts.append(browser.evaluate("toyphone.firstFrameMs"))
                browser.pause(AFTER_FIRST_S * 1000)
                tasks = browser.evaluate("longTasks")
                blocking.append(sum(task - 50 for task in tasks))
                longest.append(max(tasks, default=0))
            finally:
                browser.close()
        print(f"first frame at {rate}x CPU throttling: median {statistics.median(firsts):.0f} ms, "
              f"{min(firsts):.0f}-{max(firsts):.0f} ms over {runs} fresh profiles; tasks over 50 ms from the start to "
              f"{AFTER_FIRST_S} s after the first frame: their time over 50 ms median {statistics.median(blocking):.0f}"
              f" ms ({min(blocking):.0f}-{max(blocking):.0f}), the longest median {statistics.median(longest):.0f} ms")


LIGHTHOUSE = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "toyphone" / "lighthouse"


def lighthouse(site):
    program = LIGHTHOUSE / "node_modules" / ".bin" / "lighthouse"
    if not program.exists():
        LIGHTHOUSE.mkdir(parents=True, exist_ok=True)
        subprocess.run(["npm", "install", "--no-audit", "--no-fund", "lighthouse@11"], cwd=LIGHTHOUSE, check=True,
                       stdout=subprocess.DEVNULL)
    # Lighthouse 11 stops at the first target that can't tell what it is:
    # Debian's chromium attaches the page's AudioWorklet as one. It is
    # passed over, as Lighthouse passes over a target closed under it.
    manager = LIGHTHOUSE / "node_modules" / "lighthouse" / "core" / "gather" / "driver" / "target-manager.js"
    text = manager.read_text()
    if "/Target closed/.test" in text:
        manager.write_text(text.replace("/Target closed/.test", "/Target closed|wasn't found/.test"))
    flags = ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # chromium's sandbox refuses to run as root
    with tempfile.TemporaryDirectory(prefix="toyphone-lighthouse-") as folder:
        report = Path(folder) / "report.json"
        subprocess.run([str(program), site, "--quiet", "--chrome-path=/usr/bin/chromium",
                        "--chrome-flags=" + " ".join(flags), "--output=json", f"--output-path={report}",
                        "--only-categories=performance,accessibility,best-practices,pwa"], check=True)
        result = json.loads(report.read_text())
    scores = ", ".join(f"{c['title']} {round(c['score'] * 100)}" for c in result["categories"].values())
    print(f"Lighthouse {result['lighthouseVersion']} (mobile): {scores}")
    audits = result["audits"]
    for key in ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index",
                "interactive", "total-byte-weight"):
        print(f"  {audits[key]['title']}: {audits[key]['displayValue']}")
    # What the report itself says weighs most: its opportunities, and the
    # page's long tasks as it saw them (before its simulated throttling).
    for key in ("long-tasks", "bootup-time", "mainthread-work-breakdown", "render-blocking-resources",
                "unused-javascript", "uses-text-compression", "largest-contentful-paint-element"):
        audit = audits.get(key)
        if not audit or audit.get("score") == 1 and key != "long-tasks":
            continue
        items = (audit.get("details") or {}).get("items") or []
        shown = "; ".join(", ".join(f"{k} {v if not isinstance(v, float) else round(v)}" for k, v in item.items()
                                    if isinstance(v, (str, int, float)))[:160] for item in items[:6])
        print(f"  {audit['title']}: {audit.get('displayValue', '')} {shown}")
    for name, category in result["categories"].items():
        failed = [audits[r["id"]]["title"] for r in category["auditRefs"]
                  if audits[r["id"]]["score"] is not None and audits[r["id"]]["score"] < 1 and r["weight"] > 0]
        if failed:
            print(f"  {name} below full marks: " + "; ".join(failed))


if __name__ == "__main__":
    what = {"idle": idle, "rest": rest, "latency": latency, "start": start, "lighthouse": lighthouse}
    if len(sys.argv) != 3 or sys.argv[2] not in what:
        print(__doc__.split("\n\n")[0], file=sys.stderr)
        sys.exit(2)
    # The machine is shared: its load moves every figure, so it is printed with them.
    print("load average %.1f %.1f %.1f" % os.getloadavg())
    server = Server(sys.argv[1], compress=True)
    try:
        what[sys.argv[2]](f"http://127.0.0.1:{server.port}/")
    finally:
        server.stop()
        print("load average %.1f %.1f %.1f" % os.getloadavg())
