// One small interface over three browser engines, each driven as its own tools allow:
// Chromium (Debian's chromium) and Firefox ESR through puppeteer-core (CDP and WebDriver BiDi),
// WebKitGTK's MiniBrowser through WebKitWebDriver over plain W3C WebDriver. Chromium and Firefox
// take touch actions; WebKitWebDriver delivers touch as mouse events, so WebKit gets the mouse.
// No tool downloads a browser: each engine is the Debian package's.
import { spawn } from "node:child_process";
import { existsSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { chromiumPath, freePort } from "../browser/lib.js";

const require = createRequire(new URL("../browser/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");

export const MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
export const FIREFOX = "/usr/bin/firefox-esr";
export const ENGINES = ["chromium", "firefox", "webkit"];

const asRoot = process.getuid?.() === 0;

// A function and its argument, run in the page; its result must be JSON.
const call = (fn, arg) => `return (${fn})(${JSON.stringify(arg ?? null)});`;

// The autoplay policy: "free" lets audio start without a gesture, as most tests want; "browser" is
// the policy a player's browser ships with, which holds audio back until a gesture that the engine
// counts as one (Chrome's document-user-activation-required; Firefox's blocking of audible
// autoplay, Web Audio included). Headless automation relaxes it, so it is set here as shipped.
async function viaPuppeteer(engine, { width, height, dpr, autoplay = "free" }) {
  const browserPolicy = autoplay === "browser";
  const opts = engine === "firefox"
    ? {
        browser: "firefox", executablePath: FIREFOX, headless: true,
        extraPrefsFirefox: {
          "dom.w3c_touch_events.enabled": 1,
          ...(browserPolicy
            ? { "media.autoplay.default": 1, "media.autoplay.block-webaudio": true }
            : { "media.autoplay.default": 0, "media.autoplay.block-webaudio": false }),
        },
      }
    : {
        browser: "chrome", executablePath: chromiumPath(), headless: true,
        args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
          "--disable-sync",
          `--autoplay-policy=${browserPolicy ? "document-user-activation-required" : "no-user-gesture-required"}`,
          ...(asRoot ? ["--no-sandbox"] : [])],
      };
  const browser = await puppeteer.launch(opts);
  const page = await browser.newPage();
  const consoleErrors = [];
  page.on("console", (m) => { if (m.type() === "error") consoleErrors.push(m.text()); });
  page.on("pageerror", (e) => consoleErrors.push(String(e)));
  await page.setViewport({ width, height, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
  // puppeteer's evaluate counts as a user gesture (CDP's userGesture, BiDi's userActivation), which
  // would unlock audio by itself; this one does not. Its result goes through JSON.
  const source = (fn, arg) => `(async () => JSON.stringify(await (${fn})(${JSON.stringify(arg ?? null)})))()`;
  let cdp = null;
  const quietEval = async (fn, arg) => {
    let text;
    if (engine === "firefox") {
      const r = await page.mainFrame().browsingContext.defaultRealm.evaluate(source(fn, arg), true,
        { userActivation: false, resultOwnership: "none" });
      if (r.type === "exception") throw new Error(`${engine}: ${r.exceptionDetails.text}`);
      text = r.result.value;
    } else {
      cdp ??= await page.createCDPSession();
      const r = await cdp.send("Runtime.evaluate", { expression: source(fn, arg), awaitPromise: true, returnByValue: true, userGesture: false });
      if (r.exceptionDetails) throw new Error(`${engine}: ${r.exceptionDetails.text}`);
      text = r.result.value;
    }
    return text === undefined ? null : JSON.parse(text);
  };
  return {
    engine, touch: true,
    version: await browser.version(),
    goto: (url) => page.goto(url, { waitUntil: "load" }),
    reload: () => page.reload({ waitUntil: "load" }),
    eval: (fn, arg) => page.evaluate(new Function(call(fn, arg))),
    quietEval,
    tap: (x, y) => page.touchscreen.tap(x, y),
    // The keyboard, and what the engine's accessibility tree holds: the element of the role and
    // accessible name given, found through the tree (CDP in Chromium, WebDriver BiDi in Firefox),
    // as its text and whether it has the focus; null when the tree holds none.
    press: (key) => page.keyboard.press(key),
    type: (text) => page.keyboard.type(text),
    aria: async (role, name) => {
      const query = name === undefined ? `[role="${role}"]` : `[name="${name.replace(/"/g, '\\"')}"][role="${role}"]`;
      const el = await page.$(`::-p-aria(${query})`);
      if (!el) return null;
      const found = await el.evaluate((e) => ({ text: e.textContent, value: e.value ?? null, focused: e === document.activeElement }));
      await el.dispose();
      return found;
    },
    screenshot: (file) => page.screenshot({ path: file }),
    consoleErrors: () => consoleErrors.slice(),
    close: () => browser.close(),
  };
}

async function viaWebDriver({ width, height, dpr }) {
  const port = await freePort();
  // GDK_SCALE sets MiniBrowser's device pixel ratio under Xvfb.
  const env = { ...process.env, GDK_SCALE: String(dpr), GDK_DPI_SCALE: "1", WEBKIT_DISABLE_COMPOSITING_MODE: "1" };
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: ["ignore", "ignore", "pipe"], env });
  let log = "";
  driver.stderr.on("data", (d) => { log = (log + d).slice(-4000); });
  const base = `http://127.0.0.1:${port}`;
  const wd = async (method, path, body) => {
    const r = await fetch(base + path, { method, headers: { "content-type": "application/json" }, body: body && JSON.stringify(body) });
    const j = await r.json();
    if (j.value && j.value.error) throw new Error(`WebDriver ${path}: ${j.value.error}: ${j.value.message}`);
    return j.value;
  };
  for (let i = 0; ; ++i) {
    try { await fetch(base + "/status"); break; } catch (e) {
      if (i > 100 || driver.exitCode !== null) throw new Error("WebKitWebDriver did not start: " + log);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const session = await wd("POST", "/session", { capabilities: { alwaysMatch: {
    "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] } } } });
  const sid = session.sessionId;
  const s = (p) => `/session/${sid}${p}`;
  await wd("POST", s("/window/rect"), { x: 0, y: 0, width, height });
  const mouse = (x, y) => wd("POST", s("/actions"), { actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
    actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" }, { type: "pointerDown", button: 0 },
      { type: "pause", duration: 40 }, { type: "pointerUp", button: 0 }] }] });
  return {
    engine: "webkit", touch: false,
    version: `MiniBrowser ${session.capabilities.browserVersion}`,
    goto: (url) => wd("POST", s("/url"), { url }),
    reload: () => wd("POST", s("/refresh"), {}),
    eval: async (fn, arg) => {
      // Asynchronous results are awaited in the page, as puppeteer does.
      const script = `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => { ${call(fn, arg)} }).then((v) => done({ ok: v === undefined ? null : v }), (e) => done({ err: String(e) }));`;
      const r = await wd("POST", s("/execute/async"), { script, args: [] });
      if (r && r.err) throw new Error(r.err);
      return r.ok;
    },
    tap: mouse,
    screenshot: async (file) => writeFileSync(file, Buffer.from(await wd("GET", s("/screenshot")), "base64")),
    consoleErrors: () => [],  // WebDriver reads no console: the page keeps its own list
    close: async () => {
      await wd("DELETE", s("")).catch(() => {});
      driver.kill();
      await new Promise((r) => (driver.exitCode !== null ? r() : driver.once("exit", r)));
    },
  };
}

// Opens an engine with a viewport of width x height CSS pixels at dpr device pixels each.
export async function start(engine, viewport) {
  if (engine === "webkit") {
    if (!existsSync(MINIBROWSER)) throw new Error(`no ${MINIBROWSER} (Debian package libwebkit2gtk-4.1-0)`);
    if (!process.env.DISPLAY) throw new Error("WebKit needs an X display: run under tests/engines/with-env.sh");
    return viaWebDriver(viewport);
  }
  if (engine === "firefox" && !existsSync(FIREFOX)) throw new Error(`no ${FIREFOX} (Debian package firefox-esr)`);
  return viaPuppeteer(engine, viewport);
}

// --- the game, the same way in every engine ---

export const state = (b) => b.eval(() => JSON.parse(window.tanyora.command("print state")));
export const cmd = (b, line) => b.eval((l) => { const o = window.tanyora.command(l); return o ? JSON.parse(o) : null; }, line);
export const instances = async (b) => (await cmd(b, "print instances")).instances;

export async function until(b, fn, arg, what, ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    let v = null;
    try { v = await b.eval(fn, arg); } catch (e) { /* the page is between documents */ }
    if (v) return v;
    if (Date.now() > end) throw new Error(`${b.engine}: timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

export const ready = (b) => until(b, () => !!(window.tanyora && window.tanyora.ready), null, "the game to start");

export async function frames(b, n) {
  const f = (await state(b)).frame;
  await until(b, (k) => JSON.parse(window.tanyora.command("print state")).frame >= k, f + n, `${n} frames`);
}

// Taps the logical point (x, y) of the game area, as a finger (or, in WebKit, the mouse) does.
export async function tap(b, x, y) {
  const r = await b.eval(() => { const a = document.getElementById("stage").getBoundingClientRect(); return [a.x, a.y, a.width, a.height]; });
  await b.tap(r[0] + (x / 360) * r[2], r[1] + (y / 640) * r[3]);
  await frames(b, 2);
}

export async function tapObject(b, object) {
  const it = (await instances(b)).find((i) => i.object === object && i.active);
  if (!it) throw new Error(`${b.engine}: no ${object} on screen ${(await state(b)).screen}`);
  await tap(b, it.x, it.y);
}

export async function typeByTaps(b, text) {
  const keys = await instances(b);
  for (const ch of text) {
    const key = ch === " " ? keys.find((k) => k.object === "oSPASI")
      : keys.find((k) => /^o[A-Z](2|[a-z])$/.test(k.object) && k.object[1] === ch);
    await tap(b, key.x, key.y);
  }
}

// The share of the game area's pixels that are bare (the page's colour or black), as it shows: the
// screen's background on the backdrop under the game canvas.
export const bare = (b) => b.eval(() => {
  const c = window.tanyora.composed();
  const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 16) if (d[i] + d[i + 1] + d[i + 2] < 60) ++n;
  return n / (d.length / 16);
});

// Every error the page or the engine's console met.
export async function errors(b) {
  const page = await b.eval(() => (window.tanyoraErrors || []).slice()).catch(() => []);
  return [...page, ...b.consoleErrors()];
}
