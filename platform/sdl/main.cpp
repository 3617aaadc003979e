// tanyora-sdl [ASSET_DIR]: the game in a desktop window. ASSET_DIR is what tools/build-assets made
// (sprites/, fonts/, sounds/); without it, TANYORA_SDL_ASSETS or the folder "assets" next to the
// program. The window is resizable and keeps the 360x640 screen whole (letterboxed), drawn at the
// window's own pixel size. Mouse and the first finger are the game's one pointer; Escape (or the
// Android back button) is the back key. Frames run at a fixed 30 per second (frontend/pacer.h).
//
// For tests and quick looks, without any real time involved in what happens:
//   TANYORA_SDL_SCRIPT=FILE       play FILE in tanyora-sim's command language, then quit; input goes
//                                 through the window's own event queue, so a scripted tap takes the
//                                 way of a mouse click. One command of its own:
//                                 shot PNG [SCREEN]: save the picture (and fail unless on SCREEN)
//   TANYORA_SDL_SMOKE_FRAMES=N    before the script: run N frames
//   TANYORA_SDL_SCREENSHOT=PNG    with SMOKE_FRAMES: save the picture after the N-th frame
//   TANYORA_SDL_WINDOW=WxH        window size in pixels
//   TANYORA_SDL_DATA_DIR=DIR      where the progress file lives (default: the per-user folder); while
//                                 another copy plays from it, a scripted run shows that and exits 2
//   TANYORA_OFFLINE=1             the stand-in ad service has no connection
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/world.h"
#include "frontend/commander.h"
#include "frontend/house_ads.h"
#include "frontend/pacer.h"
#include "frontend/physical_keys.h"
#include "frontend/recorder.h"
#include "frontend/storage.h"
#include "game/game.h"
#include "platform/sdl/front.h"
#include "state/names.h"

namespace tanyora::sdl {
namespace {

const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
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
        dialog_(world_),
        storage_(data_dir()),
        recording_(Ports{&audio_, &ads_, &dialog_, &system_, &storage_}, log_),
        game_(recording_.ports()),
        painter_(r, game_.world().assets(), assets),
        ad_view_(ads_),
        keys_(game_) {
    world_ = &game_.world();
    audio_.once.frame = [this] { return world_->frame_number(); };
    bool offline = env("TANYORA_OFFLINE") && std::string(env("TANYORA_OFFLINE")) == "1";
    ads_.connection = [offline] { return !offline; };
    ads_.report = [this](const std::string& kind) { world_->queue_report(kind); };
    // The window's frames, 30 a second in play: a scripted run counts the same as a player waits.
    ads_.clock = [this] { return static_cast<double>(window_frames_) / 30; };
    ads_.unfilled = [this](const std::string& line) { system_.notice(line); };
    ads_.open_page = [this](const std::string& url) { system_.open_url(url); };
  }

  // Plays in real time until the window closes or the game ends.
  int run() {
    while (true) {
      if (!pump()) return 0;
      for (int n = pacer_.due(static_cast<double>(SDL_GetTicks64())); n > 0; --n) {
        step();
        if (over()) return 0;
      }
      present();
      SDL_Delay(4);
    }
  }

  // Plays a script in tanyora-sim's command language; the exit code (2 for a broken line).
  int run_script(std::istream& in) {
    Driver driver(*this);
    frontend::Commander commander(
        game_, log_, [this](bool on) { ads_.connection = [on] { return on; }; }, &driver,
        [this](const std::vector<std::string>& w, std::string& out) { return extension(w, out); }, &ads_);
    try {
      commander.run_script(in, std::cout);
    } catch (const frontend::ScriptError& e) {
      std::fprintf(stderr, "tanyora-sdl: script %s\n", e.what());
      return 2;
    }
    return 0;
  }

 private:
  // The commands' input takes the window's way: an SDL event, read back by pump() like a real one;
  // each frame is drawn and shown as in play.
  class Driver : public frontend::Driver {
   public:
    explicit Driver(Front& f) : frontend::Driver(f.game_), f_(f) {}
    void press(double x, double y) override { f_.push_mouse(true, x, y); }
    void release(double x, double y) override { f_.push_mouse(false, x, y); }
    void back_press() override { f_.push_key(true); }
    void back_release() override { f_.push_key(false); }
    void dismiss() override { f_.dialog_.close(); }
    void frame() override {
      f_.pump();
      f_.step();
      f_.present();
    }
    bool frames_are_ad_clock() const override { return true; }

   private:
    Front& f_;
  };

