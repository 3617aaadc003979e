#pragma once
// The display list as the page reads it straight from the module's memory, with no JSON between:
// one array of doubles and one of UTF-8 bytes, rewritten only when the list changed.
//
// numbers: [count, item...]; a sprite is [1, name, frame, x, y, xscale, yscale, rgb] and a text is
// [2, font, rgb, lines, (offset, length, x, baseline) per line], where name and font index the
// names that name(i) returns and a line's text is `length` bytes at `offset` of text().
#include <map>
#include <string>
#include <vector>

#include "engine/display.h"

namespace tanyora::web {

class DisplayBuffer {
 public:
  void encode(const DisplayList& list);
  const double* numbers() const { return numbers_.data(); }
  const char* text() const { return text_.data(); }
  // The sprite or font name of index i; empty past the end.
  const std::string& name(size_t i) const;

 private:
  double index_of(const std::string& name);
  std::vector<double> numbers_{0};
  std::string text_;
  std::vector<std::string> names_;
  std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace tanyora::web
