// Tolerant comparisons, the pulse, text layout with the game's own fonts, and the asset manifest.
#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/pulse.h"
#include "engine/real.h"
#include "engine/text.h"

namespace tanyora {
namespace {

TEST(Real, ComparisonsHoldWithinTheTolerance) {
  double sum = 0;
  for (int i = 0; i < 100; ++i) sum += 0.001;
  EXPECT_NE(sum, 0.1);  // the reason for the tolerance
  EXPECT_TRUE(real::eq(sum, 0.1));
  EXPECT_TRUE(real::eq(5.000009, 5));
  EXPECT_FALSE(real::eq(5.00002, 5));
  EXPECT_TRUE(real::le(5.000009, 5));
  EXPECT_TRUE(real::ge(4.999991, 5));
  EXPECT_FALSE(real::lt(4.999991, 5));
  EXPECT_TRUE(real::lt(4.9999, 5));
  EXPECT_TRUE(real::between(1.0500001, 1, 1.05));
  EXPECT_EQ(real::div(-7, 2), -3);  // truncates toward zero
  EXPECT_EQ(real::div(599, 60), 9);
  EXPECT_EQ(real::mod(599, 60), 59);
}

struct PulseRun {
  double counter = 1, xs = 1, ys = 1;
  void frames(int n, double rate, bool reset) {
    for (int i = 0; i < n; ++i) pulse(counter, xs, ys, rate, reset);
  }
};

TEST(Pulse, GrowsFiftyOneFramesAndShrinksFortyNineOfEveryHundred) {
  PulseRun p;
  int grew = 0;
  for (int i = 0; i < 100; ++i) {
    double before = p.xs;
    p.frames(1, 0.001, false);
    grew += p.xs > before;
    EXPECT_EQ(p.ys, p.xs);
  }
  // The first hundred frames: 50 up, 49 down, then the counter wraps and frame 100 grows again.
  EXPECT_EQ(grew, 51);
  EXPECT_NEAR(p.xs, 1.002, 1e-9);
  p.frames(100, 0.001, false);
  EXPECT_NEAR(p.xs, 1.004, 1e-9);  // creeps up by twice the rate per 100 frames
}

TEST(Pulse, TheResetCatchesTheScaleAt104) {
  PulseRun p;
  int reset_at = -1;
  for (int f = 1; f <= 4000 && reset_at < 0; ++f) {
    p.frames(1, 0.0004, true);
    if (p.xs == 1 && f > 1) reset_at = f;
  }
  EXPECT_EQ(reset_at, 2550);  // the group buttons of the level map first snap back here
  PulseRun fast;
  fast.frames(40, 0.001, true);
  EXPECT_NEAR(fast.xs, 1.0, 1e-9);  // 1.04 reached at frame 40: back to 1
}

TEST(Pulse, LogoSwingsToItsPeakInTheFirstHundredFrames) {
  PulseRun p;
  double peak = 1;
  for (int i = 0; i < 100; ++i) {
    p.frames(1, 0.001, false);
    peak = std::max(peak, p.xs);
  }
  EXPECT_NEAR(peak, 1.05, 1e-9);
}

class Layout : public ::testing::Test {
 protected:
  const FontInfo& soall = *Assets::builtin().font("soall");
};

TEST_F(Layout, HashBreaksLinesAndEachLineIsCentredOnItsOwnWidth) {
  auto lines = layout_text(soall, "Anda telah menyelesaikan semua soal#SELAMAT#Nantikan", 180, 72,
                           HAlign::Centre, 300);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].text, "SELAMAT");
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_DOUBLE_EQ(lines[i].y, 72 + soall.line_height * static_cast<double>(i));
    EXPECT_NEAR(lines[i].x + text_width(soall, lines[i].text) / 2, 180, 1e-9);
    EXPECT_DOUBLE_EQ(lines[i].baseline, lines[i].y + soall.ascent);
  }
}

TEST_F(Layout, WrapsAtSpacesBeforeTheWidthIsPassed) {
  std::string text = "Sebutkan makanan yang biasa dimakan saat sarapan di rumah sebelum berangkat sekolah";
  for (double width : {300.0, 150.0, 80.0}) {
    auto lines = break_lines(soall, text, width);
    std::string joined;
    for (auto& l : lines) {
      if (l.find(' ') != std::string::npos) {
        EXPECT_LE(text_width(soall, l), width) << l;
      }
      joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, text);  // nothing lost, nothing added
    EXPECT_GT(lines.size(), 1u);
  }
  EXPECT_EQ(break_lines(soall, text, -1).size(), 1u);  // no width: no wrapping
}

