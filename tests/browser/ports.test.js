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

// The level map at the given level, a few frames in.
async function onLevelMap(page, level) {
  await L.waitFrames(page, 3);
  await L.cmd(page, `level ${level}`);
  await L.cmd(page, "goto rmlevel");
  await L.waitFrames(page, 3);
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

test("the house banner and interstitial say what they are", async () => {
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
  await context.close();
});

// Level 1 after its question, as a player meets the help button: its first tap shows hints and
// asks for an interstitial; a click report would give the level up.
async function helpOnLevel1(page, run) {
  await L.cmd(page, "level 1");
  await L.cmd(page, "goto rm1");
  await L.cmd(page, "frames 200");
  const help = (await L.instances(page)).find((i) => i.object === "o6a");
  await page.touchscreen.tap(...(await L.toPage(page, help.x, help.y)));
  await run();
  assert.equal((await L.state(page)).a, 1, "hints shown");
}

test("the interstitial holds the game until its close button, shown after a count, closes it", async () => {
  const { context, page } = await L.openPaused(env.browser, env.server.url);
  const run = (ms) => page.clock.runFor(ms);
  await run(500);
  await helpOnLevel1(page, () => run(200));
  assert.equal(await visible(page, "#interstitial"), true);
  assert.equal(await visible(page, "#interstitial-close"), false, "no close button during the count");
  assert.match(await page.locator("#interstitial-count").innerText(), /3/);
  const held = await L.state(page);
  await run(4000);
  const after = await L.state(page);
  assert.equal(after.frame, held.frame, "no game frame under the ad");
  assert.equal(after.time, held.time, "the round clock waits");
  // A tap anywhere on the ad but its button is nothing: no click, no close.
  await page.locator("#interstitial h1").tap();
  await page.locator("#interstitial .small").tap();
  await run(200);
  assert.equal(await visible(page, "#interstitial"), true);
  await L.shot(page, "interstitial-closable");
  await page.locator("#interstitial-close").tap();
  assert.equal(await visible(page, "#interstitial"), false);
  await run(1000);
  const resumed = await L.state(page);
  // One second of play after the close: its 30 frames, none for the seconds under the ad.
  assert.ok(Math.abs(resumed.frame - after.frame - 30) <= 2, `${resumed.frame - after.frame} frames in 1 s`);
  assert.equal(resumed.a, 1, "closing is no click: the level is not given up");
  await context.close();
});

test("the frequency cap: a request inside the interval shows nothing; after it, the next shows", async () => {
  const { context, page } = await L.openPaused(env.browser, env.server.url);
  const run = (ms) => page.clock.runFor(ms);
  const cap = settings.ads.interstitial_min_interval_seconds * 1000;
  await run(500);
  await helpOnLevel1(page, () => run(200));
  await run(3500);
  await page.locator("#interstitial-close").tap();
  await L.cmd(page, "print log");
  // The back key asks for one (the game's call stays), inside the interval: a no-fill.
  for (const [wait, shows] of [[0, false], [cap - 10000, false], [10000, true]]) {
    await page.clock.fastForward(wait);  // the time passes without a frame for each moment of it
    await L.cmd(page, "goto rm1");
    await L.cmd(page, "frames 3");
    await page.evaluate(() => history.back());
    await run(300);
    assert.equal((await L.state(page)).screen, "rmlevel");
    const asked = (await L.cmd(page, "print log")).events.filter((e) => e.kind === "ad" && e.op === "show_interstitial");
    assert.ok(asked.length >= 1, "the game asked for an interstitial");
    assert.equal(await visible(page, "#interstitial"), shows, `after ${wait} ms more`);
    if (shows) {
      await run(3500);
      await page.locator("#interstitial-close").tap();
    }
  }
  await context.close();
});

test("only the ad's own button opens the advertised page and counts as a click", async () => {
  const { context, page } = await openCaught();
  await L.waitFrames(page, 3);
  await helpOnLevel1(page, () => page.locator("#interstitial").waitFor({ state: "visible" }));
  await page.locator("#interstitial-body").tap({ position: { x: 5, y: 5 } });
  assert.deepEqual(await page.evaluate(() => window.__opened), []);
  await page.locator("#interstitial-open").tap();  // no need to wait for the count
  assert.equal(await visible(page, "#interstitial"), false);
  assert.deepEqual(await page.evaluate(() => window.__opened), [settings.share_url]);
  await L.waitFrames(page, 3);
  assert.equal((await L.state(page)).a, 2, "the click report raised the help stage: the level is given up");
  await context.close();
});

// The boxes of the level map's buttons that act on a release, in logical pixels.
async function buttonBoxes(page) {
  const manifest = L.artManifest();
  const sprite = { olv: "slv", oshare: "sshare" };
  for (let g = 1; g <= 9; ++g) sprite[g === 1 ? "olev" : "olev" + g] = "slev";
  return (await L.instances(page)).filter((i) => sprite[i.object]).map((i) => {
    const s = manifest.sprites[sprite[i.object]];
    return { object: i.object, l: i.x - s.xorigin, t: i.y - s.yorigin, r: i.x - s.xorigin + s.width, b: i.y - s.yorigin + s.height };
  });
}

test("the touch or click that closes a message box never reaches the button beneath", async () => {
  for (const how of ["touch", "mouse"]) {
    const { context, page } = await openCaught();
    await onLevelMap(page, 1);
    await L.tapObject(page, "oshare");
    await page.locator("#dialog").waitFor({ state: "visible" });
    // A point of OK (clear of its round ends) that lies over one of the map's buttons.
    const stage = await page.locator("#stage").boundingBox(), ok = await page.locator("#dialog-ok").boundingBox();
    const lx = (px) => ((px - stage.x) / stage.width) * 360, ly = (py) => ((py - stage.y) / stage.height) * 640;
    let spot = null;
    for (const b of await buttonBoxes(page)) {
      const l = Math.max(b.l, lx(ok.x + ok.width * 0.25)), r = Math.min(b.r, lx(ok.x + ok.width * 0.75));
      const t = Math.max(b.t, ly(ok.y) + 2), bt = Math.min(b.b, ly(ok.y + ok.height) - 2);
      if (l < r && t < bt) { spot = { object: b.object, x: (l + r) / 2, y: (t + bt) / 2 }; break; }
    }
    assert.ok(spot, "OK lies over a button of the level map");
    const [px, py] = await L.toPage(page, spot.x, spot.y);
    assert.equal(await page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, [px, py]), "dialog-ok");
    const before = (await L.state(page)).frame;
    if (how === "touch") await page.touchscreen.tap(px, py);
    else await page.mouse.click(px, py);
    await page.locator("#dialog").waitFor({ state: "hidden", timeout: 3000 });
    assert.deepEqual(await page.evaluate(() => window.__shared), [settings.share_url], "OK did its own work");
    await L.waitFrames(page, 10);
    const log = (await L.cmd(page, "print log")).events.filter((e) => e.frame > before);
    assert.equal((await L.state(page)).screen, "rmlevel", `${how} on OK over ${spot.object}`);
    assert.deepEqual(log.filter((e) => ["move", "dialog", "share"].includes(e.kind)), [], `${how}: the game heard the tap`);
    // The game's input resumes with the next fresh press.
    await L.tapObject(page, "olv");
    assert.equal((await L.state(page)).screen, "rm1", how);
    await context.close();
  }
});

test("the back key closes a message box and goes no further", async () => {
  const { context, page } = await openCaught();
  await onLevelMap(page, 1);
  await L.tapObject(page, "olev2");
  await page.locator("#dialog").waitFor({ state: "visible" });
  await page.keyboard.press("Escape");
  assert.equal(await visible(page, "#dialog"), false);
  await L.waitFrames(page, 5);
  assert.equal((await L.state(page)).screen, "rmlevel", "the back key did not reach the level map's oBackAwal");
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
