#pragma once
// Headless front end: no window, no speaker. It records every call the core makes (sounds, ads,
// message boxes, moves, shares, storage) with the frame it happened in, and keeps files either in
// memory or in a folder. Serves the tests, the tanyora-sim CLI and the benchmarks.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ports.h"
#include "platform/headless/recorder.h"

namespace tanyora::headless {

class HeadlessAudio : public Audio {
 public:
  explicit HeadlessAudio(Recorder& r) : r_(r) {}
  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  void stop_all() override;
  std::vector<std::string> playing_loops;  // looped sounds not stopped yet

 private:
  Recorder& r_;
};

// The stand-in advertising service: keeps what a real one would (started, banner up) so tests can
// check the call contract; repeated inits are harmless and removing an absent banner changes nothing.
class HeadlessAds : public Ads {
 public:
  explicit HeadlessAds(Recorder& r) : r_(r) {}
  void init_banner(const std::string& unit, double option) override;
  void init_interstitial(const std::string& unit) override;
  void init_rewarded(const std::string& unit) override;
  void show_banner_bottom() override;
  void remove_banner() override;
  void show_interstitial() override;
  bool has_internet() override;

  bool online = true;
  bool started = false;  // all three inits have run
  bool banner_up = false;
  int interstitials_shown = 0;

 private:
  bool banner_init_ = false, interstitial_init_ = false, rewarded_init_ = false;
  Recorder& r_;
};

class HeadlessDialog : public Dialog {
 public:
  explicit HeadlessDialog(Recorder& r) : r_(r) {}
  void show_message(const std::string& text) override;

 private:
  Recorder& r_;
};

class HeadlessSystem : public System {
 public:
  explicit HeadlessSystem(Recorder& r) : r_(r) {}
  void share(const std::string& text) override;
  void open_url(const std::string& url) override;
  void end_game() override;
  bool ended = false;

 private:
  Recorder& r_;
};

// Files in memory, for unit tests.
class MemoryStorage : public Storage {
 public:
  bool exists(const std::string& name) override { return files.count(name) > 0; }
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, const std::string& bytes) override;
  std::map<std::string, std::string> files;
  int writes = 0;
  bool fail_writes = false;
};

// Files in a folder; writes go to a temporary file that is flushed and renamed over the old one.
class DirStorage : public Storage {
 public:
  explicit DirStorage(std::filesystem::path dir);
  bool exists(const std::string& name) override;
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, const std::string& bytes) override;

 private:
  std::filesystem::path path_of(const std::string& name) const;
  std::filesystem::path dir_;
};

// Everything a headless run needs, wired together.
struct Platform {
  explicit Platform(Storage* storage = nullptr);
  Recorder log;
  HeadlessAudio audio{log};
  HeadlessAds ads{log};
  HeadlessDialog dialog{log};
  HeadlessSystem system{log};
  MemoryStorage memory;
  Ports ports();

 private:
  Storage* storage_;
};

}  // namespace tanyora::headless
