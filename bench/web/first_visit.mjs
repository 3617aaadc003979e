// The web build's first visit: bytes fetched (raw and gzip) and the time from navigation to the
// first drawn frame, beside an empty page from the same server in the same run. Writes the figures
// into the performance notes.
// usage: node bench/web/first_visit.mjs SITE_DIR OUT.md
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import * as L from "../../tests/browser/lib.js";

const [site, outFile] = process.argv.slice(2);
if (!site || !outFile) {
  console.error("usage: first_visit.mjs SITE_DIR OUT.md");
  process.exit(2);
}
const dir = path.resolve(site);
delete process.env.TANYORA_URL;
const RUNS = 7;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => (n / 1024).toFixed(1) + " KiB";

function sizes(files) {
  let raw = 0, gz = 0;
  for (const f of files) {
    const b = readFileSync(path.join(dir, f));
    raw += b.length;
    gz += gzipSync(b, { level: 9 }).length;
  }
  return { raw, gz, n: files.length };
}

const server = await L.serve({ blank: true, dir });
const browser = await L.launch();
const rel = (u) => decodeURIComponent(new URL(u).pathname.replace(/^\//, "")) || "index.html";

const cold = [], warm = [], blank = [];
let pageFiles = null;
for (let i = 0; i < RUNS; ++i) {
  // A fresh profile each time: nothing cached, no service worker yet.
  const context = await browser.newContext(L.phone);
  const page = await context.newPage();
  const fetched = new Set();
  page.on("requestfinished", (r) => { if (r.url().startsWith(server.url)) fetched.add(rel(r.url())); });
  await page.goto(server.url + "__blank.html", { waitUntil: "load" });
  blank.push(await page.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventEnd));

  const firstFrame = () => page.waitForFunction(() => performance.getEntriesByName("tanyora-first-frame").length > 0,
    null, { timeout: 30000, polling: 10 }).then(() => page.evaluate(() => performance.getEntriesByName("tanyora-first-frame")[0].startTime));
  fetched.clear();
  await page.goto(server.url);
  cold.push(await firstFrame());
  if (!pageFiles) pageFiles = [...fetched].filter((f) => f !== "__blank.html").sort();
  // The second visit, served by the service worker.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
  });
  await page.reload();
  warm.push(await firstFrame());
  await context.close();
}
await browser.close();
await server.stop();

// Everything the service worker caches is fetched on the first visit too, once the game runs.
const sw = readFileSync(path.join(dir, "sw.js"), "utf8");
const precache = JSON.parse(sw.match(/const FILES = (\[.*?\]);/s)[1]).map((f) => (f === "./" ? "index.html" : f));
const before = sizes(pageFiles);
const all = sizes(precache);
const wasm = sizes(["core.wasm"]);
const chromiumVersion = L.chromiumPath();

const md = `## The web build: first visit (\`make bench-web\`)

Measured by \`make bench-web\` (bench/web/first_visit.mjs): headless Chromium (${chromiumVersion}) on
this machine, a 390x844 phone viewport at DPR 3, the site served by platform/web/serve.py over
loopback without compression (gzip figures are what a compressing host would send). Times are
medians of ${RUNS} runs, each in a fresh profile; the empty page comes from the same server in the same
run, so the difference is what the game itself costs.

### Bytes

| what | files | raw | gzip -9 |
|---|---|---|---|
| fetched by the page by the time its first frame is drawn | ${before.n} | ${kb(before.raw)} | ${kb(before.gz)} |
| everything the service worker caches (the whole first visit) | ${all.n} | ${kb(all.raw)} | ${kb(all.gz)} |
| of which core.wasm | 1 | ${kb(wasm.raw)} | ${kb(wasm.gz)} |

### Navigation to the first drawn frame

| page | median | all runs (ms) |
|---|---|---|
| empty page, to its load event | ${median(blank).toFixed(0)} ms | ${blank.map((x) => x.toFixed(0)).join(", ")} |
| Tanyora, first visit (nothing cached) | ${median(cold).toFixed(0)} ms | ${cold.map((x) => x.toFixed(0)).join(", ")} |
| Tanyora, second visit (service worker) | ${median(warm).toFixed(0)} ms | ${warm.map((x) => x.toFixed(0)).join(", ")} |

The first frame is drawn once the core, the fonts and the sprites that frame shows are loaded; the other
sprites are decoded after it, a few at a time, and the sounds load meanwhile.
Files fetched by then: ${pageFiles.join(", ")}.

Loopback has no latency: on a phone network, each round trip and each of the bytes above adds to
these times. Re-run \`make bench-web\` after a change to the art or the core; it rewrites this section.

`;
execFileSync(path.join(L.root, "bench/write-section"), [outFile, "first-visit"], { input: md });
console.log(md);
