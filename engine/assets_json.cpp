// Asset manifests read from JSON: the tests' own manifests, and the check that the compiled tables
// of the build hold what its manifest says. In no player's build (tools/compile-config.py compiles
// the shipped one, refusing what this refuses).
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets.h"

namespace tanyora {

namespace {

using nlohmann::json;

// A record that is not an object fails here as well, since contains() is then false; `where` tells
// the reader which record it was.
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

}  // namespace

Assets Assets::parse(std::string_view manifest_text, std::string_view metrics_text) {
  // Maps keep the names in the byte order that the binary searches in Assets rely on, so the
  // tables filled from them need no sort.
  std::map<std::string, SpriteInfo, std::less<>> sprites;
  std::map<std::string, FontInfo, std::less<>> fonts;
  std::map<std::string, bool, std::less<>> sounds;
  json m = parse_json(manifest_text, "asset manifest");
  json fm = parse_json(metrics_text, "font metrics");
  if (!m.is_object() || !m.contains("sprites") || !m.contains("fonts") || !m.contains("sounds"))
    throw AssetError("asset manifest: needs objects 'sprites', 'fonts' and 'sounds'");
  for (auto& [name, s] : m["sprites"].items()) {
    std::string where = "sprite " + name;
    SpriteInfo info;
    // The cast drops the fraction: 2.9 becomes 2, while 0.5 becomes 0 and is refused below.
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
    // Drawing takes the frame number modulo this count, so a zero would divide by zero.
    if (info.frames < 1) throw AssetError("asset manifest: " + where + ": needs at least one frame");
    sprites[name] = info;
  }
  for (auto& [name, f] : m["fonts"].items()) {
    // Each manifest font needs metrics, but metrics for a font the manifest does not list are
    // ignored.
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
    // Keys are character codes in decimal: "65" fills advances[65]. Codes outside the 128 slots
    // are skipped, and a slot with no key keeps an advance of 0.
    for (auto& [code, adv] : mt["advances"].items()) {
      int c = std::stoi(code);
      if (c >= 0 && c < 128) info.advances[c] = adv.get<double>();
    }
    fonts[name] = info;
  }
  // Only the key counts; the value of a sound is not read.
  for (auto& [name, s] : m["sounds"].items()) sounds[name] = true;
  // Into tables sorted by name, as the compiled ones are.
  auto owned = std::make_shared<Owned>();
  // The entries hold views of the strings in `names`. A deque leaves its elements in place as it
  // grows at the end, so earlier views stay valid, which a growing vector would not ensure.
  for (const auto& [name, info] : sprites) owned->sprites.push_back({owned->names.emplace_back(name), info});
  for (const auto& [name, info] : fonts) owned->fonts.push_back({owned->names.emplace_back(name), info});
  for (const auto& [name, yes] : sounds) owned->sounds.push_back(owned->names.emplace_back(name));
  // The spans are taken once the vectors are full, because a later push_back could move their
  // storage. The Assets and its copies share `owned`, which keeps that storage alive.
  AssetTables tables{owned->sprites, owned->fonts, owned->sounds};
  return Assets(tables, std::move(owned));
}

}  // namespace tanyora
