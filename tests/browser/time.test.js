// Game time in the page: 30 frames a second of the page's clock, paced by requestAnimationFrame.
// Playwright's clock fakes the page's time, so a minute passes in moments and exactly.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import * as L from "./lib.js";

const env = L.session(before, after);

const frame = async (page) => (await L.state(page)).frame;
// The game's frame and the page's clock, read together.
const sample = (page) => page.evaluate(() => [JSON.parse(window.tanyora.command("print state")).frame, performance.now()]);

// A page whose clock moves only when the test moves it.
async function pausedPage() {
  const context = await env.browser.newContext(L.phone);
  const page = await context.newPage();
  await page.clock.install({ time: new Date("2027-01-01T00:00:00Z") });
  await page.clock.pauseAt(new Date("2027-01-01T00:00:01Z"));
  await page.goto(env.server.url);
  for (let i = 0; i < 200 && !(await page.evaluate(() => !!(window.tanyora && window.tanyora.ready))); ++i)
    await page.clock.runFor(50);
  await L.ready(page);
  return { context, page };
}

test("a minute of the page's time runs 1800 game frames", async () => {
  const { context, page } = await pausedPage();
  const [f0, t0] = await sample(page);
  await page.clock.runFor(60000);
  const [f1, t1] = await sample(page);
  const want = ((t1 - t0) * 30) / 1000;
  assert.equal(t1 - t0, 60000);
  assert.ok(Math.abs(f1 - f0 - want) <= 1, `${f1 - f0} frames in ${t1 - t0} ms`);
  await L.shot(page, "minute-of-frames");
  await context.close();
});

test("after a hidden stretch the game goes on without racing through it", async () => {
  const { context, page } = await pausedPage();
  await page.clock.runFor(1000);
  const f0 = await frame(page);
  // No animation frames while the clock jumps 20 s, as in a tab put in the background.
  await page.clock.fastForward(20000);
  await page.clock.runFor(1000);
  const gained = (await frame(page)) - f0;
  // 1 s is 30 frames; the jump adds a few frames of catch-up, never the 600 of the gap.
  assert.ok(gained >= 30 && gained <= 30 + 4 + 1, `${gained} frames for 1 s shown after a 20 s gap`);
  await L.shot(page, "after-hidden-stretch");
  await context.close();
});

// The tests' own clock: waiting for n frames waits for n frames, not for the first poll.
test("waitFrames waits for as many game frames as it is asked", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  for (const n of [1, 45]) {
    const f0 = await frame(page);
    await L.waitFrames(page, n);
    assert.ok((await frame(page)) - f0 >= n, `asked for ${n} frames`);
  }
  await context.close();
});
