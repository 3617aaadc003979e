// tanyora-sdl [ASSET_DIR]: the game in a desktop window. ASSET_DIR is what tools/build-assets made
// (sprites/, fonts/, sounds/); without it, TANYORA_SDL_ASSETS or the folder "assets" next to the
// program. The window is resizable and keeps the 360x640 screen whole (letterboxed), drawn at the
// window's own pixel size. Mouse and the first finger are the game's one pointer; Escape (or the
// Android back button) is the back key. Frames run at a fixed 30 per second.
//
// For tests and quick looks, without any real time involved in what happens:
//   TANYORA_SDL_SMOKE_FRAMES=N    run N frames, then quit (0 on success)
//   TANYORA_SDL_SCREENSHOT=PNG    with SMOKE_FRAMES: save the picture after the N-th frame
//   TANYORA_SDL_SCRIPT=FILE       then play FILE, one command a line (see Script below), and quit
//   TANYORA_SDL_WINDOW=WxH        window size in pixels
//   TANYORA_SDL_DATA_DIR=DIR      where the progress file lives (default: the per-user folder)
//   TANYORA_OFFLINE=1             the stand-in ad service has no connection
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/sdl/front.h"
#include "screens/game.h"

namespace tanyora::sdl {
namespace {

const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// A scripted player that acts through the window's own event queue, so a scripted tap takes the same
// way as a mouse click (window pixels -> logical point). Commands, one a line, '#' starts a comment:
//   frames N | tap X Y | tap OBJECT | press X Y | release X Y | back | goto SCREEN | shot PNG [SCREEN]
// "tap OBJECT" taps where the first instance of OBJECT stands; "shot" saves the picture and, given a
// SCREEN, fails unless the game is on that screen.
struct Step {
  enum Kind { Frames, Press, Release, KeyDown, KeyUp, Goto, Shot } kind;
  int n = 0;
  double x = 0, y = 0;
  std::string object;  // Press: tap where it stands; Release: "" uses the x, y of the last press
  std::string path, screen;
  int line = 0;
};

struct ScriptError {
  std::string what;
};

double number(const std::string& s, int line) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    if (used == s.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  throw ScriptError{"line " + std::to_string(line) + ": not a number: '" + s + "'"};
}

void parse_script(std::istream& in, std::vector<Step>& out) {
  std::string raw;
  for (int n = 1; std::getline(in, raw); ++n) {
    std::istringstream ss(raw);
    std::vector<std::string> w;
    for (std::string s; ss >> s;) w.push_back(s);
    if (w.empty() || w[0][0] == '#') continue;
    auto need = [&](size_t lo, size_t hi) {
      if (w.size() - 1 < lo || w.size() - 1 > hi)
        throw ScriptError{"line " + std::to_string(n) + ": wrong number of arguments: '" + raw + "'"};
    };
    const std::string& c = w[0];
    auto frames = [&](int k) { out.push_back({Step::Frames, k, 0, 0, "", "", "", n}); };
    if (c == "frames") {
      need(1, 1);
      double k = number(w[1], n);
      if (k < 0 || k != std::floor(k)) throw ScriptError{"line " + std::to_string(n) + ": frames needs a whole number >= 0"};
      frames(static_cast<int>(k));
    } else if (c == "tap") {
      need(1, 2);
      Step press{Step::Press, 0, 0, 0, "", "", "", n};
      if (w.size() == 2) {
        if (std::isdigit(static_cast<unsigned char>(w[1][0])) || w[1][0] == '-')
          throw ScriptError{"line " + std::to_string(n) + ": tap takes X Y or an object's name: '" + raw + "'"};
        press.object = w[1];
      }
      else press.x = number(w[1], n), press.y = number(w[2], n);
      out.push_back(press);
      frames(1);
      out.push_back({Step::Release, 0, 0, 0, "", "", "", n});
      frames(1);
    } else if (c == "press" || c == "release") {
      need(2, 2);
      Step s{c == "press" ? Step::Press : Step::Release, 0, number(w[1], n), number(w[2], n), "", "", "", n};
      if (s.kind == Step::Release) s.object = "@";  // its own point, not the last press's
      out.push_back(s);
    } else if (c == "back") {
      need(0, 0);
      out.push_back({Step::KeyDown, 0, 0, 0, "", "", "", n});
      frames(1);
      out.push_back({Step::KeyUp, 0, 0, 0, "", "", "", n});
      frames(1);
    } else if (c == "goto") {
      need(1, 1);
      out.push_back({Step::Goto, 0, 0, 0, "", "", w[1], n});
    } else if (c == "shot") {
      need(1, 2);
      out.push_back({Step::Shot, 0, 0, 0, "", w[1], w.size() == 3 ? w[2] : "", n});
    } else {
      throw ScriptError{"line " + std::to_string(n) + ": unknown command '" + c + "'"};
    }
  }
}

bool save_picture(SDL_Renderer* r, const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  ok = ok && IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

class Front {
 public:
  Front(SDL_Window* win, SDL_Renderer* r, const std::filesystem::path& assets)
      : win_(win),
        r_(r),
        audio_(assets),
        ads_(world_, !(env("TANYORA_OFFLINE") && std::string(env("TANYORA_OFFLINE")) == "1")),
        dialog_(world_),
        storage_(make_storage()),
        game_(Ports{&audio_, &ads_, &dialog_, &system_, storage_.get()}),
        painter_(r, game_.world().assets(), assets) {
    world_ = &game_.world();
  }

  void add_steps(std::vector<Step> s) {
    steps_ = std::move(s);
    scripted_ = true;
  }

  int run() {
    const double period = SDL_GetPerformanceFrequency() / 30.0;
    Uint64 last = SDL_GetPerformanceCounter();
    double acc = period;  // the first frame at once
    while (true) {
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (!handle(e)) return 0;
      Uint64 now = SDL_GetPerformanceCounter();
      acc += static_cast<double>(now - last);
      last = now;
      if (acc > 5 * period) acc = 5 * period;  // after a stall, catch up a little, not all of it
      while (acc >= period) {
        acc -= period;
        frame();
        if (system_.ended || world_->ended()) return 0;
        render();
        if (scripted_) {
          int rc = advance_script();
          if (rc >= 0) return rc;
        }
        SDL_RenderPresent(r_);
      }
      double left_ms = (period - acc) * 1000.0 / SDL_GetPerformanceFrequency();
      if (left_ms > 1) SDL_Delay(static_cast<Uint32>(left_ms - 1));
    }
  }

 private:
  void frame() {
    // A full-screen ad stands in front of the game the way it does on a phone: the game waits.
    bool paused = ads_.interstitial_open();
    if (paused != audio_paused_) audio_.pause(audio_paused_ = paused);
    if (!paused) game_.frame();
    system_.tick();
  }

  void render() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    View v;
    v.fit(w, h);
    painter_.set_view(v);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 18, 6, 32, 255);
    SDL_RenderClear(r_);
    SDL_Rect screen = v.screen_rect();
    SDL_RenderSetClipRect(r_, &screen);
    painter_.fill(0, 0, 360, 640, colour::black);
    painter_.draw(world_->display());
    ads_.draw(painter_);
    system_.draw(painter_);
    dialog_.draw(painter_);
  }

