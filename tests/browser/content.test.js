// The content blob comes beside the core and the title waits for none of it: the title draws, a tap
// on play waits until the content is in, and the game goes on then; a blob that cannot be had, or
// comes damaged, shows the page's load error over the game, never a game without its content.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import * as L from "./lib.js";

const env = L.session(before, after);
const BLOB = /\/content\.[0-9a-f]{16}\.bin$/;

// A fresh page whose content request waits until the test lets it go (or answers it itself).
async function openHeld(answer = (route) => route.continue()) {
  const context = await env.browser.newContext(L.phone);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  let release;
  const released = new Promise((r) => { release = r; });
  let asked = false;
  await page.route(BLOB, async (route) => {
    asked = true;
    await released;
    await answer(route);
  });
  await page.goto(env.server.url);
  await page.waitForFunction(() => performance.getEntriesByName("tanyora-first-frame").length > 0, null,
    { timeout: 20000 });
  return { context, page, errors, release, asked: () => asked };
}

const heading = (page) => page.locator("#mirror-screen h1").innerText();
const frame = (page) => page.evaluate(() => performance.now());

test("the title draws before the content is in, a tap on play waits for it and goes on once it is", async () => {
  const { context, page, errors, release, asked } = await openHeld();
  assert.ok(asked(), "the page asked for the content at its start");
  assert.equal(await page.evaluate(() => window.tanyora.ready), false, "not ready without its content");
  assert.equal(await heading(page), "Tanyora: kuis survei seru");
  const refused = await page.evaluate(() => {
    try { return "taken: " + window.tanyora.command("print state"); } catch (e) { return e.message; }
  });
  assert.equal(refused, "the content is not in yet", "the core refuses commands that would act on no content");
  // The title's Play button, by the finger.
  await page.touchscreen.tap(...(await L.toPage(page, 200, 520)));
  const t0 = await frame(page);
  await page.waitForTimeout(1500);
  assert.ok((await frame(page)) - t0 >= 1400);
  assert.equal(await heading(page), "Tanyora: kuis survei seru", "the tap waits on the title");
  release();
  await L.ready(page);
  await L.settle(page, 3);
  assert.equal((await L.state(page)).screen, "rmlevel", "the tap that waited took the player on");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a content blob that cannot be fetched shows the load error over the title", async () => {
  const { context, page, release } = await openHeld((route) => route.fulfill({ status: 404, body: "" }));
  release();
  const text = page.locator("#curtain-text");
  await page.waitForFunction(() => /tidak bisa dimulai/.test(document.getElementById("curtain-text").textContent));
  assert.match(await text.innerText(), /^Tanyora tidak bisa dimulai: content\.bin: 404/);
  assert.ok(await page.locator("#curtain").isVisible(), "the error stands over the game");
  await page.touchscreen.tap(...(await L.toPage(page, 200, 520)));
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.tanyora.ready), false);
  assert.equal(await heading(page), "Tanyora: kuis survei seru", "the game stays on the title");
  await L.shot(page, "content-failed");
  await context.close();
});

test("a damaged content blob is refused with what is wrong, and the game stays on the title", async () => {
  const { context, page, release } = await openHeld(async (route) => {
    const body = await (await route.fetch()).body();
    await route.fulfill({ status: 200, contentType: "application/octet-stream", body: body.subarray(0, body.length - 10) });
  });
  release();
  await page.waitForFunction(() => /tidak bisa dimulai/.test(document.getElementById("curtain-text").textContent));
  assert.match(await page.locator("#curtain-text").innerText(), /content\.bin: says it is \d+ bytes but is \d+/);
  assert.ok(await page.locator("#curtain").isVisible());
  assert.equal(await page.evaluate(() => window.tanyora.ready), false);
  await context.close();
});
