// Game time at a steady 30 frames per second whatever the display's refresh rate: each animation
// frame asks how many game frames are due since the start, so rounding never drifts. After a long
// gap (a hidden tab, a stalled device) only a few frames are caught up; the rest are let go, so the
// game never fast-forwards through seconds the player did not see.
export class Pacer {
  constructor(fps = 30, maxCatchUp = 4) {
    this.fps = fps;
    this.maxCatchUp = maxCatchUp;
    this.start = null;
    this.done = 0;
  }

  // Game frames to run at time now (milliseconds).
  due(now) {
    if (this.start === null) {
      this.start = now;
      this.done = 0;
    }
    const total = Math.floor(((now - this.start) * this.fps) / 1000 + 1e-9) + 1;  // frame 0 at start
    let run = total - this.done;
    if (run > this.maxCatchUp) {
      // Forget the frames beyond the catch-up: as if the clock had started later.
      this.start += ((run - this.maxCatchUp) * 1000) / this.fps;
      run = this.maxCatchUp;
    }
    if (run < 0) run = 0;
    this.done += run;
    return run;
  }
}
