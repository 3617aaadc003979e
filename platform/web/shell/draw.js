// Draws the core's display list: sprites as bitmaps rasterised at the device's scale, texts in the
// core's own fonts, and the screen's background on the backdrop. A frame costs what changed: only
// the rectangles where the list drew something else are drawn again, and a steady frame allocates
// nothing (the list is read into the same records every frame, its strings kept while they last).
import { font, fontLoaded, fontWait, image, firstFrame, onArrival, scene, sceneKey, sprite, whenArrived } from "./assets.js";
import { gameArea } from "./layout.js";
import { W, H, backdrop, canvas } from "./page.js";
import { nextTask } from "./tasks.js";

const ctx = canvas.getContext("2d");
// The backdrop only ever shows a finished picture: a canvas that a 2D context draws is copied out
// again on every frame that anything on the page changes, one that is handed bitmaps is not.
const bctx = backdrop.getContext("bitmaprenderer");
let core = null;
let dirty = false;   // a picture or a font arrived since the last draw
let draws = 0;       // draws that put pixels on the canvas (the benchmarks count the frames shown)
let shown = false;   // the first frame is up; before it, a draw that cannot be whole draws nothing

export function init(mod) {
  core = mod;
}

// Whether something arrived that the canvas does not show yet.
export const needsDraw = () => dirty;
export const drawCount = () => draws;
// Whether the canvas shows the list last taken, whole.
export const upToDate = () => drawnList !== null && drawnList === list && !dirty;

// ---------------------------------------------------------------- work in short tasks

// Pieces of work that wait their turn, one a task, each under a key that draw() reports missing
// until it is done; whenReady() waits for them and for the pictures and fonts of assets.js.
const jobs = new Map();  // key -> { run, done: promise, resolve }
const queued = [];
function schedule(key, run) {
  let job = jobs.get(key);
  if (job) return job;
  job = { key, run, resolve: null, done: null, ran: false };
  job.done = new Promise((r) => { job.resolve = r; });
  jobs.set(key, job);
  queued.push(job);
  nextTask(runNext);
  return job;
}
function runJob(job) {
  if (job.ran) return;
  job.ran = true;
  Promise.resolve(job.run()).then(() => {
    jobs.delete(job.key);
    dirty = true;
    job.resolve();
  });
}
function runNext() {
  const job = queued.shift();
  if (job) runJob(job);
}

// The promise that each of these keys (as draw() reports them) is ready.
export const whenReady = (keys) => Promise.all(keys.map((k) => (jobs.get(k)?.done ?? whenArrived([k]))));

// Runs now whatever waits for a task (the test hooks look at the canvas at once).
export function finishJobs() {
  while (queued.length) runJob(queued.shift());
}

// Brings the canvas up to date now, with whatever it waits for that the page makes itself (the
// test hooks look at it at once): the list taken afresh if asked.
export function settle(take = false) {
  draw(take);
  if (!queued.length) return;
  finishJobs();
  draw(false);
}

// After the first frame shows, the pictures a frame lacks are rasterised as it asks for them.
export function firstFrameShown() {
  shown = true;
}

// ---------------------------------------------------------------- bitmaps

// Where a bitmap is made: an OffscreenCanvas, whose picture is rasterised as it is taken (a canvas
// element's drawing waits until it is next shown or read, which would put it all into the first
// draw), or a canvas where there is none.
const offscreen = typeof OffscreenCanvas === "function";
function surface(w, h) {
  if (offscreen) return new OffscreenCanvas(w, h);
  const c = document.createElement("canvas");
  c.width = w;
  c.height = h;
  return c;
}
const finish = (s) => (offscreen ? s.transferToImageBitmap() : s);
const release = (b) => b.close?.();

// A picture rasterised at w x h device pixels: at once, or off the page's task where the browser
// can (createImageBitmap), for what can wait.
function rasterise(img, w, h) {
  const s = surface(w, h);
  const g = s.getContext("2d");
  g.imageSmoothingEnabled = true;
  g.imageSmoothingQuality = "high";
  g.drawImage(img, 0, 0, w, h);
  return finish(s);
}
const rasteriseLater = (img, w, h) => (typeof createImageBitmap === "function"
  ? createImageBitmap(img, { resizeWidth: w, resizeHeight: h, resizeQuality: "high" }).catch(() => rasterise(img, w, h))
  : Promise.resolve(rasterise(img, w, h)));

