// The on-screen keyboard: every key's edit and sound, one keystroke per touch, the released look on
// any release, and the pointer's resting point.
#include "keyboard/keys.h"

#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

// Sends touches to the on-screen keyboard and checks the answer line, the key sounds and the look
// of the keys. The answer line lives in the game state, and text() returns a reference to it, so a
// test can preset it as well as read it. Tests use a tap where only the result matters, and queue
// press and release separately to look at the keys in between.
class Keys : public GameTest {
 protected:
  void SetUp() override { start(1); }
  std::string& text() { return state().answer_line; }
  // Key sounds only: the board's own jingles play meanwhile.
  std::vector<std::string> sounds_since(size_t from) {
    // Pass the log's length from before the touch as from, so that sounds of earlier keys stay
    // out.
    std::vector<std::string> out;
    const auto ev = log().events();
    for (size_t i = from; i < ev.size(); ++i)
      if (ev[i].kind == "sound" && ev[i].get("name").starts_with("sn")) out.push_back(ev[i].get("name"));
    return out;
  }
};

TEST_F(Keys, EveryKeyMakesItsEditAndSound) {
  struct Case {
    std::string object, before, after, sound;
  };
  // Delete and clear leave an empty line empty, and a space is not accepted as the first
  // character, though it may be repeated after text. The key's sound plays in these cases too.
  std::vector<Case> cases = {
      {"oDEL", "AB", "A", "snDel"},  {"oDEL", "", "", "snDel"},           {"oSPASI", "AB", "AB ", "snklik"},
      {"oSPASI", "", "", "snklik"},  {"oSPASI", "AB ", "AB  ", "snklik"}, {"oHAPUS", "AB", "", "snclear"},
      {"oHAPUS", "", "", "snclear"},
  };
  const std::string letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  for (char c : letters) cases.push_back({key_object_for(c), "AB", std::string("AB") + c, "snklik"});
  ASSERT_EQ(cases.size(), 26u + 7u);
  for (const Case& c : cases) {
    text() = c.before;
    size_t from = log().events().size();
    tap(c.object);
    EXPECT_EQ(text(), c.after) << c.object << " on '" << c.before << "'";
    EXPECT_EQ(sounds_since(from), std::vector<std::string>{c.sound}) << c.object;
  }
}

// Press and release are queued apart, so the finger stays down for 21 frames. One "K" after all of
// them shows that holding does not repeat the letter.
TEST_F(Keys, AFingerHeldOnAKeyTypesOnceAndAnyReleaseRestoresEveryKey) {
  Instance& k = one("oK2");
  world().queue_press(k.x, k.y);
  frames(1);
  EXPECT_EQ(text(), "K");
  EXPECT_EQ(k.image_index, 1);  // pressed look
  Instance& pointer = one("ob_point");
  EXPECT_EQ(pointer.x, 0);  // sent home at once
  EXPECT_EQ(pointer.y, 0);
  frames(20);
  EXPECT_EQ(text(), "K");
  EXPECT_EQ(k.image_index, 1);
  world().queue_release(5, 600);  // lifted far from the key
  frames(1);
  for (Instance* i : world().instances()) {
    if (dynamic_cast<Key*>(i)) {
      EXPECT_EQ(i->image_index, 0) << i->object();
    }
  }
}

TEST_F(Keys, ATouchBesideEveryKeyChangesNothingAndTheNextTouchTypes) {
  sim.cmd().tap(180, 250);  // the board, no key
  EXPECT_EQ(text(), "");
  EXPECT_EQ(one("ob_point").x, 180);  // the pointer stays where it landed
  EXPECT_EQ(one("ob_point").y, 250);
  tap("oAa");
  EXPECT_EQ(text(), "A");
}

TEST_F(Keys, NothingCoversThePointersRestingPoint) {
  for (Instance* i : world().instances()) {
    if (i->object() == "ob_point" || !i->has_box()) continue;
    EXPECT_FALSE(i->contains(0, 0)) << i->object();
    Instance::Box b = i->box();
    // The check above covers a single point. A box starting at (1, 1) would not contain (0, 0) but
    // would still meet the pointer's box, which reaches to 2 on both axes.
    EXPECT_FALSE(b.left < 2 && b.top < 2) << i->object() << " reaches the pointer's box";
  }
}

TEST_F(Keys, KeysDoNotOverlapEachOther) {
  std::vector<Instance*> keys;
  for (Instance* i : world().instances())
    if (dynamic_cast<Key*>(i)) keys.push_back(i);
  // 26 letters plus delete, space and clear. Without this count, an empty list would pass the
  // loops below.
  ASSERT_EQ(keys.size(), 29u);
  for (size_t a = 0; a < keys.size(); ++a)
    for (size_t b = a + 1; b < keys.size(); ++b)
      EXPECT_FALSE(keys[a]->overlaps(*keys[b])) << keys[a]->object() << " / " << keys[b]->object();
}

TEST_F(Keys, LettersAreDrawnOnTheirKeysAndSpaceAndClearHaveNoLabel) {
  frames(1);
  int labels = 0;
  // The limit on y keeps out any text in the same font higher up the screen.
  for (const DrawItem& item : world().display())
    if (auto* t = std::get_if<TextItem>(&item); t && t->font == "fnKb" && t->y > 350) ++labels;
  EXPECT_EQ(labels, 27);  // 26 letters and "del"
}

}  // namespace
}  // namespace tanyora::testing
