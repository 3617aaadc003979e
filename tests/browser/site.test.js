// The staged site: every file a host caches for a year is named after what it holds, the page's
// modules name each other by those names, and every module the page runs is asked for at once by
// index.html and kept by the service worker, so that the page starts without a waterfall and
// plays offline.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import * as L from "./lib.js";

const env = L.session(before, after);

function filesOf(dir, prefix = "") {
  return readdirSync(path.join(dir, prefix)).flatMap((n) => {
    const rel = prefix ? `${prefix}/${n}` : n;
    return statSync(path.join(dir, rel)).isDirectory() ? filesOf(dir, rel) : [rel];
  });
}
const files = filesOf(L.site);
const modules = files.filter((f) => /\.m?js$/.test(f) && f !== "sw.js");
const read = (rel) => readFileSync(path.join(L.site, rel), "utf8");
const cached = () => JSON.parse(read("sw.js").match(/const FILES = (\[.*?\]);/s)[1]);

test("every hashed file of the site is named after its content", () => {
  const hashed = files.filter((f) => /\.[0-9a-f]{16}\.[A-Za-z0-9]+$/.test(f));
  assert.ok(modules.length > 1 && modules.every((m) => hashed.includes(m)), `unhashed modules: ${modules}`);
  for (const f of hashed) {
    const digest = createHash("sha256").update(readFileSync(path.join(L.site, f))).digest("hex").slice(0, 16);
    // A module renamed before its imports were rewritten would keep a name its content no longer has.
    assert.equal(f.match(/\.([0-9a-f]{16})\.[A-Za-z0-9]+$/)[1], digest, `${f} holds something else`);
  }
});

test("every import of a module names a file of the site", () => {
  const spec = /(?:\bfrom\s*|^\s*import\s*|\bimport\(\s*)["']([^"']+)["']/gm;
  let seen = 0;
  for (const m of modules) {
    for (const [, s] of read(m).matchAll(spec)) {
      ++seen;
      const target = path.posix.normalize(path.posix.join(path.posix.dirname(m), s));
      assert.ok(s.startsWith("./") || s.startsWith("../"), `${m} imports ${s}, which is not in the site`);
      assert.ok(modules.includes(target), `${m} imports ${s}, which the site does not hold`);
    }
  }
  assert.ok(seen > 0, "no imports found");
});

test("every script the page runs is asked for by index.html at once and cached for offline play", async () => {
  const { context, page, errors } = await L.open(env.browser, env.server.url);
  const loaded = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname.slice(1))
    .filter((p) => /\.m?js$/.test(p) && p !== "sw.js"));
  await context.close();
  assert.deepEqual(errors, []);
  assert.ok(loaded.length > 1, `the page ran only ${loaded}`);
  const html = read("index.html");
  const asked = [...html.matchAll(/<script type="module" src="([^"]+)"|<link rel="modulepreload" href="([^"]+)"/g)]
    .map((m) => m[1] || m[2]);
  const precache = cached();
  for (const m of loaded) {
    assert.ok(modules.includes(m), `the page runs ${m}, which the site does not hold`);
    assert.ok(asked.includes(m), `index.html does not ask for ${m}: it is fetched only once its importer runs`);
    assert.ok(precache.includes(m), `the service worker does not keep ${m}: offline, the page cannot start`);
  }
});
