#pragma once
// The four content tables of the game: poll questions, hint masks, bonus sets and messages.
// They ship as JSON embedded in the binary; the parsers reject malformed files with a message
// that names the file, the level and the field. The stricter rules of docs/CONTENT.md (extent,
// counts, bounds) are content/check.h's, for the tests and the content tool.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
};

struct Question {
  int level;
  std::string question;
  std::vector<Row> rows;  // empty (closing level) or exactly four
};

struct HintRow {
  std::string mask;
  double centre_divisor = kDefaultCentreDivisor;
};

struct Hint {
  int level;
  std::vector<HintRow> rows;  // exactly four
};

// The most points a tier may carry, either way: four of them must add up in an int.
inline constexpr int kMostPoints = 1000000;

struct Tier {
  int points;  // a whole number: the parser takes no other
  std::vector<std::string> variants;
};

struct BonusQuestion {
  std::string text;
  std::vector<Tier> tiers;  // falling points, tried in order
};

struct BonusSet {
  int level;
  std::vector<BonusQuestion> questions;  // exactly four, in the order they are asked
};

struct Message {
  std::string id;
  std::string text;  // '#' is a line break
  double offset;     // pixels below the panel's position
};

struct Tables {
  std::vector<Question> questions;
  std::vector<Hint> hints;
  std::vector<BonusSet> bonus;
  std::map<std::string, Message> entries;
  std::map<int, std::string> list_a, list_b;  // level -> entry id
};

// Parsers: reject bad JSON (with its byte position), wrong types, missing fields, duplicate
// levels, row/question counts the game cannot index and points that are no whole number (within
// kMostPoints). They throw ContentError.
std::vector<Question> parse_questions(std::string_view json,
                                      std::string_view file = "content/questions.json");
std::vector<Hint> parse_hints(std::string_view json, std::string_view file = "content/hints.json");
std::vector<BonusSet> parse_bonus(std::string_view json, std::string_view file = "content/bonus.json");
void parse_messages(std::string_view json, Tables& into, std::string_view file = "content/messages.json");

// The text of the four files.
struct Sources {
  std::string_view questions, hints, bonus, messages;
};
// The files embedded in this build (throws ContentError for one that is not).
Sources shipped_sources();
// All four tables from their files; throws ContentError naming file, level and field.
Tables load(const Sources& files);

// The shipped tables, parsed from the embedded files on first use (throws ContentError). Game
// calls it when it is made, so broken content stops every front end before the title shows.
// (The tests swap in fixtures through content/testing.h.)
const Tables& tables();

// Lookups keyed by the level number skor; a level matches when |level - skor| < 0.00001.
const Question* question_record(double level);  // nullptr when the level has no record
const Row* display_row(double level, int row);  // row 1..4; nullptr when the level has no rows
// "k/5", k the position in the group of five, for the levels up to 60 that have a question record:
// 1..59 (the bonus levels have none).
std::optional<std::string> progress_label(double level);
// Row 1..4 whose variants hold the answer exactly (rows tried in order), 0 when none does.
int accepted_row(double level, std::string_view answer);
const Hint* hint_of(double level);
const BonusSet* bonus_set(double level);
// Points of the first tier of question 1..4 of the level's set that holds the answer exactly.
std::optional<int> bonus_points(double level, int question, std::string_view answer);
const Message* message_a(double level);
const Message* message_b(double level);

}  // namespace tanyora::content
