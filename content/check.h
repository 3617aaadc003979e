#pragma once
// The rules the shipped content keeps beyond what the parsers need: for the tests and the content
// tool, not for players' builds (a question one character too long must not stop a game).
#include <string>
#include <vector>

#include "content/content.h"

namespace tanyora::content {

// Every rule of the shipped content that the tables break, one clear message each
// (file, level, field); empty when all hold.
std::vector<std::string> check_shipped(const Tables& t);

// A variant that rows of one display text accept on some levels and refuse on others (no row
// of the refusing level takes it). Not a broken rule but a list for the author to review: a
// context may rightly refuse it, and docs/CONTENT.md explains the entries that stay.
struct ConsistencyWarning {
  std::string display;  // the rows' display text
  std::string variant;
  std::vector<int> accepted_on;  // ascending
  std::vector<int> refused_on;   // ascending
  std::string message;           // file, variant, display text and both lists of levels
};
// Sorted by display text, then variant.
std::vector<ConsistencyWarning> consistency_warnings(const Tables& t);

}  // namespace tanyora::content
