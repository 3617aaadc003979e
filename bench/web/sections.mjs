// Each web benchmark writes its own marked section of docs/PERFORMANCE.md
// (<!-- NAME:begin --> ... <!-- NAME:end -->), so benchmarks that write other sections never clash.
import { existsSync, readFileSync, writeFileSync } from "node:fs";

export function writeSection(file, name, body) {
  const begin = `<!-- ${name}:begin -->`, end = `<!-- ${name}:end -->`;
  const text = existsSync(file) ? readFileSync(file, "utf8") : "# Performance of the web build\n";
  const block = `${begin}\n${body.trim()}\n${end}`;
  const a = text.indexOf(begin), b = text.indexOf(end);
  const out = a >= 0 && b > a ? text.slice(0, a) + block + text.slice(b + end.length) : text.trimEnd() + "\n\n" + block + "\n";
  writeFileSync(file, out);
}
