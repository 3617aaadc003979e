// What the play screen costs in the browser, beside a page that draws one rectangle every animation
// frame (bench/web/pages/rect.html) at the same viewport and CPU in the same run: frames shown a
// second (counted by each page's own draws), the main thread's busy time a second of wall time and
// its longest task, at 1x and at 4x CPU (DevTools' throttling, a cheap phone's stand-in), on two
// phones' viewports, with the play screen idle and while a player types; the WebAssembly core's
// own cost a play frame with the hand-off of its display list, at 1x and 4x; and the core's memory
// after four hours of the title and of play beside the same after ten minutes. Writes the
// "browser-frames" section. Headless Chromium without a GPU.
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
const SECONDS = 4, ROUNDS = 5;  // windows of each page and case, taken in turns
const RATES = [1, 4];           // CPU slowdowns
const PHONES = [
  { name: "412x915 at DPR 2.625", viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true },
  { name: "360x740 at DPR 3", viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
];
// Typing: a key every 150 ms, four letters and four Backspaces over and over (a physical keyboard's
// keys are taps on the on-screen keys to the core, drawn the same).
const TYPED = ["Q", "Z", "X", "V", "Backspace", "Backspace", "Backspace", "Backspace"];
const KEY_MS = 150;
const CORE_FRAMES = 600, CORE_ROUNDS = 5;  // the core's own cost: frames a run, runs

const server = await L.serve({ dir: path.resolve(site), bench: path.resolve(pages) });
const browser = await L.launch();

// The main thread's tasks from a trace of the window ("toplevel": each task the renderer's main
// thread ran, at little cost to it): the longest, in ms.
function longestTask(trace) {
  const events = JSON.parse(trace.toString()).traceEvents;
  const main = new Set();
  for (const e of events) if (e.ph === "M" && e.name === "thread_name" && e.args.name === "CrRendererMain") main.add(e.pid + ":" + e.tid);
  // The renderer of the page is the main thread that ran the most tasks.
  const count = new Map(), longest = new Map();
  for (const e of events) {
    if (e.ph !== "X" || e.name !== "ThreadControllerImpl::RunTask") continue;
    const t = e.pid + ":" + e.tid;
    if (!main.has(t)) continue;
    count.set(t, (count.get(t) || 0) + 1);
    longest.set(t, Math.max(longest.get(t) || 0, e.dur / 1000));
  }
  let best = null;
  for (const [t, n] of count) if (!best || n > count.get(best)) best = t;
  return best ? longest.get(best) : 0;
}

// One window of a page left to run (typing on it when asked): busy time, frames shown, game frames.
async function measure(page, cdp, { typing = false } = {}) {
  const metric = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const counts = () => page.evaluate(() => {
    const t = window.tanyora;
    return t ? [t.shown, t.draws, t.frame()] : [window.draws, window.draws, 0];
  });
  await browser.startTracing(page, { categories: ["toplevel"] });
  const m0 = await metric(), [s0, d0, f0] = await counts();
  const end = Date.now() + SECONDS * 1000;
  if (typing) for (let i = 0; Date.now() < end; ++i) {
    await page.keyboard.press(TYPED[i % TYPED.length]);
    await page.waitForTimeout(Math.max(0, Math.min(KEY_MS, end - Date.now())));
  }
  else await page.waitForTimeout(SECONDS * 1000);
  const m1 = await metric(), [s1, d1, f1] = await counts();
  const longest = longestTask(await browser.stopTracing());
  const seconds = m1.Timestamp - m0.Timestamp;
  return { busy: (m1.TaskDuration - m0.TaskDuration) / seconds, shown: (s1 - s0) / seconds, repaints: (d1 - d0) / seconds,
    game: (f1 - f0) / seconds, longest };
}

async function throttled(page, rate) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await page.waitForTimeout(1000);  // past the first frames at the new speed
  return cdp;
}

async function refWindow(phone, rate) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(server.url + "__bench/rect.html");
  const cdp = await throttled(page, rate);
  const b = await measure(page, cdp);
  await context.close();
  return b;
}