function tint(b, rgb) {
  // A blend colour multiplies the image, keeping its transparency.
  const s = surface(b.width, b.height);
  const g = s.getContext("2d");
  g.drawImage(b, 0, 0);
  g.globalCompositeOperation = "multiply";
  g.fillStyle = colourOf(rgb);
  g.fillRect(0, 0, b.width, b.height);
  g.globalCompositeOperation = "destination-in";
  g.drawImage(b, 0, 0);
  return finish(s);
}

// Each sprite frame is rasterised once at the device's scale (its plain bitmap) and copied pixel for
// pixel from then on: drawing the SVG itself made the canvas rasterise its vector paths on every
// draw. A sprite drawn scaled (a breathing button) is rasterised again at each size it takes, in
// whole device pixels, and kept while the memory allows, so it too is a plain copy and a frame where
// it keeps its size and place draws nothing; a large one is drawn from its plain bitmap scaled. A
// change of scale (a resize, a rotation) makes them all afresh.
const STEP_MAX = 200000;       // device pixels of a sized bitmap; past it, the plain one scaled
const SIZED_BUDGET = 6000000;  // device pixels of sized and tinted bitmaps kept
let k = 0;                     // device pixels per logical pixel of the bitmaps kept
const pics = new Map();        // "NAME_FRAME" -> { plain, making, sizes: Map(size -> look) }
let looks = [];                // every sized or tinted look, for the memory's accounting
let lookPixels = 0;
let serial = 0;                // draws so far, each look stamped with the last that used it

function pic(key) {
  let p = pics.get(key);
  if (!p) pics.set(key, (p = { key, plain: null, making: false, sizes: new Map() }));
  return p;
}

function setScale(scale) {
  if (scale === k) return;
  k = scale;
  for (const p of pics.values()) {
    if (p.plain) release(p.plain);
    p.plain = null;
    p.making = false;
  }
  for (const l of looks) if (l.bitmap) release(l.bitmap);
  pics.clear();
  looks = [];
  lookPixels = 0;
}

const plainW = (info) => Math.max(1, Math.ceil(info.width * k));
const plainH = (info) => Math.max(1, Math.ceil(info.height * k));

// The plain bitmap of a sprite frame at the device's scale, or null while it is not there: made
// now, or (before the first frame, or asked with later) in a task of its own, while missing
// (when given) hears of it.
function plain(p, info, missing, later) {
  return p.plain || makePlain(p, info, missing, later);
}
// Apart from plain(): a function that makes a closure allocates its context on every call, even
// one that returns before it gets there, so the steady path holds none.
function makePlain(p, info, missing, later) {
  const img = image(p.key);
  if (!img) {
    if (missing) missing.push(p.key);
    return null;
  }
  if (!later && shown) {
    p.plain = rasterise(img, plainW(info), plainH(info));
    return p.plain;
  }
  const at = k;
  const job = schedule("bitmap:" + p.key, () => {
    if (p.plain || at !== k) return null;
    return rasteriseLater(img, plainW(info), plainH(info)).then((b) => {
      if (at === k && !p.plain) p.plain = b;
      else release(b);
    });
  });
  if (missing) missing.push(job.key);
  return null;
}

// A look of a sprite frame: w x h device pixels, tinted by rgb (white: as it is). Null while it is
// being made, off the page's task.
function look(p, info, w, h, rgb) {
  const size = w * 16384 + h;
  let l = p.sizes.get(size);
  if (!l) {
    l = { p, size, w, h, bitmap: null, making: false, tints: null, used: 0, pixels: 0, parent: null, rgb: 0 };
    p.sizes.set(size, l);
  }
  if (rgb === 0xffffff) {
    l.used = serial;
    if (!l.bitmap && !l.making) makeLook(l);
    return l.bitmap;
  }
  // Tinted: from the untinted look (or the plain bitmap at its own size), made now.
  l.tints ||= new Map();
  let t = l.tints.get(rgb);
  if (!t) {
    const from = w === plainW(info) && h === plainH(info) ? plain(p, info, null, false) : look(p, info, w, h, 0xffffff);
    if (!from) return null;
    t = { bitmap: tint(from, rgb), used: 0, pixels: 0, parent: null, rgb: 0 };
    l.tints.set(rgb, t);
    keep(t, w * h, l, rgb);
  }
  t.used = serial;
  return t.bitmap;
}

