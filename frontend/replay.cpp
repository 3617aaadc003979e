/*
 * Plays a script on a new game and folds what it drew and what it asked of its ports into one
 * number. HashingDriver adds the display list of each frame that ran while the script is running;
 * the logged calls are added once it has ended. The order of all these steps is part of the
 * result, so moving one changes the hashes pinned by tests.
 */
#include "frontend/replay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <variant>

#include "frontend/commander.h"
#include "frontend/house_ads.h"
#include "frontend/recorder.h"
#include "frontend/storage.h"
#include "game/game.h"

namespace tanyora::frontend {
namespace {

// A 64-bit mix over exact values, a word at a time: doubles by their bits, so a difference in the
// last place shows; strings by their length and bytes.
class Hash {
 public:
  void u64(std::uint64_t v) {
    // The running value goes into each step, so the order of the words counts. Unsigned arithmetic
    // wraps on overflow, which is well defined.
    h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xbf58476d1ce4e5b9ull;
    h_ ^= h_ >> 31;
  }
  void real(double v) {
    std::uint64_t bits;
    // Bits tell apart what == does not: 0.0 and -0.0 hash differently.
    std::memcpy(&bits, &v, sizeof bits);
    u64(bits);
  }
  void text(std::string_view s) {
    // The length first keeps "ab", "c" apart from "a", "bc", and a short last word, padded with
    // zeros, apart from real zero bytes.
    u64(s.size());
    for (size_t i = 0; i < s.size(); i += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, s.data() + i, std::min<size_t>(8, s.size() - i));
      u64(w);
    }
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0x243f6a8885a308d3ull;
};

std::uint64_t colour_bits(Colour c) { return std::uint64_t{c.r} << 16 | std::uint64_t{c.g} << 8 | c.b; }

void add(Hash& h, const DisplayList& list) {
  h.u64(list.size());
  for (const DrawItem& item : list) {
    if (const auto* s = std::get_if<SpriteItem>(&item)) {
      // The 1 here and the 2 below mark the kind of item, so a sprite's words are not taken for a
      // text's.
      h.u64(1);
      h.text(s->sprite);
      h.u64(static_cast<std::uint64_t>(s->frame));
      for (double v : {s->x, s->y, s->xscale, s->yscale}) h.real(v);
      h.u64(colour_bits(s->colour));
    } else {
      const auto& t = std::get<TextItem>(item);
      h.u64(2);
      h.text(t.font);
      h.u64(colour_bits(t.colour));
      h.u64(static_cast<std::uint64_t>(t.halign));
      h.real(t.x);
      h.real(t.y);
      h.text(t.text);
      h.u64(t.lines.size());
      for (const TextLine& l : t.lines) {
        h.text(l.text);
        for (double v : {l.x, l.y, l.baseline}) h.real(v);
      }
    }
  }
}

// These ports do nothing, but the recorder in front of them still logs the calls.
class QuietAudio : public Audio {
 public:
  void play(const std::string&, bool) override {}
  void stop(const std::string&) override {}
  void stop_all() override {}
};
class QuietDialog : public Dialog {
 public:
  void show_message(const std::string&) override {}
};
class QuietSystem : public System {
 public:
  void share(const std::string&) override {}
  void open_url(const std::string&) override {}
  void end_game() override {}
  void notice(const std::string&) override {}
};

// Every frame the commands run is hashed as it is drawn.
class HashingDriver : public AdsDriver {
 public:
  HashingDriver(Game& game, HouseAds& ads, Hash& hash, const std::function<void(const Game&)>& watch)
      : AdsDriver(game, ads), hash_(hash), watch_(watch) {}
  void frame() override {
    long before = game_.world().frame_number();
    AdsDriver::frame();
    if (game_.world().frame_number() == before) return;  // a message box or the ad held the frame
    ++frames;
    // watch runs before the hashing, so a read that changed the display would show in this frame's
    // hash.
    if (watch_) watch_(game_);
    add(hash_, game_.world().display());
  }
  long frames = 0;

 private:
  Hash& hash_;
  const std::function<void(const Game&)>& watch_;
};

}  // namespace

ReplayResult replay(std::string_view script, const std::function<void(const Game&)>& watch) {
  // No bound on the entries: one dropped from the front would be missing from the hash.
  Recorder log(std::numeric_limits<size_t>::max());
  QuietAudio audio;
  HouseAds ads;
  QuietDialog dialog;
  QuietSystem system;
  MemoryStorage storage;
  RecordingPorts recording(Ports{&audio, &ads, &dialog, &system, &storage}, log);
  bool online = true;
  ads.connection = [&online] { return online; };
  // The game is not built yet, so this clock must not ask it; calls made by its constructor are
  // stamped 0.
  log.clock = [] { return 0L; };
  Game game(recording.ports());
  ads.report = [&game](const std::string& kind) { game.world().queue_report(kind); };
  Hash hash;
  HashingDriver driver(game, ads, hash, watch);
  Commander commander(game, log, [&online](bool on) { online = on; }, &driver, {}, &ads);
  std::string printed;
  commander.run_script(script, printed);
  // events unfolds repeats, so the hash does not depend on how the recorder stored them.
  for (const Event& e : log.events()) {
    hash.u64(static_cast<std::uint64_t>(e.frame));
    hash.text(e.kind);
    for (const auto& [k, v] : e.fields) {
      hash.text(k);
      hash.text(v);
    }
    hash.u64(e.loop ? 1 : 0);
  }
  // Sixteen digits and the terminator; leading zeros are kept.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.value()));
  return {hex, driver.frames};
}

}  // namespace tanyora::frontend
