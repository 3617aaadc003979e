// The rules the shipped content keeps beyond structure: which levels exist, lengths that fit the
// screen, answers the keyboard can type, masks that tell the truth, bonus points that make a pass
// need three good answers, and the message lists. Every broken rule is reported, not just the first.
// Beside them, consistency_warnings() lists what the author should look at but may keep: a
// variant that one level accepts under a row and another level refuses under a row of the same text.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <utility>

#include "content/check.h"
#include "engine/real.h"

namespace tanyora::content {
namespace {

// These names open each report line, so the author can see which file to edit.
constexpr const char* kQuestions = "content/questions.json";
constexpr const char* kHints = "content/hints.json";
constexpr const char* kBonus = "content/bonus.json";
constexpr const char* kMessages = "content/messages.json";

constexpr const char* kClosingText =
    "Anda telah menyelesaikan semua soal#SELAMAT#Nantikan update berikutnya !!!";
// The level reached by passing the last bonus level, 85: it has a closing text and no rows.
constexpr int kClosingLevel = 86;

// Collects the broken rules in the order they are found. A line reads "file: record: field: what",
// and an empty record or field is left out together with its colon.
struct Report {
  std::vector<std::string> out;
  void add(std::string_view file, const std::string& record, const std::string& field,
           const std::string& what) {
    std::string m(file);
    if (!record.empty()) m += ": " + record;
    if (!field.empty()) m += ": " + field;
    out.push_back(m + ": " + what);
  }
};

std::string lv(int level) { return "level " + std::to_string(level); }
// Builds zero-based paths that can be nested: at("rows", 1) + ".variants" passed through again
// with 0 gives "rows[1].variants[0]".
std::string at(const std::string& f, std::size_t i) { return f + "[" + std::to_string(i) + "]"; }
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
// "level 2" or "levels 1, 51"
std::string level_list(const std::vector<int>& levels) {
  std::string s = levels.size() == 1 ? "level " : "levels ";
  for (std::size_t i = 0; i < levels.size(); ++i) s += (i ? ", " : "") + std::to_string(levels[i]);
  return s;
}

// Bytes from 0x80 up fail whether char is signed or not: they are either negative or above 0x7e.
// An empty string passes, so a caller that needs text has to test for that itself.
bool printable_ascii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// Upper-case A-Z words separated by single spaces: the only strings the keyboard can type
// that an exact comparison could ever match.
bool upper_words(const std::string& s) {
  // Rejecting a leading space here is also what makes s[i - 1] in the loop valid, since a space
  // can then not stand at index 0.
  if (s.empty() || s.front() == ' ' || s.back() == ' ') return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == ' ') {
      if (s[i - 1] == ' ') return false;
    } else if (c < 'A' || c > 'Z') {
      return false;
    }
  }
  return true;
}

// Counts spaces, so the result is right only for words parted by single spaces; callers test
// upper_words first.
int word_count(const std::string& s) {
  return s.empty() ? 0 : 1 + static_cast<int>(std::count(s.begin(), s.end(), ' '));
}

// '#' is the line break in these texts. An empty string counts as one line, so emptiness needs its
// own test where it matters.
int line_count(const std::string& s) { return 1 + static_cast<int>(std::count(s.begin(), s.end(), '#')); }

bool in(std::size_t n, std::size_t lo, std::size_t hi) { return n >= lo && n <= hi; }

// Multiples of 5 take their content from the bonus sets, so the question checks expect no record
// for them.
bool bonus_level(int level) { return level % 5 == 0; }

// --- questions ---------------------------------------------------------------------------

// Drawn in 15px bold, wrapped at 300px, in at most two lines: upper-case letters are wider.
constexpr std::size_t kSentenceFit = 72;
// Lower than the sentence limit because capitals take more width; has_lower chooses between the
// two.
constexpr std::size_t kUpperFit = 52;

