/*
 * Reuses draw items from frame to frame: restart only rewinds the count, and each next call hands
 * out the following slot with its old contents for the caller to compare and overwrite. A returned
 * reference holds only until the next such call, which may grow the vector.
 */
#include "engine/display.h"

#include <cstdio>

namespace tanyora {

std::string Colour::hex() const {
  // Exactly fits '#', six digits and the terminator: {255, 0, 16} gives "#ff0010".
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
  return buf;
}

const char* to_string(HAlign a) {
  switch (a) {
    case HAlign::Left: return "left";
    case HAlign::Centre: return "centre";
    case HAlign::Right: return "right";
  }
  return "left";
}

void DisplayList::restart() {
  last_size_ = size_;
  size_ = 0;
  changed_ = false;
}

template <class T>
T& DisplayList::next() {
  if (size_ == items_.size()) items_.emplace_back(T{});
  DrawItem& slot = items_[size_++];
  if (!std::holds_alternative<T>(slot)) {
    slot.emplace<T>();
    changed_ = true;
  }
  return std::get<T>(slot);
}

SpriteItem& DisplayList::next_sprite() { return next<SpriteItem>(); }
TextItem& DisplayList::next_text() { return next<TextItem>(); }

}  // namespace tanyora
