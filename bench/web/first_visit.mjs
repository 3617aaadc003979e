// The web build's first visit: bytes fetched (raw and gzip) and the time from navigation to the
// first drawn title frame, beside a minimal Emscripten page (a core that clears a canvas) and an
// empty page from the same server in the same run; on loopback, and under a phone profile (4x CPU
// slowdown and slow 4G through the DevTools protocol). Writes the "first-visit" section.
// usage: node bench/web/first_visit.mjs SITE_DIR BENCH_PAGES_DIR OUT.md
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import * as L from "../../tests/browser/lib.js";

const [site, pages, outFile] = process.argv.slice(2);
if (!site || !pages || !outFile) {
  console.error("usage: first_visit.mjs SITE_DIR BENCH_PAGES_DIR OUT.md");
  process.exit(2);
}
const dir = path.resolve(site);
delete process.env.TANYORA_URL;
const RUNS = 7, PHONE_RUNS = 3;
// Lighthouse's slow 4G: 150 ms round trips, 1.6 Mbit/s down, 750 kbit/s up.
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8 };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => (n / 1024).toFixed(1) + " KiB";
const list = (xs) => xs.map((x) => x.toFixed(0)).join(", ");

// Brotli as stage.py writes the .br forms (quality 11), the window as large as it goes.
const brotli = (b) => brotliCompressSync(b, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24 } }).length;

function sizes(files) {
  let raw = 0, gz = 0, br = 0;
  for (const f of files) {
    const b = readFileSync(path.join(dir, f));
    raw += b.length;
    gz += gzipSync(b, { level: 9 }).length;
    br += brotli(b);
  }
  return { raw, gz, br, n: files.length };
}

const server = await L.serve({ blank: true, dir, bench: path.resolve(pages) });
const browser = await L.launch();
const rel = (u) => decodeURIComponent(new URL(u).pathname.replace(/^\//, "")) || "index.html";

// Time from navigation to a performance mark the page sets, in a fresh profile, optionally under
// the phone profile.
async function toMark(url, mark, { phone = false, fetched = null, warm = false, holdContent = false } = {}) {
  const context = await browser.newContext(L.phone);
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
  return { cold, second };
}

async function blankLoad() {
  const context = await browser.newContext(L.phone);
  const page = await context.newPage();
  await page.goto(server.url + "__blank.html", { waitUntil: "load" });
  const t = await page.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventEnd);
  await context.close();
  return t;
}

const blank = [], minimal = [], cold = [], warm = [], phoneMinimal = [], phoneCold = [];
let pageFiles = null;
for (let i = 0; i < RUNS; ++i) {
  blank.push(await blankLoad());
  minimal.push((await toMark(server.url + "__bench/minimal.html", "minimal-first-frame")).cold);
  const fetched = new Set();
  const game = await toMark(server.url, "tanyora-first-frame", { fetched: i === 0 ? fetched : null, warm: true });
  cold.push(game.cold);
  warm.push(game.second);
  if (i === 0) pageFiles = [...fetched].sort();
}
// The first visit's files, taken from cold runs of their own (the warm run above cleared them):
// one with the content blob held back until the first frame, which shows what the frame needs,
// and one as a visit goes, where the blob comes beside the rest and may be in before the frame.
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
  phoneMinimal.push((await toMark(server.url + "__bench/minimal.html", "minimal-first-frame", { phone: true })).cold);
  phoneCold.push((await toMark(server.url, "tanyora-first-frame", { phone: true })).cold);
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
const ratio = median(cold) / median(minimal), phoneRatio = median(phoneCold) / median(phoneMinimal);
const holds = (ok) => (ok ? "holds" : "**misses**");

const md = `## The web build: first visit (\`make bench-web\`)

Headless Chromium (${L.chromiumPath()}) on this machine, a 390x844 phone viewport at DPR 3, the site
served by platform/web/serve.py (gzip) over loopback. Times run from navigation to the first drawn
title frame (the page's \`tanyora-first-frame\` mark); the reference is a minimal Emscripten page
(bench/web/pages/minimal.cpp, a core that clears a canvas) from the same server in the same run.
Medians of ${RUNS} runs on loopback and ${PHONE_RUNS} under the phone profile (4x CPU slowdown, slow 4G:
150 ms round trips, 1.6 Mbit/s down), each in a fresh profile.

### Navigation to the first drawn frame

| page | median | all runs (ms) | against the minimal page | goal |
|---|---|---|---|---|
| empty page, to its load event | ${median(blank).toFixed(0)} ms | ${list(blank)} | | |
| minimal Emscripten page | ${median(minimal).toFixed(0)} ms | ${list(minimal)} | 1× | |
| Tanyora, first visit (nothing cached) | ${median(cold).toFixed(0)} ms | ${list(cold)} | ${ratio.toFixed(2)}× | ≤ 2×: ${holds(ratio <= 2)} |
| Tanyora, second visit (service worker) | ${median(warm).toFixed(0)} ms | ${list(warm)} | ${(median(warm) / median(minimal)).toFixed(2)}× | |
| minimal Emscripten page, phone profile | ${median(phoneMinimal).toFixed(0)} ms | ${list(phoneMinimal)} | 1× | |
| Tanyora, first visit, phone profile | ${median(phoneCold).toFixed(0)} ms | ${list(phoneCold)} | ${phoneRatio.toFixed(2)}× | ≤ 2×: ${holds(phoneRatio <= 2)} |

### Bytes

| what | files | raw | gzip -9 | Brotli 11 | goal (Brotli) |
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
loopback. Sizes are the files' own, compressed here as stage.py compresses them.

Files the first frame needs: ${neededFiles.join(", ")}.

Files fetched by the first frame, the content let come: ${pageFiles.join(", ")}.
`;
execFileSync(path.join(L.root, "bench/write-section"), [outFile, "first-visit"], { input: md });
console.log(md);
