// Every level of the shipped content can be played through by typing what its board shows: each
// ordinary level solved with its display texts, each bonus round passed with first-tier answers.
#include <gtest/gtest.h>

#include "content/content.h"
#include "platform/headless/sim.h"
#include "screens/play_screen.h"

namespace tanyora {
namespace {

using headless::Sim;

void start_level(Sim& sim, int level) {
  sim.state().level = level;
  sim.run("goto rm1");
  sim.cmd().frames(1);
}

TEST(Playthrough, EveryOrdinaryLevelSolvesWithItsDisplayTexts) {
  Sim sim;
  for (const content::Question& q : content::tables().questions) {
    if (q.rows.empty()) continue;
    start_level(sim, q.level);
    sim.cmd().frames(180);
    for (const content::Row& row : q.rows) {
      sim.cmd().type(row.text);
      sim.run("submit");
      sim.cmd().frames(100);
    }
    EXPECT_EQ(sim.state().level, q.level + 1) << "level " << q.level;
    sim.cmd().frames(81);
    EXPECT_EQ(sim.world().screen(), "rmY1") << "level " << q.level;
  }
}

TEST(Playthrough, EveryBonusRoundPassesWithFirstTierAnswers) {
  Sim sim;
  for (const content::BonusSet& set : content::tables().bonus) {
    start_level(sim, set.level);
    ASSERT_FALSE(sim.world().instances_of("ook").empty()) << "level " << set.level;
    sim.cmd().tap_object("ook");
    sim.cmd().frames(90);
    for (const content::BonusQuestion& bq : set.questions) {
      sim.cmd().type(bq.tiers.front().variants.front());
      sim.run("submit");
    }
    sim.run("submit");  // release the tally
    sim.cmd().frames(245);
    EXPECT_EQ(sim.state().level, set.level + 1) << "level " << set.level;
    ASSERT_FALSE(sim.world().instances_of("oyes").empty()) << "level " << set.level;
    sim.cmd().tap_object("oyes");
    EXPECT_EQ(sim.world().screen(), "rmY1") << "level " << set.level;
  }
}

}  // namespace
}  // namespace tanyora
