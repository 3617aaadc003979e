#include "content/testing.h"

#include <array>
#include <memory>
#include <utility>

#include "content/compile.h"

namespace tanyora::content {
namespace {

// Tables compiled in memory, or the text of files that are parsed when the tables are next asked for.
struct Fixture {
  std::unique_ptr<CompiledTables> compiled;
  std::optional<std::array<std::string, 4>> files;  // questions, hints, bonus, messages
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// A throw leaves the tables unset, so the next call parses again and reports the same error.
CompiledTables* current() {
  Fixture& f = fixture();
  if (!f.compiled && f.files) {
    const auto& s = *f.files;
    f.compiled = compile_in_memory(load(Sources{s[0], s[1], s[2], s[3]}));
  }
  return f.compiled.get();
}

const Compiled* current_records() {
  CompiledTables* c = current();
  return c ? &c->records : nullptr;
}

const Tables* current_tables() {
  CompiledTables* c = current();
  return c ? &c->tables : nullptr;
}

void install() {
  detail::fixture_records = current_records;
  detail::fixture_tables = current_tables;
}

}  // namespace

void set_tables_for_test(Tables t) {
  fixture().files.reset();
  fixture().compiled = compile_in_memory(std::move(t));
  install();
}

void set_sources_for_test(const Sources& files) {
  fixture().compiled.reset();
  fixture().files = std::array<std::string, 4>{std::string(files.questions), std::string(files.hints),
                                               std::string(files.bonus), std::string(files.messages)};
  install();
}

void reset_tables() {
  fixture() = Fixture{};
  detail::fixture_records = nullptr;
  detail::fixture_tables = nullptr;
}

std::optional<std::string> question_of(double level) {
  const QuestionRecord* q = question_record(level);
  if (!q) return std::nullopt;
  return std::string(q->question);
}

}  // namespace tanyora::content
