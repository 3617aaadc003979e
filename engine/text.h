#pragma once
// Text layout happens in the core so that every front end breaks lines at the same places: '#' is a
// line break, a wrapping width breaks at spaces, widths come from the font's own advance widths (and
// the font's word gap, which a run of two or more spaces takes once).
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/display.h"

namespace tanyora {

double text_width(const FontInfo& font, std::string_view line);

// Splits at '#', then wraps each paragraph at wrap_width (<= 0: no wrapping). A word wider than the
// width stands on a line of its own.
std::vector<std::string> break_lines(const FontInfo& font, std::string_view text, double wrap_width);

// Lines positioned for the alignment, the first line's top at y. In a font with a word gap, a line
// with a run of two or more spaces comes as its parts between the runs, each at its own place on the
// line (the runs themselves are not drawn).
std::vector<TextLine> layout_text(const FontInfo& font, std::string_view text, double x, double y,
                                  HAlign halign, double wrap_width);
// The same into out, reusing its lines' storage (the draw phase lays texts out every frame).
void layout_into(const FontInfo& font, std::string_view text, double x, double y, HAlign halign,
                 double wrap_width, std::vector<TextLine>& out);

// The top at which a one-line text in the font sits centred on centre_y.
inline double centred_top(const FontInfo& font, double centre_y) { return centre_y - font.line_height / 2; }

// A game number as the game draws it: no decimals.
std::string number_text(double v);

}  // namespace tanyora
