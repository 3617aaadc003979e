#pragma once
// The last stage of the content build: the tables made into the records the game reads
// (content/compiled.h), as the blob of content/blob.h (and that blob as C++ bytes for the native
// builds), or in memory over the tables' own strings for the tests' fixtures. In no player's build.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"

namespace tanyora::content {

// The forms sorted, each once, front-coded (VariantList); throws ContentError for a form that
// holds a zero byte (no key types one).
std::string encode_variants(const std::vector<std::string>& forms);

// gen/content/content.bin: the records as one blob (content/blob.h).
std::string content_blob(const Compiled& records);
// gen/content/content_blob.cpp: builtin_content(), the blob's bytes, for the builds that embed it.
std::string blob_source(std::string_view blob);

// Records over the strings of tables it keeps, which must not change while they are read.
struct CompiledTables {
  Tables tables;
  Compiled records;
  std::deque<std::string> lists;
  std::vector<std::vector<RowRecord>> rows;
  std::vector<std::vector<HintRowRecord>> hint_rows;
  std::vector<std::vector<TierRecord>> tiers;
  std::vector<std::vector<BonusQuestionRecord>> bonus_questions;
  std::vector<QuestionRecord> questions;
  std::vector<HintRecord> hints;
  std::vector<BonusRecord> bonus;
  std::vector<MessageRecord> entries;
  std::vector<ListEntry> list_a, list_b;
};
std::unique_ptr<CompiledTables> compile_in_memory(Tables t);

}  // namespace tanyora::content
