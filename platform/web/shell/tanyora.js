// The page's side of the web build: draws the core's display list on a canvas, plays its sounds,
// turns touches into its single pointer, a physical keyboard into its keys and the browser's back
// into its back key, and shows the message box and what the house ads show. The core keeps the
// game's time and everything else.
import createTanyoraCore from "./core.mjs";

// Every error the page meets, kept for the tests of engines whose console a driver cannot read.
const errors = [];
window.tanyoraErrors = errors;
addEventListener("error", (e) => errors.push(e.message || `cannot load ${e.target && (e.target.src || e.target.href)}`), true);
addEventListener("unhandledrejection", (e) => errors.push(String(e.reason)));
const consoleError = console.error.bind(console);
console.error = (...args) => { errors.push(args.map(String).join(" ")); consoleError(...args); };

const W = 360, H = 640;
const $ = (id) => document.getElementById(id);
const stage = $("stage"), canvas = $("screen"), ctx = canvas.getContext("2d");
const backdrop = $("backdrop"), bctx = backdrop.getContext("2d");

let core = null;        // the wasm module
let art = null;         // manifest.json of the art build
const images = {};      // "NAME_FRAME" -> HTMLImageElement, once decoded
const pending = {};     // "NAME_FRAME" -> promise of its decoding
let pack = {};          // "NAME_FRAME" -> its SVG text, from the art build's packs
let dirty = false;      // an image arrived since the last draw
let shown = false;      // the curtain is up until the first frame is drawn whole
const tinted = new Map();
let fontFamily = {};    // core font name -> [css family, size, its FontFace]
let uiFont = null;      // the page's own face, added once the title shows
let scale = 1;          // CSS pixels per logical pixel
let area = { x: 0, y: 0, w: W, h: H };  // the game area in CSS pixels: fitted whole and centred
let leaving = false;

// ---------------------------------------------------------------- layout

// The 360x640 game area keeps the largest scale at which it fits whole, centred; its canvas holds a
// device pixel per device pixel. Behind it the backdrop canvas covers the viewport and carries the
// screen's background on out to the edges; it is drawn again only when the background or the
// viewport changes, so a game frame costs what it did in a letterbox.
function fit() {
  const vw = window.innerWidth, vh = window.innerHeight;
  scale = Math.min(vw / W, vh / H);
  area = { w: W * scale, h: H * scale, x: (vw - W * scale) / 2, y: (vh - H * scale) / 2 };
  stage.style.width = area.w + "px";
  stage.style.height = area.h + "px";
  stage.style.left = area.x + "px";
  stage.style.top = area.y + "px";
  document.documentElement.style.setProperty("--u", scale + "px");
  const dpr = window.devicePixelRatio || 1;
  canvas.width = Math.round(area.w * dpr);
  canvas.height = Math.round(area.h * dpr);
  backdrop.width = Math.round(vw * dpr);
  backdrop.height = Math.round(vh * dpr);
  backdropDrawn = null;
  if (core) draw(true, true);  // a resized canvas holds nothing
}

// ---------------------------------------------------------------- drawing

// Each sprite frame is rasterised once at the device's scale and drawn as a bitmap from then on:
// drawing the SVG itself made the canvas rasterise its vector paths on every draw, most of a
// phone's frame. A change of scale (a resize, a rotation) makes them afresh.
const bitmaps = new Map();  // "NAME_FRAME" -> canvas of the frame at bitmapScale
let bitmapScale = 0;
function bitmap(key, img, info, k) {
  if (k !== bitmapScale) {
    bitmaps.clear();
    tinted.clear();
    bitmapScale = k;
  }
  let b = bitmaps.get(key);
  if (b) return b;
  b = document.createElement("canvas");
  b.width = Math.max(1, Math.ceil(info.width * k));
  b.height = Math.max(1, Math.ceil(info.height * k));
  const g = b.getContext("2d");
  g.imageSmoothingEnabled = true;
  g.imageSmoothingQuality = "high";
  g.drawImage(img, 0, 0, b.width, b.height);
  bitmaps.set(key, b);
  return b;
}

