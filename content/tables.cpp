// The lookups the game makes every frame, over the compiled records. Levels are whole numbers but
// skor is a double, so a record matches within the game's real-number tolerance.
#include <optional>
#include <string>

#include "content/blob.h"
#include "content/content.h"
#include "content/testing.h"
#include "engine/real.h"

namespace tanyora::content {
namespace {

template <class Record>
const Record* find_level(std::span<const Record> records, double level) {
  for (const Record& r : records)
    if (real::eq(r.level, level)) return &r;
  return nullptr;
}

const MessageRecord* find_message(std::span<const ListEntry> list, double level) {
  for (const ListEntry& e : list)
    if (real::eq(e.level, level)) return e.entry;
  return nullptr;
}

}  // namespace

bool VariantList::contains(std::string_view answer) const {
  // m: how much of the answer the form last read shares. A form that shares less with the one
  // before it sorts after the answer, and so does every form after it; one that shares more
  // sorts before it, as the last did.
  std::size_t m = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t shared = detail::read_shared(bytes, at);
    std::string_view tail = detail::read_rest(bytes, at);
    if (shared < m) return false;
    if (shared > m) continue;
    std::size_t k = 0;
    while (k < tail.size() && m + k < answer.size() && tail[k] == answer[m + k]) ++k;
    if (k == tail.size() && m + k == answer.size()) return true;
    if (k < tail.size() &&
        (m + k == answer.size() || static_cast<unsigned char>(tail[k]) > static_cast<unsigned char>(answer[m + k])))
      return false;
    m += k;
  }
  return false;
}

const Compiled* (*detail::fixture_records)() = nullptr;

namespace {
std::unique_ptr<BlobRecords>& loaded() {
  static std::unique_ptr<BlobRecords> records;
  return records;
}
}  // namespace

void set_content(std::span<const unsigned char> blob) { loaded() = read_blob(blob); }

const Compiled& shipped_compiled() {
  static const Compiled none{};
  if (!loaded())
    if (std::span<const unsigned char> builtin = builtin_content(); !builtin.empty()) set_content(builtin);
  return loaded() ? loaded()->records : none;
}

bool content_ready() {
  return (detail::fixture_records && detail::fixture_records()) || loaded() || !builtin_content().empty();
}

const Compiled& records() {
  if (detail::fixture_records)
    if (const Compiled* fixture = detail::fixture_records()) return *fixture;
  return shipped_compiled();
}

const QuestionRecord* question_record(double level) { return find_level(records().questions, level); }

const RowRecord* display_row(double level, int row) {
  const QuestionRecord* q = question_record(level);
  if (!q || row < 1 || row > static_cast<int>(q->rows.size())) return nullptr;
  return &q->rows[static_cast<size_t>(row - 1)];
}

std::optional<std::string> progress_label(double level) {
  const QuestionRecord* q = question_record(level);
  if (!q || q->level < 1 || q->level > 60) return std::nullopt;
  int k = (q->level - 1) % 5 + 1;
  return std::to_string(k) + "/5";
}

int accepted_row(double level, std::string_view answer) {
  const QuestionRecord* q = question_record(level);
  if (!q) return 0;
  for (std::size_t r = 0; r < q->rows.size(); ++r)
    if (q->rows[r].variants.contains(answer)) return static_cast<int>(r) + 1;
  return 0;
}

const HintRecord* hint_of(double level) { return find_level(records().hints, level); }

const BonusRecord* bonus_set(double level) { return find_level(records().bonus, level); }

std::optional<int> bonus_points(double level, int question, std::string_view answer) {
  const BonusRecord* set = bonus_set(level);
  if (!set || question < 1 || question > static_cast<int>(set->questions.size())) return std::nullopt;
  for (const TierRecord& tier : set->questions[static_cast<size_t>(question - 1)].tiers)
    if (tier.variants.contains(answer)) return tier.points;
  return std::nullopt;
}

const MessageRecord* message_a(double level) { return find_message(records().list_a, level); }

const MessageRecord* message_b(double level) { return find_message(records().list_b, level); }

}  // namespace tanyora::content
