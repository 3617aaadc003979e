/*
 * Looks up sprites, fonts and sounds by binary search in name-sorted tables, and keeps a register
 * of the names that game code declares. An AssetName enters the register when constructed, then
 * caches its sprite or font beside the serial of the Assets that gave it, so another set of assets
 * causes a fresh search. missing_assets walks the register and reports what a given set lacks.
 */
#include "engine/assets.h"

#include <algorithm>

namespace tanyora {

namespace {

template <class Entry>
const Entry* find(std::span<const Entry> entries, std::string_view name) {
  // For an absent name this stops at the next larger entry or at the end, hence both tests below.
  auto it = std::lower_bound(entries.begin(), entries.end(), name,
                             [](const Entry& e, std::string_view n) { return e.name < n; });
  return it != entries.end() && it->name == name ? &*it : nullptr;
}

std::vector<const AssetName*>& names_store() {
  // Created on first call, so names constructed during static initialisation can register
  // whichever source file is initialised first.
  static std::vector<const AssetName*> names;
  return names;
}

}  // namespace

unsigned long Assets::next_serial() {
  static unsigned long n = 0;
  // The first serial is 1, so the 0 in a new AssetName matches no set and its first use searches.
  return ++n;
}

const Assets& Assets::builtin() {
  static const Assets assets(builtin_asset_tables());
  return assets;
}

const SpriteInfo* Assets::sprite(std::string_view name) const {
  const SpriteEntry* e = find(tables_.sprites, name);
  return e ? &e->info : nullptr;
}

const FontInfo* Assets::font(std::string_view name) const {
  const FontEntry* e = find(tables_.fonts, name);
  return e ? &e->info : nullptr;
}

bool Assets::has_sound(std::string_view name) const {
  return std::binary_search(tables_.sounds.begin(), tables_.sounds.end(), name);
}

AssetName::AssetName(AssetKind k, const char* n) : kind(k), name(n) { names_store().push_back(this); }

const SpriteInfo* AssetName::sprite(const Assets& assets) const {
  // A miss is cached too: null comes back without a search until the serial changes.
  if (resolved_for_ != assets.serial()) {
    info_ = assets.sprite(name);
    resolved_for_ = assets.serial();
  }
  return static_cast<const SpriteInfo*>(info_);
}

const FontInfo* AssetName::font(const Assets& assets) const {
  if (resolved_for_ != assets.serial()) {
    info_ = assets.font(name);
    resolved_for_ = assets.serial();
  }
  return static_cast<const FontInfo*>(info_);
}

const std::vector<const AssetName*>& declared_asset_names() { return names_store(); }

std::vector<std::string> missing_assets(const Assets& assets) {
  std::vector<std::string> out;
  for (const AssetName* n : declared_asset_names()) {
    switch (n->kind) {
      case AssetKind::Sprite:
        if (!assets.sprite(n->name))
          out.push_back(std::string("sprite ") + n->name + " is not in the manifest");
        break;
      case AssetKind::Font:
        if (!assets.font(n->name)) out.push_back(std::string("font ") + n->name + " is not in the manifest");
        break;
      case AssetKind::Sound:
        if (!assets.has_sound(n->name))
          out.push_back(std::string("sound ") + n->name + " is not in the manifest");
        break;
      case AssetKind::Screen: break;  // screens are checked by the world against its screen list
    }
  }
  return out;
}

}  // namespace tanyora
