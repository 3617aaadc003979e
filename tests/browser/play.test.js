// The web build on a phone: real taps on the touch screen, the game's state read back through
// tanyora.command.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import * as L from "./lib.js";

const env = L.session(before, after);

const level1 = JSON.parse(readFileSync(path.join(L.root, "content/questions.json"), "utf8"))
  .find((q) => q.level === 1);

// Counts the canvas pixels that are not the letterbox colour inside a logical rectangle.
async function painted(page, x, y, w, h) {
  return page.evaluate(([x, y, w, h]) => {
    const c = document.getElementById("screen");
    const k = c.width / 360;
    const d = c.getContext("2d").getImageData(x * k, y * k, w * k, h * k).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 30) ++n;
    return n / (d.length / 4);
  }, [x, y, w, h]);
}

test("the page loads on a phone and draws the title screen, crisp and letterboxed", async () => {
  const { context, page, errors } = await L.open(env.browser, env.server.url);
  await L.waitFrames(page, 5);
  assert.equal((await L.state(page)).screen, "rmawal");
  // The canvas holds a device pixel per device pixel, and keeps the 360x640 shape centred.
  const geo = await page.evaluate(() => {
    const c = document.getElementById("screen"), r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cw: r.width, ch: r.height, left: r.left, top: r.top, dpr: devicePixelRatio };
  });
  assert.equal(geo.dpr, 3);
  assert.ok(Math.abs(geo.w - geo.cw * 3) <= 1 && Math.abs(geo.h - geo.ch * 3) <= 1, JSON.stringify(geo));
  assert.ok(Math.abs(geo.cw / geo.ch - 360 / 640) < 0.01, "keeps the logical shape");
  assert.ok(Math.abs(geo.left * 2 + geo.cw - 390) < 1 && Math.abs(geo.top * 2 + geo.ch - 844) < 1, "centred");
  // The title's background is drawn, not a blank canvas.
  assert.ok((await painted(page, 0, 0, 360, 640)) > 0.5, "the title screen is drawn");
  await L.shot(page, "title");
  assert.deepEqual(errors, []);
  await context.close();
});

test("taps on the title and the level map reach the play screen", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await L.waitFrames(page, 3);
  assert.ok(await L.hasObject(page, "oplay"), "oplay is on screen");
  await L.tapObject(page, "oplay");
  assert.equal((await L.state(page)).screen, "rmlevel");
  await L.shot(page, "level-map");
  assert.ok(await L.hasObject(page, "olv"), "olv is on screen");
  await L.tapObject(page, "olv");
  assert.equal((await L.state(page)).screen, "rm1");
  await L.shot(page, "play-from-map");
  await context.close();
});

async function playScreen(page, level) {
  await L.cmd(page, `level ${level}`);
  await L.cmd(page, "goto rm1");
  await L.waitFrames(page, 3);
  assert.equal((await L.state(page)).screen, "rm1");
}

test("keys typed by taps fill the answer line; delete and clear edit it", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await playScreen(page, 1);
  await L.typeByTaps(page, "NASI G");
  assert.equal((await L.state(page)).text, "NASI G");
  await L.tapObject(page, "oDEL");
  assert.equal((await L.state(page)).text, "NASI ");
  await L.shot(page, "typed");
  await L.tapObject(page, "oHAPUS");
  assert.equal((await L.state(page)).text, "");
  await context.close();
});

test("a right answer uncovers its row", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await playScreen(page, 1);
  // Let the question phase finish, as a player waits for the question to be typed out.
  await L.cmd(page, "frames 400");
  const row = level1.rows[0].text;
  await L.typeByTaps(page, row);
  await L.tapObject(page, "ocek");
  await L.cmd(page, "frames 99");  // the check plays out before the row opens
  const s = await L.state(page);
  const drawn = (await L.cmd(page, "print draw")).items.filter((i) => i.kind === "text").map((i) => i.text);
  await L.shot(page, "answered");
  await context.close();
  assert.equal(s.y1, 1);
  assert.ok(drawn.includes(row), `'${row}' is on the board: ${JSON.stringify(drawn)}`);
});

test("the back key returns to the level map", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await playScreen(page, 2);
  await L.tap(page, 180, 600);  // a first touch, as a player's; the browser's back needs one
  await page.goBack({ waitUntil: "commit" }).catch(() => {});
  await page.waitForFunction(() => JSON.parse(window.tanyora.command("print state")).screen === "rmlevel",
    null, { timeout: 5000 });
  const log = (await L.cmd(page, "print log")).events;
  assert.ok(log.some((e) => e.kind === "sound" && e.name === "snBack"), "snBack played");
  assert.ok(log.some((e) => e.kind === "move" && e.to === "rmlevel"));
  // Still our page, and back can be pressed again.
  assert.ok(page.url().startsWith(env.server.url));
  await L.shot(page, "after-back");
  await context.close();
});

test("a reload restores the level reached", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await L.waitFrames(page, 3);
  assert.ok((await L.instances(page)).some((i) => i.object === "oskor"), "the progress keeper runs");
  await L.cmd(page, "level 7");
  await L.waitFrames(page, 3);
  await page.reload();
  await L.ready(page);
  await L.waitFrames(page, 3);
  assert.equal((await L.state(page)).skor, 7);
  const stored = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("tanyora/")));
  assert.ok(stored.length > 0, "the progress file is in localStorage");
  await context.close();
});

test("a bad command line answers with its message, and the game goes on", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  const msg = await page.evaluate(() => { try { window.tanyora.command("frames lots"); return null; } catch (e) { return e.message; } });
  assert.match(msg, /not a number: 'lots'/);
  await L.waitFrames(page, 3);
  await L.shot(page, "bad-command");
  await context.close();
});
