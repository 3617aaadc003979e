// The web build's entry points: the page's JS layer drives the core through these exported calls.
// The core keeps the 30 frames per second (frontend/pacer.h); the page only draws, plays sounds,
// turns touches into the pointer and shows the DOM parts (message box, house ads).
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/commander.h"
#include "frontend/house_ads.h"
#include "frontend/json_text.h"
#include "frontend/pacer.h"
#include "frontend/physical_keys.h"
#include "frontend/recorder.h"
#include "frontend/replay.h"
#include "frontend/screen_mirror.h"
#include "game/game.h"
#include "platform/web/display_buffer.h"
#include "platform/web/web_ports.h"

namespace {

using namespace tanyora;

struct App {
  frontend::Recorder log;
  web::WebAudio audio;
  frontend::HouseAds ads;
  web::WebDialog dialog;
  web::WebSystem system;
  web::WebStorage storage;
  frontend::RecordingPorts recording{Ports{&audio, &ads, &dialog, &system, &storage}, log};
  std::optional<bool> forced_online;  // set by the `online` command; otherwise navigator.onLine
  frontend::Pacer pacer;
  std::unique_ptr<Game> game;
  std::unique_ptr<frontend::Commander> commander;
  std::unique_ptr<frontend::PhysicalKeys> keys;
  web::DisplayBuffer display;
  bool display_changed = true;  // since the page last took the display list
  frontend::ScreenMirror mirror;
  // The player's presses, releases and back keys while the content is not in yet: the title needs
  // none, and everything past it does, so the game goes nowhere until it is in, then takes them.
  struct HeldInput {
    enum Kind { press, release, back } kind;
    double x, y;
  };
  std::vector<HeldInput> held;
};

App* app = nullptr;
std::string out;  // the last string handed to JS; valid until the next call that returns one

const char* hand(std::string s) {
  out = std::move(s);
  return out.c_str();
}

// {"error": what}, written by the command language's own small writer: the core links no JSON library.
const char* hand_error(const char* what) {
  std::string s = "{\"error\":";
  frontend::json_text::quoted(s, what);
  return hand(s + "}");
}

World& world() { return app->game->world(); }

// The content blob as the page fetched it, kept for the whole run: the records are views of it.
std::vector<unsigned char> content_blob;

void give(const App::HeldInput& in) {
  switch (in.kind) {
    case App::HeldInput::press: world().queue_press(in.x, in.y); break;
    case App::HeldInput::release: world().queue_release(in.x, in.y); break;
    case App::HeldInput::back:
      world().queue_back_press();
      world().queue_back_release();
      break;
  }
}

// Now, or once the content is in.
void input(App::HeldInput in) {
  if (Game::content_in() && app->held.empty())
    give(in);
  else
    app->held.push_back(in);
}

// The game and what drives it, made from what storage holds now.
void make_game(App& a) {
  a.log.clock = [] { return 0L; };  // until the commander stamps with the new world's frame
  a.keys.reset();
  a.commander.reset();
  a.game.reset();
  App* raw = &a;
  a.audio.once.frame = [raw] { return raw->game ? raw->game->world().frame_number() : -1L; };
  a.game = std::make_unique<Game>(a.recording.ports());
  a.commander = std::make_unique<frontend::Commander>(
      *a.game, a.log, [raw](bool on) { raw->forced_online = on; }, nullptr, frontend::Commander::Extension{},
      &a.ads);
  a.keys = std::make_unique<frontend::PhysicalKeys>(*a.game);
  a.pacer = frontend::Pacer();
  a.display_changed = true;
  a.held.clear();  // taps on the game this one replaces
}

}  // namespace

