// tanyora-soak: what the core costs over a long run. Prints one JSON object: how fast the whole
// game plays headless against real time, and memory after four hours of the title and of play
// beside the same after their first ten minutes. Run by `make bench` (bench/native.py).
// usage: tanyora-soak WHOLE_GAME_SCRIPT
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "content/content.h"
#include "platform/headless/sim.h"
#include "state/game_state.h"

namespace {

using tanyora::headless::Sim;
constexpr long kTenMinutes = 10 * 60 * 30;
constexpr long kFourHours = 4 * 60 * 60 * 30;

struct Memory {
  double rss = 0;   // bytes resident
  double heap = 0;  // bytes the allocator has handed out
};

Memory memory() {
  Memory m;
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  m.rss = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
  m.heap = static_cast<double>(mallinfo2().uordblks);
  return m;
}

// Plays level after level by their display texts, back to level 1 after the last, until the game
// has run `until` frames.
void play_until(Sim& sim, long until) {
  while (sim.world().frame_number() < until) {
    sim.run("ad skip");  // the play screen's end may have brought an interstitial: the player closes it
    double skor = sim.state().level;
    if (skor > 85) sim.run("level 1");
    skor = sim.state().level;
    sim.run("goto rm1");
    sim.cmd().frames(1);
    int level = static_cast<int>(skor);
    if (level % 5 == 0) {
      sim.cmd().tap(180, 84);
      sim.cmd().frames(95);
      for (const auto& q : tanyora::content::bonus_set(level)->questions) {
        sim.cmd().type(std::string(q.tiers.front().first));
        sim.run("submit");
      }
      sim.run("submit");
      sim.cmd().frames(250);
    } else {
      sim.cmd().frames(185);
      for (const auto& row : tanyora::content::question_record(level)->rows) {
        sim.cmd().type(std::string(row.text));
        sim.run("submit");
        sim.cmd().frames(100);
      }
      sim.cmd().frames(90);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tanyora-soak WHOLE_GAME_SCRIPT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream script;
  script << in.rdbuf();

  // The whole game, as fast as the core plays it.
  long frames = 0;
  double seconds = 0;
  {
    Sim sim;
    std::ostringstream out;
    auto t0 = std::chrono::steady_clock::now();
    sim.run_script(script, out);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    frames = sim.world().frame_number();
  }

  // Four hours on the title: it asks for the banner every frame.
  Memory title_start, title_end;
  {
    Sim sim;
    sim.cmd().frames(kTenMinutes);
    title_start = memory();
    sim.cmd().frames(kFourHours - kTenMinutes);
    title_end = memory();
  }
  // Four hours of play, level after level.
  Memory play_start, play_end;
  {
    Sim sim;
    play_until(sim, kTenMinutes);
    play_start = memory();
    play_until(sim, kFourHours);
    play_end = memory();
  }
  std::printf(
      "{\"whole_game\": {\"frames\": %ld, \"seconds\": %.4f},"
      " \"title\": {\"rss_start\": %.0f, \"rss_end\": %.0f, \"heap_start\": %.0f, \"heap_end\": %.0f},"
      " \"play\": {\"rss_start\": %.0f, \"rss_end\": %.0f, \"heap_start\": %.0f, \"heap_end\": %.0f}}\n",
      frames, seconds, title_start.rss, title_end.rss, title_start.heap, title_end.heap, play_start.rss,
      play_end.rss, play_start.heap, play_end.heap);
  return 0;
}
