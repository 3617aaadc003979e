#pragma once
// The last stage of the content build: the tables made into the records the game reads
// (content/compiled.h), as C++ source for the binary, or in memory over the tables' own strings
// for the tests' fixtures. In no player's build.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"

namespace tanyora::content {

// The forms sorted, each once, front-coded (VariantList); throws ContentError for a form that
// holds a zero byte (no key types one).
std::string encode_variants(const std::vector<std::string>& forms);

// gen/content/tables.cpp: shipped_compiled() and the constant records it returns.
std::string compiled_source(const Tables& t);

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