// The play screen of level 12, board up and clock running, then typed on.
async function playWindows(phone, rate) {
  const { context, page } = await L.open(browser, server.url, phone);
  await L.cmd(page, "online 0");
  await L.cmd(page, "level 12");
  await L.cmd(page, "goto rm1");
  await L.waitFrames(page, 300);
  const cdp = await throttled(page, rate);
  const idle = await measure(page, cdp);
  const typing = await measure(page, cdp, { typing: true });
  await context.close();
  return { idle, typing };
}

// Every page and case in turns, so that a slow moment of the machine falls on all of them.
const cases = [];
for (const phone of PHONES) for (const rate of RATES) cases.push({ phone, rate, ref: [], idle: [], typing: [] });
for (let i = 0; i < ROUNDS; ++i) {
  for (const c of cases) {
    c.ref.push(await refWindow(c.phone, c.rate));
    const p = await playWindows(c.phone, c.rate);
    c.idle.push(p.idle);
    c.typing.push(p.typing);
  }
}

// The core's own cost a play frame, and its hand-off, at each CPU speed; then its memory over four
// hours (at full speed).
const core = {};
let memory;
{
  const { context, page } = await L.open(browser, server.url, PHONES[0]);
  await L.cmd(page, "online 0");
  await L.cmd(page, "level 12");
  const cdp = await page.context().newCDPSession(page);
  for (const rate of RATES) {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    const runs = [];
    for (let i = 0; i < CORE_ROUNDS; ++i) {
      // A fresh board each run, so that every frame timed is one of play with the clock running.
      await page.evaluate(() => { window.tanyora.command("goto rm1"); window.tanyora.command("frames 200"); });
      runs.push(await page.evaluate((n) => window.tanyora.benchFrames(n), CORE_FRAMES));
    }
    core[rate] = runs.map((r) => ({ core: (r.coreMs / r.frames) * 1000, hand: (r.handoffMs / r.frames) * 1000 }));
  }
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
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
  await context.close();
}
await browser.close();
await server.stop();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const holds = (ok) => (ok ? "holds" : "**misses**");
const mib = (b) => (b / 1048576).toFixed(2) + " MiB";
const pct = (x) => (x * 100).toFixed(0) + " %";
const each = (ws, f, d = 1) => ws.map((w) => f(w).toFixed(d)).join(", ");

let table = `| viewport | CPU | screen | frames shown a second (each window) | game frames a second | repaints a second | main thread busy (each window) | reference busy | busy against the reference | longest task (reference's) | goals |
|---|---|---|---|---|---|---|---|---|---|---|
`;
for (const c of cases) {
  const refBusy = median(c.ref.map((w) => w.busy)), refLong = Math.max(...c.ref.map((w) => w.longest));
  for (const [screen, ws] of [["play, idle", c.idle], ["play, typing", c.typing]]) {
    const shown = median(ws.map((w) => w.shown)), game = median(ws.map((w) => w.game)), busy = median(ws.map((w) => w.busy));
    const repaints = median(ws.map((w) => w.repaints));
    const longest = Math.max(...ws.map((w) => w.longest));
    let goals;
    if (c.rate === 4) goals = `≥ 29.5 shown: ${holds(shown >= 29.5)}; ≤ 60 % busy: ${holds(busy <= 0.6)}; no task over 50 ms: ${holds(longest <= 50)}`;
    else goals = `busy ≤ 1.5× the reference: ${holds(busy / refBusy <= 1.5)}`;
    table += `| ${c.phone.name} | ${c.rate}x | ${screen} | ${shown.toFixed(1)} (${each(ws, (w) => w.shown)}) | ${game.toFixed(1)} | ${repaints.toFixed(1)} | ${pct(busy)} (${each(ws, (w) => w.busy * 100, 0)}) | ${pct(refBusy)} | ${(busy / refBusy).toFixed(2)}× | ${longest.toFixed(1)} ms (${refLong.toFixed(1)} ms) | ${goals} |
`;
  }
  const refShown = median(c.ref.map((w) => w.shown));
  table += `| ${c.phone.name} | ${c.rate}x | reference: one rectangle a frame | ${refShown.toFixed(1)} (${each(c.ref, (w) => w.shown)}) | | ${refShown.toFixed(1)} | ${pct(refBusy)} (${each(c.ref, (w) => w.busy * 100, 0)}) | | | ${refLong.toFixed(1)} ms | |
`;
}

