// What the core asks of the page: message box, house ads, share sheet, store address, leaving.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import * as L from "./lib.js";

const env = L.session(before, after);

const settings = JSON.parse(readFileSync(path.join(L.root, "config/settings.json"), "utf8"));
const visible = (page, sel) => page.locator(sel).isVisible();

// The system's share sheet and new tabs, caught instead of opened.
async function openCaught() {
  const r = await L.open(env.browser, env.server.url);
  await r.page.evaluate(() => {
    window.__shared = [];
    window.__opened = [];
    navigator.share = (d) => { window.__shared.push(d.text); return Promise.resolve(); };
    window.open = (u) => { window.__opened.push(u); return null; };
  });
  return r;
}

test("the back key on the title leaves the game", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await L.waitFrames(page, 3);
  assert.ok(await L.hasObject(page, "oX"), "oX is on screen");
  await L.tap(page, 20, 20);
  // Elsewhere the back key stays in the game (see play.test.js); here the game ends and the app goes
  // back to the page the player came from (a new tab's blank page).
  await page.goBack({ waitUntil: "commit" }).catch(() => {});
  await page.waitForURL("about:blank", { timeout: 5000 });
  await context.close();
});

test("a message box pauses the game until OK", async () => {
  const { context, page } = await openCaught();
  await L.cmd(page, "level 0");
  await L.cmd(page, "goto rmlevel");
  await L.waitFrames(page, 3);
  assert.ok(await L.hasObject(page, "olev2"), "olev2 is on screen");
  await L.tapObject(page, "olev2").catch(() => {});  // the frames stop as the box opens
  await page.locator("#dialog").waitFor({ state: "visible" });
  assert.equal(await page.locator("#dialog-text").innerText(), "Terkunci");
  const f = (await L.state(page)).frame;
  await page.waitForTimeout(400);
  assert.equal((await L.state(page)).frame, f, "paused");
  await L.shot(page, "message-box");
  await page.locator("#dialog-ok").tap();
  assert.equal(await visible(page, "#dialog"), false);
  await L.waitFrames(page, 3);
  await context.close();
});

test("the house banner and interstitial say what they are; a tap on the interstitial is a click", async () => {
  const { context, page } = await openCaught();
  await L.waitFrames(page, 3);
  assert.ok(await L.hasObject(page, "orumpoka"), "orumpoka is on screen");
  assert.equal(await visible(page, "#banner"), true);
  assert.match(await page.locator("#banner").innerText(), /IKLAN INTERNAL/);
  await L.shot(page, "banner");
  await L.cmd(page, "goto rm1");
  await L.waitFrames(page, 3);
  await L.tap(page, 180, 600);
  await page.goBack({ waitUntil: "commit" }).catch(() => {});
  await page.locator("#interstitial").waitFor({ state: "visible" });
  assert.match(await page.locator("#interstitial").innerText(), /IKLAN INTERNAL TANYORA/);
  await L.shot(page, "interstitial");
  await page.locator("#interstitial-body").tap();
  assert.equal(await visible(page, "#interstitial"), false);
  await context.close();
});

test("share and rating: the message box first, then the share sheet or the store address", async () => {
  const { context, page } = await openCaught();
  await L.waitFrames(page, 3);
  // The rating button stands on the title, the share button on the level map.
  for (const [screen, object, field, caught] of [["rmawal", "otru", "rating_url", "__opened"],
                                                 ["rmlevel", "oshare", "share_url", "__shared"]]) {
    if ((await L.state(page)).screen !== screen) {
      await L.cmd(page, `goto ${screen}`);
      await L.waitFrames(page, 3);
    }
    assert.ok(await L.hasObject(page, object), `${object} on ${screen}`);
    await L.tapObject(page, object).catch(() => {});
    await page.locator("#dialog").waitFor({ state: "visible" });
    assert.deepEqual(await page.evaluate((c) => window[c], caught), [], "nothing before OK");
    await page.locator("#dialog-ok").tap();
    assert.deepEqual(await page.evaluate((c) => window[c], caught), [settings[field]]);
  }
  await L.shot(page, "share-and-rating");
  await context.close();
});