// Makes the untinted look l off the page's task (apart from look(), which then holds no closure).
function makeLook(l) {
  const p = l.p, size = l.size, w = l.w, h = l.h;
  l.making = true;
  const img = image(p.key), at = k;
  if (img) rasteriseLater(img, w, h).then((b) => {
    l.making = false;
    if (at !== k || p.sizes.get(size) !== l) return release(b);
    l.bitmap = b;
    keep(l, w * h);
    dirty = true;
  });
}

// Counts a look's pixels; past the budget, the looks least lately drawn go.
function keep(entry, pixels, parent = null, rgb = 0) {
  entry.pixels = pixels;
  entry.parent = parent;
  entry.rgb = rgb;
  looks.push(entry);
  lookPixels += pixels;
  if (lookPixels <= SIZED_BUDGET) return;
  looks.sort((a, b) => a.used - b.used);
  let i = 0;
  for (; i < looks.length && lookPixels > SIZED_BUDGET * 0.75 && looks[i].used < serial; ++i) {
    const e = looks[i];
    release(e.bitmap);
    lookPixels -= e.pixels;
    if (e.parent) e.parent.tints.delete(e.rgb);
    else {
      e.bitmap = null;
      if (!e.tints || e.tints.size === 0) e.p.sizes.delete(e.size);
    }
  }
  looks = looks.slice(i);
}

onArrival((key, img) => {
  dirty = true;
  // The title's pictures are rasterised as they come, while the core may still be compiling.
  const info = img && firstFrame(key);
  if (info && k) plain(pic(key), info, null, true);
});

// ---------------------------------------------------------------- the backdrop

// The screen's background, behind the game canvas and on out to every edge of the viewport (above
// the game on a tall phone, beside it on a wide screen): the art of the backgrounds reaches past
// the game's box (assets.js scene()), so the margins show the scene going on, from the same picture
// as the game area, with no join. Drawn only when the background or the size changes, a band of
// rows a task, then handed to the backdrop whole.
const STRIP = 300000;          // device pixels a task
let backdropShows = "";        // the background the backdrop shows ("" before any)
let backdropWants = "";        // the background and size it is being drawn for
let backgroundPtr = -1, backgroundName = "";
let wantName = null, wantW = 0, wantH = 0, wantKey = "";  // the last background and size asked, as a key

function background() {
  const p = core._tanyora_background();
  if (p !== backgroundPtr) {
    backgroundPtr = p;
    backgroundName = core.UTF8ToString(p);
  }
  return backgroundName;
}

// Whether the backdrop shows the background `name` at the current size; if not, its drawing is
// begun (or goes on) and missing hears what to wait for.
function backdropReady(name, missing) {
  const cw = backdrop.width, ch = backdrop.height;
  if (name !== wantName || cw !== wantW || ch !== wantH) {
    wantName = name;
    wantW = cw;
    wantH = ch;
    wantKey = name + "@" + cw + "x" + ch;
  }
  const want = wantKey;
  if (want === backdropShows) return true;
  if (!name) {
    bctx.transferFromImageBitmap(null);
    backdropShows = want;
    return true;
  }
  const sc = scene(name + "_0");
  if (!sc) {
    missing.push(sceneKey(name + "_0"));
    return false;
  }
  const key = "backdrop:" + want;
  if (backdropWants !== want) {
    backdropWants = want;
    drawBackdrop(sc, cw, ch, want);
  }
  if (jobs.has(key)) missing.push(key);
  return want === backdropShows;
}

