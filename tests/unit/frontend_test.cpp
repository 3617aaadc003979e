// The front-end layer: the house ads' call contract, the recording decorator, the folder
// storage's atomic writes, and the command language's output forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "frontend/frame_sounds.h"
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
  ads.show_interstitial(AdRequest::Automatic);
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
  ads.show_interstitial(AdRequest::Automatic);
  EXPECT_FALSE(ads.interstitial_open());  // not set up yet
  ads.init_interstitial("i");
  ads.show_interstitial(AdRequest::Automatic);
  ads.show_interstitial(AdRequest::Automatic);  // already open: nothing more
  EXPECT_TRUE(ads.interstitial_open());
  ads.close_interstitial();
  ads.show_interstitial(AdRequest::Automatic);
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
  // The first one, then requests before and at the cap's end, each closed as its count ends.
  for (Case c : {Case{5, true}, Case{9, false}, Case{124.9, false}, Case{125, true}, Case{200, false},
                 Case{245.5, true}}) {
    now = c.at;
    reports.clear();
    ads.show_interstitial(AdRequest::Automatic);
    EXPECT_EQ(ads.interstitial_open(), c.shows) << "at " << c.at;
    EXPECT_EQ(reports,
              c.shows ? std::vector<std::string>{"interstitial_displayed"} : std::vector<std::string>{})
        << "at " << c.at;
    now += ads.close_after_s;
    ads.close_interstitial();
    EXPECT_FALSE(ads.interstitial_open());
  }
  EXPECT_EQ(ads.interstitials_shown(), 3);
  EXPECT_EQ(ads.no_fills(), 3);
}

// The cap is for the game's own requests (a screen's end, the back key): one the player made for
// help always shows, however soon after the last ad, and starts the interval again like any other.
TEST(HouseAds, TheCapTurnsAwayOnlyTheGamesOwnRequests) {
  HouseAds ads;
  ads.min_interval_s = 120;
  double now = 0;
  ads.clock = [&] { return now; };
  ads.init_interstitial("i");
  struct Case {
    double at;
    AdRequest from;
    bool shows;
  };
  const AdRequest game = AdRequest::Automatic, player = AdRequest::PlayerAsked;
  for (Case c : {Case{10, game, true}, Case{20, player, true}, Case{30, game, false}, Case{135, game, false},
                 Case{136, player, true}, Case{200, player, true}, Case{321, game, true}}) {
    now = c.at;
    ads.show_interstitial(c.from);
    EXPECT_EQ(ads.interstitial_open(), c.shows) << "at " << c.at;
    now += ads.close_after_s;
    ads.close_interstitial();
  }
  EXPECT_EQ(ads.interstitials_shown(), 5);
  EXPECT_EQ(ads.no_fills(), 2);
}

// The count says each whole second for that second, and the close button comes as it ends: not a
// moment before (the close is refused), not a moment after. The view hears of each change once.
TEST(HouseAds, TheCountShowsEachWholeSecondAndTheCloseComesAsItEnds) {
  HouseAds ads;
  double now = 50;
  ads.clock = [&] { return now; };
  int changes = 0;
  ads.changed = [&] { ++changes; };
  ads.init_interstitial("i");
  ads.show_interstitial(AdRequest::Automatic);
  EXPECT_EQ(changes, 1);
  struct Case {
    double after;
    int left;
    int changes;  // heard by the view so far
  };
  for (Case c : {Case{0, 3, 1}, Case{0.5, 3, 1}, Case{0.999, 3, 1}, Case{1, 2, 2}, Case{1.999, 2, 2},
                 Case{2, 1, 3}, Case{2.999, 1, 3}}) {
    now = 50 + c.after;
    ads.tick();
    EXPECT_EQ(ads.close_in(), c.left) << "after " << c.after;
    EXPECT_FALSE(ads.closable()) << "after " << c.after;
    EXPECT_FALSE(ads.close_interstitial()) << "after " << c.after;
    EXPECT_EQ(changes, c.changes) << "after " << c.after;
  }
  now = 53;
  ads.tick();
  EXPECT_EQ(ads.close_in(), 0);
  EXPECT_TRUE(ads.closable());
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(ads.close_interstitial());
  EXPECT_FALSE(ads.interstitial_open());
}

