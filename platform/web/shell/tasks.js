// Work cut into short tasks, one piece a task, so that a touch or a frame is never kept waiting
// behind a long one. A message to the page's own channel is a task of its own that runs at once,
// where a chain of timeouts would wait 4 ms a link after the first few.
const channel = typeof MessageChannel === "function" ? new MessageChannel() : null;
const queue = [];
if (channel) channel.port1.onmessage = () => queue.shift()();

// fn() in a task of its own, after the tasks already waiting.
export function nextTask(fn) {
  if (!channel) {
    setTimeout(fn, 0);
    return;
  }
  queue.push(fn);
  channel.port2.postMessage(0);
}

// A promise kept in a task of its own.
export const task = () => new Promise((resolve) => nextTask(resolve));
