// The shipped tables and the lookups the game makes every frame. Levels are whole numbers but
// skor is a double, so a record matches within the game's real-number tolerance.
#include <optional>
#include <string>

#include "content/content.h"
#include "content/testing.h"
#include "engine/embedded.h"
#include "engine/real.h"

namespace tanyora::content {
namespace {

std::string_view embedded_or_throw(std::string_view path) {
  std::string_view bytes = embedded_file(path);
  if (bytes.empty()) throw ContentError(std::string(path) + ": not embedded in this build");
  return bytes;
}

template <class Record>
const Record* find_level(const std::vector<Record>& records, double level) {
  for (const Record& r : records)
    if (real::eq(r.level, level)) return &r;
  return nullptr;
}

const Message* find_message(const std::map<int, std::string>& list, double level) {
  for (const auto& [lv, id] : list) {
    if (!real::eq(lv, level)) continue;
    const auto& entries = tables().entries;
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second;
  }
  return nullptr;
}

}  // namespace

Sources shipped_sources() {
  return Sources{embedded_or_throw("content/questions.json"), embedded_or_throw("content/hints.json"),
                 embedded_or_throw("content/bonus.json"), embedded_or_throw("content/messages.json")};
}

Tables load(const Sources& files) {
  Tables t;
  t.questions = parse_questions(files.questions);
  t.hints = parse_hints(files.hints);
  t.bonus = parse_bonus(files.bonus);
  parse_messages(files.messages, t);
  return t;
}

const Tables* (*detail::fixture_tables)() = nullptr;

const Tables& tables() {
  if (detail::fixture_tables)
    if (const Tables* fixture = detail::fixture_tables()) return *fixture;
  // A throw leaves the static unset, so the next call tries again and reports the same error.
  static const Tables shipped = load(shipped_sources());
  return shipped;
}

const Question* question_record(double level) { return find_level(tables().questions, level); }

const Row* display_row(double level, int row) {
  const Question* q = question_record(level);
  if (!q || row < 1 || row > static_cast<int>(q->rows.size())) return nullptr;
  return &q->rows[static_cast<size_t>(row - 1)];
}

std::optional<std::string> progress_label(double level) {
  const Question* q = question_record(level);
  if (!q || q->level < 1 || q->level > 60) return std::nullopt;
  int k = (q->level - 1) % 5 + 1;
  return std::to_string(k) + "/5";
}

int accepted_row(double level, std::string_view answer) {
  const Question* q = question_record(level);
  if (!q) return 0;
  for (std::size_t r = 0; r < q->rows.size(); ++r)
    for (const std::string& v : q->rows[r].variants)
      if (v == answer) return static_cast<int>(r) + 1;
  return 0;
}

const Hint* hint_of(double level) { return find_level(tables().hints, level); }

const BonusSet* bonus_set(double level) { return find_level(tables().bonus, level); }

std::optional<int> bonus_points(double level, int question, std::string_view answer) {
  const BonusSet* set = bonus_set(level);
  if (!set || question < 1 || question > static_cast<int>(set->questions.size())) return std::nullopt;
  for (const Tier& tier : set->questions[static_cast<size_t>(question - 1)].tiers)
    for (const std::string& v : tier.variants)
      if (v == answer) return tier.points;
  return std::nullopt;
}

const Message* message_a(double level) { return find_message(tables().list_a, level); }

const Message* message_b(double level) { return find_message(tables().list_b, level); }

}  // namespace tanyora::content
