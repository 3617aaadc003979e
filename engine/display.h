#pragma once
// The draw phase's output: plain records that tests read and front ends render.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tanyora {

struct Colour {
  std::uint8_t r = 255, g = 255, b = 255;
  std::string hex() const;
  bool operator==(const Colour&) const = default;
};

namespace colour {
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour black{0, 0, 0};
}  // namespace colour

enum class HAlign { Left, Centre, Right };
const char* to_string(HAlign a);

struct SpriteItem {
  std::string sprite;
  int frame = 0;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  Colour colour = colour::white;  // blend colour; white draws the image as it is
};

struct TextLine {
  std::string text;
  double x = 0;         // left edge
  double y = 0;         // top
  double baseline = 0;  // where a front end puts the glyphs' baseline
};

struct TextItem {
  std::string font;
  Colour colour = colour::black;
  HAlign halign = HAlign::Left;
  double x = 0, y = 0;
  std::string text;
  std::vector<TextLine> lines;
};

using DrawItem = std::variant<SpriteItem, TextItem>;
using DisplayList = std::vector<DrawItem>;

}  // namespace tanyora
