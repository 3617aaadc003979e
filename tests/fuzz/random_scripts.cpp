// tanyora-fuzz-scripts: random scripts in tanyora-sim's command language, played on fresh games in
// memory, with the game's invariants held after every frame:
//   - the answer line is never longer than 41 characters (a 41st shows for one frame before it goes);
//   - skor is never below 1, nor below the lowest level the script set;
//   - the instances, apart from the self-renewing decorations, stay under kMostInstances;
//   - every print is JSON with no null in it; every refused line is a ScriptError;
//   - and nothing crashes (the sanitizer build turns undefined behaviour into a crash).
// The scripts are made as they play: each command is drawn from what is on screen (taps at the
// instances there, the level's own answers), so they reach every screen, solve levels and play
// bonus rounds, and one seed always makes the same script.
//
// usage: tanyora-fuzz-scripts [--seed S] [--frames N] [--only K] [--keep FILE]
//   --seed S    the run's seed (default 1); script k of the run has seed S * 1000003 + k
//   --frames N  stop after the script that passes N frames in all (default 30000)
//   --only K    play only the script of seed K (to look again at one that failed)
//   --keep FILE the script being played, its seed first, line by line, so a crash leaves it behind
//               (otherwise each script's seed is printed as it starts)
// A broken invariant prints the script's seed and the whole script, and exits 1.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "content/content.h"
#include "engine/real.h"
#include "platform/headless/sim.h"
#include "round/round.h"
#include "screens/decor.h"
#include "state/names.h"

namespace tanyora {
namespace {

// The record of a level in the tables (the lookups' records hold no list of forms to pick from).
template <class Record>
const Record* of_level(const std::vector<Record>& records, double level) {
  for (const Record& r : records)
    if (tanyora::real::eq(r.level, level)) return &r;
  return nullptr;
}

// A play screen holds about 40 (keyboard, pointer, round, rows, clock, help); each submit adds an
// answer check for 100 frames and a wrong answer a falling mark. Far above what play reaches, far
// below what a leak reaches in a few thousand frames.
constexpr size_t kMostInstances = 200;
constexpr size_t kLongestLine = 41;

struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string fmt(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

bool has_null(const nlohmann::json& j) {
  if (j.is_null()) return true;
  if (j.is_structured())
    for (const auto& v : j)
      if (has_null(v)) return true;
  return false;
}

class Run {
 public:
  Run(uint64_t seed, std::ofstream* keep) : rng_(seed), keep_(keep), driver_(*this) {
    sim_.platform().system.quiet = true;
  }

  // Plays the script to its end or until the game ends; returns the frames it ran.
  long play() {
    int commands = std::uniform_int_distribution<int>(40, 700)(rng_);
    for (int i = 0; i < commands && !sim_.world().ended(); ++i) {
      device_event();
      std::string line = next_line();
      say(line);
      std::string out;
      try {
        commander_.run_line(line, out);
      } catch (const frontend::ScriptError&) {
        // A refused line is fine; any other exception escapes and is a fault.
      }
      check_prints(out);
      if (line.rfind("level ", 0) == 0) {
        floor_ = std::min(floor_, sim_.state().level);
        last_skor_ = sim_.state().level;
      }
    }
    return frames_;
  }

  const std::vector<std::string>& script() const { return script_; }

  // What the runs reached, for the summary: a fuzz run that never leaves the title proves little.
  struct Reach {
    std::set<std::string> screens;
    long won = 0;           // frames in which skor rose by one through play
    long solved = 0;        // boards uncovered row by row (the solved badge appeared)
    long bonus_passed = 0;  // bonus rounds passed (the pass badge appeared)
    size_t most_instances = 0;
  };
  static Reach& reach() {
    static Reach r;
    return r;
  }

 private:
  // Frames reach the game through here, so every frame is checked.
  class CheckingDriver : public frontend::AdsDriver {
   public:
    explicit CheckingDriver(Run& r) : frontend::AdsDriver(r.sim_.game(), r.sim_.platform().ads), r_(r) {}
    void frame() override {
      frontend::AdsDriver::frame();
      ++r_.frames_;
      r_.check_frame();
    }

   private:
    Run& r_;
  };

  void check_frame() {
    const GameState& s = sim_.state();
    Reach& reach = Run::reach();
    reach.screens.insert(sim_.world().screen());
    if (s.level == last_skor_ + 1) ++reach.won;
    last_skor_ = s.level;
    bool solved = !sim_.world().all<SolvedBadge>().empty();
    bool passed = !sim_.world().all<BonusPassBadge>().empty();
    reach.solved += solved && !solved_;
    reach.bonus_passed += passed && !passed_;
    solved_ = solved;
    passed_ = passed;
    if (s.answer_line.size() > kLongestLine)
      throw Broken("the answer line holds " + std::to_string(s.answer_line.size()) + " characters: \"" +
                   s.answer_line + "\"");
    if (!(s.level >= floor_)) throw Broken("skor fell to " + fmt(s.level) + ", below " + fmt(floor_));
    size_t counted = 0;
    for (Instance* i : sim_.world().instances())
      if (!dynamic_cast<Drifter*>(i)) ++counted;
    reach.most_instances = std::max(reach.most_instances, counted);
    if (counted > kMostInstances)
      throw Broken(std::to_string(counted) + " instances on " + sim_.world().screen());
  }

  void check_prints(const std::string& out) {
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
      nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
      if (j.is_discarded()) throw Broken("a print that is not JSON: " + l.substr(0, 200));
      if (has_null(j)) throw Broken("a print with a null in it: " + l.substr(0, 400));
    }
  }

  void say(const std::string& line) {
    script_.push_back(line);
    if (keep_) *keep_ << line << std::endl;
  }

  // What the device does between commands: storage that fills up and frees again.
  void device_event() {
    if (chance(0.005)) {
      bool& full = sim_.platform().memory.fail_writes;
      full = !full;
      say(full ? "# the device's storage is full" : "# the device's storage has room again");
    }
  }

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <class T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<size_t>(between(0, static_cast<int>(v.size()) - 1))];
  }