  bool extension(const std::vector<std::string>& w, std::string& out) {
    if (w[0] == "keys") return keys_command(w);
    if (w[0] != "shot") return false;
    if (w.size() < 2 || w.size() > 3) throw frontend::ScriptError("shot takes PNG [SCREEN]");
    if (w.size() == 3 && world_->screen() != w[2])
      throw frontend::ScriptError("expected screen " + w[2] + ", the game is on " + world_->screen());
    render();
    if (!save_picture(r_, w[1])) throw frontend::ScriptError("cannot save " + w[1] + ": " + SDL_GetError());
    out += "shot " + w[1] + " screen=" + world_->screen() + " frame=" + std::to_string(world_->frame_number()) + "\n";
    return true;
  }

  // keys WORD...: each letter of the words typed on the window's keyboard (down, a frame, up, a
  // frame), a space between words; the words "enter", "backspace" and "escape" are those keys.
  bool keys_command(const std::vector<std::string>& w) {
    if (w.size() < 2) throw frontend::ScriptError("keys takes letters, or enter, backspace, escape");
    auto press = [this](SDL_Keycode sym) {
      push_key(true, sym);
      Driver(*this).frame();
      push_key(false, sym);
      Driver(*this).frame();
    };
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i] == "enter" || w[i] == "backspace" || w[i] == "escape") {
        press(w[i] == "enter" ? SDLK_RETURN : w[i] == "backspace" ? SDLK_BACKSPACE : SDLK_ESCAPE);
        continue;
      }
      if (i > 1 && w[i - 1] != "enter" && w[i - 1] != "backspace" && w[i - 1] != "escape") press(SDLK_SPACE);
      for (char c : w[i]) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
          throw frontend::ScriptError("keys: not a letter: " + w[i]);
        press(static_cast<SDL_Keycode>(SDLK_a + (std::tolower(static_cast<unsigned char>(c)) - 'a')));
      }
    }
    return true;
  }

  bool over() const { return system_.ended || world_->ended(); }

  // Every waiting event; false once the window is closed.
  bool pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (!handle(e)) return false;
    return true;
  }

  void step() {
    // A full-screen ad stands in front of the game the way it does on a phone: the game waits.
    bool paused = ads_.interstitial_open();
    if (paused != audio_paused_) audio_.pause(audio_paused_ = paused);
    // A modal box or the ad takes the keyboard: the keys held for the game count as lifted.
    if (paused || dialog_.open()) keys_.lift_all();
    if (!paused) {
      keys_.before_frame();
      game_.frame();
    }
    ++window_frames_;
    ads_.tick();
    system_.tick();
  }

  void present() {
    render();
    SDL_RenderPresent(r_);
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
    ad_view_.draw(painter_);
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
    // A scripted point may lie anywhere; far outside the window is as good as its own value, and
    // keeps the conversion to int defined.
    auto clamp = [](double p) { return std::clamp(p, -1e6, 1e6); };
    wx = static_cast<int>(std::lround(clamp(v.px(lx) * ww / std::max(1, v.pw))));
    wy = static_cast<int>(std::lround(clamp(v.py(ly) * wh / std::max(1, v.ph))));
  }

  enum Owner { NoOne, GameOwner, AdsOwner, DialogOwner };

  void pointer_down(double x, double y) {
    if (owner_ != NoOne) return;  // one pointer: a second button or finger is ignored
    if (dialog_.press(x, y))
      owner_ = DialogOwner;
    else if (ad_view_.press(x, y))
      owner_ = AdsOwner;
    else if (painter_.view().inside(x, y)) {
      owner_ = GameOwner;
      world_->queue_press(x, y);
    }
  }

  void pointer_up(double x, double y) {
    Owner o = owner_;
    owner_ = NoOne;
    if (o == DialogOwner)
      dialog_.release(x, y);
    else if (o == AdsOwner)
      ad_view_.release(x, y);
    else if (o == GameOwner)
      world_->queue_release(std::clamp(x, 0.0, 359.0), std::clamp(y, 0.0, 639.0));
  }

  void back_down() {
    if (dialog_.open())
      dialog_.close();
    else if (ad_view_.back()) {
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
      case SDL_QUIT: return false;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        to_logical(e.button.x, e.button.y, x, y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          pointer_down(x, y);
        else
          pointer_up(x, y);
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
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
          back_down();
        else if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && dialog_.open())
          dialog_.close();
        else if (!dialog_.open() && !ads_.interstitial_open() &&
                 !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
          keys_.down(key_code(e.key.keysym.sym));
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
          back_up();
        else
          keys_.up(key_code(e.key.keysym.sym));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keys_.lift_all();
        break;
      default: break;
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

  // The physical keys the game knows, as PhysicalKeys codes (0 for any other).
  static char key_code(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<char>('A' + (sym - SDLK_a));
    switch (sym) {
      case SDLK_SPACE: return ' ';
      case SDLK_BACKSPACE: return frontend::PhysicalKeys::kBackspace;
      case SDLK_RETURN:
      case SDLK_KP_ENTER: return frontend::PhysicalKeys::kEnter;
      default: return 0;
    }
  }

  void push_key(bool down, SDL_Keycode sym = SDLK_ESCAPE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(win_);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    SDL_PushEvent(&e);
  }

  SDL_Window* win_;
  SDL_Renderer* r_;
  World* world_ = nullptr;
  frontend::Recorder log_;
  SdlAudio audio_;
  frontend::HouseAds ads_;
  OverlayDialog dialog_;
  SdlSystem system_;
  frontend::FolderStorage storage_;
  frontend::RecordingPorts recording_;
  Game game_;
  Painter painter_;
  AdView ad_view_;
  frontend::PhysicalKeys keys_;
  frontend::Pacer pacer_;
  bool audio_paused_ = false;
  long window_frames_ = 0;  // every step, the game paused under the ad or not
  Owner owner_ = NoOne;
  SDL_FingerID finger_ = 0;
  bool back_to_game_ = false;
};

// The window while another copy plays from the data folder, and only one may save there: it says
// so in the game's look and saves nothing; once the other copy has gone (its lock is tried every
// second) the game starts here, from the save it left. A scripted run cannot wait: it shows the
// notice for its smoke frames, saves their picture if asked, and stops with 2. The exit code, or
// -1 once the folder is ours.
int wait_for_folder(SDL_Renderer* r, const std::filesystem::path& assets, frontend::FolderLock& lock, bool scripted) {
  std::fprintf(stderr, "tanyora-sdl: %s is in use by another copy of Tanyora: this window saves nothing until it closes\n",
               data_dir().c_str());
  Painter painter(r, Assets::builtin(), assets);
  frontend::Pacer pacer;
  long frames = 0, shown = 1;
  if (const char* n = env("TANYORA_SDL_SMOKE_FRAMES")) shown = std::max(1L, std::atol(n));
  while (true) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    for (int n = scripted ? 1 : pacer.due(static_cast<double>(SDL_GetTicks64())); n > 0; --n)
      if (++frames % 30 == 0 && !scripted && (lock.try_again() || lock.state() != frontend::FolderLock::State::taken))
        return -1;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    View v;
    v.fit(w, h);
    painter.set_view(v);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 18, 6, 32, 255);
    SDL_RenderClear(r);
    SDL_Rect screen = v.screen_rect();
    SDL_RenderSetClipRect(r, &screen);
    painter.sprite(SpriteItem{spr::sbgTitle.name, 0, 0, 0});
    painter.fill(0, 0, 360, 640, Colour{18, 6, 32}, 120);
    painter.fill(28, 188, 304, 214, Colour{42, 10, 74});
    painter.fill(30, 190, 300, 210, Colour{74, 29, 143});
    const std::string title = "Tanyora sedang dibuka di jendela lain";
    painter.text(fnt::fnKet, Colour{42, 10, 74}, HAlign::Centre, 180, 215, title, 270);
    painter.text(fnt::fnKet, colour::white, HAlign::Centre, 180, 212, title, 270);
    painter.text(fnt::soall, colour::white, HAlign::Centre, 180, 300,
                 "Hanya satu jendela yang bisa menyimpan progres. Tutup jendela itu, lalu permainan mulai di sini.",
                 250);
    SDL_RenderPresent(r);
    if (scripted && frames >= shown) {
      if (const char* shot = env("TANYORA_SDL_SCREENSHOT"))
        if (!save_picture(r, shot)) std::fprintf(stderr, "tanyora-sdl: cannot save %s\n", shot);
      return 2;
    }
    SDL_Delay(4);
  }
}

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

