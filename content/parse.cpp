// Structural parsing of the content files. Anything the game could not index safely (wrong
// types, missing fields, a board without four rows, a level listed twice) stops loading here with
// a message naming the file, the level and the field; the finer content rules live in check.cpp.
#include <set>
#include <string>

#include "content/content.h"
#include "content/json_read.h"

namespace tanyora::content {
namespace {

using namespace json_read;

// Points the bonus round adds up in whole numbers: four of them must add up in an int.
int get_points(const json& obj, const Where& w, const std::string& field) {
  return get_whole(obj, "points", -kMostPoints, kMostPoints, w, field);
}

// The text is centred at the screen width divided by this: at least 1 keeps the centre on the
// screen, and the 100 is far beyond any row's.
double get_divisor(const json& obj, const Where& w, const std::string& field) {
  if (!obj.contains("centre_divisor")) return kDefaultCentreDivisor;
  return get_number(obj, "centre_divisor", 1, 100, w, field);
}

}  // namespace

std::vector<Question> parse_questions(std::string_view text, std::string_view file) {
  Where w{file, ""};
  json root = json_read::parse(text, file);
  require_array(root, w, "top level");
  std::vector<Question> out;
  std::set<int> seen;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const json& rec = root[i];
    Question q{get_level(rec, i, w, seen), "", {}};
    only_keys(rec, {"level", "question", "rows"}, w, "");
    q.question = get_string(rec, "question", w, "");
    const json& rows = require_array(member(rec, "rows", w, ""), w, "rows");
    // The board has four row boxes; the closing level has none.
    if (rows.size() != 0 && rows.size() != 4)
      w.fail("rows", "expected 0 or 4 rows, found " + std::to_string(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::string f = index("rows", r);
      require_object(rows[r], w, f);
      only_keys(rows[r], {"text", "variants", "centre_divisor"}, w, f);
      Row row;
      row.text = get_string(rows[r], "text", w, f);
      row.variants = get_strings(rows[r], "variants", w, f);
      row.centre_divisor = get_divisor(rows[r], w, f);
      q.rows.push_back(std::move(row));
    }
    out.push_back(std::move(q));
  }
  return out;
}

std::vector<Hint> parse_hints(std::string_view text, std::string_view file) {
  Where w{file, ""};
  json root = json_read::parse(text, file);
  require_array(root, w, "top level");
  std::vector<Hint> out;
  std::set<int> seen;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const json& rec = root[i];
    Hint h{get_level(rec, i, w, seen), {}};
    only_keys(rec, {"level", "rows"}, w, "");
    const json& rows = require_array(member(rec, "rows", w, ""), w, "rows");
    if (rows.size() != 4) w.fail("rows", "expected 4 rows, found " + std::to_string(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::string f = index("rows", r);
      require_object(rows[r], w, f);
      only_keys(rows[r], {"mask", "centre_divisor"}, w, f);
      HintRow row;
      row.mask = get_string(rows[r], "mask", w, f);
      row.centre_divisor = get_divisor(rows[r], w, f);
      h.rows.push_back(std::move(row));
    }
    out.push_back(std::move(h));
  }
  return out;
}

std::vector<BonusSet> parse_bonus(std::string_view text, std::string_view file) {
  Where w{file, ""};
  json root = json_read::parse(text, file);
  require_array(root, w, "top level");
  std::vector<BonusSet> out;
  std::set<int> seen;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const json& rec = root[i];
    BonusSet set{get_level(rec, i, w, seen), {}};
    only_keys(rec, {"level", "questions"}, w, "");
    const json& qs = require_array(member(rec, "questions", w, ""), w, "questions");
    // The bonus round asks exactly four questions, one per row.
    if (qs.size() != 4) w.fail("questions", "expected 4 questions, found " + std::to_string(qs.size()));
    for (std::size_t n = 0; n < qs.size(); ++n) {
      std::string f = index("questions", n);
      require_object(qs[n], w, f);
      only_keys(qs[n], {"text", "tiers"}, w, f);
      BonusQuestion bq;
      bq.text = get_string(qs[n], "text", w, f);
      std::string tf = f + ".tiers";
      const json& tiers = require_array(member(qs[n], "tiers", w, f), w, tf);
      for (std::size_t t = 0; t < tiers.size(); ++t) {
        std::string f2 = index(tf, t);
        require_object(tiers[t], w, f2);
        only_keys(tiers[t], {"points", "variants"}, w, f2);
        Tier tier;
        tier.points = get_points(tiers[t], w, f2);
        tier.variants = get_strings(tiers[t], "variants", w, f2);
        bq.tiers.push_back(std::move(tier));
      }
      set.questions.push_back(std::move(bq));
    }
    out.push_back(std::move(set));
  }
  return out;
}

namespace {

std::map<int, std::string> parse_list(const json& root, const char* key,
                                      const std::map<std::string, Message>& entries, Where& w) {
  w.record = "";
  const json& list = require_object(member(root, key, w, ""), w, key);
  std::map<int, std::string> out;
  for (const auto& [k, v] : list.items()) {
    std::string f = std::string(key) + "[\"" + k + "\"]";
    bool digits = !k.empty() && k.size() <= 6 && k.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) w.fail(f, "key must be a level number");
    w.record = "level " + k;
    if (!v.is_string()) w.fail(f, std::string("expected an entry id, found ") + v.type_name());
    std::string id = v.get<std::string>();
    if (!entries.count(id)) w.fail(f, "no entry named \"" + id + "\"");
    out[std::stoi(k)] = id;
    w.record = "";
  }
  return out;
}

}  // namespace

void parse_messages(std::string_view text, Tables& into, std::string_view file) {
  Where w{file, ""};
  json root = json_read::parse(text, file);
  require_object(root, w, "top level");
  only_keys(root, {"entries", "list_a", "list_b"}, w, "");
  const json& entries = require_object(member(root, "entries", w, ""), w, "entries");
  std::map<std::string, Message> parsed;
  for (const auto& [id, e] : entries.items()) {
    w.record = "entry " + id;
    require_object(e, w, "");
    only_keys(e, {"text", "offset"}, w, "");
    // Pixels below the panel: within a few screens either way.
    parsed[id] = Message{id, get_string(e, "text", w, ""), get_number(e, "offset", -10000, 10000, w, "")};
  }
  auto list_a = parse_list(root, "list_a", parsed, w);
  auto list_b = parse_list(root, "list_b", parsed, w);
  // Nothing of `into` changes unless the whole file is good.
  into.entries = std::move(parsed);
  into.list_a = std::move(list_a);
  into.list_b = std::move(list_b);
}

Tables load(const Sources& files) {
  Tables t;
  t.questions = parse_questions(files.questions);
  t.hints = parse_hints(files.hints);
  t.bonus = parse_bonus(files.bonus);
  parse_messages(files.messages, t);
  return t;
}

}  // namespace tanyora::content
