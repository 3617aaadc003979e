// Lookups by the level number skor, on small fixture tables.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/testing.h"

namespace tanyora::content {
namespace {

// Looks up questions, rows, hints, bonus points and messages by level number against small tables.
// The tables come from the real parsers reading inline JSON, so expected values do not shift when
// the shipped texts change. Lookups read one shared set of tables, so the test class installs
// these before a test and restores the shipped ones after it. Levels arrive as doubles, and
// several tests pass one slightly off a whole number to pin the tolerance.
Tables fixture() {
  Tables t;
  t.questions = parse_questions(R"([
    {"level": 3, "question": "Sarapan paling sering?", "rows": [
      {"text": "NASI UDUK", "variants": ["NASI UDUK", "NASUK"]},
      {"text": "ROTI", "variants": ["ROTI", "ROTI TAWAR"]},
      {"text": "BUBUR AYAM", "variants": ["BUBUR AYAM", "BUBUR"]},
      {"text": "LONTONG", "variants": ["LONTONG"], "centre_divisor": 1.4}]},
    {"level": 4, "question": "Minuman pagi?", "rows": [
      {"text": "KOPI", "variants": ["KOPI"]}, {"text": "TEH", "variants": ["TEH"]},
      {"text": "SUSU", "variants": ["SUSU"]}, {"text": "AIR PUTIH", "variants": ["AIR PUTIH", "AIR"]}]},
    {"level": 61, "question": "Alat tulis?", "rows": [
      {"text": "PENSIL", "variants": ["PENSIL"]}, {"text": "PULPEN", "variants": ["PULPEN", "BOLPEN"]},
      {"text": "PENGHAPUS", "variants": ["PENGHAPUS"]}, {"text": "PENGGARIS", "variants": ["PENGGARIS"]}]},
    {"level": 86, "question": "Tamat#SELAMAT", "rows": []}
  ])");
  // Level 3 alone has hints here, so level 4 can show that a level with a question may still have
  // no hint.
  t.hints = parse_hints(R"([{"level": 3, "rows": [{"mask": "N _ S _  U _ _ K"}, {"mask": "R _ _ I"},
      {"mask": "B _ _ _ R  A _ _ M"}, {"mask": "L _ _ T _ N G", "centre_divisor": 1.4}]}])");
  // Questions 3 and 4 have no tiers. They are there because the parser insists on four questions
  // in a set.
  t.bonus = parse_bonus(R"([{"level": 5, "questions": [
      {"text": "1. Sebutkan buah kuning", "tiers": [{"points": 40, "variants": ["PISANG"]},
                                                  {"points": 20, "variants": ["MANGGA", "NANAS"]}]},
      {"text": "2. Hewan berkaki empat", "tiers": [{"points": 38, "variants": ["KUCING"]}]},
      {"text": "3. c", "tiers": []}, {"text": "4. d", "tiers": []}]}])");
  // parse_messages fills an existing Tables instead of returning one, so it comes last. Level 46
  // sits in both lists under different ids, which exposes a lookup that reads the wrong list.
  parse_messages(R"({"entries": {"S1": {"text": "Panjang#Nama", "offset": 0},
      "S3": {"text": "Tiga#Nama", "offset": 60}, "B1": {"text": "Lelucon", "offset": 60}},
      "list_a": {"2": "S1", "4": "S3", "46": "S3"}, "list_b": {"46": "B1"}})",
                 t);
  return t;
}

class ContentLookup : public ::testing::Test {
 protected:
  void SetUp() override { set_tables_for_test(fixture()); }
  // Without this the fixture tables would stay installed for whichever test in the same program
  // runs next.
  void TearDown() override { reset_tables(); }
};

// The tolerance lies between the tried distances: 0.000001 above and 0.000005 below still hit
// level 3, while 0.0001 above misses.
TEST_F(ContentLookup, QuestionAndRowsByLevelWithinTolerance) {
  ASSERT_TRUE(question_of(3).has_value());
  EXPECT_EQ(*question_of(3), "Sarapan paling sering?");
  EXPECT_EQ(question_of(3.000001), question_of(3));
  EXPECT_EQ(question_of(2.999995), question_of(3));
  EXPECT_FALSE(question_of(3.0001).has_value());
  // These are pointers, so equality means the very same record, not just an equal text.
  EXPECT_EQ(question_record(3.000001), question_record(3));
  // Rows are numbered from 1: row 4 is rows[3], and both 0 and 5 must give null. The assertion
  // stops the test before a null row is dereferenced.
  ASSERT_NE(display_row(3, 4), nullptr);
  EXPECT_EQ(display_row(3, 4)->text, "LONTONG");
  EXPECT_DOUBLE_EQ(display_row(3, 4)->centre_divisor, 1.4);
  // Row 1 names no centre_divisor in the JSON, so it shows the parser's default of 1.9.
  EXPECT_DOUBLE_EQ(display_row(3, 1)->centre_divisor, 1.9);
  EXPECT_EQ(display_row(3, 0), nullptr);
  EXPECT_EQ(display_row(3, 5), nullptr);
}

