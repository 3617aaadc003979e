// The web build's first visit: bytes fetched (raw, gzip and the brotli the server sends) and the
// time from navigation to the first drawn title frame, beside a minimal Emscripten page (a core
// that clears a canvas) and an empty page from the same server in the same run; on loopback, and
// under a phone profile (4x CPU slowdown and slow 4G through the DevTools protocol), at two phones'
// viewports; and the longest task of the start. Writes the "first-visit" section.
// usage: node bench/web/first_visit.mjs SITE_DIR BENCH_PAGES_DIR OUT.md
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import * as L from "../../tests/browser/lib.js";

const [site, pages, outFile] = process.argv.slice(2);
if (!site || !pages || !outFile) {
  console.error("usage: first_visit.mjs SITE_DIR BENCH_PAGES_DIR OUT.md");
  process.exit(2);
}
const dir = path.resolve(site);
delete process.env.TANYORA_URL;
const RUNS = 5, PHONE_RUNS = 5;
// Two phones: a large one and a small one with a denser screen.
const PHONES = [
  { name: "412x915 at DPR 2.625", viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true },
  { name: "360x740 at DPR 3", viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
];
const AFTER_MS = 3000;  // how long after the first frame its tasks are still the start's
// Lighthouse's slow 4G: 150 ms round trips, 1.6 Mbit/s down, 750 kbit/s up.
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8 };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => (n / 1024).toFixed(1) + " KiB";
const list = (xs) => xs.map((x) => x.toFixed(0)).join(", ");

// Raw, gzip -9, and as served: the .br stage.py writes beside a file, where it did.
function sizes(files) {
  let raw = 0, gz = 0, br = 0;
  for (const f of files) {
    const b = readFileSync(path.join(dir, f));
    raw += b.length;
    gz += gzipSync(b, { level: 9 }).length;
    const brFile = path.join(dir, f + ".br");
    br += existsSync(brFile) ? readFileSync(brFile).length : b.length;
  }
  return { raw, gz, br, n: files.length };
}

const server = await L.serve({ blank: true, dir, bench: path.resolve(pages) });
const browser = await L.launch();
const rel = (u) => decodeURIComponent(new URL(u).pathname.replace(/^\//, "")) || "index.html";

// Time from navigation to a performance mark the page sets, in a fresh profile, optionally under
// the phone profile; with the page's long tasks (over 50 ms, as the browser reports them) until
// the mark and in the AFTER_MS after it.
async function toMark(url, mark, { phone = false, device = PHONES[0], fetched = null, warm = false, tasks = false, holdContent = false } = {}) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  // The content blob held back until the mark is set: what the first frame cannot do without.
  let letGo = () => {};
  if (holdContent) {
    const held = new Promise((r) => { letGo = r; });
    await page.route(/\/content\.[0-9a-f]{16}\.bin$/, async (route) => { await held; await route.continue(); });
  }
  if (phone) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", SLOW_4G);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  }
  if (tasks) await page.addInitScript(() => {
    window.__long = [];
    new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__long.push([e.startTime, e.duration]); })
      .observe({ type: "longtask", buffered: true });
  });
  const wait = () => page.waitForFunction((m) => performance.getEntriesByName(m).length > 0, mark, { timeout: 120000, polling: 10 })
    .then(() => page.evaluate((m) => performance.getEntriesByName(m)[0].startTime, mark));
  // The files whose responses had ended by the time the mark was set, and the page itself.
  const took = async () => {
    if (!fetched) return;
    const urls = await page.evaluate((m) => {
      const at = performance.getEntriesByName(m)[0].startTime;
      return [location.href, ...performance.getEntriesByType("resource").filter((e) => e.responseEnd <= at).map((e) => e.name)];
    }, mark);
    for (const u of urls) if (u.startsWith(server.url)) fetched.add(rel(u));
  };
  await page.goto(url);
  const cold = await wait();
  await took();
  letGo();
  let long = null;
  if (tasks) {
    await page.waitForTimeout(AFTER_MS);
    const all = await page.evaluate(() => window.__long);
    const longest = (xs) => xs.reduce((m, [, d]) => Math.max(m, d), 0);
    long = { before: longest(all.filter(([t]) => t < cold)), after: longest(all.filter(([t]) => t >= cold && t < cold + AFTER_MS)) };
  }
  let second = null;
  if (warm) {
    // The second visit, served by the service worker.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
    });
    if (fetched) fetched.clear();
    await page.reload();
    second = await wait();
  }
  await context.close();
  return { cold, second, long };
}

