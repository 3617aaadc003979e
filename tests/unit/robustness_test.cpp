// Damaged input never crashes the game or the content build, nor escapes as a stray exception:
// content files that are cut, garbled or spliced get a ContentError naming the file (from the
// content build, which reads the authored files and then the tables it built, as the tests' fixtures
// are read), the progress file level 1, and broken script lines a ScriptError. Fixed seeds: every
// run tries the same inputs.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "content/content.h"
#include "content/testing.h"
#include "content/expand/authored.h"
#include "game/game.h"
#include "platform/headless/sim.h"
#include "state/ini.h"
#include "state/progress.h"

namespace tanyora {
namespace {

// A copy of text with a few bytes replaced, inserted or deleted, or cut short.
std::string damage(const std::string& text, std::mt19937& rng) {
  std::string s = text;
  std::uniform_int_distribution<int> kind(0, 3), byte(0, 255);
  int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits && !s.empty(); ++e) {
    size_t at = rng() % s.size();
    switch (kind(rng)) {
      case 0: s[at] = static_cast<char>(byte(rng)); break;
      case 1: s.insert(at, 1, "{}[],:\"0#"[rng() % 9]); break;
      case 2: s.erase(at, 1 + rng() % 8); break;
      default: s.resize(at); break;
    }
  }
  return s;
}

// A file as the content build wrote it (built) or as it is authored.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
std::string built(const std::string& name) { return read_file(std::string(TANYORA_BUILT_CONTENT) + "/" + name + ".json"); }
std::string authored(const std::string& name) {
  return read_file(std::string(TANYORA_SOURCE_DIR) + "/content/" + name + ".json");
}

// file: the name the messages give it; shipped: its text; copies: how many damaged copies to try.
void expect_only_content_errors(const char* file, const std::string& shipped,
                                const std::function<void(const std::string&)>& parse, int copies = 300) {
  ASSERT_FALSE(shipped.empty()) << file;
  std::mt19937 rng(20261223);
  int rejected = 0;
  for (int i = 0; i < copies; ++i) {
    std::string bad = damage(shipped, rng);
    try {
      parse(bad);
    } catch (const content::ContentError& e) {
      ++rejected;
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << file << ": a stray " << e.what();
    }
  }
  EXPECT_GT(rejected, copies / 3) << file;  // the damage is real: most copies are refused
}

// The tables the content build wrote, damaged: its last stage reads them back as the game's records
// are compiled from them, and refuses each with the file's name.
TEST(Robustness, DamagedContentFilesAreRefusedWithTheirName) {
  expect_only_content_errors("content/questions.json", built("questions"),
                             [](const std::string& s) { content::parse_questions(s); });
  expect_only_content_errors("content/hints.json", built("hints"),
                             [](const std::string& s) { content::parse_hints(s); });
  expect_only_content_errors("content/bonus.json", built("bonus"),
                             [](const std::string& s) { content::parse_bonus(s); });
  expect_only_content_errors("content/messages.json", built("messages"), [](const std::string& s) {
    content::Tables t;
    content::parse_messages(s, t);
  });
}

// The authored files, damaged: the content build's first stage refuses each with the file's name.
// (It takes the hints and messages as they stand, to the parsers of the test above.) Fewer copies:
// these files are larger.
TEST(Robustness, DamagedAuthoredFilesAreRefusedByTheContentBuild) {
  const char* names[] = {"questions", "hints", "bonus", "messages", "lexicon", "review"};
  std::array<std::string, 6> files;
  for (size_t i = 0; i < files.size(); ++i) files[i] = authored(names[i]);
  for (size_t i : {0, 2, 4, 5}) {
    std::string file = std::string("content/") + names[i] + ".json";
    expect_only_content_errors(file.c_str(), files[i], [&](const std::string& damaged) {
      std::array<std::string_view, 6> f = {files[0], files[1], files[2], files[3], files[4], files[5]};
      f[i] = damaged;
      content::expand::read_authored({f[0], f[1], f[2], f[3], f[4], f[5]});
    }, 60);
  }
}

// The built tables with one value broken: the content build's last stage (content::load, as the
// tool reads back what it built) refuses each, naming the spot; and a game given them as a
// fixture, which is parsed as it is made, refuses to start before its title.
TEST(Robustness, BrokenContentStopsTheGameBeforeItsTitle) {
  using nlohmann::json;
  auto shipped = [](const std::string& file) {  // content/NAME.json, as the build folder holds it
    return json::parse(read_file(std::string(TANYORA_BUILT_CONTENT) + file.substr(file.find('/'))));
  };
  struct Case {
    const char* file;
    std::function<void(json&)> damage;
    const char* message;
  };
  const Case cases[] = {
      {"questions", [](json& j) { j[2]["rows"][1]["variants"][0] = 7; },
       "content/questions.json: level 3: rows[1].variants[0]: expected a string, found number"},
      {"hints", [](json& j) { j[3]["rows"][2].erase("mask"); },
       "content/hints.json: level 4: rows[2].mask: missing"},
      {"bonus", [](json& j) { j[1]["questions"][3]["tiers"][0]["points"] = "40"; },
       "content/bonus.json: level 10: questions[3].tiers[0].points: expected a number, found string"},
      {"messages", [](json& j) { j["list_a"]["2"] = "S999"; },
       "content/messages.json: level 2: list_a[\"2\"]: no entry named \"S999\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::array<std::string, 4> files = {
        shipped("content/questions.json").dump(), shipped("content/hints.json").dump(),
        shipped("content/bonus.json").dump(), shipped("content/messages.json").dump()};
    const char* names[] = {"questions", "hints", "bonus", "messages"};
    for (size_t i = 0; i < files.size(); ++i)
      if (std::string(names[i]) == c.file) {
        json j = json::parse(files[i]);
        c.damage(j);
        files[i] = j.dump();
      }
    try {
      content::load({files[0], files[1], files[2], files[3]});
      ADD_FAILURE() << "the content build took the broken tables";
    } catch (const content::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    content::set_sources_for_test({files[0], files[1], files[2], files[3]});
    try {
      headless::Sim sim;
      ADD_FAILURE() << "the game started on screen " << sim.world().screen();
    } catch (const content::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // The web page's start runs the same check a step ahead of making the game.
    try {
      Game::prepare(1);
      ADD_FAILURE() << "prepare took the broken tables";
    } catch (const content::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    content::reset_tables();
  }
  // The same files undamaged start the game.
  const std::string q = built("questions"), h = built("hints"), b = built("bonus"), m = built("messages");
  content::set_sources_for_test({q, h, b, m});
  EXPECT_NO_THROW(headless::Sim{});
  content::reset_tables();
}

TEST(Robustness, AnyProgressFileStartsOnAPlayableLevel) {
  std::mt19937 rng(7);
  const std::string good = "; notes\n[score]\nhighscore=37\n[other]\nx=1\n";
  for (int i = 0; i < 500; ++i) {
    std::string file = i % 2 ? damage(good, rng) : std::string(rng() % 64, static_cast<char>(rng() % 256));
    double level = sane_level(Ini::parse(file).read_real("score", "highscore", 1));
    EXPECT_TRUE(level >= 1 && level == std::floor(level) && std::isfinite(level)) << file;
  }
}

TEST(Robustness, BrokenScriptLinesAreScriptErrors) {
  const std::vector<std::string> lines = {"frames 3", "tap 180 320", "type NASI", "print state",
                                          "level 5",  "goto rm1",    "submit",    "ad interstitial_clicked",
                                          "online 0"};
  std::mt19937 rng(11);
  headless::Sim sim;
  for (int i = 0; i < 400; ++i) {
    std::string line = damage(lines[rng() % lines.size()], rng);
    try {
      sim.run(line);
    } catch (const headless::ScriptError&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << "'" << line << "': a stray " << e.what();
    }
    if (sim.world().message_open()) sim.run("dismiss");
  }
}

}  // namespace
}  // namespace tanyora
