// The hosts of docs/HOSTING.md, each run with the repository's file for it over the built site:
// every file with its type, the coding asked for, its cache rule and a 304 when the browser's copy
// is current; TLS and HTTP/2 where the file sets them up; and in Chromium the game played from the
// title to a right answer, then again from the service worker's cache with the network off.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import http from "node:http";
import http2 from "node:http2";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import * as L from "../browser/lib.js";
import * as H from "./hosts.mjs";

// What each kind of file must be sent as. A kind of file the site gains must be added here and to
// every host's file (deploy/): a host's own table may well lack it.
const TYPES = {
  html: "text/html", css: "text/css", js: "text/javascript", mjs: "text/javascript", json: "application/json",
  webmanifest: "application/manifest+json", wasm: "application/wasm", svg: "image/svg+xml", png: "image/png",
  ttf: "font/ttf", mp3: "audio/mpeg", txt: "text/plain", bin: "application/octet-stream",
};
const TEXT = new Set(["html", "css", "js", "mjs", "json", "webmanifest", "wasm", "bin", "svg", "ttf", "txt"]);
const HASHED = /\.[0-9a-f]{16}\.[A-Za-z0-9]+$/;
const YEAR = "public, max-age=31536000, immutable";

const level1 = JSON.parse(readFileSync(path.join(L.root, "content/questions.json"), "utf8")).find((q) => q.level === 1);

// The files a visitor may ask for: everything but the hosts' own files and the compressed forms,
// which are sent in place of the file they stand beside.
function served(dir, prefix = "") {
  return readdirSync(path.join(dir, prefix)).flatMap((n) => {
    const rel = prefix ? `${prefix}/${n}` : n;
    if (statSync(path.join(dir, rel)).isDirectory()) return served(dir, rel);
    return n === ".htaccess" || n === "_headers" || /\.(gz|br)$/.test(n) ? [] : [rel];
  });
}

