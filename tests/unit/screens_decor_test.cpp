// The drifting pieces and the emblem: when each piece makes its copy, to the frame, and that the
// pieces placed on the screens start the chains that renew themselves.
#include "screens/decor.h"

#include "state/names.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

using ScreensDecor = GameTest;

class ScreensDrift : public ScreensDecor {
 protected:
  // Rises in the instance count of `object` over the steps after a piece is placed; step 1 is the
  // piece's first step, before it has moved.
  std::vector<long> copies_of(const std::string& object, long steps) {
    std::vector<long> out;
    size_t n = count(object);
    for (long step = 1; step <= steps; ++step) {
      frames(1);
      if (count(object) > n) out.push_back(step);
      n = count(object);
    }
    return out;
  }
};

TEST_F(ScreensDrift, APieceCopiesItselfOnlyWhenAWholeNumberOfMovesTakesItToItsMark) {
  struct Case {
    const char* object;
    double x, y;
    long steps;
    std::vector<long> copies;  // steps at which a copy appeared
  };
  // Each piece is placed on a screen that carries none of its kind.
  const Case cases[] = {
      {"omap1", 66, 550, 3000, {1, 2101}},  // on its mark: at once; its copy 1050 px on
      {"omap1", 66, 100, 3000, {901}},      // 900 moves of 0.5
      {"omap1", 66, 549.8, 5000, {}},       // 0.2 px is no whole number of moves
      {"omap1", 66, 551, 5000, {}},         // past its mark: never
      {"omap2", 110, 480, 6000, {101}},     // 100 moves of 0.3; the copy never gets there
      {"omap2", 110, 510, 6000, {1}},
      {"omap3", 180, 540, 3000, {1, 2141}},  // its copy travels 1070 px
      {"omap3", 180, 40, 2000, {1001}},
      {"osaw", 0, 0, 3100, {1, 1501, 3001}},  // 900 px in moves of 0.6, again and again
      {"osaw", -60, 0, 200, {101}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    open(scr::rmlevel);  // no downward pieces, no bunting
    ASSERT_EQ(count(c.object), 0u);
    world().create(c.object, c.x, c.y);
    EXPECT_EQ(copies_of(c.object, c.steps), c.copies);
    leave();
  }
}

TEST_F(ScreensDrift, CopiesStartAtTheirFixedPoints) {
  struct Case {
    const char* object;
    double x, y;    // placed on its mark
    double cx, cy;  // where the copy starts
    double hs, vs;  // speed of both
  };
  const Case cases[] = {{"omap1", 66, 550, 66, -500, 0, 0.5},
                        {"omap2", 110, 510, 110, -500, 0, 0.3},
                        {"omap3", 180, 540, 180, -530, 0, 0.5},
                        {"osaw", 0, 0, -900, 0, 0.6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    open(scr::rmlevel);
    Instance& piece = world().create(c.object, c.x, c.y);
    frames(1);  // the first step makes the copy; both then move once
    auto all = world().instances_of(c.object);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &piece);
    EXPECT_NEAR(all[1]->x, c.cx + c.hs, 1e-9);
    EXPECT_NEAR(all[1]->y, c.cy + c.vs, 1e-9);
    EXPECT_EQ(all[1]->hspeed, c.hs);
    EXPECT_EQ(all[1]->vspeed, c.vs);
    EXPECT_NEAR(piece.x, c.x + c.hs, 1e-9);
    EXPECT_NEAR(piece.y, c.y + c.vs, 1e-9);
    leave();
  }
}

TEST_F(ScreensDrift, CloudBandMakesOneCopyOfEachHalfAndNoMore) {
  open(scr::rmMenu);
  ASSERT_EQ(count("omp1"), 0u);
  world().create<CloudBand>(0, 0);
  frames(1);
  auto first = world().all<CloudBand>();
  auto second = world().all<CloudBandTail>();
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NEAR(first[1]->x, -1332 + 0.7, 1e-9);
  EXPECT_NEAR(second[0]->x, -666 + 0.7, 1e-9);
  // the copy passes -0.6 and 0.1 but never 0; the second half has no mark
  size_t most_bands = 0, most_tails = 0;
  for (int i = 0; i < 6000; ++i) {
    frames(1);
    most_bands = std::max(most_bands, count("omp1"));
    most_tails = std::max(most_tails, count("omp2"));
  }
  EXPECT_EQ(most_bands, 2u);
  EXPECT_EQ(most_tails, 1u);
  // and every piece has gone once it passed the right edge
  EXPECT_EQ(count("omp1") + count("omp2"), 0u);
}

// A piece goes once it has passed the far edge, never before: the chains stay as long as they were
// made to be while a screen lasts for hours.
TEST_F(ScreensDrift, PiecesGoOncePastTheFarEdge) {
  open(scr::rmawal);
  frames(4 * 2100);
  for (const char* object : {"omap1", "omap2", "omap3"}) {
    EXPECT_LE(count(object), 2u) << object;
    for (Instance* i : world().instances_of(object)) EXPECT_LT(i->box().top, 640) << object;
  }
  open(scr::rmMenu);
  frames(3 * 1500);
  EXPECT_LE(count("osaw"), 2u);
  for (Instance* i : world().instances_of("osaw")) EXPECT_LT(i->box().left, 360);
}

TEST_F(ScreensDrift, PiecesPlacedOnTheScreensStartTheirChains) {
  struct Case {
    const char* screen;
    const char* object;
    std::vector<long> copies;
  };
  const Case cases[] = {
      {"rmawal", "omap1", {901, 3001}},   // then every 2100 frames
      {"rmawal", "omap2", {1001}},        // one copy, which never copies
      {"rmawal", "omap3", {1001, 3141}},  // then every 2140 frames
      {"rmlevel", "omp1", {1}},           // one copy of each half
      {"rmMenu", "osaw", {1, 1501, 3001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.object);
    open(c.screen);
    ASSERT_EQ(count(c.object), 1u);
    EXPECT_EQ(copies_of(c.object, 3200), c.copies);
    leave();
  }
}

TEST_F(ScreensDecor, EmblemKeepsFrame16AndBreathesWithoutTheReset) {
  open(scr::rmMenu);
  Instance& e = one("orong");
  struct Case {
    long frame;
    double scale;
  };
  for (const Case& c : {Case{1, 1.0008}, Case{50, 1.04}, Case{100, 1.0016}, Case{250, 1.0432}}) {
    run_to(c.frame);
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    EXPECT_EQ(e.image_index, 16);
    EXPECT_EQ(e.image_speed, 0);
    EXPECT_NEAR(e.image_xscale, c.scale, 1e-9);
    EXPECT_NEAR(e.image_yscale, c.scale, 1e-9);
  }
}

}  // namespace
}  // namespace tanyora::testing
