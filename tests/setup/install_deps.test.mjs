// scripts/install-deps where it cannot or must not install: it looks for each tool itself, lists
// what is missing with the package on each system, and fails with its own message, never a
// shell's. Each case runs it with a PATH of this machine's commands less the ones the case hides,
// for the browser group, which make setup-test installs first.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const script = path.join(root, "scripts/install-deps");
const ALL = ["native", "clang", "art", "web", "browser", "engines", "hosting", "sdl", "bench", "fuzz", "format"];
let work;

before(() => { work = mkdtempSync(path.join(os.tmpdir(), "tanyora-deps-")); });
after(() => rmSync(work, { recursive: true, force: true }));

// A folder of links to every command on this machine's PATH but the hidden ones.
function pathWithout(hidden, extra = {}) {
  const bin = mkdtempSync(path.join(work, "bin-"));
  for (const [name, body] of Object.entries(extra)) writeFileSync(path.join(bin, name), body, { mode: 0o755 });
  for (const dir of process.env.PATH.split(":").concat(["/usr/sbin", "/sbin"])) {
    if (!existsSync(dir)) continue;
    for (const name of readdirSync(dir)) {
      const link = path.join(bin, name);
      if (!hidden.includes(name) && !existsSync(link)) symlinkSync(path.join(dir, name), link);
    }
  }
  return bin;
}

function run(args, env) {
  const r = spawnSync("/bin/bash", [script, ...args], { env, encoding: "utf8" });
  return { code: r.status, out: r.stdout, err: r.stderr };
}

// A row of the list: what was not found, then the Debian, Fedora, Arch and Homebrew packages
// (a column given as null is any name).
const literal = (s) => (s === null ? "\\S.*" : s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&"));
const row = (...columns) => new RegExp(`^ +${columns.map(literal).join(" +")}$`, "m");

// The marks of a shell that stopped on its own error rather than the script's message.
function noCrash(r) {
  assert.doesNotMatch(r.err, /command not found|unbound variable|syntax error|line \d+:/, r.err);
}

const noApt = ["apt-get", "dpkg", "dpkg-query"];

test("without apt-get a missing tool is listed with its package on each system, and the script fails", () => {
  const r = run(["browser"], { PATH: pathWithout([...noApt, "chromium", "npm"]) });
  noCrash(r);
  assert.equal(r.code, 1, r.err);
  assert.match(r.err, /no apt-get on this system/);
  assert.match(r.err, row("chromium", "chromium", "chromium", "chromium", "--cask chromium"));
  assert.match(r.err, row("npm", "npm", "npm", "npm", "node"));
  // What is there is not listed.
  assert.doesNotMatch(r.err, /^ +node /m);
});

test("without apt-get and with every tool there, it passes and says nothing", () => {
  const r = run(["browser"], { PATH: pathWithout(noApt) });
  noCrash(r);
  assert.equal(r.code, 0, r.err);
  assert.equal(r.err + r.out, "");
});

test("TANYORA_NO_INSTALL=1 never calls apt-get, even where it is there", () => {
  const called = path.join(work, "apt-get-called");
  const fake = `#!/bin/sh\ntouch ${called}\nexit 1\n`;
  const r = run(["browser"], { PATH: pathWithout(["npm", "apt-get"], { "apt-get": fake }), TANYORA_NO_INSTALL: "1" });
  noCrash(r);
  assert.equal(r.code, 1, r.err);
  assert.match(r.err, /TANYORA_NO_INSTALL=1/);
  assert.match(r.err, row("npm", "npm", "npm", "npm", "node"));
  assert.equal(existsSync(called), false, "apt-get was run");
});

test("with no command at all on PATH it still lists what is missing, in its own words", () => {
  const r = run(ALL, { PATH: path.join(work, "nothing") });
  noCrash(r);
  // 2 would be a package of a group with no check or no names elsewhere.
  assert.equal(r.code, 1, r.err);
  for (const [what, debian] of [["cmake", "cmake"], ["g++", "g++"], ["<gtest/gtest.h>", "libgtest-dev"],
    ["chromium", "chromium"], ["pkg-config sdl2", "libsdl2-dev"], ["openssl", "openssl"]]) {
    assert.match(r.err, row(what, debian, null, null, null), r.err);
  }
});

// The nodejs of nodesource bundles npm (and conflicts with Debian's); Debian's only suggests it.
test("npm is installed when there is no npm command, and not when another package brings one", () => {
  const without = run(["--dry-run", "browser"], { PATH: pathWithout(["npm"]) });
  noCrash(without);
  assert.equal(without.code, 0, without.err);
  assert.match(without.out, /^would install: (.* )?npm( |$)/m);
  const withNpm = run(["--dry-run", "browser"], { PATH: pathWithout([], { npm: "#!/bin/sh\nexit 0\n" }) });
  assert.equal(withNpm.code, 0, withNpm.err);
  assert.doesNotMatch(withNpm.out, /^would install: (.* )?npm( |$)/m);
});
