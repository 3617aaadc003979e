// The WebAssembly core plays the same game as the native build: the whole-game script gives the
// hash pinned in tests/golden/whole_game.hash, which the native tests assert too.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { open, root, session } from "./lib.js";

const env = session(test.before, test.after);

test("the whole-game script plays to the pinned hash in the browser's core", async () => {
  const script = readFileSync(path.join(root, "tests/golden/whole_game.sim"), "utf8");
  const pinned = readFileSync(path.join(root, "tests/golden/whole_game.hash"), "utf8").trim();
  const { page, context, errors } = await open(env.browser, env.server.url);
  const r = await page.evaluate((s) => window.tanyora.replay(s), script);
  assert.ok(r.frames > 70000, `${r.frames} frames: the script did not play the whole game`);
  assert.equal(r.hash, pinned);
  assert.deepEqual(errors, []);
  await context.close();
});
