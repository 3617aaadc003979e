#include "engine/text.h"

#include <cmath>
#include <cstdio>

namespace tanyora {

double text_width(const FontInfo& font, std::string_view line) {
  double w = 0;
  for (char c : line) w += font.advance(static_cast<unsigned char>(c));
  return w;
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
      double line_w = 0;
      bool first = true;
      for (size_t i = 0; i <= para.size();) {
        size_t sp = para.find(' ', i);
        if (sp == std::string_view::npos) sp = para.size();
        if (first) {
          line_end = sp;
          line_w = text_width(font, para.substr(i, sp - i));
          first = false;
        } else {
          double cand = line_w + font.advance(static_cast<unsigned char>(' '));
          for (size_t k = i; k < sp; ++k) cand += font.advance(static_cast<unsigned char>(para[k]));
          if (cand > width) {
            emit(para.substr(line_start, line_end - line_start), line_w);
            line_start = i;
            line_end = sp;
            line_w = text_width(font, para.substr(i, sp - i));
          } else {
            line_end = sp;
            line_w = cand;
          }
        }
        i = sp + 1;
      }
      emit(para.substr(line_start, line_end - line_start), line_w);
    }
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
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
    if (n == out.size()) out.emplace_back();
    TextLine& l = out[n++];
    l.text.assign(s.data(), s.size());
    l.x = halign == HAlign::Left ? x : halign == HAlign::Centre ? x - w / 2 : x - w;
    l.y = top;
    l.baseline = top + font.ascent;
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