// A single lower-case letter is enough to make a text count as sentence case and get the wider
// limit.
bool has_lower(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

void check_question_text(const Question& q, Report& r) {
  const std::string& s = q.question;
  std::string where = lv(q.level);
  // The general length range is reported apart from the two-line fit below: a sentence-case text
  // of 80 characters breaks the fit alone, one of 90 breaks both.
  if (!in(s.size(), 8, 83))
    r.add(kQuestions, where, "question", "length " + std::to_string(s.size()) + ", must be 8..83");
  // Stops at the first bad character, so a text gives one such report however many it holds.
  // Digits, full stops and '#' are among those refused.
  for (char c : s) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == ',' || c == '-' ||
              c == '/' || c == '!' || c == '?';
    if (!ok) {
      r.add(kQuestions, where, "question", std::string("character '") + c + "' not allowed");
      break;
    }
  }
  // Emptiness is tested first because front() must not be called on an empty string.
  if (s.empty() || s.front() < 'A' || s.front() > 'Z')
    r.add(kQuestions, where, "question", "must begin with a capital letter");
  std::size_t fit = has_lower(s) ? kSentenceFit : kUpperFit;
  if (s.size() > fit)
    r.add(kQuestions, where, "question",
          "length " + std::to_string(s.size()) + " does not fit two lines (at most " + std::to_string(fit) +
              (has_lower(s) ? " in sentence case)" : " in upper case)"));
}

void check_rows(const Question& q, Report& r) {
  std::string where = lv(q.level);
  // The row rules below are skipped when the count is wrong, so the count is the one row fault
  // reported for that level.
  if (q.rows.size() != 4) {
    r.add(kQuestions, where, "rows", "expected 4 rows, found " + std::to_string(q.rows.size()));
    return;
  }
  // Remembers the first row that listed each variant of the level, so that one typed answer cannot
  // belong to two rows.
  std::map<std::string, std::size_t> owner;  // variant -> row index
  std::size_t total = 0;
  for (std::size_t i = 0; i < q.rows.size(); ++i) {
    const Row& row = q.rows[i];
    std::string f = at("rows", i);
    if (!upper_words(row.text) || !in(row.text.size(), 2, 21))
      r.add(kQuestions, where, f + ".text", quoted(row.text) + ": must be 2..21 chars of A-Z words");
    // Typing exactly what the row displays has to count as an answer, so the display text must be
    // among its own variants.
    if (std::find(row.variants.begin(), row.variants.end(), row.text) == row.variants.end())
      r.add(kQuestions, where, f + ".variants", "does not hold the display text " + quoted(row.text));
    // As many forms as players type: the content build makes them (docs/CONTENT.md).
    if (row.variants.empty()) r.add(kQuestions, where, f + ".variants", "no variants");
    total += row.variants.size();
    // Tells a repeat inside one row from a clash between rows, which get different messages.
    std::set<std::string> own;
    for (std::size_t v = 0; v < row.variants.size(); ++v) {
      const std::string& s = row.variants[v];
      std::string fv = at(f + ".variants", v);
      // upper_words comes first in the test: once it has passed, the spaces are single and inner,
      // and word_count can be relied on.
      if (!upper_words(s) || !in(s.size(), 2, 23) || word_count(s) > 4)
        r.add(kQuestions, where, fv, quoted(s) + ": must be 1..4 A-Z words, 2..23 chars");
      if (!own.insert(s).second) r.add(kQuestions, where, fv, quoted(s) + " repeats its own row");
      // emplace keeps the earlier owner. A variant listed by rows 0 and 2 is reported at row 2 as
      // also uncovering rows[0]; a repeat within row 2 finds its own index, or is reported against
      // row 0 if that row had it first.
      auto [it, fresh] = owner.emplace(s, i);
      if (!fresh && it->second != i)
        r.add(kQuestions, where, fv, quoted(s) + " also uncovers " + at("rows", it->second));
    }
    // The fourth row of level 44 is the one exception. Moving that row or changing its divisor
    // means changing this line too.
    double want = (q.level == 44 && i == 3) ? 1.4 : kDefaultCentreDivisor;
    if (!real::eq(row.centre_divisor, want))
      r.add(kQuestions, where, f + ".centre_divisor", "must be " + std::to_string(want));
  }
  if (total < 4) r.add(kQuestions, where, "rows", std::to_string(total) + " variants in the level, must be 4 or more");
}

