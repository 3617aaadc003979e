// Malformed content must stop loading with a message that leads straight to the broken spot.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/content.h"

namespace tanyora::content {
namespace {

// Feeds the content parsers literal JSON, good and broken, and checks both the fields they keep
// and the errors they raise. Broken inputs sit in tables of cases that pair a parser with its
// input and the pieces its ContentError message must hold, so one loop serves questions, hints,
// bonus sets and messages. Later tests cover extreme nesting, the exact nesting limit, the file
// name used in messages, and the rule that a failed load changes nothing.
const char* kGoodQuestions = R"([
  {"level": 1, "question": "Makanan favorit?", "rows": [
    {"text": "NASI GORENG", "variants": ["NASI GORENG", "NASGOR"]},
    {"text": "BAKSO", "variants": ["BAKSO", "BASO"]},
    {"text": "SATE", "variants": ["SATE"], "centre_divisor": 1.4},
    {"text": "MIE AYAM", "variants": ["MIE AYAM", "MI AYAM"]}]},
  {"level": 86, "question": "Selesai", "rows": []}
])";

TEST(ContentParse, GoodFixturesKeepEveryField) {
  auto qs = parse_questions(kGoodQuestions);
  ASSERT_EQ(qs.size(), 2u);
  EXPECT_EQ(qs[0].level, 1);
  EXPECT_EQ(qs[0].question, "Makanan favorit?");
  ASSERT_EQ(qs[0].rows.size(), 4u);
  EXPECT_EQ(qs[0].rows[0].variants, (std::vector<std::string>{"NASI GORENG", "NASGOR"}));
  // Row 0 leaves centre_divisor out and gets the default 1.9, while row 2 sets 1.4. Checking both
  // shows that the default does not overwrite a given value.
  EXPECT_DOUBLE_EQ(qs[0].rows[0].centre_divisor, 1.9);
  EXPECT_DOUBLE_EQ(qs[0].rows[2].centre_divisor, 1.4);
  // An empty row list is valid: it is the form of a closing level, which has a text but nothing to
  // guess.
  EXPECT_TRUE(qs[1].rows.empty());

  auto hs = parse_hints(R"([{"level": 3, "rows": [{"mask": "B _ _ S O"}, {"mask": "S _ T _"},
      {"mask": "A _ _", "centre_divisor": 1.4}, {"mask": "M _ E"}]}])");
  ASSERT_EQ(hs.size(), 1u);
  EXPECT_EQ(hs[0].rows[1].mask, "S _ T _");
  EXPECT_DOUBLE_EQ(hs[0].rows[2].centre_divisor, 1.4);

  auto bs = parse_bonus(R"([{"level": 5, "questions": [
      {"text": "1. Sebutkan buah kuning", "tiers": [{"points": 40, "variants": ["PISANG"]},
                                                  {"points": 20, "variants": ["MANGGA", "NANAS"]}]},
      {"text": "2. b", "tiers": []}, {"text": "3. c", "tiers": []}, {"text": "4. d", "tiers": []}]}])");
  ASSERT_EQ(bs.size(), 1u);
  ASSERT_EQ(bs[0].questions[0].tiers.size(), 2u);
  EXPECT_DOUBLE_EQ(bs[0].questions[0].tiers[1].points, 20);
  EXPECT_EQ(bs[0].questions[0].tiers[1].variants[1], "NANAS");

  Tables t;
  // The J delimiter is needed because the text ":)" puts a closing parenthesis right before a
  // quote, which would end a plain raw string there.
  parse_messages(R"J({"entries": {"S1": {"text": "a#b", "offset": 0}, "J5": {"text": ":)", "offset": 60}},
      "list_a": {"2": "S1", "36": "J5"}, "list_b": {"46": "J5"}})J",
                 t);
  // The id is not a field of the JSON entry. The parser copies it from the entry's key, so an
  // entry can be identified once it is separated from the map.
  EXPECT_EQ(t.entries.at("S1").id, "S1");
  EXPECT_DOUBLE_EQ(t.entries.at("J5").offset, 60);
  // The list keys are strings in JSON and become whole numbers in the tables: "36" is found under
  // 36.
  EXPECT_EQ(t.list_a.at(36), "J5");
  EXPECT_EQ(t.list_b.at(46), "J5");
}

