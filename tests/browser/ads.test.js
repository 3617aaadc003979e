// The house ads as a player meets them: help's own ad right after a level's, the count before the
// close button, and the line that says when a requested ad cannot come.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import * as L from "./lib.js";

const env = L.session(before, after);
const questions = JSON.parse(readFileSync(path.join(L.root, "content/questions.json"), "utf8"));
const visible = (page, sel) => page.locator(sel).isVisible();
const HELP = [52, 530], LANJUT = [180, 320];

// A finger on the game area at logical (x, y), then a moment of the page's clock for the frames.
async function tapAt(page, [x, y]) {
  await page.touchscreen.tap(...(await L.toPage(page, x, y)));
  await page.clock.runFor(200);
}

// The masks that help draws over the rows (dark blue texts).
const masks = async (page) => (await L.cmd(page, "print draw")).items.filter((i) => i.kind === "text" && i.colour === "#000040");

test("help on level 7 right after level 6's own interstitial shows its ad, and its hints after the click", async () => {
  const { context, page } = await L.openPaused(env.browser, env.server.url);
  await page.clock.runFor(500);
  await L.cmd(page, "level 6");
  await L.cmd(page, "goto rm1");
  await L.cmd(page, "frames 185");
  for (const row of questions.find((q) => q.level === 6).rows) {
    await L.cmd(page, `type ${row.text}`);
    await L.cmd(page, "submit");
    await L.cmd(page, "frames 100");
  }
  await L.cmd(page, "frames 85");  // the solved badge leads on
  assert.equal((await L.state(page)).screen, "rmY1");
  assert.equal(await visible(page, "#interstitial"), true, "the play screen's end brought its ad");
  await page.clock.runFor(3100);
  await page.locator("#interstitial-close").tap();
  await tapAt(page, LANJUT);
  assert.equal((await L.state(page)).screen, "rm1");
  assert.equal((await L.state(page)).skor, 7);
  await page.clock.runFor(1000);

  // Seconds after the last ad, well inside the cap's two minutes.
  await tapAt(page, HELP);
  assert.equal(await page.locator("#dialog-text").innerText(), "Klik Iklan Untuk dapatkan Bantuan");
  await page.locator("#dialog-ok").tap();
  await page.clock.runFor(100);
  assert.equal(await visible(page, "#interstitial"), true, "help's own ad shows, cap or not");
  assert.deepEqual(await masks(page), [], "no hints before the click");
  await L.shot(page, "help-ad-level-7");
  await page.locator("#interstitial-open").tap();
  await page.clock.runFor(200);
  assert.equal(await visible(page, "#interstitial"), false);
  const s = await L.state(page);
  assert.equal(s.a, 1, "the click paid for the hints");
  assert.equal((await masks(page)).length, 4, "a mask over each row");
  await L.shot(page, "help-hints-level-7");

  // The game's own requests stay capped: the back key brings none.
  await page.evaluate(() => history.back());
  await page.clock.runFor(300);
  assert.equal((await L.state(page)).screen, "rmlevel");
  assert.equal(await visible(page, "#interstitial"), false);
  await context.close();
});

test("the interstitial's count shows each whole second for its second, and the close button as it ends", async () => {
  const { context, page } = await L.openPaused(env.browser, env.server.url);
  await page.clock.runFor(500);
  await L.cmd(page, "level 1");
  await L.cmd(page, "goto rm1");
  await L.cmd(page, "frames 200");
  // Every change of the ad's face, stamped with the page's clock.
  await page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    window.__faces = [];
    const look = () => {
      const face = [!$("interstitial").classList.contains("hidden"), $("interstitial-count").classList.contains("hidden")
        ? "" : $("interstitial-count").textContent, !$("interstitial-close").classList.contains("hidden")];
      const last = window.__faces.at(-1);
      if (!last || JSON.stringify(last.face) !== JSON.stringify(face)) window.__faces.push({ at: performance.now(), face });
    };
    look();
    new MutationObserver(look).observe($("interstitial"), { attributes: true, childList: true, subtree: true, characterData: true });
  });
  await tapAt(page, HELP);  // level 1: hints, and an interstitial
  await page.clock.runFor(4000);
  const faces = await page.evaluate(() => window.__faces);
  const shown = faces.findIndex((f) => f.face[0]);
  assert.ok(shown > 0, "the ad showed");
  const t0 = faces[shown].at;
  const frame = 1000 / 60 + 1;  // the page draws at the next animation frame
  const want = [["Bisa ditutup dalam 3", false], ["Bisa ditutup dalam 2", false], ["Bisa ditutup dalam 1", false], ["", true]];
  assert.deepEqual(faces.slice(shown).map((f) => [f.face[1], f.face[2]]), want);
  faces.slice(shown).forEach((f, k) => {
    const late = f.at - t0 - 1000 * k;
    assert.ok(late >= 0 && late < frame, `'${want[k][0] || "the close button"}' ${late} ms after its second began`);
  });
  await L.shot(page, "interstitial-count");
  await context.close();
});

// Online when the level began, offline by the time the player asks: the box asks for the click,
// no ad can come, and the game says so in one line of its own look.
for (const size of [{ width: 412, height: 915 }, { width: 360, height: 640 }]) {
  test(`a requested ad that cannot come says so (${size.width}x${size.height})`, async () => {
    const { context, page } = await L.openPaused(env.browser, env.server.url, { viewport: size });
    await page.clock.runFor(500);
    await L.cmd(page, "level 7");
    await L.cmd(page, "goto rm1");
    await L.cmd(page, "frames 200");
    await L.cmd(page, "online 0");
    await tapAt(page, HELP);
    await page.locator("#dialog-ok").tap();
    await page.clock.runFor(200);
    assert.equal(await visible(page, "#interstitial"), false);
    assert.equal(await visible(page, "#toast"), true);
    assert.equal(await page.locator("#toast").innerText(), "Tidak ada internet, iklan tidak tampil");
    const box = await page.locator("#toast").boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= size.width, "the line fits the screen");
    await L.shot(page, `no-ad-line-${size.width}x${size.height}`);
    assert.equal((await L.state(page)).a, 0);
    await context.close();
  });
}
