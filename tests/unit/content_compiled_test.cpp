// The records compiled into the binary against the JSON tables the content build wrote beside
// them: the same tables, and every lookup answers as the JSON tables would.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "content/compile.h"
#include "content/content.h"

namespace tanyora::content {
namespace {

// Reads one built table whole, by its name without the extension. A file that cannot be opened
// gives an empty string here, not an error.
std::string built(const char* name) {
  std::ifstream in(std::string(TANYORA_BUILT_CONTENT) + "/" + name + ".json", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Tables json_tables() {
  // Static, so the files are read once for all the tests; load still runs at each call, and every
  // caller gets tables of its own.
  static const std::string q = built("questions"), h = built("hints"), b = built("bonus"), m = built("messages");
  return load({q, h, b, m});
}

// The forms as a set (their order is none of the game's), a tier's first form kept first.
Tables normalised(Tables t) {
  // Sorts what stands after the first `keep` forms and drops repeats. The min keeps the start of
  // the sort inside an empty list, where a tier still asks to keep one.
  auto as_set = [](std::vector<std::string>& v, std::size_t keep) {
    std::sort(v.begin() + static_cast<long>(std::min(keep, v.size())), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  };
  for (Question& q : t.questions)
    for (Row& r : q.rows) as_set(r.variants, 0);
  for (BonusSet& b : t.bonus)
    for (BonusQuestion& q : b.questions)
      for (Tier& tier : q.tiers) {
        // unique drops only neighbours, so a later copy of the kept first form would survive the
        // sort: B, A, B would stay B, A, B. Removing the copies first leaves B, A.
        if (!tier.variants.empty()) {
          std::string first = tier.variants.front();
          tier.variants.erase(std::remove(tier.variants.begin() + 1, tier.variants.end(), first), tier.variants.end());
        }
        as_set(tier.variants, 1);
      }
  return t;
}

TEST(ContentCompiled, HoldsTheTablesTheContentBuildWrote) {
  Tables from_json = json_tables();
  Tables compiled = decode(shipped_compiled());
  // Stops the test when the counts differ, since the loop below indexes both lists by the same i.
  ASSERT_EQ(compiled.questions.size(), from_json.questions.size());
  EXPECT_GT(compiled.questions.size(), 60u);
  EXPECT_TRUE(normalised(compiled) == normalised(from_json));
  // The comparison of the whole tables says only that something differs; this one names the level.
  for (std::size_t i = 0; i < from_json.questions.size(); ++i)
    EXPECT_TRUE(normalised(compiled).questions[i] == normalised(from_json).questions[i])
        << "level " << from_json.questions[i].level;
}

// A lookup over the JSON tables, as the game made it before the records were compiled.
int json_row(const Tables& t, double level, const std::string& answer) {
  // Rows count from 1, and 0 means that no row holds the answer or that no question has the level.
  // The first row holding the form wins.
  for (const Question& q : t.questions)
    if (std::abs(q.level - level) < 0.00001) {
      for (std::size_t r = 0; r < q.rows.size(); ++r)
        if (std::find(q.rows[r].variants.begin(), q.rows[r].variants.end(), answer) != q.rows[r].variants.end())
          return static_cast<int>(r) + 1;
      return 0;
    }
  return 0;
}

// Questions count from 1. A number out of range, an unknown level and a form in no tier all give
// nullopt, which stays distinct from a tier worth 0 points. Tiers are tried in order, so the first
// that holds the form sets the points.
std::optional<int> json_points(const Tables& t, double level, int question, const std::string& answer) {
  for (const BonusSet& b : t.bonus)
    if (std::abs(b.level - level) < 0.00001) {
      if (question < 1 || question > static_cast<int>(b.questions.size())) return std::nullopt;
      for (const Tier& tier : b.questions[static_cast<std::size_t>(question - 1)].tiers)
        if (std::find(tier.variants.begin(), tier.variants.end(), answer) != tier.variants.end()) return tier.points;
      return std::nullopt;
    }
  return std::nullopt;
}

// Every form, and beside it the near misses a player types (a letter more, a letter less, one
// changed), on its own level and the next.
std::vector<std::string> near(const std::string& form, std::mt19937& rng) {
  // ROTI gives ROTI, ROTIA, ROTI with a space after it, ROT and the empty answer, then one changed
  // letter.
  std::vector<std::string> out = {form, form + "A", form + " ", form.substr(0, form.size() - 1), ""};
  std::string changed = form;
  // The form must not be empty, as the remainder by its size would be undefined. The draw may hit
  // the letter already there; both lookups then just get the form again.
  changed[rng() % changed.size()] = static_cast<char>('A' + rng() % 26);
  out.push_back(changed);
  return out;
}

TEST(ContentCompiled, AnswersEveryLookupAsTheJsonTables) {
  Tables t = json_tables();
  // A fixed seed, so a failing answer comes up again on the next run.
  std::mt19937 rng(25);
  long tried = 0;
  for (const Question& q : t.questions) {
    const QuestionRecord* rec = question_record(q.level);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->question, q.question);
    for (std::size_t r = 0; r < q.rows.size(); ++r) {
      EXPECT_EQ(display_row(q.level, static_cast<int>(r) + 1)->text, q.rows[r].text);
      EXPECT_EQ(display_row(q.level, static_cast<int>(r) + 1)->centre_divisor, q.rows[r].centre_divisor);
      for (const std::string& form : q.rows[r].variants)
        for (const std::string& a : near(form, rng))
          for (double level : {double(q.level), q.level + 1.0}) {
            // The next level may hold the form too or not exist at all; json_row settles what is
            // expected, so neither needs a case of its own.
            ++tried;
            ASSERT_EQ(accepted_row(level, a), json_row(t, level, a)) << level << " " << a;
          }
    }
  }
  for (const BonusSet& b : t.bonus)
    for (int n = 1; n <= static_cast<int>(b.questions.size()); ++n) {
      EXPECT_EQ(bonus_set(b.level)->questions[static_cast<std::size_t>(n - 1)].text,
                b.questions[static_cast<std::size_t>(n - 1)].text);
      for (const Tier& tier : b.questions[static_cast<std::size_t>(n - 1)].tiers)
        for (const std::string& form : tier.variants)
          for (const std::string& a : near(form, rng))
            for (int question : {n, n % 4 + 1}) {
              // The second question asked is the next one round: n % 4 + 1 turns 1 into 2 and 4
              // into 1. This catches points given for another question's form.
              ++tried;
              ASSERT_EQ(bonus_points(b.level, question, a), json_points(t, b.level, question, a))
                  << b.level << " " << question << " " << a;
            }
    }
  // Empty tables would pass every loop above without one comparison.
  EXPECT_GT(tried, 100000);
  for (const Hint& h : t.hints)
    for (std::size_t r = 0; r < h.rows.size(); ++r) {
      EXPECT_EQ(hint_of(h.level)->rows[r].mask, h.rows[r].mask);
      EXPECT_EQ(hint_of(h.level)->rows[r].centre_divisor, h.rows[r].centre_divisor);
    }
  for (int level = 0; level <= 90; ++level) {
    for (auto [compiled, list] : {std::pair{message_a(level), &t.list_a}, std::pair{message_b(level), &t.list_b}}) {
      auto it = list->find(level);
      // Levels without a message are asked as well, and there the compiled lookup must give null.
      if (it == list->end()) {
        EXPECT_EQ(compiled, nullptr) << level;
        continue;
      }
      ASSERT_NE(compiled, nullptr) << level;
      const Message& m = t.entries.at(it->second);
      EXPECT_EQ(compiled->id, m.id);
      EXPECT_EQ(compiled->text, m.text);
      EXPECT_EQ(compiled->offset, m.offset);
    }
  }
}

// The front-coded lists against a plain set: forms that share long beginnings, forms that begin
// others, bytes above 127, the empty form.
TEST(ContentCompiled, AFrontCodedListHoldsExactlyItsForms) {
  // NASI stands twice to test repeats. The long forms share 299 or 300 characters, more than a
  // single byte can count.
  const std::vector<std::vector<std::string>> lists = {
      {},
      {""},
      {"A"},
      {"NASI", "NASI GORENG", "NASI GORENG TELUR", "NASGOR", "NASI UDUK", "NASI"},
      {"B", "AB", "ABC", "ABD", "AC", "\xc3\xa9T\xc3\x89", "ZZZ", "Z"},
      {std::string(300, 'X'), std::string(299, 'X') + "Y", std::string(301, 'X')},
  };
  for (const auto& forms : lists) {
    std::set<std::string> set(forms.begin(), forms.end());
    std::string bytes = encode_variants(forms);
    VariantList list{bytes};
    std::set<std::string> probes = set;
    // For NASI the probes include NASIA, NA and MNASI, and NASI followed by a very low and a very
    // high byte. A probe can be a form itself, as ZZZ halves to Z, so the set decides what is
    // expected.
    for (const std::string& f : set)
      for (const std::string& p : {f + "A", f + "\x01", f.substr(0, f.size() / 2), f + "\xff", "M" + f})
        probes.insert(p);
    probes.insert("");
    probes.insert("\xff");
    for (const std::string& p : probes) EXPECT_EQ(list.contains(p), set.count(p) == 1) << "'" << p << "'";
    std::vector<std::string> back;
    std::string buf;
    list.for_each(buf, [&](std::string_view f) { back.emplace_back(f); });
    // A std::set orders strings by unsigned bytes, so the list must give its forms in that order,
    // each once: the form starting with byte 0xc3 comes after ZZZ.
    EXPECT_EQ(back, std::vector<std::string>(set.begin(), set.end()));
  }
  // The zero byte ends a form in the list: a form that holds one is refused, not cut.
  EXPECT_THROW(encode_variants({"A", std::string("B\0C", 3)}), ContentError);
}

}  // namespace
}  // namespace tanyora::content