function tint(img, key, colour) {
  // A blend colour multiplies the image, keeping its transparency.
  let c = tinted.get(key + colour);
  if (c) return c;
  c = document.createElement("canvas");
  c.width = img.naturalWidth || img.width;
  c.height = img.naturalHeight || img.height;
  const g = c.getContext("2d");
  g.drawImage(img, 0, 0, c.width, c.height);
  g.globalCompositeOperation = "multiply";
  g.fillStyle = colour;
  g.fillRect(0, 0, c.width, c.height);
  g.globalCompositeOperation = "destination-in";
  g.drawImage(img, 0, 0, c.width, c.height);
  tinted.set(key + colour, c);
  return c;
}


// The screen's background, behind the game canvas, and the margins around the game area (above and
// below on a tall phone, beside it on a wide screen). Drawn only when the background or the size
// changes: a game frame then draws onto a transparent canvas only what stands in front of it.
let backdropDrawn = null;  // the background the backdrop shows, once its picture was there
// Returns the screen's background name.
function drawBackdrop() {
  const name = core.UTF8ToString(core._tanyora_background());
  const img = name && image(name + "_0");
  const key = img ? name + "@" + canvas.width : "";
  if (key === backdropDrawn) return name;
  const dpr = backdrop.width / window.innerWidth;
  const x = area.x * dpr, y = area.y * dpr, w = area.w * dpr, h = area.h * dpr;
  const cw = backdrop.width, ch = backdrop.height;
  bctx.fillStyle = "#120726";
  bctx.fillRect(0, 0, cw, ch);
  backdropDrawn = key;
  if (!img) return name;
  // The background straight from its picture (it is drawn once, so it needs no bitmap of its own),
  // then its edges, a row or column a couple of pixels in from each side (clear of the outlines
  // drawn along its border), stretched across the margins beside the game area; a pixel of
  // overlap under the game area leaves no seam of the page's colour between them. The edges come
  // from the picture, not from the backdrop: a canvas drawn onto itself is copied whole first.
  const src = bitmaps.get(name + "_0") || img;
  const sw = src.naturalWidth || src.width, sh = src.naturalHeight || src.height;
  bctx.imageSmoothingEnabled = true;
  bctx.imageSmoothingQuality = "high";
  bctx.drawImage(src, x, y, w, h);
  const ix = Math.max(1, Math.round(2 * sw / W)), iy = Math.max(1, Math.round(2 * sh / H));
  if (y > 0) {
    bctx.drawImage(src, 0, iy, sw, 1, x, 0, w, y + 1);
    bctx.drawImage(src, 0, sh - iy - 1, sw, 1, x, y + h - 1, w, ch - y - h + 1);
  }
  if (x > 0) {
    bctx.drawImage(src, ix, 0, 1, sh, 0, y, x + 1, h);
    bctx.drawImage(src, sw - ix - 1, 0, 1, sh, x + w - 1, y, cw - x - w + 1, h);
  }
  return name;
}

// The display list's first item is the screen's background, which the backdrop draws.
const isBackground = (it, i) => i === 0 && it[0] === 1 && it[2] === 0 && it[3] === 0 && it[4] === 0 &&
  it[5] === 1 && it[6] === 1 && !it[7] && it[1] === backdropDrawn?.split("@")[0];

