// The game without sight: the screen mirror read from Chromium's own accessibility tree, a level
// played with the keyboard alone, axe-core's audit of every screen, the live region's sentences,
// the focus around boxes and the ad, the answer field fed by any keyboard, no cost on a steady
// frame, nothing of it to see but a focus ring, and zoom that breaks nothing.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import * as L from "./lib.js";

const env = L.session(before, after);

const level1 = JSON.parse(readFileSync(path.join(L.root, "content/questions.json"), "utf8"))
  .find((q) => q.level === 1);
const axeSource = readFileSync(path.join(L.root, "tests/browser/node_modules/axe-core/axe.min.js"), "utf8");

// ---------------------------------------------------------------- Chromium's accessibility tree

// The tree as Chromium gives it to a screen reader (the CDP Accessibility domain), its ignored
// nodes left out: each node with its role, name, value, whether it has the focus, its text (the
// names of the text beneath it) and its live politeness.
async function axTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const prop = (n, name) => (n.properties || []).find((p) => p.name === name)?.value.value;
  const text = (n) => (n.role?.value === "StaticText" ? n.name?.value ?? "" :
    (n.childIds || []).map((c) => byId.get(c)).filter(Boolean).map(text).join(""));
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value, name: n.name?.value ?? "", value: n.value?.value ?? "",
    focused: !!prop(n, "focused") && n.role?.value !== "RootWebArea", live: prop(n, "live"), text: text(n),
    children: (n.childIds || []).map((c) => byId.get(c)).filter((c) => c && !c.ignored).map((c) => c.role?.value),
  }));
}

// Waits, reading the tree, until what the player would hear holds.
async function hear(page, what, holds) {
  let last = [];
  for (let i = 0; i < 400; ++i) {
    last = await axTree(page);
    const found = holds(last);
    if (found) return found;
    await page.waitForTimeout(50);
  }
  throw new Error(`never heard ${what}; the tree:\n` + last.filter((n) => n.name || n.text)
    .map((n) => `${n.role} "${n.name}" ${n.focused ? "(focused) " : ""}${n.live ? "live " : ""}${n.text}`).join("\n"));
}
const focused = (nodes) => nodes.find((n) => n.focused);
const named = (role, name) => (nodes) => nodes.find((n) => n.role === role && n.name === name);
const said = (sentence) => (nodes) => nodes.find((n) => n.live === "polite" && n.role !== "StaticText" &&
  n.text.includes(sentence) && !n.text.startsWith("IKLAN"));

// Tab until the control of this role and name has the focus.
async function tabTo(page, role, name) {
  for (let i = 0; i < 30; ++i) {
    await page.keyboard.press("Tab");
    const f = focused(await axTree(page));
    if (f && f.role === role && f.name === name) return;
  }
  throw new Error(`Tab never reached ${role} "${name}"`);
}

