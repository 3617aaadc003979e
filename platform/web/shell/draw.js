// Draws the core's display list: sprites as bitmaps rasterised at the device's scale, texts in the
// core's own fonts, and the screen's background on the backdrop. Only the rectangles where the
// list changed are drawn again.
import { font, fontWait, image, firstFrame, onArrival, scene, sceneKey, sprite } from "./assets.js";
import { gameArea } from "./layout.js";
import { W, H, backdrop, canvas } from "./page.js";

const ctx = canvas.getContext("2d"), bctx = backdrop.getContext("2d");
let core = null;
let dirty = false;  // a picture or a font arrived since the last draw
let draws = 0;      // canvas redraws since the start (the benchmarks read the rate)

export function init(mod) {
  core = mod;
}

// Whether something arrived that the canvas does not show yet.
export const needsDraw = () => dirty;
export const drawCount = () => draws;

onArrival((key, img) => {
  dirty = true;
  // The title's pictures are rasterised at once, while the core may still be compiling.
  const info = img && firstFrame(key);
  if (info) bitmap(key, img, info, canvas.width / W);
});

// After the layout resized the canvases, which left them empty.
export function resized() {
  backdropDrawn = null;
  if (core) draw(true, true);
}

// Each sprite frame is rasterised once at the device's scale and drawn as a bitmap from then on:
// drawing the SVG itself made the canvas rasterise its vector paths on every draw, most of a
// phone's frame. A change of scale (a resize, a rotation) makes them afresh.
const bitmaps = new Map();  // "NAME_FRAME" -> canvas of the frame at bitmapScale
const tinted = new Map();   // "NAME_FRAME" + colour -> its bitmap tinted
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

// The screen's background, behind the game canvas and on out to every edge of the viewport (above
// the game on a tall phone, beside it on a wide screen): the art of the backgrounds reaches past
// the game's box (assets.js scene()), so the margins show the scene going on, from the same picture
// as the game area, with no join. Drawn only when the background or the size changes: a game frame
// then draws onto a transparent canvas only what stands in front of it.
let backdropDrawn = null;  // the background the backdrop shows, once its picture was there
// Returns the screen's background name.
function drawBackdrop() {
  const name = core.UTF8ToString(core._tanyora_background());
  const sc = name && scene(name + "_0");
  const key = sc ? name + "@" + backdrop.width + "x" + backdrop.height : "";
  if (key === backdropDrawn) return name;
  const cw = backdrop.width, ch = backdrop.height;
  bctx.fillStyle = "#120726";
  bctx.fillRect(0, 0, cw, ch);
  backdropDrawn = key;
  if (!sc) return name;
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
  bctx.imageSmoothingEnabled = true;
  bctx.imageSmoothingQuality = "high";
  bctx.drawImage(img, x0 - bx0, y0 - by0, x1 - x0, y1 - y0, dx, dy, dw, dh);
  // A screen past even the art's reach: its outermost rows and columns carried on to the edges.
  const sx = x0 - bx0, sy = y0 - by0, sw = x1 - x0, sh = y1 - y0;
  if (dy > 0) bctx.drawImage(img, sx, sy, sw, 1, dx, 0, dw, dy + 1);
  if (dy + dh < ch) bctx.drawImage(img, sx, sy + sh - 1, sw, 1, dx, dy + dh - 1, dw, ch - dy - dh + 1);
  if (dx > 0) bctx.drawImage(img, sx, sy, 1, sh, 0, dy, dx + 1, dh);
  if (dx + dw < cw) bctx.drawImage(img, sx + sw - 1, sy, 1, sh, dx + dw - 1, dy, cw - dx - dw + 1, dh);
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
export function takeDisplay() {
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
    const info = sprite(name);
    if (!info) return null;
    const x0 = x - info.xorigin * xs, x1 = x + (info.width - info.xorigin) * xs;
    const y0 = y - info.yorigin * ys, y1 = y + (info.height - info.yorigin) * ys;
    return [Math.min(x0, x1), Math.min(y0, y1), Math.max(x0, x1), Math.max(y0, y1)];
  }
  const [, fontName, , lines] = it;
  const f = font(fontName);
  if (!f || lines.length === 0) return null;
  let box = null;
  for (const [text, x, baseline] of lines) {
    const key = fontName + "\0" + text;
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
let drawnScale = 0;  // the device pixels per logical pixel it was drawn at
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
    const info = sprite(name);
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
    const [, fontName, colour, lines] = it;
    const f = font(fontName);
    if (!f) return;
    // A text waits for its font, as a sprite for its picture: another font's widths would not be
    // the ones the core laid it out with. Once the font is in, the frame is drawn again even if
    // nothing else changes.
    const wait = fontWait(f);
    if (wait) {
      missing.push(wait);
      return;
    }
    ctx.font = `${f[1]}px "${f[0]}"`;
    ctx.fillStyle = colour;
    for (const [text, x, baseline] of lines) ctx.fillText(text, x, baseline);
  }
}

// Draws the core's display list (taken afresh when it changed); returns what it could not draw yet
// (the keys of the pictures and fonts it waits for). Only the parts of the canvas where something
// changed are drawn again: a pixel drawn costs most of a frame in a browser without a GPU, and a
// steady screen changes little (a clock, the breathing of a few buttons).
export function draw(take = true, whole = false) {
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
  if (bg && !backdropDrawn) missing.push(sceneKey(bg + "_0"));
  ctx.restore();
  // A frame still waiting for a picture is drawn whole once the picture comes.
  drawn = missing.length ? null : { items: list, boxes };
  drawnScale = k;
  return missing;
}