async function blankLoad() {
  const context = await browser.newContext(PHONES[0]);
  const page = await context.newPage();
  await page.goto(server.url + "__blank.html", { waitUntil: "load" });
  const t = await page.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventEnd);
  await context.close();
  return t;
}

// Each phone in turn, the pages of a run one after the other, so that a slow moment of the
// machine falls on all of them.
const blank = [];
let pageFiles = null;
const runs = PHONES.map(() => ({ minimal: [], cold: [], warm: [], phoneMinimal: [], phoneCold: [], long: [], phoneLong: [] }));
for (let i = 0; i < RUNS; ++i) {
  blank.push(await blankLoad());
  for (const [d, device] of PHONES.entries()) {
    const r = runs[d];
    r.minimal.push((await toMark(server.url + "__bench/minimal.html", "minimal-first-frame", { device })).cold);
    const game = await toMark(server.url, "tanyora-first-frame", { device, warm: true, tasks: true });
    r.cold.push(game.cold);
    r.warm.push(game.second);
    r.long.push(game.long);
  }
}
// The first visit's files, taken from cold runs of their own (the warm run clears them): one with
// the content blob held back until the first frame, which shows what the frame needs, and one as a
// visit goes, where the blob comes beside the rest and may be in before the frame.
let neededFiles = null;
{
  const fetched = new Set();
  await toMark(server.url, "tanyora-first-frame", { fetched, holdContent: true });
  neededFiles = [...fetched].sort();
  fetched.clear();
  await toMark(server.url, "tanyora-first-frame", { fetched });
  pageFiles = [...fetched].sort();
}
for (let i = 0; i < PHONE_RUNS; ++i) {
  for (const [d, device] of PHONES.entries()) {
    const r = runs[d];
    r.phoneMinimal.push((await toMark(server.url + "__bench/minimal.html", "minimal-first-frame", { phone: true, device })).cold);
    const game = await toMark(server.url, "tanyora-first-frame", { phone: true, device, tasks: true });
    r.phoneCold.push(game.cold);
    r.phoneLong.push(game.long);
  }
}
await browser.close();
await server.stop();

// Everything the service worker caches is fetched on the first visit too, once the game runs.
const sw = readFileSync(path.join(dir, "sw.js"), "utf8");
const precache = JSON.parse(sw.match(/const FILES = (\[.*?\]);/s)[1]).map((f) => (f === "./" ? "index.html" : f));
const needed = sizes(neededFiles.filter((f) => precache.includes(f)));
const before = sizes(pageFiles.filter((f) => precache.includes(f)));
const all = sizes(precache);
const wasmName = precache.find((f) => /^core[.\w]*\.wasm$/.test(f));
const wasm = sizes([wasmName]);
const blobName = precache.find((f) => /^content\.[0-9a-f]{16}\.bin$/.test(f));
const blob = sizes([blobName]);
const holds = (ok) => (ok ? "holds" : "**misses**");
const taskMs = (ms) => (ms > 0 ? ms.toFixed(0) + " ms" : "none over 50 ms");
const longest = (ls, k) => Math.max(...ls.map((l) => l[k]));