  // Window points (mouse, scripted taps) to logical coordinates.
  void to_logical(double wx, double wy, double& lx, double& ly) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(win_, &ww, &wh);
    const View& v = painter_.view();
    lx = v.lx(wx * v.pw / std::max(1, ww));
    ly = v.ly(wy * v.ph / std::max(1, wh));
  }
  void to_window(double lx, double ly, int& wx, int& wy) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(win_, &ww, &wh);
    const View& v = painter_.view();
    wx = static_cast<int>(std::lround(v.px(lx) * ww / std::max(1, v.pw)));
    wy = static_cast<int>(std::lround(v.py(ly) * wh / std::max(1, v.ph)));
  }

  enum Owner { NoOne, GameOwner, AdsOwner, DialogOwner };

  void pointer_down(double x, double y) {
    if (owner_ != NoOne) return;  // one pointer: a second button or finger is ignored
    if (dialog_.press(x, y)) owner_ = DialogOwner;
    else if (ads_.press(x, y)) owner_ = AdsOwner;
    else if (painter_.view().inside(x, y)) {
      owner_ = GameOwner;
      world_->queue_press(x, y);
    }
  }

  void pointer_up(double x, double y) {
    Owner o = owner_;
    owner_ = NoOne;
    if (o == DialogOwner) dialog_.release(x, y);
    else if (o == AdsOwner) ads_.release(x, y);
    else if (o == GameOwner) world_->queue_release(std::clamp(x, 0.0, 359.0), std::clamp(y, 0.0, 639.0));
  }

  void back_down() {
    if (dialog_.open()) dialog_.close();
    else if (ads_.back()) {
    } else {
      back_to_game_ = true;
      world_->queue_back_press();
    }
  }

  void back_up() {
    if (!back_to_game_) return;
    back_to_game_ = false;
    world_->queue_back_release();
  }

  bool handle(const SDL_Event& e) {
    double x = 0, y = 0;
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        to_logical(e.button.x, e.button.y, x, y);
        if (e.type == SDL_MOUSEBUTTONDOWN) pointer_down(x, y);
        else pointer_up(x, y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(win_, &ww, &wh);
        to_logical(e.tfinger.x * ww, e.tfinger.y * wh, x, y);
        if (e.type == SDL_FINGERDOWN && owner_ == NoOne) {
          finger_ = e.tfinger.fingerId;
          pointer_down(x, y);
        } else if (e.type == SDL_FINGERUP && owner_ != NoOne && e.tfinger.fingerId == finger_) {
          pointer_up(x, y);
        }
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) back_down();
        else if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && dialog_.open())
          dialog_.close();
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) back_up();
        break;
      default:
        break;
    }
    return true;
  }

  void push_mouse(bool down, double lx, double ly) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(win_);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    to_window(lx, ly, e.button.x, e.button.y);
    SDL_PushEvent(&e);
  }

  void push_key(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(win_);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
  }

  // Runs the steps due after the frame just drawn; -1 to go on, else the exit code.
  int advance_script() {
    if (wait_ > 0 && --wait_ > 0) return -1;
    while (next_ < steps_.size()) {
      const Step& s = steps_[next_++];
      auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "tanyora-sdl: script line %d: %s\n", s.line, why.c_str());
        return 2;
      };
      switch (s.kind) {
        case Step::Frames:
          if (s.n > 0) {
            wait_ = s.n;
            return -1;
          }
          break;
        case Step::Press:
          tap_x_ = s.x, tap_y_ = s.y;
          if (!s.object.empty()) {
            auto v = world_->instances_of(s.object);
            if (v.empty()) return fail("no " + s.object + " on screen " + world_->screen());
            tap_x_ = v.front()->x, tap_y_ = v.front()->y;
          }
          push_mouse(true, tap_x_, tap_y_);
          break;
        case Step::Release:
          if (s.object == "@") push_mouse(false, s.x, s.y);
          else push_mouse(false, tap_x_, tap_y_);
          break;
        case Step::KeyDown:
        case Step::KeyUp:
          push_key(s.kind == Step::KeyDown);
          break;
        case Step::Goto:
          if (!world_->has_screen(s.screen)) return fail("no screen named " + s.screen);
          world_->goto_screen(s.screen);
          break;
        case Step::Shot:
          if (!s.screen.empty() && world_->screen() != s.screen)
            return fail("expected screen " + s.screen + ", the game is on " + world_->screen());
          if (!save_picture(r_, s.path)) return fail("cannot save " + s.path + ": " + SDL_GetError());
          std::printf("shot %s screen=%s frame=%ld\n", s.path.c_str(), world_->screen().c_str(),
                      world_->frame_number());
          std::fflush(stdout);
          break;
      }
    }
    return 0;
  }

  SDL_Window* win_;
  SDL_Renderer* r_;
  World* world_ = nullptr;
  SdlAudio audio_;
  HouseAds ads_;
  OverlayDialog dialog_;
  SdlSystem system_;
  std::unique_ptr<Storage> storage_;
  Game game_;
  Painter painter_;
  bool audio_paused_ = false;
  Owner owner_ = NoOne;
  SDL_FingerID finger_ = 0;
  bool back_to_game_ = false;
  bool scripted_ = false;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int wait_ = 0;
  double tap_x_ = 0, tap_y_ = 0;
};

