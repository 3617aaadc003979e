#pragma once
// The core's view of the art: sprite geometry, font metrics and the names of sounds, read from the
// asset manifest. Pixels and files are the front ends' business.
#include <map>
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

class Assets {
 public:
  Assets() : serial_(next_serial()) {}
  Assets(const Assets& o) : sprites_(o.sprites_), fonts_(o.fonts_), sounds_(o.sounds_), serial_(next_serial()) {}
  Assets(Assets&& o) noexcept
      : sprites_(std::move(o.sprites_)), fonts_(std::move(o.fonts_)), sounds_(std::move(o.sounds_)),
        serial_(next_serial()) {}
  Assets& operator=(Assets o) noexcept {
    sprites_ = std::move(o.sprites_);
    fonts_ = std::move(o.fonts_);
    sounds_ = std::move(o.sounds_);
    serial_ = next_serial();
    return *this;
  }

  // manifest: assets/manifest.json; metrics: the font metrics generated from the same TTFs.
  static Assets parse(std::string_view manifest, std::string_view metrics);
  // The embedded manifest and metrics of this build.
  static const Assets& builtin();

  const SpriteInfo* sprite(std::string_view name) const;
  const FontInfo* font(std::string_view name) const;
  bool has_sound(std::string_view name) const;
  // Different for every Assets object ever made, so a looked-up entry is never taken from a set of
  // assets that has gone, even one made again at the same address.
  unsigned long serial() const { return serial_; }

 private:
  static unsigned long next_serial();
  std::map<std::string, SpriteInfo, std::less<>> sprites_;
  std::map<std::string, FontInfo, std::less<>> fonts_;
  std::map<std::string, bool, std::less<>> sounds_;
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
