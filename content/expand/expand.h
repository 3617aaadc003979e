#pragma once
// The content build: the authored files, the lexicon and the spelling rules made into the tables
// the game loads (the shapes of content/content.h), with every generated form it left out and why.
#include <map>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/expand/authored.h"
#include "content/expand/dictionary.h"

namespace tanyora::content::expand {

// How a form came to a row or tier; a form in two rows of one level stays in the one that came
// by the surest way (a lower rank), or leaves both.
enum Rank { kAuthored = 0, kConcept = 1, kMember = 2, kCombined = 3, kRespelled = 4 };

// A form the build made and then left out of a row or tier.
struct LeftOut {
  std::string file;   // content/questions.json or content/bonus.json
  int level = 0;
  std::string field;  // rows[2], or questions[1].tiers[0]
  std::string form;
  std::string reason;
  std::string message() const;  // file: level N: field: "FORM": reason
};

// Which of a row's (or tier's) authored entries each built form came from: "" is the display
// text, otherwise the entry as written ("PENSIL" or "@ALAT TULIS").
struct Origin {
  std::string file;
  int level = 0;
  std::string field;
  std::vector<std::pair<std::string, std::vector<std::string>>> entries;
};

struct Built {
  Tables tables;
  std::vector<Origin> origins;
  std::vector<LeftOut> left_out;
  // Pairs "FROM>TO" that a rule made and that are other words, with no decision in
  // content/review.json yet, and where each was first made. The build fails on any.
  std::map<std::string, std::string> unreviewed;
  std::vector<std::string> unused_reviews;  // decisions that no form needs any more
  std::size_t forms = 0;                    // forms in the built tables
};

// Throws ContentError, naming file, level and field, for authored content that is broken: a
// concept that does not exist, an authored form in two rows or that is a known other answer.
Built build(const Authored& authored, const Dictionary& dictionary);

// The built tables as the game's files.
std::string questions_json(const std::vector<Question>& questions);
std::string bonus_json(const std::vector<BonusSet>& bonus);
// The left-out forms and the origins, one JSON object a line, for the tests and the review.
std::string left_out_json(const std::vector<LeftOut>& left_out);
std::string origins_json(const std::vector<Origin>& origins);

}  // namespace tanyora::content::expand
