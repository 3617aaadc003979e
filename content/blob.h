#pragma once
// The compiled content as one blob of bytes (gen/content/content.bin): the content build writes it,
// the native builds embed it, the web page fetches it beside the core and hands it over. Offsets,
// not pointers: every text and list of forms is a view of the blob's own bytes, read in place.
//
// Little-endian throughout. A header, then the record tables, then the bytes they point into:
//   "TNYC", version, the blob's size, then the count of each table (kTables of them, in the order
//   below). A text or a list of forms is a span {offset, length} into the blob; a table's slice of
//   the table below it is {first, count}; a real is 8 bytes of IEEE double.
//   row         {text, divisor, forms}          24 bytes
//   question    {level, question, rows}         20
//   hint row    {mask, divisor}                 16
//   hint        {level, rows}                   12
//   tier        {points, first, forms}          20
//   bonus q.    {text, tiers}                   16
//   bonus set   {level, questions}              12
//   message     {id, text, offset}              24
//   list entry  {level, message or ~0}           8   (list A, then list B)
#include <cstdint>
#include <memory>
#include <span>

#include "content/compiled.h"

namespace tanyora::content {

inline constexpr char kBlobMagic[4] = {'T', 'N', 'Y', 'C'};
inline constexpr std::uint32_t kBlobVersion = 1;
inline constexpr std::uint32_t kBlobNone = 0xffffffffu;  // a list entry naming no message
enum BlobTable { kRows, kQuestions, kHintRows, kHints, kTiers, kBonusQuestions, kBonusSets, kMessages, kListA, kListB, kTables };
inline constexpr std::uint32_t kBlobRecordSize[kTables] = {24, 20, 16, 12, 20, 16, 12, 24, 8, 8};
inline constexpr std::size_t kBlobHeaderSize = 12 + 4 * kTables;

// One table of records, made once at its size.
template <class T>
struct RecordTable {
  std::unique_ptr<T[]> data;
  std::size_t size = 0;
  std::span<const T> all() const { return {data.get(), size}; }
};

// The records over a blob, which must outlive them and not change: the small tables of spans are
// made here, the texts and forms stay where they are.
struct BlobRecords {
  RecordTable<RowRecord> rows;
  RecordTable<QuestionRecord> questions;
  RecordTable<HintRowRecord> hint_rows;
  RecordTable<HintRecord> hints;
  RecordTable<TierRecord> tiers;
  RecordTable<BonusQuestionRecord> bonus_questions;
  RecordTable<BonusRecord> bonus;
  RecordTable<MessageRecord> entries;
  RecordTable<ListEntry> list_a, list_b;
  Compiled records;
};

// Checks the header (magic, version, size) and that every offset, slice and message named lies
// within the blob; throws ContentError saying what is wrong, so a damaged blob is refused whole.
std::unique_ptr<BlobRecords> read_blob(std::span<const unsigned char> blob);

}  // namespace tanyora::content
