#pragma once
// Reading the content files' JSON with messages that name the file, the record and the field:
// shared by the game's parsers and the content build, which reads the authored files.
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/content.h"

namespace tanyora::content::json_read {

using nlohmann::json;

// Where in a file something went wrong: the file, then "level N" (or "record N" before the
// level is known, or "entry ID"), then the field path inside that record.
struct Where {
  std::string_view file;
  std::string record;

  [[noreturn]] void fail(const std::string& field, const std::string& what) const;
};

// Parses a whole file. Bad JSON, a number no double holds (1e309) and nesting beyond any table's
// throw ContentError naming the file and, where the parser got that far, the record and field.
json parse(std::string_view text, std::string_view file);

// A value in a message: numbers as written, anything else by its kind (a dump could be any size).
std::string describe(const json& v);
std::string index(const std::string& field, std::size_t i);
std::string join(const std::string& a, const std::string& b);

const json& require_object(const json& j, const Where& w, const std::string& field);
const json& require_array(const json& j, const Where& w, const std::string& field);
// A typo in an optional key ("centre_divsor") would otherwise be ignored without a word.
void only_keys(const json& obj, std::initializer_list<std::string_view> allowed, const Where& w,
               const std::string& field);
const json& member(const json& obj, const char* key, const Where& w, const std::string& field);
std::string get_string(const json& obj, const char* key, const Where& w, const std::string& field);
// A number within [lo, hi], checked before anything converts it.
double get_number(const json& obj, const char* key, double lo, double hi, const Where& w,
                  const std::string& field);
// A whole number within [lo, hi], checked before it becomes an int.
int get_whole(const json& obj, const char* key, int lo, int hi, const Where& w, const std::string& field);
std::vector<std::string> get_strings(const json& obj, const char* key, const Where& w, const std::string& field);
// Reads the level of record i of a top-level array and names the record by it from then on.
int get_level(const json& rec, std::size_t i, Where& w, std::set<int>& seen);

}  // namespace tanyora::content::json_read
