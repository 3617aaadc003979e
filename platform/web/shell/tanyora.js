// The page's side of the web build: draws the core's display list on a canvas, plays its sounds,
// turns touches into its single pointer, a physical keyboard into its keys and the browser's back
// into its back key, and shows the message box and what the house ads show. The core keeps the
// game's time and everything else. This is the start: it makes the core, wires the page's parts to
// it, runs the frame loop and gives the tests and benchmarks their hooks (window.tanyora).
import "./errors.js";
import createTanyoraCore from "./core.mjs";
import { loadArt, loadFonts, preloadRest } from "./assets.js";
import * as drawing from "./draw.js";
import * as input from "./input.js";
import { fit } from "./layout.js";
import * as lock from "./lock.js";
import * as mirror from "./mirror.js";
import * as overlays from "./overlays.js";
import { $, backdrop, canvas } from "./page.js";
import { audio } from "./sound.js";
import { task } from "./tasks.js";
import * as wayOn from "./wayon.js";

const { draw } = drawing;
let core = null;     // the wasm module
let shown = false;   // the curtain is up until the first frame is drawn whole
let waiting = false; // the first frame waits for what it draws
let framesShown = 0; // game frames the canvas showed (the benchmarks count them)

// ---------------------------------------------------------------- frame loop

function tick(now) {
  if (overlays.isLeaving()) return;
  if (!lock.isPlaying()) {  // another tab has the game: this one waits under the notice
    requestAnimationFrame(tick);
    return;
  }
  const t = core._tanyora_tick(now);
  wayOn.frame(now);
  // Nothing to draw unless the display list changed or a picture has just been decoded: a frame
  // that draws what the last one drew is left as it is.
  const changed = (t & 2) !== 0;
  // While the first frame waits for what it draws, showFirst() draws it, in a task of its own.
  if (waiting && !shown) {
    // nothing: the frame's draw would land in the task that also paints and commits it
  } else if (changed || drawing.needsDraw()) {
    const missing = draw(changed);
    if (!shown && !waiting) {
      waiting = true;
      showFirst(missing);
    }
  }
  // A game frame ran and the canvas now shows it whole (drawn where it changed, or left as it was
  // where nothing did): a frame the player saw.
  if (shown && (t & 1) && drawing.upToDate()) ++framesShown;
  // Under the curtain the mirror waits too: the screen in words is written once the first frame shows.
  if (shown) mirror.follow(changed);
  requestAnimationFrame(tick);
}

// The curtain lifts once the first frame is drawn whole: each time what it waited for is there,
// the frame is tried again, and may find what it waits for next (a bitmap made from a picture).
function showFirst(missing) {
  // The draw in a task of its own, apart from the one that made what it waited for (the backdrop
  // put together): the two were one task of 70 to 90 ms at 4x CPU.
  drawing.whenReady(missing).then(task).then(() => {
    const more = draw();
    if (more.length) return showFirst(more);
    shown = true;
    drawing.firstFrameShown();
    $("curtain").classList.add("gone");
    mirror.follow(true);
    performance.mark("tanyora-first-frame");
    // After the frame is painted: what follows takes the main thread for a while.
    requestAnimationFrame(() => setTimeout(afterFirstFrame, 0));
  });
}

// ---------------------------------------------------------------- start

// What the title does not need waits until it shows: the fonts, the rest of the art, the sounds
// (their context waits for the first gesture), and the service worker (whose install fetches every file of the app).
// Each step is a task of its own, so that a touch in between is answered at once.
function afterFirstFrame() {
  const steps = [
    loadFonts,
    preloadRest,
    () => audio.load(),
    () => {
      if ("serviceWorker" in navigator && location.protocol !== "file:")
        navigator.serviceWorker.register("sw.js").catch((e) => console.warn("tanyora: offline play off:", e));
    },
  ];
  const next = () => {
    steps.shift()();
    if (steps.length) setTimeout(next, 0);
  };
  next();
}

// For the benchmarks: n frames of the core back to back, then again each with the hand-off of its
// display list to the page, timed apart.
function benchFrames(n) {
  let t0 = performance.now();
  for (let i = 0; i < n; ++i) core._tanyora_step();
  const coreMs = performance.now() - t0;
  t0 = performance.now();
  for (let i = 0; i < n; ++i) {
    core._tanyora_step();
    drawing.takeDisplay();
  }
  const bothMs = performance.now() - t0;
  draw();
  return { frames: n, coreMs, handoffMs: Math.max(0, bothMs - coreMs) };
}

function command(line) {
  const n = core.lengthBytesUTF8(line) + 1, p = core._malloc(n);
  core.stringToUTF8(line, p, n);
  const out = core.UTF8ToString(core._tanyora_command(p));
  core._free(p);
  overlays.syncDialog();
  drawing.settle(true);
  mirror.follow(true);
  const trimmed = out.trim();
  if (trimmed.startsWith('{"error"')) throw new Error(JSON.parse(trimmed).error);
  return trimmed;
}

