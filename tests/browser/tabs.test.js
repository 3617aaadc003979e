// Two tabs of one browser on one save: only one plays. A second tab says that Tanyora is open in
// another tab and writes nothing; its button takes the game over, the first tab pauses under the
// same notice, the level carries over, and nothing stored ever goes down. With the Web Locks the
// browser has, and with the heartbeat that stands in where it has none.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import * as L from "./lib.js";

const env = L.session(before, after);

// Every value the page writes to the save, with the time, for the merged history of all tabs.
function recordSaves(withoutLocks) {
  window.__saves = [];
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (k, v) {
    if (k === "tanyora/xyz.ini") window.__saves.push([Date.now(), v]);
    return setItem.call(this, k, v);
  };
  if (withoutLocks) {
    Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined, configurable: true });
    delete window.BroadcastChannel;
  }
}

const level = (bytes) => Number(/highscore=(\d+)/.exec(bytes)?.[1]);
const stored = (page) => page.evaluate(() => localStorage.getItem("tanyora/xyz.ini"));
const notice = (page) => page.locator("#elsewhere");
const frame = async (page) => (await L.state(page)).frame;

async function openTab(context) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  await page.goto(env.server.url);
  return { page, errors };
}

async function takeOver(page) {
  await page.locator("#elsewhere-play").tap();
  await L.ready(page);
  await notice(page).waitFor({ state: "hidden" });
}

for (const { name, withoutLocks } of [
  { name: "with Web Locks", withoutLocks: false },
  { name: "without Web Locks or BroadcastChannel", withoutLocks: true },
]) {
  test(`two tabs, ${name}: one plays, the other waits, taking over keeps the level`, async () => {
    const context = await env.browser.newContext(L.phone);
    await context.addInitScript(recordSaves, withoutLocks);
    const a = await openTab(context);
    await L.ready(a.page);
    await L.cmd(a.page, "level 15");
    await L.waitFrames(a.page, 2);
    assert.equal(level(await stored(a.page)), 15);

    // The second tab: the notice, no game, nothing written, while the first plays on.
    const b = await openTab(context);
    await notice(b.page).waitFor({ state: "visible", timeout: 10000 });
    assert.equal(await b.page.locator("#elsewhere-play").innerText(), "MAIN DI SINI");
    await L.cmd(a.page, "level 16");
    await L.waitFrames(a.page, 30);
    assert.equal(level(await stored(a.page)), 16);
    assert.equal(await b.page.evaluate(() => !!window.tanyora?.ready), false, "the second tab started a game");
    assert.deepEqual(await b.page.evaluate(() => window.__saves), []);
    await L.shot(b.page, withoutLocks ? "tabs-second-fallback" : "tabs-second");

    // Play here: the first pauses under the notice; the second starts from level 16.
    await takeOver(b.page);
    await notice(a.page).waitFor({ state: "visible", timeout: 10000 });
    assert.equal((await L.state(b.page)).skor, 16);
    const paused = await frame(a.page);
    await L.waitFrames(b.page, 30);
    assert.equal(await frame(a.page), paused, "the paused tab ran frames");
    await L.cmd(b.page, "level 17");
    await L.waitFrames(b.page, 2);
    assert.equal(level(await stored(b.page)), 17);
    await L.shot(a.page, withoutLocks ? "tabs-paused-fallback" : "tabs-paused");

    // And back: the first tab takes over again and starts from the second's level.
    await takeOver(a.page);
    await notice(b.page).waitFor({ state: "visible", timeout: 10000 });
    await L.waitFrames(a.page, 30);
    assert.equal((await L.state(a.page)).skor, 17);
    assert.equal(level(await stored(a.page)), 17);

    // Nothing stored ever went down, in either tab's writes taken together.
    const writes = [...await a.page.evaluate(() => window.__saves), ...await b.page.evaluate(() => window.__saves)]
      .sort((x, y) => x[0] - y[0]).map(([, v]) => level(v)).filter((v) => !Number.isNaN(v));
    for (let i = 1; i < writes.length; ++i)
      assert.ok(writes[i] >= writes[i - 1], `the save went down from ${writes[i - 1]} to ${writes[i]}: ${writes}`);
    assert.deepEqual([...a.errors, ...b.errors], []);
    await context.close();
  });
}

// A reload lets the lock go and takes it again: the game comes back, with no notice.
test("a reload of the one tab plays on from its save", async () => {
  const context = await env.browser.newContext(L.phone);
  const { page } = await openTab(context);
  await L.ready(page);
  await L.cmd(page, "level 9");
  await L.waitFrames(page, 2);
  await page.reload();
  await L.ready(page);
  assert.equal((await L.state(page)).skor, 9);
  assert.equal(await notice(page).isVisible(), false);
  await context.close();
});