// A text's width summed from the font's advance widths, one character after another.
double advances(const FontInfo& font, std::string_view text) {
  double w = 0;
  for (char c : text) w += font.advance(static_cast<unsigned char>(c));
  return w;
}

TEST_F(Layout, BreaksOnlyWhereALineWouldPassTheWidth) {
  struct Case {
    const char* font;
    std::string text;
    double width;
    std::vector<std::string> lines;
  };
  const FontInfo& kb = *Assets::builtin().font("fnKb");
  const double nasi_uduk = advances(soall, "NASI UDUK");
  const double bubur_ayam = advances(kb, "BUBUR AYAM");
  ASSERT_GT(nasi_uduk, 1);
  const Case cases[] = {
      {"soall", "A SUPERCALIFRAGILISTIC B", 30, {"A", "SUPERCALIFRAGILISTIC", "B"}},  // it stands alone
      // exactly as wide as the width: one line; one pixel wider: it wraps
      {"soall", "NASI UDUK", nasi_uduk, {"NASI UDUK"}},
      {"soall", "NASI UDUK", nasi_uduk - 1, {"NASI", "UDUK"}},
      {"fnKb", "BUBUR AYAM", bubur_ayam, {"BUBUR AYAM"}},
      {"fnKb", "BUBUR AYAM", bubur_ayam - 1, {"BUBUR", "AYAM"}},
      // a line that fills the width exactly takes no further word
      {"soall", "NASI UDUK ENAK", nasi_uduk, {"NASI UDUK", "ENAK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + c.font + " at " + std::to_string(c.width));
    EXPECT_EQ(break_lines(*Assets::builtin().font(c.font), c.text, c.width), c.lines);
  }
}

TEST_F(Layout, WidthsAreTheFontsAdvances) {
  EXPECT_NEAR(text_width(soall, "AA"), 2 * soall.advance('A'), 1e-9);
  EXPECT_GT(soall.advance('W'), soall.advance('i'));  // a real proportional font
  const FontInfo& kb = *Assets::builtin().font("fnKb");
  EXPECT_GT(text_width(kb, "NASI GORENG"), text_width(soall, "NASI GORENG"));  // bigger size
}

// A font with a word gap sets a run of two or more spaces that much wider, once per run, and draws
// the parts between runs each at its own place; single spaces stay inside their part.
TEST(LayoutWordGap, ARunOfSpacesTakesTheGapOnceAndSplitsTheLine) {
  Assets assets = Assets::parse(
      R"({"sprites": {}, "fonts": {"fGap": {"size": 10, "word_gap": 7}, "fNone": {"size": 10}}, "sounds": {}})",
      R"({"fGap": {"ascent": 8, "descent": 2, "line_height": 10, "advances": {"32": 2, "65": 5, "66": 6}},
          "fNone": {"ascent": 8, "descent": 2, "line_height": 10, "advances": {"32": 2, "65": 5, "66": 6}}})");
  const FontInfo& gap = *assets.font("fGap");
  const FontInfo& none = *assets.font("fNone");
  struct Part {
    std::string text;
    double x;
    bool operator==(const Part&) const = default;
  };
  struct Case {
    std::string text;
    double width;             // text_width in fGap
    std::vector<Part> parts;  // laid out from x = 100, left-aligned
  };
  const Case cases[] = {
      {"A B", 13, {{"A B", 100}}},                                // a single space is a letter gap
      {"A  B", 5 + 4 + 7 + 6, {{"A", 100}, {"B", 116}}},          // two spaces: the gap once
      {"A   B", 5 + 6 + 7 + 6, {{"A", 100}, {"B", 118}}},         // three: still once
      {"A B  A  B", 13 + 11 + 5 + 11 + 6, {{"A B", 100}, {"A", 124}, {"B", 140}}},
      {"A  ", 5 + 4 + 7, {{"A", 100}}},                           // a run at the end: nothing after it
      {"  B", 4 + 7 + 6, {{"B", 111}}},
      {"  ", 4 + 7, {{"  ", 100}}},                               // spaces only: the line as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    EXPECT_DOUBLE_EQ(text_width(gap, c.text), c.width);
    std::vector<Part> got;
    for (const TextLine& l : layout_text(gap, c.text, 100, 40, HAlign::Left, -1)) {
      got.push_back({l.text, l.x});
      EXPECT_EQ(l.y, 40);
      EXPECT_EQ(l.baseline, 48);
    }
    EXPECT_EQ(got, c.parts);
    // Without a gap the line stays whole, as wide as its advances.
    auto whole = layout_text(none, c.text, 100, 40, HAlign::Left, -1);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].text, c.text);
  }
  // Centred on the whole width, gap and all.
  auto centred = layout_text(gap, "A  B", 100, 0, HAlign::Centre, -1);
  ASSERT_EQ(centred.size(), 2u);
  EXPECT_DOUBLE_EQ(centred[0].x, 100 - 22.0 / 2);
  EXPECT_DOUBLE_EQ(centred[1].x + 6, 100 + 22.0 / 2);
  // Wrapping counts the gap: "A  B" is 22 wide.
  EXPECT_EQ(break_lines(gap, "A  B", 22), std::vector<std::string>{"A  B"});
  EXPECT_EQ(break_lines(gap, "A  B", 21).size(), 2u);
}