void check_questions(const Tables& t, Report& r) {
  // The 68 levels from 1 to 84 that are not multiples of 5, and the closing level.
  std::set<int> want;
  for (int l = 1; l <= 84; ++l)
    if (!bonus_level(l)) want.insert(l);
  want.insert(kClosingLevel);
  std::set<int> have;
  int ends_q = 0, ends_space = 0, long_ones = 0, upper = 0, sentence = 0, ordinary = 0;
  for (const Question& q : t.questions) {
    have.insert(q.level);
    if (!want.count(q.level)) r.add(kQuestions, lv(q.level), "level", "no record belongs here");
    // The closing level must match its fixed text and have no rows. It leaves the loop here, so it
    // takes no part in the counts below.
    if (q.level == kClosingLevel) {
      if (q.question != kClosingText) r.add(kQuestions, lv(q.level), "question", "must be the closing text");
      if (!q.rows.empty()) r.add(kQuestions, lv(q.level), "rows", "the closing level has no rows");
      continue;
    }
    ++ordinary;
    check_question_text(q, r);
    check_rows(q, r);
    const std::string& s = q.question;
    if (!s.empty() && s.back() == '?') ++ends_q;
    if (!s.empty() && s.back() == ' ') ++ends_space;
    if (s.size() > 40) ++long_ones;
    (has_lower(s) ? sentence : upper)++;
  }
  for (int l : want)
    if (!have.count(l)) r.add(kQuestions, lv(l), "", "missing");
  // These totals are exact, so rewording a question so that it gains or loses a final '?' means
  // changing the number here as well. The same goes for the final spaces below.
  if (ends_q != 28)
    r.add(kQuestions, "", "question", std::to_string(ends_q) + " questions end with '?', expected 28");
  if (ends_space != 5)
    r.add(kQuestions, "", "question", std::to_string(ends_space) + " questions end with a space, expected 5");
  // Doubling avoids a division and makes the rule strict: of 68 ordinary questions 34 long ones
  // are too few (68 <= 68), and 35 are enough.
  if (long_ones * 2 <= ordinary)
    r.add(kQuestions, "", "question", "not more than half are longer than 40 chars");
  if (upper == 0 || sentence == 0)
    r.add(kQuestions, "", "question", "needs both upper-case and sentence-case questions");
}

// --- hints -------------------------------------------------------------------------------

// The answer a mask is written from: the row's display text, or on a bonus level the first-tier
// answer of that question (those masks never show, but stay truthful).
std::optional<std::string> mask_answer(const Tables& t, int level, std::size_t row) {
  // On a bonus level the row index picks one of the set's questions. If the level, the row or its
  // first answer is absent the result is empty, and check_mask reports that.
  if (bonus_level(level)) {
    for (const BonusSet& b : t.bonus)
      if (b.level == level && row < b.questions.size() && !b.questions[row].tiers.empty() &&
          !b.questions[row].tiers[0].variants.empty())
        return b.questions[row].tiers[0].variants[0];
    return std::nullopt;
  }
  for (const Question& q : t.questions)
    if (q.level == level && row < q.rows.size()) return q.rows[row].text;
  return std::nullopt;
}

std::string no_spaces(const std::string& s) {
  std::string o;
  for (char c : s)
    if (c != ' ') o += c;
  return o;
}

// Hidden letters read best apart: "N _ S _  G _ R _ _ G".
bool spaced(const std::string& m) {
  // Each character that is not a space must be followed by a space or by the end. "N _ S" passes
  // and "NA _" fails at the N; a wider gap between words is allowed.
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] == ' ') continue;
    if (i + 1 < m.size() && m[i + 1] != ' ') return false;
  }
  return true;
}

