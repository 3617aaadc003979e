// The live region: says, politely, what a seeing player sees happen (the core words it, in the
// screen mirror's reading of each screen).
import { $ } from "./page.js";

const region = $("live");

// A new paragraph each time, so that the same words said twice (two misses) are said twice.
export function say(sentences) {
  if (!sentences.length) return;
  const p = document.createElement("p");
  p.textContent = sentences.join(" ");
  region.replaceChildren(p);
}