  std::string random_text() {
    std::string t;
    int n = between(1, 46);
    for (int i = 0; i < n; ++i) t += chance(0.15) ? ' ' : static_cast<char>('A' + between(0, 25));
    return t;
  }

  // An answer the open level accepts: a row's variant, or a bonus tier's.
  std::string right_answer() {
    double skor = sim_.state().level;
    if (const content::BonusSet* set = of_level(content::tables().bonus, skor)) {
      const auto& q = pick(set->questions);
      if (!q.tiers.empty()) {
        const auto& tier = pick(q.tiers);
        if (!tier.variants.empty()) return pick(tier.variants);
      }
    } else if (const content::Question* q = of_level(content::tables().questions, skor); q && !q->rows.empty()) {
      const auto& row = pick(q->rows);
      if (!row.variants.empty()) return pick(row.variants);
    }
    return random_text();
  }

  std::string tap_somewhere() {
    std::vector<Instance*> here;
    for (Instance* i : sim_.world().instances())
      if (i->active() && !dynamic_cast<Drifter*>(i)) here.push_back(i);
    if (!here.empty() && chance(0.8)) {
      Instance* i = pick(here);
      return "tap " + fmt(std::round(i->x) + between(-8, 8)) + " " + fmt(std::round(i->y) + between(-8, 8));
    }
    if (chance(0.05)) return "tap " + fmt(chance(0.5) ? 1e300 : -1e300) + " " + fmt(between(0, 640));
    return "tap " + std::to_string(between(-20, 380)) + " " + std::to_string(between(-20, 660));
  }

  std::string odd_level() {
    static const std::vector<std::string> odd = {"0", "-2",   "12.5",  "86",     "87",
                                                 "5", "1e15", "1e300", "-1e300", "1.7976931348623157e308"};
    return pick(odd);
  }

