// Storage that refuses writes (disabled, or full): the player is told once, in the game's language,
// that progress cannot be saved here; the console stays quiet; the level lives on in memory.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import * as L from "./lib.js";

const env = L.session(before, after);

// The core's own words, read from where it keeps them.
const header = readFileSync(path.join(L.root, "state/progress.h"), "utf8");
const cannotSave = header.match(/kCannotSaveProgress\s*=\s*"([^"]*)"/)[1];

// Every write throws while window.__full is set, as a full or disabled localStorage does.
function refuseWrites(fullFromStart) {
  window.__full = fullFromStart;
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (k, v) {
    if (window.__full) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    return setItem.call(this, k, v);
  };
}

async function openRefusing(fullFromStart) {
  const context = await env.browser.newContext(L.phone);
  await context.addInitScript(refuseWrites, fullFromStart);
  const page = await context.newPage();
  const noise = [];
  page.on("pageerror", (e) => noise.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error" || m.type() === "warning") noise.push(m.text()); });
  await page.goto(env.server.url);
  await L.ready(page);
  return { context, page, noise };
}

const saved = (page) => page.evaluate(() => localStorage.getItem("tanyora/xyz.ini"));
const notices = async (page) => (await L.cmd(page, "print log")).events.filter((e) => e.kind === "notice");

for (const { name, fullFromStart } of [
  { name: "storage disabled from the start", fullFromStart: true },
  { name: "storage that fills up during the session", fullFromStart: false },
]) {
  test(`${name}: one notice, a quiet console, the level kept in memory`, async () => {
    const { context, page, noise } = await openRefusing(fullFromStart);
    await L.waitFrames(page, 5);
    let told = await notices(page);
    if (fullFromStart) {
      assert.equal(await saved(page), null);
    } else {
      assert.equal(await saved(page), "[score]\nhighscore=1\n");
      assert.deepEqual(told, [], "nothing to say while writes work");
      await page.evaluate(() => { window.__full = true; });
    }
    await L.cmd(page, "level 7");
    await L.waitFrames(page, 60);
    told = told.concat(await notices(page));
    assert.deepEqual(told.map((e) => e.text), [cannotSave]);
    await page.locator("#toast").waitFor({ state: "visible" });
    assert.equal(await page.locator("#toast").innerText(), cannotSave);
    await L.shot(page, fullFromStart ? "storage-disabled" : "storage-full");
    assert.equal((await L.state(page)).skor, 7);
    assert.equal(await saved(page), fullFromStart ? null : "[score]\nhighscore=1\n");
    // Frame after frame the writes fail again, quietly.
    await L.waitFrames(page, 60);
    assert.deepEqual(await notices(page), []);
    assert.deepEqual(noise, []);
    // Room again: the level in memory reaches storage within a frame.
    await page.evaluate(() => { window.__full = false; });
    await L.waitFrames(page, 2);
    assert.equal(await saved(page), "[score]\nhighscore=7\n");
    await context.close();
  });
}

const cannotRead = header.match(/kCannotReadProgress\s*=\s*"([^"]*)"/)[1];

// A save there but unreadable (storage the browser's settings deny to scripts, say): every read
// throws while writes work. It must be taken for unreadable, never for absent: never written
// over, said once.
function readsThrow() {
  const { getItem, setItem } = Storage.prototype;
  setItem.call(localStorage, "tanyora/xyz.ini", "[score]\nhighscore=12\n");
  window.__stored = () => getItem.call(localStorage, "tanyora/xyz.ini");
  window.__writes = 0;
  Storage.prototype.getItem = function () { throw new DOMException("The operation is insecure.", "SecurityError"); };
  Storage.prototype.setItem = function (k, v) {
    if (k === "tanyora/xyz.ini") window.__writes += 1;
    return setItem.call(this, k, v);
  };
}

test("a save whose read throws is never written over, and said once", async () => {
  const context = await env.browser.newContext(L.phone);
  await context.addInitScript(readsThrow);
  const page = await context.newPage();
  await page.goto(env.server.url);
  await L.ready(page);
  await L.waitFrames(page, 5);
  assert.equal((await L.state(page)).skor, 1);
  await L.cmd(page, "level 4");
  await L.waitFrames(page, 60);
  assert.deepEqual((await notices(page)).map((e) => e.text), [cannotRead]);
  await page.locator("#toast").waitFor({ state: "visible" });
  assert.equal(await page.locator("#toast").innerText(), cannotRead);
  assert.equal(await page.evaluate(() => window.__stored()), "[score]\nhighscore=12\n");
  assert.equal(await page.evaluate(() => window.__writes), 0);
  await L.shot(page, "storage-unreadable");
  await context.close();
});

// The save is read when the game starts and never again: a steady second of play asks storage
// nothing.
test("a steady second reads nothing from storage", async () => {
  const context = await env.browser.newContext(L.phone);
  await context.addInitScript(() => {
    window.__reads = 0;
    const getItem = Storage.prototype.getItem;
    Storage.prototype.getItem = function (k) {
      window.__reads += 1;
      return getItem.call(this, k);
    };
  });
  const page = await context.newPage();
  await page.goto(env.server.url);
  await L.ready(page);
  await L.cmd(page, "level 12");
  await L.cmd(page, "goto rm1");
  await L.waitFrames(page, 10);
  assert.ok(await page.evaluate(() => window.__reads) >= 1, "the start reads the save");
  await page.evaluate(() => { window.__reads = 0; });
  await L.waitFrames(page, 30);
  assert.equal(await page.evaluate(() => window.__reads), 0);
  await context.close();
});
