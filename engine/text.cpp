#include "engine/text.h"

#include <cmath>
#include <cstdio>

namespace tanyora {

std::string Colour::hex() const {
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

double text_width(const FontInfo& font, std::string_view line) {
  double w = 0;
  for (char c : line) w += font.advance(static_cast<unsigned char>(c));
  return w;
}

namespace {

void wrap_paragraph(const FontInfo& font, std::string_view para, double width,
                    std::vector<std::string>& out) {
  if (width <= 0) {
    out.emplace_back(para);
    return;
  }
  std::string line;
  size_t i = 0;
  bool first_word = true;
  while (i <= para.size()) {
    size_t sp = para.find(' ', i);
    if (sp == std::string_view::npos) sp = para.size();
    std::string_view word = para.substr(i, sp - i);
    std::string candidate = first_word ? std::string(word) : line + " " + std::string(word);
    if (!first_word && text_width(font, candidate) > width) {
      out.push_back(line);
      line = std::string(word);
    } else {
      line = candidate;
    }
    first_word = false;
    i = sp + 1;
  }
  out.push_back(line);
}

}  // namespace

std::vector<std::string> break_lines(const FontInfo& font, std::string_view text, double wrap_width) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t hash = text.find('#', start);
    std::string_view para =
        text.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start);
    wrap_paragraph(font, para, wrap_width, out);
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  return out;
}

std::vector<TextLine> layout_text(const FontInfo& font, std::string_view text, double x, double y,
                                  HAlign halign, double wrap_width) {
  std::vector<TextLine> lines;
  double top = y;
  for (std::string& s : break_lines(font, text, wrap_width)) {
    double w = text_width(font, s);
    double left = halign == HAlign::Left ? x : halign == HAlign::Centre ? x - w / 2 : x - w;
    lines.push_back(TextLine{std::move(s), left, top, top + font.ascent});
    top += font.line_height;
  }
  return lines;
}

std::string number_text(double v) {
  double r = std::round(v);
  if (r == 0) r = 0;  // no "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", r);
  return buf;
}

}  // namespace tanyora
