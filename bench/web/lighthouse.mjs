// Lighthouse's mobile audit (its default profile: a mid-range phone, 4x CPU slowdown, slow 4G,
// simulated) of the site as `make serve` serves it, beside the same audit of an empty page from the
// same server in the same run. Writes the "lighthouse" section of the performance notes.
// usage: node bench/web/lighthouse.mjs SITE_DIR OUT.md
import { execFileSync } from "node:child_process";
import path from "node:path";
import lighthouse from "lighthouse";
import * as chromeLauncher from "chrome-launcher";
import * as L from "../../tests/browser/lib.js";

const [site, outFile] = process.argv.slice(2);
if (!site || !outFile) {
  console.error("usage: lighthouse.mjs SITE_DIR OUT.md");
  process.exit(2);
}
delete process.env.TANYORA_URL;

const flags = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) flags.push("--no-sandbox");

const server = await L.serve({ blank: true, dir: path.resolve(site) });
const chrome = await chromeLauncher.launch({ chromePath: L.chromiumPath(), chromeFlags: flags });
const audit = async (url) => {
  const r = await lighthouse(url, { port: chrome.port, output: "json", logLevel: "error" });
  return r.lhr;
};
// Lighthouse varies from run to run: the run of median performance score of several, each page in
// turn.
const RUNS = 5;
const runs = { game: [], blank: [] };
for (let i = 0; i < RUNS; ++i) {
  runs.game.push(await audit(server.url));
  runs.blank.push(await audit(server.url + "__blank.html"));
}
const medianRun = (lhrs) => [...lhrs].sort((a, b) => a.categories.performance.score - b.categories.performance.score)[Math.floor(lhrs.length / 2)];
const game = medianRun(runs.game), blank = medianRun(runs.blank);
await chrome.kill();
await server.stop();

const score = (lhr, c) => Math.round((lhr.categories[c]?.score ?? 0) * 100);
const ms = (lhr, id) => lhr.audits[id]?.numericValue;
const fmt = (v) => (v === undefined ? "-" : v >= 1000 ? (v / 1000).toFixed(2) + " s" : v.toFixed(0) + " ms");
const holds = (ok) => (ok ? "holds" : "**misses**");
const failing = (lhr, c) => lhr.categories[c].auditRefs
  .map((a) => lhr.audits[a.id]).filter((a) => a && a.score !== null && a.score < 1 && a.scoreDisplayMode !== "informative")
  .map((a) => a.title);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
// The goals' figures: the median of the audits' scores and of their blocking times, each apart.
const perf = median(runs.game.map((r) => score(r, "performance")));
const tbt = median(runs.game.map((r) => ms(r, "total-blocking-time")));
const bp = score(game, "best-practices"), seo = score(game, "seo");
const a11y = score(game, "accessibility");
const md = `## Lighthouse, mobile (\`make bench-web\`)

Lighthouse ${game.lighthouseVersion} in headless Chromium (${L.chromiumPath()}), its default mobile profile
(simulated 4x CPU slowdown and slow 4G), the site served by platform/web/serve.py (brotli, keep-alive,
a year's cache for content-hashed names) over loopback; the empty page comes from the same server
in the same run. ${RUNS} audits of each, in turns. Performance and total blocking time are the medians
of the ${RUNS} audits, each apart (the game's scores: ${runs.game.map((r) => score(r, "performance")).join(", ")}; total
blocking times: ${runs.game.map((r) => fmt(ms(r, "total-blocking-time"))).join(", ")}); the other figures are those of the
audit of median performance score. Lighthouse simulates the phone from a trace taken at full speed
on this machine, so a busy moment of the machine moves its figures.

| figure | Tanyora | empty page | goal |
|---|---|---|---|
| Performance | ${perf} | ${score(blank, "performance")} | ≥ 95: ${holds(perf >= 95)} |
| Best Practices | ${bp} | ${score(blank, "best-practices")} | 100: ${holds(bp === 100)} |
| SEO | ${seo} | ${score(blank, "seo")} | 100: ${holds(seo === 100)} |
| Accessibility | ${a11y} | ${score(blank, "accessibility")} | 100: ${holds(a11y === 100)} |
| first contentful paint | ${fmt(ms(game, "first-contentful-paint"))} | ${fmt(ms(blank, "first-contentful-paint"))} | |
| largest contentful paint | ${fmt(ms(game, "largest-contentful-paint"))} | ${fmt(ms(blank, "largest-contentful-paint"))} | |
| total blocking time | ${fmt(tbt)} | ${fmt(ms(blank, "total-blocking-time"))} | ≤ 100 ms: ${holds(tbt <= 100)} |
| time to interactive | ${fmt(ms(game, "interactive"))} | ${fmt(ms(blank, "interactive"))} | |
| speed index | ${fmt(ms(game, "speed-index"))} | ${fmt(ms(blank, "speed-index"))} | |

Audits still flagged: ${[...failing(game, "performance"), ...failing(game, "best-practices"), ...failing(game, "seo"),
  ...failing(game, "accessibility")].join("; ") || "none"}.
`;
execFileSync(path.join(L.root, "bench/write-section"), [outFile, "lighthouse"], { input: md });
console.log(md);
