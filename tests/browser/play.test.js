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

// The share of bare pixels (the page's colour, or black): of the game's canvas, or of the backdrop
// outside the game area (an empty band).
async function bare(page, where) {
  return page.evaluate((where) => {
    const isBare = (d, i) => (Math.abs(d[i] - 0x12) < 6 && Math.abs(d[i + 1] - 0x07) < 6 && Math.abs(d[i + 2] - 0x26) < 6) ||
      d[i] + d[i + 1] + d[i + 2] < 12;
    // The game area as it shows: the screen's background is on the backdrop, under the game canvas.
    const c = where === "game" ? window.tanyora.composed() : window.tanyora.backdrop();
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const a = document.getElementById("stage").getBoundingClientRect();
    const k = where === "game" ? c.width / a.width : c.width / innerWidth;
    let n = 0, all = 0;
    for (let y = 0; y < c.height; y += 2) {
      for (let x = 0; x < c.width; x += 2) {
        const inGame = x >= a.left * k && x < a.right * k && y >= a.top * k && y < a.bottom * k;
        if (where !== "game" && inGame) continue;
        ++all;
        if (isBare(d, (y * c.width + x) * 4)) ++n;
      }
    }
    return all ? n / all : 0;
  }, where);
}

test("the page loads on a phone and draws the title screen, crisp, fitted, centred across and on the bottom edge", async () => {
  const { context, page, errors } = await L.open(env.browser, env.server.url);
  await L.waitFrames(page, 5);
  assert.equal((await L.state(page)).screen, "rmawal");
  // The game's canvas holds a device pixel per device pixel and keeps the 360x640 shape at the
  // largest scale that fits, centred across and on the bottom edge, where a phone's banner sits (on
  // whole CSS pixels: its last row reaches less than a CSS pixel past the edge).
  const geo = await page.evaluate(() => {
    const c = document.getElementById("screen"), a = c.getBoundingClientRect();
    return { w: c.width, h: c.height, aw: a.width, ah: a.height, left: a.left, top: a.top, dpr: devicePixelRatio };
  });
  assert.equal(geo.dpr, 3);
  assert.ok(Math.abs(geo.w - geo.aw * 3) <= 1 && Math.abs(geo.h - geo.ah * 3) <= 1, JSON.stringify(geo));
  assert.ok(Math.abs(geo.aw / geo.ah - 360 / 640) < 0.01, "keeps the logical shape");
  assert.ok(Math.abs(geo.aw - Math.min(390, 844 * 360 / 640)) < 1, "fitted");
  assert.ok(Math.abs(geo.left * 2 + geo.aw - 390) < 1, "centred across");
  assert.ok(geo.top + geo.ah >= 844 && geo.top + geo.ah < 845, "on the bottom edge");
  assert.equal(geo.top, Math.round(geo.top), "on a whole pixel");
  assert.ok((await bare(page, "game")) < 0.05, "the title screen is drawn");
  await L.shot(page, "title");
  assert.deepEqual(errors, []);
  await context.close();
});

