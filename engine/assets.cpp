#include "engine/assets.h"

#include <nlohmann/json.hpp>

#include "engine/embedded.h"

namespace tanyora {

namespace {

using nlohmann::json;

double num(const json& j, const char* key, const std::string& where) {
  if (!j.contains(key) || !j[key].is_number())
    throw AssetError("asset manifest: " + where + ": field '" + key + "' must be a number");
  return j[key].get<double>();
}

json parse_json(std::string_view text, const char* what) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    throw AssetError(std::string(what) + ": " + e.what());
  }
}

std::vector<const AssetName*>& names_store() {
  static std::vector<const AssetName*> names;
  return names;
}

}  // namespace

Assets Assets::parse(std::string_view manifest_text, std::string_view metrics_text) {
  Assets a;
  json m = parse_json(manifest_text, "asset manifest");
  json fm = parse_json(metrics_text, "font metrics");
  if (!m.is_object() || !m.contains("sprites") || !m.contains("fonts") || !m.contains("sounds"))
    throw AssetError("asset manifest: needs objects 'sprites', 'fonts' and 'sounds'");
  for (auto& [name, s] : m["sprites"].items()) {
    std::string where = "sprite " + name;
    SpriteInfo info;
    info.frames = static_cast<int>(num(s, "frames", where));
    info.width = num(s, "width", where);
    info.height = num(s, "height", where);
    info.xorigin = num(s, "xorigin", where);
    info.yorigin = num(s, "yorigin", where);
    if (!s.contains("bbox") || !s["bbox"].is_array() || s["bbox"].size() != 4)
      throw AssetError("asset manifest: " + where + ": 'bbox' must be [left, top, right, bottom]");
    info.bbox_left = s["bbox"][0].get<double>();
    info.bbox_top = s["bbox"][1].get<double>();
    info.bbox_right = s["bbox"][2].get<double>();
    info.bbox_bottom = s["bbox"][3].get<double>();
    if (info.frames < 1) throw AssetError("asset manifest: " + where + ": needs at least one frame");
    a.sprites_[name] = info;
  }
  for (auto& [name, f] : m["fonts"].items()) {
    if (!fm.contains(name)) throw AssetError("font metrics: no metrics for font " + name);
    const json& mt = fm[name];
    std::string where = "font " + name;
    FontInfo info;
    info.size = num(f, "size", where);
    info.ascent = num(mt, "ascent", where);
    info.descent = num(mt, "descent", where);
    info.line_height = num(mt, "line_height", where);
    if (f.contains("word_gap")) {
      info.word_gap = num(f, "word_gap", where);
      if (!(info.word_gap >= 0)) throw AssetError("asset manifest: " + where + ": 'word_gap' must be 0 or more");
    }
    for (auto& [code, adv] : mt["advances"].items()) {
      int c = std::stoi(code);
      if (c >= 0 && c < 128) info.advances[c] = adv.get<double>();
    }
    a.fonts_[name] = info;
  }
  for (auto& [name, s] : m["sounds"].items()) a.sounds_[name] = true;
  return a;
}

unsigned long Assets::next_serial() {
  static unsigned long n = 0;
  return ++n;
}

const Assets& Assets::builtin() {
  static const Assets assets =
      parse(embedded_file("assets/manifest.json"), embedded_file("gen/fontmetrics.json"));
  return assets;
}

const SpriteInfo* Assets::sprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

const FontInfo* Assets::font(std::string_view name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : &it->second;
}

bool Assets::has_sound(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }

AssetName::AssetName(AssetKind k, const char* n) : kind(k), name(n) { names_store().push_back(this); }

const SpriteInfo* AssetName::sprite(const Assets& assets) const {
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