test("a level played with the keyboard alone, heard through Chromium's accessibility tree", async () => {
  const { context, page, errors } = await L.open(env.browser, env.server.url,
    { viewport: { width: 412, height: 915 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false });
  await hear(page, "the title's heading", named("heading", "Tanyora: kuis survei seru"));
  await tabTo(page, "button", "Main");
  await page.keyboard.press("Enter");
  // Each new screen gives its heading the focus.
  let f = await hear(page, "the level map", (t) => focused(t)?.name === "Peta level" && focused(t));
  assert.equal(f.role, "heading");
  await tabTo(page, "button", "Lanjut, level 1");
  await page.keyboard.press("Enter");
  f = await hear(page, "the play screen", (t) => focused(t)?.name === "Level 1, soal 1 dari 5" && focused(t));
  assert.equal(f.role, "heading");

  // The question as it is typed out, then whole, and said.
  await hear(page, "the question", (t) => t.find((n) => n.role === "heading" && n.name === level1.question));
  await hear(page, "the question said", said("Pertanyaan: " + level1.question));
  const rows = (t) => t.find((n) => n.role === "list" && n.name === "Papan jawaban");
  assert.ok(rows(await axTree(page)).text.includes("1: tertutup"));

  await tabTo(page, "textbox", "Jawaban, paling banyak 40 huruf");
  const answer = level1.rows[0].text;
  await page.keyboard.type(answer.toLowerCase());
  await hear(page, "the line typed", (t) => t.find((n) => n.role === "textbox" && n.value === answer));
  assert.equal((await L.state(page)).text, answer, "typed into the game");
  await page.keyboard.press("Enter");
  await hear(page, "the right answer said", said(`Benar! Jawaban nomor 1: ${answer}.`));
  assert.ok(rows(await axTree(page)).text.includes(`1: ${answer}`), "the row's answer on the board");
  assert.equal((await L.state(page)).y1, 1);

  // Help: hints first. Outside the gated levels the first tap brings the ad, which takes the focus.
  await tabTo(page, "button", "Bantuan: tampilkan petunjuk");
  await page.keyboard.press("Enter");
  await hear(page, "the ad", (t) => focused(t)?.role === "dialog" && focused(t).name === "Iklan internal");
  assert.equal((await L.state(page)).a, 1);
  await page.locator("#interstitial-close").waitFor({ state: "visible", timeout: 10000 });
  await page.keyboard.press("Escape");  // the back key closes the ad once it may be closed
  // The focus is back on the button, which now gives up.
  await hear(page, "the focus back", (t) => focused(t)?.name === "Menyerah: buka semua jawaban");
  await hear(page, "the hints said", said("Petunjuk muncul."));
  assert.match(rows(await axTree(page)).text, /2: petunjuk N .*kosong/);
  await page.keyboard.press("Enter");
  const board = level1.rows.map((r, i) => `${i + 1}: ${r.text}.`).join(" ");
  await hear(page, "the board revealed", said(`Papan dibuka. ${board} Tekan Lanjut ke level berikutnya.`));
  assert.ok(rows(await axTree(page)).text.includes(`4: ${level1.rows[3].text}, dibuka`));
  // The help button went with giving up: the focus went to the heading. The submit button leads on.
  await tabTo(page, "button", "Lanjut ke level berikutnya");
  await page.keyboard.press("Enter");
  await hear(page, "the message screen", (t) => focused(t)?.name === "Pesan");
  assert.equal((await L.state(page)).skor, 2);
  await L.closeAd(page);
  assert.deepEqual(errors, []);
  await context.close();
});

// ---------------------------------------------------------------- axe-core

async function violations(page) {
  if (!(await page.evaluate(() => !!window.axe))) await page.evaluate(axeSource);  // past the page's CSP
  const r = await page.evaluate(() => window.axe.run(document));
  return r.violations.map((v) => `${v.id} (${v.impact}): ${v.help}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}

test("axe-core finds no violation on any screen, nor with a message box or the ad over one", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await L.waitFrames(page, 3);
  const screens = [
    ["the title", []],
    ["the level map", ["goto rmlevel", "frames 3"]],
    ["the play screen", ["level 1", "goto rm1", "frames 260", "type NASI"]],
    ["the play screen with hints", ["tap 52 530", "frames 3"]],
    ["a bonus round", ["level 5", "goto rm1", "frames 3", "tap 180 84", "frames 100", "type BAKSO"]],
    ["the message screen", ["level 3", "goto rmY1", "frames 3"]],
    ["the menu", ["level 30", "goto rmMenu", "frames 3"]],
    ["a message box", ["level 1", "goto rmlevel", "frames 3", "tap 180 180"]],
  ];
  for (const [name, commands] of screens) {
    for (const c of commands) await L.cmd(page, c);
    if (name !== "the play screen with hints") await L.closeAd(page);
    assert.deepEqual(await violations(page), [], name);
  }
  assert.equal(await L.modal(page), true, "the box is up");
  await context.close();
  // The ad, on a page of its own: the one above showed one a moment ago, and the service waits
  // two minutes before the next.
  const fresh = await L.open(env.browser, env.server.url);
  for (const c of ["level 1", "goto rm1", "frames 3", "tap 52 530"]) await L.cmd(fresh.page, c);  // help: the ad
  await fresh.page.locator("#interstitial").waitFor({ state: "visible" });
  assert.deepEqual(await violations(fresh.page), [], "the ad");
  await fresh.context.close();
});

// ---------------------------------------------------------------- focus and the live region

test("a message box takes the focus with its OK, is said, and gives the focus back", async () => {
  const { context, page } = await L.open(env.browser, env.server.url,
    { viewport: { width: 412, height: 915 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false });
  await L.cmd(page, "goto rmlevel");
  await L.waitFrames(page, 3);
  await tabTo(page, "button", "Grup 2: level 6 sampai 10, terkunci");
  await page.keyboard.press("Enter");
  await hear(page, "the box's OK", (t) => focused(t)?.role === "button" && focused(t).name === "OK");
  assert.equal(await page.locator("#live").textContent(), "Terkunci");
  await page.keyboard.press("Enter");
  await hear(page, "the focus back", (t) => focused(t)?.name === "Grup 2: level 6 sampai 10, terkunci");
  assert.equal(await L.modal(page), false);
  await context.close();
});

test("Escape is the back key from the answer field, and the new screen's heading takes the focus", async () => {
  const { context, page } = await L.open(env.browser, env.server.url,
    { viewport: { width: 412, height: 915 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false });
  await L.cmd(page, "level 1");
  await L.cmd(page, "goto rm1");
  await L.waitFrames(page, 3);
  await page.locator("#answer").focus();
  await page.keyboard.press("Escape");
  // Leaving the play screen asks for the ad, which takes the focus first; closed, it gives the
  // focus to the new screen's heading.
  await hear(page, "the ad", (t) => focused(t)?.role === "dialog" && focused(t).name === "Iklan internal");
  assert.equal((await L.state(page)).screen, "rmlevel");
  await page.locator("#interstitial-close").waitFor({ state: "visible", timeout: 10000 });
  await page.keyboard.press("Escape");
  await hear(page, "the level map", (t) => focused(t)?.name === "Peta level" && focused(t));
  await context.close();
});

// ---------------------------------------------------------------- the answer field

test("the answer field types into the game from any keyboard: an input method, a paste, deletions, held to 40", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await L.cmd(page, "level 1");
  await L.cmd(page, "goto rm1");
  await L.cmd(page, "frames 260");
  await page.locator("#answer").focus();
  const line = async () => (await L.state(page)).text;
  const settled = (text) => page.waitForFunction((t) => JSON.parse(window.tanyora.command("print state")).text === t &&
    document.getElementById("answer").value === t, text, { timeout: 10000 });
  // A phone's keyboard or a screen reader's sends text, not keys: only input events.
  await page.keyboard.insertText("nasi");
  await settled("NASI");
  // An input method composes a word, then commits it; the field is left alone while it composes.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.imeSetComposition", { text: " gor", selectionStart: 4, selectionEnd: 4 });
  await cdp.send("Input.imeSetComposition", { text: " gore", selectionStart: 5, selectionEnd: 5 });
  await cdp.send("Input.insertText", { text: " goreng" });
  await settled("NASI GORENG");
  // Deletions at the end, and an edit in the middle, which the game can only make at the end.
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Backspace");
  await settled("NASI GORE");
  await page.evaluate(() => {
    const a = document.getElementById("answer");
    a.setSelectionRange(1, 1);
  });
  await page.keyboard.insertText("é");  // an accented letter is its letter
  await settled("NEASI GORE");
  // Held to 40 as the rules hold it: the game cuts what is past, and the field follows.
  await page.keyboard.insertText("x".repeat(45));
  await settled("NEASI GORE" + "X".repeat(30));
  assert.equal((await line()).length, 40);
  await context.close();
});

// ---------------------------------------------------------------- cost

test("a steady play frame writes nothing to the mirror but the clock's second, one text node", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  await L.cmd(page, "level 1");
  await L.cmd(page, "goto rm1");
  await L.cmd(page, "frames 260");  // the question whole, nothing pending
  await page.evaluate(() => {
    const timer = document.querySelector("#mirror [role=timer]");
    window.clockNode = timer.lastChild;
    window.mutations = [];
    window.observer = new MutationObserver((records) => {
      for (const r of records)
        window.mutations.push({ type: r.type, clock: r.target === window.clockNode, data: r.target.data ?? null });
    });
    window.observer.observe(document.getElementById("mirror"), { subtree: true, childList: true, attributes: true, characterData: true });
  });
  const from = (await L.state(page)).time;
  await L.waitFrames(page, 61);  // two seconds of play at least, by the game's own frames
  const { mutations, to } = await page.evaluate(() => {
    window.observer.takeRecords().forEach(() => window.mutations.push({ type: "late" }));
    window.observer.disconnect();
    return { mutations: window.mutations, to: JSON.parse(window.tanyora.command("print state")).time };
  });
  assert.ok(from - to >= 2, `${from} to ${to}`);
  assert.equal(mutations.length, from - to, JSON.stringify(mutations));
  for (const m of mutations) {
    assert.equal(m.type, "characterData");
    assert.equal(m.clock, true);
  }
  await context.close();
});

// ---------------------------------------------------------------- what a seeing player sees

test("the mirror shows nothing but a focus ring, which stands around its control", async () => {
  // The game's clock paused: nothing moves between two shots but what the test changes.
  // A phone's fractional pixel ratio, where the composing of layers shows the least difference.
  const { context, page } = await L.openPaused(env.browser, env.server.url,
    { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true });
  for (const c of ["level 1", "goto rm1", "frames 260"]) await L.cmd(page, c);
  await page.clock.runFor(500);  // the pictures decoded and drawn; then the game stands still
  const mirror = (shown) => page.evaluate((on) => { document.getElementById("mirror").style.display = on ? "" : "none"; }, shown);
  const withMirror = await page.screenshot();
  await mirror(false);
  assert.ok(withMirror.equals(await page.screenshot()), "the mirror changes no pixel");
  await mirror(true);
  // Focused from the keyboard, the submit button shows its ring; outside a square around its box
  // nothing changes.
  for (let i = 0; i < 5 && !(await page.evaluate(() => document.activeElement.matches("#mirror button"))); ++i)
    await page.keyboard.press("Tab");
  const box = await page.locator("#mirror button:focus").boundingBox();
  assert.ok(box, "a mirrored button has the focus");
  const focusedShot = await page.screenshot();
  assert.ok(!focusedShot.equals(withMirror), "the ring shows");
  const ring = 16;  // the ring and its dark edge, in CSS pixels at this size
  const square = { x: box.x - ring, y: box.y - ring, width: box.width + 2 * ring, height: box.height + 2 * ring };
  await page.evaluate((c) => {
    const d = document.createElement("div");
    Object.assign(d.style, { position: "fixed", left: c.x + "px", top: c.y + "px", width: c.width + "px",
      height: c.height + "px", background: "#000", zIndex: 50 });
    d.id = "cover";
    document.body.appendChild(d);
  }, square);
  const coveredFocused = await page.screenshot();
  await page.evaluate(() => document.activeElement.blur());
  assert.ok(coveredFocused.equals(await page.screenshot()), "nothing changes outside the ring's square");
  await page.evaluate(() => document.getElementById("cover").remove());
  await page.locator("#mirror button").first().focus();
  await L.shot(page, "mirror-focus-ring");
  await context.close();
});

test("zoom is allowed, and at 200% the game still fits and its controls lie over it", async () => {
  const meta = await (async () => {
    const { context, page } = await L.open(env.browser, env.server.url);
    const content = await page.locator("meta[name=viewport]").getAttribute("content");
    await context.close();
    return content;
  })();
  assert.doesNotMatch(meta, /user-scalable\s*=\s*(no|0)|maximum-scale/);
  // 200% zoom halves the CSS viewport and doubles the device pixels of each CSS pixel.
  for (const [w, h, dpr] of [[412, 915, 2.625], [360, 640, 2]]) {
    const size = { viewport: { width: Math.round(w / 2), height: Math.round(h / 2) }, deviceScaleFactor: dpr * 2,
      hasTouch: true, isMobile: true };
    const { context, page, errors } = await L.open(env.browser, env.server.url, size);
    for (const c of ["level 1", "goto rm1", "frames 260"]) await L.cmd(page, c);
    const geo = await page.evaluate(() => {
      const s = document.getElementById("stage").getBoundingClientRect();
      const controls = [...document.querySelectorAll("#mirror .control")].map((c) => c.getBoundingClientRect());
      // What the player sees: the visual viewport (a page whose layout grew past it shows a part).
      return { s: [s.left, s.top, s.right, s.bottom], vw: visualViewport.width, vh: visualViewport.height,
        controls: controls.map((c) => [c.left, c.top, c.right, c.bottom]) };
    });
    const [l, t, r, b] = geo.s;
    assert.ok(l >= -0.5 && t >= -0.5 && r <= geo.vw + 0.5 && b <= geo.vh + 0.5, `${w}x${h}: the game fits ${geo.s}`);
    assert.ok(Math.abs((r - l) / (b - t) - 360 / 640) < 0.01, "its shape kept");
    assert.equal(geo.controls.length, 3);  // the answer field, submit and help
    for (const c of geo.controls)
      assert.ok(c[0] >= l - 0.5 && c[1] >= t - 0.5 && c[2] <= r + 0.5 && c[3] <= b + 0.5, `control ${c} inside ${geo.s}`);
    // A tap still lands on its key, and is the game's alone: the page may zoom, but not from a
    // touch on the game (the browser says so when a touch it may not hold back is held back).
    await L.tapObject(page, "oAa");
    assert.equal((await L.state(page)).text, "A");
    assert.deepEqual(errors, []);
    await L.shot(page, `zoom-200-${w}x${h}`);
    await context.close();
  }
});
