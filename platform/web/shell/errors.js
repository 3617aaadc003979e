// Every error the page meets, kept for the tests of engines whose console a driver cannot read.
// The start imports this first, so it listens before the other modules run.
const errors = [];
window.tanyoraErrors = errors;
addEventListener("error", (e) => errors.push(e.message || `cannot load ${e.target && (e.target.src || e.target.href)}`), true);
addEventListener("unhandledrejection", (e) => errors.push(String(e.reason)));
const consoleError = console.error.bind(console);
console.error = (...args) => { errors.push(args.map(String).join(" ")); consoleError(...args); };
