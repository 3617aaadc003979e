// Each browser engine's frames shown on the play screen (board up, round clock running), beside an
// empty animated page in the same engine and the same run (bench/web/pages/animated.html: a
// full-viewport canvas redrawn every animation frame): whether every engine keeps the game's 30
// frames a second. Writes its section of the performance notes (bench/write-section). Runs under
// tests/engines/with-env.sh (Xvfb, PulseAudio).
// usage: node bench/web/engines.mjs SITE_DIR PAGES_DIR OUT.md
import { execFileSync } from "node:child_process";
import os from "node:os";
import path from "node:path";
import * as L from "../../tests/browser/lib.js";
import * as E from "../../tests/engines/drivers.js";

const [site, pages, outFile] = process.argv.slice(2);
if (!site || !pages || !outFile) {
  console.error("usage: engines.mjs SITE_DIR PAGES_DIR OUT.md");
  process.exit(2);
}
const writeSection = (file, name, body) =>
  execFileSync(path.join(L.root, "bench/write-section"), [file, name], { input: body });
delete process.env.TANYORA_URL;
const WINDOW_MS = 4000, WINDOWS = 3;
// The device pixel ratios at which the engines were seen to struggle: a phone's Chromium at 3,
// WebKit and Firefox at 2.
const DPR = { chromium: 3, firefox: 2, webkit: 2 };
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Redraws (and, for the game, game frames) per second over a few windows of real time.
async function rates(b, read) {
  const redraws = [], frames = [];
  for (let i = 0; i < WINDOWS; ++i) {
    const a = await b.eval(read);
    await new Promise((r) => setTimeout(r, WINDOW_MS));
    const z = await b.eval(read);
    const s = (z.t - a.t) / 1000;
    redraws.push((z.draws - a.draws) / s);
    if (a.frame !== undefined) frames.push((z.frame - a.frame) / s);
  }
  return { redraws, frames };
}

const server = await L.serve({ dir: path.resolve(site), bench: path.resolve(pages) });
const rows = [];
for (const engine of E.ENGINES) {
  const b = await E.start(engine, { width: 390, height: 844, dpr: DPR[engine] });
  try {
    await b.goto(server.url + "__bench/animated.html");
    // The page redraws once an animation frame: counting the animation frames counts its redraws.
    await b.eval(() => { window.draws = 0; const count = () => { ++window.draws; requestAnimationFrame(count); }; requestAnimationFrame(count); });
    await E.until(b, () => window.draws > 5, null, "the empty page's frames");
    const dpr = await b.eval(() => devicePixelRatio);
    const empty = await rates(b, () => ({ draws: window.draws, t: performance.now() }));
    await b.goto(server.url);
    await E.ready(b);
    await E.cmd(b, "level 1");
    await E.cmd(b, "goto rm1");
    await E.cmd(b, "frames 400");  // the rows are up, the question typed out, the clock running
    await E.frames(b, 10);
    const game = await rates(b, () => ({
      draws: window.tanyora.shown, t: performance.now(), frame: window.tanyora.frame(),
    }));
    rows.push({ engine, version: b.version, dpr, empty, game });
    console.log(engine, b.version, "dpr", dpr, "empty", empty.redraws.map((x) => x.toFixed(1)).join(","),
      "game", game.redraws.map((x) => x.toFixed(1)).join(","), "frames", game.frames.map((x) => x.toFixed(1)).join(","));
  } finally {
    await b.close();
  }
}
await server.stop();

const f = (xs) => xs.map((x) => x.toFixed(1)).join(", ");
const table = rows.map((r) =>
  `| ${r.engine} (${r.version}) | ${r.dpr} | ${median(r.empty.redraws).toFixed(0)} /s | ${median(r.game.redraws).toFixed(0)} /s (${f(r.game.redraws)}) | ${median(r.game.frames).toFixed(0)} /s | ${median(r.game.redraws) >= 29 ? "yes" : "no"} |`).join("\n");
writeSection(outFile, "engines", `## Frames shown on the play screen, by engine (\`make bench-web\`, bench/web/engines.mjs)

Each engine headless on this machine (${os.cpus().length} cores, no GPU): Chromium and Firefox ESR
through puppeteer-core, WebKitGTK's MiniBrowser through WebKitWebDriver under Xvfb; a 390x844 phone
viewport at the device pixel ratio given. The play screen of level 1 with the board up and the
round clock running; the frames shown are counted by the page (\`tanyora.shown\`: the animation
frames in which the core ran a game frame and after which the canvas showed it whole, redrawn
where it changed), so 30 a second is the most it can show. Beside it, an empty animated page in the same engine in the same run
(bench/web/pages/animated.html, a full-viewport canvas redrawn every animation frame): what the
engine can do at all. Medians of ${WINDOWS} windows of
${WINDOW_MS / 1000} s; game frames are the core's (the pacer keeps them at 30 a second of the page's
clock, catching up at most 4 after a stall), frames shown are what the player sees.

| engine | DPR | empty animated page | Tanyora, frames shown (each window) | Tanyora, game frames | keeps 30 |
|---|---|---|---|---|---|
${table}
`);
console.log("wrote the engines section of", outFile);