// On the headless front end's clock the count is the front end's frames: 90 of them, the game
// waiting under the ad for every one, as a player waits three seconds.
TEST(HouseAds, OnTheFrameClockTheCountIsNinetyFramesAndTheGameWaits) {
  Sim sim;
  sim.run("frames 5");
  sim.run("level 1");
  sim.run("goto rm1");
  sim.run("frames 30");
  sim.cmd().tap_object("o6a");  // a first tap on help, outside the gated levels, asks for an ad
  Platform& p = sim.platform();
  ASSERT_TRUE(p.ads.interstitial_open());  // shown in the press's frame; the release's frame went by
  long frame = sim.world().frame_number();
  for (int shown = 2; shown < 90; ++shown) {
    sim.run("frames 1");
    ASSERT_EQ(p.ads.close_in(), 3 - shown / 30) << shown;
  }
  EXPECT_FALSE(p.ads.closable());
  EXPECT_THROW(sim.run("ad close"), frontend::ScriptError);
  sim.run("frames 1");
  EXPECT_TRUE(p.ads.closable());
  EXPECT_EQ(sim.world().frame_number(), frame);  // no game frame under the ad
  sim.run("ad close");
  sim.run("frames 1");
  EXPECT_EQ(sim.world().frame_number(), frame + 1);
}

// A request of the player's that brings no ad says so in one line; the game's own requests that
// bring none stay silent, as a capped or offline phone's do.
TEST(HouseAds, APlayersRequestThatBringsNoAdSaysSo) {
  HouseAds ads;
  bool online = true;
  ads.connection = [&] { return online; };
  std::vector<std::string> lines;
  ads.unfilled = [&](const std::string& l) { lines.push_back(l); };
  ads.show_interstitial(AdRequest::PlayerAsked);  // before its init
  ads.show_interstitial(AdRequest::Automatic);
  EXPECT_EQ(lines, std::vector<std::string>{HouseAds::kNotReadyLine});
  ads.init_interstitial("i");
  online = false;
  lines.clear();
  ads.show_interstitial(AdRequest::Automatic);
  ads.show_interstitial(AdRequest::PlayerAsked);
  EXPECT_EQ(lines, std::vector<std::string>{HouseAds::kOfflineLine});
  EXPECT_FALSE(ads.interstitial_open());
  online = true;
  ads.show_interstitial(AdRequest::PlayerAsked);
  EXPECT_TRUE(ads.interstitial_open());
  EXPECT_EQ(lines.size(), 1u);
}

// Closing reports a dismissal only; the ad's own button opens the advertised page and is the one
// way to a click report.
TEST(HouseAds, OnlyTheAdsOwnButtonClicks) {
  HouseAds ads;
  std::vector<std::string> reports, opened;
  ads.report = [&](const std::string& k) { reports.push_back(k); };
  ads.open_page = [&](const std::string& url) { opened.push_back(url); };
  ads.init_interstitial("i");
  ads.show_interstitial(AdRequest::Automatic);
  ads.close_interstitial();
  EXPECT_TRUE(opened.empty());
  ads.show_interstitial(AdRequest::Automatic);
  ads.click_interstitial();
  EXPECT_EQ(opened, std::vector<std::string>{Settings::builtin().share_url});
  EXPECT_EQ(reports, (std::vector<std::string>{"interstitial_displayed", "interstitial_dismissed",
                                               "interstitial_displayed", "interstitial_clicked",
                                               "interstitial_dismissed"}));
}

