// The screen mirror: what the canvas shows, in elements that a screen reader reads and a keyboard
// reaches. The core says what each screen presents (tanyora_view: its heading, texts, the board's
// rows, the clock, the answer line and its buttons); the mirror keeps one element for each and
// writes to it only when its words change, so a steady frame touches nothing. The texts are out of
// sight; each control lies over its picture on the canvas, unseen but for its focus ring, and a
// press of it is a tap at that point through the game's own pointer. Focus follows the game: to
// the heading when the screen changes, to a message box or the ad while one shows, and back.
import { finishTap, tap } from "./input.js";
import { gameArea } from "./layout.js";
import { say } from "./live.js";
import { adOpen, messageOpen } from "./overlays.js";
import { $ } from "./page.js";

let core = null;
const root = $("mirror-screen");
let screen = null;     // the screen the mirror shows; null before the first
const items = new Map();  // key -> the item's element and what it shows now
let lastFocus = null;  // the mirror's element that had the focus last
let modal = null;      // "message" or "ad" while one stands over the game

export function init(mod) {
  core = mod;
  root.addEventListener("focusin", (e) => { lastFocus = e.target; });
}

const modalNow = () => (messageOpen() ? "message" : adOpen() ? "ad" : null);

// After each animation frame's tick: the view when the display list changed (or a box opened or
// closed), the answer line, the focus around boxes, and the release of a mirrored press.
export function follow(changed) {
  finishTap();
  place();
  const m = modalNow();
  if (changed || m !== modal) {
    const p = core._tanyora_view();
    if (p) apply(JSON.parse(core.UTF8ToString(p)));
  }
  syncLine();
  if (m !== modal) {
    if (m === "ad") $("interstitial").focus({ preventScroll: true });
    else if (!m) restoreFocus();
    modal = m;
  }
}

// Over the game area, wherever the layout put it (each fit makes a new area).
const mirror = $("mirror");
let placed = null;
function place() {
  const a = gameArea();
  if (a === placed) return;
  placed = a;
  Object.assign(mirror.style, { left: a.x + "px", top: a.y + "px", width: a.w + "px", height: a.h + "px" });
}

// ---------------------------------------------------------------- the screen's elements

function apply(v) {
  const fresh = v.screen !== screen;
  if (fresh) {
    root.replaceChildren();
    items.clear();
    line = null;
  }
  let lostFocus = false;
  const seen = new Set();
  let before = root.firstChild;
  for (const item of v.items) {
    seen.add(item.key);
    let it = items.get(item.key);
    if (!it || it.role !== item.role) {
      if (it) it.el.remove();
      it = make(item);
      items.set(item.key, it);
    }
    if (it.el !== before) root.insertBefore(it.el, before);
    before = it.el.nextSibling;
    show(it, item);
  }
  for (const [key, it] of items) {
    if (seen.has(key)) continue;
    lostFocus = lostFocus || it.el.contains(document.activeElement);
    it.el.remove();
    items.delete(key);
  }
  const firstScreen = screen === null;
  screen = v.screen;
  say(v.said);
  // A new screen, or the control that had the focus went (the start button once pressed, the help
  // button once the level is given up): the focus goes to the heading.
  if (((fresh && !firstScreen) || lostFocus) && !modalNow()) focusHeading();
}

function focusHeading() {
  const h = items.get("heading");
  if (h) h.el.focus({ preventScroll: true });
}

function restoreFocus() {
  const el = lastFocus;
  if (el && el.isConnected && !el.closest("[hidden]")) el.focus({ preventScroll: true });
  else focusHeading();
}

// A text node that is written only when its words change: one mutation, where setting textContent
// would replace the node.
function textNode(parent) {
  const t = document.createTextNode("");
  parent.appendChild(t);
  return t;
}
function setText(t, s) {
  if (t.data !== s) t.data = s;
}