TEST_F(ContentLookup, LevelsWithoutRecordsGiveNothing) {
  // Level 5 has a bonus set but no question record, and 3.5 lies halfway between two levels, so
  // neither may be rounded or borrowed into an answer.
  for (double level : {0.0, 1.0, 5.0, 87.0, -1.0, 3.5}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(question_record(level), nullptr);
    EXPECT_FALSE(question_of(level).has_value());
    EXPECT_EQ(display_row(level, 1), nullptr);
    EXPECT_FALSE(progress_label(level).has_value());
    EXPECT_EQ(accepted_row(level, "ROTI"), 0);
  }
}

TEST_F(ContentLookup, ClosingLevelHasTextButNoRows) {
  EXPECT_EQ(question_of(86), "Tamat#SELAMAT");
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(display_row(86, row), nullptr);
  EXPECT_EQ(accepted_row(86, "ROTI"), 0);
  EXPECT_FALSE(progress_label(86).has_value());
}

// Level 61 has a question and four rows in the fixture, so its missing label comes from the limit
// of sixty and not from a missing record.
TEST_F(ContentLookup, ProgressLabelOnlyUpToSixty) {
  EXPECT_EQ(progress_label(3), "3/5");
  EXPECT_EQ(progress_label(4.000001), "4/5");
  EXPECT_FALSE(progress_label(61).has_value());
}

TEST_F(ContentLookup, VariantsUncoverOnlyTheirOwnLevelAndRow) {
  // Row is the expected result of accepted_row, counted from 1, with 0 for an answer that no row
  // of the level takes.
  struct Case {
    double level;
    const char* answer;
    int row;
  };
  const Case cases[] = {
      {3, "NASUK", 1},
      {3, "ROTI TAWAR", 2},
      {3, "BUBUR", 3},
      {3, "LONTONG", 4},
      {3.000001, "BUBUR AYAM", 3},
      {4, "NASUK", 0},  // a level-3 answer means nothing on level 4
      {3, "KOPI", 0},   // and the other way round
      {4, "AIR", 4},
      {3, "roti", 0},   // exact, case included
      {3, "ROTI ", 0},  // a trailing space is a different answer
      {3, "BUBUR AYAM K", 0},
      {61, "BOLPEN", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " on " + std::to_string(c.level));
    EXPECT_EQ(accepted_row(c.level, c.answer), c.row);
  }
}

// Bonus questions are numbered from 1 to 4, so 0 and 5 fall just outside a set that does exist,
// while level 10 has no set at all.
TEST_F(ContentLookup, HintsAndBonusByLevel) {
  ASSERT_NE(hint_of(3.000001), nullptr);
  EXPECT_EQ(hint_of(3)->rows[0].mask, "N _ S _  U _ _ K");
  EXPECT_EQ(hint_of(4), nullptr);
  ASSERT_NE(bonus_set(5), nullptr);
  EXPECT_EQ(bonus_set(10), nullptr);
  EXPECT_EQ(bonus_points(5, 1, "PISANG"), 40);
  EXPECT_EQ(bonus_points(5, 1, "NANAS"), 20);
  EXPECT_FALSE(bonus_points(5, 2, "PISANG").has_value());  // another question's answer
  EXPECT_EQ(bonus_points(5, 2, "KUCING"), 38);
  EXPECT_FALSE(bonus_points(5, 0, "PISANG").has_value());
  EXPECT_FALSE(bonus_points(5, 5, "PISANG").has_value());
  EXPECT_FALSE(bonus_points(10, 1, "PISANG").has_value());
}

TEST_F(ContentLookup, MessagesFromBothLists) {
  ASSERT_NE(message_a(2), nullptr);
  EXPECT_EQ(message_a(2)->id, "S1");
  EXPECT_DOUBLE_EQ(message_a(2)->offset, 0);
  EXPECT_EQ(message_a(4.000001)->text, "Tiga#Nama");
  EXPECT_EQ(message_a(46)->id, "S3");
  EXPECT_EQ(message_b(46)->id, "B1");
  // Level 4 is in list_a only, so message_b must not fall back to the other list.
  EXPECT_EQ(message_b(4), nullptr);
  EXPECT_EQ(message_a(1), nullptr);
  EXPECT_EQ(message_a(87), nullptr);
}

// Uses a plain TEST because it has to reset in the middle. The last check relies on the shipped
// level 3 asking something other than the fixture does.
TEST(ContentTables, ResetGoesBackToTheShippedTables) {
  set_tables_for_test(fixture());
  EXPECT_EQ(question_of(3), "Sarapan paling sering?");
  reset_tables();
  ASSERT_TRUE(question_of(3).has_value());
  EXPECT_NE(*question_of(3), "Sarapan paling sering?");
}

}  // namespace
}  // namespace tanyora::content
