// The shipped texts measured with the fonts the game draws them in: a question that wraps to a
// third line runs into the board, and a row text wider than its box runs over the row number.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/assets.h"
#include "engine/text.h"

namespace tanyora::content {
namespace {

constexpr double kScreenW = 360;
constexpr double kQuestionWrap = 300;   // both the poll and the bonus question wrap here
constexpr double kRowNumberRight = 82;  // the row number is centred at x = 70
constexpr double kBoxMargin = 6;

const FontInfo& font(const char* name) {
  const FontInfo* f = Assets::builtin().font(name);
  if (!f) throw std::logic_error(std::string("no font ") + name);
  return *f;
}

// Room for a text centred at screen width / divisor inside the row box.
void expect_fits_row(const std::string& text, double divisor, const std::string& what) {
  const SpriteInfo* box = Assets::builtin().sprite("sjawaban");
  ASSERT_NE(box, nullptr);
  double box_right = kScreenW / kDefaultCentreDivisor - box->xorigin + box->width - kBoxMargin;
  double centre = kScreenW / divisor;
  double half = text_width(font("fnKb"), text) / 2;
  EXPECT_GE(centre - half, kRowNumberRight) << what << ": " << text;
  EXPECT_LE(centre + half, box_right) << what << ": " << text;
}

TEST(ContentFit, QuestionsTakeAtMostTwoLines) {
  for (const Question& q : tables().questions) {
    if (q.rows.empty()) continue;  // the closing text breaks at its own '#'
    auto lines = break_lines(font("soall"), q.question, kQuestionWrap);
    EXPECT_LE(lines.size(), 2u) << "level " << q.level << ": " << q.question;
  }
  for (const BonusSet& b : tables().bonus)
    for (const BonusQuestion& q : b.questions)
      EXPECT_LE(break_lines(font("soall"), q.text, kQuestionWrap).size(), 2u)
          << "level " << b.level << ": " << q.text;
}

TEST(ContentFit, RowTextsAndMasksStayInsideTheirBoxes) {
  for (const Question& q : tables().questions)
    for (std::size_t r = 0; r < q.rows.size(); ++r)
      expect_fits_row(q.rows[r].text, q.rows[r].centre_divisor, "level " + std::to_string(q.level));
  for (const Hint& h : tables().hints)
    for (const HintRow& row : h.rows)
      expect_fits_row(row.mask, row.centre_divisor, "hint of level " + std::to_string(h.level));
}

TEST(ContentFit, MessagesStayOnThePanel) {
  const SpriteInfo* panel = Assets::builtin().sprite("stitTTS");
  ASSERT_NE(panel, nullptr);
  const FontInfo& f = font("fntombol");
  for (const auto& [id, m] : tables().entries) {
    auto lines = break_lines(f, m.text, 250);
    EXPECT_LE(m.offset + lines.size() * f.line_height, panel->height - panel->yorigin)
        << id << ": " << lines.size() << " lines";
  }
}

}  // namespace
}  // namespace tanyora::content