extern "C" {

// Takes what the start needs, one piece a call (0: the asset manifest, 1: the content records, none
// in this core: the page hands the blob over when it comes), so the page can run each in a task
// of its own rather than one long one; null, or the message of what is broken.
EMSCRIPTEN_KEEPALIVE const char* tanyora_prepare(int step) {
  try {
    Game::prepare(step);
    return nullptr;
  } catch (const std::exception& e) {
    return hand(e.what());
  }
}

// Where the page copies the content blob of `size` bytes before it calls tanyora_set_content; null
// once the content is in (it is taken once).
EMSCRIPTEN_KEEPALIVE unsigned char* tanyora_content_buffer(int size) {
  if (Game::content_in() || size <= 0) return nullptr;
  content_blob.assign(static_cast<std::size_t>(size), 0);
  return content_blob.data();
}

// Takes the blob copied into tanyora_content_buffer(): null, or why it is refused (a damaged blob,
// which the core will not read). Input held meanwhile goes to the game with its next frame.
EMSCRIPTEN_KEEPALIVE const char* tanyora_set_content() {
  if (Game::content_in()) return nullptr;
  try {
    Game::take_content(content_blob);
  } catch (const std::exception& e) {
    content_blob.clear();
    return hand(e.what());
  }
  if (app) {
    for (const App::HeldInput& in : app->held) give(in);
    app->held.clear();
  }
  return nullptr;
}

EMSCRIPTEN_KEEPALIVE int tanyora_content_in() { return Game::content_in() ? 1 : 0; }

// Starts the game; returns null, or a message saying why it cannot start.
EMSCRIPTEN_KEEPALIVE const char* tanyora_start() {
  if (app) return nullptr;
  try {
    auto a = std::make_unique<App>();
    App* raw = a.get();
    a->ads.connection = [raw] { return raw->forced_online ? *raw->forced_online : web::browser_online(); };
    a->ads.changed = [raw] {
      web::show_ads(raw->ads.banner_visible(), raw->ads.interstitial_open(), raw->ads.close_in());
    };
    a->ads.unfilled = [](const std::string& line) { web::say(line); };
    a->ads.clock = [] { return emscripten_get_now() / 1000; };
    a->ads.open_page = [raw](const std::string& url) { raw->system.open_url(url); };
    a->ads.report = [raw](const std::string& kind) { raw->game->world().queue_report(kind); };
    make_game(*a);
    app = a.release();
    return nullptr;
  } catch (const std::exception& e) {
    return hand(e.what());
  }
}

// This tab takes the game back from another one that played meanwhile: a fresh game, from the
// save as that tab left it (this tab's own game is out of date). Null, or why it cannot start.
EMSCRIPTEN_KEEPALIVE const char* tanyora_restart() {
  if (!app) return tanyora_start();
  try {
    app->storage.changed_elsewhere();
    make_game(*app);
    return nullptr;
  } catch (const std::exception& e) {
    return hand(e.what());
  }
}

// Another tab, or the browser, changed this site's storage (the page's storage event).
EMSCRIPTEN_KEEPALIVE void tanyora_storage_changed() {
  if (app) app->storage.changed_elsewhere();
}

// Runs the game frames due at the page's time now (milliseconds); 1 if any ran. None run while a
// message box is open, after the end of the game, or while the interstitial shows: the app waits
// under a full-screen ad as it does on a phone, and the pacer lets that time go rather than catch
// it up afterwards.
// Bit 1 of the answer: the display list differs from the one the page last took, so there is
// something new to draw.
EMSCRIPTEN_KEEPALIVE int tanyora_tick(double now) {
  long before = world().frame_number();
  app->ads.tick();  // the interstitial's count, on the page's clock
  for (int n = app->pacer.due(now); n > 0 && !world().ended() && !app->ads.interstitial_open(); --n) {
    app->keys->before_frame();
    app->game->frame();
    app->display_changed = app->display_changed || world().display().changed();
  }
  return (world().frame_number() != before ? 1 : 0) | (app->display_changed ? 2 : 0);
}

// One frame now, whatever the time (the benchmarks time the core with it).
EMSCRIPTEN_KEEPALIVE void tanyora_step() {
  app->keys->before_frame();
  app->game->frame();
  app->display_changed = app->display_changed || world().display().changed();
}

// The display list for the page: the address of its numbers (see display_buffer.h); the text
// bytes are at tanyora_display_text(), valid until the next call.
EMSCRIPTEN_KEEPALIVE const double* tanyora_display_numbers() {
  app->display.encode(world().display());
  app->display_changed = false;
  return app->display.numbers();
}
EMSCRIPTEN_KEEPALIVE const char* tanyora_display_text() { return app->display.text(); }
EMSCRIPTEN_KEEPALIVE const char* tanyora_name(int i) { return app->display.name(static_cast<size_t>(i)).c_str(); }

EMSCRIPTEN_KEEPALIVE double tanyora_frame_number() { return static_cast<double>(world().frame_number()); }
EMSCRIPTEN_KEEPALIVE int tanyora_message_open() { return world().message_open() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int tanyora_interstitial_open() { return app->ads.interstitial_open() ? 1 : 0; }
// The background sprite of the screen on show ("" for none), which the page extends to the edges.
EMSCRIPTEN_KEEPALIVE const char* tanyora_background() {
  for (const ScreenDef& s : world().screens())
    if (s.name == world().screen()) return s.background.c_str();
  return "";
}

// Where the player taps to go on when the screen waits for that tap without saying so (the page
// points at it after a while): [kind, left, top, right, bottom] in the game's pixels, kind 0 for
// nothing, 1 the submit button, 2 the pass badge, 3 the fail badge. Nothing waits on the game while
// a message box or the interstitial is in front of it.
EMSCRIPTEN_KEEPALIVE const double* tanyora_way_on() {
  static double out[5];
  Game::WayOn way = app->game->way_on();
  if (world().message_open() || app->ads.interstitial_open()) way = {};
  out[0] = static_cast<int>(way.kind);
  out[1] = way.box.left;
  out[2] = way.box.top;
  out[3] = way.box.right;
  out[4] = way.box.bottom;
  return out;
}

EMSCRIPTEN_KEEPALIVE void tanyora_press(double x, double y) { input({App::HeldInput::press, x, y}); }
EMSCRIPTEN_KEEPALIVE void tanyora_release(double x, double y) { input({App::HeldInput::release, x, y}); }
// The device back key: press and release, delivered together in the next frame.
EMSCRIPTEN_KEEPALIVE void tanyora_back() { input({App::HeldInput::back, 0, 0}); }
EMSCRIPTEN_KEEPALIVE void tanyora_dismiss() { world().dismiss_message(); }
// A physical key (frontend/physical_keys.h codes); 1 if the game took it.
EMSCRIPTEN_KEEPALIVE int tanyora_key_down(int key) { return app->keys->down(static_cast<char>(key)) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int tanyora_key_up(int key) { return app->keys->up(static_cast<char>(key)) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void tanyora_keys_lift() { app->keys->lift_all(); }
// 1 when no key waits to be typed or released, so the answer line shows all that was typed.
EMSCRIPTEN_KEEPALIVE int tanyora_keys_idle() { return app->keys->idle() ? 1 : 0; }

// What the screen shows, in words, with its controls and their points (frontend/screen_mirror.h),
// as JSON valid until the next call; null when nothing of it changed since the last call. The
// page asks when the display list changed or a box over the game opened or closed.
EMSCRIPTEN_KEEPALIVE const char* tanyora_view() {
  return app->mirror.update(*app->game, app->ads.interstitial_open()) ? app->mirror.json().c_str() : nullptr;
}
// The player's answer to the house interstitial: its close button (or the back key), once its
// count has ended, or the ad's own button.
EMSCRIPTEN_KEEPALIVE void tanyora_ad_close() { app->ads.close_interstitial(); }
EMSCRIPTEN_KEEPALIVE void tanyora_ad_click() { app->ads.click_interstitial(); }

// A tanyora-sim command line; returns what it printed, or {"error": ...} for a malformed line.
EMSCRIPTEN_KEEPALIVE const char* tanyora_command(const char* line) {
  if (!Game::content_in()) return hand_error("the content is not in yet");
  std::string printed;
  try {
    app->commander->run_line(line, printed);
  } catch (const std::exception& e) {
    return hand_error(e.what());
  }
  return hand(printed);
}

// Plays a script on a fresh game in memory (the page's own game is not touched) and returns
// {"hash": ..., "frames": N}: the determinism hash, which must equal the native build's.
EMSCRIPTEN_KEEPALIVE const char* tanyora_replay(const char* script) {
  if (!Game::content_in()) return hand_error("the content is not in yet");
  try {
    frontend::ReplayResult r = frontend::replay(script);
    std::string s = "{\"hash\":";
    frontend::json_text::quoted(s, r.hash);
    return hand(s + ",\"frames\":" + std::to_string(r.frames) + "}");
  } catch (const std::exception& e) {
    return hand_error(e.what());
  }
}

}  // extern "C"

int main() { return 0; }
