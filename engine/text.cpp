#include "engine/text.h"

#include <cmath>
#include <cstdio>

namespace tanyora {

namespace {

// A line's width as it grows character by character, left to right. A run of two or more spaces
// takes the font's word gap once, on its second space.
struct Width {
  const FontInfo* font;
  double w = 0;
  int spaces = 0;  // the run of spaces the line ends in
  void add(char c) {
    w += font->advance(static_cast<unsigned char>(c));
    if (c != ' ') {
      spaces = 0;
    } else if (++spaces == 2) {
      w += font->word_gap;
    }
  }
  void add(std::string_view s) {
    for (char c : s) add(c);
  }
};

}  // namespace

double text_width(const FontInfo& font, std::string_view line) {
  Width w{&font};
  w.add(line);
  return w.w;
}

namespace {

// Calls emit(line, width) for every line of the text, in order. Widths are summed left to right
// character by character, a candidate line's from its line so far, so that every width is the one
// text_width gives for that line, to the last bit.
template <class Emit>
void for_each_line(const FontInfo& font, std::string_view text, double width, Emit&& emit) {
  size_t start = 0;
  while (true) {
    size_t hash = text.find('#', start);
    std::string_view para = text.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start);
    if (width <= 0) {
      emit(para, text_width(font, para));
    } else {
      // A word wider than the width stands alone; a line breaks at the space before a word that
      // would take it past the width.
      size_t line_start = 0, line_end = 0;
      Width line{&font};
      bool first = true;
      for (size_t i = 0; i <= para.size();) {
        size_t sp = para.find(' ', i);
        if (sp == std::string_view::npos) sp = para.size();
        std::string_view word = para.substr(i, sp - i);
        if (first) {
          line_end = sp;
          line.add(word);
          first = false;
        } else {
          Width cand = line;
          cand.add(' ');
          cand.add(word);
          if (cand.w > width) {
            emit(para.substr(line_start, line_end - line_start), line.w);
            line_start = i;
            line_end = sp;
            line = Width{&font};
            line.add(word);
          } else {
            line_end = sp;
            line = cand;
          }
        }
        i = sp + 1;
      }
      emit(para.substr(line_start, line_end - line_start), line.w);
    }
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
}

// The line as the front ends draw it: whole, or, where the font widens its word breaks, each part
// between two runs of spaces on its own at its place, since a front end draws a string with the
// font's own spaces.
void put_line(const FontInfo& font, std::string_view s, double x, double top, std::vector<TextLine>& out,
              size_t& n) {
  auto put = [&](std::string_view part, double px) {
    if (n == out.size()) out.emplace_back();
    TextLine& l = out[n++];
    l.text.assign(part.data(), part.size());
    l.x = px;
    l.y = top;
    l.baseline = top + font.ascent;
  };
  if (font.word_gap == 0 || s.find("  ") == std::string_view::npos) {
    put(s, x);
    return;
  }
  size_t before = n;
  Width w{&font};
  size_t part = 0;  // where the part being read began
  double part_x = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    bool run = i + 1 < s.size() && s[i] == ' ' && s[i + 1] == ' ';
    if (i == s.size() || run) {
      if (i > part) put(s.substr(part, i - part), x + part_x);
      while (i < s.size() && s[i] == ' ') w.add(s[i++]);
      part = i;
      part_x = w.w;
      if (i == s.size()) break;
    }
    w.add(s[i]);
  }
  if (n == before) put(s, x);  // spaces only
}

}  // namespace

std::vector<std::string> break_lines(const FontInfo& font, std::string_view text, double wrap_width) {
  std::vector<std::string> out;
  for_each_line(font, text, wrap_width, [&](std::string_view line, double) { out.emplace_back(line); });
  return out;
}

void layout_into(const FontInfo& font, std::string_view text, double x, double y, HAlign halign,
                 double wrap_width, std::vector<TextLine>& out) {
  size_t n = 0;
  double top = y;
  for_each_line(font, text, wrap_width, [&](std::string_view s, double w) {
    put_line(font, s, halign == HAlign::Left ? x : halign == HAlign::Centre ? x - w / 2 : x - w, top, out, n);
    top += font.line_height;
  });
  out.resize(n);
}

std::vector<TextLine> layout_text(const FontInfo& font, std::string_view text, double x, double y,
                                  HAlign halign, double wrap_width) {
  std::vector<TextLine> lines;
  layout_into(font, text, x, y, halign, wrap_width, lines);
  return lines;
}

std::string number_text(double v) {
  double r = std::round(v);
  if (r == 0) r = 0;  // no "-0"
  // Whole numbers of the game's size print as integers, which is what %.0f gives for them.
  if (std::fabs(r) < 1e15) return std::to_string(static_cast<long long>(r));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", r);
  return buf;
}

}  // namespace tanyora