function drawBackdrop(sc, cw, ch, want) {
  // The viewport in the game's pixels, and the part of it the art covers.
  const area = gameArea();
  // Backdrop pixels per game pixel, across and down (the backdrop's pixels are whole, the
  // viewport's size in device pixels may not be).
  const gx = (cw / window.innerWidth) * (area.w / W), gy = (ch / window.innerHeight) * (area.h / H);
  const vx = -area.x * (W / area.w), vy = -area.y * (H / area.h);
  const [bx0, by0, bx1, by1] = sc.box;
  const x0 = Math.max(vx, bx0), y0 = Math.max(vy, by0);
  const x1 = Math.min(vx + cw / gx, bx1), y1 = Math.min(vy + ch / gy, by1);
  const img = sc.img;
  const dx = (x0 - vx) * gx, dy = (y0 - vy) * gy, dw = (x1 - x0) * gx, dh = (y1 - y0) * gy;
  const sx = x0 - bx0, sy = y0 - by0, sw = x1 - x0, sh = y1 - y0;
  // Bands of rows, each drawn on its own surface in a task of its own, then put together.
  const rows = Math.max(1, Math.floor(STRIP / cw));
  const bands = [];
  const stale = () => backdropWants !== want;
  for (let top = 0; top < ch; top += rows) {
    const bh = Math.min(rows, ch - top);
    bands.push([top, bh, null]);
  }
  bands.forEach((band, i) => schedule(`backdrop:${want}:${i}`, () => {
    if (stale()) return;
    const [top, bh] = band;
    const s = surface(cw, bh);
    const g = s.getContext("2d");
    g.translate(0, -top);
    g.fillStyle = "#120726";
    g.fillRect(0, top, cw, bh);
    g.imageSmoothingEnabled = true;
    g.imageSmoothingQuality = "high";
    // Only the art's rows this band shows.
    const r0 = Math.max(dy, top), r1 = Math.min(dy + dh, top + bh);
    if (r1 > r0) {
      const s0 = sy + ((r0 - dy) / dh) * sh, s1 = sy + ((r1 - dy) / dh) * sh;
      g.drawImage(img, sx, s0, sw, s1 - s0, dx, r0, dw, r1 - r0);
      // Past the art's reach across: its outermost columns carried on to the edges.
      if (dx > 0) g.drawImage(img, sx, s0, 1, s1 - s0, 0, r0, dx + 1, r1 - r0);
      if (dx + dw < cw) g.drawImage(img, sx + sw - 1, s0, 1, s1 - s0, dx + dw - 1, r0, cw - dx - dw + 1, r1 - r0);
    }
    // Past it above and below: its outermost rows.
    if (dy > top) g.drawImage(img, sx, sy, sw, 1, dx, 0, dw, dy + 1);
    if (dy + dh < top + bh) g.drawImage(img, sx, sy + sh - 1, sw, 1, dx, dy + dh - 1, dw, ch - dy - dh + 1);
    band[2] = finish(s);
  }));
  schedule("backdrop:" + want, () => {
    if (stale()) {
      for (const b of bands) if (b[2]) release(b[2]);
      return;
    }
    const s = surface(cw, ch);
    const g = s.getContext("2d");
    for (const [top, , b] of bands) {
      g.drawImage(b, 0, top);
      release(b);
    }
    const done = offscreen ? s.transferToImageBitmap() : createImageBitmap(s);
    return Promise.resolve(done).then((b) => {
      if (stale()) return release(b);
      bctx.transferFromImageBitmap(b);
      backdropShows = want;
    });
  });
}

// ---------------------------------------------------------------- the display list

// The core's display list, read straight from its memory (platform/web/display_buffer.h): a sprite
// is [1, name, frame, x, y, xscale, yscale, rgb], a text [2, font, rgb, lines, (offset, length, x,
// baseline) per line], the lines' bytes beside it. It is read into records kept from frame to
// frame: the list being drawn and the one drawn last.
function Item() {
  this.kind = 0;
  this.name = "";
  this.frame = 0;
  this.x = 0;
  this.y = 0;
  this.xs = 1;
  this.ys = 1;
  this.rgb = 0;
  this.ni = 0;         // the name's index
  this.p = null;       // the sprite frame's bitmaps
  this.lines = [];     // a text's lines: { text, x, baseline }
  this.n = 0;          // lines in use
  // As drawn, in device pixels: how (0 nothing, 1 a copy, 2 scaled from the plain bitmap), where,
  // and the box of the pixels it may touch.
  this.mode = 0;
  this.dx = 0;
  this.dy = 0;
  this.dw = 0;
  this.dh = 0;
  this.flip = 0;       // 1 mirrored across, 2 upside down
  this.standIn = false;  // drawn scaled from the plain bitmap while its own size was being made
  this.sized = false;    // drawn at another size than its plain bitmap's, or flipped
  this.x0 = 0;
  this.y0 = 0;
  this.x1 = 0;
  this.y1 = 0;
}
// A text's line. Its place is also kept boxed, made only when it moves: a fraction held unboxed
// is boxed afresh for every fillText handed it.
function Line() {
  this.text = null;
  this.x = 0;
  this.baseline = 0;
  this.bx = null;  // null first, so that these two hold any value: a boxed number once moved
  this.by = null;
}
Line.prototype.at = function (x, baseline) {
  this.x = x;
  this.baseline = baseline;
  this.bx = x;
  this.by = baseline;
};
const lists = [{ items: [], n: 0 }, { items: [], n: 0 }];
let list = lists[0];        // the list taken last
let drawnList = null;       // what the canvas shows, if it is whole

