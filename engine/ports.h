#pragma once
// What the core asks of a front end. Each front end (headless, web, sdl) implements these; the core
// includes no platform header.
#include <cstddef>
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

// What a read of a file found.
struct Stored {
  enum class Found {
    absent,      // no file of that name (a folder of that name is no file: writing it fails)
    file,        // bytes holds the file, or its first `cap` bytes when cut
    unreadable,  // there, but it cannot be read, or it is not a regular file (a pipe, a device)
  };
  Found found = Found::absent;
  std::string bytes;
  bool cut = false;  // the file is longer than the cap the read was asked with
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Reads at most `cap` bytes: what a file holds beyond them is not read, so no file can hold up
  // the read or fill memory, whatever its size or kind.
  virtual Stored read(const std::string& name, size_t cap) = 0;
  // Atomic: a crash leaves the old file or the new one, never half of one.
  virtual bool write(const std::string& name, const std::string& bytes) = 0;
  // Whether the file may no longer hold what this storage last wrote to it: changed, replaced or
  // removed from outside since, or never written by it. Asked every frame, so it never reads the
  // file: natively a stat of it, in the browser the storage events of other tabs.
  virtual bool changed(const std::string& name) = 0;
};

struct Ports {
  Audio* audio = nullptr;
  Ads* ads = nullptr;
  Dialog* dialog = nullptr;
  System* system = nullptr;
  Storage* storage = nullptr;
};

}  // namespace tanyora
