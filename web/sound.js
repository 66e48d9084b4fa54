// The game's sound output in the browser (engine/audio/web_audio_device.h):
// an AudioWorklet mixes the voices on the browser's audio thread, 128 frames
// at a time, from each clip's samples, sent once. The page's one thread only
// says what starts, stops or changes volume, in the frame that decides it:
// a press is heard at the audio thread's next 128 frames, and however long
// the page's thread draws (or the browser holds its tasks back after a
// touch), the output is never left short. The context is the page's kept
// one (web/hold.js): the shortest output buffer, suspended while held.
//
//   Module.sound.open()                          the context's rate; 0 without AudioWorklet
//   Module.sound.clip(id, samples, channels, rate), forget(id)   a clip may come after its start
//   Module.sound.start(id, volume, loop, serial)  the voice's slot, or -1 when all are busy
//   Module.sound.stop(slot, serial), volume(slot, serial, volume)
//   Module.sound.context                         the AudioContext
//   Module.sound.onStarted(time)                 for measurements: the context time at which
//                                                a voice's first sample was mixed
(function () {
  const VOICES = 32;
  // The mixer itself, run in the audio thread: each voice steps through its
  // clip at the clip's rate over the context's, between samples linearly.
  const mixer = `
class Voices extends AudioWorkletProcessor {
  constructor() {
    super();
    this.clips = new Map();
    this.voices = [];
    this.port.onmessage = (event) => {
      const m = event.data;
      if (m.op === "clip") this.clips.set(m.id, m);
      else if (m.op === "forget") this.clips.delete(m.id);
      else if (m.op === "start") {
        // A clip started before it was decoded comes after its start: the voice begins once it is here.
        this.voices[m.slot] = {id: m.id, clip: this.clips.get(m.id), at: 0, volume: m.volume, loop: m.loop,
                               serial: m.serial, heard: false};
      } else {
        const voice = this.voices[m.slot];
        if (!voice || voice.serial !== m.serial) return;
        if (m.op === "stop") this.voices[m.slot] = undefined;
        else voice.volume = m.volume;
      }
    };
  }
  process(inputs, outputs) {
    const left = outputs[0][0], right = outputs[0][1];
    let ended = null, started = false;
    for (let slot = 0; slot < this.voices.length; ++slot) {
      const voice = this.voices[slot];
      if (!voice || !(voice.clip = voice.clip || this.clips.get(voice.id))) continue;
      const {samples, channels} = voice.clip, frames = samples.length / channels, gain = voice.volume / 32768;
      const step = voice.clip.rate / sampleRate;
      for (let i = 0; i < left.length; ++i) {
        let k = Math.floor(voice.at);
        if (k >= frames) {
          if (!voice.loop || frames === 0) {
            this.voices[slot] = undefined;
            (ended = ended || []).push(voice.serial);
            break;
          }
          voice.at -= frames;
          k -= frames;
        }
        const next = k + 1 < frames ? k + 1 : voice.loop ? 0 : k, f = voice.at - k;
        const a = k * channels, b = next * channels;
        const l = samples[a] + (samples[b] - samples[a]) * f;
        left[i] += l * gain;
        right[i] += (channels > 1 ? samples[a + 1] + (samples[b + 1] - samples[a + 1]) * f : l) * gain;
        voice.at += step;
      }
      if (!voice.heard) voice.heard = started = true;
    }
    if (ended || started) this.port.postMessage({ended, started: started ? currentTime : null});
    return true;
  }
}
registerProcessor("toyphone-voices", Voices);`;

  const busy = new Array(VOICES).fill(0);  // each slot's voice's serial while it may sound
  let node = null;
  const waiting = [];  // what was said before the mixer was ready
  const send = (message, transfer) => {
    if (node) node.port.postMessage(message, transfer || []);
    else waiting.push([message, transfer]);
  };
  const sound = (Module.sound = {
    context: null,
    onStarted: null,
    open() {
      if (!window.AudioContext || !window.AudioWorkletNode) return 0;
      // The page's first context, made early by hold.js while the program
      // downloads (SDL's microphone shares it), saves that quarter second here.
      const early = Module.SDL2 && Module.SDL2.audioContext;
      const context = (sound.context = early || new window.AudioContext());
      if (!context.audioWorklet) return 0;
      const url = URL.createObjectURL(new Blob([mixer], { type: "text/javascript" }));
      context.audioWorklet.addModule(url).then(() => {
        node = new AudioWorkletNode(context, "toyphone-voices", { numberOfInputs: 0, outputChannelCount: [2] });
        node.port.onmessage = (event) => {
          const ended = event.data.ended || [], started = event.data.started;
          for (const serial of ended) {
            const slot = busy.indexOf(serial);
            if (slot >= 0) busy[slot] = 0;
          }
          if (started !== null && sound.onStarted) sound.onStarted(started);
        };
        node.connect(context.destination);
        // (No destructuring here: the optimiser of Debian's emscripten mangles it in a for-of.)
        for (const said of waiting.splice(0)) send(said[0], said[1]);
      }, (error) => console.warn("toyphone: the sound can't start: " + error));
      return context.sampleRate;
    },
    clip(id, samples, channels, rate) {
      send({ op: "clip", id, samples, channels, rate }, [samples.buffer]);
    },
    forget(id) {
      send({ op: "forget", id });
    },
    start(id, volume, loop, serial) {
      const slot = busy.indexOf(0);
      if (slot < 0) return -1;
      busy[slot] = serial;
      send({ op: "start", id, slot, volume, loop: !!loop, serial });
      return slot;
    },
    stop(slot, serial) {
      if (busy[slot] === serial) busy[slot] = 0;
      send({ op: "stop", slot, serial });
    },
    volume(slot, serial, volume) {
      send({ op: "volume", slot, serial, volume });
    },
  });
})();