const names = [];
const frameKeys = [];       // name index -> frame -> "NAME_FRAME"
function frameKey(i, f) {
  const keys = frameKeys[i] || (frameKeys[i] = []);
  return keys[f] || (keys[f] = name(i) + "_" + f);
}
const name = (i) => names[i] ?? (names[i] = core.UTF8ToString(core._tanyora_name(i)));
const colours = new Map();  // rgb -> "#rrggbb"
function colourOf(v) {
  let c = colours.get(v);
  if (c === undefined) colours.set(v, (c = "#" + v.toString(16).padStart(6, "0")));
  return c;
}

// A line's text, decoded once for as long as it stays the same: kept by a hash of its bytes.
const utf8 = new TextDecoder();
const texts = new Map();  // hash -> { bytes, text, width per font size }
function textOf(bytes, at, len) {
  let h = 2166136261 ^ len;
  for (let i = 0; i < len; ++i) h = Math.imul(h ^ bytes[at + i], 16777619);
  h &= 0x3fffffff;
  let t = texts.get(h);
  if (t && t.bytes.length === len) {
    let same = true;
    for (let i = 0; i < len && same; ++i) same = t.bytes[i] === bytes[at + i];
    if (same) return t;
  }
  if (texts.size > 4096) texts.clear();
  t = { bytes: bytes.slice(at, at + len), text: utf8.decode(bytes.subarray(at, at + len)), widths: new Map() };
  texts.set(h, t);
  return t;
}

// Reads the display list into the records not on show; returns how many items it has.
export function takeDisplay() {
  const into = list === drawnList ? lists[list === lists[0] ? 1 : 0] : list;
  const p = core._tanyora_display_numbers() >> 3;
  const textAt = core._tanyora_display_text();
  const num = core.HEAPF64, bytes = core.HEAPU8;
  const n = num[p];
  const items = into.items;
  let at = p + 1;
  for (let i = 0; i < n; ++i) {
    const it = items[i] || (items[i] = new Item());
    it.kind = num[at];
    it.ni = num[at + 1];
    it.name = name(it.ni);
    it.standIn = false;
    if (it.kind === 1) {
      it.frame = num[at + 2];
      it.x = num[at + 3];
      it.y = num[at + 4];
      it.xs = num[at + 5];
      it.ys = num[at + 6];
      it.rgb = num[at + 7];
      it.p = null;
      it.n = 0;
      at += 8;
    } else {
      it.rgb = num[at + 2];
      const count = num[at + 3];
      for (let l = 0, q = at + 4; l < count; ++l, q += 4) {
        const line = it.lines[l] || (it.lines[l] = new Line());
        line.text = textOf(bytes, textAt + num[q], num[q + 1]);
        const x = num[q + 2], baseline = num[q + 3];
        if (line.x !== x || line.baseline !== baseline) line.at(x, baseline);
      }
      it.n = count;
      at += 4 + 4 * count;
    }
  }
  into.n = n;
  list = into;
  return n;
}

// ---------------------------------------------------------------- what changed

const fontCss = new Map();  // core font name -> its CSS font
function cssFont(fontName, f) {
  let s = fontCss.get(fontName);
  if (s === undefined) fontCss.set(fontName, (s = `${f[1]}px "${f[0]}"`));
  return s;
}

