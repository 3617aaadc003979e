// The shipped content: every rule over the real files, and the checker itself catching breaks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <tuple>

#include "content/check.h"
#include "content/content.h"
#include "content/testing.h"

namespace tanyora::content {
namespace {

// Checks the content the game ships, through its lookups and through check_shipped, and then
// damages copies of the tables to show that the checker notices. The last part compares which
// variants different levels accept under the same row text. It sets the warnings against two
// sources read from disk: the table of reasons in docs/CONTENT.md and the account the content
// build wrote of forms it left out and where the others came from. Every difference must be
// explained by one of them.
std::string all(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "  " + l + "\n";
  return out;
}

TEST(ContentShipped, LoadsAndKeepsEveryRule) {
  // A pointer, because the reference from tables() has to be taken inside the try and used after
  // it. FAIL leaves the test, so the null is not dereferenced.
  const Tables* t = nullptr;
  try {
    t = &tables();
  } catch (const ContentError& e) {
    FAIL() << e.what();
  }
  // An empty list means that no rule is broken. The rules are gathered rather than stopped at the
  // first, so one run shows all that needs fixing.
  auto broken = check_shipped(*t);
  EXPECT_TRUE(broken.empty()) << broken.size() << " broken rules:\n" << all(broken);
}

TEST(ContentShipped, LookupsAtTheEdges) {
  // Level 61 is the first past the labelled sixty: it still has a question and four rows, but no
  // progress label.
  EXPECT_TRUE(question_of(61).has_value());
  EXPECT_NE(display_row(61, 4), nullptr);
  EXPECT_FALSE(progress_label(61).has_value());
  EXPECT_EQ(question_of(86), "Anda telah menyelesaikan semua soal#SELAMAT#Nantikan update berikutnya !!!");
  EXPECT_EQ(display_row(86, 1), nullptr);
  // 0 and 87 lie outside the range of levels, while 5 and 85 are multiples of five inside it,
  // which have no question record.
  for (double level : {0.0, 87.0, 5.0, 85.0}) {
    EXPECT_FALSE(question_of(level).has_value()) << level;
    EXPECT_FALSE(progress_label(level).has_value()) << level;
  }
  EXPECT_EQ(question_record(3.000001), question_record(3));
  EXPECT_NE(question_record(3), nullptr);
}

TEST(ContentShipped, ProgressLabelFollowsThePlaceInTheGroup) {
  for (int level = 1; level <= 60; ++level) {
    // Levels run in groups of five, and the fifth of each group has no label. For level 7 the
    // place is (7 - 1) % 5 + 1 = 2, so the label is 2/5.
    if (level % 5 == 0) continue;
    EXPECT_EQ(progress_label(level), std::to_string((level - 1) % 5 + 1) + "/5") << level;
  }
}

// accepted_row gives one row per answer, so a form listed in two rows of a level would fail here
// for one of them.
TEST(ContentShipped, EveryDisplayTextUncoversItsOwnRowOnly) {
  for (const Question& q : tables().questions) {
    for (std::size_t r = 0; r < q.rows.size(); ++r) {
      EXPECT_EQ(accepted_row(q.level, q.rows[r].text), int(r) + 1)
          << "level " << q.level << " " << q.rows[r].text;
      for (const auto& v : q.rows[r].variants)
        EXPECT_EQ(accepted_row(q.level, v), int(r) + 1) << "level " << q.level << " " << v;
    }
  }
}

// Looks at ordered pairs of levels, so a variant is tried from a to b and, when the outer loop
// reaches b, the other way round.
TEST(ContentShipped, AVariantOfOneLevelMissesOnLevelsThatDoNotListIt) {
  int checked = 0;
  for (const Question& a : tables().questions) {
    for (const Question& b : tables().questions) {
      if (a.level == b.level) continue;
      for (const Row& row : a.rows)
        for (const auto& v : row.variants) {
          // A variant may rightly be accepted on both levels, under any row of b. Such pairs are
          // skipped, since a result of 0 would be wrong for them.
          bool listed = false;
          for (const Row& rb : b.rows)
            listed = listed || std::count(rb.variants.begin(), rb.variants.end(), v);
          if (!listed) {
            EXPECT_EQ(accepted_row(b.level, v), 0) << v << " on level " << b.level;
            ++checked;
          }
        }
    }
  }
  // Without this the test would also pass if there were no questions or each pair were skipped.
  EXPECT_GT(checked, 0);
}

// Forms that name the row's answer stay on its row, and forms that name another thing stay off the
// board: variants an earlier pass let fall, and words that looked like a narrowing of the answer.
TEST(ContentShipped, RightFormsStayAndOtherThingsStayOut) {
  // The answers are pinned by hand, so a later change to the word lists that drops a right form or
  // lets in a different thing is caught even when the tables remain consistent in themselves.
  struct Case {
    double level;
    const char* answer;
    int row;  // 0: no row
  };
  const Case cases[] = {
      {2, "TUMBLER", 4},     {2, "AIR MINUM", 4},    {12, "SMARTPHONE", 1}, {83, "JERIT", 1},
      {14, "BAJU GANTI", 1}, {14, "BAJU RENANG", 0}, {14, "BIKINI", 0},     {14, "TUDUNG SAJI", 0},
      {27, "BATIK", 3},      {27, "KAIN TENUN", 0},  {27, "MAGNET KULKAS", 0}, {28, "BACA ALKITAB", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(accepted_row(c.level, c.answer), c.row) << c.level << " " << c.answer;
}

// Some entries are variations of others and must change along with them. The expected texts are
// computed here from the source entry, so editing one side alone fails.
TEST(ContentShipped, DerivedMessages) {
  const auto& e = tables().entries;
  const std::string& s11 = e.at("S11").text;
  // Cuts off the last line by stopping at the final '#', and the next step removes the double
  // quotes. A text of the form "a b"#c would become a b.
  std::string saying = s11.substr(0, s11.rfind('#'));
  saying.erase(std::remove(saying.begin(), saying.end(), '"'), saying.end());
  EXPECT_EQ(e.at("S11q").text, saying);
  // Holds as long as S11 has a single '#': the cut above removes one, and a second would remain
  // inside the saying.
  EXPECT_EQ(e.at("S11q").text.find('#'), std::string::npos);
  EXPECT_EQ(e.at("S9").text.front(), '"');
  // S9q loses just the opening quote of S9. A quote at the end, if there is one, stays.
  EXPECT_EQ(e.at("S9q").text, e.at("S9").text.substr(1));
  const std::string& k = e.at("K").text;
  // The next line drops the last character of K whatever it is, so the test stops here unless that
  // is the full stop.
  ASSERT_EQ(k.back(), '.');
  EXPECT_EQ(e.at("B1").text, k.substr(0, k.size() - 1));
  EXPECT_EQ(e.at("B8").text, e.at("J5").text);
  // This follows list_a from a level to its entry, which the checks by id above do not touch.
  EXPECT_EQ(message_a(55)->text, saying);
  EXPECT_EQ(message_a(80)->id, "S9q");
  EXPECT_EQ(message_a(2)->offset, 0);
  EXPECT_EQ(message_a(3)->offset, 60);
  EXPECT_EQ(message_a(86)->id, "F3");
  EXPECT_EQ(message_b(58)->id, "B13");
  EXPECT_EQ(message_a(1), nullptr);
  EXPECT_EQ(message_a(87), nullptr);
}

// A bonus round is meant to be won with three first-rank answers and not with two. With first
// tiers of 36, 38, 38 and 40, the two best give 78, the three weakest 112 and the total is 152, so
// every limit below holds.
TEST(ContentShipped, BonusSetsNeedThreeGoodAnswers) {
  ASSERT_EQ(tables().bonus.size(), 17u);
  for (const BonusSet& b : tables().bonus) {
    std::vector<double> firsts;
    // The first tier stands for the best answer, which works because tiers fall in points. at(0)
    // throws for a question without tiers instead of reading past the end.
    for (const auto& q : b.questions) firsts.push_back(q.tiers.at(0).points);
    // Sorted upwards, so indexes 2 and 3 are the two highest values and 0 to 2 the three lowest.
    // The sums below depend on this order.
    std::sort(firsts.begin(), firsts.end());
    double best = std::accumulate(firsts.begin(), firsts.end(), 0.0);
    EXPECT_GE(best, 146) << "level " << b.level;
    EXPECT_LE(best, 164) << "level " << b.level;
    // If even the two highest stay under 100, no pair can reach it. Likewise the next check takes
    // the three lowest, so any three do reach it.
    EXPECT_LT(firsts[2] + firsts[3], 100) << "level " << b.level;
    EXPECT_GE(firsts[0] + firsts[1] + firsts[2], 100) << "level " << b.level;
    for (std::size_t n = 0; n < 4; ++n) {
      const auto& tiers = b.questions[n].tiers;
      // Lower tiers are looked up as well. A variant repeated in two tiers of a question with
      // different points would fail in one of them.
      for (std::size_t i = 0; i < tiers.size(); ++i)
        for (const auto& v : tiers[i].variants)
          EXPECT_EQ(bonus_points(b.level, int(n) + 1, v), tiers[i].points) << "level " << b.level << " " << v;
    }
  }
}

// The checker must catch a break, or the test above proves nothing.
TEST(ContentShipped, CheckerCatchesEachKindOfBreak) {
  // A deliberate break: apply damages a copy of the tables, and expect is a part of the message
  // that check_shipped must then give.
  struct Break {
    const char* name;
    std::function<void(Tables&)> apply;
    const char* expect;
  };
  // Finds the rows of a level for editing. The return type is spelled out because a plain auto
  // would return a copy, and the break would then be made to that copy and lost.
  auto row = [](Tables& t, int level) -> std::vector<Row>& {
    for (auto& q : t.questions)
      if (q.level == level) return q.rows;
    throw std::logic_error("no level");
  };
  const Break cases[] = {
      {"variant in two rows", [&](Tables& t) { row(t, 12)[1].variants.push_back(row(t, 12)[0].variants[0]); },
       "content/questions.json: level 12: rows[1].variants["},
      {"lower-case variant", [&](Tables& t) { row(t, 7)[2].variants.push_back("Nasi"); },
       "level 7: rows[2].variants["},
      {"display text not a variant", [&](Tables& t) { row(t, 9)[3].text = "ZZZ"; },
       "level 9: rows[3].variants: does not hold"},
      {"row without variants", [&](Tables& t) { row(t, 2)[0].variants.clear(); }, "level 2: rows[0].variants"},
      {"wrong divisor", [&](Tables& t) { row(t, 44)[3].centre_divisor = 1.9; },
       "level 44: rows[3].centre_divisor"},
      {"missing level", [](Tables& t) { t.questions.erase(t.questions.begin()); },
       "content/questions.json: level 1: missing"},
      {"question too long",
       [&](Tables& t) {
         for (auto& q : t.questions)
           if (q.level == 6) q.question = std::string(80, 'a');
       },
       "level 6: question"},
      // The round types a question out one byte a frame.
      {"question not ASCII",
       [&](Tables& t) {
         // These two bytes are a single accented letter in UTF-8, so typing the text byte by byte
         // would show half a character for one frame.
         for (auto& q : t.questions)
           if (q.level == 7) q.question += "\xc3\xa9";
       },
       "level 7: question: character"},
      {"mask hides first letter", [](Tables& t) { t.hints[0].rows[0].mask[0] = '_'; },
       "content/hints.json: level 1: rows[0].mask"},
      {"mask disagrees", [](Tables& t) { t.hints[1].rows[2].mask = "Q _ _"; },
       "content/hints.json: level 2: rows[2].mask"},
      {"hint divisor", [](Tables& t) { t.hints[32].rows[2].centre_divisor = 1.9; },
       "level 33: rows[2].centre_divisor"},
      {"bonus two answers pass",
       [](Tables& t) {
         t.bonus[0].questions[0].tiers[0].points = 44;
         t.bonus[0].questions[1].tiers[0].points = 44;
       },
       "content/bonus.json: level 5: questions: two answers"},
      {"bonus tiers not falling",
       [](Tables& t) {
         auto& tiers = t.bonus[2].questions[1].tiers;
         // Repeats the last tier with the same points, which covers the edge of the rule: equal
         // points do not count as falling.
         tiers.push_back(tiers.back());
         // Gives the copied tier a variant of its own, so the break is in the points and not in a
         // repeated variant.
         tiers.back().variants = {"ZZZZ"};
       },
       "content/bonus.json: level 15: questions[1].tiers["},
      {"bonus variant twice",
       [](Tables& t) {
         auto& q = t.bonus[3].questions[2];
         q.tiers[0].variants.push_back(q.tiers[0].variants[0]);
       },
       "level 20: questions[2].tiers[0].variants["},
      {"bonus number prefix", [](Tables& t) { t.bonus[4].questions[3].text[0] = '3'; },
       "level 25: questions[3].text"},
      {"S9q drifts", [](Tables& t) { t.entries.at("S9q").text += "!"; }, "content/messages.json: entry S9q"},
      {"S11q drifts", [](Tables& t) { t.entries.at("S11q").text = t.entries.at("S11").text; }, "entry S11q"},
      {"B1 drifts", [](Tables& t) { t.entries.at("B1").text = t.entries.at("K").text; }, "entry B1"},
      {"curly quote", [](Tables& t) { t.entries.at("S4").text += "\xe2\x80\x9d"; },
       "entry S4: text: printable ASCII"},
      {"offset", [](Tables& t) { t.entries.at("S1").offset = 60; }, "entry S1: offset"},
      {"list A", [](Tables& t) { t.list_a[30] = "R9"; }, "level 30: list_a: R9, expected R8"},
      {"list B", [](Tables& t) { t.list_b.erase(50); }, "level 50: list_b: missing"},
      {"F3 changed", [](Tables& t) { t.entries.at("F3").text.pop_back(); }, "entry F3: text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so breaks do not pile up and the shared tables stay whole for
    // the other tests.
    Tables t = tables();
    c.apply(t);
    auto broken = check_shipped(t);
    // One break may upset several rules at once, so it is enough that some message holds the
    // expected part. The full list is printed when none does.
    bool found = std::any_of(broken.begin(), broken.end(),
                             [&](const std::string& m) { return m.find(c.expect) != std::string::npos; });
    EXPECT_TRUE(found) << "expected a message holding: " << c.expect << "\ngot:\n" << all(broken);
  }
}

// --- variants one level accepts and another refuses under a row of the same text ----------

using Entry = std::tuple<std::string, std::string, std::vector<int>, std::vector<int>>;

// Drops the warning's message and keeps the four fields that can be compared with a row of the
// documentation.
Entry entry_of(const ConsistencyWarning& w) { return {w.display, w.variant, w.accepted_on, w.refused_on}; }

// Removes spaces only, not tabs. A string of nothing but spaces has no first other character and
// becomes empty, which is how an empty table cell is recognised.
std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Writes levels the way the documentation does: 1 and 51 become "1, 51". levels_in reads that form
// back.
std::string levels_cell(const std::vector<int>& levels) {
  std::string s;
  for (int l : levels) s += (s.empty() ? "" : ", ") + std::to_string(l);
  return s;
}

// An empty cell gives an empty list. A piece that does not start with a number makes std::stoi
// throw, which fails the test that reads the table.
std::vector<int> levels_in(const std::string& cell) {
  std::vector<int> out;
  std::stringstream in(cell);
  for (std::string n; std::getline(in, n, ',');) out.push_back(std::stoi(trim(n)));
  return out;
}

// The table in docs/CONTENT.md that explains each authored entry one row lists and another row of
// the same text does not: | Row | Entry | Listed on | Not on | Why |, levels as "1, 51".
std::vector<Entry> explained_in_docs(std::string& error) {
  // The path starts from the source directory set by the build, so the test does not depend on the
  // directory it is run from.
  std::ifstream doc(std::string(TANYORA_SOURCE_DIR) + "/docs/CONTENT.md");
  if (!doc) {
    error = "docs/CONTENT.md not found";
    return {};
  }
  std::vector<Entry> out;
  bool in_table = false, found = false;
  for (std::string line; std::getline(doc, line);) {
    // Only the start of the heading is compared, so the title of the reason column may vary. The
    // order of the four columns before it must stay, since cells are read by position.
    if (line.rfind("| Row | Entry | Listed on | Not on |", 0) == 0) {
      in_table = found = true;
      continue;
    }
    if (!in_table) continue;
    // The first line that does not begin with a bar ends the table, and nothing after it is read.
    // A blank line in the middle would therefore hide the rows below it.
    if (line.rfind("|", 0) != 0) break;
    if (line.rfind("|---", 0) == 0) continue;
    std::vector<std::string> cells;
    // Dropping the leading bar makes cells[0] the row text. The closing bar adds no extra cell,
    // because getline finds nothing after it, so a full row gives exactly five.
    std::stringstream in(line.substr(1));
    for (std::string c; std::getline(in, c, '|');) cells.push_back(trim(c));
    // An entry without a reason is an error and not merely ignored: the table exists to hold the
    // reasons.
    if (cells.size() < 5 || cells[4].empty()) {
      error = "a row of the table without its reason: " + line;
      return {};
    }
    // One line may explain several entries of a row that share their levels and reason.
    std::stringstream entries(cells[1]);
    for (std::string v; std::getline(entries, v, ',');) {
      v = trim(v);
      // Takes off the backticks that set an entry as code. The size check leaves a bare pair of
      // backticks as it is, so the entry does not become empty.
      if (v.size() > 2 && v.front() == '`' && v.back() == '`') v = v.substr(1, v.size() - 2);
      out.emplace_back(cells[0], v, levels_in(cells[2]), levels_in(cells[3]));
    }
  }
  // Tells a missing table from one with no rows: the latter is fine and simply explains nothing.
  if (!found) error = "docs/CONTENT.md has no table headed | Row | Entry | Listed on | Not on | Why |";
  return out;
}

// The content build's account of what it built: the forms it left out of each row and why, and
// the authored entry of the row that each built form came from.
struct Account {
  std::set<std::tuple<int, std::string, std::string>> left_out;  // level, field, form
  // (level, field) -> the row's entries as written, each with the forms it gave
  std::map<std::pair<int, std::string>, std::vector<std::pair<std::string, std::vector<std::string>>>> origins;
};

// Reads the two files that the content build leaves beside its output. Records about other content
// files are skipped, since the comparison concerns question rows alone.
Account read_account(std::string& error) {
  Account a;
  auto lines = [&](const char* name, auto each) {
    std::ifstream in(std::string(TANYORA_BUILT_CONTENT) + "/" + name);
    // If the file is absent, the error is set and the loop below does not run. The caller has to
    // look at error before using the result, which would otherwise look like an account with
    // nothing in it.
    if (!in) error = std::string("the content build wrote no ") + name;
    // These files hold one JSON value to a line, not one document for the whole file, so every
    // line is parsed by itself.
    for (std::string line; std::getline(in, line);) each(nlohmann::json::parse(line));
  };
  lines("left-out.json", [&](const nlohmann::json& j) {
    if (j["file"] == "content/questions.json") a.left_out.emplace(j["level"], j["field"], j["form"]);
  });
  lines("origins.json", [&](const nlohmann::json& j) {
    if (j["file"] != "content/questions.json") return;
    // Creates the list for this level and field on first use. Further records for the same row
    // would be added to it.
    auto& entries = a.origins[{j["level"].get<int>(), j["field"].get<std::string>()}];
    // Each entry is a pair: the entry as the author wrote it, then the list of forms it gave.
    for (const auto& e : j["entries"]) entries.emplace_back(e[0], e[1].get<std::vector<std::string>>());
  });
  return a;
}

// Authored entries (a form or @CONCEPT) that a row of one display text lists on some levels and
// not on others, where some form the entry gives stays refused there: the author's decisions,
// each explained in docs/CONTENT.md. Sorted by display text, then entry.
std::vector<Entry> entry_warnings(const Tables& t, const Account& a) {
  // Groups rows by display text across levels, because only rows that show the same text are
  // expected to accept the same answers.
  std::map<std::string, std::vector<std::pair<int, std::string>>> rows_of;  // text -> (level, field)
  for (const Question& q : t.questions)
    for (std::size_t r = 0; r < q.rows.size(); ++r)
      rows_of[q.rows[r].text].emplace_back(q.level, "rows[" + std::to_string(r) + "]");
  std::vector<Entry> out;
  for (const auto& [text, rows] : rows_of) {
    std::map<std::string, std::set<int>> listed;
    // Collects what an entry gives over all rows of this text. Forms may differ from level to
    // level, as the build can leave one out of a single row, so the union is what a level without
    // the entry is measured against.
    std::map<std::string, std::set<std::string>> gives;
    for (const auto& row : rows)
      for (const auto& [entry, forms] : a.origins.at(row)) {
        if (entry.empty()) continue;  // the display text: every row of the text has it
        listed[entry].insert(row.first);
        gives[entry].insert(forms.begin(), forms.end());
      }
    for (const auto& [entry, on] : listed) {
      std::vector<int> not_on;
      for (const auto& [level, field] : rows) {
        if (on.count(level)) continue;
        // A form counts as refused if no row of the level takes it and the build did not leave it
        // out there on purpose. If another row of that level takes it, that is a choice.
        // accepted_row reads the installed tables and not t, so t has to be those same tables.
        bool refused = false;
        for (const std::string& f : gives[entry])
          refused = refused || (accepted_row(level, f) == 0 && !a.left_out.count({level, field, f}));
        if (refused) not_on.push_back(level);
      }
      // The maps are ordered, so results come out by display text and then entry. The levels in on
      // are ascending because they come from a set.
      if (!not_on.empty()) out.emplace_back(text, entry, std::vector<int>(on.begin(), on.end()), not_on);
    }
  }
  return out;
}

// Works in two steps: first each entry that differs between levels must be explained in the
// documentation, then each built variant that differs must trace back to such an entry or to the
// build's own list of omissions.
TEST(ContentShipped, EveryInconsistentVariantIsExplained) {
  std::string error;
  auto explained = explained_in_docs(error);
  ASSERT_TRUE(error.empty()) << error;
  Account account = read_account(error);
  ASSERT_TRUE(error.empty()) << error;
  // Entries are compared as whole tuples, level lists included and in order. A documented row for
  // levels 1, 51 no longer matches once the entry is added to a third level, so its reason has to
  // be looked at again.
  std::set<Entry> known(explained.begin(), explained.end());

  // The author's part: an entry one row lists and another does not.
  auto by_entry = entry_warnings(tables(), account);
  std::cout << by_entry.size() << " entries listed under a row on one level and not on another:\n";
  std::set<Entry> seen;
  for (const auto& e : by_entry) {
    const auto& [text, entry, on, not_on] = e;
    std::cout << "  " << entry << " under " << text << ": listed on " << levels_cell(on) << ", not on "
              << levels_cell(not_on) << "\n";
    seen.insert(e);
    // The failure text ends with a table row ready to paste, with the reason still to be filled
    // in.
    EXPECT_TRUE(known.count(e)) << entry << " under " << text
                                << ": list it on the other levels, or explain it in docs/CONTENT.md:\n| " << text
                                << " | `" << entry << "` | " << levels_cell(on) << " | " << levels_cell(not_on)
                                << " | why |";
  }
  // An explanation that no longer matches a warning is printed but does not fail the test.
  for (const auto& e : explained)
    if (!seen.count(e))
      std::cout << "  note: docs/CONTENT.md explains " << std::get<1>(e) << " under " << std::get<0>(e)
                << ", which no longer warns\n";

  // Every built variant one level accepts and another refuses: the build left it out there (and
  // said why), or it came from an entry that the refusing level does not list.
  auto field_of = [&](int level, const std::string& text) {
    const QuestionRecord* q = question_record(level);
    for (std::size_t r = 0; q && r < q->rows.size(); ++r)
      if (q->rows[r].text == text) return "rows[" + std::to_string(r) + "]";
    return std::string();
  };
  auto warnings = consistency_warnings(tables());
  std::size_t by_build = 0;
  for (const auto& w : warnings) {
    // Each refusing level is judged by itself, since the build may have left the form out on one
    // level while the author left out the entry on another.
    for (int level : w.refused_on) {
      if (account.left_out.count({level, field_of(level, w.display), w.variant})) {
        ++by_build;
        continue;
      }
      // Searches backwards: take a level that accepts the variant, find the entries of its row
      // that gave it, and see whether one of them is known as not listed on the refusing level. A
      // single such chain is enough.
      bool from_unlisted = false;
      for (int on : w.accepted_on)
        for (const auto& [entry, forms] : account.origins.at({on, field_of(on, w.display)}))
          if (std::count(forms.begin(), forms.end(), w.variant))
            for (const auto& e : by_entry)
              if (std::get<0>(e) == w.display && std::get<1>(e) == entry &&
                  std::count(std::get<3>(e).begin(), std::get<3>(e).end(), level))
                from_unlisted = true;
      EXPECT_TRUE(from_unlisted) << w.message << ": on level " << level
                                 << " neither left out by the build nor from an entry that level does not list";
    }
  }
  // Informational only. These refusals need no line in the documentation, as the build's file
  // already records why.
  std::cout << by_build << " refusals of a variant another level accepts are forms the build left out, with "
            << "their reasons in " << TANYORA_BUILT_CONTENT << "/left-out.json\n";
}

// Sets a text and its variants and leaves centre_divisor to its default, which keeps the tables
// below short.
Row make_row(std::string text, std::vector<std::string> variants) { return {text, std::move(variants)}; }

// Uses invented tables with known outcomes, so the finder is tested apart from the shipped word
// lists. Two differences must be reported and two look-alikes must not.
TEST(ContentConsistency, FindsAVariantThatALevelRefuses) {
  Tables t;
  t.questions = {
      {1,
       "q",
       {make_row("ALAT TULIS", {"ALAT TULIS", "PENSIL", "PENGHAPUS"}),
        make_row("MAIN HP", {"MAIN HP", "HP"})}},
      // No row takes PENGHAPUS here; HP goes to a row of its own, which is a choice, not a refusal.
      {2,
       "q",
       {make_row("ALAT TULIS", {"ALAT TULIS", "PENSIL"}), make_row("MAIN HP", {"MAIN HP"}),
        make_row("HP", {"HP", "HAPE"})}},
      {3, "q", {make_row("ALAT TULIS", {"ALAT TULIS", "PENGHAPUS", "PENSIL"}), make_row("TAS", {"TAS"})}},
      // PENGHAPUS under another display text concerns no ALAT TULIS row.
      {4, "q", {make_row("PENGHAPUS", {"PENGHAPUS", "SETIP"}), make_row("TAS", {"TAS", "RANSEL"})}},
  };
  auto w = consistency_warnings(t);
  // The count shows that neither HP nor the separate PENGHAPUS row was reported. SETIP raises
  // nothing either, since no other level has a row with the text PENGHAPUS to compare it with.
  ASSERT_EQ(w.size(), 2u) << (w.empty() ? "" : w[0].message);
  // Levels 1 and 3 take PENGHAPUS under ALAT TULIS and level 2 does not. Level 4 appears in
  // neither list, because it has no row of that text.
  EXPECT_EQ(entry_of(w[0]), (Entry{"ALAT TULIS", "PENGHAPUS", {1, 3}, {2}}));
  EXPECT_EQ(
      w[0].message,
      "content/questions.json: \"PENGHAPUS\" under ALAT TULIS: accepted on levels 1, 3, refused on level 2");
  EXPECT_EQ(entry_of(w[1]), (Entry{"TAS", "RANSEL", {4}, {3}}));
}

// Dropping a variant that other levels accept under the same row warns, and breaks no rule.
TEST(ContentConsistency, AnInconsistencyWarnsButIsNoBrokenRule) {
  // Works on a copy, so the installed tables still hold PONSEL on level 12.
  Tables t = tables();
  bool dropped = false;
  for (auto& q : t.questions)
    if (q.level == 12)
      for (auto& r : q.rows)
        if (r.text == "HP") {
          auto it = std::find(r.variants.begin(), r.variants.end(), "PONSEL");
          // Stops before erase, which must not be given the end iterator. It also says plainly
          // that the shipped content has moved on if PONSEL is gone.
          ASSERT_NE(it, r.variants.end()) << "level 12 lists PONSEL under HP";
          r.variants.erase(it);
          dropped = true;
        }
  ASSERT_TRUE(dropped) << "level 12 has a row HP";
  // The warning needs another level that accepts the word under the same text. This lookup reads
  // the installed tables, but the edit touched level 12 alone, so it holds for the copy too.
  EXPECT_EQ(accepted_row(49, "PONSEL"), 2) << "level 49 accepts PONSEL under HP";
  auto w = consistency_warnings(t);
  bool warned = std::any_of(w.begin(), w.end(), [](const ConsistencyWarning& x) {
    return x.display == "HP" && x.variant == "PONSEL" &&
           std::find(x.refused_on.begin(), x.refused_on.end(), 12) != x.refused_on.end();
  });
  EXPECT_TRUE(warned);
  // The two checks stay separate: check_shipped reports broken rules, and a difference between
  // levels is left to consistency_warnings.
  EXPECT_TRUE(check_shipped(t).empty()) << all(check_shipped(t));
}

}  // namespace
}  // namespace tanyora::content
