#pragma once
// The ports of the web build: each call goes to the page's JS layer (platform/web/shell/tanyora.js).
// The advertising service is the house model of frontend/, shown by the page; the recording
// decorator logs every call, so that `print log` reads in a browser what it reads in tanyora-sim.
#include <set>
#include <string>

#include "engine/ports.h"

namespace tanyora::web {

class WebAudio : public Audio {
 public:
  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  void stop_all() override;
};

class WebDialog : public Dialog {
 public:
  void show_message(const std::string& text) override;
};

class WebSystem : public System {
 public:
  void share(const std::string& text) override;
  void open_url(const std::string& url) override;
  void end_game() override;
  void notice(const std::string& text) override;
};

// localStorage: one key per file, set in one call, so a closed tab keeps the old value or the new.
// Only the tab that holds the page's lock plays and writes (platform/web/shell/lock.js); what other
// tabs or the browser do to the keys reaches it as storage events, so asking whether a file changed
// reads nothing.
class WebStorage : public Storage {
 public:
  Stored read(const std::string& name, size_t cap) override;
  bool write(const std::string& name, const std::string& bytes) override;
  bool changed(const std::string& name) override;
  // Storage was changed from outside this tab: every file may differ from what it last wrote.
  void changed_elsewhere();

 private:
  std::set<std::string> fresh_;  // files that hold what this tab last wrote, as far as it knows
};

// navigator.onLine.
bool browser_online();
// Tells the page what the house ads show now.
void show_ads(bool banner, bool interstitial);

}  // namespace tanyora::web
