// Where to tap to go on, when the game waits for a tap it does not name (the submit button of a
// given-up board, a bonus verdict's badge): after a few seconds without a touch the page points
// at it, in its own layer over the game, and the next touch takes the pointer away. The pointer
// takes no touch itself (pointer-events: none), so a tap on it is the game's.
import { $ } from "./page.js";

export const DELAY_MS = 4000;  // of the page's clock, without a touch, before the pointer shows

// What each kind of wait says (the core's kinds: 1 submit button, 2 pass badge, 3 fail badge).
const SAYS = { 1: "Ketuk di sini untuk lanjut", 2: "Ketuk untuk lanjut", 3: "Ketuk untuk main lagi" };

let core = null;
let el = null, ring = null, tip = null;
let kind = 0;             // what the game waits on now (0: nothing)
let quietSince = -Infinity;  // page time of the last touch, or of the start of the wait

export function init(mod) {
  core = mod;
  el = document.createElement("div");
  el.id = "way-on";
  el.className = "hidden";
  el.setAttribute("aria-hidden", "true");
  ring = document.createElement("div");
  ring.className = "ring";
  tip = document.createElement("div");
  tip.className = "tip";
  el.append(ring, tip);
  $("stage").append(el);
  // Every touch, click or key counts, wherever it lands, and is left to go on as it would.
  const touched = () => {
    quietSince = performance.now();
    hide();
  };
  for (const type of ["pointerdown", "touchstart", "mousedown", "keydown"])
    window.addEventListener(type, touched, { capture: true, passive: true });
}

function hide() {
  if (el && !el.classList.contains("hidden")) el.classList.add("hidden");
}

const u = (v) => `calc(${v} * var(--u))`;

// The pointer around the box (game pixels), its label beside it on the side with room: left of a
// button at the right of the screen, else below.
function show(k, left, top, right, bottom) {
  const pad = 6;
  Object.assign(ring.style, {
    left: u(left - pad), top: u(top - pad), width: u(right - left + 2 * pad), height: u(bottom - top + 2 * pad),
  });
  tip.textContent = SAYS[k] || SAYS[1];
  const cx = (left + right) / 2, cy = (top + bottom) / 2;
  const beside = cx > 240;
  tip.className = "tip " + (beside ? "left" : "below");
  Object.assign(tip.style, beside
    ? { left: "", right: u(360 - left + pad + 8), top: u(cy), bottom: "" }
    : { left: u(cx), right: "", top: u(bottom + pad + 10), bottom: "" });
  el.classList.remove("hidden");
}

// Each animation frame (now: its time, on the page's clock): the game's wait, and the pointer once
// the page has been quiet long enough. The frame's own time, not performance.now(), whose answer
// is a new heap number at every asking.
export function frame(now) {
  if (!core) return;
  const p = core._tanyora_way_on() >> 3;
  const v = core.HEAPF64;
  const k = v[p];
  if (k !== kind) {
    kind = k;
    quietSince = Math.max(quietSince, now);
    hide();
  }
  if (!kind) return;
  if (now - quietSince >= DELAY_MS && el.classList.contains("hidden")) show(kind, v[p + 1], v[p + 2], v[p + 3], v[p + 4]);
}
