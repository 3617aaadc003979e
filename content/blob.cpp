// Reading the content blob (content/blob.h). Every number in it is checked before it is used, so
// a truncated or damaged file is refused with a message, never read past its end.
#include "content/blob.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "content/content.h"

namespace tanyora::content {
namespace {

// Throws rather than returns, so the lines after a failed check can rely on the value having
// passed it.
[[noreturn]] void refuse(const std::string& what) { throw ContentError("content.bin: " + what); }

// The number readers do not check their position: read_blob has to prove that the header and the
// tables fit before it calls them. The bounds tests in bytes and slice cover what those numbers
// point at.
class Reader {
 public:
  explicit Reader(std::span<const unsigned char> blob) : blob_(blob) {}

  std::uint32_t u32(std::size_t at) const {
    std::uint32_t v = 0;
    // Takes the highest byte first, so the result does not depend on the host's byte order: the
    // bytes 01 02 00 00 give 0x0201, which is 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | blob_[at + static_cast<std::size_t>(i)];
    return v;
  }
  int i32(std::size_t at) const { return static_cast<int>(static_cast<std::int32_t>(u32(at))); }
  double real(std::size_t at) const {
    // The low word comes first; copying the bits with memcpy avoids reading an integer through a
    // double pointer.
    std::uint64_t bits = static_cast<std::uint64_t>(u32(at)) | (static_cast<std::uint64_t>(u32(at + 4)) << 32);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  // A span {offset, length} of the blob's bytes, refused when it reaches past the end.
  std::string_view bytes(std::size_t at, const char* what, std::size_t index) const {
    // Held in 64 bits so that the sum cannot wrap: offset 0xffffffff with length 2 would come to 1
    // in 32 bits and pass the test.
    std::uint64_t off = u32(at), len = u32(at + 4);
    if (off + len > blob_.size())
      refuse(std::string(what) + " " + std::to_string(index) + " lies past the end of the blob");
    return {reinterpret_cast<const char*>(blob_.data()) + off, static_cast<std::size_t>(len)};
  }
  // A slice {first, count} of a table.
  template <class T>
  std::span<const T> slice(std::size_t at, const RecordTable<T>& table, const char* what, std::size_t index) const {
    std::uint64_t first = u32(at), n = u32(at + 4);
    // An empty slice may start at the very end of the table. The table's size has to be set
    // already, which is why read_blob builds the lower tables first.
    if (first + n > table.size)
      refuse(std::string(what) + " " + std::to_string(index) + " names records the blob does not hold");
    return table.all().subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(n));
  }

