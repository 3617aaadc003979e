#include "content/testing.h"

#include <array>
#include <utility>

namespace tanyora::content {
namespace {

// Tables, or the text of files that tables() parses when it is next called.
struct Fixture {
  std::optional<Tables> tables;
  std::optional<std::array<std::string, 4>> files;  // questions, hints, bonus, messages
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// A throw leaves the tables unset, so the next call parses again and reports the same error.
const Tables* current_fixture() {
  Fixture& f = fixture();
  if (!f.tables && f.files) {
    const auto& s = *f.files;
    f.tables = load(Sources{s[0], s[1], s[2], s[3]});
  }
  return f.tables ? &*f.tables : nullptr;
}

}  // namespace

void set_tables_for_test(Tables t) {
  fixture().files.reset();
  fixture().tables = std::move(t);
  detail::fixture_tables = current_fixture;
}

void set_sources_for_test(const Sources& files) {
  fixture().tables.reset();
  fixture().files = std::array<std::string, 4>{std::string(files.questions), std::string(files.hints),
                                               std::string(files.bonus), std::string(files.messages)};
  detail::fixture_tables = current_fixture;
}

void reset_tables() {
  fixture() = Fixture{};
  detail::fixture_tables = nullptr;
}

std::optional<std::string> question_of(double level) {
  const Question* q = question_record(level);
  if (!q) return std::nullopt;
  return q->question;
}

}  // namespace tanyora::content
