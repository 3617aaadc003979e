// The whole game as a player meets it: from the title through the level map, every level from 1
// to 85 by touches and the back key alone, to the congratulation after the last level; then a
// second run on the same data folder that starts where the first one stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "content/content.h"
#include "platform/headless/sim.h"

namespace tanyora {
namespace {

using headless::Sim;

constexpr const char* kCongratulation = "SELAMAT!#Nantikan Update Level Berikutnya!";
constexpr int kClockStart = 180;         // play-screen frame at which the round clock starts
constexpr int kClockRunsOut = 599 * 30;  // frames of the round clock
constexpr int kGiveUpAfterTimeUp = 85;

// What the player does on an ordinary level.
enum class Way { Solve, GiveUp, GiveUpWithAds, TimeOut, BackThenSolve };

class Player {
 public:
  explicit Player(Sim& sim) : sim_(sim) {}

  std::string screen() { return sim_.world().screen(); }
  double skor() { return sim_.state().level; }
  void wait(int n) { sim_.cmd().frames(n); }
  // Before each touch: an interstitial that came (a play screen's end, the back key) is waited out
  // and closed, as a player must before the game goes on under it.
  void tap(double x, double y) {
    meet_ad();
    sim_.cmd().tap(x, y);
  }
  void tap(const std::string& object) {
    meet_ad();
    sim_.cmd().tap_object(object);
  }
  void type(const std::string& text) {
    meet_ad();
    sim_.cmd().type(text);
  }
  void submit() {
    meet_ad();
    sim_.run("submit");
  }
  void back() {
    meet_ad();
    sim_.run("back");
  }
  void dismiss() { sim_.run("dismiss"); }
  void meet_ad() {
    if (!sim_.platform().ads.interstitial_open()) return;
    long frame = sim_.world().frame_number();
    sim_.run("frames 90");
    ASSERT_EQ(sim_.world().frame_number(), frame) << "the game ran under the ad";
    sim_.run("ad close");
    ++ads_closed;
  }
  int ads_closed = 0;
  std::string last_dialog() {
    auto d = sim_.platform().log.find("dialog");
    return d.empty() ? "" : d.back().get("text");
  }

  // Runs frames until the screen is the one named; false if it does not come within the limit.
  bool until(const std::string& name, int limit = 400) {
    for (int i = 0; i < limit && screen() != name; ++i) wait(1);
    return screen() == name;
  }

  void title_to_map() {
    ASSERT_TRUE(until("rmawal", 2));
    wait(30);
    tap(200, 520);  // Play
    ASSERT_EQ(screen(), "rmlevel");
  }

  void ordinary(int level, Way way) {
    ASSERT_EQ(screen(), "rm1");
    const content::QuestionRecord* q = content::question_record(level);
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(q->rows.size(), 4u);
    wait(kClockStart + 5);
    switch (way) {
      case Way::BackThenSolve:
        back();
        ASSERT_EQ(screen(), "rmlevel");
        ASSERT_EQ(skor(), level);
        tap(180, 385);  // Continue: the same level again
        ASSERT_EQ(screen(), "rm1");
        wait(kClockStart + 5);
        [[fallthrough]];
      case Way::Solve:
        for (const content::RowRecord& row : q->rows) {
          type(std::string(row.text));
          submit();
          wait(100);
        }
        ASSERT_EQ(skor(), level + 1);
        ASSERT_TRUE(until("rmY1", 100));
        return;
      case Way::GiveUp:
        tap("o6a");  // hints
        tap("o6a");  // give up
        break;
      case Way::GiveUpWithAds:
        for (const char* ask : {"Klik Iklan Untuk dapatkan Bantuan", "Klik Iklan Untuk Nyerah"}) {
          tap("o6a");
          ASSERT_EQ(last_dialog(), ask);
          dismiss();
          ASSERT_TRUE(sim_.platform().ads.interstitial_open()) << "help's own ad is never capped";
          sim_.run("ad click");  // the player clicks the ad it showed
          wait(1);
        }
        break;
      case Way::TimeOut:
        wait(kClockRunsOut + kGiveUpAfterTimeUp + 10);
        ASSERT_EQ(sim_.state().help_stage, 2);
        break;
    }
    ASSERT_EQ(skor(), level);
    submit();  // after giving up, the submit button moves on
    ASSERT_EQ(screen(), "rmY1");
    ASSERT_EQ(skor(), level + 1);
  }

