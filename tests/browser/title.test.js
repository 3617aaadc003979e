// The title as a player meets it: one welcome, and Escape in a desktop tab.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import * as L from "./lib.js";

const env = L.session(before, after);
const desktop = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false };

test("the title greets the player with one welcome sound", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await L.waitFrames(page, 3);
  await L.cmd(page, "goto rmlevel");
  await L.cmd(page, "frames 2");
  // What reaches the page's sound player from here on.
  await page.evaluate(() => {
    window.__sounds = [];
    const play = window.tanyora.audio.play.bind(window.tanyora.audio);
    window.tanyora.audio.play = (name, loop) => { window.__sounds.push(name); play(name, loop); };
  });
  await L.cmd(page, "print log");
  await L.cmd(page, "goto rmawal");
  await L.cmd(page, "frames 1");
  const asked = (await L.cmd(page, "print log")).events.filter((e) => e.kind === "sound" && e.name === "slamatdatang");
  assert.equal(asked.length, 2, "the game asks for it twice in the frame (two objects greet)");
  assert.equal(new Set(asked.map((e) => e.frame)).size, 1);
  assert.deepEqual(await page.evaluate(() => window.__sounds.filter((n) => n === "slamatdatang")), ["slamatdatang"]);
  await context.close();
});

test("Escape on the title in a desktop tab shows the goodbye and stays on the page", async () => {
  const { context, page } = await L.openPaused(env.browser, env.server.url, desktop);
  await page.clock.runFor(500);
  assert.equal((await L.state(page)).screen, "rmawal");
  const play = page.getByRole("button", { name: "Main", exact: true });
  assert.equal(await play.count(), 1, "the title's play control, as a reader finds it");
  const url = page.url();
  await page.evaluate(() => { window.__stays = true; });
  await page.keyboard.press("Escape");
  await page.clock.runFor(2000);  // every timer the goodbye sets has run
  assert.equal(await page.locator("#curtain-text").innerText(), "Sampai jumpa!");
  assert.equal(await page.locator("#again").isVisible(), true, "play again");
  // A screen reader is told the goodbye, lands on its button and finds no title control behind it.
  assert.equal(await page.getByRole("alertdialog", { name: "Sampai jumpa!" }).count(), 1);
  assert.equal(await page.evaluate(() => document.activeElement.id), "again");
  assert.equal(await play.count(), 0, "the title's controls are out of reach");
  assert.equal(page.url(), url);
  assert.equal(await page.evaluate(() => window.__stays), true, "the same page, not a new one");
  await L.shot(page, "goodbye-desktop");
  await context.close();
});