// One broken input and what its error must say. The struct is shared by two tests, and the nesting
// test leaves json null because it keeps its inputs in a separate array.
struct Malformed {
  const char* name;
  std::function<void(std::string_view)> parse;
  // Does not own the text. A case built from a std::string points into it through c_str(), so that
  // string must outlive the case table and stay unchanged.
  const char* json;
  std::vector<const char*> expect;  // pieces the message must hold: file, level, field
};

// These wrappers drop the parsers' results and file name argument, which gives the four parsers
// the one signature that Malformed::parse stores.
void questions(std::string_view j) { parse_questions(j); }
void hints(std::string_view j) { parse_hints(j); }
void bonus(std::string_view j) { parse_bonus(j); }
// parse_messages needs tables to write to, so each call gets an empty one that is thrown away, and
// no case sees the entries of another.
void messages(std::string_view j) {
  Tables t;
  parse_messages(j, t);
}

const char* kRow = R"({"text": "A", "variants": ["A"]})";

// Puts the given row third among four, with valid rows around it. The row count is then right, so
// the parser gets as far as the bad row, and the message must name it as rows[2], counted from 0,
// on level 12.
std::string four_rows_with(const std::string& bad_row_3) {
  return std::string(R"([{"level": 12, "question": "Q", "rows": [)") + kRow + "," + kRow + "," + bad_row_3 +
         "," + kRow + "]}]";
}

