// The help button: stages, the tap rule, the gate on levels 6 to 15, ad reports and hint masks.
#include "help/help.h"
#include "round/round.h"
#include "state/names.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

class Help : public RoundTest {
 protected:
  // Masks drawn in the last frame (dark blue fnKb texts).
  std::vector<TextItem> masks() {
    return texts_where([](const TextItem& t) { return t.colour == kDarkBlue; });
  }
};

TEST_F(Help, CreationStartsTheLevelsFlagsFromZero) {
  state().help_stage = 3;
  state().board_revealed = true;
  for (int r = 1; r <= 4; ++r) state().row_found[r] = state().hint_shown[r] = true;
  start(3);
  EXPECT_EQ(state().help_stage, 0);
  EXPECT_FALSE(state().board_revealed);
  for (int r = 1; r <= 4; ++r) {
    EXPECT_FALSE(state().row_found[r]);
    EXPECT_FALSE(state().hint_shown[r]);
  }
  HelpButton* help = first<HelpButton>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->x, 52);
  EXPECT_EQ(help->y, 530);
  EXPECT_EQ(help->image_speed, 0);
  // Created before the round controller: the controller's step sees the flags already reset.
  EXPECT_LT(help->id(), first<RoundController>()->id());
}

TEST_F(Help, TwoTapsOutsideTheGateGiveHintsThenGiveUp) {
  start(3);
  run_to(200);
  state().row_found[2] = true;  // found before the hints: never masked
  long t1 = tap_help();
  EXPECT_EQ(state().help_stage, 1);
  EXPECT_EQ(ad_frames("show_interstitial"), std::vector<long>{t1});
  EXPECT_TRUE(ad_frames("remove_banner").empty());  // the banner stays
  EXPECT_EQ(first<HelpButton>()->image_index, 1);
  for (int r = 1; r <= 4; ++r) EXPECT_TRUE(state().hint_shown[r]);
  auto m = masks();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].text, "N _ _ I  U _ _ K");
  EXPECT_EQ(m[0].font, "fnKb");
  EXPECT_EQ(m[0].halign, HAlign::Centre);
  EXPECT_DOUBLE_EQ(m[0].x, 360 / 1.9);
  EXPECT_DOUBLE_EQ(m[0].y, 132 - line_height("fnKb") / 2);
  // Its two words stand apart by their two spaces and the font's word gap, centred as a whole.
  const FontInfo& kb = *world().assets().font("fnKb");
  ASSERT_EQ(m[0].lines.size(), 2u);
  EXPECT_EQ(m[0].lines[0].text, "N _ _ I");
  EXPECT_EQ(m[0].lines[1].text, "U _ _ K");
  EXPECT_DOUBLE_EQ(m[0].lines[1].x - m[0].lines[0].x,
                   text_width(kb, "N _ _ I") + 2 * kb.advance(' ') + kb.word_gap);
  EXPECT_NEAR(m[0].lines[0].x + text_width(kb, "N _ _ I  U _ _ K") / 2, 360 / 1.9, 1e-9);
  EXPECT_EQ(m[1].text, "B _ _ _ R  A _ _ M");
  EXPECT_EQ(m[2].text, "L _ _ _ _ N G");
  EXPECT_DOUBLE_EQ(m[2].x, 360 / 1.4);
  EXPECT_DOUBLE_EQ(m[2].y, 267 - line_height("fnKb") / 2);

  // A row found while its mask shows loses it at once.
  state().row_found[1] = true;
  frames(1);
  EXPECT_EQ(masks().size(), 2u);

  long t2 = tap_help();
  EXPECT_EQ(state().help_stage, 2);
  EXPECT_EQ(count("o6a"), 0u);
  EXPECT_TRUE(masks().empty());
  EXPECT_EQ(ad_frames("remove_banner"), std::vector<long>{t2});
  EXPECT_EQ(ad_frames("show_interstitial").size(), 1u);  // only the first tap asks
  ASSERT_EQ(count("omembuktikan"), 1u);
  run_to(t2 + 4);
  EXPECT_TRUE(sound_frames(snd::nyerah).empty());
  run_to(t2 + 5);
  EXPECT_EQ(sound_frames(snd::nyerah), std::vector<long>{t2 + 5});
  run_to(t2 + 99);
  EXPECT_FALSE(state().board_revealed);
  EXPECT_TRUE(texts("BUBUR AYAM").empty());
  run_to(t2 + 100);
  EXPECT_TRUE(state().board_revealed);
  EXPECT_EQ(texts("BUBUR AYAM").size(), 2u);
  EXPECT_EQ(texts("LONTONG").size(), 2u);
  EXPECT_TRUE(sound_frames(snd::benar).empty());
  run_to(t2 + 120);
  EXPECT_EQ(sound_frames(snd::benar), std::vector<long>{t2 + 120});
  AnswerCheck* check = first<AnswerCheck>();
  EXPECT_EQ(check->image_index, 0);
  EXPECT_EQ(check->image_speed, 0);
  // Revealed, not solved: the found flags are as they were.
  EXPECT_TRUE(state().row_found[1]);
  EXPECT_TRUE(state().row_found[2]);
  EXPECT_FALSE(state().row_found[3]);
  EXPECT_FALSE(state().row_found[4]);
  EXPECT_EQ(state().level, 3);
  EXPECT_EQ(count("ocek"), 1u);
}

