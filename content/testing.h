#pragma once
// The content tables' test fixtures. content/testing.cpp goes into no player's build (only the
// tests link it), so nothing but a test can swap the tables or reach these helpers.
#include <optional>
#include <string>

#include "content/content.h"

namespace tanyora::content {

// Swap in a fixture, as tables or as the files' text (parsed by records() and tables() on their
// next call, which then throw as the content build would for such files).
void set_tables_for_test(Tables t);
void set_sources_for_test(const Sources& files);
// Back to the shipped tables.
void reset_tables();

// The question of a level, or none.
std::optional<std::string> question_of(double level);

namespace detail {
// What records() and tables() ask first: the fixture's, or nullptr for the shipped ones. Null
// unless content/testing.cpp has set them.
extern const Compiled* (*fixture_records)();
extern const Tables* (*fixture_tables)();
}  // namespace detail

}  // namespace tanyora::content
