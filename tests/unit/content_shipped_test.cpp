// The shipped content: every rule over the real files, and the checker itself catching breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "content/check.h"
#include "content/content.h"

namespace tanyora::content {
namespace {

std::string all(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "  " + l + "\n";
  return out;
}

TEST(ContentShipped, LoadsAndKeepsEveryRule) {
  const Tables* t = nullptr;
  try {
    t = &tables();
  } catch (const ContentError& e) {
    FAIL() << e.what();
  }
  auto broken = check_shipped(*t);
  EXPECT_TRUE(broken.empty()) << broken.size() << " broken rules:\n" << all(broken);
}

TEST(ContentShipped, LookupsAtTheEdges) {
  EXPECT_TRUE(question_of(61).has_value());
  EXPECT_NE(display_row(61, 4), nullptr);
  EXPECT_FALSE(progress_label(61).has_value());
  EXPECT_EQ(question_of(86), "Anda telah menyelesaikan semua soal#SELAMAT#Nantikan update berikutnya !!!");
  EXPECT_EQ(display_row(86, 1), nullptr);
  for (double level : {0.0, 87.0, 5.0, 85.0}) {
    EXPECT_FALSE(question_of(level).has_value()) << level;
    EXPECT_FALSE(progress_label(level).has_value()) << level;
  }
  EXPECT_EQ(question_record(3.000001), question_record(3));
  EXPECT_NE(question_record(3), nullptr);
}

TEST(ContentShipped, ProgressLabelFollowsThePlaceInTheGroup) {
  for (int level = 1; level <= 60; ++level) {
    if (level % 5 == 0) continue;
    EXPECT_EQ(progress_label(level), std::to_string((level - 1) % 5 + 1) + "/5") << level;
  }
}

TEST(ContentShipped, EveryDisplayTextUncoversItsOwnRowOnly) {
  for (const Question& q : tables().questions) {
    for (std::size_t r = 0; r < q.rows.size(); ++r) {
      EXPECT_EQ(accepted_row(q.level, q.rows[r].text), int(r) + 1) << "level " << q.level << " " << q.rows[r].text;
      for (const auto& v : q.rows[r].variants)
        EXPECT_EQ(accepted_row(q.level, v), int(r) + 1) << "level " << q.level << " " << v;
    }
  }
}

TEST(ContentShipped, AVariantOfOneLevelMissesOnLevelsThatDoNotListIt) {
  int checked = 0;
  for (const Question& a : tables().questions) {
    for (const Question& b : tables().questions) {
      if (a.level == b.level) continue;
      for (const Row& row : a.rows)
        for (const auto& v : row.variants) {
          bool listed = false;
          for (const Row& rb : b.rows) listed = listed || std::count(rb.variants.begin(), rb.variants.end(), v);
          if (!listed) {
            EXPECT_EQ(accepted_row(b.level, v), 0) << v << " on level " << b.level;
            ++checked;
          }
        }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(ContentShipped, DerivedMessages) {
  const auto& e = tables().entries;
  const std::string& s11 = e.at("S11").text;
  std::string saying = s11.substr(0, s11.rfind('#'));
  saying.erase(std::remove(saying.begin(), saying.end(), '"'), saying.end());
  EXPECT_EQ(e.at("S11q").text, saying);
  EXPECT_EQ(e.at("S11q").text.find('#'), std::string::npos);
  EXPECT_EQ(e.at("S9").text.front(), '"');
  EXPECT_EQ(e.at("S9q").text, e.at("S9").text.substr(1));
  const std::string& k = e.at("K").text;
  ASSERT_EQ(k.back(), '.');
  EXPECT_EQ(e.at("B1").text, k.substr(0, k.size() - 1));
  EXPECT_EQ(e.at("B8").text, e.at("J5").text);
  EXPECT_EQ(message_a(55)->text, saying);
  EXPECT_EQ(message_a(80)->id, "S9q");
  EXPECT_EQ(message_a(2)->offset, 0);
  EXPECT_EQ(message_a(3)->offset, 60);
  EXPECT_EQ(message_a(86)->id, "F3");
  EXPECT_EQ(message_b(58)->id, "B13");
  EXPECT_EQ(message_a(1), nullptr);
  EXPECT_EQ(message_a(87), nullptr);
}

TEST(ContentShipped, BonusSetsNeedThreeGoodAnswers) {
  ASSERT_EQ(tables().bonus.size(), 17u);
  for (const BonusSet& b : tables().bonus) {
    std::vector<double> firsts;
    for (const auto& q : b.questions) firsts.push_back(q.tiers.at(0).points);
    std::sort(firsts.begin(), firsts.end());
    double best = std::accumulate(firsts.begin(), firsts.end(), 0.0);
    EXPECT_GE(best, 146) << "level " << b.level;
    EXPECT_LE(best, 164) << "level " << b.level;
    EXPECT_LT(firsts[2] + firsts[3], 100) << "level " << b.level;
    EXPECT_GE(firsts[0] + firsts[1] + firsts[2], 100) << "level " << b.level;
    for (std::size_t n = 0; n < 4; ++n) {
      const auto& tiers = b.questions[n].tiers;
      for (std::size_t i = 0; i < tiers.size(); ++i)
        for (const auto& v : tiers[i].variants)
          EXPECT_EQ(bonus_points(b.level, int(n) + 1, v), tiers[i].points) << "level " << b.level << " " << v;
    }
  }
}

// The checker must catch a break, or the test above proves nothing.
TEST(ContentShipped, CheckerCatchesEachKindOfBreak) {
  struct Break {
    const char* name;
    std::function<void(Tables&)> apply;
    const char* expect;
  };
  auto row = [](Tables& t, int level) -> std::vector<Row>& {
    for (auto& q : t.questions)
      if (q.level == level) return q.rows;
    throw std::logic_error("no level");
  };
  const Break cases[] = {
      {"variant in two rows", [&](Tables& t) { row(t, 12)[1].variants.push_back(row(t, 12)[0].variants[0]); },
       "content/questions.json: level 12: rows[1].variants["},
      {"lower-case variant", [&](Tables& t) { row(t, 7)[2].variants.push_back("Nasi"); }, "level 7: rows[2].variants["},
      {"display text not a variant", [&](Tables& t) { row(t, 9)[3].text = "ZZZ"; }, "level 9: rows[3].variants: does not hold"},
      {"too many variants", [&](Tables& t) { row(t, 2)[0].variants.resize(8, "QQ"); }, "level 2: rows[0].variants"},
      {"wrong divisor", [&](Tables& t) { row(t, 44)[3].centre_divisor = 1.9; }, "level 44: rows[3].centre_divisor"},
      {"missing level", [](Tables& t) { t.questions.erase(t.questions.begin()); }, "content/questions.json: level 1: missing"},
      {"question too long", [&](Tables& t) {
         for (auto& q : t.questions) if (q.level == 6) q.question = std::string(80, 'a');
       }, "level 6: question"},
      {"mask hides first letter", [](Tables& t) { t.hints[0].rows[0].mask[0] = '_'; }, "content/hints.json: level 1: rows[0].mask"},
      {"mask disagrees", [](Tables& t) { t.hints[1].rows[2].mask = "Q _ _"; }, "content/hints.json: level 2: rows[2].mask"},
      {"hint divisor", [](Tables& t) { t.hints[32].rows[2].centre_divisor = 1.9; }, "level 33: rows[2].centre_divisor"},
      {"bonus two answers pass", [](Tables& t) {
         t.bonus[0].questions[0].tiers[0].points = 44;
         t.bonus[0].questions[1].tiers[0].points = 44;
       }, "content/bonus.json: level 5: questions: two answers"},
      {"bonus tiers not falling", [](Tables& t) {
         auto& tiers = t.bonus[2].questions[1].tiers;
         tiers.push_back(tiers.back());
         tiers.back().variants = {"ZZZZ"};
       }, "content/bonus.json: level 15: questions[1].tiers["},
      {"bonus variant twice", [](Tables& t) {
         auto& q = t.bonus[3].questions[2];
         q.tiers[0].variants.push_back(q.tiers[0].variants[0]);
       }, "level 20: questions[2].tiers[0].variants["},
      {"bonus number prefix", [](Tables& t) { t.bonus[4].questions[3].text[0] = '3'; }, "level 25: questions[3].text"},
      {"S9q drifts", [](Tables& t) { t.entries.at("S9q").text += "!"; }, "content/messages.json: entry S9q"},
      {"S11q drifts", [](Tables& t) { t.entries.at("S11q").text = t.entries.at("S11").text; }, "entry S11q"},
      {"B1 drifts", [](Tables& t) { t.entries.at("B1").text = t.entries.at("K").text; }, "entry B1"},
      {"curly quote", [](Tables& t) { t.entries.at("S4").text += "\xe2\x80\x9d"; }, "entry S4: text: printable ASCII"},
      {"offset", [](Tables& t) { t.entries.at("S1").offset = 60; }, "entry S1: offset"},
      {"list A", [](Tables& t) { t.list_a[30] = "R9"; }, "level 30: list_a: R9, expected R8"},
      {"list B", [](Tables& t) { t.list_b.erase(50); }, "level 50: list_b: missing"},
      {"F3 changed", [](Tables& t) { t.entries.at("F3").text.pop_back(); }, "entry F3: text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tables t = tables();
    c.apply(t);
    auto broken = check_shipped(t);
    bool found = std::any_of(broken.begin(), broken.end(),
                             [&](const std::string& m) { return m.find(c.expect) != std::string::npos; });
    EXPECT_TRUE(found) << "expected a message holding: " << c.expect << "\ngot:\n" << all(broken);
  }
}

}  // namespace
}  // namespace tanyora::content
