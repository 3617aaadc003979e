// The web core's start, timed inside the page: its instantiation, then the calls the page makes
// before the title (tanyora_prepare(0), the asset manifest; tanyora_prepare(1), the content;
// tanyora_start(), the game made), then the content blob's hand-over, which the page makes once
// the blob has come (after the title, as a rule), at 1x and at 4x CPU (Chrome's throttling), in a fresh page each
// run; and the core's size raw, gzip and Brotli. Given a second site (BASE_SITE, e.g. a build of
// an earlier commit), the same of its core beside it, measured in the same run, in turns; without
// one the reference is an empty call into the same core. Writes the "core-start" section.
// usage: node bench/web/start.mjs SITE_DIR OUT.md [BASE_SITE_DIR [WHAT_IT_IS]]
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import * as L from "../../tests/browser/lib.js";

const [site, outFile, baseSite, baseLabel] = process.argv.slice(2);
if (!site || !outFile) {
  console.error("usage: start.mjs SITE_DIR OUT.md [BASE_SITE_DIR]");
  process.exit(2);
}
delete process.env.TANYORA_URL;
const RUNS = 7;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => (n / 1024).toFixed(1) + " KiB";
const ms = (x) => (x < 10 ? x.toFixed(2) : x.toFixed(1)) + " ms";

function core(dir) {
  const files = readdirSync(dir);
  const mjs = files.find((f) => /^core\.[0-9a-f]+\.mjs$/.test(f));
  const wasm = files.find((f) => /^core\.[0-9a-f]+\.wasm$/.test(f));
  const blob = files.find((f) => /^content\.[0-9a-f]+\.bin$/.test(f));  // none in a core that embeds it
  const b = readFileSync(path.join(dir, wasm));
  const br = brotliCompressSync(b, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24 } });
  return { dir, mjs, wasm, blob, raw: b.length, gz: gzipSync(b, { level: 9 }).length, br: br.length };
}

// One run in a fresh page: the times of each step (ms), or the empty call's.
async function run(browser, server, c, rate) {
  const context = await browser.newContext(L.phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await page.goto(server.url + "__blank.html", { waitUntil: "load" });
  const t = await page.evaluate(async ([mjs, blob]) => {
    const bytes = blob ? new Uint8Array(await (await fetch("/" + blob)).arrayBuffer()) : null;
    const noop = () => {};
    const shell = new Proxy({}, { get: () => noop });
    const t0 = performance.now();
    const { default: create } = await import("/" + mjs);
    const m = await create({ shell });
    const t1 = performance.now();
    const e0 = performance.now();
    m._free(m._malloc(1));
    const e1 = performance.now();
    const steps = [];
    for (const step of [0, 1]) {
      const s = performance.now();
      if (m._tanyora_prepare(step)) throw new Error("prepare " + step);
      steps.push(performance.now() - s);
    }
    const s = performance.now();
    if (m._tanyora_start()) throw new Error("start");
    steps.push(performance.now() - s);
    let handOver = NaN;
    if (bytes) {
      const h = performance.now();
      const p = m._tanyora_content_buffer(bytes.length);
      m.HEAPU8.set(bytes, p);
      if (m._tanyora_set_content()) throw new Error("set content");
      handOver = performance.now() - h;
    }
    return { instantiate: t1 - t0, empty: e1 - e0, manifest: steps[0], content: steps[1], game: steps[2], handOver };
  }, [c.mjs, c.blob]);
  await context.close();
  return t;
}

const cores = [core(path.resolve(site)), ...(baseSite ? [core(path.resolve(baseSite))] : [])];
const browser = await L.launch();
const servers = [];
for (const c of cores) servers.push(await L.serve({ blank: true, dir: c.dir }));
const results = cores.map(() => ({ 1: [], 4: [] }));
for (const rate of [1, 4])
  for (let i = 0; i < RUNS; ++i)
    for (let k = 0; k < cores.length; ++k) results[k][rate].push(await run(browser, servers[k], cores[k], rate));
for (const s of servers) await s.stop();
await browser.close();

const med = (rs, key) => median(rs.map((r) => r[key]));
const before = (rs) => rs.map((r) => r.manifest + r.content + r.game);
const refName = baseSite ? `the core of the site in ${baseSite}${baseLabel ? ` (${baseLabel})` : ""}` : "an empty call into the same core";
const rows = [];
for (const rate of [1, 4]) {
  const g = results[0][rate], r = baseSite ? results[1][rate] : null;
  const cell = (key) => (r ? ms(med(r, key)) : "");
  rows.push(`| ${rate}x | instantiation (fetch, compile, runtime) | ${ms(med(g, "instantiate"))} | ${cell("instantiate")} |`);
  rows.push(`| ${rate}x | \`tanyora_prepare(0)\`: the asset manifest | ${ms(med(g, "manifest"))} | ${cell("manifest")} |`);
  rows.push(`| ${rate}x | \`tanyora_prepare(1)\`: the content | ${ms(med(g, "content"))} | ${cell("content")} |`);
  rows.push(`| ${rate}x | \`tanyora_start()\`: the game made | ${ms(med(g, "game"))} | ${cell("game")} |`);
  rows.push(`| ${rate}x | **the three calls** (each run: ${before(g).map((x) => x.toFixed(1)).join(", ")}) | ` +
            `**${ms(median(before(g)))}** | ${r ? ms(median(before(r))) : ms(med(g, "empty")) + " (the empty call)"} |`);
  const over = (rs) => (rs && rs[0].handOver === rs[0].handOver ? ms(med(rs, "handOver")) : "none (embedded)");
  rows.push(`| ${rate}x | after the three: the content blob copied in and read (\`tanyora_set_content()\`) | ${over(g)} | ${r ? over(r) : ""} |`);
}
const sizeRow = (c) => `| ${c.wasm} | ${kb(c.raw)} | ${kb(c.gz)} | ${kb(c.br)} |`;
const md = `## The web core's start (\`make bench-web\`, bench/web/start.mjs)

Headless Chromium (${L.chromiumPath()}), a fresh page of the site's server for each run, the core
imported and started by the bench itself with a page layer that does nothing: its instantiation,
then the three calls the page makes before the title, each timed with \`performance.now()\` around
it, and the content blob's hand-over, which the page makes when the blob has come (fetched by the
bench beforehand, untimed), at 1x and at 4x CPU (DevTools' throttling). The reference is ${refName}, in the same run, in
turns. Medians of ${RUNS} runs.

| CPU | step | Tanyora | reference |
|---|---|---|---|
${rows.join("\n")}

| core | raw | gzip -9 | Brotli 11 |
|---|---|---|---|
${cores.map(sizeRow).join("\n")}

Goal: core.wasm at most 70 KiB in Brotli: ${cores[0].br <= 70 * 1024 ? "holds" : "**misses**"}.
`;
execFileSync(path.join(L.root, "bench/write-section"), [outFile, "core-start"], { input: md });
console.log(md);
