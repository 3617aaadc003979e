// The content build: rows and tiers gather the forms of their concepts, members and narrowings
// and every respelling of them, and leave out what must not stand, saying why.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/content.h"
#include "content/expand/expand.h"

namespace tanyora::content::expand {
namespace {

const char* kAff = "FLAG long\nPFX D0 Y 1\nPFX D0 0 di .\nSFX a0 Y 1\nSFX a0 0 an .\nSFX k0 Y 1\nSFX k0 0 kan .\n";
// The words of the fixture's dictionary: some the rules could make, and the words they come from.
const char* kDic = "9\ntahu\ntau\nkopi\nkpi\nbaca\nbaco\nmalam\nmalem\nmasuk/a0k0\njoging\n";

struct Fixture {
  std::string questions = "[]", bonus = "[]", lexicon = R"({"words": {}, "concepts": {}})", review = "{}";
  Built build() const {
    Authored a = read_authored({questions, "[]", bonus, R"({"entries": {}, "list_a": {}, "list_b": {}})", lexicon, review});
    return expand::build(a, Dictionary(kDic, kAff));
  }
};

// A level of four rows, each written as JSON (text and variants).
std::string level(int n, const std::string& rows, const std::string& extra = "") {
  return R"({"level": )" + std::to_string(n) + R"(, "question": "Q?", "rows": [)" + rows + "]" + extra + "}";
}
std::string row(const std::string& text, const std::string& variants = "") {
  return R"({"text": ")" + text + R"(", "variants": [)" + variants + "]}";
}

const std::vector<std::string>& variants(const Built& b, int level, std::size_t r) {
  for (const Question& q : b.tables.questions)
    if (q.level == level) return q.rows.at(r).variants;
  throw std::logic_error("no level");
}
bool has(const std::vector<std::string>& v, const std::string& s) { return std::count(v.begin(), v.end(), s) > 0; }

const LeftOut* left_out(const Built& b, const std::string& field, const std::string& form) {
  for (const LeftOut& l : b.left_out)
    if (l.field == field && l.form == form) return &l;
  return nullptr;
}

std::string error_of(const Fixture& f) {
  try {
    f.build();
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(built)";
}

TEST(ContentBuild, ARowGathersItsConceptsMembersAndNarrowings) {
  Fixture f;
  f.lexicon = R"({"words": {"TIDAK": ["GAK", "SENG"]}, "concepts": {
      "ALAT TULIS": {"forms": ["ATK"], "members": ["@PENSIL", "PENGGARIS"]},
      "PENSIL": ["PENSIL", "PINSIL"],
      "MACET": {"after": ["PARAH"], "before": ["JALAN"]},
      "BUKU#sekolah": ["BUKU PELAJARAN"]}})";
  f.questions = "[" + level(2, row("ALAT TULIS", R"("@ALAT TULIS")") + "," + row("BUKU", R"("@BUKU#sekolah")") + "," +
                            row("MACET", R"("@MACET")") + "," + row("TIDAK KELUAR", R"("TIDAK PERLU KELUAR")")) +
                "]";
  Built b = f.build();
  const auto& tulis = variants(b, 2, 0);
  for (const char* v : {"ALAT TULIS", "ATK", "PENSIL", "PINSIL", "PENGGARIS", "PENGARIS", "ALATTULIS"})
    EXPECT_TRUE(has(tulis, v)) << v;
  EXPECT_EQ(tulis.front(), "ALAT TULIS");  // the display text first
  EXPECT_TRUE(has(variants(b, 2, 1), "BUKU PELAJARAN"));
  EXPECT_TRUE(has(variants(b, 2, 1), "BUKU"));  // the concept's name, without its qualifier
  EXPECT_TRUE(has(variants(b, 2, 2), "MACET PARAH"));
  EXPECT_TRUE(has(variants(b, 2, 2), "JALAN MACET"));
  // A word of its group and a respelling: one word of a phrase, or both words of a short one.
  for (const char* v : {"GAK KELUAR", "SENG KELUAR", "TIDAK KLUAR", "GAK KLUAR", "GAK PERLU KELUAR", "TIDAK PERLU KLUAR"})
    EXPECT_TRUE(has(variants(b, 2, 3), v)) << v;
  EXPECT_FALSE(has(variants(b, 2, 3), "GAK PERLU KLUAR"));
  EXPECT_FALSE(has(variants(b, 2, 3), "GAK NGGAK"));  // never two words of groups at once
  // Everything the build makes is what the keyboard types.
  for (const Question& q : b.tables.questions)
    for (const Row& r : q.rows)
      for (const std::string& v : r.variants) EXPECT_TRUE(typeable(v) && v.size() <= 23) << v;
}

TEST(ContentBuild, AMadeFormThatFallsInAnotherRowStaysWithTheSurerOne) {
  Fixture f;
  // MALAM's respelling MALEM is row 2's own form; NASI GORENG and NASI GARENG both respell to NASI GRENG.
  f.questions = "[" + level(7, row("MALAM") + "," + row("MALEM") + "," + row("NASI GORENG") + "," + row("NASI GARENG")) + "]";
  f.review = R"({"MALAM>MALEM": "keep: how Jakarta says it"})";
  Built b = f.build();
  EXPECT_FALSE(has(variants(b, 7, 0), "MALEM"));
  const LeftOut* l = left_out(b, "rows[0]", "MALEM");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->message(), R"(content/questions.json: level 7: rows[0]: "MALEM": falls in rows[1], which holds it more surely)");
  EXPECT_FALSE(has(variants(b, 7, 2), "NASI GRENG"));
  EXPECT_FALSE(has(variants(b, 7, 3), "NASI GRENG"));
  ASSERT_NE(left_out(b, "rows[3]", "NASI GRENG"), nullptr);
  EXPECT_EQ(left_out(b, "rows[3]", "NASI GRENG")->reason, "falls in two rows alike");
}