  // A few lines played as a player would, so that boards get solved and bonus rounds passed:
  // the answer of a row still hidden, submitted and left alone while it is checked; or in a bonus
  // round the start button, then the open question's answer.
  void plan() {
    World& w = sim_.world();
    const GameState& s = sim_.state();
    bool on_screen = sim_.game().submit_button() != nullptr;
    if (on_screen && !sim_.game().bonus_round()) {
      const content::Question* q = of_level(content::tables().questions, s.level);
      const bool found[] = {s.row_found[1], s.row_found[2], s.row_found[3], s.row_found[4]};
      if (!q || q->rows.size() != 4) return;
      std::vector<int> hidden;
      for (int r = 0; r < 4; ++r)
        if (!found[r]) hidden.push_back(r);
      if (hidden.empty() || q->rows[static_cast<size_t>(pick(hidden))].variants.empty()) return;
      const auto& row = q->rows[static_cast<size_t>(pick(hidden))];
      planned_ = {"frames 30", "type " + pick(row.variants), "submit", "frames 101"};
    } else if (on_screen) {
      auto starts = w.all<BonusStartButton>();
      BonusStartButton* start = starts.empty() ? nullptr : starts.front();
      const content::BonusSet* set = of_level(content::tables().bonus, s.level);
      int open = s.bonus_question >= 1 && s.bonus_question <= 4 ? s.bonus_question : 0;
      if (start)
        planned_ = {"tap " + fmt(start->x) + " " + fmt(start->y), "frames 95"};
      else if (s.bonus_question >= 5)
        planned_ = {"submit", "frames 250"};  // the press that starts the tally, and the tally
      else if (set && open >= 1 && open <= 4 && s.bonus_question == open) {
        const auto& tiers = set->questions[static_cast<size_t>(open - 1)].tiers;
        if (!tiers.empty() && !tiers.front().variants.empty())
          planned_ = {"type " + pick(tiers.front().variants), "submit"};
      }
    }
    std::reverse(planned_.begin(), planned_.end());
  }

  std::string next_line() {
    if (planned_.empty() && sim_.world().screen() == scr::rm1.name && chance(0.4)) plan();
    if (!planned_.empty()) {
      std::string line = planned_.back();
      planned_.pop_back();
      return line;
    }
    if (sim_.world().message_open() && chance(0.7)) return "dismiss";
    if (sim_.platform().ads.interstitial_open() && chance(0.7)) {
      static const std::vector<std::string> answers = {"ad close", "ad click", "frames 30", "frames 90", "back"};
      return pick(answers);
    }
    bool playing = sim_.world().screen() == scr::rm1.name;
    double r = std::uniform_real_distribution<double>(0, 100)(rng_);
    if ((r -= 20) < 0) {
      if (playing && chance(0.004)) return "frames " + std::to_string(599 * 30 + between(0, 300));
      double k = std::uniform_real_distribution<double>(0, 1)(rng_);
      return "frames " + std::to_string(k < 0.6    ? between(1, 5)
                                        : k < 0.92 ? between(10, 120)
                                                   : between(150, 400));
    }
    if ((r -= 22) < 0) return tap_somewhere();
    if ((r -= 3) < 0)
      return std::string(chance(0.5) ? "press " : "release ") + std::to_string(between(-20, 380)) + " " +
             std::to_string(between(-20, 660));
    if ((r -= 3) < 0) return "back";
    if ((r -= 14) < 0) return "type " + (playing && chance(0.6) ? right_answer() : random_text());
    if ((r -= 2) < 0) return "delete";
    if ((r -= 2) < 0) return "clear";
    if ((r -= 10) < 0) return "submit";
    if ((r -= 4) < 0) {
      static const std::vector<std::string> kinds = {"interstitial_displayed", "interstitial_dismissed",
                                                     "interstitial_clicked",   "rewarded_completed",
                                                     "banner_loaded",          "nonsense"};
      return "ad " + pick(kinds);
    }
    if ((r -= 2) < 0) return chance(0.5) ? "online 0" : "online 1";
    if ((r -= 2) < 0) return "dismiss";
    if ((r -= 5) < 0) return "level " + (chance(0.1) ? odd_level() : std::to_string(between(1, 86)));
    if ((r -= 6) < 0) {
      static const std::vector<std::string> screens = {scr::rmawal.name, scr::rmlevel.name, scr::rm1.name,
                                                       scr::rmY1.name, scr::rmMenu.name};
      return "goto " + pick(screens);
    }
    if ((r -= 3) < 0) {
      static const std::vector<std::string> what = {"state", "draw", "instances", "log"};
      return "print " + pick(what);
    }
    static const std::vector<std::string> malformed = {
        "frames 1e20", "frames 2147483648", "frames -1", "frames 2.5", "tap 1e999 0", "level nan",
        "level inf",   "type abc",          "goto rm9",  "print fish", "online 2",    "frames"};
    return pick(malformed);
  }

