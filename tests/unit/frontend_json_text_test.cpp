// The command language's JSON writer against nlohmann::json, whose dump() it replaces: the same
// bytes for the strings and for every print of the whole game; a real number the same value, in
// the same form, its digits the shortest that read back as it (nlohmann's Grisu2 now and then
// writes 17 where fewer do: -7783.1440919999995 for -7783.144092).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "frontend/json_text.h"
#include "platform/headless/sim.h"

namespace tanyora::frontend {
namespace {

std::string real(double v) {
  std::string out;
  json_text::real(out, v);
  return out;
}

std::string string(std::string_view s) {
  std::string out;
  json_text::quoted(out, s);
  return out;
}

TEST(FrontendJsonText, RealsAsNlohmannDumpsThem) {
  const double cases[] = {0.0, -0.0, 1, -1, 0.5, 0.1, 1.0125, 123.456789, 1e-4, 1.5e-4, 1e-5, 1e-6, 0.000123,
                          1e14, 1e15, 1e16, 123456789012345.6, 1e20, 1.7976931348623157e308, 5e-324,
                          std::numeric_limits<double>::infinity(), std::nan(""), 2.0 / 3, 100, 12.5, -0.001};
  for (double v : cases) EXPECT_EQ(real(v), nlohmann::json(v).dump()) << v;
  std::mt19937_64 rng(25);
  int differ = 0;
  for (int i = 0; i < 200000; ++i) {
    // The commander's numbers (rounded to 6 decimals), and doubles of any bits.
    double v = i % 2 ? static_cast<double>(static_cast<long long>(rng() % 20000000000LL) - 10000000000LL) / 1e6
                     : std::bit_cast<double>(rng());
    std::string ours = real(v), theirs = nlohmann::json(v).dump();
    if (ours == theirs) continue;
    ++differ;
    ASSERT_TRUE(std::isfinite(v)) << theirs;
    ASSERT_EQ(nlohmann::json::parse(ours).get<double>(), v) << ours << " for " << theirs;
    ASSERT_LE(ours.size(), theirs.size()) << ours << " for " << theirs;
    ASSERT_EQ(ours.find('e') == std::string::npos, theirs.find('e') == std::string::npos) << ours << " " << theirs;
  }
  EXPECT_LT(differ, 2000) << "of 200000";
  std::printf("reals written otherwise than nlohmann (shorter): %d of 200000\n", differ);
}

TEST(FrontendJsonText, StringsAsNlohmannDumpsThem) {
  for (int c = 1; c < 0x80; ++c) {
    std::string s = "a" + std::string(1, static_cast<char>(c)) + "b";
    EXPECT_EQ(string(s), nlohmann::json(s).dump()) << c;
  }
  for (const std::string& s : std::vector<std::string>{"", "NASI GORENG", "\"Kutipan\"#Nama", "a\\b", "\xc3\xa9t\xc3\xa9", std::string("x\0y", 3)})
    EXPECT_EQ(string(s), nlohmann::json(s).dump()) << s;
}

// Every print of the whole golden game, as nlohmann would write what it reads.
TEST(FrontendJsonText, TheWholeGamesPrintsAreNlohmannsBytes) {
  std::ifstream in(std::string(TANYORA_SOURCE_DIR) + "/tests/golden/whole_game.sim");
  std::string line, out;
  headless::Sim sim;
  int prints = 0;
  for (int n = 0; std::getline(in, line); ++n) {
    sim.cmd().run_line(line, out);
    // And every few lines each kind of print.
    if (n % 40 == 0)
      for (const char* p : {"print state", "print draw", "print instances", "print log"}) sim.cmd().run_line(p, out);
  }
  std::istringstream lines(out);
  while (std::getline(lines, line)) {
    ++prints;
    ASSERT_EQ(line, nlohmann::ordered_json::parse(line).dump());
  }
  EXPECT_GT(prints, 100);
}

}  // namespace
}  // namespace tanyora::frontend