// Returns the hidden share even when the mask breaks a rule, because check_hints averages over all
// the masks it reads.
double check_mask(const std::string& mask, const std::optional<std::string>& answer, int level,
                  const std::string& f, Report& r) {
  std::string where = lv(level);
  if (!in(mask.size(), 3, 24))
    r.add(kHints, where, f, "length " + std::to_string(mask.size()) + ", must be 3..24");
  bool chars_ok = !mask.empty() && mask.front() != ' ' && mask.back() != ' ' &&
                  std::all_of(mask.begin(), mask.end(),
                              [](char c) { return (c >= 'A' && c <= 'Z') || c == '_' || c == ' '; });
  if (!chars_ok) r.add(kHints, where, f, quoted(mask) + ": only A-Z, '_' and inner spaces");
  // Spaces in a mask only set letters and words apart, so they are dropped before anything is
  // counted. "N _ S _  G _ R _ _ G" becomes "N_S_G_R__G", which hides 5 of 10, a share of 0.5.
  std::string m = no_spaces(mask);
  auto hidden = std::count(m.begin(), m.end(), '_');
  // An empty mask counts as hiding nothing, which avoids dividing by zero and still falls below
  // the lower limit.
  double share = m.empty() ? 0 : static_cast<double>(hidden) / static_cast<double>(m.size());
  if (share < 0.15 || share > 0.80)
    r.add(kHints, where, f,
          quoted(mask) + ": hides " + std::to_string(int(std::lround(share * 100))) +
              "% of letters, must be 15..80%");
  if (!answer) {
    r.add(kHints, where, f, "no answer to write the mask from");
    return share;
  }
  // The answer loses its spaces too, so letters are compared one to one: "NASI GORENG" has 10 and
  // fits the mask "N_S_G_R__G". Word gaps in the mask are not compared with those of the answer.
  std::string a = no_spaces(*answer);
  bool agrees = a.size() == m.size();
  // The sizes have to agree before the loop runs, which keeps a[i] within the answer.
  for (std::size_t i = 0; agrees && i < m.size(); ++i) agrees = m[i] == '_' || m[i] == a[i];
  // The first-letter rule below indexes the mask by the answer's letters, so it must not run
  // unless the two have the same length.
  if (!agrees) {
    r.add(kHints, where, f, quoted(mask) + " does not match the answer " + quoted(*answer));
    return share;
  }
  // First letter of every word shown.
  std::size_t letter = 0;
  // i walks the answer with its spaces and letter walks the mask without them. In "NASI GORENG"
  // the second word starts at i = 5, where letter is 4.
  for (std::size_t i = 0; i < answer->size(); ++i) {
    if ((*answer)[i] == ' ') continue;
    bool word_start = i == 0 || (*answer)[i - 1] == ' ';
    if (word_start && m[letter] == '_')
      r.add(kHints, where, f, quoted(mask) + " hides the first letter of a word of " + quoted(*answer));
    ++letter;
  }
  return share;
}

void check_hints(const Tables& t, Report& r) {
  // Levels 1 to 64 all need an entry, bonus levels included; from 65 to 84 the bonus levels must
  // have none. That makes 64 + 16 = 80 entries.
  std::set<int> want;
  for (int l = 1; l <= 64; ++l) want.insert(l);
  for (int l = 65; l <= 84; ++l)
    if (!bonus_level(l)) want.insert(l);
  std::set<int> have;
  double shares = 0;
  int masks = 0, spaced_masks = 0;
  for (const Hint& h : t.hints) {
    have.insert(h.level);
    if (!want.count(h.level)) r.add(kHints, lv(h.level), "level", "no entry belongs here");
    // The row index links each mask to its answer, so reordering the rows of a question means
    // reordering its hints.
    for (std::size_t i = 0; i < h.rows.size(); ++i) {
      std::string f = at("rows", i) + ".mask";
      shares += check_mask(h.rows[i].mask, mask_answer(t, h.level, i), h.level, f, r);
      ++masks;
      // Adds 1 for a mask that keeps its letters apart and 0 otherwise; the three-in-four rule
      // below uses the count.
      spaced_masks += spaced(h.rows[i].mask);
      // The third and fourth rows of level 33 are the exceptions here; the exception among the
      // questions is on another level.
      double want_d = (h.level == 33 && i >= 2) ? 1.4 : kDefaultCentreDivisor;
      if (!real::eq(h.rows[i].centre_divisor, want_d))
        r.add(kHints, lv(h.level), at("rows", i) + ".centre_divisor", "must be " + std::to_string(want_d));
    }
  }
  for (int l : want)
    if (!have.count(l)) r.add(kHints, lv(l), "", "missing");
  // With no masks at all there is no mean to take, and the missing levels have been reported
  // already.
  if (masks > 0) {
    // An average over masks, not over letters: a short mask weighs as much as a long one.
    double mean = shares / masks;
    if (mean < 0.5 || mean > 0.65)
      r.add(kHints, "", "mask",
            "on average " + std::to_string(int(std::lround(mean * 100))) +
                "% hidden, should be a little over half");
    // Kept in whole numbers: of 4 masks 3 spaced ones pass (12 < 12 is false), while 2 fail (8 <
    // 12).
    if (spaced_masks * 4 < masks * 3)
      r.add(kHints, "", "mask", "fewer than three in four masks keep their letters apart");
  }
}