  std::mt19937_64 rng_;
  std::ofstream* keep_;
  headless::Sim sim_;
  CheckingDriver driver_;
  frontend::Commander commander_{sim_.game(), sim_.platform().log,
                                 [this](bool on) { sim_.platform().online = on; }, &driver_,
                                 frontend::Commander::Extension{}, &sim_.platform().ads};
  std::vector<std::string> script_;
  std::vector<std::string> planned_;  // lines still to come, last first
  long frames_ = 0;
  double floor_ = 1;
  double last_skor_ = 0;
  bool solved_ = false, passed_ = false;
};

int usage() {
  std::cerr << "usage: tanyora-fuzz-scripts [--seed S] [--frames N] [--only K] [--keep FILE]\n";
  return 2;
}

}  // namespace
}  // namespace tanyora

int main(int argc, char** argv) {
  using namespace tanyora;
  uint64_t seed = 1, only = 0;
  bool just_one = false;
  long budget = 30000;
  std::string keep_path;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    std::string v = argv[++i];
    if (a == "--seed")
      seed = std::stoull(v);
    else if (a == "--frames")
      budget = std::stol(v);
    else if (a == "--only")
      only = std::stoull(v), just_one = true;
    else if (a == "--keep")
      keep_path = v;
    else
      return usage();
  }
  std::ofstream keep;
  long frames = 0;
  int scripts = 0;
  for (uint64_t k = 0; just_one ? k < 1 : frames < budget; ++k) {
    uint64_t script_seed = just_one ? only : seed * 1000003 + k;
    // A crash prints nothing of ours: the seed goes first, to the kept file or the output.
    if (!keep_path.empty()) {
      keep.open(keep_path, std::ios::trunc);
      keep << "# tanyora-fuzz-scripts --only " << script_seed << std::endl;
    } else {
      std::cout << "script seed " << script_seed << std::endl;
    }
    Run run(script_seed, keep_path.empty() ? nullptr : &keep);
    try {
      frames += run.play();
    } catch (const std::exception& e) {
      std::cerr << "tanyora-fuzz-scripts: script seed " << script_seed << ": " << e.what()
                << "\nthe script (again with --only " << script_seed << "):\n";
      for (const std::string& l : run.script()) std::cerr << l << "\n";
      return 1;
    }
    keep.close();
    ++scripts;
  }
  const Run::Reach& reach = Run::reach();
  std::cout << scripts << " scripts, " << frames << " frames, every invariant held; screens";
  for (const std::string& s : reach.screens) std::cout << " " << s;
  std::cout << "; " << reach.won << " levels won in play (" << reach.solved << " boards solved, "
            << reach.bonus_passed << " bonus rounds passed); at most " << reach.most_instances
            << " instances besides the decorations\n";
  return 0;
}
