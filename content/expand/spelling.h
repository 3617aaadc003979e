#pragma once
// The ways one word is also written: by speech (HITAM and ITEM), by the letters a sound takes
// (RAMADHAN and RAMADAN), by a region's sounds (KUCING and KUCIANG in Minang) and by a thumb
// that drops a vowel (BRUNG). The content build applies them to every authored form; each rule is
// one line of spelling.cpp, with its examples in the unit tests' table.
#include <string>
#include <string_view>
#include <vector>

namespace tanyora::content::expand {

// Which voice a rule belongs to. A word takes up to two rules of any voices but Slip; a slip is
// one change of the authored word. A form also comes whole in each regional voice.
enum class Voice { Spoken, Letters, Minang, Betawi, Slip };

struct Rule {
  const char* name;
  Voice voice;
  // Every word the rule makes of `word`, one site changed each (an empty list: nothing to change).
  std::vector<std::string> (*apply)(const std::string& word);
  bool phrase_only = false;  // made only inside a phrase of two words or more (KUOTA HBS)
  bool voice_only = false;   // made only when the whole phrase is in its region's voice (BUKO)
};

const std::vector<Rule>& spelling_rules();
const Rule* find_rule(std::string_view name);

// One way of writing a word and the rules that made it, in order ("h-dropped+a-as-e").
struct Respelling {
  std::string word;
  std::string how;
  Voice voice = Voice::Spoken;  // the regional voice of its rules, if any
  bool slip = false;         // made by a slip of typing, not by a way of speaking or spelling
  bool phrase_only = false;  // stands only inside a phrase of two words or more
};

// Every respelling of a word: up to two rules (never of two regions), or one slip.
// Words without a vowel (HP, THR) are abbreviations and stay as they are. Sorted by word.
std::vector<Respelling> respellings(const std::string& word);

// The word with every rule of one regional voice applied wherever it fits, in the table's order
// (TELUR in Minang: TALUA); the word itself where none fits.
std::string in_voice(const std::string& word, Voice voice);

// A form's words, split at its single spaces.
std::vector<std::string> split_words(const std::string& form);

// Form-level: "KUPU KUPU" also as "KUPUKUPU" and the other way round, and a two-word form
// written as one word.
std::vector<std::string> joined_and_split(const std::string& form);

bool is_vowel(char c);
// Two voices a phrase may mix: a region with itself or with the speech and letters of everywhere.
bool voices_mix(Voice a, Voice b);
bool regional(Voice v);

}  // namespace tanyora::content::expand