// The core's display list, read straight from its memory (platform/web/display_buffer.h): a sprite
// is [1, name, frame, x, y, xscale, yscale, rgb], a text [2, font, rgb, lines, (offset, length, x,
// baseline) per line], the lines' bytes beside it.
const names = [];
const utf8 = new TextDecoder();
let list = [];
function takeDisplay() {
  const p = core._tanyora_display_numbers() >> 3;
  const text = core._tanyora_display_text();
  const num = core.HEAPF64, bytes = core.HEAPU8;
  const name = (i) => names[i] ?? (names[i] = core.UTF8ToString(core._tanyora_name(i)));
  const colour = (v) => "#" + v.toString(16).padStart(6, "0");
  const n = num[p];
  const out = new Array(n);
  let at = p + 1;
  for (let i = 0; i < n; ++i) {
    if (num[at] === 1) {
      out[i] = [1, name(num[at + 1]), num[at + 2], num[at + 3], num[at + 4], num[at + 5], num[at + 6],
        num[at + 7] === 0xffffff ? null : colour(num[at + 7])];
      at += 8;
    } else {
      const lines = new Array(num[at + 3]);
      for (let l = 0, q = at + 4; l < lines.length; ++l, q += 4)
        lines[l] = [utf8.decode(bytes.subarray(text + num[q], text + num[q] + num[q + 1])), num[q + 2], num[q + 3]];
      out[i] = [2, name(num[at + 1]), colour(num[at + 2]), lines];
      at += 4 + 4 * lines.length;
    }
  }
  return out;
}

// An item's box in logical pixels [left, top, right, bottom], or null when nothing of it shows.
const textWidths = new Map();  // font + text -> width in logical pixels
function itemBox(it) {
  if (it[0] === 1) {
    const [, name, , x, y, xs, ys] = it;
    const info = art.sprites[name];
    if (!info) return null;
    const x0 = x - info.xorigin * xs, x1 = x + (info.width - info.xorigin) * xs;
    const y0 = y - info.yorigin * ys, y1 = y + (info.height - info.yorigin) * ys;
    return [Math.min(x0, x1), Math.min(y0, y1), Math.max(x0, x1), Math.max(y0, y1)];
  }
  const [, font, , lines] = it;
  const f = fontFamily[font];
  if (!f || lines.length === 0) return null;
  let box = null;
  for (const [text, x, baseline] of lines) {
    const key = font + "\0" + text;
    let w = textWidths.get(key);
    if (w === undefined) {
      ctx.font = `${f[1]}px "${f[0]}"`;
      w = ctx.measureText(text).width;
      if (textWidths.size > 2000) textWidths.clear();
      textWidths.set(key, w);
    }
    // Glyphs reach above the baseline by up to the font's size and below it by a third of it.
    const b = [x - 2, baseline - f[1] * 1.1, x + w + 2, baseline + f[1] * 0.4];
    box = box ? [Math.min(box[0], b[0]), Math.min(box[1], b[1]), Math.max(box[2], b[2]), Math.max(box[3], b[3])] : b;
  }
  return box;
}

const sameItem = (a, b) => a.length === b.length && a.every((v, i) => (Array.isArray(v) ? sameItem(v, b[i]) : v === b[i]));

// What changed since the canvas was last drawn: the boxes of items that are new, gone or different,
// where they were and where they are, in device pixels; null when the whole canvas must be drawn.
let drawn = null;  // the list the canvas shows, and each item's box
function changedBoxes(items, boxes, k) {
  if (!drawn || drawn.items.length !== items.length) return null;
  const out = [];
  let area = 0;
  const add = (b) => {
    if (!b) return;
    const r = [Math.floor(b[0] * k) - 2, Math.floor(b[1] * k) - 2, Math.ceil(b[2] * k) + 2, Math.ceil(b[3] * k) + 2];
    area += (r[2] - r[0]) * (r[3] - r[1]);
    out.push(r);
  };
  const union = (a, b) => (a && b ? [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])] : a || b);
  for (let i = 0; i < items.length; ++i) {
    if (sameItem(items[i], drawn.items[i])) continue;
    add(union(drawn.boxes[i], boxes[i]));  // where it was and where it is: mostly the same place
  }
  // Past half the canvas, drawing it all costs no more.
  return area > (canvas.width * canvas.height) / 2 ? null : out;
}

const overlaps = (a, r) => a && a[0] < r[2] && a[2] > r[0] && a[1] < r[3] && a[3] > r[1];

