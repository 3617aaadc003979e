// A physical keyboard on the play screen: each key is a touch on its on-screen key, through the
// pointer, one a frame, so that nothing typed fast or rolled over is lost.
#include "frontend/physical_keys.h"

#include "keyboard/keys.h"
#include "round/round.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

using frontend::PhysicalKeys;
constexpr char kBackspace = PhysicalKeys::kBackspace, kEnter = PhysicalKeys::kEnter;

class PhysicalKeysTest : public RoundTest {
 protected:
  PhysicalKeys keys{sim.game()};
  // One frame of a front end: the keys first, then the game.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      keys.before_frame();
      frames(1);
    }
  }
  // Each key down and up before the next frame, as fast as a keyboard sends them.
  void burst(const std::string& text) {
    for (char c : text) {
      EXPECT_TRUE(keys.down(c)) << c;
      EXPECT_TRUE(keys.up(c)) << c;
    }
  }
  long count_sound(const std::string& name) const {
    return static_cast<long>(log().find("sound", name).size());
  }
};

TEST_F(PhysicalKeysTest, ARightAnswerTypedAndEnteredUncoversItsRow) {
  start(3);
  run_to(400);  // the question has been typed out
  long clicks = count_sound("snklik");
  burst("nasi uduk");
  step(9 + 1);  // one key a frame, and the last one's release
  EXPECT_EQ(state().answer_line, "NASI UDUK");
  EXPECT_EQ(count_sound("snklik") - clicks, 9);  // every key its click, the space's too
  keys.down(kEnter);
  step();
  keys.up(kEnter);
  EXPECT_EQ(world().all<AnswerCheck>().size(), 1u);
  step(100);
  EXPECT_TRUE(state().row_found[1]);
  EXPECT_EQ(state().answer_line, "");
}

TEST_F(PhysicalKeysTest, AHeldKeyTypesOnceAndShowsItsPressUntilItIsUp) {
  start(3);
  Instance& k = one("oK2");
  keys.down('k');
  step(15);
  EXPECT_TRUE(keys.down('k'));  // the keyboard repeating a held key: no new press
  step(15);
  EXPECT_EQ(state().answer_line, "K");
  EXPECT_EQ(k.image_index, 1);
  keys.up('k');
  step();
  EXPECT_EQ(k.image_index, 0);
  EXPECT_EQ(state().answer_line, "K");
}

TEST_F(PhysicalKeysTest, KeysRolledOverOneAnotherAllType) {
  start(3);
  keys.down('r');
  keys.down('o');  // before R is up, as fast typists do
  step();
  keys.up('r');
  keys.down('t');
  keys.up('o');
  step();
  keys.down('i');
  keys.up('t');
  keys.up('i');
  step(4);
  EXPECT_EQ(state().answer_line, "ROTI");
  for (Instance* i : world().instances()) {
    if (dynamic_cast<Key*>(i)) {
      EXPECT_EQ(i->image_index, 0) << i->object();
    }
  }
}

TEST_F(PhysicalKeysTest, EachKeyActsAsItsOnScreenKey) {
  struct Case {
    char key;
    std::string object, before, after, sound;
  };
  const std::vector<Case> cases = {
      {'a', "oAa", "NAS", "NASA", "snklik"},    {'Q', "oQ2", "", "Q", "snklik"},
      {' ', "oSPASI", "AB", "AB ", "snklik"},   {' ', "oSPASI", "", "", "snklik"},
      {kBackspace, "oDEL", "AB", "A", "snDel"}, {kBackspace, "oDEL", "", "", "snDel"},
  };
  start(3);
  for (const Case& c : cases) {
    EXPECT_EQ(keys.object_for(c.key), c.object);
    state().answer_line = c.before;
    long before = count_sound(c.sound);
    ASSERT_TRUE(keys.down(c.key));
    step();
    EXPECT_EQ(one(c.object).image_index, 1) << c.object;  // shows its press, as under a finger
    keys.up(c.key);
    step();
    EXPECT_EQ(state().answer_line, c.after) << c.object << " on '" << c.before << "'";
    EXPECT_EQ(count_sound(c.sound) - before, 1) << c.object;
  }
  EXPECT_EQ(keys.object_for(kEnter), "ocek");
  EXPECT_EQ(keys.object_for('\n'), "ocek");
}

TEST_F(PhysicalKeysTest, OnlyThePlayScreenTakesKeysAndOnlyThoseWithAnOnScreenKey) {
  open(scr::rmlevel, 3);
  EXPECT_FALSE(keys.down('a'));
  EXPECT_FALSE(keys.down(kEnter));
  leave();
  start(3);
  for (char c : {'1', '.', '-', '\t', '\x1b'}) EXPECT_FALSE(keys.down(c)) << static_cast<int>(c);
  EXPECT_FALSE(keys.up('a'));  // never taken, so not the game's
  // A message box over the play screen keeps the keys (its own OK takes Enter).
  sim.run("level 6");
  world().message("Klik Iklan Untuk dapatkan Bantuan");
  EXPECT_FALSE(keys.down('a'));
  EXPECT_FALSE(keys.down(kEnter));
  world().dismiss_message();
  EXPECT_TRUE(keys.down('a'));
}

TEST_F(PhysicalKeysTest, AKeyWaitingWhenTheScreenChangesIsLetGo) {
  start(3);
  burst("ab");
  step();  // A is handed over; B waits
  sim.run("goto rmlevel");
  step(3);
  EXPECT_EQ(world().screen(), "rmlevel");
  EXPECT_EQ(state().answer_line, "A");
  EXPECT_FALSE(keys.down('c'));
}

TEST_F(PhysicalKeysTest, LiftingAllKeysReleasesTheOneHandedOverAndDropsTheRest) {
  start(3);
  keys.down('a');
  keys.down('b');
  step();  // A is pressed, B waits
  EXPECT_EQ(one("oAa").image_index, 1);
  keys.lift_all();
  step(3);
  EXPECT_EQ(state().answer_line, "A");
  EXPECT_EQ(one("oAa").image_index, 0);
  EXPECT_FALSE(keys.up('b'));
}

class PhysicalKeysBonus : public BonusTest {};

TEST_F(PhysicalKeysBonus, EnterIsTheBonusRoundsSubmitButton) {
  start(5);
  PhysicalKeys keys{sim.game()};
  EXPECT_EQ(keys.object_for(kEnter), "ocek2");
  tap_start();
  run_to(now() + 95);
  int before = state().bonus_question;
  keys.down(kEnter);
  keys.before_frame();
  frames(1);
  keys.up(kEnter);
  keys.before_frame();
  frames(1);
  EXPECT_EQ(state().bonus_question, before + 1);
}

}  // namespace
}  // namespace tanyora::testing