TEST(ContentBuild, KnownOtherAnswersAreLeftOutAndNeverAuthored) {
  Fixture f;
  f.lexicon = R"({"words": {}, "concepts": {"NASI": {"members": ["NASI UDUK", "NASI KUNING"]},
      "SEPAK BOLA": {"forms": ["BOLA"], "before": ["MAIN"], "not": ["BOLA BASKET"]}}})";
  f.questions = "[" + level(1, row("NASI", R"("@NASI")") + "," + row("SEPAK BOLA", R"("@SEPAK BOLA", "BOLA BASKIT")") + "," +
                            row("ROTI") + "," + row("KOPI"), R"(, "different": ["NASI KUNING"])") + "]";
  Built b = f.build();
  EXPECT_TRUE(has(variants(b, 1, 0), "NASI UDUK"));
  EXPECT_FALSE(has(variants(b, 1, 0), "NASI KUNING"));
  ASSERT_NE(left_out(b, "rows[0]", "NASI KUNING"), nullptr);
  EXPECT_EQ(left_out(b, "rows[0]", "NASI KUNING")->reason, "a known other answer of the question");
  EXPECT_FALSE(has(variants(b, 1, 0), "NASIKUNING"));  // however it is spelt
  // BOLA BASKIT respelt is the concept's other answer.
  EXPECT_TRUE(has(variants(b, 1, 1), "MAIN BOLA"));
  f.questions = "[" + level(1, row("NASI", R"("NASI KUNING")") + "," + row("SEPAK BOLA") + "," + row("ROTI") + "," +
                            row("KOPI"), R"(, "different": ["NASI KUNING"])") + "]";
  EXPECT_EQ(error_of(f), R"(content/questions.json: level 1: rows[0]: "NASI KUNING" is a known other answer of the question)");
}

TEST(ContentBuild, AConceptSpeaksForItsOwnAnswerAndOnlyAWrittenOtherAnswerOverrulesIt) {
  Fixture f;
  // LADO is chili in Minang, and also how Minang says LADA, pepper, this level's other answer.
  f.lexicon = R"({"words": {}, "concepts": {"CABAI": ["CABAI", "LADO"],
      "MANGGA": {"forms": ["MANGGA", "POH"], "not": ["NANAS"]}, "NANAS": ["NANAS", "NENAS"]}})";
  f.questions = "[" + level(38, row("CABAI", R"("@CABAI")") + "," + row("BUAH", R"("@MANGGA", "@NANAS")") + "," +
                            row("ROTI") + "," + row("KOPI"), R"(, "different": ["LADA"])") + "]";
  Built b = f.build();
  EXPECT_TRUE(has(variants(b, 38, 0), "LADO"));
  // MANGGA's other answer NANAS is this row's other entry, and stays.
  EXPECT_TRUE(has(variants(b, 38, 1), "NANAS"));
  EXPECT_TRUE(has(variants(b, 38, 1), "NENAS"));
  // Written as an other answer, it goes however it came.
  f.questions = "[" + level(38, row("CABAI", R"("@CABAI")") + "," + row("BUAH", R"("@MANGGA")") + "," + row("ROTI") +
                            "," + row("KOPI"), R"(, "different": ["LADO"])") + "]";
  b = f.build();
  EXPECT_FALSE(has(variants(b, 38, 0), "LADO"));
  EXPECT_EQ(left_out(b, "rows[0]", "LADO")->reason, "a known other answer of the question");
}

