// The Hunspell reader of the content build: a word bare or with its affixes, as Hunspell has it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/content.h"
#include "content/expand/dictionary.h"

namespace tanyora::content::expand {
namespace {

const char* kAff = R"(SET ISO8859-1
FLAG long
NEEDAFFIX A2
# di-, me-
PFX D0 Y 1
PFX D0 0 di .
PFX M0 Y 2
PFX M0 0 mem [b]
PFX M0 0 meng [aiueo]    # before a vowel only
SFX a0 Y 1
SFX a0 0 an .
SFX n0 Y 1
SFX n0 0 nya .
SFX Ka Y 1
SFX Ka 0 an/K1n0 .
PFX K1 Y 1
PFX K1 0 ke .
)";

const char* kDic = R"(6
masuk/D0a0
baca/M0
obrol/M0
tahu/Kan0
besitua/A2
kupu-kupu
)";

TEST(ContentDictionary, WordsBareAndWithTheirAffixes) {
  Dictionary d(kDic, kAff);
  struct Case {
    const char* word;
    bool is_word;
  };
  const Case cases[] = {
      {"MASUK", true},       {"DIMASUK", true},  {"MASUKAN", true},   {"DIMASUKAN", true},  // prefix and suffix
      {"MEMBACA", true},     {"MENGBACA", false},                                      // the prefix's condition
      {"MENGOBROL", true},   {"MEMOBROL", false},  {"OBROLAN", false},              // a flag the stem lacks
      {"KETAHUAN", true},    {"KETAHU", false},                                        // a prefix the suffix allows
      {"TAHUNYA", true},     {"TAHUANNYA", true},                                      // a second suffix
      {"BESITUA", false},                                                              // needs an affix
      {"KUPUKUPU", false},   {"TAU", false},       {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(d.contains(c.word), c.is_word) << c.word;
  EXPECT_EQ(d.stems(), 5u);  // the hyphenated word is none of ours
}

TEST(ContentDictionary, AnAffixFileOfAnotherKindIsRefusedByName) {
  try {
    Dictionary d(kDic, "FLAG UTF-8\nSFX a0 Y 1\nSFX a0 0 an .\n", "x.dic", "x.aff");
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("x.aff"), std::string::npos) << e.what();
  }
}

std::string file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Debian's id_ID, which the content build reads.
TEST(ContentDictionary, DebiansIndonesianDictionary) {
  Dictionary d(file(std::string(TANYORA_HUNSPELL_ID) + ".dic"), file(std::string(TANYORA_HUNSPELL_ID) + ".aff"));
  EXPECT_GT(d.stems(), 20000u);
  for (const char* w : {"TAU", "MASUKAN", "BERES", "DIMASUKKAN", "PERMAINAN", "TELOR", "KAS"}) EXPECT_TRUE(d.contains(w)) << w;
  for (const char* w : {"ITAM", "KUCIANG", "BRUNG", "NASGOR", "SPEDA"}) EXPECT_FALSE(d.contains(w)) << w;
}

}  // namespace
}  // namespace tanyora::content::expand