// --- bonus -------------------------------------------------------------------------------

// A bonus question is shown in two lines at most.
constexpr std::size_t kBonusFit = 70;

// Passes the first tier's points back through first, which check_bonus needs for the totals of the
// set.
void check_bonus_question(const BonusQuestion& q, std::size_t n, int level, Report& r, int& first) {
  std::string where = lv(level);
  std::string f = at("questions", n);
  // The path counts from 0 and the number in the text from 1, so questions[0] must begin with "1.
  // ". The length limits below include this prefix.
  std::string prefix = std::to_string(n + 1) + ". ";
  if (q.text.rfind(prefix, 0) != 0) r.add(kBonus, where, f + ".text", "must begin with " + quoted(prefix));
  if (!in(q.text.size(), 17, 82))
    r.add(kBonus, where, f + ".text", "length " + std::to_string(q.text.size()) + ", must be 17..82");
  else if (q.text.size() > kBonusFit)
    r.add(kBonus, where, f + ".text",
          "length " + std::to_string(q.text.size()) + " does not fit two lines (at most 70)");
  if (q.text.find('#') != std::string::npos || !printable_ascii(q.text))
    r.add(kBonus, where, f + ".text", "printable ASCII without '#' only");
  // Stays 0 for a question without tiers, so it adds nothing to the set's best total.
  first = 0;
  // Too many tiers are reported and then still checked one by one; with none there is nothing
  // further to read.
  if (!in(q.tiers.size(), 1, 4)) {
    r.add(kBonus, where, f + ".tiers", std::to_string(q.tiers.size()) + " tiers, must be 1..4");
    if (q.tiers.empty()) return;
  }
  // Taken before its range is checked, so a wrong value is reported here and can upset the set's
  // totals as well.
  first = q.tiers[0].points;
  // Shared by all tiers of the question, because an answer found in two of them would have two
  // scores.
  std::set<std::string> seen;
  for (std::size_t i = 0; i < q.tiers.size(); ++i) {
    const Tier& tier = q.tiers[i];
    std::string ft = at(f + ".tiers", i);
    // The first tier scores 35 to 44 and the later ones 10 to 34. Points must also fall strictly:
    // with 40, 25, 25 the third tier is refused.
    int lo = i == 0 ? 35 : 10, hi = i == 0 ? 44 : 34;
    if (tier.points < lo || tier.points > hi)
      r.add(kBonus, where, ft + ".points",
            "must be a whole number " + std::to_string(lo) + ".." + std::to_string(hi));
    if (i > 0 && tier.points >= q.tiers[i - 1].points)
      r.add(kBonus, where, ft + ".points", "must be below the tier before");
    if (tier.variants.empty()) r.add(kBonus, where, ft + ".variants", "no variants");
    for (std::size_t v = 0; v < tier.variants.size(); ++v) {
      const std::string& s = tier.variants[v];
      std::string fv = at(ft + ".variants", v);
      if (!upper_words(s) || !in(s.size(), 2, 13))
        r.add(kBonus, where, fv, quoted(s) + ": must be 2..13 chars of A-Z words");
      if (!seen.insert(s).second) r.add(kBonus, where, fv, quoted(s) + " stands twice in the question");
    }
  }
}

void check_bonus(const Tables& t, Report& r) {
  std::set<int> want;
  for (int l = 5; l <= 85; l += 5) want.insert(l);
  std::set<int> have;
  for (const BonusSet& b : t.bonus) {
    have.insert(b.level);
    std::string where = lv(b.level);
    if (!want.count(b.level)) r.add(kBonus, where, "level", "no set belongs here");
    // The first-tier points of each question, the most it can give when its tiers fall as they
    // should.
    std::vector<int> firsts;
    for (std::size_t n = 0; n < b.questions.size(); ++n) {
      int first = 0;
      check_bonus_question(b.questions[n], n, b.level, r, first);
      firsts.push_back(first);
    }
    // The sums below index four scores, so a set of any other size is left out of them.
    if (firsts.size() != 4) continue;
    // Sorted upwards, so firsts[2] and firsts[3] are the best two and the first three are the
    // weakest. For 41, 37, 40, 38 the total is 156, the best two make 81 and the weakest three
    // 115, and all three rules hold.
    std::sort(firsts.begin(), firsts.end());
    int best = std::accumulate(firsts.begin(), firsts.end(), 0);
    if (best < 146 || best > 164)
      r.add(kBonus, where, "questions", "best total " + std::to_string(best) + ", must be 146..164");
    // A pass (100) must need good answers to three questions, and three first-tier answers must pass.
    if (firsts[2] + firsts[3] > 86) r.add(kBonus, where, "questions", "two answers score above 86");
    // The tier minimum does not ensure this: three first tiers of 35 points make 105, above the
    // pass mark of 100 but still refused here.
    if (firsts[0] + firsts[1] + firsts[2] < 108)
      r.add(kBonus, where, "questions", "three first-tier answers score below 108");
  }
  for (int l : want)
    if (!have.count(l)) r.add(kBonus, lv(l), "", "missing");
}