  void bonus(int level, bool fail_first) {
    ASSERT_EQ(screen(), "rm1");
    const content::BonusRecord* set = content::bonus_set(level);
    ASSERT_NE(set, nullptr);
    for (bool pass : {false, true}) {
      if (!pass && !fail_first) continue;
      wait(5);
      tap("ook");
      wait(90);
      for (const content::BonusQuestionRecord& bq : set->questions) {
        type(pass ? std::string(bq.tiers.front().first) : "QQ");
        submit();
      }
      submit();  // releases the tally
      wait(245);
      if (!pass) {
        ASSERT_EQ(skor(), level);
        tap("otdk");  // the same bonus level again
        ASSERT_EQ(screen(), "rm1");
        ASSERT_EQ(skor(), level);
        continue;
      }
      ASSERT_EQ(skor(), level + 1);
      tap("oyes");
      ASSERT_EQ(screen(), "rmY1");
    }
  }

  // From the message screen to the next play screen: straight back up to level 20, through the
  // menu afterwards.
  void message_to_next() {
    ASSERT_EQ(screen(), "rmY1");
    wait(10);
    tap(180, 320);  // Lanjut
    if (skor() <= 20) {
      ASSERT_EQ(screen(), "rm1");
      return;
    }
    ASSERT_EQ(screen(), "rmMenu");
    wait(10);
    if (skor() <= 85) {
      tap(180, 250);  // Main
      ASSERT_EQ(screen(), "rm1");
    } else {
      tap(180, 380);  // the level map
      ASSERT_EQ(screen(), "rmlevel");
    }
  }

 private:
  Sim& sim_;
};

Way way_for(int level) {
  switch (level) {
    case 2: return Way::TimeOut;
    case 3:
    case 17:
    case 44:
    case 78: return Way::GiveUp;
    case 8: return Way::GiveUpWithAds;  // the help gate of levels 6 to 15
    case 12:
    case 33: return Way::BackThenSolve;
    default: return Way::Solve;
  }
}

std::filesystem::path fresh_folder() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("tanyora-whole-game-" + std::to_string(rd()));
  std::filesystem::remove_all(dir);
  return dir;
}

TEST(WholeGame, FromTheTitleThroughEveryLevelAndBackAgain) {
  const std::filesystem::path data = fresh_folder();
  {
    Sim sim(Sim::Options{data, false});
    Player p(sim);
    p.wait(1);
    ASSERT_NO_FATAL_FAILURE(p.title_to_map());
    ASSERT_EQ(p.skor(), 1);
    p.tap(180, 385);  // Continue at level 1
    std::set<int> played;
    while (p.skor() <= 85) {
      const int level = static_cast<int>(p.skor());
      SCOPED_TRACE("level " + std::to_string(level));
      ASSERT_TRUE(played.insert(level).second) << "level played twice";
      if (level % 5 == 0)
        ASSERT_NO_FATAL_FAILURE(p.bonus(level, level == 5));
      else
        ASSERT_NO_FATAL_FAILURE(p.ordinary(level, way_for(level)));
      ASSERT_NO_FATAL_FAILURE(p.message_to_next());
    }
    EXPECT_EQ(played.size(), 85u);
    // The cap lets the game's own ads through now and then, and turns the rest away.
    EXPECT_GT(p.ads_closed, 10);
    EXPECT_GT(sim.platform().ads.no_fills(), 10);
    ASSERT_EQ(p.screen(), "rmlevel");
    EXPECT_EQ(p.skor(), 86);
    p.wait(3);
    EXPECT_EQ(sim.world().instances_of("olv").front()->image_index, 17);
    p.tap(180, 385);
    EXPECT_EQ(p.last_dialog(), kCongratulation);
    p.dismiss();
    p.wait(2);
    EXPECT_EQ(p.screen(), "rmlevel");
    p.back();  // to the title
    ASSERT_EQ(p.screen(), "rmawal");
    p.back();  // and out
    EXPECT_TRUE(sim.world().ended());
  }
  {
    Sim sim(Sim::Options{data, false});
    Player p(sim);
    p.wait(1);
    EXPECT_EQ(p.skor(), 86);
    ASSERT_NO_FATAL_FAILURE(p.title_to_map());
    p.wait(2);
    EXPECT_EQ(sim.world().instances_of("olv").front()->image_index, 17);
    p.tap(180, 385);
    EXPECT_EQ(p.last_dialog(), kCongratulation);
    p.dismiss();
    // Group 9 replays from level 41; the progress goes back with it.
    p.tap(294, 280);
    ASSERT_EQ(p.screen(), "rm1");
    ASSERT_EQ(p.skor(), 41);
    ASSERT_NO_FATAL_FAILURE(p.ordinary(41, Way::Solve));
    EXPECT_EQ(p.skor(), 42);
  }
  {
    Sim sim(Sim::Options{data, false});
    sim.cmd().frames(1);
    EXPECT_EQ(sim.state().level, 42);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace tanyora
