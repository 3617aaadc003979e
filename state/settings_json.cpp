// config/settings.json read as JSON: the tests' check of the compiled settings and their own
// files. In no player's build (tools/compile-config.py compiles the shipped one into
// Settings::builtin(), refusing what this refuses).
#include "state/settings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tanyora {

namespace {
// The contains test must come first: operator[] on a const json has no defined result for a
// missing key. An empty string passes; where only prefixes the key in the error, so "ads." and
// "banner_unit" give "ads.banner_unit must be a string".
std::string text_field(const nlohmann::json& j, const char* key, const char* where) {
  if (!j.contains(key) || !j[key].is_string())
    throw std::runtime_error(std::string("config/settings.json: ") + where + key + " must be a string");
  return j[key].get<std::string>();
}
}  // namespace

// Checks run in order and the first failure throws, so no half-filled Settings is returned; keys
// it does not know are ignored.
Settings Settings::parse(std::string_view text) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // parse_error is not a std::runtime_error, so a syntax error is rethrown as the type the
    // header promises.
    throw std::runtime_error(std::string("config/settings.json: ") + e.what());
  }
  if (!j.is_object() || !j.contains("ads") || !j["ads"].is_object())
    throw std::runtime_error("config/settings.json: needs an object 'ads'");
  const auto& ads = j["ads"];
  Settings s;
  s.banner_unit = text_field(ads, "banner_unit", "ads.");
  s.interstitial_unit = text_field(ads, "interstitial_unit", "ads.");
  s.rewarded_unit = text_field(ads, "rewarded_unit", "ads.");
  s.banner_option = ads.value("banner_option", 0.0);
  // Short-circuiting matters: get<double> throws its own type error on a string, so is_number goes
  // first. 0 and 2.5 pass, -1 is refused.
  if (!ads.contains("interstitial_min_interval_seconds") ||
      !ads["interstitial_min_interval_seconds"].is_number() ||
      !(ads["interstitial_min_interval_seconds"].get<double>() >= 0))
    throw std::runtime_error(
        "config/settings.json: ads.interstitial_min_interval_seconds must be a number of seconds, 0 or more");
  s.interstitial_min_interval_s = ads["interstitial_min_interval_seconds"].get<double>();
  // These two sit at the top level, beside ads, hence the empty prefix.
  s.share_url = text_field(j, "share_url", "");
  s.rating_url = text_field(j, "rating_url", "");
  return s;
}

}  // namespace tanyora
