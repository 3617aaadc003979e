#pragma once
// What the core asks of a front end. Each front end (headless, web, sdl) implements these; the core
// includes no platform header.
#include <optional>
#include <string>

namespace tanyora {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(const std::string& sound, bool loop) = 0;
  virtual void stop(const std::string& sound) = 0;
  virtual void stop_all() = 0;
};

// Who wants an interstitial: the player, who asked for one to pay for help, or the game on its own
// (a play screen's end, the back key). A service may cap the game's own requests; never the player's.
enum class AdRequest { PlayerAsked, Automatic };

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void init_banner(const std::string& unit_id, double option) = 0;
  virtual void init_interstitial(const std::string& unit_id) = 0;
  virtual void init_rewarded(const std::string& unit_id) = 0;
  virtual void show_banner_bottom() = 0;
  virtual void remove_banner() = 0;
  virtual void show_interstitial(AdRequest from) = 0;
  virtual bool has_internet() = 0;
};

class Dialog {
 public:
  virtual ~Dialog() = default;
  // Opens a modal message box. The world runs no frame until the front end calls
  // World::dismiss_message().
  virtual void show_message(const std::string& text) = 0;
};

class System {
 public:
  virtual ~System() = default;
  virtual void share(const std::string& text) = 0;
  virtual void open_url(const std::string& url) = 0;
  virtual void end_game() = 0;
  // A short notice for the player that needs no answer (the game cannot save, say): the browser
  // shows it for a moment, the native front ends write it to standard error.
  virtual void notice(const std::string& text) = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;
  virtual bool exists(const std::string& name) = 0;
  // None when the file is absent or cannot be read.
  virtual std::optional<std::string> read(const std::string& name) = 0;
  // Atomic: a crash leaves the old file or the new one, never half of one.
  virtual bool write(const std::string& name, const std::string& bytes) = 0;
  // Whether the file holds exactly these bytes. Asked every frame, so front ends answer it
  // without copying the file when they can.
  virtual bool holds(const std::string& name, const std::string& bytes) {
    std::optional<std::string> now = read(name);
    return now && *now == bytes;
  }
};

struct Ports {
  Audio* audio = nullptr;
  Ads* ads = nullptr;
  Dialog* dialog = nullptr;
  System* system = nullptr;
  Storage* storage = nullptr;
};

}  // namespace tanyora