// The script of the test settings, if any: the smoke frames and picture, then the script file.
bool test_script(std::string& script, int& rc) {
  bool scripted = false;
  if (const char* n = env("TANYORA_SDL_SMOKE_FRAMES")) {
    script += std::string("frames ") + n + "\n";
    if (const char* shot = env("TANYORA_SDL_SCREENSHOT")) script += std::string("shot ") + shot + "\n";
    scripted = true;
  }
  if (const char* file = env("TANYORA_SDL_SCRIPT")) {
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "tanyora-sdl: cannot read %s\n", file);
      rc = 2;
      return true;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    script += ss.str();
    scripted = true;
  }
  return scripted;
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

  std::string script;
  int rc = 0;
  bool scripted = test_script(script, rc);
  if (rc) return rc;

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
  rc = 1;
  if (!r) {
    std::fprintf(stderr, "tanyora-sdl: %s\n", SDL_GetError());
  } else {
    SDL_SetWindowMinimumSize(win, 180, 320);
    try {
      // Held until the window closes: one copy at a time plays from the data folder.
      frontend::FolderLock lock(data_dir());
      rc = lock.state() == frontend::FolderLock::State::taken ? wait_for_folder(r, assets, lock, scripted) : -1;
      if (rc == -1) {
        Front front(win, r, assets);
        if (scripted) {
          std::istringstream in(script);
          rc = front.run_script(in);
        } else {
          rc = front.run();
        }
      }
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
