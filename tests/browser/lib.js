// Shared by the browser tests: Debian's chromium through playwright-core, a phone with a touch
// screen, the served web build, and taps in the game's logical coordinates.
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readdirSync, readFileSync } from "node:fs";
import { createServer } from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const shots = path.join(root, "build/browser-shots");
export const site = process.env.TANYORA_SITE || path.join(root, "build/web/site");

// The art build's manifest in the site, whose name carries a hash of its content.
export function artManifest(dir = site) {
  const name = readdirSync(dir).find((f) => /^manifest\.[0-9a-f]+\.json$/.test(f));
  if (!name) throw new Error(`no art manifest in ${dir}: run make web`);
  return JSON.parse(readFileSync(path.join(dir, name), "utf8"));
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error("no chromium on PATH (Debian package chromium), or set CHROMIUM");
}

export async function launch({ args: extra = [] } = {}) {
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", ...extra];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: chromiumPath(), args, headless: true });
}

export async function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
    s.on("error", reject);
  });
}

// The site is served by the same server `make serve` uses; TANYORA_URL points at one already running.
export async function serve({ blank = false, dir = site, bench = null } = {}) {
  if (process.env.TANYORA_URL) return { url: process.env.TANYORA_URL, stop: async () => {} };
  if (!existsSync(path.join(dir, "index.html"))) throw new Error(`no web build in ${dir}: run make web`);
  const port = await freePort();
  const proc = spawn("/usr/bin/python3", [path.join(root, "platform/web/serve.py"), "--quiet",
    "--host", "127.0.0.1", "--port", String(port), ...(blank ? ["--blank"] : []),
    ...(bench ? ["--bench", bench] : []), dir], { stdio: ["ignore", "pipe", "inherit"] });
  await new Promise((resolve, reject) => {
    proc.stdout.on("data", (d) => { if (String(d).includes("http://")) resolve(); });
    proc.on("exit", (c) => reject(new Error("server exited with " + c)));
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: async () => { proc.kill(); await new Promise((r) => proc.once("exit", r)); },
  };
}

// One server and one browser for a test file, started before its tests and stopped after them.
export function session(before, after) {
  const env = {};
  before(async () => {
    env.server = await serve();
    env.browser = await launch();
  });
  after(async () => {
    await env.browser?.close();
    await env.server?.stop();
  });
  return env;
}

// A phone: 390x844 CSS pixels at three device pixels each, with a touch screen.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export async function open(browser, url, opts = {}) {
  const context = await browser.newContext({ ...phone, ...opts });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  await page.goto(url);
  await ready(page);
  return { context, page, errors };
}

// A page whose clock moves only when the test moves it (Playwright's clock fakes the page's time).
export async function openPaused(browser, url, opts = {}) {
  const context = await browser.newContext({ ...phone, ...opts });
  const page = await context.newPage();
  await page.clock.install({ time: new Date("2027-01-01T00:00:00Z") });
  await page.clock.pauseAt(new Date("2027-01-01T00:00:01Z"));
  await page.goto(url);
  for (let i = 0; i < 200 && !(await page.evaluate(() => !!(window.tanyora && window.tanyora.ready))); ++i)
    await page.clock.runFor(50);
  await ready(page);
  return { context, page };
}

export async function ready(page) {
  await page.waitForFunction(() => window.tanyora && window.tanyora.ready, null, { timeout: 20000 });
}

export async function cmd(page, line) {
  const out = await page.evaluate((l) => window.tanyora.command(l), line);
  return out ? JSON.parse(out) : null;
}

export const state = (page) => cmd(page, "print state");
export const instances = async (page) => (await cmd(page, "print instances")).instances;

// Waits, by the game's own frame count, until the game has run n more frames.
// The predicate must not be async: waitForFunction takes a returned promise as a truthy answer and
// stops waiting at once.
export async function waitFrames(page, n) {
  const start = (await state(page)).frame;
  await page.waitForFunction(([s, k]) => JSON.parse(window.tanyora.command("print state")).frame >= s + k,
    [start, n], { timeout: 20000, polling: 30 });
}

// Whether a message box or the house interstitial stands in front of the game (it holds the frames).
export const modal = (page) => page.evaluate(() =>
  !document.getElementById("dialog").classList.contains("hidden") ||
  !document.getElementById("interstitial").classList.contains("hidden"));