// Where an item draws, in device pixels; mode 0 when nothing of it shows.
function place(it) {
  it.mode = 0;
  if (it.kind === 1) {
    const info = sprite(it.name);
    if (!info) return;
    it.p = pic(frameKey(it.ni, it.frame));
    const xs = it.xs, ys = it.ys;
    if (xs === 1 && ys === 1) {
      // Pixel for pixel on the device's grid: half a device pixel of shift at most, which no eye
      // sees.
      it.mode = 1;
      it.flip = 0;
      it.dx = Math.round((it.x - info.xorigin) * k);
      it.dy = Math.round((it.y - info.yorigin) * k);
      it.dw = plainW(info);
      it.dh = plainH(info);
      it.sized = false;
    } else {
      const ax = (it.x - info.xorigin * xs) * k, bx = (it.x + (info.width - info.xorigin) * xs) * k;
      const ay = (it.y - info.yorigin * ys) * k, by = (it.y + (info.height - info.yorigin) * ys) * k;
      const lx = Math.min(ax, bx), hx = Math.max(ax, bx), ly = Math.min(ay, by), hy = Math.max(ay, by);
      it.flip = (xs < 0 ? 1 : 0) | (ys < 0 ? 2 : 0);
      it.dx = Math.round(lx);
      it.dy = Math.round(ly);
      it.dw = Math.max(1, Math.round(hx) - it.dx);
      it.dh = Math.max(1, Math.round(hy) - it.dy);
      it.sized = it.flip !== 0 || it.dw !== plainW(info) || it.dh !== plainH(info);
      if (it.dw * it.dh <= STEP_MAX) it.mode = 1;
      else {
        // Filtered, it may touch a pixel past its edges.
        it.mode = 2;
        it.x0 = Math.floor(lx) - 1;
        it.y0 = Math.floor(ly) - 1;
        it.x1 = Math.ceil(hx) + 1;
        it.y1 = Math.ceil(hy) + 1;
        return;
      }
    }
    it.x0 = it.dx;
    it.y0 = it.dy;
    it.x1 = it.dx + it.dw;
    it.y1 = it.dy + it.dh;
    return;
  }
  const f = font(it.name);
  if (!f || it.n === 0) return;
  // Glyphs reach above the baseline by up to the font's size and below it by a third of it; the
  // width is the font's own, so it is measured once the font is in (a text waits for it anyway).
  const loaded = fontLoaded(f);
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (let l = 0; l < it.n; ++l) {
    const line = it.lines[l];
    let w = loaded ? line.text.widths.get(f[1]) : 0;
    if (w === undefined) {
      ctx.font = cssFont(it.name, f);
      w = ctx.measureText(line.text.text).width;
      line.text.widths.set(f[1], w);
    }
    x0 = Math.min(x0, line.x - 2);
    y0 = Math.min(y0, line.baseline - f[1] * 1.1);
    x1 = Math.max(x1, line.x + w + 2);
    y1 = Math.max(y1, line.baseline + f[1] * 0.4);
  }
  it.mode = 3;
  it.x0 = Math.floor(x0 * k) - 2;
  it.y0 = Math.floor(y0 * k) - 2;
  it.x1 = Math.ceil(x1 * k) + 2;
  it.y1 = Math.ceil(y1 * k) + 2;
}

// Whether two records draw the same pixels.
function same(a, b) {
  if (b.standIn || a.kind !== b.kind || a.name !== b.name || a.rgb !== b.rgb || a.mode !== b.mode) return false;
  if (a.kind === 1) {
    if (a.p !== b.p || a.x0 !== b.x0 || a.y0 !== b.y0 || a.x1 !== b.x1 || a.y1 !== b.y1 || a.flip !== b.flip) return false;
    return a.mode !== 2 || (a.x === b.x && a.y === b.y && a.xs === b.xs && a.ys === b.ys);
  }
  if (a.n !== b.n) return false;
  for (let l = 0; l < a.n; ++l) {
    const p = a.lines[l], q = b.lines[l];
    if (p.text !== q.text || p.x !== q.x || p.baseline !== q.baseline) return false;
  }
  return true;
}

// The rectangles to draw again, in device pixels, as [left, top, right, bottom] four numbers a
// rectangle; false when the whole canvas is drawn.
const rects = [];
let nRects = 0, rectArea = 0;
function addRect(it) {
  if (!it.mode) return;
  const x0 = Math.max(0, it.x0), y0 = Math.max(0, it.y0);
  const x1 = Math.min(canvas.width, it.x1), y1 = Math.min(canvas.height, it.y1);
  if (x1 <= x0 || y1 <= y0) return;
  // Into one that it overlaps, when the two together cover little more than apart.
  for (let r = 0; r < nRects; ++r) {
    const j = r * 4;
    const ux0 = Math.min(rects[j], x0), uy0 = Math.min(rects[j + 1], y0);
    const ux1 = Math.max(rects[j + 2], x1), uy1 = Math.max(rects[j + 3], y1);
    const a = (rects[j + 2] - rects[j]) * (rects[j + 3] - rects[j + 1]), b = (x1 - x0) * (y1 - y0);
    const u = (ux1 - ux0) * (uy1 - uy0);
    if (u <= (a + b) * 1.1) {
      rects[j] = ux0;
      rects[j + 1] = uy0;
      rects[j + 2] = ux1;
      rects[j + 3] = uy1;
      rectArea += u - a;
      return;
    }
  }
  const j = nRects++ * 4;
  rects[j] = x0;
  rects[j + 1] = y0;
  rects[j + 2] = x1;
  rects[j + 3] = y1;
  rectArea += (x1 - x0) * (y1 - y0);
}

