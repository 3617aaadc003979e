#pragma once
// The core's view of the art: sprite geometry, font metrics and the names of sounds. The build
// compiles them from the asset manifest and the font metrics into constant tables
// (tools/compile-config.py), read in place; the tests read manifests of their own
// (engine/assets_json.cpp). Pixels and files are the front ends' business.
#include <deque>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tanyora {

struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SpriteInfo {
  int frames = 1;
  double width = 0, height = 0;
  double xorigin = 0, yorigin = 0;
  double bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
};

struct FontInfo {
  double size = 0;
  double ascent = 0, descent = 0, line_height = 0;
  double advances[128] = {};  // printable ASCII; others measure as a space
  // What a run of two or more spaces takes beyond its spaces' advances: a font can set word breaks
  // plainly apart from its letters where a text spaces its letters out (the hint masks).
  double word_gap = 0;
  double advance(unsigned char c) const {
    return c < 128 ? advances[c] : advances[static_cast<unsigned char>(' ')];
  }
};

enum class AssetKind { Sprite, Font, Sound, Screen };

struct SpriteEntry {
  std::string_view name;
  SpriteInfo info;
};
struct FontEntry {
  std::string_view name;
  FontInfo info;
};
// Each sorted by name.
struct AssetTables {
  std::span<const SpriteEntry> sprites;
  std::span<const FontEntry> fonts;
  std::span<const std::string_view> sounds;
};
// The manifest and metrics of this build, compiled (gen/assets_tables.cpp).
const AssetTables& builtin_asset_tables();

class Assets {
 public:
  // What a parsed manifest's tables point into.
  struct Owned {
    std::deque<std::string> names;
    std::vector<SpriteEntry> sprites;
    std::vector<FontEntry> fonts;
    std::vector<std::string_view> sounds;
  };

  Assets() : serial_(next_serial()) {}
  explicit Assets(const AssetTables& tables, std::shared_ptr<const Owned> owned = nullptr)
      : tables_(tables), owned_(std::move(owned)), serial_(next_serial()) {}
  Assets(const Assets& o) : tables_(o.tables_), owned_(o.owned_), serial_(next_serial()) {}
  Assets(Assets&& o) noexcept : tables_(o.tables_), owned_(std::move(o.owned_)), serial_(next_serial()) {}
  Assets& operator=(Assets o) noexcept {
    tables_ = o.tables_;
    owned_ = std::move(o.owned_);
    serial_ = next_serial();
    return *this;
  }

  // manifest: assets/manifest.json; metrics: the font metrics generated from the same TTFs
  // (engine/assets_json.cpp: the tests', in no player's build).
  static Assets parse(std::string_view manifest, std::string_view metrics);
  // The compiled manifest and metrics of this build.
  static const Assets& builtin();

  const SpriteInfo* sprite(std::string_view name) const;
  const FontInfo* font(std::string_view name) const;
  bool has_sound(std::string_view name) const;
  // Different for every Assets object ever made, so a looked-up entry is never taken from a set of
  // assets that has gone, even one made again at the same address.
  unsigned long serial() const { return serial_; }

 private:
  static unsigned long next_serial();
  AssetTables tables_;
  std::shared_ptr<const Owned> owned_;
  unsigned long serial_;
};

// A name that game code uses for an asset or screen. Declaring one registers it, so that start-up
// can check every name the code uses against the manifest and the screen list. Its sprite or font
// is looked up once per set of assets, not at every draw.
struct AssetName {
  AssetName(AssetKind kind, const char* name);
  AssetKind kind;
  const char* name;
  operator std::string() const { return name; }
  operator std::string_view() const { return name; }
  const SpriteInfo* sprite(const Assets& assets) const;
  const FontInfo* font(const Assets& assets) const;

 private:
  mutable unsigned long resolved_for_ = 0;
  mutable const void* info_ = nullptr;
};
const std::vector<const AssetName*>& declared_asset_names();

// Every declared sprite, font and sound missing from the manifest, as readable lines.
std::vector<std::string> missing_assets(const Assets& assets);

}  // namespace tanyora