// Waits for n game frames, or until a message box or the interstitial holds the game.
export async function settle(page, n) {
  const start = (await state(page)).frame;
  await page.waitForFunction(([s, k]) => JSON.parse(window.tanyora.command("print state")).frame >= s + k ||
    !document.getElementById("dialog").classList.contains("hidden") ||
    !document.getElementById("interstitial").classList.contains("hidden"),
  [start, n], { timeout: 20000, polling: 30 });
}

// Page coordinates of the logical point (x, y) of the game area.
export async function toPage(page, x, y) {
  const box = await page.locator("#stage").boundingBox();
  return [box.x + (x / 360) * box.width, box.y + (y / 640) * box.height];
}

// A real tap on the touch screen at logical (x, y): touchstart, touchend, as a finger does.
export async function tap(page, x, y) {
  await page.touchscreen.tap(...(await toPage(page, x, y)));
  await settle(page, 2);  // input is delivered in the next frame
}

// Closes the house interstitial with its close button, once its count lets it, if it shows.
export async function closeAd(page) {
  if (!(await page.locator("#interstitial").isVisible())) return false;
  await page.locator("#interstitial-close").waitFor({ state: "visible", timeout: 10000 });
  const hasTouch = await page.evaluate(() => navigator.maxTouchPoints > 0);
  await (hasTouch ? page.locator("#interstitial-close").tap() : page.locator("#interstitial-close").click());
  return true;
}

export async function tapObject(page, object) {
  const it = (await instances(page)).find((i) => i.object === object && i.active);
  if (!it) throw new Error(`no ${object} on screen ${(await state(page)).screen}`);
  await tap(page, it.x, it.y);
}

// Taps the on-screen key of each character with the finger, as a player types.
export async function typeByTaps(page, text) {
  const keys = await instances(page);
  for (const ch of text) {
    const key = ch === " " ? keys.find((k) => k.object === "oSPASI")
      : keys.find((k) => /^o[A-Z](2|[a-z])$/.test(k.object) && k.object[1] === ch);
    if (!key) throw new Error(`no key for '${ch}'`);
    await tap(page, key.x, key.y);
  }
}

export async function hasObject(page, object) {
  return (await instances(page)).some((i) => i.object === object);
}

export async function shot(page, name) {
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name + ".png") });
}