// --- messages ----------------------------------------------------------------------------

std::vector<std::string> ids(char kind, int n) {
  // Numbers from 1: ids('F', 3) gives F1, F2, F3.
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back(kind + std::to_string(i));
  return out;
}

// S11 without its quotation marks and without the name line.
std::optional<std::string> unquoted_saying(const std::string& s) {
  // Cuts at the last '#', so line breaks inside the saying stay. Without a '#' there is no name
  // line and the result is empty, which never equals a text in the comparison with S11q.
  auto hash = s.rfind('#');
  if (hash == std::string::npos) return std::nullopt;
  std::string saying = s.substr(0, hash);
  saying.erase(std::remove(saying.begin(), saying.end(), '"'), saying.end());
  return saying;
}

void expect_list(const std::map<int, std::string>& have, const std::map<int, std::string>& want,
                 const char* name, Report& r) {
  // The first loop finds levels that are missing or hold the wrong id, the second finds levels
  // that should not be listed, so both maps have to match exactly.
  for (const auto& [level, id] : want) {
    auto it = have.find(level);
    if (it == have.end())
      r.add(kMessages, lv(level), name, "missing, expected " + id);
    else if (it->second != id)
      r.add(kMessages, lv(level), name, it->second + ", expected " + id);
  }
  for (const auto& [level, id] : have)
    if (!want.count(level)) r.add(kMessages, lv(level), name, "no entry belongs here");
}

