// The compiled records back as tables, for the content check and the tests: in no player's build.
#include <string>

#include "content/content.h"
#include "content/testing.h"

namespace tanyora::content {

// The result owns its strings, so it does not depend on the blob once built; buf is one scratch
// buffer that the form lists take turns to rebuild their forms in.
Tables decode(const Compiled& c) {
  Tables t;
  std::string buf;
  auto forms = [&buf](const VariantList& l, std::string_view first) {
    std::vector<std::string> out;
    // A tier's first form goes in front and is skipped when the sorted list reaches it: with first
    // "B", the list A, B, C comes out as B, A, C. Rows pass an empty first and keep the sorted
    // order.
    if (!first.empty()) out.emplace_back(first);
    l.for_each(buf, [&](std::string_view f) {
      if (f != first) out.emplace_back(f);
    });
    return out;
  };
  for (const QuestionRecord& q : c.questions) {
    Question& out = t.questions.emplace_back(Question{q.level, std::string(q.question), {}});
    for (const RowRecord& r : q.rows)
      out.rows.push_back(Row{std::string(r.text), forms(r.variants, {}), r.centre_divisor});
  }
  for (const HintRecord& h : c.hints) {
    Hint& out = t.hints.emplace_back(Hint{h.level, {}});
    for (const HintRowRecord& r : h.rows) out.rows.push_back(HintRow{std::string(r.mask), r.centre_divisor});
  }
  for (const BonusRecord& b : c.bonus) {
    BonusSet& out = t.bonus.emplace_back(BonusSet{b.level, {}});
    for (const BonusQuestionRecord& q : b.questions) {
      BonusQuestion& bq = out.questions.emplace_back(BonusQuestion{std::string(q.text), {}});
      for (const TierRecord& tier : q.tiers) bq.tiers.push_back(Tier{tier.points, forms(tier.variants, tier.first)});
    }
  }
  for (const MessageRecord& m : c.entries)
    t.entries[std::string(m.id)] = Message{std::string(m.id), std::string(m.text), m.offset};
  for (const ListEntry& e : c.list_a)
    if (e.entry) t.list_a[e.level] = std::string(e.entry->id);
  for (const ListEntry& e : c.list_b)
    if (e.entry) t.list_b[e.level] = std::string(e.entry->id);
  return t;
}

const Tables* (*detail::fixture_tables)() = nullptr;

// A fixture is asked for on each call, but the shipped tables are decoded once, at the first call
// without one, so a blob must be set before that.
const Tables& tables() {
  if (detail::fixture_tables)
    if (const Tables* fixture = detail::fixture_tables()) return *fixture;
  static const Tables shipped = decode(shipped_compiled());
  return shipped;
}

}  // namespace tanyora::content
