#pragma once
// The draw phase's output: plain records that tests read and front ends render.
#include <cstddef>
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
  bool operator==(const SpriteItem&) const = default;
};

struct TextLine {
  std::string text;
  double x = 0;         // left edge
  double y = 0;         // top
  double baseline = 0;  // where a front end puts the glyphs' baseline
  bool operator==(const TextLine&) const = default;
};

struct TextItem {
  std::string font;
  Colour colour = colour::black;
  HAlign halign = HAlign::Left;
  double x = 0, y = 0;
  double wrap = -1;  // the wrapping width the lines were laid out for (<= 0: none)
  std::string text;
  std::vector<TextLine> lines;
  bool operator==(const TextItem&) const = default;
};

using DrawItem = std::variant<SpriteItem, TextItem>;

// One frame's drawing. The draw phase writes it afresh each frame into the same slots, so a steady
// screen allocates nothing and a text that did not change is not laid out again; it also knows
// whether the frame drew anything different from the one before.
class DisplayList {
 public:
  using const_iterator = std::vector<DrawItem>::const_iterator;
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.begin() + static_cast<std::ptrdiff_t>(size_); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const DrawItem& operator[](size_t i) const { return items_[i]; }

  // Starts a new frame; changed() then tells whether it differs from the last.
  void restart();
  bool changed() const { return changed_ || size_ != last_size_; }
  // The next item, holding what this slot held last frame if it was of the same kind.
  SpriteItem& next_sprite();
  TextItem& next_text();
  // Tells the list that the slot just taken now differs from last frame.
  void mark_changed() { changed_ = true; }

 private:
  template <class T>
  T& next();
  std::vector<DrawItem> items_;
  size_t size_ = 0, last_size_ = 0;
  bool changed_ = true;
};

}  // namespace tanyora
