// The web build in three browser engines: Chromium, Firefox ESR and WebKitGTK (the engine of
// phones' Safari). In each: the page loads with no console error and draws the title, Play reaches
// the level map, a level played by taps on the keys uncovers a row with a right answer, every sound
// decodes and the audio runs, the level survives a reload, a level is played with the keyboard alone
// through the accessibility tree (where the engine's driver gives it), and the service worker serves
// a reload with the server gone. Shots in build/engine-shots. Run under tests/engines/with-env.sh.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { artManifest, root, serve } from "../browser/lib.js";
import * as E from "./drivers.js";

const shots = path.join(root, "build/engine-shots");
mkdirSync(shots, { recursive: true });
const level1 = JSON.parse(readFileSync(path.join(root, "content/questions.json"), "utf8")).find((q) => q.level === 1);
const sounds = Object.entries(artManifest().sounds);
const only = process.env.TANYORA_ENGINES ? process.env.TANYORA_ENGINES.split(",") : E.ENGINES;

for (const engine of only) {
  describe(engine, () => {
    let server, b;
    before(async () => {
      server = await serve();  // one server per engine: the offline test stops it
      b = await E.start(engine, { width: 390, height: 844, dpr: 2 });
    });
    after(async () => {
      await b?.close();
      await server?.stop();
    });
    const shot = (name) => b.screenshot(path.join(shots, `${engine}-${name}.png`));

    test("the page loads with no console error and draws the title", async () => {
      await b.goto(server.url);
      await E.ready(b);
      await E.frames(b, 10);
      assert.equal((await E.state(b)).screen, "rmawal");
      await E.until(b, () => window.tanyora.draws > 3, null, "the first drawn frames");
      assert.ok((await E.bare(b)) < 0.05, "the title is drawn");
      await shot("title");
      assert.deepEqual(await E.errors(b), []);
    });

    test("Play reaches the level map", async () => {
      await E.tapObject(b, "oplay");
      assert.equal((await E.state(b)).screen, "rmlevel");
      await shot("level-map");
    });

    test("a level played by taps on the keys: a right answer uncovers its row", async () => {
      await E.tapObject(b, "olv");
      assert.equal((await E.state(b)).screen, "rm1");
      await E.cmd(b, "frames 400");  // the question has been typed out
      const row = level1.rows[0].text;
      await E.typeByTaps(b, row);
      assert.equal((await E.state(b)).text, row);
      await E.tapObject(b, "ocek");
      await E.cmd(b, "frames 100");
      const s = await E.state(b);
      const drawn = (await E.cmd(b, "print draw")).items.filter((i) => i.kind === "text").map((i) => i.text);
      await shot("answered");
      assert.equal(s.y1, 1);
      assert.ok(drawn.includes(row), `'${row}' on the board`);
    });

    test("every sound decodes, and the taps' sounds play", async () => {
      const result = await b.eval(async (list) => {
        const ctx = new OfflineAudioContext(1, 22050, 22050);
        const out = {};
        for (const [name, file] of list) {
          try {
            const buf = await ctx.decodeAudioData(await (await fetch("sounds/" + file)).arrayBuffer());
            out[name] = buf.duration;
          } catch (e) {
            out[name] = String(e);
          }
        }
        return out;
      }, sounds.map(([name, s]) => [name, s.file]));
      for (const [name] of sounds) assert.ok(typeof result[name] === "number" && result[name] > 0.02, `${name}: ${result[name]}`);
      const audio = await b.eval(() => ({ state: window.tanyora.audio.ctx.state, played: window.tanyora.audio.played.slice() }));
      assert.equal(audio.state, "running", "the audio runs after the first taps");
      assert.ok(audio.played.includes("snklik"), `the keys clicked: ${audio.played}`);
    });

    test("the level survives a reload", async () => {
      await E.cmd(b, "level 7");
      await E.frames(b, 3);
      await b.reload();
      await E.ready(b);
      await E.frames(b, 3);
      assert.equal((await E.state(b)).skor, 7);
    });

    // Chromium and Firefox give their accessibility tree to the test (WebKitGTK's driver does not).
    test("a level played with the keyboard alone, read from the engine's accessibility tree", async (t) => {
      if (!b.aria) return t.skip("no accessibility tree through this engine's driver");
      const hear = (what, fn) => E.until(b, () => true, null, what).then(async () => {
        const end = Date.now() + 20000;
        for (;;) {
          const v = await fn();
          if (v) return v;
          if (Date.now() > end) throw new Error(`${engine}: never heard ${what}`);
          await new Promise((r) => setTimeout(r, 50));
        }
      });
      const focusedOn = (role, name) => hear(`${role} "${name}" focused`, async () => (await b.aria(role, name))?.focused);
      const tabTo = async (role, name) => {
        for (let i = 0; i < 30; ++i) {
          await b.press("Tab");
          if ((await b.aria(role, name))?.focused) return;
        }
        throw new Error(`${engine}: Tab never reached ${role} "${name}"`);
      };
      const status = async (sentence) => (await b.aria("status"))?.text.includes(sentence);
      await E.cmd(b, "online 0");  // no ad: the help button alone
      await E.cmd(b, "level 1");
      await E.cmd(b, "goto rmlevel");
      await focusedOn("heading", "Peta level");
      await tabTo("button", "Lanjut, level 1");
      await b.press("Enter");
      await focusedOn("heading", "Level 1, soal 1 dari 5");
      await hear("the question", () => b.aria("heading", level1.question));
      await tabTo("textbox", "Jawaban, paling banyak 40 huruf");
      const answer = level1.rows[0].text;
      await b.type(answer.toLowerCase());
      await hear("the line typed", async () => (await b.aria("textbox", "Jawaban, paling banyak 40 huruf"))?.value === answer);
      await b.press("Enter");
      await hear("the right answer said", () => status(`Benar! Jawaban nomor 1: ${answer}.`));
      assert.match((await b.aria("list", "Papan jawaban")).text, new RegExp(`1: ${answer}`));
      await tabTo("button", "Bantuan: tampilkan petunjuk");
      await b.press("Enter");
      await hear("the hints said", () => status("Petunjuk muncul."));
      await focusedOn("button", "Menyerah: buka semua jawaban");
      await b.press("Enter");
      await hear("the board revealed", () => status("Papan dibuka. 1: " + answer + "."));
      assert.match((await b.aria("list", "Papan jawaban")).text, new RegExp(`4: ${level1.rows[3].text}, dibuka`));
      await tabTo("button", "Lanjut ke level berikutnya");
      await b.press("Enter");
      await focusedOn("heading", "Pesan");
      assert.equal((await E.state(b)).skor, 2);
      await E.cmd(b, "online 1");
      await shot("keyboard");
      assert.deepEqual(await E.errors(b), []);
    });

    test("the service worker serves a reload with the server gone", async () => {
      await E.until(b, () => !!(navigator.serviceWorker && navigator.serviceWorker.controller), null, "the service worker to take over");
      await server.stop();
      server = null;
      await b.reload();
      await E.ready(b);
      await E.cmd(b, "goto rm1");
      await E.frames(b, 3);
      await E.tapObject(b, "oAa");
      assert.equal((await E.state(b)).text, "A");
      await shot("offline");
      assert.deepEqual(await E.errors(b), []);
    });
  });
}