function drawItem(it, k, missing) {
  if (it[0] === 1) {
    const [, name, frame, x, y, xs, ys, colour] = it;
    const info = art.sprites[name];
    const key = name + "_" + frame;
    const img = image(key);
    if (!img) missing.push(key);
    if (!info || !img) return;
    let b = bitmap(key, img, info, k);
    if (colour) b = tint(b, key, colour);
    if (xs === 1 && ys === 1) {
      // Pixel for pixel on the device's grid: a straight copy, no resampling (half a device pixel
      // of shift at most, which no eye sees).
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(b, Math.round((x - info.xorigin) * k), Math.round((y - info.yorigin) * k));
      ctx.setTransform(k, 0, 0, k, 0, 0);
    } else {
      ctx.save();
      ctx.translate(x, y);
      ctx.scale(xs, ys);
      ctx.drawImage(b, -info.xorigin, -info.yorigin, info.width, info.height);
      ctx.restore();
    }
  } else {
    const [, font, colour, lines] = it;
    const f = fontFamily[font];
    if (!f) return;
    // A text waits for its font, as a sprite for its picture: another font's widths would not be
    // the ones the core laid it out with.
    if (f[2].status !== "loaded") {
      const key = "font:" + f[0];
      // Once the font is in, the frame is drawn again even if nothing else changes.
      pending[key] ||= f[2].load().catch(() => {}).then(() => { dirty = true; });
      missing.push(key);
      return;
    }
    ctx.font = `${f[1]}px "${f[0]}"`;
    ctx.fillStyle = colour;
    for (const [text, x, baseline] of lines) ctx.fillText(text, x, baseline);
  }
}

// Draws the core's display list (taken afresh when it changed); returns the sprite frames it could
// not draw yet. Only the parts of the canvas where something changed are drawn again: a pixel drawn
// costs most of a frame in a browser without a GPU, and a steady screen changes little (a clock,
// the breathing of a few buttons).
let draws = 0;  // canvas redraws since the start (the benchmarks read the rate)
function draw(take = true, whole = false) {
  ++draws;
  dirty = false;
  if (take) list = takeDisplay();
  const missing = [];
  const k = canvas.width / W;
  const bg = drawBackdrop();
  const boxes = list.map((it, i) => (isBackground(it, i) ? null : itemBox(it)));
  const parts = whole || k !== drawnScale ? null : changedBoxes(list, boxes, k);
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.save();
  if (parts) {
    if (parts.length === 0) {
      ctx.restore();
      return missing;
    }
    ctx.beginPath();
    for (const r of parts) ctx.rect(r[0], r[1], r[2] - r[0], r[3] - r[1]);
    ctx.clip();
  }
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  ctx.setTransform(k, 0, 0, k, 0, 0);
  // The bitmaps are made at the device's scale, so they are drawn pixel for pixel or scaled by a
  // few hundredths (a breathing button): plain bilinear filtering looks the same as the costlier
  // high-quality one, which a phone without a GPU pays for on every pixel.
  ctx.imageSmoothingEnabled = true;
  ctx.imageSmoothingQuality = "low";
  const logicalParts = parts && parts.map((r) => r.map((v) => v / k));
  for (let i = 0; i < list.length; ++i) {
    if (isBackground(list[i], i)) continue;
    if (!logicalParts || logicalParts.some((r) => overlaps(boxes[i], r))) drawItem(list[i], k, missing);
  }
  // Until the backdrop has its picture, the frame is not whole.
  if (bg && !backdropDrawn) missing.push(bg + "_0");
  ctx.restore();
  // A frame still waiting for a picture is drawn whole once the picture comes.
  drawn = missing.length ? null : { items: list, boxes };
  drawnScale = k;
  return missing;
}
let drawnScale = 0;

// ---------------------------------------------------------------- loading