// An error leads to its spot through the file name, then the level (or the record's index while
// the level is unknown), then the path of the field. A case lists those pieces separately, so
// wording between them may change without breaking the test.
TEST(ContentParse, MalformedInputNamesFileLevelAndField) {
  // The number 7 is the second variant of the third row, so the path to expect is
  // rows[2].variants[1].
  const std::string variant_number = four_rows_with(R"({"text": "A", "variants": ["A", 7]})");
  const std::string missing_text = four_rows_with(R"({"variants": ["A"]})");
  // The misspelt key must be refused. If unknown fields were skipped, the row would quietly take
  // the default divisor instead of the 1.4 that was written.
  const std::string typo = four_rows_with(R"({"text": "A", "variants": ["A"], "centre_divsor": 1.4})");
  const std::string zero_divisor = four_rows_with(R"({"text": "A", "variants": ["A"], "centre_divisor": 0})");
  // This value is positive and fits a double, so a check against zero alone would let it through.
  const std::string tiny_divisor = four_rows_with(R"({"text": "A", "variants": ["A"], "centre_divisor": 1e-300})");
  // Questions take either no rows or four, so three valid rows test the count by itself.
  const std::string three_rows =
      std::string(R"([{"level": 7, "question": "x", "rows": [)") + kRow + "," + kRow + "," + kRow + "]}]";
  // In the first case, byte 14 is the second comma: positions count from 1, and the text up to the
  // digit 1 takes twelve bytes. Where the JSON itself is broken or a number overflows, the
  // expected pieces still include a record or field, so the place must be known even though no
  // finished document exists.
  const Malformed cases[] = {
      {"bad json", questions, R"([{"level": 1,, "question": "x"}])", {"content/questions.json", "byte 14"}},
      {"not an array",
       questions,
       R"({"level": 1})",
       {"content/questions.json", "top level", "expected an array"}},
      {"level missing",
       questions,
       R"([{"question": "x", "rows": []}])",
       {"content/questions.json", "record 0", "level: missing"}},
      {"level not whole",
       questions,
       R"([{"level": 2.5, "question": "x", "rows": []}])",
       {"content/questions.json", "record 0", "level"}},
      {"level twice",
       questions,
       R"([{"level": 4, "question": "x", "rows": []}, {"level": 4, "question": "y", "rows": []}])",
       {"content/questions.json", "level 4", "level: listed twice"}},
      {"question not string",
       questions,
       R"([{"level": 9, "question": 3, "rows": []}])",
       {"content/questions.json", "level 9", "question: expected a string"}},
      {"three rows",
       questions,
       three_rows.c_str(),
       {"content/questions.json", "level 7", "rows: expected 0 or 4 rows"}},
      {"variant not string",
       questions,
       variant_number.c_str(),
       {"content/questions.json", "level 12", "rows[2].variants[1]: expected a string"}},
      {"row text missing",
       questions,
       missing_text.c_str(),
       {"content/questions.json", "level 12", "rows[2].text: missing"}},
      {"unknown field",
       questions,
       typo.c_str(),
       {"content/questions.json", "level 12", "rows[2].centre_divsor: unknown field"}},
      {"divisor zero",
       questions,
       zero_divisor.c_str(),
       {"content/questions.json", "level 12", "rows[2].centre_divisor"}},
      {"hint rows",
       hints,
       R"([{"level": 3, "rows": [{"mask": "A _"}]}])",
       {"content/hints.json", "level 3", "rows: expected 4 rows"}},
      {"hint mask type",
       hints,
       R"([{"level": 8, "rows": [{"mask": "A _"}, {"mask": ["A"]}, {"mask": "A _"}, {"mask": "A _"}]}])",
       {"content/hints.json", "level 8", "rows[1].mask: expected a string"}},
      {"bonus questions",
       bonus,
       R"([{"level": 10, "questions": []}])",
       {"content/bonus.json", "level 10", "questions: expected 4 questions"}},
      {"tier points",
       bonus,
       R"([{"level": 15, "questions": [{"text": "1. a", "tiers": []}, {"text": "2. b", "tiers": [{"points": "40", "variants": ["X"]}]},
          {"text": "3. c", "tiers": []}, {"text": "4. d", "tiers": []}]}])",
       {"content/bonus.json", "level 15", "questions[1].tiers[0].points: expected a number"}},
      // The bonus round adds its points up in whole numbers.
      {"tier points not whole",
       bonus,
       R"([{"level": 15, "questions": [{"text": "1. a", "tiers": [{"points": 40, "variants": ["X"]}, {"points": 12.5, "variants": ["Y"]}]},
          {"text": "2. b", "tiers": []}, {"text": "3. c", "tiers": []}, {"text": "4. d", "tiers": []}]}])",
       {"content/bonus.json", "level 15", "questions[0].tiers[1].points: expected a whole number", "12.5"}},
      {"tier points out of range",
       bonus,
       R"([{"level": 20, "questions": [{"text": "1. a", "tiers": []}, {"text": "2. b", "tiers": []}, {"text": "3. c", "tiers": []},
          {"text": "4. d", "tiers": [{"points": -1e300, "variants": ["X"]}]}]}])",
       {"content/bonus.json", "level 20", "questions[3].tiers[0].points: expected a whole number"}},
      {"tier points far beyond an int",
       bonus,
       R"([{"level": 20, "questions": [{"text": "1. a", "tiers": [{"points": 1e300, "variants": ["X"]}]},
          {"text": "2. b", "tiers": []}, {"text": "3. c", "tiers": []}, {"text": "4. d", "tiers": []}]}])",
       {"content/bonus.json", "level 20", "questions[0].tiers[0].points: expected a whole number", "1e+300"}},
      // A number no double holds stops the JSON parser itself, before any field is read.
      {"level beyond a double",
       questions,
       R"([{"level": 1, "question": "x", "rows": []}, {"level": 1e309, "question": "y", "rows": []}])",
       {"content/questions.json", "record 1", "level", "1e309"}},
      {"points beyond a double",
       bonus,
       R"([{"level": 20, "questions": [{"text": "1. a", "tiers": [{"points": 40, "variants": ["X"]},
          {"points": -1e999, "variants": ["Y"]}]}]}])",
       {"content/bonus.json", "level 20", "questions[0].tiers[1].points", "-1e999"}},
      {"offset beyond a double",
       messages,
       R"({"entries": {"S1": {"text": "x", "offset": 0}, "S3": {"text": "x", "offset": 2e308}}, "list_a": {}, "list_b": {}})",
       {"content/messages.json", "entry S3", "offset", "2e308"}},
      {"bad json inside a row",
       questions,
       R"([{"level": 3, "question": "x", "rows": [{"text": "A", "variants": ["A",, "B"]}]}])",
       {"content/questions.json", "level 3", "rows[0].variants[1]", "not valid JSON at byte"}},
      {"bad json in a list",
       messages,
       R"({"entries": {}, "list_a": {"12": S1}, "list_b": {}})",
       {"content/messages.json", "list_a[\"12\"]", "not valid JSON"}},
      // The centre lies at the screen width divided by the divisor: a tiny one is off any screen.
      {"divisor off the screen",
       questions,
       tiny_divisor.c_str(),
       {"content/questions.json", "level 12", "rows[2].centre_divisor", "1e-300"}},
      {"message offset",
       messages,
       R"({"entries": {"S3": {"text": "x"}}, "list_a": {}, "list_b": {}})",
       {"content/messages.json", "entry S3", "offset: missing"}},
      {"dangling id",
       messages,
       R"({"entries": {"S1": {"text": "x", "offset": 0}}, "list_a": {"12": "S99"}, "list_b": {}})",
       {"content/messages.json", "level 12", "list_a[\"12\"]", "S99"}},
      {"list key",
       messages,
       R"({"entries": {"S1": {"text": "x", "offset": 0}}, "list_a": {}, "list_b": {"x1": "S1"}})",
       {"content/messages.json", "list_b[\"x1\"]", "level number"}},
      {"list missing",
       messages,
       R"({"entries": {}, "list_a": {}})",
       {"content/messages.json", "list_b: missing"}},
  };
  // A ContentError is the sole exception caught here. Another type would leave the loop and fail
  // the test, so a raw error from the JSON library does not pass as a proper refusal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.parse(c.json);
      // Reached when the parser returned normally. ADD_FAILURE records that without leaving the
      // test, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      std::string msg = e.what();
      // Every piece is searched on its own, anywhere in the message, so their order is not
      // checked. A missing piece is printed together with the full message.
      for (const char* piece : c.expect)
        EXPECT_NE(msg.find(piece), std::string::npos) << msg << "\n  lacks: " << piece;
    }
  }
}

