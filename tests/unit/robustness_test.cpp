// Damaged input never crashes the game or escapes as a stray exception: files that are cut,
// garbled or spliced get a ContentError naming the file (or, for the progress file, level 1),
// and broken script lines get a ScriptError. Fixed seeds: every run tries the same inputs.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "content/content.h"
#include "content/testing.h"
#include "engine/embedded.h"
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

void expect_only_content_errors(const char* file, const std::function<void(const std::string&)>& parse) {
  std::string shipped(embedded_file(file));
  ASSERT_FALSE(shipped.empty()) << file;
  std::mt19937 rng(20261223);
  int rejected = 0;
  for (int i = 0; i < 300; ++i) {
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
  EXPECT_GT(rejected, 100) << file;  // the damage is real: most copies are refused
}

TEST(Robustness, DamagedContentFilesAreRefusedWithTheirName) {
  expect_only_content_errors("content/questions.json",
                             [](const std::string& s) { content::parse_questions(s); });
  expect_only_content_errors("content/hints.json", [](const std::string& s) { content::parse_hints(s); });
  expect_only_content_errors("content/bonus.json", [](const std::string& s) { content::parse_bonus(s); });
  expect_only_content_errors("content/messages.json", [](const std::string& s) {
    content::Tables t;
    content::parse_messages(s, t);
  });
}

// The shipped files with one value broken; the game refuses to start on each, naming the spot.
TEST(Robustness, BrokenContentStopsTheGameBeforeItsTitle) {
  using nlohmann::json;
  auto shipped = [](const char* file) { return json::parse(embedded_file(file)); };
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
  content::set_sources_for_test(content::shipped_sources());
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