void check_messages(const Tables& t, Report& r) {
  const auto& e = t.entries;
  // 15 + 9 + 14 + 3 + 13 numbered ids and three single ones, 57 in all. A new message has to be
  // added here or it is reported as unknown.
  std::set<std::string> want;
  for (auto [kind, n] :
       std::vector<std::pair<char, int>>{{'S', 15}, {'R', 9}, {'J', 14}, {'F', 3}, {'B', 13}})
    for (const auto& id : ids(kind, n)) want.insert(id);
  for (const char* id : {"K", "S11q", "S9q"}) want.insert(id);
  for (const auto& id : want)
    if (!e.count(id)) r.add(kMessages, "entry " + id, "", "missing");
  for (const auto& [id, m] : e) {
    std::string where = "entry " + id;
    if (!want.count(id)) r.add(kMessages, where, "", "unknown entry");
    if (!printable_ascii(m.text)) r.add(kMessages, where, "text", "printable ASCII only");
    // S1 is the one entry with offset 0.
    double off = id == "S1" ? 0 : 60;
    if (!real::eq(m.offset, off)) r.add(kMessages, where, "offset", "must be " + std::to_string(int(off)));
  }
  // Gives null for an entry that is absent. The rules below then skip it without a word, since the
  // loop above has already reported it as missing.
  auto text = [&](const std::string& id) -> const std::string* {
    auto it = e.find(id);
    return it == e.end() ? nullptr : &it->second.text;
  };

  for (const auto& id : ids('S', 15)) {
    const std::string* s = text(id);
    if (!s) continue;
    std::string where = "entry " + id;
    // The name is whatever follows the last '#'. A text without a '#' gives an empty name and is
    // reported, as is a quotation mark that has slipped onto the name line.
    auto hash = s->rfind('#');
    std::string name = hash == std::string::npos ? "" : s->substr(hash + 1);
    if (name.empty() || name.find('"') != std::string::npos)
      r.add(kMessages, where, "text", "must end with the name of the person on its own line");
    // S1 has its own range and must be longer than any other entry of whatever kind, so
    // lengthening another message can cause a report against S1.
    if (id == "S1") {
      if (!in(s->size(), 440, 500))
        r.add(kMessages, where, "text", "length " + std::to_string(s->size()) + ", should be about 473");
      for (const auto& [other, m] : e)
        if (other != "S1" && m.text.size() >= s->size())
          r.add(kMessages, where, "text", "must be longer than " + other);
    } else if (!in(s->size(), 90, 272)) {
      r.add(kMessages, where, "text", "length " + std::to_string(s->size()) + ", must be 90..272");
    }
  }
  // Counts the sayings whose first line ends with ')'. The cut at '#' matters for R9, which has a
  // second line; of the nine, at least five must pass.
  int bracketed = 0;
  for (const auto& id : ids('R', 9)) {
    const std::string* s = text(id);
    if (!s) continue;
    int lines = line_count(*s);
    if (lines != (id == "R9" ? 2 : 1))
      r.add(kMessages, "entry " + id, "text", std::to_string(lines) + " lines");
    std::string first = s->substr(0, s->find('#'));
    bracketed += !first.empty() && first.back() == ')';
  }
  if (bracketed < 5) r.add(kMessages, "", "R", "most religious sayings must name their source in brackets");
  for (const auto& id : ids('J', 14)) {
    const std::string* s = text(id);
    if (!s) continue;
    std::string where = "entry " + id;
    // J8 and J9 must exist and be empty. The others need the explicit empty test because
    // line_count gives 1 for an empty text.
    if (id == "J8" || id == "J9") {
      if (!s->empty()) r.add(kMessages, where, "text", "must be empty");
    } else if (s->empty() || line_count(*s) > 4) {
      r.add(kMessages, where, "text", "must be 1..4 lines");
    }
  }
  // The size counts bytes, so two plain characters are meant here. B8 is held to the same text
  // further down.
  if (const std::string* j5 = text("J5"); j5 && j5->size() != 2)
    r.add(kMessages, "entry J5", "text", "must be a two-character smiley");
  // Four lines mean exactly three '#'. The final full stop is needed because B1 is compared with K
  // after dropping K's last character.
  if (const std::string* k = text("K"); k && (line_count(*k) != 4 || k->empty() || k->back() != '.'))
    r.add(kMessages, "entry K", "text", "must be four lines ending with a full stop");
  for (const auto& id : ids('B', 13)) {
    const std::string* s = text(id);
    if (s && (s->empty() || line_count(*s) > 4))
      r.add(kMessages, "entry " + id, "text", "must be 1..4 lines");
  }
  // Compared character by character, so rewording one of these in the content means changing it
  // here too.
  const std::pair<const char*, const char*> exact[] = {
      {"F1", "Selamat!#Kamu udah selesaikan semua soal Tanyora.#Peluk cium dari kami#:D"},
      {"F2", "Selamat!#Kamu udah selesaikan semua soal TTS.#Peluk cium dari kami#:D"},
      {"F3",
       "Selamat!#Kamu udah selesaikan semua soal .#Peluk cium dari kami#:D##Nantikan update berikutnya "
       "yahhh"}};
  for (auto [id, want_text] : exact)
    if (const std::string* s = text(id); s && *s != want_text)
      r.add(kMessages, std::string("entry ") + id, "text", "must be the fixed congratulation");

  // Entries that other entries are made from.
  const std::string *k = text("K"), *b1 = text("B1"), *j5 = text("J5"), *b8 = text("B8");
  // The empty test guards size() - 1, which would wrap round for an empty text.
  if (k && b1 && !k->empty() && *b1 != k->substr(0, k->size() - 1))
    r.add(kMessages, "entry B1", "text", "must be K without its final full stop");
  // Related entries are compared only when both are present, so a missing one is not reported a
  // second time here.
  if (j5 && b8 && *j5 != *b8) r.add(kMessages, "entry B8", "text", "must be the same as J5");
  const std::string *s11 = text("S11"), *s11q = text("S11q"), *s9 = text("S9"), *s9q = text("S9q");
  if (s11 && s11->find('"') == std::string::npos)
    r.add(kMessages, "entry S11", "text", "must be quoted with \"");
  // Compares an optional with a string: if S11 has no name line the left side is empty and the
  // mismatch is reported.
  if (s11 && s11q && unquoted_saying(*s11) != *s11q)
    r.add(kMessages, "entry S11q", "text", "must be S11 without its quotation marks and name line");
  if (s9 && (s9->empty() || s9->front() != '"')) r.add(kMessages, "entry S9", "text", "must open with \"");
  // Drops just the first character of S9; its closing quotation mark and name line stay in S9q.
  if (s9 && s9q && !s9->empty() && s9->substr(1) != *s9q)
    r.add(kMessages, "entry S9q", "text", "must be S9 without its opening quotation mark");

  // The expected message for each level, written out as runs. A win raises the level before the
  // message screen opens, so list A is keyed by the level reached: it starts at 2 and ends at 86.
  std::map<int, std::string> a, b;
  // Gives consecutive levels consecutive numbers: run(a, 17, 20, 'S', 6) puts S6 on level 17 and
  // S9 on level 20.
  auto run = [](std::map<int, std::string>& m, int from, int to, char kind, int first) {
    for (int l = from; l <= to; ++l) m[l] = kind + std::to_string(first + l - from);
  };
  run(a, 2, 16, 'S', 1);
  run(a, 17, 20, 'S', 6);
  // The single assignments fill the gaps between the runs, so list A has one entry for each level
  // from 2 to 86. When a run is moved, the ones beside it must be adjusted to keep that so.
  a[21] = "F1";
  a[22] = "F2";
  run(a, 23, 31, 'R', 1);
  run(a, 32, 45, 'J', 1);
  run(a, 46, 53, 'S', 1);
  a[54] = "R8";
  a[55] = "S11q";
  a[56] = "K";
  run(a, 57, 60, 'S', 1);
  run(a, 61, 75, 'S', 1);
  run(a, 76, 79, 'S', 6);
  a[80] = "S9q";
  a[81] = "S5";
  run(a, 82, 85, 'S', 6);
  a[86] = "F3";
  // The second list covers 46 to 58 alone, B1 to B13; list A has entries for those levels too.
  run(b, 46, 58, 'B', 1);
  expect_list(t.list_a, a, "list_a", r);
  expect_list(t.list_b, b, "list_b", r);
}

}  // namespace

