#include "content/json_read.h"

#include <cmath>
#include <cstdio>

namespace tanyora::content::json_read {
namespace {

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

// Follows a parse through its events to say where it stopped: the record (a top-level array's
// "level N" or "record N", a top-level object's "entry ID" under "entries") and the field path.
// Runs only after the fast parse has failed.
class PathFinder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  bool null() { return value(); }
  bool boolean(bool) { return value(); }
  bool number_integer(number_integer_t n) { return number(static_cast<double>(n)); }
  bool number_unsigned(number_unsigned_t n) { return number(static_cast<double>(n)); }
  bool number_float(number_float_t n, const string_t&) { return number(n); }
  bool string(string_t&) { return value(); }
  bool binary(binary_t&) { return value(); }
  bool start_object(std::size_t) { return open(false); }
  bool start_array(std::size_t) { return open(true); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(string_t& k) {
    frames_.back().key = k;
    frames_.back().has_key = true;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  std::string record() const {
    if (frames_.empty()) return "";
    const Frame& top = frames_[0];
    if (top.array) {
      if (frames_.size() < 2) return "";
      return level_ ? "level " + std::to_string(*level_) : "record " + std::to_string(top.index);
    }
    if (top.has_key && top.key == "entries" && frames_.size() >= 2 && frames_[1].has_key)
      return "entry " + frames_[1].key;
    return "";
  }

  std::string field() const {
    std::size_t from = 1;  // below the record: a top-level array's element, or a top-level key
    std::string f;
    if (!frames_.empty() && !frames_[0].array) {
      const Frame& top = frames_[0];
      if (top.has_key && top.key == "entries") {
        from = 2;
      } else if (top.has_key && top.key.rfind("list_", 0) == 0 && frames_.size() >= 2 && frames_[1].has_key) {
        f = top.key + "[\"" + frames_[1].key + "\"]";  // the lists' keys are level numbers
        from = 2;
      } else {
        from = 0;
      }
    }
    for (std::size_t i = from; i < frames_.size(); ++i) {
      const Frame& fr = frames_[i];
      if (fr.array) f = index(f, fr.index);
      else if (fr.has_key) f = join(f, fr.key);
    }
    return f;
  }

 private:
  struct Frame {
    bool array;
    std::size_t index = 0;
    bool has_key = false;
    std::string key;
  };

  bool value() {
    advance();
    return true;
  }
  bool number(double n) {
    // A record is named by its level once the level is read.
    if (frames_.size() == 2 && frames_[0].array && !frames_[1].array && frames_[1].key == "level" &&
        std::floor(n) == n && std::fabs(n) <= 1e6)
      level_ = static_cast<int>(n);
    return value();
  }
  bool open(bool array) {
    if (frames_.size() == 1 && frames_[0].array) level_.reset();  // a new record
    frames_.push_back(Frame{array, 0, false, ""});
    return true;
  }
  bool close() {
    frames_.pop_back();
    advance();
    return true;
  }
  // A value has ended: an array moves to its next element (an object's key stays until the next).
  void advance() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }

  std::vector<Frame> frames_;
  std::optional<int> level_;
};

}  // namespace

void Where::fail(const std::string& field, const std::string& what) const {
  std::string msg(file);
  if (!record.empty()) msg += ": " + record;
  if (!field.empty()) msg += ": " + field;
  msg += ": " + what;
  throw ContentError(msg);
}

json parse(std::string_view text, std::string_view file) {
  if (nesting(text, kDeepest) > kDeepest)
    throw ContentError(std::string(file) + ": arrays and objects nested more than " + std::to_string(kDeepest) +
                       " deep");
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // Every refusal of the parser, a number too large for a double among them (json::out_of_range,
    // which is no parse_error): found again by the path finder, which names where it stopped.
    PathFinder finder;
    json::sax_parse(text.begin(), text.end(), &finder);
    Where w{file, finder.record()};
    std::string what = e.what();
    const auto* parse_error = dynamic_cast<const json::parse_error*>(&e);
    if (e.id == 406) {
      auto quote = what.find('\'');
      auto end = what.rfind('\'');
      std::string number = quote != std::string::npos && end > quote ? what.substr(quote + 1, end - quote - 1) : "";
      w.fail(finder.field(), "the number " + number + " is beyond any the game can hold");
    }
    std::string at = parse_error ? " at byte " + std::to_string(parse_error->byte) : "";
    w.fail(finder.field(), "not valid JSON" + at + ": " + what);
  }
}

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

namespace {

std::string number_text(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

}  // namespace

double get_number(const json& obj, const char* key, double lo, double hi, const Where& w,
                  const std::string& field) {
  const json& v = member(obj, key, w, field);
  if (!v.is_number()) w.fail(join(field, key), std::string("expected a number, found ") + v.type_name());
  double d = v.get<double>();
  if (!(d >= lo && d <= hi))
    w.fail(join(field, key), "expected a number from " + number_text(lo) + " to " + number_text(hi) +
                                 ", found " + describe(v));
  return d;
}

int get_whole(const json& obj, const char* key, int lo, int hi, const Where& w, const std::string& field) {
  const json& v = member(obj, key, w, field);
  if (!v.is_number()) w.fail(join(field, key), std::string("expected a number, found ") + v.type_name());
  double d = v.get<double>();
  if (std::floor(d) != d || !(d >= lo && d <= hi))
    w.fail(join(field, key), "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                                 ", found " + describe(v));
  return static_cast<int>(d);
}

std::vector<std::string> get_strings(const json& obj, const char* key, const Where& w, const std::string& field) {
  std::string f = join(field, key);
  const json& arr = require_array(member(obj, key, w, field), w, f);
  std::vector<std::string> out;
  out.reserve(arr.size());
  for (std::size_t i = 0; i < arr.size(); ++i) {
    if (!arr[i].is_string()) w.fail(index(f, i), std::string("expected a string, found ") + arr[i].type_name());
    out.push_back(arr[i].get<std::string>());
  }
  return out;
}

int get_level(const json& rec, std::size_t i, Where& w, std::set<int>& seen) {
  w.record = "record " + std::to_string(i);
  require_object(rec, w, "");
  int level = get_whole(rec, "level", -1000000, 1000000, w, "");
  w.record = "level " + std::to_string(level);
  if (!seen.insert(level).second) w.fail("level", "listed twice");
  return level;
}

}  // namespace tanyora::content::json_read
