// A picture of every screen a player meets, from real taps where a player would tap, each checked
// against the game's state before it is taken (build/browser-shots/tour-*.png). And every sound of
// the manifest decodes in the browser's WebAudio.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import * as L from "./lib.js";

const env = L.session(before, after);

const questions = JSON.parse(readFileSync(path.join(L.root, "content/questions.json"), "utf8"));
const bonus = JSON.parse(readFileSync(path.join(L.root, "content/bonus.json"), "utf8"));
const rows = (level) => questions.find((q) => q.level === level).rows.map((r) => r.text);

// Runs frames at once through the game's command line: the long waits of a round.
const frames = (page, n) => L.cmd(page, `frames ${n}`);

async function picture(page, name, check) {
  const s = await L.state(page);
  check(s);
  await page.waitForTimeout(150);  // pictures decoded on first sight
  await frames(page, 1);
  await L.shot(page, "tour-" + name);
}

// Leaving the play screen asks for an interstitial; a player closes it before going on.
const closeAd = L.closeAd;

async function startLevel(page, level) {
  await L.cmd(page, `level ${level}`);
  await L.cmd(page, "goto rm1");
  await frames(page, 1);
  await closeAd(page);
}

test("every screen a player meets", async () => {
  const { context, page, errors } = await L.open(env.browser, env.server.url);
  await L.waitFrames(page, 3);
  await picture(page, "01-title", (s) => assert.equal(s.screen, "rmawal"));
  await L.tapObject(page, "oplay");
  await picture(page, "02-level-map", (s) => assert.equal(s.screen, "rmlevel"));
  await L.tapObject(page, "olv");
  await frames(page, 200);
  await picture(page, "03-level-start", (s) => {
    assert.equal(s.screen, "rm1");
    assert.equal(s.j1, 1);
    assert.equal(s.soal, 1);
  });
  await L.tapObject(page, "o6a");  // hints: on level 1 the first tap also asks for an interstitial
  await closeAd(page);
  await picture(page, "04-hints", (s) => assert.equal(s.a, 1));
  await L.typeByTaps(page, "SALAH");
  await L.tapObject(page, "ocek");
  await frames(page, 100);
  await picture(page, "05-wrong-answer", (s) => assert.equal(s.y1 + s.y2 + s.y3 + s.y4, 0));
  await frames(page, 40);
  const answers = rows(1);
  for (const a of answers.slice(0, 3)) {
    await L.typeByTaps(page, a);
    await L.tapObject(page, "ocek");
    await frames(page, 100);
  }
  await L.typeByTaps(page, answers[3]);
  await L.tapObject(page, "ocek");
  // The tap ran at least the press's frame and the next; the check compares 100 frames after the
  // press, and the solved badge then stands for 80 frames.
  await frames(page, 100);
  await picture(page, "06-solved", (s) => assert.equal(s.skor, 2));
  await frames(page, 90);
  await closeAd(page);
  await picture(page, "07-message", (s) => assert.equal(s.screen, "rmY1"));

  await startLevel(page, 3);
  await frames(page, 200);
  await L.tapObject(page, "o6a");
  await closeAd(page);
  await L.tapObject(page, "o6a");
  await frames(page, 105);
  await picture(page, "08-given-up", (s) => {
    assert.equal(s.a, 2);
    assert.equal(s.b, 1);
  });

  await startLevel(page, 4);
  await frames(page, 180 + 17970 + 85 + 101);
  await picture(page, "09-timed-out", (s) => {
    assert.equal(s.a, 2);
    assert.equal(s.b, 1);
  });

  const set = bonus.find((b) => b.level === 5);
  await startLevel(page, 5);
  await picture(page, "10-bonus-start", (s) => assert.equal(s.soal, 1));
  await L.tapObject(page, "ook");
  await frames(page, 30);
  await picture(page, "11-bonus-countdown", (s) => assert.equal(s.time, 2));
  await frames(page, 60);
  await L.typeByTaps(page, set.questions[0].tiers[0].variants[0]);
  await L.tapObject(page, "ocek2");
  await L.typeByTaps(page, set.questions[1].tiers[0].variants[0]);
  await picture(page, "12-bonus-answering", (s) => {
    assert.equal(s.zzz, 1);
    assert.equal(s.soal, 2);
  });
  await L.tapObject(page, "ocek2");
  await L.typeByTaps(page, set.questions[2].tiers[0].variants[0]);
  await L.tapObject(page, "ocek2");
  await L.tapObject(page, "ocek2");
  await L.tapObject(page, "ocek2");  // releases the tally
  await frames(page, 125);
  await picture(page, "13-bonus-tally", (s) => assert.ok(s.n1 > 0 && s.soal >= 6, JSON.stringify(s)));
  await frames(page, 130);
  await picture(page, "14-bonus-passed", (s) => assert.equal(s.skor, 6));

  await startLevel(page, 10);
  await L.tapObject(page, "ook");
  await frames(page, 90 + 900 + 5);
  await page.locator("#dialog-ok").tap();  // "Waktu Habis!"
  await L.tapObject(page, "ocek2");
  await frames(page, 245);
  await picture(page, "15-bonus-failed", (s) => {
    assert.equal(s.skor, 10);
    assert.ok(s.nilai < 100);
  });

  await L.cmd(page, "level 30");
  await L.cmd(page, "goto rmMenu");
  await frames(page, 10);
  await closeAd(page);
  await picture(page, "16-menu", (s) => assert.equal(s.screen, "rmMenu"));
  await L.cmd(page, "level 47");
  await L.cmd(page, "goto rmY1");
  await frames(page, 2);
  await picture(page, "17-message-two-entries", (s) => assert.equal(s.screen, "rmY1"));
  assert.deepEqual(errors, []);
  await context.close();
});

test("every sound of the game decodes in the browser", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  const manifest = L.artManifest();
  const files = Object.entries(manifest.sounds).map(([name, s]) => [name, s.file]);
  assert.equal(files.length, 17);
  const result = await page.evaluate(async (list) => {
    const ctx = new OfflineAudioContext(1, 22050, 22050);
    const out = {};
    for (const [name, file] of list) {
      try {
        const buf = await ctx.decodeAudioData(await (await fetch("sounds/" + file)).arrayBuffer());
        let peak = 0;
        for (const v of buf.getChannelData(0)) peak = Math.max(peak, Math.abs(v));
        out[name] = { seconds: buf.duration, peak };
      } catch (e) {
        out[name] = { error: String(e) };
      }
    }
    return out;
  }, files);
  for (const [name] of files) {
    const r = result[name];
    assert.ok(!r.error, `${name}: ${r.error}`);
    assert.ok(r.seconds > 0.02 && r.seconds < 20, `${name} lasts ${r.seconds} s`);
    assert.ok(r.peak > 0.1 && r.peak <= 1, `${name} peaks at ${r.peak}`);  // audible, not clipped beyond full scale
  }
  await L.shot(page, "sounds-decoded");
  await context.close();
});