TEST_F(Help, SubmitAfterGivingUpMovesOnWithTheNextLevel) {
  start(3);
  run_to(200);
  tap_help();
  long t2 = tap_help();
  sim.run("type ROTI");        // even an answer on the line is not checked now
  ASSERT_LT(now(), t2 + 100);  // before the board is shown
  long s = submit();
  EXPECT_EQ(world().screen(), "rmY1");
  EXPECT_EQ(state().level, 4);
  auto moves = log().find("move", "rmY1");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].frame, at(s));
  EXPECT_FALSE(state().row_found[2]);
}

TEST_F(Help, SubmitOnALevelWithoutRowsAfterGivingUp) {
  start(86);
  run_to(200);
  tap_help();
  EXPECT_TRUE(masks().empty());  // no hint entry: stage 1 shows nothing
  long t2 = tap_help();
  run_to(t2 + 100);
  EXPECT_TRUE(state().board_revealed);
  submit();
  EXPECT_EQ(world().screen(), "rmY1");
  EXPECT_EQ(state().level, 87);
}

struct GateCase {
  const char* name;
  double level;  // at the tap
  bool online;
  double stage;         // help stage before the tap
  const char* message;  // nullptr: no box, the stage rises
  // The level the play screen opens on, when not `level`: a bonus level (5, 15) has no help button,
  // but the button reads the level at each tap, so such a case opens on an ordinary level and
  // raises it before the tap.
  double opens_on = 0;
};

class HelpGate : public Help, public ::testing::WithParamInterface<GateCase> {};

TEST_P(HelpGate, TapRule) {
  const GateCase& c = GetParam();
  sim.platform().online = c.online;
  start(c.opens_on ? c.opens_on : c.level);
  run_to(200);
  state().help_stage = c.stage;
  state().level = c.level;
  frames(1);
  tap_help();
  if (!c.message) {
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(state().help_stage, c.stage + 1);
    return;
  }
  ASSERT_EQ(dialogs(), std::vector<std::string>{c.message});
  EXPECT_TRUE(world().message_open());
  EXPECT_EQ(state().help_stage, c.stage);
  // The frame loop waits for the box; so do the ad calls made after it.
  long frozen = world().frame_number();
  frames(10);
  EXPECT_EQ(world().frame_number(), frozen);
  EXPECT_TRUE(ad_frames("show_interstitial").empty());
  EXPECT_TRUE(ad_frames("remove_banner").empty());
  sim.run("dismiss");
  EXPECT_FALSE(world().message_open());
  if (c.online) {
    EXPECT_EQ(ad_frames("show_interstitial").size(), 1u);
    EXPECT_EQ(ad_frames("remove_banner").size(), 1u);
  } else {
    EXPECT_TRUE(ad_frames("show_interstitial").empty());
    EXPECT_TRUE(ad_frames("remove_banner").empty());
  }
  frames(30);
  EXPECT_EQ(state().help_stage, c.stage);  // only an ad click raises it
  EXPECT_EQ(count("o6a"), 1u);
  EXPECT_EQ(world().frame_number(), frozen + 30);
}