async function loadArt() {
  art = await (await fetch("manifest.json")).json();
  // One FontFace per TTF; the core's fonts name a file and a pixel size.
  const faces = {};
  for (const [name, f] of Object.entries(art.fonts)) {
    const family = "tanyora-" + f.file.replace(/\.ttf$/i, "");
    if (!faces[family]) {
      faces[family] = new FontFace(family, `url(fonts/${f.file})`);
      document.fonts.add(faces[family]);
    }
    fontFamily[name] = [family, f.size, faces[family]];
  }
  // The page's own face (the curtain, message boxes) is the game's bold one, the same file.
  const ui = Object.values(art.fonts).find((f) => /bold/i.test(f.file)) || Object.values(art.fonts)[0];
  // Swapped in when it comes: the banner's text shows at once in the system's face rather than
  // waiting unseen for a font fetched after the title.
  if (ui) uiFont = new FontFace("tanyora-ui", `url(fonts/${ui.file})`, { display: "swap" });

  // The first frame waits for the pictures and fonts it draws, nothing else: the title draws no
  // text, so the fonts are fetched once it shows (or when a text asks for one), leaving the
  // connection to the core on a slow network. The title's pictures are decoded as soon as they
  // come, while the core still compiles.
  await loadPack("sprites/pack-first.json");
  await Promise.all(Object.keys(pack).map((k) => (image(k), pending[k])));
}

async function loadPack(file) {
  try {
    const r = await fetch(file);
    if (r.ok) Object.assign(pack, await r.json());
  } catch (e) { /* no pack: single files */ }
}

// The rest of the art, asked for once the title shows, or sooner when a frame needs it.
let restOfArt = null;
const loadRestOfArt = () => restOfArt || (restOfArt = loadPack("sprites/pack.json"));

// Sprites are decoded when first drawn, not all before the game starts: decoding every frame of
// every sprite up front cost more than half a second before the title could show.
function image(key) {
  if (images[key]) return images[key];
  if (!pending[key]) {
    // A frame not in the first pack is in the rest: wait for it rather than fetch the single file.
    const ready = pack[key] ? Promise.resolve() : loadRestOfArt();
    pending[key] = ready.then(() => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => {
        images[key] = img;
        dirty = true;
        // The title's pictures are rasterised at once, while the core may still be compiling.
        const info = art.first_frame?.includes(key) && art.sprites[key.slice(0, key.lastIndexOf("_"))];
        if (info) bitmap(key, img, info, canvas.width / W);
        resolve();
      };
      img.onerror = () => { console.warn("tanyora: no image for", key); resolve(); };
      img.src = pack[key]
        ? "data:image/svg+xml;charset=utf-8," + encodeURIComponent(pack[key])
        : `sprites/${key}.svg`;
    }));
  }
  return null;
}

// Once the game shows, the rest of the art is fetched and decoded a few at a time, so later screens
// open with their pictures ready.
async function preloadRest() {
  await loadRestOfArt();
  const keys = [];
  for (const [name, s] of Object.entries(art.sprites))
    for (let fr = 0; fr < s.frames; ++fr) keys.push(name + "_" + fr);
  const next = () => {
    const key = keys.find((k) => !pending[k]);
    if (!key) return;
    image(key);
    pending[key].then(() => setTimeout(next, 0));
  };
  for (let i = 0; i < 4; ++i) next();
}

// ---------------------------------------------------------------- sound

// LAME's delay at the start of every file: 576 encoder + 529 decoder samples at 22.05 kHz.
const MP3_LEAD_SECONDS = 1105 / 22050;

// A sound asked for while the context is still starting (the browser unlocks audio on the first
// touch, a moment after it) plays once it runs, if it is still this fresh; later it would only come
// out of step with the game.
const LATE_SOUND_MS = 400;