let coreTable = `| CPU | WebAssembly core, a play frame | hand-off of its display list | core plus hand-off (each run) | reference: the frame budget | goal |
|---|---|---|---|---|---|
`;
for (const rate of RATES) {
  const runs = core[rate];
  const c = median(runs.map((r) => r.core)), h = median(runs.map((r) => r.hand)), both = median(runs.map((r) => r.core + r.hand));
  const goal = rate === 4 ? `≤ 60 µs: ${holds(both <= 60)}` : "";
  coreTable += `| ${rate}x | ${c.toFixed(1)} µs | ${h.toFixed(1)} µs | ${both.toFixed(1)} µs (${each(runs, (r) => r.core + r.hand)}) | 33333 µs (${(both / 333.33).toFixed(2)} %) | ${goal} |
`;
}

const md = `## The browser, frame by frame (\`make bench-web\`)

Headless Chromium (${L.chromiumPath()}) without a GPU, on this machine (15 cores shared with other
work: the figures move from run to run, which is why each is beside its reference taken in turns
with it). Two phones' viewports; CPU at full speed (1x) and slowed 4x by DevTools' throttling (a
cheap phone's stand-in). The game shows the play screen of level 12 with the board up and the round
clock running, left alone (idle) and while a player types (a key every ${KEY_MS} ms: four letters, then
four Backspaces). The reference is bench/web/pages/rect.html at the same viewport and CPU: a canvas
at the device's pixel ratio that draws one rectangle every animation frame. Windows of ${SECONDS} s, the
figures medians of ${ROUNDS} windows of each, the pages taken in turns; the longest task is the longest
in any window.

- frames shown a second: counted by the page's own drawing, not by animation-frame callbacks: for
  the game (\`tanyora.shown\`), the animation frames in which the core ran a game frame and after
  which the canvas showed it whole (redrawn where it changed, or left as it was where nothing
  changed); two game frames run in one animation frame count once, a frame still waiting for a
  picture not at all. The game runs 30 frames a second of the page's clock, so 30 is the most it
  shows. For the reference, its draws (one an animation frame).
- game frames a second: the core's frames run in the window.
- repaints a second: the game's draws that put pixels on the canvas (\`tanyora.draws\`): fewer
  than the frames shown where a frame changed nothing that shows (a breathing button between two
  sizes of whole pixels).
- main thread busy: DevTools' TaskDuration (the renderer's main thread running tasks) over the
  window's wall time.
- longest task: the longest task the main thread ran in the window, from a trace of it (category
  \`toplevel\`).

${table}
### The WebAssembly core a play frame

${CORE_FRAMES} frames of the play screen back to back in the page (\`tanyora.benchFrames\`), then as many
again each followed by the hand-off the page makes before it draws (the core writing its display
list into its buffers and the page reading them into its records): the difference is the
hand-off's. Medians of ${CORE_ROUNDS} runs, each on a fresh board, at each CPU speed.

${coreTable}
### The core's memory

| figure | Tanyora | reference | ratio | goal |
|---|---|---|---|---|
| the core's memory after four hours on the title | ${mib(memory.titleEnd)} | after ten minutes, ${mib(memory.titleStart)} | ${(memory.titleEnd / memory.titleStart).toFixed(3)}× | ≤ 1.2×: ${holds(memory.titleEnd / memory.titleStart <= 1.2)} |
| the core's memory after four hours of play | ${mib(memory.playEnd)} | after ten minutes, ${mib(memory.playStart)} | ${(memory.playEnd / memory.playStart).toFixed(3)}× | ≤ 1.2×: ${holds(memory.playEnd / memory.playStart <= 1.2)} |

Memory is the WebAssembly memory's size, which never shrinks, so growth at any moment shows.
`;
execFileSync(path.join(L.root, "bench/write-section"), [outFile, "browser-frames"], { input: md });
console.log(md);