// Gathers three indexes in one pass over the questions, then looks at each pair of display text
// and variant for levels that show the text but do not take the variant. Bonus sets are not looked
// at.
std::vector<ConsistencyWarning> consistency_warnings(const Tables& t) {
  std::map<std::string, std::set<int>> levels_with;                      // display text -> levels
  std::map<std::pair<std::string, std::string>, std::set<int>> listing;  // (text, variant) -> levels
  std::map<int, std::set<std::string>> accepted;                         // level -> all its variants
  for (const Question& q : t.questions)
    for (const Row& row : q.rows) {
      levels_with[row.text].insert(q.level);
      for (const std::string& v : row.variants) {
        listing[{row.text, v}].insert(q.level);
        accepted[q.level].insert(v);
      }
    }
  std::vector<ConsistencyWarning> out;
  // The map is sorted, so warnings come out by display text and then by variant, whatever the
  // order of the levels in the content.
  for (const auto& [key, on] : listing) {
    const auto& [text, variant] = key;
    // If a text stands on levels 3 and 8 and a variant is listed under it on 3 alone, 8 is
    // collected here, unless another row of level 8 accepts that variant.
    std::vector<int> refused;
    // A level that gives the variant to another of its rows has placed it on purpose.
    for (int level : levels_with[text])
      if (!on.count(level) && !accepted[level].count(variant)) refused.push_back(level);
    if (refused.empty()) continue;
    ConsistencyWarning w{text, variant, {on.begin(), on.end()}, refused, ""};
    w.message = std::string(kQuestions) + ": " + quoted(variant) + " under " + text + ": accepted on " +
                level_list(w.accepted_on) + ", refused on " + level_list(w.refused_on);
    out.push_back(std::move(w));
  }
  return out;
}

// All four groups run whatever the earlier ones found and share one report, so the lines come in
// the order questions, hints, bonus, messages. An empty result means that no rule was broken.
std::vector<std::string> check_shipped(const Tables& t) {
  Report r;
  check_questions(t, r);
  check_hints(t, r);
  check_bonus(t, r);
  check_messages(t, r);
  return r.out;
}

}  // namespace tanyora::content