const audio = {
  ctx: null, buffers: {}, playing: new Map(), wantedLoops: new Set(), waiting: [], held: false,
  played: [],  // the last sounds started, for the tests
  // The context at the start, so that sounds asked for early wait for it; the files once the title
  // shows (load()), so they never hold up its first frame.
  init() {
    const AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    this.ctx = new AC();
    this.ctx.addEventListener("statechange", () => this.flush());
  },
  load() {
    if (!this.ctx) return;
    for (const [name, s] of Object.entries(art.sounds)) {
      fetch("sounds/" + s.file).then((r) => r.arrayBuffer()).then((b) => this.ctx.decodeAudioData(b))
        .then((buf) => {
          this.buffers[name] = buf;
          if (this.wantedLoops.has(name) && !this.playing.has(name)) this.start(name, true);
          this.flush();
        })
        .catch((e) => console.warn("tanyora: sound", name, e));
    }
  },
  unlock() {
    if (this.ctx && this.ctx.state !== "running" && !this.held) this.ctx.resume().catch(() => {});
  },
  // Under the full-screen ad the app is paused, its sounds too.
  hold(on) {
    if (!this.ctx || on === this.held) return;
    this.held = on;
    if (on) this.ctx.suspend().catch(() => {});
    else this.ctx.resume().catch(() => {});
  },
  flush() {
    if (!this.ctx || this.ctx.state !== "running" || this.held) return;
    const now = performance.now();
    const keep = [];
    for (const w of this.waiting) {
      if (now - w.at > LATE_SOUND_MS) continue;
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
    const seconds = art.sounds[name] && art.sounds[name].loop_seconds;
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
      // Not made yet (it is, once the title shows): the sound waits like one asked before an unlock.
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

// ---------------------------------------------------------------- house ads, message box, system

// The house ads' model lives in the core; the page shows what it says is showing. The interstitial
// stands in front of everything like a phone's full-screen ad: the game waits under it (the core
// runs no frame), its close button shows after a short count, and only its own button opens the
// advertised page, which is what the service reports as a click.
const AD_CLOSE_AFTER_S = 3;
const ad = { open: false, timer: 0, left: 0, closable: false };

function ads(banner, interstitial) {
  $("banner").classList.toggle("hidden", !banner);
  if (interstitial === ad.open) return;
  ad.open = interstitial;
  $("interstitial").classList.toggle("hidden", !interstitial);
  clearInterval(ad.timer);
  audio.hold(interstitial);
  if (!interstitial) return;
  keysUp();
  ad.left = AD_CLOSE_AFTER_S;
  ad.closable = false;
  const count = () => {
    $("interstitial-count").textContent = `Bisa ditutup dalam ${ad.left}`;
    $("interstitial-count").classList.toggle("hidden", ad.left <= 0);
    $("interstitial-close").classList.toggle("hidden", ad.left > 0);
    if (ad.left <= 0) {
      ad.closable = true;
      clearInterval(ad.timer);
    }
  };
  count();
  ad.timer = setInterval(() => { ad.left -= 1; count(); }, 1000);
}

const modalOpen = () => ad.open || !$("dialog").classList.contains("hidden");

function message(text) {
  keysUp();
  const p = $("dialog-text");
  p.textContent = "";
  text.split("#").forEach((line, i) => {
    if (i) p.appendChild(document.createElement("br"));
    p.appendChild(document.createTextNode(line));
  });
  $("dialog").classList.remove("hidden");
  $("dialog-ok").focus();
}

function syncDialog() {
  if (!core._tanyora_message_open()) $("dialog").classList.add("hidden");
}

function toast(text, ms = 2500) {
  const t = $("toast");
  t.textContent = text;
  t.classList.remove("hidden");
  clearTimeout(toast.timer);
  toast.timer = setTimeout(() => t.classList.add("hidden"), ms);
}

function share(text) {
  if (navigator.share) {
    navigator.share({ text }).catch(() => {});
  } else if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(() => toast("Tautan disalin"), () => toast(text));
  } else {
    toast(text);
  }
}

function openUrl(url) {
  window.open(url, "_blank", "noopener");
}

// The game is over: a goodbye screen, then back out of the app to wherever the player came from.
function endGame() {
  if (leaving) return;
  leaving = true;
  audio.stopAll();
  $("banner").classList.add("hidden");
  $("curtain").classList.add("goodbye");
  $("curtain-text").textContent = "Sampai jumpa!";
  $("again").classList.remove("hidden");
  $("curtain").classList.remove("gone");
  window.close();  // an installed app's window closes; a tab ignores it
  setTimeout(() => history.go(history.state && history.state.tanyora ? -2 : -1), 0);
}

// ---------------------------------------------------------------- input

function logical(clientX, clientY) {
  return [(clientX - area.x) / scale, (clientY - area.y) / scale];
}

// The game's one pointer. A touch or mouse press is the game's only when it lands on the game
// area with nothing modal in front; its release goes to the game only then. So the touch that
// closes a message box or the ad (its press, release and click) never reaches the game, and the
// game's input resumes with the next fresh press.
let touchId = null, gameOwnsPointer = false;

function press(x, y) {
  audio.unlock();
  if (gameOwnsPointer || modalOpen() || leaving) return;
  if (x < 0 || y < 0 || x >= W || y >= H) return;  // the margins beside the game
  gameOwnsPointer = true;
  core._tanyora_press(x, y);
}
function release(x, y) {
  if (!gameOwnsPointer) return;
  gameOwnsPointer = false;
  core._tanyora_release(Math.min(Math.max(x, 0), W - 1), Math.min(Math.max(y, 0), H - 1));
}

// A physical keyboard: letters, space, Backspace and Enter act on the play screen as taps on the
// on-screen keys (the core turns them into pointer presses, one a frame); Escape is the back key.
const keyCodes = { " ": 32, Backspace: 8, Enter: 13 };
const keysDown = new Set();  // the keys the game took, until they are up
function keyCode(e) {
  if (/^[a-zA-Z]$/.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
  return keyCodes[e.key] ?? null;
}
function keysUp() {
  core._tanyora_keys_lift();
  keysDown.clear();
}

function onKeyDown(e) {
  if (leaving) return;
  audio.unlock();
  if (e.key === "Escape") {
    e.preventDefault();
    if (!e.repeat) backKey();
    return;
  }
  if (modalOpen() || e.ctrlKey || e.metaKey || e.altKey) return;  // the box's own buttons take Enter
  const code = keyCode(e);
  if (code === null) return;
  if (keysDown.has(code)) {
    e.preventDefault();  // held: the keyboard's repeat is no new keystroke
    return;
  }
  if (!e.repeat && core._tanyora_key_down(code)) {
    keysDown.add(code);
    e.preventDefault();
  }
}

function onKeyUp(e) {
  const code = keyCode(e);
  if (code === null || !keysDown.has(code)) return;
  keysDown.delete(code);
  core._tanyora_key_up(code);
  e.preventDefault();
}

function dismissMessage() {
  core._tanyora_dismiss();  // calls waiting behind the box (a share, an address) run now, in this tap
  syncDialog();
  draw();
}

// The device back key: closes the message box or, once it may be closed, the ad; otherwise the game's.
function backKey() {
  if (leaving) return;
  if (!$("dialog").classList.contains("hidden")) dismissMessage();
  else if (ad.open) { if (ad.closable) core._tanyora_ad_close(); }
  else core._tanyora_back();
}

function bindInput() {
  // One pointer: the first finger down is the pointer until it lifts; other fingers are ignored.
  canvas.addEventListener("touchstart", (e) => {
    e.preventDefault();  // no mouse events after it, no zoom
    if (touchId !== null) return;
    const t = e.changedTouches[0];
    touchId = t.identifier;
    press(...logical(t.clientX, t.clientY));
  }, { passive: false });
  const end = (e) => {
    e.preventDefault();
    for (const t of e.changedTouches) {
      if (t.identifier !== touchId) continue;
      touchId = null;
      release(...logical(t.clientX, t.clientY));
    }
  };
  canvas.addEventListener("touchend", end, { passive: false });
  canvas.addEventListener("touchcancel", end, { passive: false });
  canvas.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });
  canvas.addEventListener("mousedown", (e) => { if (e.button === 0) press(...logical(e.clientX, e.clientY)); });
  // A touch that began on the canvas is the game's until it lifts, wherever it lifts.
  window.addEventListener("mouseup", (e) => { if (e.button === 0) release(...logical(e.clientX, e.clientY)); });
  document.addEventListener("contextmenu", (e) => e.preventDefault());
  for (const ev of ["touchstart", "pointerdown", "keydown"])
    window.addEventListener(ev, () => audio.unlock(), { passive: true });

  window.addEventListener("keydown", onKeyDown);
  window.addEventListener("keyup", onKeyUp);
  window.addEventListener("blur", keysUp);  // keys lifted in another window never come back up here

  $("dialog-ok").addEventListener("click", dismissMessage);
  $("interstitial-close").addEventListener("click", () => { if (ad.closable) core._tanyora_ad_close(); });
  $("interstitial-open").addEventListener("click", () => core._tanyora_ad_click());
  $("again").addEventListener("click", () => location.reload());

  // The device back key: Android's back gesture and the browser's back button pop the state we push.
  history.pushState({ tanyora: 1 }, "");
  window.addEventListener("popstate", () => {
    if (leaving) return;
    backKey();
    history.pushState({ tanyora: 1 }, "");
  });
}

// ---------------------------------------------------------------- frame loop

function tick(now) {
  if (leaving) return;
  const t = core._tanyora_tick(now);
  // Nothing to draw unless the display list changed or a picture has just been decoded: a frame
  // that draws what the last one drew is left as it is.
  const changed = (t & 2) !== 0;
  if (changed || dirty) {
    const missing = draw(changed);
    if (!shown && !tick.waiting) {
      tick.waiting = true;
      Promise.all(missing.map((k) => pending[k])).then(() => {
        draw();
        shown = true;
        $("curtain").classList.add("gone");
        performance.mark("tanyora-first-frame");
        // After the frame is painted: what follows takes the main thread for a while.
        requestAnimationFrame(() => setTimeout(afterFirstFrame, 0));
      });
    }
  }
  requestAnimationFrame(tick);
}

// ---------------------------------------------------------------- start

// What the title does not need waits until it shows: the rest of the art, the sounds, and the
// service worker (whose install fetches every file of the app).
// Each step is a task of its own, so that a touch in between is answered at once.
function afterFirstFrame() {
  const steps = [
    () => {
      for (const [, , face] of Object.values(fontFamily)) face.load().catch((e) => console.warn("tanyora: font", e));
      if (uiFont) document.fonts.add(uiFont);
    },
    preloadRest,
    () => audio.init(),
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
    takeDisplay();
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
  syncDialog();
  draw();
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

async function main() {
  fit();
  window.addEventListener("resize", fit);
  const shell = {
    soundPlay: (n, loop) => audio.play(n, loop),
    soundStop: (n) => audio.stop(n),
    soundStopAll: () => audio.stopAll(),
    ads, message, share, openUrl,
    notice: (text) => toast(text, 6000),
    endGame: () => setTimeout(endGame, 0),  // not from inside the frame that asked
  };
  const [mod] = await Promise.all([createTanyoraCore({ shell }), loadArt()]);
  core = mod;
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
  const err = core._tanyora_start();
  if (err) throw new Error(core.UTF8ToString(err));
  performance.mark("tanyora-started");
  bindInput();
  window.tanyora = {
    command, replay, audio, benchFrames, ready: true,
    get draws() { return draws; },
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
    // The game canvas as drawn, and as a whole redraw draws it (the tests compare the two).
    picture: (whole = false) => {
      if (whole) draw(false, true);
      return canvas.toDataURL();
    },
    memory: () => core.HEAP8.buffer.byteLength,  // the core's memory, which never shrinks
  };
  requestAnimationFrame(tick);
}

main().catch((e) => {
  console.error(e);
  $("curtain-text").textContent = "Tanyora tidak bisa dimulai: " + e.message;
});

