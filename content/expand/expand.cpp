// The content build. For each row of a level (or tier of a bonus question) it gathers the forms:
// the display text and the authored forms, the forms of the concepts the row names and of their
// members, those forms with the words that only narrow them, and every respelling the rules make
// of all of these. Then, level by level, it leaves out what must not stand: a form that another
// row holds by a surer way, a known other answer, a rule's word that is another Indonesian word
// (until reviewed), and in a bonus question a form that begins another answer.
#include "content/expand/expand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include "content/expand/spelling.h"

namespace tanyora::content::expand {
namespace {

constexpr const char* kQuestions = "content/questions.json";
constexpr const char* kBonus = "content/bonus.json";
constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::vector<std::string> split(const std::string& form) { return split_words(form); }

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) {
    if (w.empty()) continue;
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

// How one form came to a slot (a row or a tier).
// A word a rule made of an authored word, and the voice of the rule.
struct Made {
  std::string from, to;
  Voice voice;
};
using Pairs = std::vector<Made>;

struct Candidate {
  Candidate(int r, std::size_t e, std::string h, Pairs m = {}, bool s = false)
      : rank(r), entry(e), how(std::move(h)), made(std::move(m)), slip(s) {}
  int rank;
  std::size_t entry;  // the slot's variant it came from: the answer it names
  std::string how;
  Pairs made;  // words a rule made
  bool slip;
};

using Forms = std::map<std::string, Candidate>;
// The forms a slot's concepts call other answers, each with the entries whose concepts say so: a
// concept speaks for its own answer, not for another answer written beside it in the same slot.
using Nots = std::map<std::string, std::set<std::size_t>>;

void offer(Forms& forms, const std::string& form, Candidate c) {
  auto [it, fresh] = forms.emplace(form, c);
  if (!fresh && c.rank < it->second.rank) it->second = std::move(c);
}

// Where the build is, for its error messages.
struct At {
  const char* file;
  int level;
  std::string field;
  [[noreturn]] void fail(const std::string& what) const {
    throw ContentError(std::string(file) + ": level " + std::to_string(level) + ": " + field + ": " + what);
  }
};

class Builder {
 public:
  // slips_of_authored: a thumb's slips of every authored form too, not only of the display text (a
  // bonus tier has no display text; its authored forms are the answers as the player knows them).
  Builder(const Authored& a, const Dictionary& d, std::size_t longest, bool slips_of_authored)
      : a_(a), dict_(d), longest_(longest), slips_of_authored_(slips_of_authored) {}

  // Every form of one slot before any is left out, and the forms its concepts call other answers.
  void gather(const std::vector<std::string>& variants, const std::string* display, const At& at, Forms& out,
              Nots& nots, bool others = false) {
    if (display) offer(out, *display, Candidate{kAuthored, kNoEntry, "the display text"});
    for (std::size_t i = 0; i < variants.size(); ++i) {
      const std::string& v = variants[i];
      At here{at.file, at.level, at.field + ".variants[" + std::to_string(i) + "]"};
      if (v[0] == '@') {
        std::vector<std::string> stack;
        add_concept(v.substr(1), 0, i, here, out, nots, stack);
      } else {
        check_length(v, here);
        offer(out, v, Candidate{kAuthored, i, "authored"});
      }
    }
    Forms made;
    // A known other answer is spelt every way a region or a keyboard's letters spell it; its
    // slips are no one's answer.
    for (const auto& [form, c] : out) respell(form, c, made, slips_of_authored_ && !others);
    for (auto& [form, c] : made) offer(out, form, std::move(c));
    // An other answer is other however it is spelt.
    for (const auto& [n, entries] : Nots(nots)) {
      Forms other;
      respell(n, Candidate{kMember, kNoEntry, "other answer"}, other, false);
      for (const auto& [form, c] : other) nots[form].insert(entries.begin(), entries.end());
    }
  }

  // The forms of known other answers, spelt every way the rules spell them; into named, if given,
  // the forms as the answers were written or their concepts give them, before any respelling.
  std::set<std::string> others(const std::vector<std::string>& entries, const At& at,
                               std::set<std::string>* named = nullptr) {
    Forms forms;
    Nots nots;
    // An other answer longer than any form can meet none.
    std::vector<std::string> meetable;
    for (const std::string& e : entries)
      if (e[0] == '@' || fits(e)) meetable.push_back(e);
    gather(meetable, nullptr, at, forms, nots, true);
    std::set<std::string> out;
    for (const auto& [f, c] : forms) {
      out.insert(f);
      if (named && c.rank < kRespelled) named->insert(f);
    }
    return out;
  }

  bool fits(const std::string& form) const { return form.size() >= 2 && form.size() <= longest_ && typeable(form); }

  const Dictionary& dict() const { return dict_; }
  const Authored& authored() const { return a_; }

 private:
  void check_length(const std::string& form, const At& at) const {
    if (!fits(form))
      at.fail(quoted(form) + ": must be 2.." + std::to_string(longest_) + " characters of 1..4 A-Z words");
  }

  void add_concept(const std::string& name, int depth, std::size_t entry, const At& at, Forms& out,
                   Nots& nots, std::vector<std::string>& stack) {
    auto it = a_.lexicon.concepts.find(name);
    if (it == a_.lexicon.concepts.end()) at.fail("no concept named " + name + " in " + kLexiconFile);
    if (std::find(stack.begin(), stack.end(), name) != stack.end())
      at.fail("the concept " + name + " is its own member, through " + joined(stack));
    stack.push_back(name);
    const Concept& c = it->second;
    int rank = depth == 0 ? kConcept : kMember;
    for (const std::string& f : c.forms) {
      // The lexicon serves rows and the shorter bonus tiers alike: a form too long here is not one.
      if (!fits(f)) continue;
      offer(out, f, Candidate{rank, entry, "concept " + name});
    }
    // A generic word goes before the concept's name and its one-word forms (BUAH DURIAN, MAIN
    // BADMINTON); a narrowing word after its name (MACET PARAH, NASI GORENG TELUR).
    for (const std::string& own : c.forms) {
      if (&own != &c.forms.front() && own.find(' ') != std::string::npos) continue;
      for (const std::string& b : c.before)
        if (fits(b + " " + own))
          offer(out, b + " " + own, Candidate{kCombined, entry, "concept " + name + " with " + b});
    }
    for (const std::string& x : c.after)
      if (fits(c.forms.front() + " " + x))
        offer(out, c.forms.front() + " " + x, Candidate{kCombined, entry, "concept " + name + " with " + x});
    for (const std::string& m : c.members) {
      if (m[0] == '@') add_concept(m.substr(1), depth + 1, entry, at, out, nots, stack);
      else if (fits(m)) offer(out, m, Candidate{kMember, entry, "member of " + name});
    }
    for (const std::string& n : c.nots) {
      if (n[0] != '@') {
        nots[n].insert(entry);
        continue;
      }
      Forms other;
      Nots ignored;
      std::vector<std::string> fresh;
      add_concept(n.substr(1), 1, entry, at, other, ignored, fresh);
      for (const auto& [f, oc] : other) nots[f].insert(entry);
    }
    stack.pop_back();
  }

  // The ways a word stands in a phrase: its respellings, and the words of its group.
  struct Alt {
    std::string word;
    std::string how;
    Voice voice;
    bool slip;
    bool by_rule;
    bool one_step;  // one rule, or a word of the group
  };

  std::vector<Alt> alternatives(const std::string& word, std::size_t words) const {
    std::vector<Alt> out;
    for (const Respelling& r : respellings(word)) {
      if (r.phrase_only && words < 2) continue;
      out.push_back(Alt{r.word, r.how, r.voice, r.slip, true, r.how.find('+') == std::string::npos});
    }
    if (words >= 2) {
      auto g = a_.lexicon.words.find(word);
      if (g != a_.lexicon.words.end())
        for (const std::string& other : g->second)
          out.push_back(Alt{other, "word " + word, Voice::Spoken, false, false, true});
    }
    return out;
  }

  void respell(const std::string& form, const Candidate& base, Forms& made, bool slips_of_authored) const {
    std::vector<std::string> words = split(form);
    std::vector<std::vector<Alt>> alts;
    for (const std::string& w : words) alts.push_back(alternatives(w, words.size()));
    auto add = [&](std::vector<std::string> ws, std::string how, Pairs pairs, bool slip) {
      std::string f = joined(ws);
      if (f == form || !fits(f)) return;
      offer(made, f, Candidate{kRespelled, base.entry, how + " of " + form, std::move(pairs), slip});
    };
    // A doubled word (BERSIH BERSIH) changes as one.
    auto twin = [&](std::size_t i) {
      for (std::size_t j = 0; j < words.size(); ++j)
        if (j != i && words[j] == words[i]) return j;
      return words.size();
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::size_t ti = twin(i);
      if (ti < i) continue;
      for (const Alt& x : alts[i]) {
        // A thumb's slip is of the words the board shows (in a bonus tier, of its authored
        // answers); two rules in a word for the forms the row is authored with, one for the
        // forms that come from the lexicon.
        if (x.slip && base.how != "the display text" && !(slips_of_authored && base.rank == kAuthored)) continue;
        if (base.rank >= kConcept && !x.one_step) continue;
        auto ws = words;
        ws[i] = x.word;
        if (ti < words.size()) ws[ti] = x.word;
        Pairs pairs;
        if (x.by_rule) pairs.push_back(Made{words[i], x.word, x.slip ? Voice::Slip : x.voice});
        add(ws, x.how, pairs, x.slip);
        // The other word of a two-word phrase too, in the same voice: for the forms a row names
        // itself (a member's or a narrowed form changes in one word, or whole in a region's voice).
        for (std::size_t j = i + 1; j < words.size() && words.size() == 2 && !x.slip && base.rank <= kConcept; ++j) {
          if (j == ti || twin(j) < words.size()) continue;
          for (const Alt& y : alts[j]) {
            if (y.slip || !x.one_step || !y.one_step || !voices_mix(x.voice, y.voice)) continue;
            if (!x.by_rule && !y.by_rule) continue;  // two words of their groups: one is enough
            auto ws2 = ws;
            ws2[j] = y.word;
            auto pairs2 = pairs;
            if (y.by_rule) pairs2.push_back(Made{words[j], y.word, y.voice});
            add(ws2, x.how + ", " + y.how, pairs2, false);
          }
        }
      }
    }
    if (base.rank > kConcept) return;
    // The whole phrase in a region's voice (AIR KELAPA: AIA KALAPO).
    for (Voice v : {Voice::Minang, Voice::Betawi}) {
      auto ws = words;
      Pairs pairs;
      for (auto& w : ws) {
        std::string r = in_voice(w, v);
        if (r != w) pairs.push_back(Made{w, r, v});
        w = r;
      }
      if (!pairs.empty()) add(ws, "the voice of a region", pairs, false);
    }
    // Doubled words joined or split wherever they stand; two different words run together only
    // in the forms the row is authored with (ESTEH, SEPAKBOLA).
    for (const std::string& f : joined_and_split(form))
      if (base.rank == kAuthored || f.find(' ') != std::string::npos || words.size() != 2 || words[0] == words[1])
        add(split(f), "written together or apart", {}, false);
  }

  const Authored& a_;
  const Dictionary& dict_;
  std::size_t longest_;
  bool slips_of_authored_;
};

// One slot (row or tier) while its level is built.
struct Slot {
  std::string field;
  Forms forms;
  Nots nots;
  std::set<std::string> own_words;  // words of its authored, concept and member forms
};

class Level {
 public:
  Level(Builder& b, const char* file, int level, std::map<std::string, bool>& reviews_used, Built& built)
      : b_(b), file_(file), level_(level), used_(reviews_used), built_(built) {}

  void leave(const Slot& s, const std::string& form, const std::string& why) {
    built_.left_out.push_back(LeftOut{file_, level_, s.field, form, why});
  }

  // Leaves out of every slot what must not stand, in order: other answers, words held for
  // review, forms that another slot holds more surely.
  // named: the other answers as written (or as their concepts give them); a form the lexicon names
  // itself is not left out for being only a respelling of one (LADO, chili in Minang, and LADA).
  void settle(std::vector<Slot>& slots, const std::set<std::string>& different, const std::set<std::string>& named) {
    for (Slot& s : slots) {
      for (const auto& [f, c] : s.forms)
        if (c.rank <= kMember)
          for (const std::string& w : split(f)) s.own_words.insert(w);
      for (auto it = s.forms.begin(); it != s.forms.end();) {
        const std::string& f = it->first;
        const Candidate& c = it->second;
        std::string why;
        if (different.count(f) && (c.rank == kRespelled || named.count(f))) why = "a known other answer of the question";
        else if (auto n = s.nots.find(f);
                 n != s.nots.end() && (c.entry == kNoEntry || n->second.count(c.entry)))
          why = "another answer that only looks like it";
        if (!why.empty() && c.rank == kAuthored)
          At{file_, level_, s.field}.fail(quoted(f) + " is " + why);
        if (why.empty()) why = held(s, f, c);
        if (!why.empty()) {
          leave(s, f, why);
          it = s.forms.erase(it);
        } else {
          ++it;
        }
      }
    }
    std::map<std::string, std::vector<std::size_t>> where;
    for (std::size_t i = 0; i < slots.size(); ++i)
      for (const auto& [f, c] : slots[i].forms) where[f].push_back(i);
    for (const auto& [f, in] : where) {
      if (in.size() < 2) continue;
      int best = kRespelled + 1;
      for (std::size_t i : in) best = std::min(best, slots[i].forms.at(f).rank);
      std::vector<std::size_t> winners;
      for (std::size_t i : in)
        if (slots[i].forms.at(f).rank == best) winners.push_back(i);
      if (best == kAuthored && winners.size() > 1)
        At{file_, level_, slots[winners[1]].field}.fail(quoted(f) + " is also authored in " + slots[winners[0]].field);
      for (std::size_t i : in) {
        bool keep = winners.size() == 1 && winners[0] == i;
        if (keep) continue;
        std::string why = winners.size() == 1 ? "falls in " + slots[winners[0]].field + ", which holds it more surely"
                                              : "falls in two rows alike";
        leave(slots[i], f, why);
        slots[i].forms.erase(f);
      }
    }
  }

 private:
  // Why a respelled form is held back, or "": a made word that is another Indonesian word.
  std::string held(const Slot& s, const std::string& form, const Candidate& c) {
    for (const Made& m : c.made) {
      const std::string &from = m.from, &to = m.to;
      if (s.own_words.count(to) || !b_.dict().contains(to)) continue;
      // A loan, a name or a regional word respelt into a standard word has mostly found its
      // standard spelling (JOGGING, JOGING); one Indonesian word made into another may have
      // changed its meaning (TAHU, TAU).
      bool from_word = b_.dict().contains(from);
      if (!from_word && m.voice != Voice::Slip && !regional(m.voice)) continue;
      // A slip or a region's sound that lands on another word is that word, not this one: an
      // authored form brings such a word back where it is right.
      if (m.voice == Voice::Slip) return "a slip that spells the word " + to;
      if (regional(m.voice)) return "a region's sound that spells the word " + to;
      std::string pair = from + ">" + to;
      auto d = b_.authored().review.find(pair);
      if (d == b_.authored().review.end()) {
        built_.unreviewed.emplace(pair, std::string(file_) + ": level " + std::to_string(level_) + ": " + s.field +
                                            ": " + quoted(form) + " (" + c.how + ")");
        return "held for review: " + to + " is another word";
      }
      used_[pair] = true;
      if (!d->second.keep) return "reviewed, " + pair + ": " + d->second.why;
    }
    return "";
  }

  Builder& b_;
  const char* file_;
  int level_;
  std::map<std::string, bool>& used_;
  Built& built_;
};

// The slot's forms in their order: the display text, the authored forms as written, then the
// rest by how surely they came and alphabetically.
std::vector<std::string> ordered(const Forms& forms, const std::string* display) {
  std::vector<std::pair<std::tuple<int, std::size_t, std::string>, std::string>> keyed;
  for (const auto& [f, c] : forms) {
    int first = display && f == *display ? -1 : c.rank;
    std::size_t second = c.rank == kAuthored ? c.entry : 0;
    keyed.push_back({{first, second, f}, f});
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> out;
  for (auto& [k, f] : keyed) out.push_back(f);
  return out;
}

Origin origin_of(const char* file, int level, const std::string& field, const Forms& forms,
                 const std::vector<std::string>& entries, const std::vector<std::string>& order) {
  Origin o{file, level, field, {}};
  o.entries.emplace_back("", std::vector<std::string>{});
  for (const std::string& e : entries) o.entries.emplace_back(e, std::vector<std::string>{});
  for (const std::string& f : order) {
    std::size_t e = forms.at(f).entry;
    o.entries[e == kNoEntry ? 0 : e + 1].second.push_back(f);
  }
  return o;
}

}  // namespace

std::string LeftOut::message() const {
  return file + ": level " + std::to_string(level) + ": " + field + ": " + quoted(form) + ": " + reason;
}

Built build(const Authored& a, const Dictionary& dict) {
  Built built;
  std::map<std::string, bool> used;
  for (const auto& [pair, d] : a.review) used[pair] = false;

  Builder poll(a, dict, 23, false);
  for (const SourceQuestion& q : a.questions) {
    Question out{q.level, q.question, {}};
    Level level(poll, kQuestions, q.level, used, built);
    std::set<std::string> named;
    std::set<std::string> different = poll.others(q.different, At{kQuestions, q.level, "different"}, &named);
    std::vector<Slot> slots;
    for (std::size_t r = 0; r < q.rows.size(); ++r) {
      Slot s;
      s.field = "rows[" + std::to_string(r) + "]";
      poll.gather(q.rows[r].variants, &q.rows[r].text, At{kQuestions, q.level, s.field}, s.forms, s.nots);
      slots.push_back(std::move(s));
    }
    level.settle(slots, different, named);
    for (std::size_t r = 0; r < q.rows.size(); ++r) {
      Row row{q.rows[r].text, ordered(slots[r].forms, &q.rows[r].text), q.rows[r].centre_divisor};
      built.origins.push_back(origin_of(kQuestions, q.level, slots[r].field, slots[r].forms, q.rows[r].variants, row.variants));
      built.forms += row.variants.size();
      out.rows.push_back(std::move(row));
    }
    built.tables.questions.push_back(std::move(out));
  }

  Builder bonus(a, dict, 13, true);
  for (const SourceBonusSet& set : a.bonus) {
    BonusSet out{set.level, {}};
    for (std::size_t n = 0; n < set.questions.size(); ++n) {
      const SourceBonusQuestion& q = set.questions[n];
      std::string qf = "questions[" + std::to_string(n) + "]";
      Level level(bonus, kBonus, set.level, used, built);
      std::set<std::string> named;
      std::set<std::string> different = bonus.others(q.different, At{kBonus, set.level, qf + ".different"}, &named);
      std::vector<Slot> slots;
      for (std::size_t t = 0; t < q.tiers.size(); ++t) {
        Slot s;
        s.field = qf + ".tiers[" + std::to_string(t) + "]";
        bonus.gather(q.tiers[t].variants, nullptr, At{kBonus, set.level, s.field}, s.forms, s.nots);
        slots.push_back(std::move(s));
      }
      level.settle(slots, different, named);
      // The round scores a form the moment the line equals it: a form that is how another answer
      // begins would take that answer's points as it is typed.
      for (Slot& s : slots) {
        for (auto it = s.forms.begin(); it != s.forms.end();) {
          const std::string& f = it->first;
          const Candidate& c = it->second;
          std::string why;
          bool of_named = false;
          for (const std::string& d : different)
            if (d.size() > f.size() && d.compare(0, f.size(), f) == 0 && (why.empty() || (!of_named && named.count(d)))) {
              why = "begins the other answer " + d;
              of_named = named.count(d) > 0;
            }
          // An authored form that begins another answer as written is the author's mistake; one
          // that begins only a respelling of it (MONTOR, of MOTOR for KERETA in KERETA API) stays.
          if (!why.empty() && c.rank == kAuthored) {
            if (of_named) At{kBonus, set.level, s.field}.fail(quoted(f) + " " + why + ", which would score its points");
            why.clear();
          }
          if (why.empty() && c.rank == kRespelled) {
            // Named by the surest of the forms it begins.
            const std::string* begun = nullptr;
            int surest = kRespelled + 1;
            for (const Slot& o : slots)
              for (const auto& [g, gc] : o.forms)
                if ((&o != &s || gc.entry != c.entry) && g.size() > f.size() && g.compare(0, f.size(), f) == 0 &&
                    gc.rank < surest) {
                  begun = &g;
                  surest = gc.rank;
                }
            if (begun) why = "begins " + *begun + ", another answer's form";
          }
          if (!why.empty()) {
            level.leave(s, f, why);
            it = s.forms.erase(it);
          } else {
            ++it;
          }
        }
      }
      BonusQuestion bq{q.text, {}};
      for (std::size_t t = 0; t < q.tiers.size(); ++t) {
        Tier tier{q.tiers[t].points, ordered(slots[t].forms, nullptr)};
        built.origins.push_back(origin_of(kBonus, set.level, slots[t].field, slots[t].forms, q.tiers[t].variants, tier.variants));
        built.forms += tier.variants.size();
        bq.tiers.push_back(std::move(tier));
      }
      out.questions.push_back(std::move(bq));
    }
    built.tables.bonus.push_back(std::move(out));
  }

  built.tables.hints = parse_hints(a.hints);
  parse_messages(a.messages, built.tables);
  for (const auto& [pair, u] : used)
    if (!u) built.unused_reviews.push_back(pair);
  return built;
}

std::string questions_json(const std::vector<Question>& questions) {
  std::string out = "[\n";
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const Question& q = questions[i];
    nlohmann::ordered_json rec;
    rec["level"] = q.level;
    rec["question"] = q.question;
    rec["rows"] = nlohmann::ordered_json::array();
    for (const Row& r : q.rows) {
      nlohmann::ordered_json row;
      row["text"] = r.text;
      row["variants"] = r.variants;
      if (r.centre_divisor != kDefaultCentreDivisor) row["centre_divisor"] = r.centre_divisor;
      rec["rows"].push_back(row);
    }
    out += rec.dump() + (i + 1 < questions.size() ? ",\n" : "\n");
  }
  return out + "]\n";
}

std::string bonus_json(const std::vector<BonusSet>& bonus) {
  std::string out = "[\n";
  for (std::size_t i = 0; i < bonus.size(); ++i) {
    nlohmann::ordered_json rec;
    rec["level"] = bonus[i].level;
    rec["questions"] = nlohmann::ordered_json::array();
    for (const BonusQuestion& q : bonus[i].questions) {
      nlohmann::ordered_json bq;
      bq["text"] = q.text;
      bq["tiers"] = nlohmann::ordered_json::array();
      for (const Tier& t : q.tiers) bq["tiers"].push_back({{"points", t.points}, {"variants", t.variants}});
      rec["questions"].push_back(bq);
    }
    out += rec.dump() + (i + 1 < bonus.size() ? ",\n" : "\n");
  }
  return out + "]\n";
}

std::string origins_json(const std::vector<Origin>& origins) {
  std::string out;
  for (const Origin& o : origins) {
    nlohmann::ordered_json j;
    j["file"] = o.file;
    j["level"] = o.level;
    j["field"] = o.field;
    j["entries"] = nlohmann::ordered_json::array();
    for (const auto& [e, forms] : o.entries) j["entries"].push_back({e, forms});
    out += j.dump() + "\n";
  }
  return out;
}

std::string left_out_json(const std::vector<LeftOut>& left_out) {
  std::string out;
  for (const LeftOut& l : left_out) {
    nlohmann::ordered_json j;
    j["file"] = l.file;
    j["level"] = l.level;
    j["field"] = l.field;
    j["form"] = l.form;
    j["reason"] = l.reason;
    out += j.dump() + "\n";
  }
  return out;
}

}  // namespace tanyora::content::expand
