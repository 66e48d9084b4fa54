// The page's side of the game, run before the program starts: the address's
// settings as the command line, the player's preferences kept in the
// browser's storage, the loading bar, and what a toddler's fingers must
// never do to the page. ?lang=CODE and ?seed=N set the language and the
// random seed, ?rest=MINUTES the rest for this visit; ?log=1 shows tests
// window.toyphone: ready (after the first frame), firstFrame (its picture), audioLog(), tapPoint(name), viewToPage(x,
// y), tapBox(name) and gateDots() (page points: [x, y], two corners and the
// dots in order), gameTime(), frameWorkMs() and frames().
(function () {
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  Module.canvas = canvas;

  // --- the command line ---------------------------------------------------
  const args = [];
  const lang = query.get("lang");
  if (lang !== null) {
    if (/^[A-Za-z]{2,3}([-_][A-Za-z0-9]{1,8})*$/.test(lang)) args.push("--lang", lang);
    else console.warn("toyphone: ?lang=" + lang.slice(0, 40) + " is not a language code; the browser's is used");
  }
  const seed = query.get("seed");
  if (seed !== null) {
    if (/^[0-9]{1,19}$/.test(seed)) args.push("--seed", seed);
    else console.warn("toyphone: ?seed=" + seed.slice(0, 40) + " is not a number; a random seed is used");
  }
  // ?rest=MINUTES rests after those minutes with nobody playing, for this
  // visit only (as --rest-after): a test or a measurement need not set the
  // parent's corner, and the stored choice stays as it was.
  const rest = query.get("rest");
  if (rest !== null) {
    if (/^[0-9]{1,4}$/.test(rest) && Number(rest) <= 24 * 60) args.push("--rest-after", rest);
    else console.warn("toyphone: ?rest=" + rest.slice(0, 40) + " is not whole minutes up to a day; the stored rest is used");
  }
  Module.arguments = args;

  // --- loading --------------------------------------------------------------
  const loading = document.getElementById("loading");
  const bar = document.querySelector("#bar > div");
  // The program needs WebAssembly's SIMD (Chrome 91, Firefox 89, Safari 16.4
  // and later); without it the program can't even compile, so a parent gets
  // a line on the cover instead of a loading bar that never moves.
  const simd = [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11];
  if (typeof WebAssembly !== "object" || !WebAssembly.validate(new Uint8Array(simd))) {
    const why = document.createElement("p");
    why.style.cssText = "margin: 0 8vmin; font: 5vmin sans-serif; text-align: center; color: #333";
    why.textContent = "This browser is too old for ToyPhone: please update it, or open the page in another one.";
    bar.parentElement.replaceWith(why);
    console.warn("toyphone: this browser has no WebAssembly SIMD; the game can't start");
  }
  Module.setStatus = (text) => {
    const got = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (got) bar.style.width = (100 * Number(got[1])) / Math.max(1, Number(got[2])) + "%";
  };
  const page = { ready: false, firstFrameMs: null };
  if (query.get("log") === "1") {
    page.audioLog = () => Module.ccall("toyphone_audio_log", "string", [], []);
    page.tapPoint = (name) => Module.ccall("toyphone_tap_point", "string", ["string"], [name]);
    const numbers = (text) => (text ? text.split(" ").map(Number) : null);
    page.viewToPage = (x, y) => numbers(Module.ccall("toyphone_view_to_page", "string", ["number", "number"], [x, y]));
    page.tapBox = (name) => numbers(Module.ccall("toyphone_tap_box", "string", ["string"], [name]));
    page.gameTime = () => Module.ccall("toyphone_game_time", "number", [], []);
    page.gateDots = () => numbers(Module.ccall("toyphone_gate_dots", "string", [], []));
    // The time each frame of the game takes, drawing included, over the last
    // 120 frames, and the frames the loop has run.
    const work = [];
    let began = 0, frames = 0;
    Module.preMainLoop = () => {
      began = performance.now();
    };
    Module.postMainLoop = () => {
      work.push(performance.now() - began);
      if (work.length > 120) work.shift();
      frames += 1;
    };
    page.frameWorkMs = () => work.reduce((a, b) => a + b, 0) / Math.max(1, work.length);
    page.frames = () => frames;
    window.toyphone = page;
  }
  Module.onFirstFrame = () => {
    page.firstFrameMs = performance.now();
    // A press is answered at once, not at the next frame, which may be a rest
    // away. SDL has its listeners by now; these come after them.
    for (const type of ["touchstart", "touchend", "mousedown", "mouseup", "keydown", "keyup"]) {
      window.addEventListener(type, () => Module._toyphone_input_now(), { passive: true });
    }
    // Read now, before the browser shows and clears the drawing buffer.
    if (window.toyphone) page.firstFrame = canvas.toDataURL("image/png");
    page.ready = true;
    // The frame is on the canvas once the browser shows it; the cover goes with the next one.
    requestAnimationFrame(() => loading.remove());
    fetchLaterFiles();
  };
  // --- the files the menu doesn't need ----------------------------------------
  // The menu's own files come with the program (toyphone.data); the game
  // screen's panels, the voices and the levels' music follow in later.data
  // (tools/web/split.py), fetched once the menu is on screen, so the menu
  // never waits for them. A press on play before they are here shows the
  // loading panel until they are (the game asks Module.laterFilesArrived).
  const laterRetryMs = 3000;
  Module.laterFilesArrived = false;
  const fetchLaterFiles = () => {
    fetch("later.data").then((answer) => {
      if (!answer.ok) throw new Error(answer.status + " " + answer.statusText);
      return answer.arrayBuffer();
    }).then((buffer) => {
      const bytes = new Uint8Array(buffer);
      const end = bytes.indexOf(10);
      let at = end + 1;
      // (No destructuring in the loop's head: emscripten's minifier drops it.)
      for (const file of JSON.parse(new TextDecoder().decode(bytes.subarray(0, end)))) {
        const path = file[0], size = file[1];
        const slash = path.lastIndexOf("/");
        const folder = "/resources/" + path.slice(0, slash);
        FS.mkdirTree(folder);
        FS.createDataFile(folder, path.slice(slash + 1), bytes.subarray(at, at + size), true, false, true);
        at += size;
      }
      Module.laterFilesArrived = true;
      keepOffline();
    }).catch((error) => {
      console.warn("toyphone: the game screen's files didn't come (" + error + "); asking again");
      setTimeout(fetchLaterFiles, laterRetryMs);
    });
  };
  Module.onGameQuit = () => {
    Module.hold("stopped");
    const again = document.getElementById("again");
    again.style.display = "flex";
    again.addEventListener("click", () => location.reload());
  };

  // --- preferences in the browser's storage ---------------------------------
  // The program keeps them under /libsdl (SDL's per-user folder). The
  // folder is read back from the browser's storage before the program
  // starts, and written to it after every save: each save ends with a
  // rename into that folder.
  const prefsFolder = "/libsdl";
  let syncing = false, resync = false;
  const save = () => {
    if (syncing) {
      resync = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn("toyphone: preferences not kept in the browser's storage: " + error);
      if (resync) {
        resync = false;
        save();
      }
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(prefsFolder);
    FS.mount(IDBFS, {}, prefsFolder);
    addRunDependency("prefs");
    FS.syncfs(true, (error) => {
      if (error) console.warn("toyphone: the stored preferences can't be read: " + error);
      removeRunDependency("prefs");
    });
    const rename = FS.rename;
    FS.rename = (from, to) => {
      rename(from, to);
      if (to.startsWith(prefsFolder + "/")) save();
    };
  });

  // --- fingers --------------------------------------------------------------
  // Every finger reaches the game as its own press (SDL reads the touches on
  // the canvas); the page itself never scrolls, zooms or opens a menu.
  for (const type of ["contextmenu", "selectstart", "dragstart", "gesturestart", "gesturechange", "dblclick"]) {
    document.addEventListener(type, (event) => event.preventDefault());
  }
  document.addEventListener("touchmove", (event) => event.preventDefault(), { passive: false });
  document.addEventListener("touchstart", (event) => {
    if (event.touches.length > 1) event.preventDefault();
  }, { passive: false });

  // --- the first press ------------------------------------------------------
  // Browsers start sound suspended until a press: the press resumes it (the
  // sound that press started is heard). A press also asks for full screen,
  // on a phone with the screen turned upright, and for the screen to stay
  // awake, where the browser offers them. Full screen needs a press that
  // counts as the user's (a finger's end, not its start): it is asked at
  // every such press until granted.
  let wakeLock = null;
  const keepAwake = () => {
    if (!navigator.wakeLock || document.visibilityState !== "visible" || wakeLock) return;
    navigator.wakeLock.request("screen").then((lock) => {
      wakeLock = lock;
      lock.addEventListener("release", () => (wakeLock = null));
    }, () => {});
  };
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") keepAwake();
    else save();
  });
  const phone = () => matchMedia("(pointer: coarse)").matches && Math.min(screen.width, screen.height) < 600;
  // A phone held sideways (its screen not locked upright) has the phone
  // turned a quarter, its top towards the device's (engine/render/web_canvas.h):
  // between bars at the short side's height its buttons would be too small
  // for a toddler's finger. The screen's angle is its turn anticlockwise.
  Module.turn = () => {
    if (!phone() || innerWidth <= innerHeight) return 0;
    return screen.orientation && screen.orientation.angle === 270 ? 1 : -1;
  };
  let askingFullScreen = false;
  const askFullScreen = () => {
    const root = document.documentElement;
    if (askingFullScreen || document.fullscreenElement || !root.requestFullscreen) return;
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    askingFullScreen = true;
    root.requestFullscreen({ navigationUI: "hide" }).then(() => {
      if (phone() && screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(() => {});
    }, () => {}).finally(() => (askingFullScreen = false));
  };
  const onPress = () => {
    if (Module.resumeSound) Module.resumeSound();
    askFullScreen();
    keepAwake();
  };
  for (const type of ["pointerdown", "pointerup", "touchend", "click", "keydown"]) {
    document.addEventListener(type, onPress, { capture: true });
  }

  // --- offline ------------------------------------------------------------------
  // Once every file is here: the worker fetches them all again for its cache,
  // which would hold back the start on a slow network.
  const keepOffline = () => {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("toyphone: no offline copy: " + error));
  };
})();
