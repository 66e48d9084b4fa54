// The toy's rest in the browser. Once the game rests (nobody has played
// for the parent's corner's minutes), the game calls Module.onRest and the
// page holds it through Module.hold (web/hold.js): no animation frame does
// any work and every AudioContext is suspended. The first touch, click or
// key lets it go in that event's own capture, before the game hears of it,
// so the game wakes in the frame that answers that press.
(function () {
  let resting = false;
  const wake = () => {
    if (!resting) return;
    resting = false;
    if (Module.release) Module.release("resting");
  };
  for (const type of ["pointerdown", "touchstart", "mousedown", "keydown"]) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  }
  Module.onRest = () => {
    if (resting) return;
    resting = true;
    if (Module.hold) Module.hold("resting");
  };
})();