// The determinism hash of a script played on a fresh game inside the core (for the tests).
function replay(script) {
  const n = core.lengthBytesUTF8(script) + 1, p = core._malloc(n);
  core.stringToUTF8(script, p, n);
  const out = JSON.parse(core.UTF8ToString(core._tanyora_replay(p)));
  core._free(p);
  if (out.error) throw new Error(out.error);
  return out;
}

// The content blob, copied into the core's memory and handed over; null, or why it was refused.
function handOver(bytes) {
  const p = core._tanyora_content_buffer(bytes.byteLength);
  if (!p) return;  // in already
  core.HEAPU8.set(new Uint8Array(bytes), p);
  const err = core._tanyora_set_content();
  if (err) throw new Error(core.UTF8ToString(err));
}

// The page's load error, over the game whether or not its first frame has shown.
function cannotStart(e) {
  console.error(e);
  $("curtain").classList.add("failed");
  $("curtain-text").textContent = "Tanyora tidak bisa dimulai: " + e.message;
}

// This tab has taken the game back from another: a fresh game from the save that tab left.
function resume() {
  const err = core._tanyora_restart();
  if (err) $("curtain-text").textContent = "Tanyora tidak bisa dimulai: " + core.UTF8ToString(err);
  overlays.syncDialog();
}

// The viewport changed: the canvases are fitted afresh, which empties them.
function refit() {
  fit();
  drawing.resized();
}

async function main() {
  // The content, beside the core and the title's art but waited on by neither: the title draws
  // none, and the core holds the player's taps until it is in (leaving the title needs it).
  const content = fetch("content.bin", { priority: "low" }).then((r) => {
    if (!r.ok) throw new Error(`content.bin: ${r.status} ${r.statusText}`);
    return r.arrayBuffer();
  });
  content.catch(() => {});  // handled once the core runs
  refit();
  window.addEventListener("resize", refit);
  const shell = {
    soundPlay: (n, loop) => audio.play(n, loop),
    soundStop: (n) => audio.stop(n),
    soundStopAll: () => audio.stopAll(),
    ads: overlays.ads,
    message: overlays.message,
    share: overlays.share,
    openUrl: overlays.openUrl,
    notice: (text) => overlays.toast(text, 6000),
    say: overlays.say,
    // Not from inside the frame that asked.
    endGame: () => setTimeout(() => overlays.endGame({ stay: input.lastBackByKey() }), 0),
  };
  const [mod] = await Promise.all([createTanyoraCore({ shell }), loadArt()]);
  core = mod;
  drawing.init(core);
  input.init(core);
  mirror.init(core);
  overlays.init(core, { onModal: input.keysUp });
  wayOn.init(core);
  performance.mark("tanyora-loaded");
  // The asset manifest, the content tables and the rest of the start each in a task of its own,
  // apart from the core's instantiation: shorter waits for a touch rather than one long one.
  for (const step of [0, 1]) {
    await new Promise((r) => setTimeout(r, 0));
    const err = core._tanyora_prepare(step);
    if (err) throw new Error(core.UTF8ToString(err));
  }
  await new Promise((r) => setTimeout(r, 0));
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  // The game starts, and reads the save, only in the tab that may play.
  await lock.start({
    resume,
    pause: () => audio.stopAll(),
    storageChanged: () => core._tanyora_storage_changed(),
    noticeShown: loadFonts,  // the notice speaks in the game's type, which the start has not loaded yet
  });
  const err = core._tanyora_start();
  if (err) throw new Error(core.UTF8ToString(err));
  performance.mark("tanyora-started");
  input.bind();
  overlays.bind();
  window.tanyora = {
    command, replay, audio, benchFrames, ready: false,  // ready once the content is in too
    get draws() { return drawing.drawCount(); },
    get shown() { return framesShown; },
    // The game area as the player sees it: the backdrop's background under the game canvas.
    composed: () => {
      const c = document.createElement("canvas");
      c.width = canvas.width;
      c.height = canvas.height;
      const g = c.getContext("2d");
      const r = canvas.getBoundingClientRect(), k = backdrop.width / window.innerWidth;
      g.drawImage(backdrop, r.left * k, r.top * k, canvas.width, canvas.height, 0, 0, canvas.width, canvas.height);
      g.drawImage(canvas, 0, 0);
      return c;
    },
    // The backdrop as drawn, on a canvas the tests can read.
    backdrop: () => {
      const c = document.createElement("canvas");
      c.width = backdrop.width;
      c.height = backdrop.height;
      c.getContext("2d").drawImage(backdrop, 0, 0);
      return c;
    },
    // The game canvas as drawn, and as a whole redraw draws it (the tests compare the two).
    picture: (whole = false) => {
      drawing.settle();
      if (whole) draw(false, true);
      return canvas.toDataURL();
    },
    memory: () => core.HEAP8.buffer.byteLength,  // the core's memory, which never shrinks
    frame: () => core._tanyora_frame_number(),  // the core's frame count, read without drawing
  };
  requestAnimationFrame(tick);
  content.then(handOver).then(() => {
    window.tanyora.ready = true;
    performance.mark("tanyora-content");
  }, cannotStart);
}

main().catch(cannotStart);
