#pragma once
// What a draw handler draws with: it writes sprites and laid-out texts into the frame's display
// list. Sprites and fonts named by the game's declared names or by an instance's sprite are looked
// up once, not at every draw.
#include <string>
#include <string_view>

#include "engine/assets.h"
#include "engine/display.h"
#include "engine/instance.h"

namespace tanyora {

class Draw {
 public:
  Draw(const Assets& assets, DisplayList& out) : assets_(assets), out_(out) {}
  void sprite(const SpriteRef& sprite, double frame, double x, double y, double xscale = 1,
              double yscale = 1, Colour colour = colour::white);
  void sprite(const AssetName& sprite, double frame, double x, double y, double xscale = 1,
              double yscale = 1, Colour colour = colour::white);
  void sprite(const std::string& name, double frame, double x, double y, double xscale = 1,
              double yscale = 1, Colour colour = colour::white);
  void text(const AssetName& font, Colour colour, HAlign halign, double x, double y, std::string_view text,
            double wrap_width = -1);
  void text(const std::string& font, Colour colour, HAlign halign, double x, double y, std::string_view text,
            double wrap_width = -1);

 private:
  void put_sprite(std::string_view name, const SpriteInfo* info, double frame, double x, double y, double xs,
                  double ys, Colour c);
  void put_text(std::string_view font, const FontInfo* info, Colour c, HAlign h, double x, double y,
                std::string_view text, double wrap);
  const Assets& assets_;
  DisplayList& out_;
};

}  // namespace tanyora