TEST(ContentBuild, AMadeWordThatIsAnotherWordWaitsForReview) {
  Fixture f;
  f.questions = "[" + level(17, row("TAHU") + "," + row("KOPI") + "," + row("BACA") + "," + row("MASUKKAN", R"("JOGGING")")) + "]";
  Built b = f.build();
  ASSERT_TRUE(b.unreviewed.count("TAHU>TAU"));
  EXPECT_NE(b.unreviewed.at("TAHU>TAU").find("level 17: rows[0]"), std::string::npos);
  EXPECT_FALSE(has(variants(b, 17, 0), "TAU"));
  // A slip or a region's sound that spells another word is left out with no review.
  EXPECT_EQ(left_out(b, "rows[1]", "KPI")->reason, "a slip that spells the word KPI");
  EXPECT_EQ(left_out(b, "rows[2]", "BACO")->reason, "a region's sound that spells the word BACO");
  EXPECT_TRUE(b.unreviewed.count("MASUKKAN>MASUKAN"));  // an affixed word is a word too
  // A loan that no dictionary holds, respelt into one that it holds, has found its spelling.
  EXPECT_FALSE(b.unreviewed.count("JOGGING>JOGING"));
  EXPECT_TRUE(has(variants(b, 17, 3), "JOGING"));

  f.review = R"({"TAHU>TAU": "leave: TAU is to know", "MASUKKAN>MASUKAN": "keep: how most type it", "X>Y": "leave: old"})";
  b = f.build();
  EXPECT_TRUE(b.unreviewed.empty());
  EXPECT_EQ(left_out(b, "rows[0]", "TAU")->reason, "reviewed, TAHU>TAU: TAU is to know");
  EXPECT_TRUE(has(variants(b, 17, 3), "MASUKAN"));
  EXPECT_EQ(b.unused_reviews, std::vector<std::string>{"X>Y"});
}

TEST(ContentBuild, ABonusFormMustNotBeginAnotherAnswer) {
  Fixture f;
  auto set = [](const std::string& q1) {
    std::string q = R"({"text": "2. x", "tiers": [{"points": 40, "variants": ["AB"]}]})";
    return R"([{"level": 5, "questions": [)" + q1 + "," + q + "," + q + "," + q + "]}]";
  };
  f.lexicon = R"({"words": {}, "concepts": {"TEH": ["TEH", "ES TEH"]}})";
  f.bonus = set(R"({"text": "1. Minuman?", "different": ["ES KRIM"], "tiers": [{"points": 40, "variants": ["@TEH"]},
      {"points": 20, "variants": ["TEMPE", "ESKOPI"]}]})");
  Built b = f.build();
  const auto& first = b.tables.bonus.at(0).questions.at(0).tiers.at(0).variants;
  EXPECT_TRUE(has(first, "TEH"));
  EXPECT_TRUE(has(first, "ES TEH"));
  // TE, made of TEH, would score TEMPE's first letters as tea; ES TE is how ES TEH begins and stays.
  EXPECT_FALSE(has(first, "TE"));
  ASSERT_NE(left_out(b, "questions[0].tiers[0]", "TE"), nullptr);
  EXPECT_EQ(left_out(b, "questions[0].tiers[0]", "TE")->reason, "begins TEMPE, another answer's form");
  EXPECT_TRUE(has(first, "ES TE"));

  f.bonus = set(R"({"text": "1. Minuman?", "different": ["ES KRIM"], "tiers": [{"points": 40, "variants": ["ES"]}]})");
  EXPECT_EQ(error_of(f),
            R"(content/bonus.json: level 5: questions[0].tiers[0]: "ES" begins the other answer ES KRIM, which would score its points)");
}

