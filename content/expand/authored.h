#pragma once
// The authored content, as the content build reads it: the lexicon of concepts and the forms
// players type for them, the questions and bonus sets whose rows and tiers name forms and
// concepts, and the review of generated forms that are other words. docs/CONTENT.md describes
// each file; the build (expand.h) turns them into the tables the game loads.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/content.h"

namespace tanyora::content::expand {

inline constexpr const char* kLexiconFile = "content/lexicon.json";
inline constexpr const char* kReviewFile = "content/review.json";

// A thing players name: "NASI GORENG", or with a qualifier that tells two apart, "IKAN#lauk".
struct Concept {
  std::string name;
  std::vector<std::string> forms;    // the ways of writing it; the name (without its qualifier) first
  std::vector<std::string> before;   // words put before a form that say nothing more (BUAH DURIAN)
  std::vector<std::string> after;    // words after a form that only narrow it (MACET PARAH)
  std::vector<std::string> members;  // "@CONCEPT" or a form: things of the kind the concept names
  std::vector<std::string> nots;     // "@CONCEPT" or a form: look like it, are other answers
};

struct Lexicon {
  std::map<std::string, Concept> concepts;
  // Words that stand for one another inside a phrase (TIDAK, GAK, NGGAK, SENG, INDAK): word -> the
  // others of its group. "" in a group: the word may be left out (MASUKKAN KE BERAS, MASUKKAN BERAS).
  std::map<std::string, std::vector<std::string>> words;
};

struct SourceRow {
  std::string text;
  std::vector<std::string> variants;  // forms and "@CONCEPT"s; the display text is always one
  double centre_divisor = kDefaultCentreDivisor;
};

struct SourceQuestion {
  int level = 0;
  std::string question;
  std::vector<SourceRow> rows;
  std::vector<std::string> different;  // known other answers: forms and "@CONCEPT"s
};

struct SourceTier {
  int points = 0;
  std::vector<std::string> variants;
};

struct SourceBonusQuestion {
  std::string text;
  std::vector<SourceTier> tiers;
  std::vector<std::string> different;
};

struct SourceBonusSet {
  int level = 0;
  std::vector<SourceBonusQuestion> questions;
};

// A reviewed pair "FROM>TO": a rule made TO of the authored word FROM and TO is another word.
struct Decision {
  bool keep = false;
  std::string why;
};

struct AuthoredFiles {
  std::string_view questions, hints, bonus, messages, lexicon, review;
};

struct Authored {
  Lexicon lexicon;
  std::vector<SourceQuestion> questions;
  std::vector<SourceBonusSet> bonus;
  std::map<std::string, Decision> review;
  std::string_view hints, messages;  // built as they stand
};

// Reads every authored file; throws ContentError naming file, level (or concept) and field.
Authored read_authored(const AuthoredFiles& files);

// Whether s is upper-case A-Z words with single spaces, 1..4 words.
bool typeable(const std::string& s);

}  // namespace tanyora::content::expand