 private:
  std::span<const unsigned char> blob_;
};

}  // namespace

std::unique_ptr<BlobRecords> read_blob(std::span<const unsigned char> blob) {
  // The size is tested first, so memcmp and the header reads below never touch bytes that a short
  // blob lacks.
  if (blob.size() < kBlobHeaderSize || std::memcmp(blob.data(), kBlobMagic, sizeof kBlobMagic) != 0)
    refuse("not Tanyora's content (its header is missing)");
  Reader r(blob);
  if (std::uint32_t v = r.u32(4); v != kBlobVersion)
    refuse("version " + std::to_string(v) + ", where this build reads version " + std::to_string(kBlobVersion));
  // An exact match is required, so extra bytes at the end are refused as well as missing ones.
  if (std::uint64_t size = r.u32(8); size != blob.size())
    refuse("says it is " + std::to_string(size) + " bytes but is " + std::to_string(blob.size()) +
           " (cut short or damaged)");
  std::size_t start[kTables], count[kTables];
  // The tables stand back to back, so each start follows from the counts before it. The header
  // takes 12 + 4 * 10 = 52 bytes; with 2 rows of 24 bytes the questions start at 100.
  std::uint64_t at = kBlobHeaderSize;
  for (int t = 0; t < kTables; ++t) {
    count[t] = r.u32(12 + 4 * static_cast<std::size_t>(t));
    start[t] = static_cast<std::size_t>(at);
    at += static_cast<std::uint64_t>(count[t]) * kBlobRecordSize[t];
    // Tested for each table before anything is allocated, so a damaged count ends in a refusal and
    // not in a huge allocation.
    if (at > blob.size()) refuse("its tables reach past its end");
  }
  auto rec = [&](int t, std::size_t i) { return start[t] + i * kBlobRecordSize[t]; };

  auto out = std::make_unique<BlobRecords>();
  BlobRecords& b = *out;
  // Each array is made at its final size and never grows, so the spans and pointers that later
  // tables take into it stay valid.
  auto make = [&](auto& table, int t) {
    table.data = std::make_unique<typename std::remove_reference_t<decltype(table.data)>::element_type[]>(count[t]);
    table.size = count[t];
  };
  // Tables are filled from the bottom up: a question slices the rows and a hint slices the hint
  // rows, so those must stand before them.
  make(b.rows, kRows);
  for (std::size_t i = 0; i < b.rows.size; ++i) {
    std::size_t p = rec(kRows, i);
    b.rows.data[i] = {r.bytes(p, "row", i), r.real(p + 8), {r.bytes(p + 16, "row", i)}};
  }
  make(b.questions, kQuestions);
  for (std::size_t i = 0; i < b.questions.size; ++i) {
    std::size_t p = rec(kQuestions, i);
    b.questions.data[i] = {r.i32(p), r.bytes(p + 4, "question", i), r.slice(p + 12, b.rows, "question", i)};
  }
  make(b.hint_rows, kHintRows);
  for (std::size_t i = 0; i < b.hint_rows.size; ++i) {
    std::size_t p = rec(kHintRows, i);
    b.hint_rows.data[i] = {r.bytes(p, "hint row", i), r.real(p + 8)};
  }
  make(b.hints, kHints);
  for (std::size_t i = 0; i < b.hints.size; ++i) {
    std::size_t p = rec(kHints, i);
    b.hints.data[i] = {r.i32(p), r.slice(p + 4, b.hint_rows, "hint", i)};
  }
  // The same order for the bonus content: tiers, then the questions that slice them, then the
  // sets.
  make(b.tiers, kTiers);
  for (std::size_t i = 0; i < b.tiers.size; ++i) {
    std::size_t p = rec(kTiers, i);
    b.tiers.data[i] = {r.i32(p), r.bytes(p + 4, "tier", i), {r.bytes(p + 12, "tier", i)}};
  }
  make(b.bonus_questions, kBonusQuestions);
  for (std::size_t i = 0; i < b.bonus_questions.size; ++i) {
    std::size_t p = rec(kBonusQuestions, i);
    b.bonus_questions.data[i] = {r.bytes(p, "bonus question", i), r.slice(p + 8, b.tiers, "bonus question", i)};
  }
  make(b.bonus, kBonusSets);
  for (std::size_t i = 0; i < b.bonus.size; ++i) {
    std::size_t p = rec(kBonusSets, i);
    b.bonus.data[i] = {r.i32(p), r.slice(p + 4, b.bonus_questions, "bonus set", i)};
  }
  make(b.entries, kMessages);
  for (std::size_t i = 0; i < b.entries.size; ++i) {
    std::size_t p = rec(kMessages, i);
    b.entries.data[i] = {r.bytes(p, "message", i), r.bytes(p + 8, "message", i), r.real(p + 16)};
  }
  // The lists come after the messages because their entries point straight into that table. The
  // "no message" mark is let past the range test and becomes a null pointer.
  for (int t : {kListA, kListB}) {
    RecordTable<ListEntry>& list = t == kListA ? b.list_a : b.list_b;
    make(list, t);
    for (std::size_t i = 0; i < list.size; ++i) {
      std::size_t p = rec(t, i);
      std::uint32_t m = r.u32(p + 4);
      if (m != kBlobNone && m >= b.entries.size)
        refuse("message list entry " + std::to_string(i) + " names a message the blob does not hold");
      list.data[i] = {r.i32(p), m == kBlobNone ? nullptr : &b.entries.data[m]};
    }
  }
  // These spans point at the heap arrays that the tables own, so they stay good when the
  // unique_ptr is handed to the caller.
  b.records = Compiled{b.questions.all(), b.hints.all(), b.bonus.all(), b.entries.all(), b.list_a.all(), b.list_b.all()};
  return out;
}

}  // namespace tanyora::content
