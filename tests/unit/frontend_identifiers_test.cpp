// The front ends ask the game what they need (Game::submit_button, the names in state/names.h)
// rather than spelling its identifiers: no string literal in frontend/ or platform/ is an object
// type's identifier or an asset or screen name. A renamed object or font then fails to compile
// instead of leaving a front end looking for something that is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/embedded.h"
#include "engine/registry.h"

namespace tanyora {
namespace {

namespace fs = std::filesystem;

bool word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The string literals of a C++ or JavaScript source with its comments skipped: "..." and '...'
// (a C++ character literal comes out too; it names nothing), C++ raw strings, JS template texts.
std::vector<std::string> literals(std::string_view s, bool js) {
  std::vector<std::string> out;
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    char c = s[i];
    if (s.substr(i, 2) == "//") {
      i = s.find('\n', i);
    } else if (s.substr(i, 2) == "/*") {
      i = s.find("*/", i + 2);
      if (i != std::string_view::npos) i += 2;
    } else if (!js && s.substr(i, 2) == "R\"" && s.find('(', i) != std::string_view::npos) {
      size_t open = s.find('(', i);
      std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
      size_t end = s.find(close, open);
      if (end == std::string_view::npos) break;
      out.emplace_back(s.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (!js && c == '\'' && i > 0 && word_char(s[i - 1])) {
      ++i;  // a digit separator, 1'000
    } else if (c == '"' || c == '\'' || (js && c == '`')) {
      std::string lit;
      size_t j = i + 1;
      for (; j < n && s[j] != c && (c == '`' || s[j] != '\n'); ++j) {
        if (s[j] == '\\' && j + 1 < n) lit += s[j++];
        lit += s[j];
      }
      out.push_back(lit);
      i = j + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// Every identifier of the game: its object types (the tests' own probes aside), the asset and
// screen names the code declares, and every sprite, font and sound of the asset manifest.
std::set<std::string> game_identifiers() {
  std::set<std::string> names;
  const std::string root = std::string(TANYORA_SOURCE_DIR) + "/";
  for (const ObjectType* t : object_types()) {
    std::string file = t->file.rfind(root, 0) == 0 ? t->file.substr(root.size()) : t->file;
    if (file.rfind("tests/", 0) != 0) names.insert(t->identifier);
  }
  for (const AssetName* n : declared_asset_names()) names.insert(n->name);
  nlohmann::json manifest = nlohmann::json::parse(embedded_file("assets/manifest.json"));
  for (const char* kind : {"sprites", "fonts", "sounds"})
    for (const auto& [name, _] : manifest[kind].items()) names.insert(name);
  return names;
}

std::vector<std::string> spelled(std::string_view source, bool js, const std::set<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& lit : literals(source, js))
    if (names.count(lit)) out.push_back(lit);
  return out;
}

TEST(FrontEndIdentifiers, TheScanFindsIdentifiersInLiteralsAndNowhereElse) {
  const std::set<std::string> names = {"ocek",   "ocek2",    "ook",    "rm1",
                                       "rmawal", "fntombol", "snklik", "oBack"};
  struct Case {
    const char* source;
    bool js;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {R"(p.text("fntombol", c, 180, "X");)", false, {"fntombol"}},
      {"int a; // tap \"ocek\" as a player would\n", false, {}},
      {"/* \"rm1\"\n \"rmawal\" */ f();", false, {}},
      {R"(char q = '"'; f("ocek2");)", false, {"ocek2"}},
      {R"(s = "say \"ocek\" to"; g("ook");)", false, {"ook"}},
      {R"cpp(s = R"(a "rm1" b)";
             t = R"x(rmawal)x";)cpp",
       false,
       {"rmawal"}},
      {"int n = 1'000; h(\"snklik\"); char c = 'x';", false, {"snklik"}},
      {"f(\"ocek\"); // \"rm1\"\ng(\"ook\");", false, {"ocek", "ook"}},
      {"const a = `rm1`, b = 'oBack'; // 'ocek'\n", true, {"rm1", "oBack"}},
      {"const s = `on ${screen}: rm1`; f(\"Rm1\", \"ocek \");", true, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(spelled(c.source, c.js, names), c.found) << c.source;
}

TEST(FrontEndIdentifiers, NoFrontEndSpellsAGameIdentifier) {
  const std::set<std::string> names = game_identifiers();
  for (const char* known : {"ocek", "ocek2", "oTrue", "fntombol", "snklik", "sbgPlay", "rm1"})
    ASSERT_TRUE(names.count(known)) << known << " is not among the game's identifiers";
  const fs::path root = TANYORA_SOURCE_DIR;
  std::vector<std::string> scanned, found;
  for (const char* folder : {"frontend", "platform"})
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      std::string ext = entry.path().extension().string();
      bool js = ext == ".js" || ext == ".mjs";
      if (!entry.is_regular_file() || !(js || ext == ".cpp" || ext == ".h")) continue;
      if (entry.path().string().find("node_modules") != std::string::npos) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string rel = fs::relative(entry.path(), root).string();
      scanned.push_back(rel);
      for (const std::string& name : spelled(text.str(), js, names))
        found.push_back(rel + ": \"" + name + "\"");
    }
  for (const char* file : {"frontend/commander.cpp", "frontend/physical_keys.cpp", "platform/sdl/ads.cpp",
                           "platform/web/main.cpp"})
    EXPECT_NE(std::find(scanned.begin(), scanned.end(), file), scanned.end()) << file << " was not scanned";
  EXPECT_TRUE(std::any_of(scanned.begin(), scanned.end(), [](const std::string& f) {
    return f.rfind("platform/web/shell/", 0) == 0 && f.ends_with(".js");
  })) << "the web page's scripts were not scanned";
  std::string list;
  for (const std::string& f : found) list += "\n  " + f;
  EXPECT_TRUE(found.empty()) << "game identifiers spelled in a front end (ask Game, or use state/names.h):"
                             << list;
}

}  // namespace
}  // namespace tanyora
