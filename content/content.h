#pragma once
// The four content tables of the game: poll questions, hint masks, bonus sets and messages.
// The content build writes them as JSON and compiles them into the binary as constant records
// (content/compiled.h), which the game's lookups read in place. The tables below, with owned
// strings, are the tools' and tests' form: the parsers (content/parse.cpp, in no player's build)
// make them of the JSON and reject malformed files with a message that names the file, the level
// and the field. The stricter rules of docs/CONTENT.md (extent, counts, bounds) are
// content/check.h's, for the tests and the content tool.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/compiled.h"

namespace tanyora::content {

// Message names file, level and field: "content/questions.json: level 12: rows[2].variants[1]: ..."
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr double kDefaultCentreDivisor = 1.9;

struct Row {
  std::string text;                               // shown when the row is uncovered
  std::vector<std::string> variants;              // tried in order by the answer check
  double centre_divisor = kDefaultCentreDivisor;  // text centred at screen width / this

  bool operator==(const Row&) const = default;
};

struct Question {
  int level;
  std::string question;
  std::vector<Row> rows;  // empty (closing level) or exactly four

  bool operator==(const Question&) const = default;
};

struct HintRow {
  std::string mask;
  double centre_divisor = kDefaultCentreDivisor;

  bool operator==(const HintRow&) const = default;
};

struct Hint {
  int level;
  std::vector<HintRow> rows;  // exactly four

  bool operator==(const Hint&) const = default;
};

// The most points a tier may carry, either way: four of them must add up in an int.
inline constexpr int kMostPoints = 1000000;

struct Tier {
  int points;  // a whole number: the parser takes no other
  std::vector<std::string> variants;

  bool operator==(const Tier&) const = default;
};

struct BonusQuestion {
  std::string text;
  std::vector<Tier> tiers;  // falling points, tried in order

  bool operator==(const BonusQuestion&) const = default;
};

struct BonusSet {
  int level;
  std::vector<BonusQuestion> questions;  // exactly four, in the order they are asked

  bool operator==(const BonusSet&) const = default;
};

struct Message {
  std::string id;
  std::string text;  // '#' is a line break
  double offset;     // pixels below the panel's position

  bool operator==(const Message&) const = default;
};

struct Tables {
  std::vector<Question> questions;
  std::vector<Hint> hints;
  std::vector<BonusSet> bonus;
  std::map<std::string, Message> entries;
  std::map<int, std::string> list_a, list_b;  // level -> entry id

  bool operator==(const Tables&) const = default;
};

// Parsers (content/parse.cpp: the content build's and the tests', in no player's build): reject
// bad JSON (with its byte position), wrong types, missing fields, duplicate levels, row/question
// counts the game cannot index and points that are no whole number (within kMostPoints). They
// throw ContentError.
std::vector<Question> parse_questions(std::string_view json,
                                      std::string_view file = "content/questions.json");
std::vector<Hint> parse_hints(std::string_view json, std::string_view file = "content/hints.json");
std::vector<BonusSet> parse_bonus(std::string_view json, std::string_view file = "content/bonus.json");
void parse_messages(std::string_view json, Tables& into, std::string_view file = "content/messages.json");

// The text of the four files.
struct Sources {
  std::string_view questions, hints, bonus, messages;
};
// All four tables from their files; throws ContentError naming file, level and field.
Tables load(const Sources& files);
// The compiled records as tables (content/decode.cpp, for the tools and tests): a row's forms in
// the compiled order (sorted), a tier's first form first.
Tables decode(const Compiled& compiled);
// The shipped tables decoded, or the tests' fixture (content/testing.h); throws what the
// fixture's files throw.
const Tables& tables();

// The records the game reads: the compiled ones, or the tests' fixture compiled (whose files are
// parsed here, so a broken fixture throws ContentError as the content build would). Game calls it
// when it is made.
const Compiled& records();

// Lookups keyed by the level number skor; a level matches when |level - skor| < 0.00001.
const QuestionRecord* question_record(double level);  // nullptr when the level has no record
const RowRecord* display_row(double level, int row);  // row 1..4; nullptr when the level has no rows
// "k/5", k the position in the group of five, for the levels up to 60 that have a question record:
// 1..59 (the bonus levels have none).
std::optional<std::string> progress_label(double level);
// Row 1..4 whose variants hold the answer exactly (rows tried in order), 0 when none does.
int accepted_row(double level, std::string_view answer);
const HintRecord* hint_of(double level);
const BonusRecord* bonus_set(double level);
// Points of the first tier of question 1..4 of the level's set that holds the answer exactly.
std::optional<int> bonus_points(double level, int question, std::string_view answer);
const MessageRecord* message_a(double level);
const MessageRecord* message_b(double level);

}  // namespace tanyora::content
