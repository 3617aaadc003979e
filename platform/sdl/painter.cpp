// Draws the core's display list. Sprites: each SVG is rasterised by SDL_image (nanosvg) straight at
// the window's pixel scale, so nothing is blown up from a small bitmap; origin and size come from the
// manifest. Text: SDL_ttf at the manifest's pixel size times the scale, one cached glyph image per
// character, each placed at the pen position the core's own advance widths give, on the baseline the
// core computed, so lines look exactly as long as the core measured them (no kerning, like the core).
// Limits: printable ASCII only (other bytes advance like a space, as in the core); no rotation.
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/embedded.h"
#include "engine/text.h"
#include "platform/sdl/front.h"

namespace tanyora::sdl {

void View::fit(int w, int h) {
  pw = w, ph = h;
  scale = std::min(w / 360.0, h / 640.0);
  if (scale <= 0) scale = 1;
  // Whole pixels for the origin keep sprite edges and glyphs on the pixel grid.
  ox = std::floor((w - 360 * scale) / 2);
  oy = std::floor((h - 640 * scale) / 2);
}

bool View::inside(double x, double y) const { return x >= 0 && x < 360 && y >= 0 && y < 640; }

SDL_Rect View::screen_rect() const {
  return SDL_Rect{static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(std::lround(360 * scale)),
                  static_cast<int>(std::lround(640 * scale))};
}

Painter::Painter(SDL_Renderer* r, const Assets& assets, std::filesystem::path dir)
    : r_(r), assets_(assets), dir_(std::move(dir)) {
  auto m = nlohmann::json::parse(embedded_file("assets/manifest.json"));
  for (auto& [name, f] : m["fonts"].items()) font_files_[name] = f.value("file", "");
}

Painter::~Painter() { clear_caches(); }

void Painter::clear_caches() {
  for (auto& [k, t] : sprites_)
    if (t) SDL_DestroyTexture(t);
  sprites_.clear();
  for (auto& [k, f] : faces_) {
    for (auto& [c, g] : f.glyphs)
      if (g.tex) SDL_DestroyTexture(g.tex);
    if (f.font) TTF_CloseFont(f.font);
  }
  faces_.clear();
}

void Painter::set_view(const View& v) {
  if (v.scale != view_.scale) clear_caches();
  view_ = v;
}

void Painter::warn_once(const std::string& what) {
  if (warned_.insert(what).second) std::fprintf(stderr, "tanyora-sdl: %s\n", what.c_str());
}

SDL_Texture* Painter::sprite_texture(const std::string& name, int frame) {
  std::string key = name + "_" + std::to_string(frame);
  auto it = sprites_.find(key);
  if (it != sprites_.end()) return it->second;
  SDL_Texture* tex = nullptr;
  const SpriteInfo* info = assets_.sprite(name);
  std::filesystem::path file = dir_ / "sprites" / (key + ".svg");
  if (!info) {
    warn_once("sprite " + name + " is not in the manifest");
  } else if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
    int w = std::max(1, static_cast<int>(std::lround(info->width * view_.scale)));
    int h = std::max(1, static_cast<int>(std::lround(info->height * view_.scale)));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (s) {
      tex = SDL_CreateTextureFromSurface(r_, s);
      SDL_FreeSurface(s);
    }
    if (!tex) warn_once("cannot load " + file.string() + ": " + IMG_GetError());
  } else {
    warn_once("missing " + file.string());
  }
  sprites_[key] = tex;
  return tex;
}

