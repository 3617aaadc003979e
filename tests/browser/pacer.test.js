// The frame pacer alone, driven by made-up display refreshes: game time must not depend on them.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Pacer } from "../../platform/web/shell/pacer.js";

// Runs a pacer over `seconds` of refreshes every `periodMs`, with optional jitter and gaps.
function drive({ periodMs, seconds, jitter = 0, gap = null, cap = 4 }) {
  const p = new Pacer(30, cap);
  let t = 1000, frames = 0, maxPerTick = 0, seed = 7;
  const rnd = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  let end = t + seconds * 1000;  // seconds of visible time: a gap pushes the end out
  while (t <= end) {
    const n = p.due(t);
    frames += n;
    maxPerTick = Math.max(maxPerTick, n);
    t += periodMs + (rnd() - 0.5) * jitter;
    if (gap && frames >= gap.after && !gap.done) { t += gap.ms; end += gap.ms; gap.done = true; }
  }
  return { frames, maxPerTick };
}

test("30 game frames a second at any refresh rate", () => {
  for (const hz of [24, 30, 50, 60, 75, 90, 120, 144, 240]) {
    const { frames, maxPerTick } = drive({ periodMs: 1000 / hz, seconds: 60, jitter: 2 });
    assert.ok(Math.abs(frames - 1800) <= 1, `${hz} Hz: ${frames} frames in 60 s`);
    // A display faster than 30 Hz never needs two game frames in one refresh (jitter aside).
    if (hz >= 50) assert.ok(maxPerTick <= 2, `${hz} Hz ran ${maxPerTick} frames in one refresh`);
  }
});

test("a hidden tab catches up a few frames, not the whole gap", () => {
  const { frames, maxPerTick } = drive({ periodMs: 1000 / 60, seconds: 20, gap: { after: 300, ms: 10000 }, cap: 4 });
  assert.equal(maxPerTick, 4);
  // 20 s visible plus a 10 s gap: the hidden seconds are lost but for the catch-up.
  assert.ok(Math.abs(frames - (600 + 4)) <= 2, `${frames} frames`);
});

test("the first refresh runs the first frame; none run again until the next is due", () => {
  const p = new Pacer(30);
  assert.equal(p.due(500), 1);
  assert.equal(p.due(500 + 33), 0);
  assert.equal(p.due(500 + 1000 / 30), 1);
  assert.equal(p.due(500 + 3 * (1000 / 30)), 2);
});
