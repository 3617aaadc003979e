/*
 * Turns the JSON text of the lexicon, questions, bonus sets and review into plain structs,
 * stopping with an error at the first entry that breaks a rule. Each reader parses its file, then
 * walks it with a Where that holds the file and record for messages, and refuses keys it does not
 * know. Forms from the first three pass through one shared check of what can be typed. An
 * "@CONCEPT" is checked only for its spelling here, not for whether the lexicon has it, so the
 * readers do not depend on one another's results.
 */
#include "content/expand/authored.h"

#include <set>

#include "content/json_read.h"

namespace tanyora::content::expand {
namespace {

using namespace json_read;

constexpr const char* kQuestions = "content/questions.json";
constexpr const char* kBonus = "content/bonus.json";

bool is_ref(const std::string& s) { return !s.empty() && s[0] == '@'; }

// A concept's name: A-Z words, then perhaps "#" and a lower-case qualifier.
bool concept_name(const std::string& s) {
  // Without a '#', find gives npos and substr takes the whole name as words. "IKAN#lauk" splits
  // into IKAN and lauk; "IKAN#" is refused for its empty qualifier, and a second '#' is refused as
  // a character of the qualifier.
  auto hash = s.find('#');
  std::string words = s.substr(0, hash);
  if (!typeable(words)) return false;
  if (hash == std::string::npos) return true;
  std::string q = s.substr(hash + 1);
  if (q.empty()) return false;
  for (char c : q)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

// Forms, or "@CONCEPT"s where refs are allowed; each checked for what the keyboard types.
std::vector<std::string> entries(const json& obj, const char* key, bool refs, const Where& w, const std::string& field,
                                 bool required = true) {
  // Only a missing key is excused: an optional list that is present goes through the same checks
  // as a required one.
  if (!required && !obj.contains(key)) return {};
  std::vector<std::string> out = get_strings(obj, key, w, field);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::string& s = out[i];
    // The '@' is taken off before the name is checked, so a lone "@" fails as an empty name. Where
    // refs are not allowed, "@IKAN" goes to typeable and fails on its '@'.
    bool ok = refs && is_ref(s) ? concept_name(s.substr(1)) : typeable(s);
    if (!ok)
      w.fail(index(join(field, key), i),
             "\"" + s + "\": must be 1..4 words of A-Z with single spaces" + (refs ? ", or @CONCEPT" : ""));
  }
  return out;
}

// Word groups are spread out so that a lookup from any non-empty member finds the others; concepts
// are stored under their full name, qualifier included, so IKAN and IKAN#lauk stay apart.
Lexicon read_lexicon(std::string_view text) {
  Lexicon lx;
  Where w{kLexiconFile, ""};
  json root = parse(text, kLexiconFile);
  require_object(root, w, "top level");
  only_keys(root, {"words", "concepts"}, w, "");
  const json& words = require_object(member(root, "words", w, ""), w, "words");
  for (const auto& [word, alts] : words.items()) {
    // Set before the checks below, so that their messages name this word.
    w.record = "word " + word;
    if (!typeable(word) || word.find(' ') != std::string::npos) w.fail("", "must be one word of A-Z");
    require_array(alts, w, "");
    std::vector<std::string> group{word};
    for (std::size_t i = 0; i < alts.size(); ++i) {
      if (!alts[i].is_string()) w.fail(index("", i), std::string("expected a string, found ") + alts[i].type_name());
      std::string a = alts[i].get<std::string>();
      if (!a.empty() && (!typeable(a) || a.find(' ') != std::string::npos))
        w.fail(index("", i), "\"" + a + "\": must be one word of A-Z, or \"\" (the word left out)");
      group.push_back(a);
    }
    // Each word of the group stands for each other.
    for (const std::string& a : group) {
      // "" can be what a word is replaced by but gets no entry of its own. TIDAK with ["GAK", ""]
      // gives TIDAK -> GAK, "" and GAK -> TIDAK, "".
      if (a.empty()) continue;
      auto& others = lx.words[a];
      // A word in two groups collects the members of both, without repeats, but the groups do not
      // merge: from {A, B} and {A, C}, A gets B and C, while B and C each get only A.
      for (const std::string& b : group)
        if (b != a && std::find(others.begin(), others.end(), b) == others.end()) others.push_back(b);
    }
  }
  const json& concepts = require_object(member(root, "concepts", w, ""), w, "concepts");
  for (const auto& [name, body] : concepts.items()) {
    w.record = "concept " + name;
    if (!concept_name(name)) w.fail("", "a concept is named by A-Z words, then perhaps #qualifier");
    Concept c;
    c.name = name;
    std::string bare = name.substr(0, name.find('#'));
    if (body.is_array()) {
      // The short way of writing a concept, a bare array, is wrapped as an object with "forms" so
      // that it takes the same checks as the long way.
      json wrapped = {{"forms", body}};
      c.forms = entries(wrapped, "forms", false, w, "");
    } else {
      require_object(body, w, "");
      only_keys(body, {"forms", "before", "after", "members", "not"}, w, "");
      c.forms = entries(body, "forms", false, w, "", false);
      c.before = entries(body, "before", false, w, "", false);
      c.after = entries(body, "after", false, w, "", false);
      // Members and nots may point at other concepts; forms, before and after must be plain words.
      c.members = entries(body, "members", true, w, "", false);
      c.nots = entries(body, "not", true, w, "", false);
    }
    // The name without its qualifier is a form even when the file leaves it out, so forms is never
    // empty: IKAN#lauk with no forms gets IKAN.
    if (std::find(c.forms.begin(), c.forms.end(), bare) == c.forms.end()) c.forms.insert(c.forms.begin(), bare);
    lx.concepts.emplace(name, std::move(c));
  }
  return lx;
}

std::vector<SourceQuestion> read_questions(std::string_view text) {
  Where w{kQuestions, ""};
  json root = parse(text, kQuestions);
  require_array(root, w, "top level");
  std::vector<SourceQuestion> out;
  // Kept across the whole loop, since get_level needs the levels already read to compare a new one
  // with.
  std::set<int> seen;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const json& rec = root[i];
    SourceQuestion q;
    q.level = get_level(rec, i, w, seen);
    only_keys(rec, {"level", "question", "rows", "different"}, w, "");
    q.question = get_string(rec, "question", w, "");
    q.different = entries(rec, "different", true, w, "", false);
    const json& rows = require_array(member(rec, "rows", w, ""), w, "rows");
    // No rows is a closing level; any other count but four is refused, as rows are looked up by
    // number 1..4.
    if (rows.size() != 0 && rows.size() != 4)
      w.fail("rows", "expected 0 or 4 rows, found " + std::to_string(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::string f = index("rows", r);
      require_object(rows[r], w, f);
      only_keys(rows[r], {"text", "variants", "centre_divisor"}, w, f);
      SourceRow row;
      row.text = get_string(rows[r], "text", w, f);
      row.variants = entries(rows[r], "variants", true, w, f);
      // An absent divisor leaves the struct's default of 1.9. The range of 1 to 100 keeps it away
      // from zero, since the screen width is divided by it.
      if (rows[r].contains("centre_divisor")) row.centre_divisor = get_number(rows[r], "centre_divisor", 1, 100, w, f);
      q.rows.push_back(std::move(row));
    }
    out.push_back(std::move(q));
  }
  return out;
}

// Works as read_questions does, one level deeper. The tiers are kept in file order, and neither
// their number nor whether their points fall is checked here.
std::vector<SourceBonusSet> read_bonus(std::string_view text) {
  Where w{kBonus, ""};
  json root = parse(text, kBonus);
  require_array(root, w, "top level");
  std::vector<SourceBonusSet> out;
  std::set<int> seen;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const json& rec = root[i];
    SourceBonusSet set;
    set.level = get_level(rec, i, w, seen);
    only_keys(rec, {"level", "questions"}, w, "");
    const json& qs = require_array(member(rec, "questions", w, ""), w, "questions");
    if (qs.size() != 4) w.fail("questions", "expected 4 questions, found " + std::to_string(qs.size()));
    for (std::size_t n = 0; n < qs.size(); ++n) {
      std::string f = index("questions", n);
      require_object(qs[n], w, f);
      only_keys(qs[n], {"text", "tiers", "different"}, w, f);
      SourceBonusQuestion bq;
      bq.text = get_string(qs[n], "text", w, f);
      bq.different = entries(qs[n], "different", true, w, f, false);
      std::string tf = f + ".tiers";
      const json& tiers = require_array(member(qs[n], "tiers", w, f), w, tf);
      for (std::size_t t = 0; t < tiers.size(); ++t) {
        std::string f2 = index(tf, t);
        require_object(tiers[t], w, f2);
        only_keys(tiers[t], {"points", "variants"}, w, f2);
        SourceTier tier;
        // At the limit, four tiers add up to 4,000,000 either way, well inside an int.
        tier.points = get_whole(tiers[t], "points", -kMostPoints, kMostPoints, w, f2);
        tier.variants = entries(tiers[t], "variants", true, w, f2);
        bq.tiers.push_back(std::move(tier));
      }
      set.questions.push_back(std::move(bq));
    }
    out.push_back(std::move(set));
  }
  return out;
}

// The result is keyed by the whole "FROM>TO" text, so a lookup must build the same string.
std::map<std::string, Decision> read_review(std::string_view text) {
  Where w{kReviewFile, ""};
  json root = parse(text, kReviewFile);
  require_object(root, w, "top level");
  std::map<std::string, Decision> out;
  for (const auto& [pair, verdict] : root.items()) {
    std::string f = "\"" + pair + "\"";
    auto gt = pair.find('>');
    // The test for a missing '>' must come first, as the substr calls rely on its position. The
    // split is at the first '>'; a second one lands in TO and fails typeable.
    if (gt == std::string::npos || !typeable(pair.substr(0, gt)) || !typeable(pair.substr(gt + 1)))
      w.fail(f, "must name the authored word and the word made of it, FROM>TO");
    if (!verdict.is_string()) w.fail(f, std::string("expected a string, found ") + verdict.type_name());
    std::string v = verdict.get<std::string>();
    Decision d;
    // "leave: " needs no assignment because keep starts false; any other opening is refused.
    if (v.rfind("keep: ", 0) == 0) d.keep = true;
    else if (v.rfind("leave: ", 0) != 0) w.fail(f, "must begin \"keep: \" or \"leave: \", then why");
    // The prefix check has made sure of a space, so the reason starts after the first one: "keep:
    // a fish" gives "a fish". "keep: ok" fails below, its reason being only two bytes.
    d.why = v.substr(v.find(' ') + 1);
    if (d.why.size() < 3) w.fail(f, "says why in a few words");
    out.emplace(pair, std::move(d));
  }
  return out;
}

}  // namespace

// Counts words by their spaces: "A B C D" has three spaces and passes with four words, a fifth
// word fails.
bool typeable(const std::string& s) {
  if (s.empty() || s.front() == ' ' || s.back() == ' ') return false;
  int words = 1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == ' ') {
      // Reading s[i - 1] is in range because a leading space was refused above, so i is at least 1
      // here.
      if (s[i - 1] == ' ') return false;
      ++words;
    } else if (c < 'A' || c > 'Z') {
      return false;
    }
  }
  return words <= 4;
}

// Hints and messages are copied as views, so the text behind files must outlive the result; the
// other four are parsed into owned strings.
Authored read_authored(const AuthoredFiles& files) {
  Authored a;
  a.lexicon = read_lexicon(files.lexicon);
  a.questions = read_questions(files.questions);
  a.bonus = read_bonus(files.bonus);
  a.review = read_review(files.review);
  a.hints = files.hints;
  a.messages = files.messages;
  return a;
}

}  // namespace tanyora::content::expand
