// The pointer at the way on: where the game waits for a tap it does not name (the submit button of a
// timed-out board, a bonus verdict's badge), the page points at it once a few seconds of its clock
// have passed without a touch; the next touch takes it away, and a tap on it is the game's.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import * as L from "./lib.js";

const env = L.session(before, after);
const DELAY = 4000;  // wayon.js

const shown = (page) => page.evaluate(() => {
  const el = document.getElementById("way-on");
  return !!el && !el.classList.contains("hidden") && getComputedStyle(el).display !== "none";
});
const ringBox = (page) => page.locator("#way-on .ring").boundingBox();

// What lies under a page point for a touch: the element hit-testing finds there.
const hitAt = (page, x, y) => page.evaluate(([x, y]) => document.elementFromPoint(x, y)?.id, [x, y]);

async function instance(page, object) {
  const it = (await L.instances(page)).find((i) => i.object === object && i.active);
  assert.ok(it, `no ${object}`);
  return it;
}

// The ring stands around the instance: its centre inside the ring.
async function ringsAround(page, object) {
  const it = await instance(page, object);
  const [x, y] = await L.toPage(page, it.x, it.y);
  const r = await ringBox(page);
  assert.ok(x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height, `${object} at ${x},${y}, ring ${JSON.stringify(r)}`);
  return [r.x + r.width / 2, r.y + r.height / 2];
}

// Without its fade and breathing, so that a picture shows it as it stands.
async function openStill() {
  const opened = await L.openPaused(env.browser, env.server.url);
  await opened.page.emulateMedia({ reducedMotion: "reduce" });
  return opened;
}

async function touch(page, x, y) {
  await page.touchscreen.tap(x, y);
}

test("a timed-out board: the pointer shows after the delay, goes at a touch, and a tap on it submits", async () => {
  const { context, page } = await openStill();
  await L.cmd(page, "level 4");
  await L.cmd(page, "goto rm1");
  await L.cmd(page, "frames 200");
  await page.clock.runFor(DELAY + 500);
  assert.equal(await shown(page), false, "nothing waits while the round runs");

  await L.cmd(page, `frames ${17970 + 85 + 100}`);  // the clock runs out; the board is revealed
  const s = await L.state(page);
  assert.equal(s.b, 1);
  await page.clock.runFor(DELAY - 200);
  assert.equal(await shown(page), false, "not before the delay");
  await page.clock.runFor(400);
  assert.equal(await shown(page), true, "after the delay");
  await ringsAround(page, "ocek");
  await L.shot(page, "wayon-submit");

  // A touch anywhere takes it away at once; it comes back after the delay.
  const [qx, qy] = await L.toPage(page, 180, 100);
  await touch(page, qx, qy);
  assert.equal(await shown(page), false, "gone at the touch");
  await page.clock.runFor(DELAY - 200);
  assert.equal(await shown(page), false);
  await page.clock.runFor(400);
  assert.equal(await shown(page), true);

  // A tap on the pointer is the game's: the submit button takes it and leaves the level.
  const [cx, cy] = await ringsAround(page, "ocek");
  assert.equal(await hitAt(page, cx, cy), "screen", "the pointer takes no touch");
  await touch(page, cx, cy);
  assert.equal(await shown(page), false);
  await page.clock.runFor(200);
  const after = await L.state(page);
  assert.equal(after.screen, "rmY1");
  assert.equal(after.skor, 5);
  await context.close();
});

test("a bonus verdict: the pointer shows at the badge, and a tap on it replays the round", async () => {
  const { context, page } = await openStill();
  await L.cmd(page, "level 5");
  await L.cmd(page, "goto rm1");
  await L.cmd(page, "frames 2");
  for (let i = 0; i < 5; ++i) await L.cmd(page, "submit");  // four empty answers, then the tally
  await L.cmd(page, "frames 245");
  assert.ok(await L.hasObject(page, "otdk"), "the fail badge");
  await page.clock.runFor(DELAY + 200);
  assert.equal(await shown(page), true);
  const [cx, cy] = await ringsAround(page, "otdk");
  assert.equal(await page.locator("#way-on .tip").textContent(), "Ketuk untuk main lagi");
  await L.shot(page, "wayon-badge");
  assert.equal(await hitAt(page, cx, cy), "screen");
  await touch(page, cx, cy);
  await page.clock.runFor(200);
  assert.equal(await L.hasObject(page, "otdk"), false, "the round starts again");
  assert.ok(await L.hasObject(page, "ook"), "from its start button");
  assert.equal(await shown(page), false);
  await context.close();
});