void Painter::sprite(const SpriteItem& s) {
  const SpriteInfo* info = assets_.sprite(s.sprite);
  SDL_Texture* tex = sprite_texture(s.sprite, s.frame);
  if (!info || !tex || s.xscale == 0 || s.yscale == 0) return;
  // A point p of the image lands at x + (p - origin) * scale; a negative scale mirrors.
  double x0 = s.x - info->xorigin * s.xscale, x1 = s.x + (info->width - info->xorigin) * s.xscale;
  double y0 = s.y - info->yorigin * s.yscale, y1 = s.y + (info->height - info->yorigin) * s.yscale;
  SDL_FRect dst{static_cast<float>(view_.px(std::min(x0, x1))),
                static_cast<float>(view_.py(std::min(y0, y1))),
                static_cast<float>(std::fabs(x1 - x0) * view_.scale),
                static_cast<float>(std::fabs(y1 - y0) * view_.scale)};
  int flip = (s.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(tex, s.colour.r, s.colour.g, s.colour.b);
  SDL_RenderCopyExF(r_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

Painter::Face* Painter::face(const std::string& font) {
  auto it = faces_.find(font);
  if (it != faces_.end()) return it->second.font ? &it->second : nullptr;
  Face f;
  const FontInfo* info = assets_.font(font);
  auto file = font_files_.find(font);
  if (info && file != font_files_.end()) {
    std::filesystem::path path = dir_ / "fonts" / file->second;
    int px = std::max(1, static_cast<int>(std::lround(info->size * view_.scale)));
    f.font = TTF_OpenFont(path.c_str(), px);
    if (f.font) {
      TTF_SetFontKerning(f.font, 0);
      f.ascent = TTF_FontAscent(f.font);
    } else {
      warn_once("cannot open " + path.string() + ": " + TTF_GetError());
    }
  } else {
    warn_once("font " + font + " is not in the manifest");
  }
  auto& slot = faces_[font] = std::move(f);
  return slot.font ? &slot : nullptr;
}

const Painter::Glyph* Painter::glyph(Face& f, unsigned char c) {
  auto it = f.glyphs.find(c);
  if (it != f.glyphs.end()) return it->second.tex ? &it->second : nullptr;
  Glyph g;
  // White glyphs, tinted per item with the texture's colour mod.
  if (SDL_Surface* s = TTF_RenderGlyph32_Blended(f.font, c, SDL_Color{255, 255, 255, 255})) {
    int minx = 0;
    TTF_GlyphMetrics32(f.font, c, &minx, nullptr, nullptr, nullptr, nullptr);
    // SDL_ttf starts the image at the leftmost ink when a glyph reaches left of its pen.
    g.dx = minx < 0 ? -minx : 0;
    g.w = s->w, g.h = s->h;
    g.tex = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
  }
  auto& slot = f.glyphs[c] = g;
  return slot.tex ? &slot : nullptr;
}

void Painter::text(const TextItem& t) {
  const FontInfo* info = assets_.font(t.font);
  Face* f = face(t.font);
  if (!info || !f) return;
  for (const TextLine& line : t.lines) {
    double pen = line.x;
    // SDL_ttf puts the baseline at the font's ascent below the image's top.
    int top = static_cast<int>(std::lround(view_.py(line.baseline))) - f->ascent;
    for (unsigned char c : line.text) {
      if (c > ' ' && c < 127) {
        if (const Glyph* g = glyph(*f, c)) {
          SDL_Rect dst{static_cast<int>(std::lround(view_.px(pen))) - g->dx, top, g->w, g->h};
          SDL_SetTextureColorMod(g->tex, t.colour.r, t.colour.g, t.colour.b);
          SDL_RenderCopy(r_, g->tex, nullptr, &dst);
        }
      }
      pen += info->advance(c);
    }
  }
}

void Painter::text(const std::string& font, Colour c, HAlign h, double x, double y, const std::string& s,
                   double wrap) {
  const FontInfo* info = assets_.font(font);
  if (!info) return;
  text(TextItem{font, c, h, x, y, wrap, s, layout_text(*info, s, x, y, h, wrap)});
}

void Painter::fill(double x, double y, double w, double h, Colour c, Uint8 alpha) {
  SDL_SetRenderDrawBlendMode(r_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, alpha);
  SDL_FRect rect{static_cast<float>(view_.px(x)), static_cast<float>(view_.py(y)),
                 static_cast<float>(w * view_.scale), static_cast<float>(h * view_.scale)};
  SDL_RenderFillRectF(r_, &rect);
}

void Painter::draw(const DisplayList& list) {
  for (const DrawItem& item : list) {
    if (auto* s = std::get_if<SpriteItem>(&item))
      sprite(*s);
    else
      text(std::get<TextItem>(item));
  }
}

}  // namespace tanyora::sdl
