// The front-end layer: the house ads' call contract, the recording decorator, the folder
// storage's atomic writes, and the command language's output forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "frontend/house_ads.h"
#include "frontend/recorder.h"
#include "frontend/storage.h"
#include "platform/headless/headless.h"
#include "platform/headless/sim.h"
#include "state/settings.h"

namespace tanyora::headless {
namespace {

using frontend::FolderStorage;
using frontend::HouseAds;

TEST(HouseAds, RepeatedInitsAreHarmlessAndRemovingAnAbsentBannerChangesNothing) {
  Platform p;
  Ads& ads = *p.ports().ads;  // through the recording decorator, as the game calls it
  ads.show_banner_bottom();
  EXPECT_FALSE(p.ads.banner_visible());  // not started yet
  for (int i = 0; i < 3; ++i) {
    ads.init_banner("b", 0);
    ads.init_interstitial("i");
    ads.init_rewarded("r");
  }
  EXPECT_TRUE(p.ads.started());
  ads.remove_banner();
  EXPECT_FALSE(p.ads.banner_visible());
  ads.show_banner_bottom();
  ads.show_banner_bottom();
  EXPECT_TRUE(p.ads.banner_visible());
  ads.remove_banner();
  ads.remove_banner();
  EXPECT_FALSE(p.ads.banner_visible());
  p.online = false;
  ads.show_interstitial();
  EXPECT_EQ(p.ads.interstitials_shown(), 0);
  EXPECT_FALSE(ads.has_internet());
  EXPECT_EQ(p.log.find("ad", "remove_banner").size(), 3u);  // every call is recorded
}

// What a real service reports, and when: shown once while it is open, then closed by the player
// or by a click on the ad.
TEST(HouseAds, InterstitialReportsWhatAPhoneServiceReports) {
  HouseAds ads;
  std::vector<std::string> reports;
  ads.report = [&](const std::string& k) { reports.push_back(k); };
  ads.show_interstitial();
  EXPECT_FALSE(ads.interstitial_open());  // not set up yet
  ads.init_interstitial("i");
  ads.show_interstitial();
  ads.show_interstitial();  // already open: nothing more
  EXPECT_TRUE(ads.interstitial_open());
  ads.close_interstitial();
  ads.show_interstitial();
  ads.click_interstitial();
  ads.click_interstitial();  // closed: nothing to click
  EXPECT_FALSE(ads.interstitial_open());
  EXPECT_EQ(ads.interstitials_shown(), 2);
  EXPECT_EQ(reports, (std::vector<std::string>{"interstitial_displayed", "interstitial_dismissed",
                                               "interstitial_displayed", "interstitial_clicked",
                                               "interstitial_dismissed"}));
}

// At most one interstitial in the capped interval, counted from the last one shown; a request
// inside it is a no-fill: nothing shows, nothing is reported.
TEST(HouseAds, FrequencyCapTurnsAwayRequestsInsideTheInterval) {
  HouseAds ads;
  EXPECT_EQ(ads.min_interval_s, Settings::builtin().interstitial_min_interval_s);
  ads.min_interval_s = 120;
  double now = 0;
  ads.clock = [&] { return now; };
  std::vector<std::string> reports;
  ads.report = [&](const std::string& k) { reports.push_back(k); };
  ads.init_interstitial("i");
  struct Case {
    double at;
    bool shows;
  };
  // The first one, then requests before and at the cap's end, each closed at once when it shows.
  for (Case c : {Case{5, true}, Case{6, false}, Case{124.9, false}, Case{125, true}, Case{200, false},
                 Case{245.5, true}}) {
    now = c.at;
    reports.clear();
    ads.show_interstitial();
    EXPECT_EQ(ads.interstitial_open(), c.shows) << "at " << c.at;
    EXPECT_EQ(reports,
              c.shows ? std::vector<std::string>{"interstitial_displayed"} : std::vector<std::string>{})
        << "at " << c.at;
    ads.close_interstitial();
  }
  EXPECT_EQ(ads.interstitials_shown(), 3);
  EXPECT_EQ(ads.no_fills(), 3);
}

// Closing reports a dismissal only; the ad's own button opens the advertised page and is the one
// way to a click report.
TEST(HouseAds, OnlyTheAdsOwnButtonClicks) {
  HouseAds ads;
  std::vector<std::string> reports, opened;
  ads.report = [&](const std::string& k) { reports.push_back(k); };
  ads.open_page = [&](const std::string& url) { opened.push_back(url); };
  ads.init_interstitial("i");
  ads.show_interstitial();
  ads.close_interstitial();
  EXPECT_TRUE(opened.empty());
  ads.show_interstitial();
  ads.click_interstitial();
  EXPECT_EQ(opened, std::vector<std::string>{Settings::builtin().share_url});
  EXPECT_EQ(reports, (std::vector<std::string>{"interstitial_displayed", "interstitial_dismissed",
                                               "interstitial_displayed", "interstitial_clicked",
                                               "interstitial_dismissed"}));
}

TEST(Settings, TheInterstitialCapIsANumberOfSecondsZeroOrMore) {
  const std::string head = R"({"share_url": "s", "rating_url": "r", "ads": {"banner_unit": "b",
    "interstitial_unit": "i", "rewarded_unit": "r")";
  EXPECT_EQ(
      Settings::parse(head + R"(, "interstitial_min_interval_seconds": 90}})").interstitial_min_interval_s,
      90);
  EXPECT_EQ(
      Settings::parse(head + R"(, "interstitial_min_interval_seconds": 0}})").interstitial_min_interval_s, 0);
  for (const char* bad : {"}}", R"(, "interstitial_min_interval_seconds": -1}})",
                          R"(, "interstitial_min_interval_seconds": "120"}})"}) {
    try {
      Settings::parse(head + bad);
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("interstitial_min_interval_seconds"), std::string::npos)
          << e.what();
    }
  }
}

