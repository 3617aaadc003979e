#pragma once
// The ports of the web build. Each call goes to the page's JS layer (platform/web/shell/tanyora.js)
// and is recorded too, so that `print log` reads in a browser what it reads in tanyora-sim.
#include <optional>
#include <string>

#include "engine/ports.h"
#include "platform/headless/recorder.h"

namespace tanyora::web {

class WebAudio : public Audio {
 public:
  explicit WebAudio(headless::Recorder& r) : r_(r) {}
  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  void stop_all() override;

 private:
  headless::Recorder& r_;
};

// Our house stand-in for a phone's advertising service, drawn by the page.
class WebAds : public Ads {
 public:
  explicit WebAds(headless::Recorder& r) : r_(r) {}
  void init_banner(const std::string& unit, double option) override;
  void init_interstitial(const std::string& unit) override;
  void init_rewarded(const std::string& unit) override;
  void show_banner_bottom() override;
  void remove_banner() override;
  void show_interstitial() override;
  bool has_internet() override;
  std::optional<bool> forced_online;  // set by the `online` command; otherwise navigator.onLine

 private:
  headless::Recorder& r_;
};

class WebDialog : public Dialog {
 public:
  explicit WebDialog(headless::Recorder& r) : r_(r) {}
  void show_message(const std::string& text) override;

 private:
  headless::Recorder& r_;
};

class WebSystem : public System {
 public:
  explicit WebSystem(headless::Recorder& r) : r_(r) {}
  void share(const std::string& text) override;
  void open_url(const std::string& url) override;
  void end_game() override;

 private:
  headless::Recorder& r_;
};

// localStorage: one key per file, set in one call, so a closed tab keeps the old value or the new.
class WebStorage : public Storage {
 public:
  bool exists(const std::string& name) override;
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, const std::string& bytes) override;
};

}  // namespace tanyora::web