// What the player sees beyond the game area, read from a screenshot of the whole viewport: every
// strip of a margin (parallel to the game area's edge, `strip` CSS pixels thick) that is one flat
// colour, and every edge of the game area where the rows (or columns) on either side of it jump
// apart across most of its length. Returns the faults found, each a line of text.
export async function edgeFaults(page, { strip = 6, flat = 0.96, near = 6, jump = 36, seam = 0.3 } = {}) {
  const png = await page.screenshot({ scale: "device" });
  return page.evaluate(async ([b64, o]) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const W = c.width, H = c.height, d = g.getImageData(0, 0, W, H).data;
    const k = W / innerWidth;
    const a = document.getElementById("stage").getBoundingClientRect();
    const area = { l: Math.round(a.left * k), t: Math.round(a.top * k), r: Math.round(a.right * k), b: Math.round(a.bottom * k) };
    const px = (x, y) => (y * W + x) * 4;
    const diff = (i, j) => Math.max(Math.abs(d[i] - d[j]), Math.abs(d[i + 1] - d[j + 1]), Math.abs(d[i + 2] - d[j + 2]));
    const faults = [];
    // A strip: the pixels of rows y0..y1 (or columns x0..x1) across the whole viewport.
    const flatStrip = (x0, y0, x1, y1, what) => {
      const samples = [];
      for (let y = y0; y < y1; y += 2) for (let x = x0; x < x1; x += 2) samples.push(px(x, y));
      if (!samples.length) return;
      // Flat: leaving out the few pixels at either end of each channel's spread, what is left lies
      // within a few levels.
      const cut = Math.floor(samples.length * (1 - o.flat) / 2);
      let spread = 0;
      const mid = [0, 1, 2].map((ch) => {
        const v = samples.map((i) => d[i + ch]).sort((p, q) => p - q);
        spread = Math.max(spread, v[v.length - 1 - cut] - v[cut]);
        return v[v.length >> 1];
      });
      if (spread <= o.near) faults.push(`${what}: a flat strip of rgb(${mid}) at ${x0},${y0}-${x1},${y1}`);
    };
    // A margin carried out by stretching the game's edge: nearly every line across it, from the game
    // area outward, is one colour.
    const stretched = (lines, what) => {
      if (lines.length < 8) return;
      const uniform = lines.filter((line) => {
        let lo = [255, 255, 255], hi = [0, 0, 0];
        for (const i of line) for (let ch = 0; ch < 3; ++ch) {
          lo[ch] = Math.min(lo[ch], d[i + ch]);
          hi[ch] = Math.max(hi[ch], d[i + ch]);
        }
        return Math.max(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]) <= o.near;
      }).length;
      if (uniform / lines.length >= 0.9) faults.push(`${what}: the game's edge stretched across it`);
    };
    const span = (from, to, at) => {
      const out = [];
      for (let v = from; v < to; v += 2) out.push(at(v));
      return out;
    };
    const step = Math.max(1, Math.round(4 * k));
    if (area.t >= 8 * k) stretched(span(0, W, (x) => x).filter((x) => x % step === 0).map((x) => span(0, area.t, (y) => px(x, y))), "top margin");
    if (H - area.b >= 8 * k) stretched(span(0, W, (x) => x).filter((x) => x % step === 0).map((x) => span(area.b, H, (y) => px(x, y))), "bottom margin");
    if (area.l >= 8 * k) stretched(span(0, H, (y) => y).filter((y) => y % step === 0).map((y) => span(0, area.l, (x) => px(x, y))), "left margin");
    if (W - area.r >= 8 * k) stretched(span(0, H, (y) => y).filter((y) => y % step === 0).map((y) => span(area.r, W, (x) => px(x, y))), "right margin");
    const s = Math.max(2, Math.round(o.strip * k));
    const min = Math.round(4 * k);  // a margin thinner than this is a rounding, not a band
    if (area.t >= min) for (let y = area.t; y > 0; y -= s) flatStrip(0, Math.max(0, y - s), W, y, "top margin");
    if (H - area.b >= min) for (let y = area.b; y < H; y += s) flatStrip(0, y, W, Math.min(H, y + s), "bottom margin");
    if (area.l >= min) for (let x = area.l; x > 0; x -= s) flatStrip(Math.max(0, x - s), 0, x, H, "left margin");
    if (W - area.r >= min) for (let x = area.r; x < W; x += s) flatStrip(x, 0, Math.min(W, x + s), H, "right margin");
    // A seam: at the game area's edge, the share of its length where a row (column) differs from the
    // one beside it, for the pairs from two pixels outside to two inside.
    const rowJump = (y, x0, x1) => {
      let n = 0, all = 0;
      for (let x = x0; x < x1; ++x, ++all) if (diff(px(x, y - 1), px(x, y)) > o.jump) ++n;
      return n / all;
    };
    const colJump = (x, y0, y1) => {
      let n = 0, all = 0;
      for (let y = y0; y < y1; ++y, ++all) if (diff(px(x - 1, y), px(x, y)) > o.jump) ++n;
      return n / all;
    };
    const check = (jumps, what) => {
      const worst = Math.max(...jumps);
      if (worst > o.seam) faults.push(`${what}: a seam, ${Math.round(worst * 100)}% of its length jumps`);
    };
    const l = Math.max(0, area.l), r = Math.min(W, area.r);
    if (area.t >= 3) check([-1, 0, 1, 2].map((dy) => rowJump(area.t + dy, l, r)), "top edge");
    if (H - area.b >= 3) check([-1, 0, 1, 2].map((dy) => rowJump(area.b - 1 + dy, l, r)), "bottom edge");
    const t = Math.max(0, area.t), b = Math.min(H, area.b);
    if (area.l >= 3) check([-1, 0, 1, 2].map((dx) => colJump(area.l + dx, t, b)), "left edge");
    if (W - area.r >= 3) check([-1, 0, 1, 2].map((dx) => colJump(area.r - 1 + dx, t, b)), "right edge");
    return faults;
  }, [png.toString("base64"), { strip, flat, near, jump, seam }]);
}