std::filesystem::path asset_dir(int argc, char** argv) {
  if (argc > 1) return argv[1];
  if (const char* d = env("TANYORA_SDL_ASSETS")) return d;
  std::filesystem::path base = ".";
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  return base / "assets";
}

void window_size(int& w, int& h) {
  w = 450, h = 800;
  if (const char* s = env("TANYORA_SDL_WINDOW")) {
    if (std::sscanf(s, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) return;
    std::fprintf(stderr, "tanyora-sdl: TANYORA_SDL_WINDOW wants WxH, not '%s'\n", s);
    w = 450, h = 800;
  }
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    h = std::max(320, static_cast<int>(usable.h * 0.9));
    w = h * 9 / 16;
  }
}

int run(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: tanyora-sdl [ASSET_DIR]\n");
    return 2;
  }
  std::filesystem::path assets = asset_dir(argc, argv);
  for (const char* sub : {"sprites", "fonts"})
    if (!std::filesystem::is_directory(assets / sub)) {
      std::fprintf(stderr, "tanyora-sdl: no %s in %s; make them with tools/build-assets %s\n", sub,
                   assets.c_str(), assets.c_str());
      return 1;
    }

  std::vector<Step> steps;
  bool scripted = false;
  try {
    if (const char* n = env("TANYORA_SDL_SMOKE_FRAMES")) {
      std::string s = std::string("frames ") + n + "\n";
      if (const char* shot = env("TANYORA_SDL_SCREENSHOT")) s += std::string("shot ") + shot + "\n";
      std::istringstream in(s);
      parse_script(in, steps);
      scripted = true;
    }
    if (const char* file = env("TANYORA_SDL_SCRIPT")) {
      std::ifstream in(file);
      if (!in) {
        std::fprintf(stderr, "tanyora-sdl: cannot read %s\n", file);
        return 2;
      }
      parse_script(in, steps);
      scripted = true;
    }
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "tanyora-sdl: script %s\n", e.what.c_str());
    return 2;
  }

  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as fingers, once
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    // Sound is optional; a window is not.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "tanyora-sdl: %s\n", SDL_GetError());
      return 1;
    }
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "tanyora-sdl: %s\n", TTF_GetError());
    SDL_Quit();
    return 1;
  }
  int w = 0, h = 0;
  window_size(w, h);
  SDL_Window* win = SDL_CreateWindow("Tanyora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (win && !r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  int rc = 1;
  if (!r) {
    std::fprintf(stderr, "tanyora-sdl: %s\n", SDL_GetError());
  } else {
    SDL_SetWindowMinimumSize(win, 180, 320);
    try {
      Front front(win, r, assets);
      if (scripted) front.add_steps(std::move(steps));
      rc = front.run();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tanyora-sdl: %s\n", e.what());
      rc = 1;
    }
  }
  if (r) SDL_DestroyRenderer(r);
  if (win) SDL_DestroyWindow(win);
  TTF_Quit();
  SDL_Quit();
  return rc;
}

}  // namespace
}  // namespace tanyora::sdl

int main(int argc, char** argv) { return tanyora::sdl::run(argc, argv); }