TEST(ContentBuild, ABonusTierTakesTheSlipsOfItsAuthoredAnswersOnly) {
  Fixture f;
  std::string q = R"({"text": "2. x", "tiers": [{"points": 40, "variants": ["AB"]}]})";
  f.lexicon = R"({"words": {}, "concepts": {"LAGU": ["KUSBINI"]}})";
  f.bonus = R"([{"level": 5, "questions": [{"text": "1. Pencipta?", "tiers": [{"points": 40, "variants": ["WR SUPRATMAN"]},
      {"points": 20, "variants": ["@LAGU"]}]},)" + q + "," + q + "," + q + "]}]";
  Built b = f.build();
  const auto& tiers = b.tables.bonus.at(0).questions.at(0).tiers;
  EXPECT_TRUE(has(tiers.at(0).variants, "WR SUPRATMN"));  // a vowel the thumb missed
  EXPECT_TRUE(has(tiers.at(0).variants, "WR SUPRATMAB"));  // a key beside
  // A concept's forms are not the answers a player has in mind letter by letter: no slips.
  EXPECT_FALSE(has(tiers.at(1).variants, "KUSBNI"));
  // In a row, slips are of the display text only.
  f.questions = "[" + level(3, row("PULPEN", R"("SUPRATMAN")") + "," + row("B") + "," + row("C") + "," + row("D")) + "]";
  b = f.build();
  EXPECT_TRUE(has(variants(b, 3, 0), "PULPN"));
  EXPECT_FALSE(has(variants(b, 3, 0), "SUPRATMN"));
}

TEST(ContentBuild, BrokenAuthoredContentNamesFileLevelAndField) {
  Fixture f;
  f.lexicon = R"({"words": {}, "concepts": {"A": {"members": ["@B"]}, "B": {"members": ["@A"]}}})";
  f.questions = "[" + level(3, row("ROTI", R"("ROTI BAKAR", "@NOPE")") + "," + row("X") + "," + row("Y") + "," + row("Z")) + "]";
  EXPECT_EQ(error_of(f), "content/questions.json: level 3: rows[0].variants[1]: no concept named NOPE in content/lexicon.json");
  f.questions = "[" + level(3, row("ROTI", R"("@A")") + "," + row("X") + "," + row("Y") + "," + row("Z")) + "]";
  EXPECT_EQ(error_of(f), "content/questions.json: level 3: rows[0].variants[0]: the concept A is its own member, through A B");
  f.questions = "[" + level(3, row("ROTI") + "," + row("ROTI BAKAR", R"("ROTI")") + "," + row("Y") + "," + row("Z")) + "]";
  EXPECT_EQ(error_of(f), R"(content/questions.json: level 3: rows[1]: "ROTI" is also authored in rows[0])");
  f.questions = "[" + level(3, row("ROTI", R"("roti")") + "," + row("X") + "," + row("Y") + "," + row("Z")) + "]";
  EXPECT_EQ(error_of(f), R"(content/questions.json: level 3: rows[0].variants[0]: "roti": must be 1..4 words of A-Z with single spaces, or @CONCEPT)");
  f.questions = "[]";
  f.lexicon = R"({"words": {}, "concepts": {"KUE": {"forms": ["KUE"], "after": [7]}}})";
  EXPECT_EQ(error_of(f), "content/lexicon.json: concept KUE: after[0]: expected a string, found number");
  f.lexicon = R"({"words": {}, "concepts": {"KUE": ["KUE"]}})";
  f.review = R"({"TAHU TAU": "leave: no"})";
  EXPECT_EQ(error_of(f), R"(content/review.json: "TAHU TAU": must name the authored word and the word made of it, FROM>TO)");
}

TEST(ContentBuild, TheBuiltTablesReadBackAsTheyWereBuilt) {
  Fixture f;
  f.questions = "[" + level(1, row("NASI GORENG", R"("NASGOR")") + "," + row("ROTI") + "," + row("BUBUR AYAM") + "," +
                            R"({"text": "SATE", "variants": [], "centre_divisor": 1.4})") + "]";
  Built b = f.build();
  std::vector<Question> back = parse_questions(questions_json(b.tables.questions));
  ASSERT_EQ(back.size(), 1u);
  for (std::size_t r = 0; r < 4; ++r) {
    EXPECT_EQ(back[0].rows[r].text, b.tables.questions[0].rows[r].text);
    EXPECT_EQ(back[0].rows[r].variants, b.tables.questions[0].rows[r].variants);
    EXPECT_EQ(back[0].rows[r].centre_divisor, b.tables.questions[0].rows[r].centre_divisor);
  }
  EXPECT_DOUBLE_EQ(back[0].rows[3].centre_divisor, 1.4);
  EXPECT_TRUE(has(back[0].rows[0].variants, "NASGOR"));
}

}  // namespace
}  // namespace tanyora::content::expand