// Phones from the smallest to today's tallest, one in landscape, and a desktop window: each screen's
// background reaches every edge and goes on there as its art does, with and without the banner: no
// margin holds a flat strip or the game's edge stretched out, and no edge of the game area shows a
// seam. And a touch (a click on the desktop) still lands on the key it is on.
test("every screen's background reaches every edge of the viewport, with no band and no seam, and touches still map", async () => {
  const sizes = [
    { name: "360x640", viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
    { name: "360x740", viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
    { name: "390x844", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
    { name: "412x915", viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true },
    { name: "915x412", viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true },
    { name: "1280x800", viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false },
  ];
  const screens = [["rmawal", 1], ["rmlevel", 1], ["rm1", 1], ["bonus", 5], ["rmY1", 2]];
  const faults = [];
  for (const size of sizes) {
    const { context, page } = await L.open(env.browser, env.server.url, size);
    await L.waitFrames(page, 3);
    for (const [screen, level] of screens) {
      const room = screen === "bonus" ? "rm1" : screen;
      await L.cmd(page, `level ${level}`);
      if ((await L.state(page)).screen !== room || screen === "bonus") await L.cmd(page, `goto ${room}`);
      await L.cmd(page, "frames 2");
      await L.closeAd(page);  // leaving the play screen asks for one
      await page.waitForTimeout(150);  // pictures decoded on first sight
      await L.cmd(page, "frames 1");
      assert.equal((await L.state(page)).screen, room);
      assert.ok((await bare(page, "margins")) < 0.01, `${size.name} ${screen}: an empty band`);
      assert.ok((await bare(page, "game")) < 0.05, `${size.name} ${screen}: the screen is drawn`);
      for (const banner of [false, true]) {
        await page.evaluate((on) => document.getElementById("banner").classList.toggle("hidden", !on), banner);
        const tag = `${size.name} ${screen}${banner ? " with the banner" : ""}`;
        for (const f of await L.edgeFaults(page)) faults.push(`${tag}: ${f}`);
        await L.shot(page, `edges-${size.name}-${screen}${banner ? "-banner" : ""}`);
      }
      await page.evaluate(() => document.getElementById("banner").classList.add("hidden"));
    }
    await L.cmd(page, "level 1");
    await L.cmd(page, "goto rm1");
    await L.cmd(page, "frames 2");
    await L.closeAd(page);
    const key = (await L.instances(page)).find((i) => i.object === "oAa");
    const [px, py] = await L.toPage(page, key.x, key.y);
    if (size.hasTouch) await page.touchscreen.tap(px, py);
    else await page.mouse.click(px, py);
    await L.settle(page, 2);
    assert.equal((await L.state(page)).text, "A", size.name);
    await context.close();
  }
  assert.deepEqual(faults, []);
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

// A mask spaces its hidden letters with single spaces and its words with two: on the canvas, the ink
// of one word stands plainly apart from the next, at least twice as far as any two of its letters.
test("a hint mask's word gap is drawn plainly wider than its letter gaps", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await playScreen(page, 1);
  await L.cmd(page, "frames 200");
  await L.cmd(page, "ad interstitial_clicked");  // what raises the help stage on any level
  await L.cmd(page, "frames 2");
  assert.equal((await L.state(page)).a, 1);
  const hints = JSON.parse(readFileSync(path.join(L.root, "content/hints.json"), "utf8"));
  const mask = hints.find((h) => h.level === 1).rows[0].mask;
  assert.ok(/\S  \S/.test(mask), mask);
  await L.shot(page, "hint-masks");
  // The ink columns of row 1's mask, in the row box (clear of its number), as the canvas shows it.
  const runs = await page.evaluate(async () => {
    const img = new Image();
    img.src = window.tanyora.picture();
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const k = c.width / 360;
    const x0 = Math.round(90 * k), x1 = Math.round(318 * k), y0 = Math.round(122 * k), y1 = Math.round(144 * k);
    const d = g.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    const w = x1 - x0, h = y1 - y0;
    const out = [];
    let start = -1;
    for (let x = 0; x <= w; ++x) {
      let ink = false;
      for (let y = 0; x < w && y < h && !ink; ++y) {
        const i = (y * w + x) * 4;
        ink = d[i + 3] > 200 && d[i] + d[i + 1] + d[i + 2] < 250;  // the dark blue, not the sky-blue box
      }
      if (ink && start < 0) start = x;
      if (!ink && start >= 0) {
        out.push([start, x]);
        start = -1;
      }
    }
    return out;
  });
  await context.close();
  const glyphs = mask.replace(/ /g, "");
  assert.equal(runs.length, glyphs.length, `one run of ink per letter or blank of '${mask}': ${JSON.stringify(runs)}`);
  const gaps = runs.slice(1).map((r, i) => r[0] - runs[i][1]);
  const word = mask.split(/ {2,}/)[0].replace(/ /g, "").length - 1;  // the gap after the first word
  const letters = gaps.filter((_, i) => i !== word);
  assert.ok(gaps[word] >= 2 * Math.max(...letters), `word gap ${gaps[word]} px, letter gaps ${letters}`);
});

test("a physical keyboard types on the play screen as taps on its keys; Escape is the back key", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await playScreen(page, 1);
  await L.cmd(page, "frames 400");
  // A held key shows its press and types once, whatever the keyboard's repeat does.
  await page.keyboard.down("k");
  await L.waitFrames(page, 10);
  assert.equal((await L.instances(page)).find((i) => i.object === "oK2").image_index, 1, "pressed look");
  await page.keyboard.up("k");
  await L.waitFrames(page, 2);
  assert.equal((await L.state(page)).text, "K");
  await page.keyboard.press("Backspace");
  await L.waitFrames(page, 3);
  assert.equal((await L.state(page)).text, "");
  const row = level1.rows[0].text;
  await page.keyboard.type(row.toLowerCase());  // as fast as the browser sends it
  await L.waitFrames(page, row.length + 2);
  assert.equal((await L.state(page)).text, row);
  const clicks = (await L.cmd(page, "print log")).events;
  assert.ok(clicks.filter((e) => e.kind === "sound" && e.name === "snklik").length >= row.length, "every key its click");
  await page.keyboard.press("Enter");
  await L.waitFrames(page, 2);
  assert.ok(await L.hasObject(page, "omembuktikan"), "Enter pressed the submit button");
  await L.cmd(page, "frames 100");
  assert.equal((await L.state(page)).y1, 1);
  await L.shot(page, "typed-on-keyboard");
  await page.keyboard.press("Escape");
  await L.settle(page, 3);
  assert.equal((await L.state(page)).screen, "rmlevel");
  await L.closeAd(page);
  await page.keyboard.type("ab");  // only the play screen takes letters
  await L.waitFrames(page, 3);
  assert.equal((await L.state(page)).text, "");
  await context.close();
});

test("a sound asked for before the audio runs plays once it does, if it is still fresh", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await playScreen(page, 1);
  // The context made, as a first touch makes it, but long before: no sound here is the touch's own.
  await page.evaluate(() => window.tanyora.audio.make());
  await page.waitForFunction(() => window.tanyora.audio.buffers.snklik && window.tanyora.audio.buffers.snDel);
  const key = (await L.instances(page)).find((i) => i.object === "oAa");
  const del = (await L.instances(page)).find((i) => i.object === "oDEL");
  const played = () => page.evaluate(() => window.tanyora.audio.played.slice());
  await page.evaluate(() => window.tanyora.audio.ctx.suspend());
  await L.cmd(page, `tap ${del.x} ${del.y}`);  // asked for while suspended, then left to go stale
  await page.waitForTimeout(600);
  await L.cmd(page, `tap ${key.x} ${key.y}`);
  assert.ok(!(await played()).includes("snklik"), "nothing plays while the audio is suspended");
  await page.evaluate(() => window.tanyora.audio.ctx.resume());
  await page.waitForFunction(() => window.tanyora.audio.played.includes("snklik"), null, { timeout: 2000 });
  assert.ok(!(await played()).includes("snDel"), "a stale sound is dropped");
  await context.close();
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
