// What stands over the game as DOM: the message box, the house ads' banner and interstitial, the
// toast, and the goodbye once the game is over; and the system's share and open-address calls.
import { draw } from "./draw.js";
import { $ } from "./page.js";
import { audio } from "./sound.js";

let core = null;
let onModal = () => {};  // a message box or the interstitial has just opened
let leaving = false;     // the game is over

export function init(mod, hooks) {
  core = mod;
  onModal = hooks.onModal;
}

// The boxes' own buttons.
export function bind() {
  $("dialog-ok").addEventListener("click", dismissMessage);
  $("interstitial-close").addEventListener("click", closeAd);
  $("interstitial-open").addEventListener("click", () => core._tanyora_ad_click());
  $("again").addEventListener("click", () => location.reload());
}

export const isLeaving = () => leaving;

// ---------------------------------------------------------------- house ads

// The house ads' model lives in the core; the page shows what it says is showing. The interstitial
// stands in front of everything like a phone's full-screen ad: the game waits under it (the core
// runs no frame), the model counts whole seconds before its close button shows and says each
// second as it comes, and only its own button opens the advertised page, which is what the
// service reports as a click.
const ad = { open: false, closable: false };

export function ads(banner, interstitial, closeIn) {
  $("banner").classList.toggle("hidden", !banner);
  ad.closable = interstitial && closeIn <= 0;
  $("interstitial-count").textContent = `Bisa ditutup dalam ${closeIn}`;
  $("interstitial-count").classList.toggle("hidden", ad.closable);
  $("interstitial-close").classList.toggle("hidden", !ad.closable);
  if (interstitial === ad.open) return;
  ad.open = interstitial;
  $("interstitial").classList.toggle("hidden", !interstitial);
  audio.hold(interstitial);
  if (interstitial) onModal();
}

export const adOpen = () => ad.open;

// Closes the interstitial, once its count lets it.
export function closeAd() {
  if (ad.closable) core._tanyora_ad_close();
}

// ---------------------------------------------------------------- message box

export const messageOpen = () => !$("dialog").classList.contains("hidden");
export const modalOpen = () => ad.open || messageOpen();

export function message(text) {
  onModal();
  const p = $("dialog-text");
  p.textContent = "";
  text.split("#").forEach((line, i) => {
    if (i) p.appendChild(document.createElement("br"));
    p.appendChild(document.createTextNode(line));
  });
  $("dialog").classList.remove("hidden");
  $("dialog-ok").focus();
}

// Hides the box once the core has closed it.
export function syncDialog() {
  if (!core._tanyora_message_open()) $("dialog").classList.add("hidden");
}

export function dismissMessage() {
  core._tanyora_dismiss();  // calls waiting behind the box (a share, an address) run now, in this tap
  syncDialog();
  draw();
}

// ---------------------------------------------------------------- notices and the system

let toastTimer = 0;
export function toast(text, ms = 2500, look = "") {
  const t = $("toast");
  t.textContent = text;
  t.className = look;
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => t.classList.add("hidden"), ms);
}

// A line from the game itself (the player's ad that did not come), in the look of its boxes.
export function say(line) {
  toast(line, 3500, "say");
}

export function share(text) {
  if (navigator.share) {
    navigator.share({ text }).catch(() => {});
  } else if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(() => toast("Tautan disalin"), () => toast(text));
  } else {
    toast(text);
  }
}

export function openUrl(url) {
  window.open(url, "_blank", "noopener");
}

// The game is over: a goodbye screen, then back out of the app to wherever the player came from,
// as a phone's back gesture leaves an app. After a physical Escape (stay) the page stays on the
// goodbye with its "play again": a desktop player pressed a key, not asked to leave the site.
export function endGame({ stay = false } = {}) {
  if (leaving) return;
  leaving = true;
  audio.stopAll();
  $("banner").classList.add("hidden");
  $("curtain").classList.add("goodbye");
  $("curtain-text").textContent = "Sampai jumpa!";
  $("again").classList.remove("hidden");
  $("curtain").classList.remove("gone");
  // A reader hears the goodbye and its button, and no longer finds the title's controls behind it.
  $("mirror").inert = true;
  $("curtain").setAttribute("role", "alertdialog");
  $("curtain").setAttribute("aria-labelledby", "curtain-text");
  $("again").focus();
  if (stay) return;
  window.close();  // an installed app's window closes; a tab ignores it
  setTimeout(() => history.go(history.state && history.state.tanyora ? -2 : -1), 0);
}