INSTANTIATE_TEST_SUITE_P(
    HelpLevels, HelpGate,
    ::testing::Values(
        GateCase{"level6_online_stage0", 6, true, 0, "Klik Iklan Untuk dapatkan Bantuan"},
        GateCase{"level7_online_stage0", 7, true, 0, "Klik Iklan Untuk dapatkan Bantuan"},
        GateCase{"level7_online_stage1", 7, true, 1, "Klik Iklan Untuk Nyerah"},
        GateCase{"level7_offline_stage0", 7, false, 0, "Nyalakan koneksi internet/#Coba Lagi"},
        GateCase{"level7_offline_stage1", 7, false, 1, "Nyalakan koneksi internet/#Coba Lagi"},
        GateCase{"level14_online_stage0", 14, true, 0, "Klik Iklan Untuk dapatkan Bantuan"},
        GateCase{"level15_online_stage0", 15, true, 0, "Klik Iklan Untuk dapatkan Bantuan", 14},
        GateCase{"level15_online_stage1", 15, true, 1, "Klik Iklan Untuk Nyerah", 14},
        GateCase{"level15_offline_stage0", 15, false, 0, "Nyalakan koneksi internet/#Coba Lagi", 14},
        // within the tolerance of 15
        GateCase{"level15_000001_online_stage0", 15.000001, true, 0, "Klik Iklan Untuk dapatkan Bantuan", 14},
        GateCase{"level5_online", 5, true, 0, nullptr, 4},
        GateCase{"level5_000001_online", 5.000001, true, 0, nullptr, 4},
        GateCase{"level4_online", 4, true, 0, nullptr}, GateCase{"level4_offline", 4, false, 0, nullptr},
        GateCase{"level16_online", 16, true, 0, nullptr}, GateCase{"level61_stage1", 61, true, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Help, GatedTapsRepeatTheMessageUntilAnAdIsClicked) {
  start(7);
  run_to(200);
  for (int i = 0; i < 2; ++i) {
    tap_help();
    sim.run("dismiss");
  }
  EXPECT_EQ(dialogs(), (std::vector<std::string>{kAskHelpAd, kAskHelpAd}));
  EXPECT_EQ(ad_frames("show_interstitial").size(), 2u);
  EXPECT_EQ(state().help_stage, 0);
  sim.run("ad interstitial_clicked");
  frames(1);
  EXPECT_EQ(state().help_stage, 1);
  EXPECT_EQ(masks().size(), 4u);
  tap_help();
  sim.run("dismiss");
  EXPECT_EQ(dialogs().back(), kAskGiveUpAd);
  EXPECT_EQ(state().help_stage, 1);
  sim.run("ad interstitial_clicked");
  frames(1);
  EXPECT_EQ(state().help_stage, 2);
  EXPECT_EQ(count("o6a"), 0u);
  long g = now();
  run_to(g + 99);
  EXPECT_FALSE(state().board_revealed);
  run_to(g + 100);
  EXPECT_TRUE(state().board_revealed);
}

TEST_F(Help, ConnectivityIsReadOnceAtCreation) {
  start(7);
  run_to(200);
  sim.run("online 0");
  tap_help();
  EXPECT_EQ(dialogs(), std::vector<std::string>{kAskHelpAd});
  sim.run("dismiss");
  // And the other way round: offline at the start stays offline for the screen.
  sim.run("goto rm1");
  frames(1);
  sim.run("online 1");
  run_to(now() + 5);
  tap_help();
  EXPECT_EQ(dialogs().back(), kNoInternet);
}

struct ReportCase {
  const char* kind;
  double rise;
};

class HelpReport : public Help, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(HelpReport, OnlyClickAndRewardRaiseTheStage) {
  for (double level : {3.0, 7.0}) {
    start(level);
    run_to(50);
    sim.run(std::string("ad ") + GetParam().kind);
    frames(1);
    EXPECT_EQ(state().help_stage, GetParam().rise) << "level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(HelpKinds, HelpReport,
                         ::testing::Values(ReportCase{"interstitial_clicked", 1},
                                           ReportCase{"rewarded_completed", 1},
                                           ReportCase{"interstitial_loaded", 0},
                                           ReportCase{"banner_clicked", 0}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(Help, ReportWithoutAButtonChangesNothing) {
  start(3);
  run_to(200);
  tap_help();
  tap_help();
  ASSERT_EQ(count("o6a"), 0u);
  sim.run("ad interstitial_clicked");
  frames(1);
  EXPECT_EQ(state().help_stage, 2);
}

TEST_F(Help, TwoRaisesBetweenStepsSkipStraightOn) {
  // From 0: a tap and a click in one frame give up with no hints shown.
  start(3);
  run_to(200);
  world().queue_press(52, 530);
  world().queue_report("interstitial_clicked");
  frames(1);
  EXPECT_EQ(state().help_stage, 2);
  EXPECT_EQ(count("o6a"), 0u);
  EXPECT_FALSE(state().hint_shown[1]);
  EXPECT_EQ(count("omembuktikan"), 1u);
}

TEST_F(Help, StageThreeLeavesWithoutRevealOrRaise) {
  start(3);
  run_to(200);
  tap_help();
  ASSERT_EQ(state().help_stage, 1);
  world().queue_press(52, 530);
  world().queue_report("interstitial_clicked");
  frames(1);
  EXPECT_EQ(state().help_stage, 3);
  EXPECT_EQ(world().screen(), "rmY1");
  EXPECT_EQ(state().level, 3);
  EXPECT_FALSE(state().board_revealed);
  auto removes = ad_frames("remove_banner");
  ASSERT_FALSE(removes.empty());
  EXPECT_EQ(removes.front(), now());
}

}  // namespace
}  // namespace tanyora::testing
