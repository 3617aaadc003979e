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

}  // namespace tanyora::content