// While the interstitial shows, the game waits under it and the player's hands reach the ad: a
// tap lands on it, the back key closes it only once its count has ended, and its two buttons are
// the commands. A script that cannot know whether the cap let one through skips it.
TEST(SimAds, UnderTheInterstitialTheHandsReachTheAd) {
  Sim sim;
  EXPECT_THROW(sim.run("ad close"), ScriptError);  // none shows
  EXPECT_THROW(sim.run("ad click"), ScriptError);
  EXPECT_NO_THROW(sim.run("ad skip"));
  sim.run("frames 5");
  sim.run("level 1");
  sim.run("goto rm1");
  sim.run("frames 30");
  sim.cmd().tap_object("o6a");
  HouseAds& ads = sim.platform().ads;
  ASSERT_TRUE(ads.interstitial_open());
  const long frame = sim.world().frame_number();
  const double help_stage = sim.state().help_stage;
  sim.cmd().tap_object("o6a");  // on the ad, not on the button under it
  sim.run("back");              // before the count's end: nothing
  EXPECT_TRUE(ads.interstitial_open());
  sim.run("frames 90");
  sim.run("back");  // now its press closes the ad, and neither half reaches the game
  EXPECT_FALSE(ads.interstitial_open());
  EXPECT_EQ(sim.world().frame_number(), frame + 2);  // the command's two frames ran again
  EXPECT_EQ(sim.world().screen(), "rm1");
  EXPECT_EQ(sim.state().help_stage, help_stage);
  // skip: waits out the count on the frame clock, the game still waiting, and closes it. (The
  // help's ad has just started the cap's interval, which would turn the screen's end away.)
  ads.min_interval_s = 0;
  sim.run("goto rmlevel");
  sim.run("frames 1");
  ASSERT_TRUE(ads.interstitial_open());
  const long paused_at = sim.world().frame_number();
  const long front = sim.frames();
  sim.run("ad skip");
  EXPECT_FALSE(ads.interstitial_open());
  EXPECT_EQ(sim.frames() - front, 90);  // the count's three seconds
  EXPECT_EQ(sim.world().frame_number(), paused_at);
}

// A sound started twice in one frame is one sound; a new frame, or a stop in between, starts it again.
TEST(FrameSounds, ASoundStartsOnceAFrame) {
  frontend::FrameSounds once;
  long frame = 0;
  once.frame = [&] { return frame; };
  struct Case {
    long frame;
    const char* call;  // "play X", "stop X", "stop_all"
    bool starts;
  };
  const Case cases[] = {
      {0, "play slamatdatang", true}, {0, "play slamatdatang", false}, {0, "play snawal", true},
      {1, "play slamatdatang", true}, {1, "play snawal", true},        {1, "stop snawal", false},
      {1, "play snawal", true},       {1, "play snawal", false},       {1, "stop_all", false},
      {1, "play slamatdatang", true}, {1, "play snawal", true},
  };
  for (const Case& c : cases) {
    frame = c.frame;
    std::string call = c.call;
    if (call == "stop_all") {
      once.stopped_all();
    } else if (call.rfind("stop ", 0) == 0) {
      once.stopped(call.substr(5));
    } else {
      EXPECT_EQ(once.first(call.substr(5)), c.starts) << c.frame << ": " << call;
    }
  }
}

// The title's first frame asks for its welcome twice (two objects greet the player): the call log
// keeps both calls, and a front end's audio starts one.
TEST(FrameSounds, TheTitlesWelcomeIsOneSound) {
  Sim sim;
  sim.run("frames 1");
  frontend::FrameSounds once;
  int started = 0;
  for (const auto& e : sim.platform().log.find("sound", "slamatdatang")) {
    once.frame = [&e] { return e.frame; };
    started += once.first("slamatdatang");
  }
  EXPECT_EQ(sim.platform().log.find("sound", "slamatdatang").size(), 2u);
  EXPECT_EQ(started, 1);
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
