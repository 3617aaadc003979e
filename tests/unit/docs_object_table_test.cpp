// docs/ARCHITECTURE.md's object table says what the registry holds: every object type of the game,
// its identifier, its class and the file it lives in, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/registry.h"

namespace tanyora {
namespace {

struct Row {
  std::string cls, file;
};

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

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream ss(line.substr(1));
  for (std::string c; std::getline(ss, c, '|');) out.push_back(c);
  return out;
}

// identifier -> class and file, from the table under "## Object types".
std::map<std::string, Row> documented() {
  std::ifstream in(std::string(TANYORA_SOURCE_DIR) + "/docs/ARCHITECTURE.md");
  std::map<std::string, Row> out;
  bool in_section = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) in_section = line == "## Object types";
    if (!in_section || line.rfind("| `", 0) != 0) continue;
    auto c = cells(line);
    if (c.size() < 4) continue;
    auto ids = ticked(c[0]), classes = ticked(c[1]), files = ticked(c[2]);
    EXPECT_EQ(ids.size(), classes.size()) << line;
    EXPECT_EQ(files.size(), 1u) << line;
    for (size_t i = 0; i < ids.size() && i < classes.size() && !files.empty(); ++i)
      out[ids[i]] = {classes[i], files[0]};
  }
  return out;
}

std::string repo_relative(const std::string& file) {
  std::string root = std::string(TANYORA_SOURCE_DIR) + "/";
  return file.rfind(root, 0) == 0 ? file.substr(root.size()) : file;
}

TEST(ObjectTable, ListsEveryRegisteredTypeWithItsClassAndFile) {
  std::map<std::string, Row> table = documented();
  ASSERT_FALSE(table.empty()) << "no object table in docs/ARCHITECTURE.md";
  size_t game_types = 0;
  for (const ObjectType* type : object_types()) {
    const ObjectType& t = *type;
    std::string file = repo_relative(t.file);
    if (file.rfind("tests/", 0) == 0) continue;  // the tests' own probes
    ++game_types;
    auto it = table.find(t.identifier);
    if (it == table.end()) {
      ADD_FAILURE() << t.identifier << " (" << t.class_name << ", " << file << ") is not in the table";
      continue;
    }
    EXPECT_EQ(it->second.cls, t.class_name) << t.identifier;
    EXPECT_EQ(it->second.file, file) << t.identifier;
    // The identifier is the game's; the class says what it is.
    EXPECT_NE(t.class_name, t.identifier);
  }
  EXPECT_EQ(table.size(), game_types) << "the table lists a type that is not registered";
}

// Each type's file is named from the source root, never by the folder the build was made from,
// which would make the core differ with the folder it was built in.
TEST(ObjectTable, NamesEachFileFromTheSourceRoot) {
  for (const ObjectType* t : object_types()) {
    ASSERT_FALSE(t->file.empty()) << t->identifier;
    EXPECT_NE(t->file.front(), '/') << t->identifier << ": " << t->file;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(TANYORA_SOURCE_DIR) + "/" + t->file))
        << t->identifier << ": " << t->file;
  }
}

}  // namespace
}  // namespace tanyora