// Requests that take the reply as it comes: no decompression, every header as sent.
function client(origin, ca) {
  if (origin.startsWith("https:")) {
    // A server may end a connection after so many requests (nginx: 1000); the next goes on a new one.
    let session = null;
    const open = () => {
      if (!session || session.closed || session.destroyed) {
        session = http2.connect(origin, { ca });
        session.on("error", () => {});
        session.on("goaway", () => { session = null; });
      }
      return session;
    };
    const once = (p, headers) => new Promise((resolve, reject) => {
      const req = open().request({ ":path": p, ...headers });
      const chunks = [];
      let head;
      req.on("response", (h) => { head = h; });
      req.on("data", (c) => chunks.push(c));
      req.on("end", () => resolve({ status: head[":status"], headers: head, body: Buffer.concat(chunks) }));
      req.on("error", reject);
      req.end();
    });
    const get = async (p, headers = {}) => {
      try {
        return await once(p, headers);
      } catch (e) {
        if (e.code !== "ERR_HTTP2_STREAM_ERROR" && e.code !== "ERR_HTTP2_GOAWAY_SESSION") throw e;
        session = null;
        return once(p, headers);
      }
    };
    const protocol = () => new Promise((resolve) => {
      const s = open();
      if (s.alpnProtocol) resolve(s.alpnProtocol);
      else s.once("connect", () => resolve(s.alpnProtocol));
    });
    return { get, protocol, close: () => session?.close() };
  }
  const agent = new http.Agent({ keepAlive: true, maxSockets: 8 });
  const get = (p, headers = {}) => new Promise((resolve, reject) => {
    const req = http.get(origin + p, { agent, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
  });
  return { get, protocol: async () => "http/1.1", close: () => agent.destroy() };
}

const decode = { gzip: zlib.gunzipSync, br: zlib.brotliDecompressSync };
const mediaType = (h) => String(h["content-type"] || "").split(";")[0].trim();

// Each file in each form a browser may ask for, checked against the file in the site.
async function checkFile(get, site, rel, problems) {
  const ext = rel.split(".").pop();
  const type = TYPES[ext];
  if (!type) {
    problems.push(`${rel}: the site holds a .${ext} file, which the hosts' types do not name`);
    return;
  }
  const original = readFileSync(path.join(site, rel));
  const forms = existsSync(path.join(site, rel + ".gz")) || existsSync(path.join(site, rel + ".br"));
  const url = rel === "index.html" ? "/" : "/" + rel;
  const cache = HASHED.test(rel) ? YEAR : "no-cache";
  const tags = new Map();
  for (const asked of ["identity", "gzip", "br"]) {
    const ae = asked === "identity" ? {} : { "accept-encoding": asked };
    const say = (what) => problems.push(`${url} (${asked}): ${what}`);
    const r = await get(url, ae);
    if (r.status !== 200) { say(`status ${r.status}`); continue; }
    if (mediaType(r.headers) !== type) say(`Content-Type ${r.headers["content-type"]}, not ${type}`);
    const coding = r.headers["content-encoding"] || "identity";
    // A file with compressed forms comes in the one asked for; one without may be compressed by
    // the host itself, or not.
    const wanted = !TEXT.has(ext) ? ["identity"] : forms ? [asked] : [asked, "identity"];
    if (!wanted.includes(coding)) say(`Content-Encoding ${coding}, not ${wanted.join(" or ")}`);
    let body = r.body;
    try {
      if (coding !== "identity") body = decode[coding](body);
    } catch (e) { say(`its ${coding} does not decode: ${e.message}`); }
    if (!body.equals(original)) say(`the body (${coding}) is not the file`);
    // Each form says it is one of several, or a cache in between hands one to every browser.
    if ((forms || coding !== "identity") && !/accept-encoding/i.test(r.headers.vary || "")) {
      say(`Vary ${r.headers.vary}, not Accept-Encoding`);
    }
    if (r.headers["content-language"]) say(`Content-Language ${r.headers["content-language"]}`);
    if (r.headers["cache-control"] !== cache) say(`Cache-Control ${r.headers["cache-control"]}, not ${cache}`);
    const etag = r.headers.etag, modified = r.headers["last-modified"];
    if (!etag || !modified) { say(`ETag ${etag}, Last-Modified ${modified}`); continue; }
    if (tags.has(etag) && tags.get(etag) !== coding) say(`the same ETag as its ${tags.get(etag)} form`);
    tags.set(etag, coding);
    // The browser's copy is current: 304, with the validators and the cache rule again.
    for (const cond of [{ "if-none-match": etag }, { "if-modified-since": modified }]) {
      const c = await get(url, { ...ae, ...cond });
      const which = Object.keys(cond)[0];
      if (c.status !== 304) say(`${which}: status ${c.status}, not 304`);
      else if (c.headers["cache-control"] !== cache) say(`${which}: 304 with Cache-Control ${c.headers["cache-control"]}`);
      else if (c.body.length) say(`${which}: 304 with a body`);
    }
    // Another version: sent whole.
    const stale = await get(url, { ...ae, "if-none-match": '"not-this-one"' });
    if (stale.status !== 200) say(`a stale If-None-Match: status ${stale.status}, not 200`);
  }
}

// Keeps the page's own registration of its service worker where the test can wait on it.
function keepRegistration() {
  const register = ServiceWorkerContainer.prototype.register;
  ServiceWorkerContainer.prototype.register = function (...args) {
    return (window.__registration = register.apply(this, args));
  };
}

// Waits until the service worker controls the page, which it does once it has cached every file,
// or until its install fails (one file it cannot fetch is enough).
async function controlled(page) {
  await page.waitForFunction(() => !!window.__registration, null, { timeout: 20000 });
  return page.evaluate(() => new Promise((resolve) => {
    const sw = navigator.serviceWorker;
    if (sw.controller) return resolve("controls the page");
    sw.addEventListener("controllerchange", () => resolve("controls the page"), { once: true });
    const watch = (worker) => worker?.addEventListener("statechange", () => {
      if (worker.state === "redundant") resolve("failed to install");
    });
    window.__registration.then((reg) => {
      if (!reg.installing && !reg.waiting && !reg.active) resolve("failed to install");
      watch(reg.installing || reg.waiting);
      reg.addEventListener("updatefound", () => watch(reg.installing));
    }, (e) => resolve("was not registered: " + e.message));
  }));
}

test("every text file of the site of a kilobyte or more has a gzip and a Brotli form beside it", () => {
  const files = served(L.site).filter((f) => TEXT.has(f.split(".").pop()));
  assert.ok(files.length > 10, `${files}`);
  for (const f of files) {
    const original = readFileSync(path.join(L.site, f));
    if (original.length < 1024) continue;
    for (const [suffix, unpack] of [[".gz", decode.gzip], [".br", decode.br]]) {
      const form = path.join(L.site, f + suffix);
      assert.ok(existsSync(form), `${f} has no ${suffix}`);
      assert.ok(unpack(readFileSync(form)).equals(original), `${f}${suffix} is not ${f}`);
    }
  }
});

// The _headers file of Netlify and Cloudflare Pages, read as they read it: a rule is a path
// pattern (* matches anything, / included; :name one segment) and its headers, and where several
// rules match a file their values of one header are joined.
function headersFor(rules, url) {
  const out = {};
  for (const { pattern, headers } of rules) {
    const re = new RegExp("^" + pattern.split(/(\*|:[A-Za-z]\w*)/).map((part) =>
      part === "*" ? ".*" : part.startsWith(":") ? "[^/]+" : part.replace(/[.+?^${}()|[\]\\]/g, "\\$&")).join("") + "$");
    if (!re.test(url)) continue;
    for (const [name, value] of headers) out[name] = out[name] ? `${out[name]}, ${value}` : value;
  }
  return out;
}

test("the site's _headers keeps each hashed file a year and lets every other be revalidated", () => {
  const rules = [];
  for (const line of readFileSync(path.join(L.site, "_headers"), "utf8").split("\n")) {
    if (!line.trim() || line.trim().startsWith("#")) continue;
    if (!/^\s/.test(line)) rules.push({ pattern: line.trim(), headers: [] });
    else {
      const header = line.trim(), colon = header.indexOf(":");
      rules.at(-1).headers.push([header.slice(0, colon).trim().toLowerCase(), header.slice(colon + 1).trim()]);
    }
  }
  // Cloudflare reads a hundred rules and one * in each.
  assert.ok(rules.length > 5 && rules.length <= 100, `${rules.length} rules`);
  for (const r of rules) assert.ok((r.pattern.match(/\*/g) || []).length <= 1, r.pattern);
  const problems = [];
  for (const rel of ["", ...served(L.site)]) {
    const got = headersFor(rules, "/" + rel)["cache-control"];
    const named = ["", "index.html", "sw.js", "manifest.webmanifest"].includes(rel) || rel.startsWith("icons/");
    if (HASHED.test(rel) ? got !== YEAR : named ? got !== "no-cache" : got !== undefined && got !== "no-cache") {
      problems.push(`/${rel}: ${got}`);
    }
  }
  assert.deepEqual(problems, []);
});

let dir, tls, site, browser;
before(async () => {
  dir = mkdtempSync(path.join(os.tmpdir(), "tanyora-hosting-"));
  chmodSync(dir, 0o755);
  tls = H.certificate(dir);
  site = H.siteCopy(dir);
  // A text file with no compressed form beside it, as a tiny one has: a host that compresses it
  // itself must still answer its revalidation (Apache's mod_deflate changes its ETag, so the
  // browser's tag never matches).
  writeFileSync(path.join(site, "formless.js"), `// ${randomBytes(1536).toString("base64")}\n`);
  // Chromium takes this run's certificate as it would a real one: the service worker registers.
  browser = await L.launch({ args: [`--ignore-certificate-errors-spki-list=${tls.spki}`] });
});
after(async () => {
  await browser?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

// Those whose file has a plain-HTTP server of its own that sends visitors on (Caddy's does so
// without one: its test turns that off, to keep off port 80).
const HOSTS = [["nginx", H.nginx, true], ["apache", H.apache, true], ["caddy", H.caddy, false], ["serve.py", H.servePy, false]];
// TANYORA_HOSTS=nginx,caddy runs those alone.
const only = process.env.TANYORA_HOSTS?.split(",");
for (const [name, start, redirects] of HOSTS.filter(([n]) => !only || only.includes(n))) {
  describe(name, () => {
    let host;
    before(async () => {
      const own = path.join(dir, name);
      mkdirSync(own);
      host = await start(own, site, tls);
    });
    after(async () => { await host?.stop(); });

    test("every file with its type, the coding asked for, its cache rule, and 304 when current", async () => {
      const c = client(host.origin, tls.pem);
      try {
        const files = served(site);
        assert.ok(files.includes("sw.js") && files.includes("manifest.webmanifest") &&
          files.some((f) => /^core\.[0-9a-f]{16}\.wasm$/.test(f)), `not the built site: ${files}`);
        const problems = [];
        const queue = [...files];
        await Promise.all(Array.from({ length: 8 }, async () => {
          while (queue.length) await checkFile(c.get, site, queue.shift(), problems);
        }));
        const missing = await c.get("/no-such-file.js");
        if (missing.status !== 404) problems.push(`a missing file: status ${missing.status}, not 404`);
        assert.deepEqual(problems, []);
        if (host.origin.startsWith("https:")) assert.equal(await c.protocol(), "h2");
      } finally {
        c.close();
      }
    });

    if (redirects) {
      test("plain HTTP is sent on to HTTPS", async () => {
        const c = client(host.redirect);
        const r = await c.get("/index.html");
        c.close();
        assert.equal(r.status, 301);
        assert.match(r.headers.location, /^https:\/\/[^/]+\/index\.html$/);
      });
    }

    test("in Chromium the game plays from the title to a right answer, and again offline", async () => {
      const context = await browser.newContext({ ...L.phone });
      await context.addInitScript(keepRegistration);
      try {
        const page = await context.newPage();
        const errors = [];
        page.on("pageerror", (e) => errors.push(String(e)));
        page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
        await page.goto(host.origin + "/");
        await L.ready(page);
        if (host.origin.startsWith("https:")) {
          assert.equal(await page.evaluate(() => performance.getEntriesByType("navigation")[0].nextHopProtocol), "h2");
        }
        await L.waitFrames(page, 3);
        await L.tapObject(page, "oplay");
        await L.tapObject(page, "olv");
        assert.equal((await L.state(page)).screen, "rm1");
        await L.cmd(page, "frames 400");  // the question types itself out
        await L.typeByTaps(page, level1.rows[0].text);
        await L.tapObject(page, "ocek");
        await L.cmd(page, "frames 99");
        assert.equal((await L.state(page)).y1, 1, "the first row is uncovered");
        await L.shot(page, `host-${name}-answered`);

        assert.equal(await controlled(page), "controls the page", "the service worker");
        await context.setOffline(true);
        await page.reload();
        await L.ready(page);
        await L.cmd(page, "goto rm1");
        await L.waitFrames(page, 3);
        await L.typeByTaps(page, "A");
        assert.equal((await L.state(page)).text, "A");
        await L.shot(page, `host-${name}-offline`);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  });
}
