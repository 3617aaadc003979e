// The web build's entry points: the page's JS layer drives the core through these exported calls,
// one frame at a time (the JS layer keeps the 30 frames per second).
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/headless/recorder.h"
#include "platform/headless/sim.h"
#include "platform/web/web_ports.h"
#include "screens/game.h"

namespace {

using namespace tanyora;

struct App {
  headless::Recorder log;
  web::WebAudio audio{log};
  web::WebAds ads{log};
  web::WebDialog dialog{log};
  web::WebSystem system{log};
  web::WebStorage storage;
  std::unique_ptr<Game> game;
  std::unique_ptr<headless::Commander> commander;
};

App* app = nullptr;
std::string out;  // the last string handed to JS; valid until the next call that returns one

const char* hand(std::string s) {
  out = std::move(s);
  return out.c_str();
}

// The display list in the short form the page draws from:
// ["s", sprite, frame, x, y, xscale, yscale, colour] and ["t", font, colour, [[text, x, baseline], ...]].
std::string display_json(const DisplayList& list) {
  nlohmann::json items = nlohmann::json::array();
  for (const DrawItem& item : list) {
    if (auto* t = std::get_if<TextItem>(&item)) {
      nlohmann::json lines = nlohmann::json::array();
      for (const TextLine& l : t->lines) lines.push_back({l.text, l.x, l.baseline});
      items.push_back({"t", t->font, t->colour.hex(), lines});
    } else {
      const auto& s = std::get<SpriteItem>(item);
      items.push_back({"s", s.sprite, s.frame, s.x, s.y, s.xscale, s.yscale, s.colour.hex()});
    }
  }
  return items.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" {

// Starts the game; returns null, or a message saying why it cannot start.
EMSCRIPTEN_KEEPALIVE const char* tanyora_start() {
  if (app) return nullptr;
  try {
    auto a = std::make_unique<App>();
    a->log.clock = [] { return 0L; };  // until the commander stamps with the world's frame
    a->game = std::make_unique<Game>(Ports{&a->audio, &a->ads, &a->dialog, &a->system, &a->storage});
    App* raw = a.get();
    a->commander = std::make_unique<headless::Commander>(*a->game, a->log,
                                                         [raw](bool on) { raw->ads.forced_online = on; });
    app = a.release();
    return nullptr;
  } catch (const std::exception& e) {
    return hand(e.what());
  }
}

// Runs one frame; 1 if it ran (not while a message box is open, nor after the end of the game).
EMSCRIPTEN_KEEPALIVE int tanyora_frame() {
  World& w = app->game->world();
  long before = w.frame_number();
  app->game->frame();
  return w.frame_number() != before ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tanyora_display() { return hand(display_json(app->game->world().display())); }
EMSCRIPTEN_KEEPALIVE double tanyora_frame_number() { return static_cast<double>(app->game->world().frame_number()); }
EMSCRIPTEN_KEEPALIVE int tanyora_message_open() { return app->game->world().message_open() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int tanyora_ended() { return app->game->world().ended() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void tanyora_press(double x, double y) { app->game->world().queue_press(x, y); }
EMSCRIPTEN_KEEPALIVE void tanyora_release(double x, double y) { app->game->world().queue_release(x, y); }
// The device back key: press and release, delivered together in the next frame.
EMSCRIPTEN_KEEPALIVE void tanyora_back() {
  app->game->world().queue_back_press();
  app->game->world().queue_back_release();
}
EMSCRIPTEN_KEEPALIVE void tanyora_report(const char* kind) { app->game->world().queue_report(kind); }
EMSCRIPTEN_KEEPALIVE void tanyora_dismiss() { app->game->world().dismiss_message(); }

// A tanyora-sim command line; returns what it printed, or {"error": ...} for a malformed line.
EMSCRIPTEN_KEEPALIVE const char* tanyora_command(const char* line) {
  std::ostringstream printed;
  try {
    app->commander->run_line(line, printed);
  } catch (const std::exception& e) {
    return hand(nlohmann::json{{"error", e.what()}}.dump());
  }
  return hand(printed.str());
}

}  // extern "C"

int main() { return 0; }
