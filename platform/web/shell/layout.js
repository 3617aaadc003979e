// The 360x640 game area keeps the largest scale at which it fits whole, centred; its canvas holds a
// device pixel per device pixel. Behind it the backdrop canvas covers the viewport and carries the
// screen's background on out to the edges; it is drawn again only when the background or the
// viewport changes, so a game frame costs what it did in a letterbox.
import { $, H, W, backdrop, canvas } from "./page.js";

const stage = $("stage");
let scale = 1;  // CSS pixels per logical pixel
let area = { x: 0, y: 0, w: W, h: H };  // the game area in CSS pixels: fitted whole and centred

// Fits the game area and both canvases to the viewport (which leaves the canvases empty).
export function fit() {
  const vw = window.innerWidth, vh = window.innerHeight;
  scale = Math.min(vw / W, vh / H);
  area = { w: W * scale, h: H * scale, x: (vw - W * scale) / 2, y: (vh - H * scale) / 2 };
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
