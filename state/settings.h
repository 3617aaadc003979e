#pragma once
// Values of the build that game code never spells out: ad unit ids, the house ads' frequency cap
// and the store addresses.
#include <string>
#include <string_view>

namespace tanyora {

struct Settings {
  std::string banner_unit, interstitial_unit, rewarded_unit;
  double banner_option = 0;
  // The house service shows at most one interstitial in this many seconds (a frequency cap).
  double interstitial_min_interval_s = 0;
  std::string share_url, rating_url;

  // Throws std::runtime_error naming the field (state/settings_json.cpp: the tests', in no
  // player's build).
  static Settings parse(std::string_view json);
  // config/settings.json of this build, compiled (gen/settings_tables.cpp): nothing is parsed.
  static const Settings& builtin();
};

}  // namespace tanyora
