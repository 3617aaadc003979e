#pragma once
// Headless front end: no window, no speaker. Its ports keep what a test wants to look at (looped
// sounds still playing, whether the game ended) and the house advertising model; the recording
// decorator logs every call with its frame. Files live in memory or in a folder. Serves the tests,
// the tanyora-sim CLI and the benchmarks.
#include <string>
#include <vector>

#include "engine/ports.h"
#include "frontend/house_ads.h"
#include "frontend/recorder.h"
#include "frontend/storage.h"

namespace tanyora::headless {

class HeadlessAudio : public Audio {
 public:
  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  void stop_all() override { playing_loops.clear(); }
  std::vector<std::string> playing_loops;  // looped sounds not stopped yet
};

class HeadlessDialog : public Dialog {
 public:
  void show_message(const std::string&) override {}
};

class HeadlessSystem : public System {
 public:
  void share(const std::string&) override {}
  void open_url(const std::string&) override {}
  void end_game() override { ended = true; }
  void notice(const std::string& text) override;
  bool ended = false;
  bool quiet = false;  // notices only in the call log (the fuzzer provokes them by the hundred)
};

// Everything a headless run needs, wired together. Reports of the house ads reach the game once
// report_to() names its world.
struct Platform {
  explicit Platform(Storage* storage = nullptr);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  frontend::Recorder log;
  HeadlessAudio audio;
  frontend::HouseAds ads;
  HeadlessDialog dialog;
  HeadlessSystem system;
  frontend::MemoryStorage memory;
  bool online = true;  // what "has internet connection" answers
  // The lines the house ads said when a request of the player's brought no ad (also on stderr).
  std::vector<std::string> unfilled;
  Ports ports() { return recording_.ports(); }

 private:
  frontend::RecordingPorts recording_;
};

}  // namespace tanyora::headless
