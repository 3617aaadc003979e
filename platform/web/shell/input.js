// The player's hands: touch and mouse as the game's one pointer, a physical keyboard as the
// on-screen keys, and Escape and the browser's back as the device's back key.
import { logical } from "./layout.js";
import { adOpen, closeAd, dismissMessage, isLeaving, messageOpen, modalOpen } from "./overlays.js";
import { H, W, canvas } from "./page.js";
import { audio } from "./sound.js";

let core = null;

export function init(mod) {
  core = mod;
}

// The game's one pointer. A touch or mouse press is the game's only when it lands on the game
// area with nothing modal in front; its release goes to the game only then. So the touch that
// closes a message box or the ad (its press, release and click) never reaches the game, and the
// game's input resumes with the next fresh press.
let touchId = null, gameOwnsPointer = false;

function press(x, y) {
  audio.unlock();
  if (gameOwnsPointer || modalOpen() || isLeaving()) return;
  if (x < 0 || y < 0 || x >= W || y >= H) return;  // the margins beside the game
  gameOwnsPointer = true;
  core._tanyora_press(x, y);
}
function release(x, y) {
  if (!gameOwnsPointer) return;
  gameOwnsPointer = false;
  core._tanyora_release(Math.min(Math.max(x, 0), W - 1), Math.min(Math.max(y, 0), H - 1));
}

// A tap at the logical point (x, y) as a finger gives it (the screen mirror presses the game's
// controls with it): the press now, the release once a game frame has taken the press.
let tapping = null;
export function tap(x, y) {
  if (tapping) return;
  press(x, y);
  if (gameOwnsPointer) tapping = { x, y, frame: core._tanyora_frame_number() };
}
export function finishTap() {
  if (!tapping || core._tanyora_frame_number() <= tapping.frame) return;
  release(tapping.x, tapping.y);
  tapping = null;
}

// A physical keyboard: letters, space, Backspace and Enter act on the play screen as taps on the
// on-screen keys (the core turns them into pointer presses, one a frame); Escape is the back key.
const keyCodes = { " ": 32, Backspace: 8, Enter: 13 };
const keysDown = new Set();  // the keys the game took, until they are up
function keyCode(e) {
  if (/^[a-zA-Z]$/.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
  return keyCodes[e.key] ?? null;
}

// Lifts every key the game holds (a box that takes the keyboard has opened, or the window lost it).
export function keysUp() {
  core._tanyora_keys_lift();
  keysDown.clear();
}

// Whether the last back key was a physical Escape (a desktop tab), not the phone's back gesture or
// the browser's back: the end of the game then stays on the page.
let backByKey = false;
export const lastBackByKey = () => backByKey;

// The page's own controls keep their keys: a text field (the mirror's answer line, which types
// into the game from its own input events) all but Enter, a button Space and Enter.
function ownKey(e) {
  if (e.target instanceof HTMLInputElement) return e.key !== "Enter";
  return e.target instanceof HTMLButtonElement && (e.key === " " || e.key === "Enter");
}

function onKeyDown(e) {
  if (isLeaving()) return;
  audio.unlock();
  if (e.key === "Escape") {
    e.preventDefault();
    backByKey = true;
    if (!e.repeat) backKey();
    return;
  }
  if (modalOpen() || e.ctrlKey || e.metaKey || e.altKey || ownKey(e)) return;  // the box's own buttons take Enter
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

// The device back key: closes the message box or, once it may be closed, the ad; otherwise the game's.
function backKey() {
  if (isLeaving()) return;
  if (messageOpen()) dismissMessage();
  else if (adOpen()) closeAd();
  else core._tanyora_back();
}

export function bind() {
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
  // Browsers count different events as the gesture that may start audio (Firefox: touchend and
  // click, not touchstart), so every one of them tries.
  for (const ev of ["touchstart", "touchend", "pointerdown", "click", "keydown"])
    window.addEventListener(ev, () => audio.unlock(), { passive: true });

  window.addEventListener("keydown", onKeyDown);
  window.addEventListener("keyup", onKeyUp);
  window.addEventListener("blur", keysUp);  // keys lifted in another window never come back up here

  // The device back key: Android's back gesture and the browser's back button pop the state we push.
  history.pushState({ tanyora: 1 }, "");
  window.addEventListener("popstate", () => {
    if (isLeaving()) return;
    backByKey = false;
    backKey();
    history.pushState({ tanyora: 1 }, "");
  });
}
