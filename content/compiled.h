#pragma once
// The content tables as the game reads them: records over the content build's blob
// (gen/content/content.bin, content/blob.h), read in place, so the start parses nothing. Texts are
// views of the blob's own bytes; a row's or tier's forms are one front-coded list (below). The
// native builds embed the blob; the web page fetches it beside the core and hands it over.
#include <span>
#include <string>
#include <string_view>

namespace tanyora::content {

// The forms a row or tier accepts: sorted, each once, each written as the length of what it
// shares with the one before it (one printable byte, '0' + n, after a '~' for each 64 more), then
// the rest of its bytes and a zero byte (a form holds none). The answer check takes any form of a
// row, so their order is none of the game's; sorted and so written (text, to the compressor) the
// list is 30 % smaller than the forms as JSON, and a search stops at the first form past the answer.
struct VariantList {
  std::string_view bytes;

  bool contains(std::string_view answer) const;
  // Calls f(form) for each form in order, the form built in buf (the tools and tests read them).
  template <class F>
  void for_each(std::string& buf, F f) const;
};

struct RowRecord {
  std::string_view text;  // shown when the row is uncovered
  double centre_divisor;  // text centred at screen width / this
  VariantList variants;
};

struct QuestionRecord {
  int level;
  std::string_view question;
  std::span<const RowRecord> rows;  // empty (closing level) or exactly four
};

struct HintRowRecord {
  std::string_view mask;
  double centre_divisor;
};

struct HintRecord {
  int level;
  std::span<const HintRowRecord> rows;  // exactly four
};

struct TierRecord {
  int points;
  std::string_view first;  // the tier's first form as authored (the hint masks are written from it)
  VariantList variants;
};

struct BonusQuestionRecord {
  std::string_view text;
  std::span<const TierRecord> tiers;  // falling points, tried in order
};

struct BonusRecord {
  int level;
  std::span<const BonusQuestionRecord> questions;  // exactly four
};

struct MessageRecord {
  std::string_view id;
  std::string_view text;  // '#' is a line break
  double offset;          // pixels below the panel's position
};

struct ListEntry {
  int level;
  const MessageRecord* entry;
};

struct Compiled {
  std::span<const QuestionRecord> questions;
  std::span<const HintRecord> hints;
  std::span<const BonusRecord> bonus;
  std::span<const MessageRecord> entries;  // by id
  std::span<const ListEntry> list_a, list_b;  // by level
};

// The records over the blob handed over (set_content) or, failing that, the one embedded in this
// build; no records at all (every lookup finds nothing) while there is neither.
const Compiled& shipped_compiled();
// The blob embedded in this build (gen/content/content_blob.cpp), or nothing in the web core's.
std::span<const unsigned char> builtin_content();
// Takes a blob, which must stay as it is for as long as the game runs; throws ContentError for
// a damaged one and keeps what it had.
void set_content(std::span<const unsigned char> blob);
// Whether there are records to read: the content is in (a fixture counts).
bool content_ready();

namespace detail {
inline constexpr char kShared0 = '0', kShared64 = '~';
// The shared length at bytes[at], at moved past it.
inline std::size_t read_shared(std::string_view bytes, std::size_t& at) {
  std::size_t n = 0;
  while (at < bytes.size() && bytes[at] == kShared64) n += 64, ++at;
  if (at < bytes.size()) n += static_cast<std::size_t>(bytes[at++] - kShared0);
  return n;
}
// The rest of a form at bytes[at], at moved past its zero byte.
inline std::string_view read_rest(std::string_view bytes, std::size_t& at) {
  std::size_t end = bytes.find('\0', at);
  if (end == std::string_view::npos) end = bytes.size();
  std::string_view rest = bytes.substr(at, end - at);
  at = end + 1;
  return rest;
}
}  // namespace detail

template <class F>
void VariantList::for_each(std::string& buf, F f) const {
  buf.clear();
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t shared = detail::read_shared(bytes, at);
    std::string_view rest = detail::read_rest(bytes, at);
    buf.resize(shared);
    buf.append(rest);
    f(std::string_view(buf));
  }
}

}  // namespace tanyora::content
