// The spelling rules of the content build: each rule with its examples, and how they combine.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/expand/spelling.h"

namespace tanyora::content::expand {
namespace {

struct Example {
  const char* rule;
  const char* word;
  std::vector<std::string> makes;  // among what the rule makes of the word
  std::vector<std::string> never;  // never made: where the rule must not reach
};

// Every rule of spelling.cpp, with words it changes and words it leaves alone.
const Example kExamples[] = {
    {"h-dropped-first", "HITAM", {"ITAM"}, {}},
    {"h-dropped-first", "HUJAN", {"UJAN"}, {}},
    {"h-dropped-first", "HP", {}, {"P"}},
    {"h-dropped-inside", "TAHU", {"TAU"}, {}},
    {"h-dropped-inside", "LIHAT", {"LIAT"}, {}},
    {"h-dropped-inside", "MAHAL", {}, {"MAAL"}},  // two like vowels run together
    {"h-dropped-last", "TEH", {"TE"}, {}},
    {"h-dropped-last", "RUMAH", {"RUMA"}, {}},
    {"a-as-e-last", "MALAM", {"MALEM"}, {}},
    {"a-as-e-last", "CEPAT", {"CEPET"}, {}},
    {"a-as-e-last", "TIKAR", {"TIKER"}, {}},
    {"a-as-e-last", "JALAN", {}, {"JALEN"}},  // not before N
    {"a-as-e-last", "KELUAR", {}, {"KELUER"}},  // not after a vowel
    {"u-as-o-last", "TELUR", {"TELOR"}, {}},
    {"u-as-o-last", "KANGKUNG", {"KANGKONG"}, {}},
    {"u-as-o-last", "BUS", {}, {"BOS"}},  // one syllable
    {"i-as-e-last", "KUCING", {"KUCENG"}, {}},
    {"i-as-e-last", "SENIN", {"SENEN"}, {}},
    {"i-as-e-last", "MAIN", {}, {"MAEN"}},
    {"ai-as-e", "PAKAI", {"PAKE"}, {}},
    {"ai-as-e", "SAMPAI", {"SAMPE"}, {}},
    {"au-as-o", "KALAU", {"KALO"}, {}},
    {"au-as-o", "HIJAU", {"HIJO"}, {}},
    {"kan-as-in", "BERSIHKAN", {"BERSIHIN"}, {}},
    {"kan-as-in", "MASUKKAN", {"MASUKIN"}, {}},
    {"kan-as-in", "NYALAKAN", {"NYALAIN"}, {}},
    {"me-as-spoken", "MENGOBROL", {"NGOBROL"}, {}},
    {"me-as-spoken", "MENYANYI", {"NYANYI"}, {}},
    {"me-as-spoken", "MENONTON", {"NONTON"}, {}},
    {"me-as-spoken", "MENCUCI", {"CUCI"}, {}},
    {"me-as-spoken", "MEMBACA", {"BACA"}, {}},
    {"me-as-spoken", "MEREBUS", {"REBUS"}, {}},
    {"me-as-spoken", "MERPATI", {}, {"RPATI"}},
    {"spoken-as-me", "NGOBROL", {"MENGOBROL"}, {}},
    {"spoken-as-me", "NYANYI", {"MENYANYI"}, {}},
    {"ber-as-be", "BERBUKA", {"BEBUKA"}, {}},
    {"ber-as-be", "BERAS", {}, {"BEAS"}},
    {"e-dropped", "KERETA", {"KRETA"}, {}},
    {"e-dropped", "BERAS", {"BRAS"}, {}},
    {"e-dropped", "BATERAI", {"BATRAI"}, {}},
    {"e-dropped", "SEPEDA", {"SPEDA"}, {}},
    {"e-dropped", "TEMPAT", {}, {"TMPAT"}},
    {"doubled-as-single", "CAPPUCCINO", {"CAPUCCINO", "CAPPUCINO"}, {}},
    {"doubled-as-single", "SUNNAH", {"SUNAH"}, {}},
    {"dh-as-d", "RAMADHAN", {"RAMADAN"}, {}},
    {"dz-as-z", "ADZAN", {"AZAN"}, {}},
    {"sy-as-s", "SYUKUR", {"SUKUR"}, {}},
    {"kh-as-k", "AKHIR", {"AKIR"}, {}},
    {"kh-as-h", "AKHIR", {"AHIR"}, {}},
    {"th-as-t", "GETHUK", {"GETUK"}, {}},
    {"gh-as-g", "MAGHRIB", {"MAGRIB"}, {}},
    {"sh-as-s", "SHOLAT", {"SOLAT"}, {}},
    {"ph-as-f", "PHOTO", {"FOTO"}, {}},
    {"q-as-k", "QURAN", {"KURAN"}, {}},
    {"f-as-p", "FOTO", {"POTO"}, {}},
    {"v-as-f", "VIDEO", {"FIDEO"}, {}},
    {"v-as-p", "VOLI", {"POLI"}, {}},
    {"z-as-j", "ZAMAN", {"JAMAN"}, {}},
    {"z-as-j", "IZIN", {"IJIN"}, {}},
    {"oe-as-u", "SOEKARNO", {"SUKARNO"}, {}},
    {"dj-as-j", "DJAMU", {"JAMU"}, {}},
    {"tj-as-c", "TJABE", {"CABE"}, {}},
    {"x-as-ks", "TAXI", {"TAKSI"}, {}},
    {"ck-as-k", "SNACK", {"SNAK"}, {}},
    {"a-as-e-open", "APA", {"APE"}, {}},
    {"a-as-e-open", "SAMA", {"SAME"}, {}},
    {"a-as-e-open", "DOA", {}, {"DOE"}},
    {"e-as-a-inner", "KELAPA", {"KALAPA"}, {}},
    {"e-as-a-inner", "TELUR", {}, {"TALUR"}},  // a word of two syllables takes it whole: TALUA
    {"ber-as-ba", "BERDOA", {"BADOA"}, {}},
    {"ing-as-iang", "KUCING", {"KUCIANG"}, {}},
    {"ing-as-iang", "GUNTING", {"GUNTIANG"}, {}},
    {"ung-as-uang", "BURUNG", {"BURUANG"}, {}},
    {"ur-as-ua", "TIDUR", {"TIDUA"}, {}},
    {"ir-as-ia", "AIR", {"AIA"}, {}},
    {"at-as-ek", "KETUPAT", {"KETUPEK"}, {}},
    {"ut-as-uik", "RAMBUT", {"RAMBUIK"}, {}},
    {"it-as-ik", "SAKIT", {"SAKIK"}, {}},
    {"as-as-eh", "PANAS", {"PANEH"}, {}},
    {"us-as-uih", "BAGUS", {"BAGUIH"}, {}},
    {"is-as-ih", "MANIS", {"MANIH"}, {}},
    {"ar-as-a", "PASAR", {"PASA"}, {}},
    {"uh-as-uah", "JATUH", {"JATUAH"}, {}},
    {"ih-as-iah", "PUTIH", {"PUTIAH"}, {}},
    {"ik-as-iak", "ADIK", {"ADIAK"}, {}},
    {"uk-as-uak", "MASUK", {"MASUAK"}, {}},
    {"a-as-o-open", "BACA", {"BACO"}, {}},
    {"a-as-o-open", "BUKA", {"BUKO"}, {}},
    {"vowel-dropped", "BURUNG", {"BRUNG", "BURNG"}, {"URUNG", "BURUN"}},  // never the first or last letter
    {"vowel-dropped", "NASI", {"NSI"}, {}},
    {"vowel-dropped", "TEH", {}, {"TH"}},
    {"key-beside", "ANJING", {"ANJIMG", "ANJIBG"}, {"SNJING"}},  // never the first letter
    {"key-beside", "GARPU", {"GARPI", "GARPY"}, {}},
    {"key-beside", "BUS", {}, {"BYS"}},
    {"consonant-dropped", "KANGKUNG", {"KANGKUG", "KAGKUNG"}, {"ANGKUNG", "KANGKUN"}},  // never the first or last
    {"consonant-dropped", "BURUNG", {"BURUG"}, {"BUUNG"}},  // only beside another consonant
    {"last-dropped", "UDUK", {"UDU"}, {}},
    {"last-dropped", "NYANYI", {"NYANY"}, {}},
    {"last-dropped", "BUS", {}, {"BU"}},  // too short to lose a letter
    {"last-doubled", "TAHU", {"TAHUU"}, {}},
    {"last-doubled", "GIGI", {"GIGII"}, {}},
};

TEST(ContentSpelling, EachRuleMakesItsExamples) {
  for (const Example& e : kExamples) {
    SCOPED_TRACE(std::string(e.rule) + " " + e.word);
    const Rule* r = find_rule(e.rule);
    ASSERT_NE(r, nullptr) << "no rule " << e.rule;
    std::vector<std::string> made = r->apply(e.word);
    for (const auto& m : e.makes) EXPECT_TRUE(std::count(made.begin(), made.end(), m)) << "does not make " << m;
    for (const auto& n : e.never) EXPECT_FALSE(std::count(made.begin(), made.end(), n)) << "makes " << n;
  }
}

TEST(ContentSpelling, EveryRuleHasExamples) {
  std::set<std::string> named;
  for (const Example& e : kExamples) named.insert(e.rule);
  for (const Rule& r : spelling_rules()) EXPECT_TRUE(named.count(r.name)) << r.name << " has no example";
}

bool makes(const std::string& word, const std::string& respelt) {
  for (const Respelling& r : respellings(word))
    if (r.word == respelt) return true;
  return false;
}

TEST(ContentSpelling, AWordTakesTwoRulesOfOneVoiceOrOneSlip) {
  EXPECT_TRUE(makes("HITAM", "ITEM"));         // H dropped, A as E
  EXPECT_TRUE(makes("HANGAT", "ANGET"));
  EXPECT_TRUE(makes("CAPPUCCINO", "CAPUCINO"));  // the same rule at two places
  EXPECT_TRUE(makes("TELUR", "TALUA"));          // two Minang sounds
  EXPECT_TRUE(makes("MENGERJAKAN", "NGERJAIN"));
  EXPECT_FALSE(makes("TELUR", "TALOR"));        // Minang and Jakarta in one word
  EXPECT_FALSE(makes("BURUNG", "BRNG"));        // two slips
  EXPECT_FALSE(makes("BURUNG", "BRONG"));       // a slip and a way of speaking
  EXPECT_TRUE(respellings("HP").empty());        // no vowel: an abbreviation, as it stands
  EXPECT_TRUE(respellings("THR").empty());
  for (const Respelling& r : respellings("NASI")) {
    const Rule* rule = find_rule(r.how);  // a slip is one rule; two rules are named with a +
    EXPECT_EQ(r.slip, rule && rule->voice == Voice::Slip) << r.word;
  }
}

TEST(ContentSpelling, AWordInARegionsVoice) {
  EXPECT_EQ(in_voice("TELUR", Voice::Minang), "TALUA");
  EXPECT_EQ(in_voice("KETUPAT", Voice::Minang), "KATUPEK");
  EXPECT_EQ(in_voice("AIR", Voice::Minang), "AIA");
  EXPECT_EQ(in_voice("HABIS", Voice::Minang), "HABIH");  // one ending a word: never HABIAH
  EXPECT_EQ(in_voice("APA", Voice::Betawi), "APE");
  EXPECT_EQ(in_voice("HP", Voice::Minang), "HP");
}

TEST(ContentSpelling, DoubledWordsJoinedAndSplit) {
  using V = std::vector<std::string>;
  EXPECT_EQ(joined_and_split("KUPU KUPU"), (V{"KUPUKUPU"}));
  EXPECT_EQ(joined_and_split("KUPUKUPU"), (V{"KUPU KUPU"}));
  EXPECT_EQ(joined_and_split("SEMBUNYI SEMBUNYIAN"), (V{"SEMBUNYISEMBUNYIAN"}));
  EXPECT_EQ(joined_and_split("ES TEH"), (V{"ESTEH"}));
  EXPECT_EQ(joined_and_split("KUE ULANG TAHUN"), V{});
}

}  // namespace
}  // namespace tanyora::content::expand
