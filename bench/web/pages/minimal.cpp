// The reference page of the web benchmarks: the least an Emscripten page can be, a core that clears
// a canvas once it has started, so that the game's first frame is measured against what any
// Emscripten build costs to fetch, compile and start on the same server in the same run.
#include <emscripten.h>

EM_JS(void, clear_canvas, (), {
  const c = document.getElementById("screen");
  const g = c.getContext("2d");
  g.fillStyle = "#120726";
  g.fillRect(0, 0, c.width, c.height);
  performance.mark("minimal-first-frame");
});

int main() {
  clear_canvas();
  return 0;
}