function changedRects(now, before) {
  nRects = 0;
  rectArea = 0;
  const a = now.items, b = before.items, n = now.n, m = before.n;
  if (n === m) {
    for (let i = 0; i < n; ++i) {
      if (same(a[i], b[i])) continue;
      addRect(b[i]);  // where it was and where it is: mostly the same place
      addRect(a[i]);
    }
  } else {
    // Items came or went: what lies between the parts both lists begin and end with.
    let s = 0, e = 0;
    while (s < n && s < m && same(a[s], b[s])) ++s;
    while (e < n - s && e < m - s && same(a[n - 1 - e], b[m - 1 - e])) ++e;
    for (let i = s; i < m - e; ++i) addRect(b[i]);
    for (let i = s; i < n - e; ++i) addRect(a[i]);
  }
  wholeWhereScaled(now);
  // Past half the canvas, drawing it all costs no more.
  return rectArea <= (canvas.width * canvas.height) / 2;
}

// A sprite drawn scaled (from its plain bitmap, or flipped) is drawn whole or not at all: where a
// clip cuts it, the filtering at the clip's edge picks other pixels than a whole draw does. A
// rectangle that meets one grows to take it in, which may meet another.
const scaledDraw = (it) => it.kind === 1 && (it.mode === 2 || (it.mode === 1 && it.sized));
function wholeWhereScaled(now) {
  const items = now.items, n = now.n;
  for (let grown = true; grown;) {
    grown = false;
    for (let i = 0; i < n; ++i) {
      const it = items[i];
      if (!scaledDraw(it)) continue;
      for (let r = 0; r < nRects; ++r) {
        const j = r * 4;
        if (!overlaps(it, j)) continue;
        const x0 = Math.max(0, Math.min(rects[j], it.x0)), y0 = Math.max(0, Math.min(rects[j + 1], it.y0));
        const x1 = Math.min(canvas.width, Math.max(rects[j + 2], it.x1)), y1 = Math.min(canvas.height, Math.max(rects[j + 3], it.y1));
        if (x0 === rects[j] && y0 === rects[j + 1] && x1 === rects[j + 2] && y1 === rects[j + 3]) continue;
        rectArea += (x1 - x0) * (y1 - y0) - (rects[j + 2] - rects[j]) * (rects[j + 3] - rects[j + 1]);
        rects[j] = x0;
        rects[j + 1] = y0;
        rects[j + 2] = x1;
        rects[j + 3] = y1;
        grown = true;
      }
    }
  }
}

// ---------------------------------------------------------------- drawing

const missing = [];
const none = [];

function drawItem(it, missing) {
  if (it.kind === 1) {
    const info = sprite(it.name);
    const p = it.p;
    const base = plain(p, info, missing, false);
    if (!base) return;
    if (it.mode === 1) {
      const sized = it.dw === base.width && it.dh === base.height;
      let b = sized && it.rgb === 0xffffff ? base : look(p, info, it.dw, it.dh, it.rgb);
      // While its size is being made, the plain bitmap stands in, scaled into the same pixels; the
      // frame after it is there draws it again.
      it.standIn = !b;
      if (!b) b = it.rgb === 0xffffff ? base : look(p, info, base.width, base.height, it.rgb);
      if (!b) return;
      if (it.flip) {
        ctx.setTransform(it.flip & 1 ? -1 : 1, 0, 0, it.flip & 2 ? -1 : 1, it.flip & 1 ? it.dx + it.dw : it.dx,
          it.flip & 2 ? it.dy + it.dh : it.dy);
        ctx.drawImage(b, 0, 0, it.dw, it.dh);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
      } else if (b.width === it.dw && b.height === it.dh) ctx.drawImage(b, it.dx, it.dy);
      else ctx.drawImage(b, it.dx, it.dy, it.dw, it.dh);
      return;
    }
    const b = it.rgb === 0xffffff ? base : look(p, info, base.width, base.height, it.rgb);
    if (!b) return;
    ctx.setTransform(k * it.xs, 0, 0, k * it.ys, it.x * k, it.y * k);
    ctx.drawImage(b, -info.xorigin, -info.yorigin, info.width, info.height);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    return;
  }
  const f = font(it.name);
  // A text waits for its font, as a sprite for its picture: another font's widths would not be the
  // ones the core laid it out with. Once the font is in, the frame is drawn again even if nothing
  // else changes.
  const wait = fontWait(f);
  if (wait) {
    missing.push(wait);
    return;
  }
  ctx.setTransform(k, 0, 0, k, 0, 0);
  ctx.font = cssFont(it.name, f);
  ctx.fillStyle = colourOf(it.rgb);
  for (let l = 0; l < it.n; ++l) {
    const line = it.lines[l];
    ctx.fillText(line.text.text, line.bx, line.by);
  }
  ctx.setTransform(1, 0, 0, 1, 0, 0);
}

