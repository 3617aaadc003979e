/*
 * Writes sprites and texts into the display list's reused slots. The public overloads differ only
 * in how they find the sprite or font data; put_sprite and put_text then compare the request with
 * what the slot held last frame, and write and mark the list changed only where they differ.
 */
#include "engine/draw.h"

#include <cmath>

#include "engine/text.h"

namespace tanyora {

void Draw::sprite(const SpriteRef& s, double frame, double x, double y, double xs, double ys, Colour c) {
  put_sprite(s.name(), s.info(assets_), frame, x, y, xs, ys, c);
}
void Draw::sprite(const AssetName& s, double frame, double x, double y, double xs, double ys, Colour c) {
  put_sprite(s.name, s.sprite(assets_), frame, x, y, xs, ys, c);
}
void Draw::sprite(const std::string& name, double frame, double x, double y, double xs, double ys, Colour c) {
  put_sprite(name, assets_.sprite(name), frame, x, y, xs, ys, c);
}

void Draw::put_sprite(std::string_view name, const SpriteInfo* info, double frame, double x, double y,
                      double xs, double ys, Colour c) {
  // An unknown sprite is still listed, as if it had one frame, so its frame is 0; an unknown font
  // throws instead.
  int frames = info ? info->frames : 1;
  // Wraps any frame into 0 to frames - 1. With 4 frames, 5.7 floors to 5 and gives 1; -0.5 floors
  // to -1, stays -1 after %, and becomes 3 below.
  int f = static_cast<int>(std::floor(frame)) % frames;
  if (f < 0) f += frames;
  SpriteItem& it = out_.next_sprite();
  if (it.sprite == name && it.frame == f && it.x == x && it.y == y && it.xscale == xs && it.yscale == ys &&
      it.colour == c)
    return;
  it.sprite.assign(name);
  it.frame = f;
  it.x = x;
  it.y = y;
  it.xscale = xs;
  it.yscale = ys;
  it.colour = c;
  out_.mark_changed();
}

void Draw::text(const AssetName& font, Colour c, HAlign h, double x, double y, std::string_view t, double wrap) {
  put_text(font.name, font.font(assets_), c, h, x, y, t, wrap);
}
void Draw::text(const std::string& font, Colour c, HAlign h, double x, double y, std::string_view t,
                double wrap) {
  put_text(font, assets_.font(font), c, h, x, y, t, wrap);
}

// A text drawn as it was in the same place last frame keeps its laid-out lines.
void Draw::put_text(std::string_view font, const FontInfo* f, Colour c, HAlign h, double x, double y,
                    std::string_view t, double wrap) {
  // Checked before a slot is taken, so a throw leaves the list as it was.
  if (!f) throw AssetError("font " + std::string(font) + " is not in the manifest");
  TextItem& it = out_.next_text();
  // Colour does not affect the layout, so a recoloured text marks the frame changed but can still
  // keep its lines.
  if (it.colour != c) {
    it.colour = c;
    out_.mark_changed();
  }
  // These are the inputs of the layout held in the slot; a new one must join this test, or old
  // lines would be kept.
  if (it.font == font && it.halign == h && it.x == x && it.y == y && it.wrap == wrap && it.text == t) return;
  it.font.assign(font);
  it.halign = h;
  it.x = x;
  it.y = y;
  it.wrap = wrap;
  it.text.assign(t);
  layout_into(*f, t, x, y, h, wrap, it.lines);
  out_.mark_changed();
}

}  // namespace tanyora
