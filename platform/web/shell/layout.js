// The 360x640 game area keeps the largest scale at which it fits whole inside the screen's safe
// area. It stands on the bottom edge, as a phone's game does with its banner there; a taller
// screen gives its extra height to the scene above it, a wider one shares its extra width on both
// sides. Its canvas holds a device pixel per device pixel. Behind it the backdrop canvas covers the
// viewport and shows the screen's background there and on out to the edges; it is drawn again only
// when the background or the viewport changes, so a game frame costs what it did in a letterbox.
import { $, H, W, backdrop, canvas } from "./page.js";

const stage = $("stage");
let scale = 1;  // CSS pixels per logical pixel
let area = { x: 0, y: 0, w: W, h: H };  // the game area in CSS pixels

// The safe area's insets (a notch, a home indicator), as the page's style reads them.
const safe = document.createElement("div");
safe.id = "safe-area";
safe.setAttribute("aria-hidden", "true");
document.body.append(safe);
function insets() {
  const s = getComputedStyle(safe);
  const px = (v) => parseFloat(v) || 0;
  return { top: px(s.paddingTop), right: px(s.paddingRight), bottom: px(s.paddingBottom), left: px(s.paddingLeft) };
}

// The smallest step of CSS pixels that is a whole number of device pixels and that the browser's
// layout holds exactly (it keeps positions in 64ths of a CSS pixel): 1 at 1x and 3x, 0.5 at 2x,
// 8 at 2.625x.
function pixelStep(dpr) {
  for (let j = 1; j <= 64 * 16; ++j) {
    const device = (j / 64) * dpr;
    if (Math.abs(device - Math.round(device)) < 1e-6) return j / 64;
  }
  return 1 / dpr;
}

// Fits the game area and both canvases to the viewport (which leaves the canvases empty).
export function fit() {
  const vw = window.innerWidth, vh = window.innerHeight;
  const inset = insets();
  const aw = Math.max(1, vw - inset.left - inset.right), ah = Math.max(1, vh - inset.top - inset.bottom);
  // The largest scale that fits; then its top edge on whole device pixels, as the browser places its
  // layers, so that the backdrop's art and the game canvas meet on a pixel's edge with no row that
  // each of them half covers (the game gives up less than a step of its height for it).
  const dpr = window.devicePixelRatio || 1;
  const step = pixelStep(dpr);
  const fitted = Math.min(aw / W, ah / H);
  const y = Math.ceil((inset.top + ah - H * fitted) / step - 1e-6) * step;
  scale = (inset.top + ah - y) / H;
  const w = W * scale, h = H * scale;
  area = { w, h, x: Math.floor((inset.left + (aw - w) / 2) / step + 1e-6) * step, y };
  stage.style.width = area.w + "px";
  stage.style.height = area.h + "px";
  stage.style.left = area.x + "px";
  stage.style.top = area.y + "px";
  document.documentElement.style.setProperty("--u", scale + "px");
  canvas.width = Math.round(area.w * dpr);
  canvas.height = Math.round(area.h * dpr);
  backdrop.width = Math.round(vw * dpr);
  backdrop.height = Math.round(vh * dpr);
}

export const gameArea = () => area;

// A point of the viewport in the game's logical pixels.
export function logical(clientX, clientY) {
  return [(clientX - area.x) / scale, (clientY - area.y) / scale];
}