const overlaps = (it, j) => it.mode && it.x0 < rects[j + 2] && it.x1 > rects[j] && it.y0 < rects[j + 3] && it.y1 > rects[j + 1];

// The display list's first item is the screen's background, which the backdrop draws.
const isBackground = (it, i) => i === 0 && it.kind === 1 && it.frame === 0 && it.x === 0 && it.y === 0 &&
  it.xs === 1 && it.ys === 1 && it.rgb === 0xffffff && it.name === backgroundName;

// Draws the core's display list (taken afresh when it changed); returns what it could not draw yet
// (the keys of the pictures, fonts and bitmaps it waits for, for whenReady()). Only the rectangles
// where something changed are drawn again: a pixel drawn costs most of a frame in a browser without
// a GPU, and a steady screen changes little (a clock, the breathing of a few buttons).
export function draw(take = true, whole = false) {
  dirty = false;
  if (take) takeDisplay();
  ++serial;
  const scale = canvas.width / W;
  if (scale !== k) {
    setScale(scale);
    drawnList = null;
  }
  missing.length = 0;
  const items = list.items, n = list.n;
  // The backdrop first: until it shows this screen's background, the game canvas keeps the last
  // screen (a frame or two), so the two change together.
  if (!backdropReady(background(), missing)) return missing.slice();
  for (let i = 0; i < n; ++i) {
    const it = items[i];
    if (isBackground(it, i)) it.mode = 0;
    else place(it);
  }
  // Before the first frame shows, nothing is drawn until all of it can be.
  if (!shown) {
    for (let i = 0; i < n; ++i) {
      const it = items[i];
      if (it.kind === 1 && it.mode) plain(it.p, sprite(it.name), missing, true);
      else if (it.kind === 2 && it.mode) {
        const wait = fontWait(font(it.name));
        if (wait) missing.push(wait);
      }
    }
    if (missing.length) return missing.slice();
  }
  // What changed since the canvas was last drawn whole (the same list again: what was drawn with a
  // stand-in).
  const partial = !whole && drawnList !== null && changedRects(list, drawnList);
  if (partial && nRects === 0) {
    drawnList = list;
    return none;
  }
  ++draws;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  // The bitmaps are made at the device's scale and copied, so only a large sprite breathing is
  // scaled, by a few hundredths: plain bilinear filtering looks the same as the costlier
  // high-quality one, which a phone without a GPU pays for on every pixel.
  ctx.imageSmoothingEnabled = true;
  ctx.imageSmoothingQuality = "low";
  if (!partial) {
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    for (let i = 0; i < n; ++i) if (items[i].mode) drawItem(items[i], missing);
  } else {
    // Each rectangle on its own: a clip to one rectangle is the cheap kind.
    for (let r = 0; r < nRects; ++r) {
      const j = r * 4;
      ctx.save();
      ctx.beginPath();
      ctx.rect(rects[j], rects[j + 1], rects[j + 2] - rects[j], rects[j + 3] - rects[j + 1]);
      ctx.clip();
      ctx.clearRect(rects[j], rects[j + 1], rects[j + 2] - rects[j], rects[j + 3] - rects[j + 1]);
      for (let i = 0; i < n; ++i) if (overlaps(items[i], j)) drawItem(items[i], missing);
      ctx.restore();
    }
  }
  // A frame still waiting for a picture is drawn whole once the picture comes.
  drawnList = missing.length === 0 ? list : null;
  return missing.length ? missing.slice() : none;
}

// After the layout resized the canvases, which left them empty.
export function resized() {
  backdropShows = "";
  backdropWants = "";
  drawnList = null;
  setScale(canvas.width / W);
  if (core) draw(true, true);
}
