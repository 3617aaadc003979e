// The message screen between levels: which text, where, and where Continue leads.
#include "screens/message.h"

#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

// Checks the screen shown between levels by opening it at a chosen level and reading back what was
// drawn, played and stored. Each test calls open() first, then looks at the recorded frame through
// texts() and panel(), or taps the middle of the screen to follow Continue. Expected texts come
// from the content tables, except where the wording itself is under test. The last test needs no
// fixture and builds its own simulator for each screen.
class MessageScreen : public GameTest {
 protected:
  // Built afresh each time, so one test can visit several levels.
  void open(double skor) { enter(scr::rmY1, skor); }
  using GameTest::texts;
  // Texts drawn in the message font, in drawing order.
  std::vector<TextItem> texts() { return texts_in("fntombol"); }
  // Needs an open message screen: front() on an empty list is undefined.
  Instance& panel() { return *world().instances_of("otitTTS").front(); }
};

TEST_F(MessageScreen, TextByLevelWithItsOffset) {
  struct Case {
    double skor;
    std::string id;
    double offset;
  };
  // Only the first text is compared, so level 55, which draws two, has its second covered by the
  // overlap test below.
  Case cases[] = {{4, "S3", 60},  {2, "S1", 0},     {21, "F1", 60},
                  {86, "F3", 60}, {55, "S11q", 60}, {80, "S9q", 60}};
  for (const Case& c : cases) {
    open(c.skor);
    auto t = texts();
    ASSERT_FALSE(t.empty()) << c.skor;
    EXPECT_EQ(t[0].text, content::tables().entries.at(c.id).text) << c.skor;
    EXPECT_EQ(t[0].y, panel().y + c.offset) << c.skor;
    EXPECT_EQ(t[0].x, panel().x);
    EXPECT_EQ(t[0].colour, colour::white);
    EXPECT_EQ(t[0].halign, HAlign::Centre);
    for (const TextLine& l : t[0].lines) {
      double w = text_width(*world().assets().font("fntombol"), l.text);
      // A line without a space is a single word that cannot be broken at one, so it may exceed the
      // wrap width.
      if (l.text.find(' ') != std::string::npos) {
        EXPECT_LE(w, kMessageWrap) << l.text;
      }
    }
  }
}

TEST_F(MessageScreen, TheCongratulationsAreTheGamesOwnWords) {
  open(21);
  EXPECT_EQ(texts()[0].text, "Selamat!#Kamu udah selesaikan semua soal Tanyora.#Peluk cium dari kami#:D");
  open(86);
  EXPECT_EQ(texts()[0].lines.size(), 6u);  // two '#' in a row leave an empty line
}

TEST_F(MessageScreen, LevelsWithoutAnEntryShowThePanelAlone) {
  for (double skor : {1.0, 87.0, 0.0, 39.0, 40.0}) {
    open(skor);
    // Passes both when nothing is drawn and when an empty text is drawn.
    for (const TextItem& t : texts()) EXPECT_EQ(t.text, "") << skor;
    EXPECT_FALSE(sprites("stitTTS").empty()) << skor;
  }
}

TEST_F(MessageScreen, LevelsWithTwoEntriesShowThemApartWithoutOverlap) {
  for (int skor = 46; skor <= 58; ++skor) {
    open(skor);
    auto t = texts();
    ASSERT_EQ(t.size(), 2u) << skor;
    EXPECT_EQ(t[0].text, content::message_a(skor)->text);
    EXPECT_EQ(t[1].text, content::message_b(skor)->text);
    // y is the top of a line, so the last line's height is added to get the lower edge, which must
    // stay above 304.
    double first_bottom = t[0].lines.back().y + line_height("fntombol");
    EXPECT_LT(first_bottom, 320 - 16) << skor;                              // above the Continue label
    EXPECT_GT(t[1].lines.front().y, 320 + 20) << skor;                      // below it
    EXPECT_LT(t[1].lines.back().y + line_height("fntombol"), 590) << skor;  // above the banner
  }
}

TEST_F(MessageScreen, ContinueGoesBackToPlayUpToTwentyAndToTheMenuAbove) {
  struct Case {
    double skor;
    std::string to;
  };
  // 20.000001 still returns to play, so the limit has a tolerance and is not a bare comparison
  // with 20.
  Case cases[] = {{4, "rm1"}, {5, "rm1"}, {20, "rm1"}, {21, "rmMenu"}, {86, "rmMenu"}, {20.000001, "rm1"}};
  for (const Case& c : cases) {
    open(c.skor);
    sim.cmd().tap(180, 320);
    EXPECT_EQ(world().screen(), c.to) << c.skor;
    EXPECT_EQ(state().level, c.skor);  // Continue never changes the level
  }
}

TEST_F(MessageScreen, JingleOnStartSilenceOnLeaving) {
  open(4);
  EXPECT_EQ(sound_frames("snYe"), std::vector<long>{0});
  sim.cmd().tap(180, 320);
  auto stops = events_since_open("sound_stop_all");
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops.back().frame, now());  // the frame the tap was released
}

TEST_F(MessageScreen, ContinueLabelAtTheScreensCentreWithItsWhiteEdgeBelow) {
  open(4);
  // This overload comes from GameTest; the using-declaration keeps it visible beside the fixture's
  // own texts().
  auto labels = texts("Lanjut");
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].colour, colour::white);
  // The white copy comes first in drawing order, so the second covers all but its lower edge.
  EXPECT_EQ(labels[0].y, labels[1].y + 4);
  EXPECT_NEAR(labels[1].y + line_height("fnKet") / 2, 320, 1e-9);
  EXPECT_EQ(labels[1].x, 180);
}

TEST(MenuJingle, TheMenuPlaysTheJingleOnceAndTheMessageScreenOnce) {
  for (const char* screen : {"rmMenu", "rmY1"}) {
    // A new simulator per screen starts with an empty log, so the count of 1 belongs to that
    // screen alone.
    headless::Sim sim;
    sim.state().level = 30;
    sim.run(std::string("goto ") + screen);
    sim.cmd().frames(1);
    EXPECT_EQ(sim.platform().log.find("sound", "snYe").size(), 1u) << screen;
  }
}

}  // namespace
}  // namespace tanyora::testing
