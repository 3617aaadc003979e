// Debian's nginx, Apache and Caddy, each run from a copy of its stock configuration with the
// repository's file for it (deploy/) over a copy of the built site, on free local ports and as a
// process of the test, never a system service; and serve.py beside them. The deploy files are used
// as they stand, with only their names of the site's folder, the certificate and the ports
// replaced: each replacement must find what it replaces.
import { execFileSync, spawn } from "node:child_process";
import { createHash, X509Certificate } from "node:crypto";
import { chmodSync, cpSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, symlinkSync,
  writeFileSync } from "node:fs";
import { connect } from "node:net";
import path from "node:path";
import * as L from "../browser/lib.js";

const deploy = path.join(L.root, "deploy");

// A deploy file with its placeholders replaced; a placeholder that is not there fails the test, so
// a change to the file cannot leave the test serving something else.
export function fromDeploy(name, replacements) {
  let text = readFileSync(path.join(deploy, name), "utf8");
  for (const [from, to] of replacements) {
    if (!text.includes(from)) throw new Error(`deploy/${name} no longer holds '${from}'`);
    text = text.split(from).join(to);
  }
  return text;
}

function replaced(text, replacements, what) {
  for (const [from, to] of replacements) {
    if (!text.includes(from)) throw new Error(`${what} no longer holds '${from}'`);
    text = text.split(from).join(to);
  }
  return text;
}

// A self-signed certificate for 127.0.0.1 and localhost, made for this run.
export function certificate(dir) {
  const cert = path.join(dir, "cert.pem"), key = path.join(dir, "key.pem");
  execFileSync("openssl", ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
    "-nodes", "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
    "-keyout", key, "-out", cert], { stdio: ["ignore", "ignore", "pipe"] });
  const pem = readFileSync(cert, "utf8");
  const spki = new X509Certificate(pem).publicKey.export({ type: "spki", format: "der" });
  // What Chromium is told to accept (--ignore-certificate-errors-spki-list): this key only.
  return { cert, key, pem, spki: createHash("sha256").update(spki).digest("base64") };
}

// The site copied where the servers' own users can read it (Debian's run their workers as www-data).
export function siteCopy(dir) {
  const www = path.join(dir, "www");
  cpSync(L.site, www, { recursive: true, preserveTimestamps: true });
  const open = (d) => {
    chmodSync(d, 0o755);
    for (const e of readdirSync(d, { withFileTypes: true })) {
      if (e.isDirectory()) open(path.join(d, e.name));
      else chmodSync(path.join(d, e.name), 0o644);
    }
  };
  open(www);
  return www;
}

function waitForPort(port, proc, name, log) {
  return new Promise((resolve, reject) => {
    const deadline = Date.now() + 15000;
    let exited = null;
    proc.once("exit", (code) => { exited = code; });
    const attempt = () => {
      if (exited !== null) {
        reject(new Error(`${name} exited with ${exited}:\n${log()}`));
        return;
      }
      const s = connect(port, "127.0.0.1");
      s.once("connect", () => { s.destroy(); resolve(); });
      s.once("error", () => {
        s.destroy();
        if (Date.now() > deadline) reject(new Error(`${name} did not listen on ${port}:\n${log()}`));
        else setTimeout(attempt, 50);
      });
    };
    attempt();
  });
}

function run(name, cmd, args, { env = {}, ports, logs = [] }) {
  const out = [];
  const proc = spawn(cmd, args, { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "pipe"] });
  proc.stdout.on("data", (d) => out.push(String(d)));
  proc.stderr.on("data", (d) => out.push(String(d)));
  const log = () => out.join("") + logs.filter(existsSync).map((f) => `--- ${f}\n` + readFileSync(f, "utf8")).join("");
  const exit = new Promise((r) => proc.once("exit", r));
  const stop = async () => {
    if (proc.exitCode === null && proc.signalCode === null) proc.kill("SIGTERM");
    await exit;
  };
  process.once("exit", () => proc.kill("SIGKILL"));
  return { proc, log, stop, ready: Promise.all(ports.map((p) => waitForPort(p, proc, name, log))) };
}

const root = process.getuid?.() === 0;

