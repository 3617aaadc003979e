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
