// The game's sounds through WebAudio: the files decoded once the title shows, the context made and
// unlocked by the first touch, everything paused under the full-screen ad.
import { sounds } from "./assets.js";

// LAME's delay at the start of every file: 576 encoder + 529 decoder samples at 22.05 kHz.
const MP3_LEAD_SECONDS = 1105 / 22050;
// The rate the files are decoded at before the context that plays them exists (it resamples them).
const DECODE_RATE = 48000;

// A sound asked for while the context is still starting (the browser unlocks audio on the first
// touch, a moment after it) plays once it runs, if it is still this fresh; later it would only come
// out of step with the game. A sound asked for since the gesture that unlocks the audio (or just
// before it) is the player's own tap, and waits for the start however long the device takes, up to
// START_WAIT_MS (Firefox can take most of a second to open its output).
const LATE_SOUND_MS = 400;
const START_WAIT_MS = 2000;

export const audio = {
  ctx: null, buffers: {}, playing: new Map(), wantedLoops: new Set(), waiting: [], held: false,
  unlockAt: -Infinity,  // the last gesture that asked the context to run
  played: [],  // the last sounds started, for the tests
  // The files once the title shows (load()), decoded by an offline context, which opens no output;
  // the context that plays them only at the first gesture (unlock()), which must come before any
  // sound is heard anyway: opening the device took up to 60 ms of the page's task. A sound asked for
  // before then waits as one asked before an unlock.
  load() {
    const OAC = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    let decoder = null;
    try { decoder = OAC ? new OAC(1, 1, DECODE_RATE) : null; } catch (e) { /* none: the real one decodes */ }
    if (!decoder) {
      this.make();
      decoder = this.ctx;
    }
    if (!decoder) return;
    for (const [name, s] of Object.entries(sounds())) {
      fetch("sounds/" + s.file).then((r) => r.arrayBuffer()).then((b) => decoder.decodeAudioData(b))
        .then((buf) => {
          this.buffers[name] = buf;
          if (this.ctx && this.wantedLoops.has(name) && !this.playing.has(name)) this.start(name, true);
          this.flush();
        })
        .catch((e) => console.warn("tanyora: sound", name, e));
    }
  },
  make() {
    if (this.ctx) return;
    const AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    this.ctx = new AC();
    this.ctx.addEventListener("statechange", () => this.flush());
    // The loops asked for so far, on the context that now plays (they run once it does).
    for (const name of this.wantedLoops) if (this.buffers[name] && !this.playing.has(name)) this.start(name, true);
    if (this.held) this.ctx.suspend().catch(() => {});
  },
  unlock() {
    if (this.held) return;
    if (!this.ctx) {
      this.make();
      if (!this.ctx) return;
      this.unlockAt = performance.now();
    }
    if (this.ctx.state === "running") return;
    this.unlockAt = performance.now();
    this.ctx.resume().catch(() => {});
  },
  // Under the full-screen ad the app is paused, its sounds too.
  hold(on) {
    if (on === this.held) return;
    this.held = on;
    if (!this.ctx) return;
    if (on) this.ctx.suspend().catch(() => {});
    else this.ctx.resume().catch(() => {});
  },
  flush() {
    if (!this.ctx || this.ctx.state !== "running" || this.held) return;
    const now = performance.now();
    const keep = [];
    const tapped = (w) => w.at >= this.unlockAt - LATE_SOUND_MS && now - this.unlockAt <= START_WAIT_MS;
    for (const w of this.waiting) {
      if (now - w.at > LATE_SOUND_MS && !tapped(w)) continue;
      if (this.buffers[w.name]) this.start(w.name, false);
      else keep.push(w);  // still decoding
    }
    this.waiting = keep;
  },
  start(name, loop) {
    const buf = this.buffers[name];
    if (!buf) return;
    const src = this.ctx.createBufferSource();
    src.buffer = buf;
    src.loop = loop;
    // An MP3 starts with the encoder's delay and ends padded to a whole frame; a loop that played
    // them would stutter once a turn, so it runs over the music alone.
    const seconds = sounds()[name]?.loop_seconds;
    let from = 0;
    if (loop && seconds) {
      if (buf.duration >= seconds + MP3_LEAD_SECONDS) from = MP3_LEAD_SECONDS;
      src.loopStart = from;
      src.loopEnd = from + seconds;
    }
    src.connect(this.ctx.destination);
    src.onended = () => {
      const l = this.playing.get(name);
      if (l) l.delete(src);
    };
    if (!this.playing.has(name)) this.playing.set(name, new Set());
    this.playing.get(name).add(src);
    this.played.push(name);
    if (this.played.length > 64) this.played.shift();
    src.start(0, from);
  },
  play(name, loop) {
    if (!this.ctx) {
      // Not made yet (it is at the first gesture): the sound waits like one asked before an unlock.
      if (loop) this.wantedLoops.add(name);
      else this.waiting.push({ name, at: performance.now() });
      return;
    }
    if (loop) {
      this.wantedLoops.add(name);
      this.start(name, true);  // a locked context starts it once the first touch unlocks it
    } else if (this.ctx.state === "running" && this.buffers[name]) {
      this.start(name, false);
    } else {
      this.waiting.push({ name, at: performance.now() });  // the first touch's unlock is on its way
    }
  },
  stop(name) {
    this.wantedLoops.delete(name);
    this.waiting = this.waiting.filter((w) => w.name !== name);
    const l = this.playing.get(name);
    if (l) for (const s of l) try { s.stop(); } catch (e) { /* already stopped */ }
    this.playing.delete(name);
  },
  stopAll() {
    for (const name of [...this.playing.keys()]) this.stop(name);
    this.wantedLoops.clear();
    this.waiting = [];
  },
};