export async function nginx(dir, site, tls) {
  const [https, http] = [await L.freePort(), await L.freePort()];
  const conf = path.join(dir, "nginx");
  cpSync("/etc/nginx", conf, { recursive: true });
  for (const d of ["log", "body", "proxy", "fastcgi", "uwsgi", "scgi"]) mkdirSync(path.join(dir, d));
  rmSync(path.join(conf, "sites-enabled"), { recursive: true });
  mkdirSync(path.join(conf, "sites-enabled"));
  writeFileSync(path.join(conf, "sites-enabled/tanyora"), fromDeploy("nginx.conf", [
    ["listen 80;", `listen 127.0.0.1:${http};`],
    ["listen [::]:80;\n", ""],
    ["listen 443 ssl http2;", `listen 127.0.0.1:${https} ssl http2;`],
    ["listen [::]:443 ssl http2;\n", ""],
    ["/etc/ssl/tanyora/fullchain.pem", tls.cert],
    ["/etc/ssl/tanyora/privkey.pem", tls.key],
    ["/var/www/tanyora", site],
  ]));
  // Debian's nginx.conf, pointed at this copy and at folders of the test.
  const main = path.join(conf, "nginx.conf");
  writeFileSync(main, replaced(readFileSync(main, "utf8"), [
    ["/etc/nginx/", conf + "/"],
    ["pid /run/nginx.pid;", `pid ${dir}/nginx.pid;`],
    ["/var/log/nginx/", `${dir}/log/`],
    ...(root ? [] : [["user www-data;", ""]]),
  ], "Debian's nginx.conf"));
  writeFileSync(path.join(conf, "conf.d/test-folders.conf"), ["body", "proxy", "fastcgi", "uwsgi", "scgi"]
    .map((d) => `${d === "body" ? "client_body" : d}_temp_path ${dir}/${d};\n`).join(""));
  const server = run("nginx", "/usr/sbin/nginx", ["-e", `${dir}/log/error.log`, "-c", main, "-g", "daemon off;"],
    { ports: [https, http], logs: [`${dir}/log/error.log`] });
  await server.ready;
  return { name: "nginx", origin: `https://127.0.0.1:${https}`, redirect: `http://127.0.0.1:${http}`, ...server };
}

export async function apache(dir, site, tls) {
  const [https, http] = [await L.freePort(), await L.freePort()];
  const conf = path.join(dir, "apache2");
  cpSync("/etc/apache2", conf, { recursive: true, verbatimSymlinks: true });
  for (const d of ["log", "run", "lock"]) mkdirSync(path.join(dir, d));
  writeFileSync(path.join(conf, "ports.conf"), `Listen 127.0.0.1:${http}\nListen 127.0.0.1:${https}\n`);
  rmSync(path.join(conf, "sites-enabled"), { recursive: true });
  mkdirSync(path.join(conf, "sites-enabled"));
  // What the deploy file's first lines tell a Debian admin to run: a2enmod ssl http2 headers rewrite.
  for (const m of ["ssl.load", "ssl.conf", "socache_shmcb.load", "http2.load", "http2.conf", "headers.load",
    "rewrite.load"]) {
    if (!existsSync(path.join(conf, "mods-enabled", m))) symlinkSync(`../mods-available/${m}`, path.join(conf, "mods-enabled", m));
  }
  writeFileSync(path.join(conf, "sites-enabled/tanyora.conf"), fromDeploy("apache.conf", [
    ["<VirtualHost *:80>", `<VirtualHost *:${http}>`],
    ["<VirtualHost *:443>", `<VirtualHost *:${https}>`],
    ["/etc/ssl/tanyora/fullchain.pem", tls.cert],
    ["/etc/ssl/tanyora/privkey.pem", tls.key],
    ["/var/www/tanyora", site],
  ]));
  const env = {
    APACHE_RUN_USER: "www-data", APACHE_RUN_GROUP: "www-data", APACHE_PID_FILE: `${dir}/run/apache2.pid`,
    APACHE_RUN_DIR: `${dir}/run`, APACHE_LOCK_DIR: `${dir}/lock`, APACHE_LOG_DIR: `${dir}/log`, LANG: "C",
  };
  const server = run("apache2", "/usr/sbin/apache2", ["-d", conf, "-f", path.join(conf, "apache2.conf"), "-DFOREGROUND"],
    { env, ports: [https, http], logs: [`${dir}/log/error.log`] });
  await server.ready;
  return { name: "apache", origin: `https://127.0.0.1:${https}`, redirect: `http://127.0.0.1:${http}`, ...server };
}

export async function caddy(dir, site, tls) {
  const https = await L.freePort();
  // No admin endpoint, no listener on port 80 for redirects, and its state in the test's folder.
  const file = path.join(dir, "Caddyfile");
  writeFileSync(file, "{\n\tadmin off\n\tauto_https disable_redirects\n\tstorage file_system " + dir + "/data\n}\n" +
    fromDeploy("Caddyfile", [
      ["tanyora.example {", `https://127.0.0.1:${https} {\n\ttls ${tls.cert} ${tls.key}`],
      ["/var/www/tanyora", site],
    ]));
  const env = { HOME: dir, XDG_DATA_HOME: `${dir}/data`, XDG_CONFIG_HOME: `${dir}/config` };
  const server = run("caddy", "/usr/bin/caddy", ["run", "--adapter", "caddyfile", "--config", file], { env, ports: [https] });
  await server.ready;
  return { name: "caddy", origin: `https://127.0.0.1:${https}`, ...server };
}

// make serve's own server, over plain HTTP: browsers treat localhost as secure.
export async function servePy(dir, site) {
  const port = await L.freePort();
  const server = run("serve.py", "/usr/bin/python3", [path.join(L.root, "platform/web/serve.py"), "--quiet",
    "--host", "127.0.0.1", "--port", String(port), site], { ports: [port] });
  await server.ready;
  return { name: "serve.py", origin: `http://127.0.0.1:${port}`, ...server };
}
