// What the page allocates in JavaScript a play frame, beside the one-rectangle page
// (bench/web/pages/rect.html) in the same run: V8's sampling heap profiler, keeping the objects
// the collector has already taken, over windows of the play screen left alone and typed on. The
// page's frame (the hand-off of the display list and its drawing) should allocate nothing.
// Writes the "browser-alloc" section. Headless Chromium without a GPU.
// usage: node bench/web/alloc.mjs SITE_DIR BENCH_PAGES_DIR OUT.md
import { execFileSync } from "node:child_process";
import path from "node:path";
import * as L from "../../tests/browser/lib.js";

const [site, pages, outFile] = process.argv.slice(2);
if (!site || !pages || !outFile) {
  console.error("usage: alloc.mjs SITE_DIR BENCH_PAGES_DIR OUT.md");
  process.exit(2);
}
delete process.env.TANYORA_URL;
const SECONDS = 4, ROUNDS = 3, INTERVAL = 32;  // bytes between samples, on average
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
const TYPED = ["Q", "Z", "X", "V", "Backspace", "Backspace", "Backspace", "Backspace"];

const server = await L.serve({ dir: path.resolve(site), bench: path.resolve(pages) });
const browser = await L.launch();

// Bytes allocated in the window by each script's functions (the allocating function's own file).
async function sample(page, typing) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("HeapProfiler.enable");
  const frames = () => page.evaluate(() => (window.tanyora ? window.tanyora.shown : window.draws));
  await cdp.send("HeapProfiler.collectGarbage");
  const f0 = await frames();
  await cdp.send("HeapProfiler.startSampling", {
    samplingInterval: INTERVAL, includeObjectsCollectedByMajorGC: true, includeObjectsCollectedByMinorGC: true,
  });
  const end = Date.now() + SECONDS * 1000;
  if (typing) for (let i = 0; Date.now() < end; ++i) {
    await page.keyboard.press(TYPED[i % TYPED.length]);
    await page.waitForTimeout(150);
  }
  else await page.waitForTimeout(SECONDS * 1000);
  const { profile } = await cdp.send("HeapProfiler.stopSampling");
  const f1 = await frames();
  const byFile = new Map();
  const walk = (node) => {
    const file = node.callFrame.url ? path.basename(new URL(node.callFrame.url).pathname).replace(/\.[0-9a-f]{16}\./, ".") : "(the browser's own)";
    if (node.selfSize) byFile.set(file, (byFile.get(file) || 0) + node.selfSize);
    for (const c of node.children) walk(c);
  };
  walk(profile.head);
  return { frames: f1 - f0, byFile };
}

async function gameWindow(typing) {
  const { context, page } = await L.open(browser, server.url, PHONE);
  await L.cmd(page, "online 0");
  await L.cmd(page, "level 12");
  await L.cmd(page, "goto rm1");
  await L.waitFrames(page, 300);
  const r = await sample(page, typing);
  await context.close();
  return r;
}
async function refWindow() {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(server.url + "__bench/rect.html");
  await page.waitForTimeout(1000);
  const r = await sample(page, false);
  await context.close();
  return r;
}

const runs = { idle: [], typing: [], ref: [] };
for (let i = 0; i < ROUNDS; ++i) {
  runs.ref.push(await refWindow());
  runs.idle.push(await gameWindow(false));
  runs.typing.push(await gameWindow(true));
}
await browser.close();
await server.stop();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const perFrame = (r, file) => {
  let bytes = 0;
  for (const [f, b] of r.byFile) if (!file || f === file) bytes += b;
  return bytes / Math.max(1, r.frames);
};
const cell = (rs, file) => `${median(rs.map((r) => perFrame(r, file))).toFixed(0)} B (${rs.map((r) => perFrame(r, file).toFixed(0)).join(", ")})`;
// The files that allocated at all, the page's frame first.
const FIRST = ["draw.js", "tanyora.js"];
const files = new Set(FIRST);
for (const rs of [runs.idle, runs.typing]) for (const r of rs) for (const f of r.byFile.keys()) files.add(f);
const rows = [...files].map((f) => `| ${f}${FIRST.includes(f) ? " (the page's frame)" : ""} | ${cell(runs.idle, f)} | ${cell(runs.typing, f)} |`).join("\n");

const md = `## The page's JavaScript allocations a frame (\`make bench-web\`, bench/web/alloc.mjs)

Headless Chromium (${L.chromiumPath()}), 412x915 at DPR 2.625, at full speed. V8's sampling heap
profiler (a sample every ${INTERVAL} bytes on average, keeping what the collector has taken since) over
windows of ${SECONDS} s of the play screen of level 12 (board up, clock running), left alone and typed on
(a key every 150 ms), and of the one-rectangle page (bench/web/pages/rect.html) in the same run:
bytes allocated a frame shown, by the file of the function that allocated them (what the browser
allocates inside a call it was asked for counts to the caller). Medians of ${ROUNDS} windows of each
(each window in brackets). The page's frame is draw.js (the hand-off of the display list into the
page's records, and the drawing) and tanyora.js (the frame loop); mirror.js parses the screen's
words when they change (the clock, once a second; typed letters).

| file | play, idle | play, typing |
|---|---|---|
${rows}
| everything | ${cell(runs.idle, null)} | ${cell(runs.typing, null)} |
| reference: the one-rectangle page, everything | ${cell(runs.ref, null)} | |
`;
execFileSync(path.join(L.root, "bench/write-section"), [outFile, "browser-alloc"], { input: md });
console.log(md);
