/*
 * Flattens a display list into doubles plus a string of text bytes. Each encode rebuilds both and
 * may move their storage, so earlier pointers must be fetched again. Names are only ever added, so
 * an index keeps its meaning across encodes.
 */
#include "platform/web/display_buffer.h"

#include <variant>

namespace tanyora::web {

namespace {
// Red is the high byte: 42, 10, 74 gives 2752512 + 2560 + 74 = 2755146.
double rgb(Colour c) { return static_cast<double>(c.r << 16 | c.g << 8 | c.b); }
}  // namespace

double DisplayBuffer::index_of(const std::string& name) {
  auto it = index_.find(name);
  if (it == index_.end()) {
    // The size before the push is the slot the name takes next.
    it = index_.emplace(name, names_.size()).first;
    names_.push_back(name);
  }
  return static_cast<double>(it->second);
}

const std::string& DisplayBuffer::name(size_t i) const {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  return i < names_.size() ? names_[i] : none;
}

void DisplayBuffer::encode(const DisplayList& list) {
  numbers_.clear();
  text_.clear();
  numbers_.push_back(static_cast<double>(list.size()));
  for (const DrawItem& item : list) {
    if (const auto* s = std::get_if<SpriteItem>(&item)) {
      numbers_.insert(numbers_.end(), {1, index_of(s->sprite), static_cast<double>(s->frame), s->x, s->y,
                                       s->xscale, s->yscale, rgb(s->colour)});
    } else {
      const auto& t = std::get<TextItem>(item);
      numbers_.insert(numbers_.end(),
                      {2, index_of(t.font), rgb(t.colour), static_cast<double>(t.lines.size())});
      for (const TextLine& l : t.lines) {
        // The offset must be read before the line is appended.
        numbers_.insert(numbers_.end(), {static_cast<double>(text_.size()),
                                         static_cast<double>(l.text.size()), l.x, l.baseline});
        text_ += l.text;
      }
    }
  }
}

}  // namespace tanyora::web
