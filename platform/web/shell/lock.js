// One tab plays. The save is the level of one game, and two tabs on two levels would each write
// their own over the other's, so only the tab that holds the lock runs the game (a Web Lock; where
// the browser has none, a heartbeat in localStorage stands in for it). Another tab shows that
// Tanyora is open elsewhere, with a button that takes the game over: the tab that played pauses
// under the same notice and lets the lock go, and this one starts afresh from the save as the
// other left it. What other tabs or the browser do to the save reaches the core as a storage
// event, so the core never has to read storage to know.
import { $ } from "./page.js";

const LOCK = "tanyora-play";
const PLAYING = "tanyora:playing";  // the fallback's heartbeat: "TAB TIME"
const MESSAGE = "tanyora:message";  // the fallback's messages between tabs
const WAIT_MS = 1500;      // the lock of a tab just closed or reloaded may take a moment to go
const HANDOVER_MS = 3000;  // a tab that does not answer (frozen, hung) loses the lock all the same
const BEAT_MS = 1000, STALE_MS = 3500;
const me = `${Date.now().toString(36)}.${Math.random().toString(36).slice(2)}`;
const locks = typeof navigator.locks?.request === "function" ? navigator.locks : null;
const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("tanyora") : null;

let hooks = null;      // { resume(), pause(), storageChanged(), noticeShown() }
let firstPlay = null;  // resolves start()
let playing = false;
let started = false;   // the first play has begun
let release = null;    // lets the held Web Lock go
let timer = 0;         // a wait for the lock that gives up
let beat = 0;          // the fallback's heartbeat

export const isPlaying = () => playing;

// Resolves once this tab may play: at once when no other tab plays; otherwise once the player has
// taken the game over with the notice's button. hooks.resume() is each later take-over,
// hooks.pause() each loss to another tab.
export function start(h) {
  hooks = h;
  listen();
  $("elsewhere-play").addEventListener("click", takeOver);
  return new Promise((resolve) => {
    firstPlay = resolve;
    if (locks) {
      ask({ signal: wait(WAIT_MS, showNotice) });
    } else {
      const owner = heartbeat();
      if (!owner || owner.tab === me || Date.now() - owner.time > STALE_MS) claim();
      else timer = setTimeout(() => (heartbeat()?.time ?? 0) === owner.time ? claim() : showNotice(), STALE_MS);
    }
  });
}

// ---------------------------------------------------------------- playing and pausing

function begin() {
  clearTimeout(timer);
  playing = true;
  $("elsewhere").classList.add("hidden");
  if (!started) {
    started = true;
    firstPlay();
  } else {
    hooks.resume();
  }
}

// Another tab has the game now: this one stops, says so, and lets the lock go if it still holds it.
function pause() {
  if (!playing) return;
  playing = false;
  clearInterval(beat);
  if (release) release();
  release = null;
  if (!locks && heartbeat()?.tab === me) forget();
  hooks.pause();
  showNotice();
}

function showNotice() {
  if (playing) return;
  $("elsewhere").classList.remove("hidden");
  hooks.noticeShown();
  $("elsewhere-play").disabled = false;
  $("elsewhere-play").focus();
}

// The button: the playing tab is asked to let go; a tab that does not answer loses it anyway.
function takeOver() {
  if (playing) return;
  $("elsewhere-play").disabled = true;
  send({ take: me });
  if (locks) ask({ signal: wait(HANDOVER_MS, () => ask({ steal: true })) });
  else timer = setTimeout(claim, HANDOVER_MS);
}

// ---------------------------------------------------------------- the Web Lock

// Held until pause() lets it go; a steal by another tab rejects the request, and this tab pauses.
function ask(options) {
  let granted = false;
  locks.request(LOCK, options, () => {
    granted = true;
    return new Promise((resolve) => {
      release = resolve;
      begin();
    });
  }).catch(() => {
    if (granted) {
      release = null;
      pause();
    }
  });
}

// A signal that gives up the wait after ms, and then does what else.
function wait(ms, otherwise) {
  const ac = new AbortController();
  clearTimeout(timer);
  timer = setTimeout(() => {
    if (playing) return;
    ac.abort();
    otherwise();
  }, ms);
  return ac.signal;
}

// ---------------------------------------------------------------- the fallback's heartbeat

function heartbeat() {
  try {
    const [tab, time] = (localStorage.getItem(PLAYING) || "").split(" ");
    return tab ? { tab, time: Number(time) } : null;
  } catch (e) {
    return null;  // no storage, no save to keep apart
  }
}

function claim() {
  if (playing) return;
  const mark = () => {
    try { localStorage.setItem(PLAYING, `${me} ${Date.now()}`); } catch (e) { /* nothing to guard */ }
  };
  mark();
  clearInterval(beat);
  beat = setInterval(mark, BEAT_MS);
  begin();
}

function forget() {
  try { localStorage.removeItem(PLAYING); } catch (e) { /* nothing to guard */ }
}

// ---------------------------------------------------------------- between tabs

function send(message) {
  if (channel) channel.postMessage(message);
  else {
    try { localStorage.setItem(MESSAGE, JSON.stringify({ ...message, n: Math.random() })); } catch (e) { /* none */ }
  }
}

function receive(message) {
  if (message && message.take && message.take !== me) pause();
}

function listen() {
  if (channel) channel.onmessage = (e) => receive(e.data);
  window.addEventListener("storage", (e) => {
    if (e.key === MESSAGE && e.newValue) {
      try { receive(JSON.parse(e.newValue)); } catch (err) { /* not ours */ }
    } else if (e.key === PLAYING && !locks) {
      const tab = (e.newValue || "").split(" ")[0];
      if (playing && tab && tab !== me) pause();                    // taken over without asking
      else if (!playing && !tab && $("elsewhere-play").disabled) claim();  // handed over
    }
    // A save changed or cleared from outside this tab (e.key null: all of storage cleared).
    if (playing && (e.key === null || e.key.startsWith("tanyora/"))) hooks.storageChanged();
  });
  // Site data may have been cleared while the tab was out of sight: the save is written again.
  document.addEventListener("visibilitychange", () => {
    if (playing && document.visibilityState === "visible") hooks.storageChanged();
  });
  // A tab that closes or reloads lets its heartbeat go at once (the Web Lock goes by itself).
  window.addEventListener("pagehide", () => {
    if (playing && !locks) forget();
  });
}