// The first tap's sound under the autoplay policy each browser ships with: audio waits for a gesture,
// and the page must unlock it on an event the engine counts as one (Chromium: touchend, not
// touchstart; Firefox: touchend and click). The tap on a key is the page's first gesture, and its
// click sounds.
for (const engine of only.filter((e) => e !== "webkit")) {
  describe(`${engine}, the autoplay policy it ships with`, () => {
    let server, b;
    before(async () => {
      server = await serve();
      b = await E.start(engine, { width: 390, height: 844, dpr: 2, autoplay: "browser" });
    });
    after(async () => {
      await b?.close();
      await server?.stop();
    });

    test("the first tap's sound plays", async () => {
      // Nothing before the tap may count as a gesture: the page is read with quietEval alone.
      const q = b.quietEval;
      const waitFor = async (fn, what) => {
        for (let i = 0; i < 400; ++i) {
          try { if (await q(fn)) return; } catch (e) { /* the page is between documents */ }
          await new Promise((r) => setTimeout(r, 50));
        }
        throw new Error(`${engine}: timed out waiting for ${what}`);
      };
      await b.goto(server.url);
      await waitFor(() => !!(window.tanyora && window.tanyora.ready && window.tanyora.audio.buffers.snklik),
        "the game and the key's sound");
      await q(() => { window.tanyora.command("goto rm1"); window.tanyora.command("frames 200"); });  // no gesture
      const before = await q(() => ({ state: window.tanyora.audio.ctx?.state ?? "not made", active: navigator.userActivation?.hasBeenActive ?? null }));
      assert.notEqual(before.state, "running", "no audio runs before a gesture");
      assert.notEqual(before.active, true, "nothing was a gesture yet");
      const [key, rect] = await q(() => {
        const k = JSON.parse(window.tanyora.command("print instances")).instances.find((i) => i.object === "oAa");
        const a = document.getElementById("stage").getBoundingClientRect();
        return [k, [a.x, a.y, a.width, a.height]];
      });
      await b.tap(rect[0] + (key.x / 360) * rect[2], rect[1] + (key.y / 640) * rect[3]);
      await waitFor(() => window.tanyora.audio.ctx.state === "running" && window.tanyora.audio.played.includes("snklik"),
        "the key's click after the first tap");
      assert.equal((await q(() => JSON.parse(window.tanyora.command("print state")))).text, "A");
    });
  });
}
