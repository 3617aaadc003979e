// The installed-app promises: a second visit plays with the network off, and the page keeps to a
// strict Content-Security-Policy.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import * as L from "./lib.js";

const env = L.session(before, after);

test("with the network off, a reload still plays", async () => {
  const { context, page, errors } = await L.open(env.browser, env.server.url);
  // The service worker has cached everything once it controls the page.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
  });
  await context.setOffline(true);
  await page.reload();
  await L.ready(page);
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  await L.cmd(page, "goto rm1");
  await L.waitFrames(page, 3);
  const key = (await L.instances(page)).find((i) => i.object === "oAa");
  await L.tap(page, key.x, key.y);
  assert.equal((await L.state(page)).text, "A");
  await L.shot(page, "offline");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the page runs no inline script", async () => {
  const { context, page } = await L.open(env.browser, env.server.url);
  const csp = await page.evaluate(() => document.querySelector('meta[http-equiv="Content-Security-Policy"]').content);
  const script = csp.split(";").map((s) => s.trim()).find((s) => s.startsWith("script-src"));
  assert.equal(script, "script-src 'self' 'wasm-unsafe-eval'");
  // An injected inline script must not run, and the browser must say so.
  const result = await page.evaluate(() => new Promise((resolve) => {
    document.addEventListener("securitypolicyviolation", (e) => resolve({ ran: !!window.__inline, directive: e.effectiveDirective }), { once: true });
    const s = document.createElement("script");
    s.textContent = "window.__inline = 1";
    document.body.append(s);
  }));
  assert.deepEqual(result, { ran: false, directive: "script-src-elem" });
  await L.shot(page, "no-inline-script");
  await context.close();
});