// Nesting deep enough to exhaust the stack of anything recursive (the parser's error message once
// dumped the value it refused) is refused like any other malformed file, and a message never
// carries a refused value whole.
TEST(ContentParse, DeeplyNestedFilesAreRefusedWithTheirName) {
  const size_t depth = 100000;
  // The opening half is kept by itself as well, because one case never closes its brackets and
  // must be refused just as cleanly.
  const std::string open(depth, '['), close(depth, ']');
  const std::string deep = open + close;
  // Flat but long: one hundred thousand ones make 200001 bytes at a nesting depth of one. The
  // depth limit cannot refuse it, so this input shows that the type error names an array without
  // printing its contents.
  std::string wide = "[1";
  for (size_t i = 1; i < depth; ++i) wide += ",1";
  wide += "]";
  // Builds {"a":{"a": ... 1 ... }} as deep as the arrays, since nesting through objects must be
  // counted as well as nesting through brackets. The vector holds this single string, used below
  // as objects[0].
  const std::vector<std::string> objects = [&] {
    std::string s;
    for (size_t i = 0; i < depth; ++i) s += R"({"a":)";
    return std::vector<std::string>{s + "1" + std::string(depth, '}')};
  }();
  // The inputs stand in the array below and are matched by position, which is why json is null
  // here. A new case needs its input at the same index, and the loop runs over the length of this
  // array.
  const Malformed cases[] = {
      {"a level that is deeply nested", questions, nullptr, {"content/questions.json"}},
      {"a level that is a long array",
       questions,
       nullptr,
       {"content/questions.json", "record 0", "found array"}},
      {"a deep top level", questions, nullptr, {"content/questions.json"}},
      {"deep and never closed", hints, nullptr, {"content/hints.json"}},
      {"deep objects in a tier", bonus, nullptr, {"content/bonus.json"}},
      {"a deep message entry", messages, nullptr, {"content/messages.json"}},
  };
  // The deep values sit in different places: in a level, as the whole file, inside a tier and in a
  // message entry. The third and fourth inputs are bare brackets with no record around them.
  const std::string inputs[] = {
      R"([{"level": )" + deep + R"(, "question": "x", "rows": []}])",
      R"([{"level": )" + wide + R"(, "question": "x", "rows": []}])",
      deep,
      open,
      R"([{"level": 5, "questions": [{"text": "1", "tiers": [)" + objects[0] + "]}]}]",
      R"({"entries": {"S1": )" + deep + R"(}, "list_a": {}, "list_b": {}})",
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    try {
      cases[i].parse(inputs[i]);
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      std::string msg = e.what();
      // With inputs of 100000 bytes and more, a message under 300 characters cannot be carrying
      // the refused value. The failure output is cut to the same length so that a break here does
      // not flood the log.
      EXPECT_LT(msg.size(), 300u) << msg.substr(0, 300);
      for (const char* piece : cases[i].expect)
        EXPECT_NE(msg.find(piece), std::string::npos) << msg << "\n  lacks: " << piece;
    }
  }
}

