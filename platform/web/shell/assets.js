// The art build's manifest, its sprite packs and pictures, and the fonts. Pictures are decoded when
// first asked for; whoever draws hears of each picture and font as it arrives.
import { task } from "./tasks.js";

let art = null;         // manifest.json of the art build
const images = {};      // "NAME_FRAME" -> HTMLImageElement, once decoded
const pending = {};     // "NAME_FRAME" or "font:FAMILY" -> promise of its arrival
const pack = {};        // "NAME_FRAME" -> its SVG text, from the art build's packs
const fontFamily = {};  // core font name -> [css family, size, its FontFace, whether it is in]
let uiFont = null;      // the page's own face, added once the title shows
let arrival = () => {};

// fn(key, img) once a picture is decoded, fn(key) once a font is in.
export function onArrival(fn) {
  arrival = fn;
}

export const sprite = (name) => art.sprites[name];
export const sounds = () => art.sounds;
export const font = (name) => fontFamily[name];
// The promise that each of these keys (as image() and fontWait() name them) has arrived.
export const whenArrived = (keys) => Promise.all(keys.map((k) => pending[k]));

// A picture drawn by the title's first frame: its sprite's manifest entry, else null.
export function firstFrame(key) {
  return (art.first_frame?.includes(key) && art.sprites[key.slice(0, key.lastIndexOf("_"))]) || null;
}

export async function loadArt() {
  art = await (await fetch("manifest.json")).json();
  // One FontFace per TTF; the core's fonts name a file and a pixel size.
  const faces = {};
  for (const [name, f] of Object.entries(art.fonts)) {
    const family = "tanyora-" + f.file.replace(/\.ttf$/i, "");
    if (!faces[family]) {
      faces[family] = new FontFace(family, `url(fonts/${f.file})`);
      document.fonts.add(faces[family]);
    }
    fontFamily[name] = [family, f.size, faces[family], false];  // the last: loaded, once seen so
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
  await Promise.all(Object.keys(pack).map((k) => {
    const bleeds = !!art.sprites[k.slice(0, k.lastIndexOf("_"))]?.bleed;
    return bleeds ? (scene(k), pending[sceneKey(k)]) : (image(k), pending[k]);
  }));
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

// The decoded picture of a sprite frame, or null while it is not (its decoding then begins).
// Sprites are decoded when first drawn, not all before the game starts: decoding every frame of
// every sprite up front cost more than half a second before the title could show.
export function image(key) {
  if (images[key]) return images[key];
  if (!pending[key]) {
    // A frame not in the first pack is in the rest: wait for it rather than fetch the single file.
    // Each picture's decoding begun in a task of its own: the title's, begun together, were one
    // task of more than 100 ms on a slow phone.
    const ready = pack[key] ? task() : loadRestOfArt().then(task);
    pending[key] = ready.then(() => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => {
        images[key] = img;
        arrival(key, img);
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

// A background's picture with all of its art, also what lies past the game's box (the sprite's
// "bleed": how far past its left, top, right and bottom the art reaches), for the backdrop, which
// shows it on out to the edges of the screen; or null while it is not decoded (its decoding then
// begins). Its picture is as many pixels wide and high as its art is game pixels; box is where the
// art lies in the game's pixels.
const scenes = {};  // "NAME_FRAME" -> { img, box: [left, top, right, bottom] }
export const sceneKey = (key) => "scene:" + key;  // what whenArrived() waits on for it
export function scene(key) {
  if (scenes[key]) return scenes[key];
  const pkey = sceneKey(key);
  if (!pending[pkey]) {
    const info = art.sprites[key.slice(0, key.lastIndexOf("_"))];
    const ready = pack[key] ? task() : loadRestOfArt().then(task);
    pending[pkey] = ready.then(() => new Promise((resolve) => {
      const [l, t, r, b] = (pack[key] && info?.bleed) || [0, 0, 0, 0];
      const box = [-l, -t, info.width + r, info.height + b];
      const w = box[2] - box[0], h = box[3] - box[1];
      const img = new Image();
      img.onload = () => {
        scenes[key] = { img, box };
        arrival(pkey, img);
        resolve();
      };
      img.onerror = () => { console.warn("tanyora: no picture for", key); resolve(); };
      // The art's own file shows the game's box; its view is widened to the whole of the art.
      img.src = pack[key]
        ? "data:image/svg+xml;charset=utf-8," + encodeURIComponent(pack[key].replace(/<svg\b[^>]*>/, (tag) => tag
          .replace(/\swidth="[^"]*"/, ` width="${w}"`).replace(/\sheight="[^"]*"/, ` height="${h}"`)
          .replace(/\sviewBox="[^"]*"/, ` viewBox="${box[0]} ${box[1]} ${w} ${h}"`)))
        : `sprites/${key}.svg`;
    }));
  }
  return null;
}

// Whether the font f (as font() gives it) is in, remembered once it is: the face's status is a
// string the browser makes afresh at each asking.
export const fontLoaded = (f) => f[3] || (f[3] = f[2].status === "loaded");

// Null once the font f is in; else what to wait for, its loading begun.
export function fontWait(f) {
  return fontLoaded(f) ? null : loadFont(f);
}
// Apart from fontWait(), whose steady call then makes no closure's context.
function loadFont(f) {
  const key = "font:" + f[0];
  pending[key] ||= f[2].load().catch(() => {}).then(() => arrival(key));
  return key;
}

// Every font, once the title shows.
export function loadFonts() {
  for (const [, , face] of Object.values(fontFamily)) face.load().catch((e) => console.warn("tanyora: font", e));
  if (uiFont) document.fonts.add(uiFont);
}

// Once the game shows, the rest of the art is fetched and decoded a few at a time, so later screens
// open with their pictures ready.
export async function preloadRest() {
  await loadRestOfArt();
  // Each frame as it is drawn: a background as the backdrop's whole picture, the rest as sprites.
  const keys = [];
  for (const [name, s] of Object.entries(art.sprites))
    for (let fr = 0; fr < s.frames; ++fr) keys.push(s.bleed ? sceneKey(name + "_" + fr) : name + "_" + fr);
  const next = () => {
    const key = keys.find((k) => !pending[k]);
    if (!key) return;
    if (key.startsWith("scene:")) scene(key.slice(6));
    else image(key);
    pending[key].then(() => setTimeout(next, 0));
  };
  for (let i = 0; i < 4; ++i) next();
}
