// The asset manifest and the settings compiled into the core against the JSON files they were
// compiled from, as the JSON readers read them.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/embedded.h"
#include "state/settings.h"

namespace tanyora {
namespace {

// Exact comparison is intended, since both sides come from the same JSON. A field added to
// SpriteInfo must be added here too, or a difference in it would go unnoticed.
bool same(const SpriteInfo& a, const SpriteInfo& b) {
  return a.frames == b.frames && a.width == b.width && a.height == b.height && a.xorigin == b.xorigin &&
         a.yorigin == b.yorigin && a.bbox_left == b.bbox_left && a.bbox_top == b.bbox_top &&
         a.bbox_right == b.bbox_right && a.bbox_bottom == b.bbox_bottom;
}

// The sizeof covers the whole table only while advances is an array inside FontInfo; for a pointer
// it would compare just the first few bytes.
bool same(const FontInfo& a, const FontInfo& b) {
  return a.size == b.size && a.ascent == b.ascent && a.descent == b.descent && a.line_height == b.line_height &&
         a.word_gap == b.word_gap && std::memcmp(a.advances, b.advances, sizeof a.advances) == 0;
}

// Parses the embedded JSON afresh and looks up each of its names in the compiled tables.
TEST(CompiledConfig, TheAssetTablesHoldTheManifest) {
  std::string_view manifest = embedded_file("assets/manifest.json");
  Assets parsed = Assets::parse(manifest, embedded_file("gen/fontmetrics.json"));
  const Assets& compiled = Assets::builtin();
  nlohmann::json m = nlohmann::json::parse(manifest);
  const AssetTables& t = builtin_asset_tables();
  // The loops below go from the manifest to the tables, so a surplus compiled entry would escape
  // them; equal sizes rule that out.
  ASSERT_EQ(t.sprites.size(), m["sprites"].size());
  ASSERT_EQ(t.fonts.size(), m["fonts"].size());
  ASSERT_EQ(t.sounds.size(), m["sounds"].size());
  // Guards against an empty manifest, with which the sprite loop would pass without checking
  // anything.
  EXPECT_GT(t.sprites.size(), 20u);
  for (auto& [name, s] : m["sprites"].items()) {
    // Stops the test before the next line dereferences a null pointer.
    ASSERT_NE(compiled.sprite(name), nullptr) << name;
    EXPECT_TRUE(same(*compiled.sprite(name), *parsed.sprite(name))) << name;
  }
  for (auto& [name, f] : m["fonts"].items()) {
    ASSERT_NE(compiled.font(name), nullptr) << name;
    EXPECT_TRUE(same(*compiled.font(name), *parsed.font(name))) << name;
  }
  for (auto& [name, s] : m["sounds"].items()) EXPECT_TRUE(compiled.has_sound(name)) << name;
  // Unknown names, the empty one included, must give null or false.
  EXPECT_EQ(compiled.sprite("sNoSuch"), nullptr);
  EXPECT_EQ(compiled.font(""), nullptr);
  EXPECT_FALSE(compiled.has_sound("zz"));
}

TEST(CompiledConfig, TheSettingsAreTheFilesSettings) {
  Settings parsed = Settings::parse(embedded_file("config/settings.json"));
  const Settings& compiled = Settings::builtin();
  EXPECT_EQ(compiled.banner_unit, parsed.banner_unit);
  EXPECT_EQ(compiled.interstitial_unit, parsed.interstitial_unit);
  EXPECT_EQ(compiled.rewarded_unit, parsed.rewarded_unit);
  EXPECT_EQ(compiled.banner_option, parsed.banner_option);
  EXPECT_EQ(compiled.interstitial_min_interval_s, parsed.interstitial_min_interval_s);
  EXPECT_EQ(compiled.share_url, parsed.share_url);
  EXPECT_EQ(compiled.rating_url, parsed.rating_url);
  // Two blank settings would also compare equal, so one value must be seen to be filled.
  EXPECT_FALSE(compiled.share_url.empty());
}

}  // namespace
}  // namespace tanyora
