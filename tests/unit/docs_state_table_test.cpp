// docs/ARCHITECTURE.md's state table is the code's: every field of the game state, in the order
// `print state` walks them, with its identifier, its C++ name, its type and its role.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "state/game_state.h"

namespace tanyora {
namespace {

struct Row {
  std::string identifier, field, type, role;
  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os) {
  *os << r.identifier << " | " << r.field << " | " << r.type << " | " << r.role;
}

std::vector<std::string> ticked(const std::string& cell) {
  std::vector<std::string> out;
  for (size_t a = cell.find('`'); a != std::string::npos; a = cell.find('`', a)) {
    size_t b = cell.find('`', a + 1);
    if (b == std::string::npos) break;
    out.push_back(cell.substr(a + 1, b - a - 1));
    a = b + 1;
  }
  return out;
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream ss(line.substr(1));
  for (std::string c; std::getline(ss, c, '|');) out.push_back(trim(c));
  return out;
}

// One row per field, in the table's order; a docs row of four identifiers is four fields.
std::vector<Row> documented() {
  std::ifstream in(std::string(TANYORA_SOURCE_DIR) + "/docs/ARCHITECTURE.md");
  std::vector<Row> out;
  bool in_section = false, in_table = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) in_section = line == "## Game state and progress";
    if (!in_section) continue;
    if (line.rfind("| Identifier | Field | Type | Role |", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table || line.rfind("|---", 0) == 0) continue;
    if (line.rfind("| `", 0) != 0) break;  // the table has ended
    auto c = cells(line);
    if (c.size() < 4) {
      ADD_FAILURE() << line;
      continue;
    }
    auto ids = ticked(c[0]), fields = ticked(c[1]), types = ticked(c[2]);
    EXPECT_EQ(ids.size(), fields.size()) << line;
    EXPECT_EQ(types.size(), 1u) << line;
    for (size_t i = 0; i < ids.size() && i < fields.size() && !types.empty(); ++i)
      out.push_back({ids[i], fields[i], types[0], c[3]});
  }
  return out;
}

template <class T>
std::string type_name() {
  if constexpr (std::is_same_v<T, double>) return "double";
  if constexpr (std::is_same_v<T, int>) return "int";
  if constexpr (std::is_same_v<T, bool>) return "bool";
  if constexpr (std::is_same_v<T, std::string>) return "std::string";
  return "an unnamed type";
}

std::vector<Row> in_code() {
  std::vector<Row> out;
  visit_fields(GameState{}, [&](const FieldInfo& info, const auto& value) {
    out.push_back({info.identifier, info.field, type_name<std::decay_t<decltype(value)>>(), info.role});
  });
  return out;
}

TEST(StateTable, TheDocsTableIsTheCodesTable) {
  std::vector<Row> docs = documented(), code = in_code();
  ASSERT_FALSE(docs.empty()) << "no state table in docs/ARCHITECTURE.md";
  EXPECT_EQ(docs.size(), code.size());
  for (size_t i = 0; i < docs.size() && i < code.size(); ++i)
    EXPECT_EQ(docs[i], code[i]) << "field " << i + 1;
}

// Every identifier is printed once, and every field has a name of its own.
TEST(StateTable, NamesAreUnique) {
  std::vector<std::string> printed, fields;
  for_each_field(GameState{}, [&](const char* id, const auto&) { printed.push_back(id); });
  for (const Row& r : in_code()) fields.push_back(r.field);
  for (const auto* list : {&printed, &fields})
    for (size_t i = 0; i < list->size(); ++i)
      for (size_t j = i + 1; j < list->size(); ++j) EXPECT_NE((*list)[i], (*list)[j]);
  EXPECT_EQ(printed.size(), fields.size() - 1);  // soal, once for its two fields
}

}  // namespace
}  // namespace tanyora
