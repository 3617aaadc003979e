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
// runs no frame), its close button shows after a short count, and only its own button opens the
// advertised page, which is what the service reports as a click.
const AD_CLOSE_AFTER_S = 3;
const ad = { open: false, timer: 0, left: 0, closable: false };

export function ads(banner, interstitial) {
  $("banner").classList.toggle("hidden", !banner);
  if (interstitial === ad.open) return;
  ad.open = interstitial;
  $("interstitial").classList.toggle("hidden", !interstitial);
  clearInterval(ad.timer);
  audio.hold(interstitial);
  if (!interstitial) return;
  onModal();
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
export function toast(text, ms = 2500) {
  const t = $("toast");
  t.textContent = text;
  t.classList.remove("hidden");
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => t.classList.add("hidden"), ms);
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

// The game is over: a goodbye screen, then back out of the app to wherever the player came from.
export function endGame() {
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
