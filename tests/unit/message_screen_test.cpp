// The message screen between levels: which text, where, and where Continue leads.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/text.h"
#include "platform/headless/sim.h"
#include "screens/message.h"

namespace tanyora {
namespace {

class MessageScreen : public ::testing::Test {
 protected:
  void open(double skor) {
    sim.state().skor = skor;
    sim.run("goto rmY1");
    sim.cmd().frames(1);
  }
  // Texts drawn in the message font, in drawing order.
  std::vector<TextItem> texts() {
    std::vector<TextItem> out;
    for (const DrawItem& item : sim.world().display())
      if (auto* t = std::get_if<TextItem>(&item); t && t->font == "fntombol") out.push_back(*t);
    return out;
  }
  Instance& panel() { return *sim.world().instances_of("otitTTS").front(); }
  headless::Sim sim;
};

TEST_F(MessageScreen, TextByLevelWithItsOffset) {
  struct Case {
    double skor;
    std::string id;
    double offset;
  };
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
      double w = text_width(*sim.world().assets().font("fntombol"), l.text);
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
    for (const TextItem& t : texts()) EXPECT_EQ(t.text, "") << skor;
    bool panel_drawn = false;
    for (const DrawItem& item : sim.world().display())
      if (auto* s = std::get_if<SpriteItem>(&item); s && s->sprite == "stitTTS") panel_drawn = true;
    EXPECT_TRUE(panel_drawn) << skor;
  }
}

TEST_F(MessageScreen, LevelsWithTwoEntriesShowThemApartWithoutOverlap) {
  for (int skor = 46; skor <= 58; ++skor) {
    open(skor);
    auto t = texts();
    ASSERT_EQ(t.size(), 2u) << skor;
    EXPECT_EQ(t[0].text, content::message_a(skor)->text);
    EXPECT_EQ(t[1].text, content::message_b(skor)->text);
    const FontInfo& f = *sim.world().assets().font("fntombol");
    double first_bottom = t[0].lines.back().y + f.line_height;
    EXPECT_LT(first_bottom, 320 - 16) << skor;                    // above the Continue label
    EXPECT_GT(t[1].lines.front().y, 320 + 20) << skor;            // below it
    EXPECT_LT(t[1].lines.back().y + f.line_height, 590) << skor;  // above the banner
  }
}

TEST_F(MessageScreen, ContinueGoesBackToPlayUpToTwentyAndToTheMenuAbove) {
  struct Case {
    double skor;
    std::string to;
  };
  Case cases[] = {{4, "rm1"}, {5, "rm1"}, {20, "rm1"}, {21, "rmMenu"}, {86, "rmMenu"}, {20.000001, "rm1"}};
  for (const Case& c : cases) {
    open(c.skor);
    sim.cmd().tap(180, 320);
    EXPECT_EQ(sim.world().screen(), c.to) << c.skor;
    EXPECT_EQ(sim.state().skor, c.skor);  // Continue never changes the level
  }
}

TEST_F(MessageScreen, JingleOnStartSilenceOnLeaving) {
  open(4);
  EXPECT_EQ(sim.platform().log.find("sound", "snYe").size(), 1u);
  sim.cmd().tap(180, 320);
  auto stops = sim.platform().log.find("sound_stop_all");
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops.back().frame, sim.world().frame_number());  // the frame the tap was released
}

TEST_F(MessageScreen, ContinueLabelAtTheScreensCentreWithItsWhiteEdgeBelow) {
  open(4);
  std::vector<TextItem> labels;
  for (const DrawItem& item : sim.world().display())
    if (auto* t = std::get_if<TextItem>(&item); t && t->text == "Lanjut") labels.push_back(*t);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].colour, colour::white);
  EXPECT_EQ(labels[0].y, labels[1].y + 4);
  const FontInfo& f = *sim.world().assets().font("fnKet");
  EXPECT_NEAR(labels[1].y + f.line_height / 2, 320, 1e-9);
  EXPECT_EQ(labels[1].x, 180);
}

}  // namespace
}  // namespace tanyora

namespace tanyora {
namespace {

TEST(MenuJingle, TheMenuPlaysTheJingleOnceAndTheMessageScreenOnce) {
  for (const char* screen : {"rmMenu", "rmY1"}) {
    headless::Sim sim;
    sim.state().skor = 30;
    sim.run(std::string("goto ") + screen);
    sim.cmd().frames(1);
    EXPECT_EQ(sim.platform().log.find("sound", "snYe").size(), 1u) << screen;
  }
}

}  // namespace
}  // namespace tanyora