function make(item) {
  const it = { role: item.role, el: null, shown: null, box: null, tap: null };
  switch (item.role) {
    case "heading":
      it.el = document.createElement("h1");
      it.el.tabIndex = -1;
      it.node = textNode(it.el);
      break;
    case "question":
      it.el = document.createElement("h2");
      it.node = textNode(it.el);
      break;
    case "text":
      it.el = document.createElement("p");
      it.node = textNode(it.el);
      break;
    case "timer":
      it.el = document.createElement("p");
      it.el.setAttribute("role", "timer");
      it.el.append(item.label + " ");
      it.node = textNode(it.el);
      break;
    case "list": {
      it.el = document.createElement("ul");
      it.el.setAttribute("aria-label", item.label);
      it.lines = item.lines.map(() => {
        const li = document.createElement("li");
        it.el.appendChild(li);
        return { li, node: textNode(li), shown: null };
      });
      break;
    }
    case "input": {
      it.el = document.createElement("div");
      const label = document.createElement("label");
      label.htmlFor = "answer";
      label.textContent = item.label;
      const input = document.createElement("input");
      Object.assign(input, { id: "answer", type: "text", className: "control", autocomplete: "off", spellcheck: false });
      for (const [k, v] of [["autocapitalize", "characters"], ["autocorrect", "off"], ["enterkeyhint", "send"]])
        input.setAttribute(k, v);
      it.el.append(label, input);
      it.input = input;
      it.boxed = input;
      bindLine(input);
      break;
    }
    case "button": {
      it.el = document.createElement("button");
      it.el.type = "button";
      it.el.className = "control";
      it.node = textNode(it.el.appendChild(document.createElement("span")));
      it.boxed = it.el;
      it.el.addEventListener("click", () => tap(it.tap[0], it.tap[1]));
      break;
    }
    default:
      it.el = document.createElement("div");
  }
  return it;
}

function show(it, item) {
  if (it.node) setText(it.node, item.text);
  if (it.lines) {
    item.lines.forEach((s, i) => {
      const l = it.lines[i];
      setText(l.node, s);
      if (l.shown !== !!s) l.li.hidden = !(l.shown = !!s);
    });
  }
  // An empty text is nothing on the screen (no question yet, the clock gone).
  const shown = item.role === "list" || item.role === "input" || item.role === "button" || item.text !== "";
  if (it.shown !== shown) it.el.hidden = !(it.shown = shown);
  if (item.box) {
    const b = item.box.join();
    if (it.box !== b) {
      it.box = b;
      const [x, y, w, h] = item.box;
      for (const [k, v] of [["--x", x], ["--y", y], ["--w", w], ["--h", h]]) it.boxed.style.setProperty(k, v);
    }
  }
  if (item.tap) it.tap = item.tap;
  if (item.role === "input") {
    line = it;
    line.text = item.text;
  }
}

// ---------------------------------------------------------------- the answer line

// The answer line is a text field: whatever types into it (a physical keyboard, a phone's own, a
// screen reader's, an input method) types into the game as the on-screen keys do, a key at a time
// through the physical-keys path, and the field shows the game's line again once those keys are
// typed. What the field holds is compared with what the game will hold (shadow): the characters
// past their common beginning are deleted with Backspace and the rest typed, since the game's
// line only grows or shrinks at its end. The game keeps its own rules (40 characters, no space to
// begin a line): the field takes its line back.
let line = null;         // the field's item
let shadow = "";         // the game's line once the keys sent are typed
let composing = false;   // an input method is composing: the field is not written then

const BACKSPACE = 8;
function sendKey(code) {
  if (core._tanyora_key_down(code)) core._tanyora_key_up(code);
}
// Upper-case letters and spaces, as the keys make them; accents are dropped from their letters.
const keyText = (s) => s.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toUpperCase().replace(/[^A-Z ]/g, "");

function typeField() {
  const want = keyText(line.input.value);
  let k = 0;
  while (k < shadow.length && k < want.length && shadow[k] === want[k]) ++k;
  for (let i = shadow.length; i > k; --i) sendKey(BACKSPACE);
  for (const ch of want.slice(k)) sendKey(ch.charCodeAt(0));
  shadow = want;
}

function bindLine(input) {
  shadow = "";
  composing = false;
  input.addEventListener("compositionstart", () => { composing = true; });
  input.addEventListener("compositionend", () => { composing = false; typeField(); });
  input.addEventListener("input", typeField);
}

function syncLine() {
  if (!line || composing || !core._tanyora_keys_idle()) return;
  if (line.input.value !== line.text) line.input.value = line.text;
  shadow = line.text;
}