// The limit is exact, and brackets inside strings are text, not nesting.
TEST(ContentParse, NestingLimitIsThirtyTwoAndStringsDoNotCount) {
  // Gives n opening brackets followed by n closing ones: nested(2) is [[]].
  auto nested = [](size_t n) { return std::string(n, '[') + std::string(n, ']'); };
  // None of these texts is a valid hints file, so every one must be refused. The flag says whether
  // the reason has to be depth: nested(32) passes the depth check and then fails because its
  // record is an array and not an object.
  const struct {
    const char* name;
    std::string text;
    bool too_deep;
  } cases[] = {
      {"32 deep", nested(32), false},
      {"33 deep", nested(33), true},
      {"brackets in a string", R"([{"text": ")" + std::string(100, '[') + R"("}])", false},
      {"an escaped quote keeps the string open", R"(["\")" + std::string(40, '{') + R"("])", false},
  };
  for (const auto& c : cases) {
    // In the third case a scan that counted brackets inside strings would see over a hundred
    // levels. In the fourth, one that took the escaped quote for the end of the string would count
    // forty braces. Both must fail for another reason.
    SCOPED_TRACE(c.name);
    try {
      parse_hints(c.text, "content/hints.json");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      std::string msg = e.what();
      // Compares in both directions: the depth message must appear for 33 levels and must be
      // absent for 32 and for the two string cases.
      EXPECT_EQ(msg.find("nested more than 32 deep") != std::string::npos, c.too_deep) << msg;
    }
  }
}

// Compares the whole message, so it also fixes the layout of an error: file, then place, then what
// was expected and found. The made-up path shows that the name is taken from the argument and is
// not built into the parser.
TEST(ContentParse, FileNameComesFromTheCaller) {
  try {
    parse_hints("[1]", "fixtures/mine.json");
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), "fixtures/mine.json: record 0: expected an object, found number");
  }
}

// The second file has a sound entry J1, but its list names J2, which does not exist. That shows up
// only when the lists are checked against the entries, so a parser that stored the entries first
// would already have changed the tables when it threw.
TEST(ContentParse, BadMessagesFileLeavesTablesUntouched) {
  Tables t;
  parse_messages(
      R"J({"entries": {"J5": {"text": ":)", "offset": 60}}, "list_a": {"36": "J5"}, "list_b": {}})J", t);
  EXPECT_THROW(
      parse_messages(
          R"({"entries": {"J1": {"text": "x", "offset": 60}}, "list_a": {"3": "J2"}, "list_b": {}})", t),
      ContentError);
  // Both the entry and its list key from the first load must survive, which means the new content
  // is put in place only after the whole file has passed.
  EXPECT_EQ(t.entries.count("J5"), 1u);
  EXPECT_EQ(t.list_a.at(36), "J5");
}

}  // namespace
}  // namespace tanyora::content
