// Structural parsing of the content files. Anything the game could not index safely (wrong
// types, missing fields, a board without four rows, a level listed twice) stops loading here with
// a message naming the file, the level and the field; the finer content rules live in check.cpp.
#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>

#include "content/content.h"

namespace tanyora::content {
namespace {

using nlohmann::json;

// Where in a file something went wrong: the file, then "level N" (or "record N" before the
// level is known, or "entry ID"), then the field path inside that record.
struct Where {
  std::string_view file;
  std::string record;

  [[noreturn]] void fail(const std::string& field, const std::string& what) const {
    std::string msg(file);
    if (!record.empty()) msg += ": " + record;
    if (!field.empty()) msg += ": " + field;
    msg += ": " + what;
    throw ContentError(msg);
  }
};

// Far deeper than any table goes (the bonus table's variants lie 5 deep), and shallow enough that
// nothing that walks a value recursively can run out of stack.
constexpr int kDeepest = 32;

// How deep the text's arrays and objects nest, found by one pass over the bytes (brackets inside
// strings do not count), so that the parser itself needs no per-value callback: with one it ran
// at half the speed, and the tables are parsed before the title shows. Stops counting past limit.
int nesting(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest && (deepest = depth) > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

json parse_json(std::string_view text, std::string_view file) {
  if (nesting(text, kDeepest) > kDeepest)
    throw ContentError(std::string(file) + ": arrays and objects nested more than " +
                       std::to_string(kDeepest) + " deep");
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    throw ContentError(std::string(file) + ": not valid JSON at byte " + std::to_string(e.byte) + ": " +
                       e.what());
  }
}

// A value in a message: numbers as written, anything else by its kind (a dump could be any size).
std::string describe(const json& v) { return v.is_number() ? v.dump() : v.type_name(); }

std::string index(const std::string& field, std::size_t i) { return field + "[" + std::to_string(i) + "]"; }

std::string join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }

const json& require_object(const json& j, const Where& w, const std::string& field) {
  if (!j.is_object()) w.fail(field, std::string("expected an object, found ") + j.type_name());
  return j;
}

const json& require_array(const json& j, const Where& w, const std::string& field) {
  if (!j.is_array()) w.fail(field, std::string("expected an array, found ") + j.type_name());
  return j;
}

// A typo in an optional key ("centre_divsor") would otherwise be ignored without a word.
void only_keys(const json& obj, std::initializer_list<std::string_view> allowed, const Where& w,
               const std::string& field) {
  for (const auto& [key, value] : obj.items()) {
    bool known = false;
    for (auto a : allowed) known = known || key == a;
    if (!known) w.fail(join(field, key), "unknown field");
  }
}

const json& member(const json& obj, const char* key, const Where& w, const std::string& field) {
  auto it = obj.find(key);
  if (it == obj.end()) w.fail(join(field, key), "missing");
  return *it;
}

std::string get_string(const json& obj, const char* key, const Where& w, const std::string& field) {
  const json& v = member(obj, key, w, field);
  if (!v.is_string()) w.fail(join(field, key), std::string("expected a string, found ") + v.type_name());
  return v.get<std::string>();
}

double get_number(const json& obj, const char* key, const Where& w, const std::string& field) {
  const json& v = member(obj, key, w, field);
  if (!v.is_number()) w.fail(join(field, key), std::string("expected a number, found ") + v.type_name());
  return v.get<double>();
}

// Points the bonus round adds up in whole numbers.
int get_points(const json& obj, const Where& w, const std::string& field) {
  double d = get_number(obj, "points", w, field);
  if (std::floor(d) != d || std::fabs(d) > kMostPoints)
    w.fail(join(field, "points"), "expected a whole number within " + std::to_string(kMostPoints) +
                                      ", found " + describe(obj.at("points")));
  return static_cast<int>(d);
}

double get_divisor(const json& obj, const Where& w, const std::string& field) {
  if (!obj.contains("centre_divisor")) return kDefaultCentreDivisor;
  double d = get_number(obj, "centre_divisor", w, field);
  // The text is centred at the screen width divided by this.
  if (!(d > 0)) w.fail(join(field, "centre_divisor"), "must be above 0");
  return d;
}

std::vector<std::string> get_strings(const json& obj, const char* key, const Where& w,
                                     const std::string& field) {
  std::string f = join(field, key);
  const json& arr = require_array(member(obj, key, w, field), w, f);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < arr.size(); ++i) {
    if (!arr[i].is_string())
      w.fail(index(f, i), std::string("expected a string, found ") + arr[i].type_name());
    out.push_back(arr[i].get<std::string>());
  }
  return out;
}

// Reads the level of record i and names the record by it from then on.
int get_level(const json& rec, std::size_t i, Where& w, std::set<int>& seen) {
  w.record = "record " + std::to_string(i);
  require_object(rec, w, "");
  const json& v = member(rec, "level", w, "");
  double d = v.is_number() ? v.get<double>() : NAN;
  if (!v.is_number() || std::floor(d) != d || std::fabs(d) > 1e6)
    w.fail("level", "expected a whole number, found " + describe(v));
  int level = static_cast<int>(d);
  w.record = "level " + std::to_string(level);
  if (!seen.insert(level).second) w.fail("level", "listed twice");
  return level;
}

}  // namespace

std::vector<Question> parse_questions(std::string_view text, std::string_view file) {
  Where w{file, ""};
  json root = parse_json(text, file);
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
  json root = parse_json(text, file);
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
  json root = parse_json(text, file);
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
  json root = parse_json(text, file);
  require_object(root, w, "top level");
  only_keys(root, {"entries", "list_a", "list_b"}, w, "");
  const json& entries = require_object(member(root, "entries", w, ""), w, "entries");
  std::map<std::string, Message> parsed;
  for (const auto& [id, e] : entries.items()) {
    w.record = "entry " + id;
    require_object(e, w, "");
    only_keys(e, {"text", "offset"}, w, "");
    parsed[id] = Message{id, get_string(e, "text", w, ""), get_number(e, "offset", w, "")};
  }
  auto list_a = parse_list(root, "list_a", parsed, w);
  auto list_b = parse_list(root, "list_b", parsed, w);
  // Nothing of `into` changes unless the whole file is good.
  into.entries = std::move(parsed);
  into.list_a = std::move(list_a);
  into.list_b = std::move(list_b);
}

}  // namespace tanyora::content
