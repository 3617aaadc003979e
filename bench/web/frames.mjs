// What a game frame costs in the browser, beside an animated canvas page (bench/web/pages/
// animated.html: a canvas at the same pixel ratio cleared and given a moving square every frame)
// in the same run: the main thread's busy time per game frame and the redraw rate on the play
// screen; the WebAssembly core's own cost per frame with the hand-off of its display list; and
// the core's memory after four hours of the title and of play beside the same after ten minutes.
// Writes the "browser-frames" section. Headless Chromium without a GPU, 390x844 at DPR 3.
// usage: node bench/web/frames.mjs SITE_DIR BENCH_PAGES_DIR OUT.md
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import * as L from "../../tests/browser/lib.js";

const [site, pages, outFile] = process.argv.slice(2);
if (!site || !pages || !outFile) {
  console.error("usage: frames.mjs SITE_DIR BENCH_PAGES_DIR OUT.md");
  process.exit(2);
}
delete process.env.TANYORA_URL;
const SECONDS = 4, ROUNDS = 5;  // windows of each page, taken in turns

const server = await L.serve({ dir: path.resolve(site), bench: path.resolve(pages) });
const browser = await L.launch();

// Main-thread busy time and animation frames over a few seconds of a page left to run.
async function busy(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const metric = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  await page.evaluate(() => {
    window.__raf = 0;
    const count = () => { ++window.__raf; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const frameOf = () => page.evaluate(() => (window.tanyora ? JSON.parse(window.tanyora.command("print state")).frame : 0));
  const m0 = await metric(), f0 = await frameOf(), r0 = await page.evaluate(() => window.__raf);
  await new Promise((r) => setTimeout(r, SECONDS * 1000));
  const m1 = await metric(), f1 = await frameOf(), r1 = await page.evaluate(() => window.__raf);
  return { taskMs: (m1.TaskDuration - m0.TaskDuration) * 1000, gameFrames: f1 - f0, rafs: r1 - r0, seconds: m1.Timestamp - m0.Timestamp };
}

// The reference: the animated canvas page.
async function refWindow() {
  const context = await browser.newContext(L.phone);
  const page = await context.newPage();
  await page.goto(server.url + "__bench/animated.html");
  await page.waitForTimeout(1000);
  const b = await busy(page);
  await context.close();
  return b;
}

// The game on the play screen of level 12, board up and clock running; fn gets the page after.
async function playWindow(fn) {
  const { context, page } = await L.open(browser, server.url);
  await L.cmd(page, "level 12");
  await L.cmd(page, "goto rm1");
  await L.waitFrames(page, 300);
  const b = await busy(page);
  const more = fn ? await fn(page) : null;
  await context.close();
  return [b, more];
}

// The two pages in turns, so that a slow moment of the machine falls on both.
const refs = [], plays = [];
for (let i = 0; i < ROUNDS; ++i) {
  refs.push(await refWindow());
  plays.push((await playWindow())[0]);
}

// The core's own cost, and its memory over four hours.
let core, memory;
await playWindow(async (page) => {
  core = await page.evaluate(() => window.tanyora.benchFrames(3000));
  memory = await page.evaluate(() => {
    const t = window.tanyora;
    const out = {};
    t.command("goto rmawal");
    t.command("frames 18000");
    out.titleStart = t.memory();
    t.command("frames 414000");
    out.titleEnd = t.memory();
    return out;
  });
  // Four hours of play, level after level by their display texts, back to level 1 after the last.
  const questions = JSON.parse(readFileSync(path.join(L.root, "content/questions.json"), "utf8"));
  const bonus = JSON.parse(readFileSync(path.join(L.root, "content/bonus.json"), "utf8"));
  const levels = {};
  for (let level = 1; level <= 85; ++level) {
    const cmds = ["goto rm1", "frames 1"];
    if (level % 5 === 0) {
      cmds.push("tap 180 84", "frames 95");
      for (const q of bonus.find((b) => b.level === level).questions) cmds.push("type " + q.tiers[0].variants[0], "submit");
      cmds.push("submit", "frames 250");
    } else {
      cmds.push("frames 185");
      for (const r of questions.find((q) => q.level === level).rows) cmds.push("type " + r.text, "submit", "frames 100");
      cmds.push("frames 90");
    }
    levels[level] = cmds;
  }
  Object.assign(memory, await page.evaluate(([levels, tenMinutes, fourHours]) => {
    const t = window.tanyora;
    const frame = () => JSON.parse(t.command("print state")).frame;
    const play = (until) => {
      while (frame() < until) {
        let skor = JSON.parse(t.command("print state")).skor;
        if (skor > 85) { t.command("level 1"); skor = 1; }
        for (const c of levels[skor]) t.command(c);
      }
    };
    const start = frame();
    play(start + tenMinutes);
    const playStart = t.memory();
    play(start + fourHours);
    return { playStart, playEnd: t.memory() };
  }, [levels, 18000, 432000]));
});
await browser.close();
await server.stop();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
// Per game frame for the game; the animated page draws once an animation frame.
const playEach = plays.map((b) => b.taskMs / b.gameFrames), refEach = refs.map((b) => b.taskMs / b.rafs);
const playMs = median(playEach), refMs = median(refEach);
const each = (xs) => xs.map((x) => x.toFixed(2)).join(", ");
const rates = (bs) => median(bs.map((b) => b.rafs / b.seconds));
const play = plays, ref = refs;
const rate = rates;
const holds = (ok) => (ok ? "holds" : "**misses**");
const mib = (b) => (b / 1048576).toFixed(2) + " MiB";
const coreUs = (core.coreMs / core.frames) * 1000, handUs = (core.handoffMs / core.frames) * 1000;

const md = `## The browser, frame by frame (\`make bench-web\`)

Headless Chromium (${L.chromiumPath()}) without a GPU, a 390x844 viewport at DPR 3. The reference is
an animated canvas page (bench/web/pages/animated.html) at the same size and ratio, in the same run.
Busy time is the main thread's task time (DevTools' TaskDuration) over windows of ${SECONDS} s, per game
frame for the game (30 a second) and per drawn frame for the reference: medians of ${ROUNDS} windows of
each page, taken in turns (game, each window: ${each(playEach)} ms; reference: ${each(refEach)} ms).

| figure | Tanyora | reference | ratio | goal |
|---|---|---|---|---|
| main thread per frame, play screen | ${playMs.toFixed(2)} ms | ${refMs.toFixed(2)} ms | ${(playMs / refMs).toFixed(2)}× | ≤ 3×: ${holds(playMs / refMs <= 3)} |
| redraw rate (animation frames a second) | ${rate(play).toFixed(1)} Hz | ${rate(ref).toFixed(1)} Hz | ${(rate(play) / rate(ref)).toFixed(2)}× | ≥ 0.9×: ${holds(rate(play) / rate(ref) >= 0.9)} |
| WebAssembly core, a play-screen frame | ${coreUs.toFixed(1)} µs | | | |
| and the hand-off of its display list to the page | ${handUs.toFixed(1)} µs | | | |
| core plus hand-off | ${(coreUs + handUs).toFixed(1)} µs | the frame budget, 33333 µs | ${((coreUs + handUs) / 33333).toFixed(4)} | ≤ 150 µs: ${holds(coreUs + handUs <= 150)} |
| the core's memory after four hours on the title | ${mib(memory.titleEnd)} | after ten minutes, ${mib(memory.titleStart)} | ${(memory.titleEnd / memory.titleStart).toFixed(3)}× | ≤ 1.2×: ${holds(memory.titleEnd / memory.titleStart <= 1.2)} |
| the core's memory after four hours of play | ${mib(memory.playEnd)} | after ten minutes, ${mib(memory.playStart)} | ${(memory.playEnd / memory.playStart).toFixed(3)}× | ≤ 1.2×: ${holds(memory.playEnd / memory.playStart <= 1.2)} |

The core's figures come from ${core.frames} frames run back to back in the page (\`tanyora.benchFrames\`),
each followed by the hand-off the page makes before it draws; memory is the WebAssembly memory's size,
which never shrinks, so growth at any moment shows.
`;
execFileSync(path.join(L.root, "bench/write-section"), [outFile, "browser-frames"], { input: md });
console.log(md);
