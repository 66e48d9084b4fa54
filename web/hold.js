// Holding the game: while the page is hidden, after the game's stop, or
// whenever another part of the page asks (a rest), every AudioContext the
// page made is suspended and the frame loop stands still, so the game's
// clock and its sound stop together and nothing is drawn. Each holder names
// its reason; the game goes on once the last reason is let go.
//
//   Module.hold(reason)     holds, for `reason` ("hidden", "stopped", ...)
//   Module.release(reason)  lets that reason go
//   Module.held()           whether anything holds the game
(function () {
  // Every context the page makes, SDL's and any other part's, is kept here.
  const contexts = [];
  const Base = window.AudioContext || window.webkitAudioContext;
  if (Base) {
    // A context made without options (the mixer's, web/sound.js, and the
    // microphone's, SDL's) gets the shortest output buffer the browser
    // allows: a press is heard sooner.
    const Kept = class extends Base {
      constructor(options = { latencyHint: 0 }) {
        super(options);
        contexts.push(this);
      }
    };
    window.AudioContext = Kept;
    if (window.webkitAudioContext) window.webkitAudioContext = Kept;
    // A page's first context takes long to make (the browser sets up its
    // sound output: a quarter of a second in headless chromium). The game's
    // mixer (sound.js) and SDL would make their own when the program opens
    // the sound, in the task that draws the first frame; both take
    // Module.SDL2.audioContext when it is there, and it is made here, while
    // the program downloads, just after its fetches have begun.
    setTimeout(() => {
      Module.SDL2 = Module.SDL2 || {};
      if (!Module.SDL2.audioContext) Module.SDL2.audioContext = new Kept();
    }, 0);
  }

  const reasons = new Set();
  const apply = () => {
    const held = reasons.size > 0;
    for (const context of contexts) {
      if (context.state === "closed") continue;
      // A context that never ran waits for the first press (browsers allow sound only after one).
      if (held) context.suspend().catch(() => {});
      else if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) {
        context.resume().catch(() => {});
      }
    }
    if (Module._toyphone_hold) Module._toyphone_hold(held);
  };
  Module.hold = (reason) => {
    if (reasons.has(reason)) return;
    reasons.add(reason);
    apply();
  };
  Module.release = (reason) => {
    if (!reasons.delete(reason)) return;
    apply();
  };
  Module.held = () => reasons.size > 0;
  // The first press resumes the sound that browsers start suspended, unless the game is held.
  Module.resumeSound = () => {
    if (reasons.size === 0) apply();
  };

  const follow = () => (document.visibilityState === "hidden" ? Module.hold("hidden") : Module.release("hidden"));
  document.addEventListener("visibilitychange", follow);
  follow();
})();