let rows = `| page | median | all runs (ms) | against the minimal page | goal |
|---|---|---|---|---|
| empty page, to its load event (${PHONES[0].name}) | ${median(blank).toFixed(0)} ms | ${list(blank)} | | |
`;
let taskRows = `| phone | profile | longest task before the first frame | longest in the ${AFTER_MS / 1000} s after it | goal |
|---|---|---|---|---|
`;
for (const [d, device] of PHONES.entries()) {
  const r = runs[d];
  const ratio = median(r.cold) / median(r.minimal), phoneRatio = median(r.phoneCold) / median(r.phoneMinimal);
  rows += `| minimal Emscripten page, ${device.name} | ${median(r.minimal).toFixed(0)} ms | ${list(r.minimal)} | 1× | |
| Tanyora, first visit (nothing cached), ${device.name} | ${median(r.cold).toFixed(0)} ms | ${list(r.cold)} | ${ratio.toFixed(2)}× | ≤ 2×: ${holds(ratio <= 2)} |
| Tanyora, second visit (service worker), ${device.name} | ${median(r.warm).toFixed(0)} ms | ${list(r.warm)} | ${(median(r.warm) / median(r.minimal)).toFixed(2)}× | |
| minimal Emscripten page, phone profile, ${device.name} | ${median(r.phoneMinimal).toFixed(0)} ms | ${list(r.phoneMinimal)} | 1× | |
| Tanyora, first visit, phone profile, ${device.name} | ${median(r.phoneCold).toFixed(0)} ms | ${list(r.phoneCold)} | ${phoneRatio.toFixed(2)}× | ≤ 2×: ${holds(phoneRatio <= 2)} |
`;
  const lb = longest(r.long, "before"), la = longest(r.long, "after");
  const pb = longest(r.phoneLong, "before"), pa = longest(r.phoneLong, "after");
  taskRows += `| ${device.name} | loopback, 1x CPU | ${taskMs(lb)} | ${taskMs(la)} | |
| ${device.name} | phone profile, 4x CPU | ${taskMs(pb)} | ${taskMs(pa)} | none over 50 ms: ${holds(pb === 0 && pa === 0)} |
`;
}

const md = `## The web build: first visit (\`make bench-web\`)

Headless Chromium (${L.chromiumPath()}) on this machine without a GPU, the site served by
platform/web/serve.py over loopback, at two phones' viewports. Times run from navigation to the
first drawn title frame (the page's \`tanyora-first-frame\` mark, set once the curtain lifts on a
frame drawn whole); the reference is a minimal Emscripten page (bench/web/pages/minimal.cpp, a core
that clears a canvas) from the same server at the same viewport, taken in turns with the game in
the same run. Medians of ${RUNS} runs on loopback and ${PHONE_RUNS} under the phone profile (DevTools' 4x CPU
slowdown, slow 4G: 150 ms round trips, 1.6 Mbit/s down), each in a fresh profile.

### Navigation to the first drawn frame

${rows}
### The start's long tasks

A long task is one the browser reports to a \`longtask\` observer (over 50 ms of the page's main
thread); the figure is the longest in any of the runs above, from navigation to the first frame and
in the ${AFTER_MS / 1000} s after it, when the page loads what the title does not need.

${taskRows}
### Bytes

| what | files | raw | gzip -9 | brotli (as served) | goal (brotli) |
|---|---|---|---|---|---|
| everything before the first frame: fetched by the time it is drawn, with the content blob held back until then | ${needed.n} | ${kb(needed.raw)} | ${kb(needed.gz)} | ${kb(needed.br)} | ≤ 110 KiB: ${holds(needed.br <= 110 * 1024)} |
| fetched by the time the first frame is drawn, the content blob let come as it does | ${before.n} | ${kb(before.raw)} | ${kb(before.gz)} | ${kb(before.br)} | |
| everything the service worker caches (the whole first visit) | ${all.n} | ${kb(all.raw)} | ${kb(all.gz)} | ${kb(all.br)} | |
| of which the core (${wasmName}) | 1 | ${kb(wasm.raw)} | ${kb(wasm.gz)} | ${kb(wasm.br)} | ≤ 70 KiB: ${holds(wasm.br <= 70 * 1024)} |
| of which the content blob (${blobName}), fetched at the start beside the core, waited on by nothing before the first frame | 1 | ${kb(blob.raw)} | ${kb(blob.gz)} | ${kb(blob.br)} | |

The first row is what the first frame cannot be drawn without: the page's files whose responses had
ended when it was drawn, in a cold visit whose content request the bench held until then (a
first frame that waited for the content would never come). The second is a visit left alone, where
the content, asked for at the same moment as the core, may well be in before the frame on
loopback. Brotli is the .br file stage.py writes beside each file, as the server sends it.

Files the first frame needs: ${neededFiles.join(", ")}.

Files fetched by the first frame, the content let come: ${pageFiles.join(", ")}.
`;
execFileSync(path.join(L.root, "bench/write-section"), [outFile, "first-visit"], { input: md });
console.log(md);
