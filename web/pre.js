// The page's side of the game, run before the program starts: the address's
// settings as the command line, the player's preferences kept in the
// browser's storage, the loading bar, and what a toddler's fingers must
// never do to the page. ?lang=CODE and ?seed=N set the language and the
// random seed; ?log=1 shows tests window.toyphone: ready (after the first
// frame), firstFrame (its picture), audioLog(), tapPoint(name), gameTime(), gateDots()
// and frameWorkMs().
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
  Module.arguments = args;

  // --- loading --------------------------------------------------------------
  const loading = document.getElementById("loading");
  const bar = document.querySelector("#bar > div");
  Module.setStatus = (text) => {
    const got = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (got) bar.style.width = (100 * Number(got[1])) / Math.max(1, Number(got[2])) + "%";
  };
  const page = { ready: false, firstFrameMs: null };
  if (query.get("log") === "1") {
    page.audioLog = () => Module.ccall("toyphone_audio_log", "string", [], []);
    page.tapPoint = (name) => Module.ccall("toyphone_tap_point", "string", ["string"], [name]);
    page.gameTime = () => Module.ccall("toyphone_game_time", "number", [], []);
    page.gateDots = () => Module.ccall("toyphone_gate_dots", "string", [], []);
    // The time each frame of the game takes, drawing included, over the last 120 frames.
    const work = [];
    let began = 0;
    Module.preMainLoop = () => {
      began = performance.now();
    };
    Module.postMainLoop = () => {
      work.push(performance.now() - began);
      if (work.length > 120) work.shift();
    };
    page.frameWorkMs = () => work.reduce((a, b) => a + b, 0) / Math.max(1, work.length);
    window.toyphone = page;
  }
  Module.onFirstFrame = () => {
    page.firstFrameMs = performance.now();
    // Read now, before the browser shows and clears the drawing buffer.
    if (window.toyphone) page.firstFrame = canvas.toDataURL("image/png");
    page.ready = true;
    // The frame is on the canvas once the browser shows it; the cover goes with the next one.
    requestAnimationFrame(() => loading.remove());
  };
  Module.onGameQuit = () => {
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
  // sound that press started is heard). It also asks for full screen and
  // for the screen to stay awake, where the browser offers them.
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
  let askedFullScreen = false;
  const onPress = () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume().catch(() => {});
    if (!askedFullScreen) {
      askedFullScreen = true;
      const root = document.documentElement;
      if (root.requestFullscreen && !document.fullscreenElement) {
        root.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
      }
    }
    keepAwake();
  };
  for (const type of ["pointerdown", "pointerup", "touchend", "keydown"]) {
    document.addEventListener(type, onPress, { capture: true });
  }

  // --- offline ------------------------------------------------------------------
  if ("serviceWorker" in navigator) {
    const register = () =>
      navigator.serviceWorker.register("sw.js").catch((error) => console.warn("toyphone: no offline copy: " + error));
    if (document.readyState === "complete") register();
    else window.addEventListener("load", register);
  }
})();