TEST(FolderStorage, WritesReplaceTheFileWholeAndLeaveNoTemporary) {
  auto dir = std::filesystem::temp_directory_path() / "tanyora-dirstorage-test";
  std::filesystem::remove_all(dir);
  FolderStorage s(dir);
  EXPECT_FALSE(s.exists("xyz.ini"));
  EXPECT_EQ(s.read("xyz.ini", 1024).found, Stored::Found::absent);
  ASSERT_TRUE(s.write("xyz.ini", "[score]\nhighscore=5\n"));
  ASSERT_TRUE(s.write("xyz.ini", "[score]\nhighscore=6\n"));
  EXPECT_EQ(s.read("xyz.ini", 1024).bytes, "[score]\nhighscore=6\n");
  // a temporary left by a crash mid-write does not disturb the real file
  std::ofstream(dir / "xyz.ini.tmp") << "[sco";
  EXPECT_EQ(s.read("xyz.ini", 1024).bytes, "[score]\nhighscore=6\n");
  ASSERT_TRUE(s.write("xyz.ini", "[score]\nhighscore=7\n"));
  EXPECT_FALSE(std::filesystem::exists(dir / "xyz.ini.tmp"));
  // a name cannot reach outside the folder
  ASSERT_TRUE(s.write("../escape.ini", "x"));
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.ini"));
  EXPECT_TRUE(std::filesystem::exists(dir / "escape.ini"));
  std::filesystem::remove_all(dir);
}

TEST(SimOutput, PrintFormsCarryTheirFieldsByName) {
  Sim sim;
  sim.run("level 3");
  sim.run("goto rm1");
  sim.cmd().frames(2);
  auto state = nlohmann::json::parse(sim.run("print state"));
  for (const char* key :
       {"frame", "screen", "skor", "text",  "y1",  "z4",  "j2",    "a",  "b",     "soal", "time",
        "detik", "menit",  "tes",  "waktu", "zzz", "xxx", "nomor", "n1", "nilai", "text4"})
    EXPECT_TRUE(state.contains(key)) << key;
  EXPECT_EQ(state["skor"], 3);
  EXPECT_TRUE(state["skor"].is_number_integer());  // whole numbers print without decimals
  auto draw = nlohmann::json::parse(sim.run("print draw"));
  ASSERT_TRUE(draw["items"].is_array());
  bool sprite = false;
  for (auto& it : draw["items"])
    if (it["kind"] == "sprite") {
      sprite = true;
      for (const char* key : {"sprite", "frame", "x", "y", "xscale", "yscale"})
        EXPECT_TRUE(it.contains(key)) << key;
    }
  EXPECT_TRUE(sprite);
  auto inst = nlohmann::json::parse(sim.run("print instances"));
  ASSERT_FALSE(inst["instances"].empty());
  for (const char* key : {"object", "x", "y", "active", "image_index"})
    EXPECT_TRUE(inst["instances"][0].contains(key)) << key;
  auto log = nlohmann::json::parse(sim.run("print log"));
  EXPECT_EQ(log["events"][0]["kind"], "move");
  EXPECT_EQ(log["events"][0]["to"], "rm1");
  EXPECT_TRUE(nlohmann::json::parse(sim.run("print log"))["events"].empty());  // only what is new
}

// Reals print to six decimals; where that rounding would overflow (near 1e302 it made the value
// infinite, printed as null) the value prints as it is.
TEST(SimOutput, EveryRealPrintsAsAFiniteNumber) {
  struct Case {
    const char* level;
    double printed;
  };
  for (const Case& c : std::vector<Case>{{"12", 12},
                                         {"12.5", 12.5},
                                         {"0.12345678", 0.123457},
                                         {"-3", -3},
                                         {"123456789012345", 123456789012345},
                                         {"1e15", 1e15},
                                         {"1e302", 1e302},
                                         {"1.7976931348623157e308", 1.7976931348623157e308},
                                         {"-1.7976931348623157e308", -1.7976931348623157e308}}) {
    Sim sim;
    sim.run(std::string("level ") + c.level);
    auto state = nlohmann::json::parse(sim.run("print state"));
    ASSERT_TRUE(state["skor"].is_number()) << c.level << ": " << state["skor"];
    EXPECT_EQ(state["skor"].get<double>(), c.printed) << c.level;
  }
}

TEST(SimOutput, MalformedLinesAreRejected) {
  Sim sim;
  for (const char* bad : {"frames", "frames -1", "frames 1.5", "tap 1", "tap a b", "type", "type abc",
                          "online 2", "goto nowhere", "print everything", "level x", "dance"}) {
    EXPECT_THROW(sim.run(bad), ScriptError) << bad;
  }
  // A frame count is a whole number the game can count to, written as one: nothing past int's
  // range (once an undefined conversion that ran no frames) and no other spelling of a number.
  const long before = sim.world().frame_number();
  for (const char* bad : {"frames 2147483648", "frames 4294967296", "frames 1e20", "frames -0.5",
                          "frames 2.5", "frames 1e3", "frames 0x10", "frames +5", "frames 1e400"}) {
    EXPECT_THROW(sim.run(bad), ScriptError) << bad;
  }
  EXPECT_EQ(sim.world().frame_number(), before);
  EXPECT_NO_THROW(sim.run("frames 0"));
  EXPECT_NO_THROW(sim.run("frames 007"));
  EXPECT_EQ(sim.world().frame_number(), before + 7);
  EXPECT_NO_THROW(sim.run("# a comment"));
  EXPECT_NO_THROW(sim.run(""));
}

}  // namespace
}  // namespace tanyora::headless