TEST_F(Layout, RightAndLeftAlignment) {
  auto right = layout_text(soall, "123", 316, 0, HAlign::Right, -1);
  EXPECT_NEAR(right[0].x + text_width(soall, "123"), 316, 1e-9);
  auto left = layout_text(soall, "123", 8, 0, HAlign::Left, -1);
  EXPECT_EQ(left[0].x, 8);
}

// The shipped fonts all have a line gap of 0, so only this font tells the gap from none.
TEST(LayoutMetrics, LinesAreSpacedByAscentDescentAndLineGap) {
  Assets assets =
      Assets::parse(R"({"sprites": {}, "fonts": {"fGap": {"size": 10}}, "sounds": {}})",
                    R"({"fGap": {"ascent": 8, "descent": 2, "line_height": 13, "advances": {"65": 6}}})");
  const FontInfo& f = *assets.font("fGap");
  std::vector<TextLine> lines = layout_text(f, "A#AA#A", 0, 100, HAlign::Left, -1);
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].y, 100 + 13 * static_cast<double>(i));
    EXPECT_EQ(lines[i].baseline, lines[i].y + 8);
  }
  EXPECT_EQ(centred_top(f, 100), 93.5);
}

TEST(Numbers, DrawnWithoutDecimals) {
  EXPECT_EQ(number_text(9), "9");
  EXPECT_EQ(number_text(599.0000001), "599");
  EXPECT_EQ(number_text(-0.0), "0");
  EXPECT_EQ(number_text(-1), "-1");
}

TEST(Manifest, MalformedManifestsAreRejectedWithTheirField) {
  struct Case {
    const char* json;
    const char* says;
    const char* metrics = "{}";
  };
  const char* metrics_f = R"({"f": {"ascent": 8, "descent": 2, "line_height": 10, "advances": {}}})";
  Case cases[] = {
      {"not json", "asset manifest"},
      {R"({"sprites": {}})", "needs objects"},
      {R"({"sprites": {"s": {"frames": 1, "width": 1, "height": 1, "xorigin": 0, "yorigin": 0}}, "fonts": {}, "sounds": {}})",
       "bbox"},
      {R"({"sprites": {"s": {"frames": "x"}}, "fonts": {}, "sounds": {}})", "frames"},
      {R"({"sprites": {}, "fonts": {"f": {"size": 10}}, "sounds": {}})", "no metrics for font f"},
      {R"({"sprites": {}, "fonts": {"f": {"size": 10, "word_gap": -1}}, "sounds": {}})", "word_gap", metrics_f},
      {R"({"sprites": {}, "fonts": {"f": {"size": 10, "word_gap": "wide"}}, "sounds": {}})", "word_gap", metrics_f},
  };
  for (const Case& c : cases) {
    try {
      Assets::parse(c.json, c.metrics);
      ADD_FAILURE() << c.json;
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(Manifest, EveryNameTheGameUsesIsInTheShippedManifest) {
  EXPECT_EQ(missing_assets(Assets::builtin()), std::vector<std::string>{});
  Assets empty = Assets::parse(R"({"sprites": {}, "fonts": {}, "sounds": {}})", "{}");
  auto missing = missing_assets(empty);
  EXPECT_NE(std::find(missing.begin(), missing.end(), "sound snklik is not in the manifest"), missing.end());
}

}  // namespace
}  // namespace tanyora
