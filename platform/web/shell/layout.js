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

// Fits the game area and both canvases to the viewport (which leaves the canvases empty).
export function fit() {
  const vw = window.innerWidth, vh = window.innerHeight;
  const inset = insets();
  const aw = Math.max(1, vw - inset.left - inset.right), ah = Math.max(1, vh - inset.top - inset.bottom);
  // The largest scale that fits, on whole CSS pixels, where every browser places a layer as it is
  // asked (WebKit rounds a layer's position to them), and so on whole device pixels wherever those
  // are whole: the backdrop's art and the game canvas then meet on a pixel's edge. On the bottom
  // edge, that leaves less than a CSS pixel of the game's bottom row (under the banner) past it.
  scale = Math.min(aw / W, ah / H);
  const w = W * scale, h = H * scale;
  area = { w, h, x: Math.round(inset.left + (aw - w) / 2), y: Math.ceil(inset.top + ah - h - 1e-6) };
  stage.style.width = area.w + "px";
  stage.style.height = area.h + "px";
  stage.style.left = area.x + "px";
  stage.style.top = area.y + "px";
  document.documentElement.style.setProperty("--u", scale + "px");
  const dpr = window.devicePixelRatio || 1;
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
