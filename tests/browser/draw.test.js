// The page redraws only where the display list changed; what it shows must be exactly what a whole
// redraw of the same list shows, on a busy screen (breathing buttons, a clock, typed letters).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import * as L from "./lib.js";

const env = L.session(before, after);

test("a redraw of the changed parts shows what a whole redraw shows", async () => {
  const { context, page, errors } = await L.open(env.browser, env.server.url);
  await L.cmd(page, "online 0");  // no interstitial between the screens, which would hold the game
  for (const [setup, wait] of [[["level 12", "goto rm1"], 260], [["level 5", "goto rm1", "tap 180 84"], 120],
    [["goto rmawal"], 90], [["goto rmlevel"], 60]]) {
    for (const line of setup) await L.cmd(page, line);
    await L.waitFrames(page, wait);
    if (setup.includes("goto rm1") && setup[0] === "level 12") await L.typeByTaps(page, "NASI");
    await L.waitFrames(page, 3);
    // Both pictures of the same frame: the page's own (parts redrawn frame by frame), then a whole one.
    const [parts, whole] = await page.evaluate(() => [window.tanyora.picture(), window.tanyora.picture(true)]);
    assert.ok(parts === whole, `${setup.join(", ")}: the partly redrawn canvas differs from a whole redraw`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
