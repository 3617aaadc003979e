#pragma once
// The SDL desktop front end: an SDL2 window that shows the 360x640 logical screen scaled to fit
// (letterboxed), SDL_ttf text, SDL_image sprites rasterised from the build's SVGs, SDL_mixer sound,
// and stand-ins of our own for the advertising service, the message box and sharing.
// Depends on SDL2, SDL2_ttf, SDL2_image (with its SVG loader) and SDL2_mixer from Debian.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/display.h"
#include "engine/ports.h"
#include "frontend/frame_sounds.h"
#include "frontend/house_ads.h"

namespace tanyora {
class World;
}

namespace tanyora::sdl {

// Where the logical screen sits in the renderer's pixels.
struct View {
  int pw = 360, ph = 640;  // renderer output size in pixels
  double scale = 1;        // pixels per logical unit
  double ox = 0, oy = 0;   // pixel position of the logical origin

  void fit(int w, int h);
  double px(double x) const { return ox + x * scale; }
  double py(double y) const { return oy + y * scale; }
  double lx(double px) const { return (px - ox) / scale; }
  double ly(double py) const { return (py - oy) / scale; }
  bool inside(double lx, double ly) const;  // a logical point on the 360x640 screen
  SDL_Rect screen_rect() const;
};

// The build's art: OUTDIR/sprites/NAME_FRAME.svg and OUTDIR/fonts/FILE, named by the manifest.
// Textures are rasterised at the current pixel scale and made again when the scale changes.
class Painter {
 public:
  Painter(SDL_Renderer* r, const Assets& assets, std::filesystem::path asset_dir);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void set_view(const View& v);
  const View& view() const { return view_; }
  void draw(const DisplayList& list);
  void sprite(const SpriteItem& s);
  void text(const TextItem& t);
  // Lays a text out with the core's metrics and draws it (the overlays use it).
  void text(const std::string& font, Colour c, HAlign h, double x, double y, const std::string& s,
            double wrap = -1);
  void fill(double x, double y, double w, double h, Colour c, Uint8 alpha = 255);
  const Assets& assets() const { return assets_; }

 private:
  struct Glyph {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0, dx = 0;  // dx: pen position inside the glyph's image
  };
  struct Face {
    TTF_Font* font = nullptr;
    int ascent = 0;
    std::map<unsigned char, Glyph> glyphs;
  };
  SDL_Texture* sprite_texture(const std::string& name, int frame);
  Face* face(const std::string& font);
  const Glyph* glyph(Face& f, unsigned char c);
  void clear_caches();
  void warn_once(const std::string& what);

  SDL_Renderer* r_;
  const Assets& assets_;
  std::filesystem::path dir_;
  std::map<std::string, std::string> font_files_;  // font name -> TTF file name
  View view_;
  std::map<std::string, SDL_Texture*> sprites_;  // "name_frame"; null when it failed to load
  std::map<std::string, Face> faces_;
  std::set<std::string> warned_;
};

class SdlAudio : public Audio {
 public:
  explicit SdlAudio(const std::filesystem::path& asset_dir);  // silent when no device opens
  ~SdlAudio() override;
  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  void stop_all() override;
  void pause(bool paused);
  frontend::FrameSounds once;  // the same sound twice in a frame starts once

 private:
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::list<std::vector<Uint8>> loops_;  // the samples of the trimmed loops (their chunks point here)
};

// What the house ads (frontend/house_ads.h) show, drawn over the game: a banner strip at the
// bottom and a full-screen interstitial whose close button shows as the model's count ends, with a
// button of its own that opens the advertised page (the only click); the pointer and the back key
// reach the model through here.
class AdView {
 public:
  explicit AdView(frontend::HouseAds& ads) : ads_(ads) {}
  // Pointer and back key, in logical coordinates; true when the ad took them.
  bool press(double x, double y);
  bool release(double x, double y);
  bool back();
  void draw(Painter& p) const;

 private:
  frontend::HouseAds& ads_;
  int pressed_ = 0;  // what the pointer went down on: 0 nothing, 1 close button, 2 the ad's button, 3 banner
};

// The message box, drawn over the game: the world pauses until its OK button (or Enter, or the
// back key) closes it.
class OverlayDialog : public Dialog {
 public:
  explicit OverlayDialog(World*& world) : world_(world) {}
  void show_message(const std::string& text) override { text_ = text, open_ = true; }
  bool open() const { return open_; }
  bool press(double x, double y);
  bool release(double x, double y);
  void close();
  void draw(Painter& p);

 private:
  World*& world_;
  std::string text_;
  bool open_ = false, pressed_ = false;
};

// Sharing copies the text to the clipboard and says so for a moment; addresses open in the
// desktop's browser; ending the game closes the window; a notice stands in the window a while.
class SdlSystem : public System {
 public:
  void share(const std::string& text) override;
  void open_url(const std::string& url) override;
  void end_game() override { ended = true; }
  void notice(const std::string& text) override;
  void tick() {
    if (note_frames_ > 0) --note_frames_;
    if (notice_frames_ > 0) --notice_frames_;
  }
  void draw(Painter& p);
  bool ended = false;

 private:
  std::string note_, notice_;
  int note_frames_ = 0, notice_frames_ = 0;
};

// The per-user data folder of SDL_GetPrefPath, or TANYORA_SDL_DATA_DIR when set.
std::filesystem::path data_dir();

}  // namespace tanyora::sdl
