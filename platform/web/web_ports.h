#pragma once
// The ports of the web build: each call goes to the page's JS layer (platform/web/shell/tanyora.js).
// The advertising service is the house model of frontend/, shown by the page; the recording
// decorator logs every call, so that `print log` reads in a browser what it reads in tanyora-sim.
#include <set>
#include <string>

#include "engine/ports.h"
#include "frontend/frame_sounds.h"

namespace tanyora::web {

class WebAudio : public Audio {
 public:
  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  void stop_all() override;
  frontend::FrameSounds once;  // the same sound twice in a frame starts once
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
// Tells the page what the house ads show now: the banner, the interstitial, and while it shows the
// seconds before its close button (0: the button shows).
void show_ads(bool banner, bool interstitial, int close_in);
// One short line over the game, in its look, for a moment (the page's toast).
void say(const std::string& line);

}  // namespace tanyora::web
