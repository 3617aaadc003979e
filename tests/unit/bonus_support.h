#pragma once
// Shared by the bonus round tests: a small bonus table and a player who drives the play screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "bonus/bonus.h"
#include "content/content.h"
#include "engine/text.h"
#include "engine/world.h"
#include "platform/headless/sim.h"
#include "state/game_state.h"

namespace tanyora::bonus_test {

// Points chosen so that totals of exactly 99, 100 and 114 are easy to type.
inline content::Tables fixture_tables() {
  const char* set = R"([
      {"text": "1. Makanan pokok orang Indonesia?", "tiers": [
          {"points": 40, "variants": ["NASI", "NASI PUTIH"]},
          {"points": 20, "variants": ["ROTI", "NASI UDUK"]}]},
      {"text": "2. Olahraga paling digemari?", "tiers": [
          {"points": 35, "variants": ["BOLA", "SEPAK BOLA"]},
          {"points": 25, "variants": ["BADMINTON"]}]},
      {"text": "3. Warna bendera kita?", "tiers": [
          {"points": 39, "variants": ["MERAH"]}, {"points": 24, "variants": ["PUTIH"]}]},
      {"text": "4. Hewan peliharaan favorit?", "tiers": [
          {"points": 36, "variants": ["KUCING"]}, {"points": 25, "variants": ["ANJING"]}]}])";
  content::Tables t;
  t.bonus = content::parse_bonus(std::string("[{\"level\": 5, \"questions\": ") + set +
                                 "}, {\"level\": 85, \"questions\": " + set + "}]");
  return t;
}

inline constexpr const char* kQuestion1 = "1. Makanan pokok orang Indonesia?";

class BonusTest : public ::testing::Test {
 protected:
  void SetUp() override { content::set_tables_for_test(fixture_tables()); }
  void TearDown() override { content::reset_tables(); }

  GameState& st() { return sim.state(); }
  World& world() { return sim.world(); }
  long frame() { return world().frame_number(); }
  BonusController* controller() { return world().first<BonusController>(); }
  frontend::Recorder& log() { return sim.platform().log; }

  // The play screen's frame 0 on a level.
  void start(double level) {
    sim.run("level " + number_text(level));
    sim.run("goto rm1");
    sim.cmd().frames(1);
    ASSERT_EQ(world().screen(), "rm1");
    ASSERT_NE(controller(), nullptr);
  }

  // Taps the start button; returns the frame the clock was created in (the release's frame).
  long tap_start() {
    sim.cmd().tap_object(BonusStartButton::kName);
    EXPECT_EQ(world().all<BonusClock>().size(), 1u);
    return frame();
  }

  // Files an answer: types it (nothing for an empty one) and presses the button.
  void answer(const std::string& text) {
    if (!text.empty()) sim.cmd().type(text);
    sim.run("submit");
  }

  // Presses and releases the button by hand; returns the frame the press was delivered in.
  long press_button() {
    BonusController* c = controller();
    world().queue_press(c->x, c->y);
    sim.cmd().frames(1);
    long pressed = frame();
    world().queue_release(c->x, c->y);
    sim.cmd().frames(1);
    return pressed;
  }

  void frames(int n) { sim.cmd().frames(n); }
  void frames_until(long f) {
    while (frame() < f && !world().message_open()) frames(1);
  }

  std::vector<long> sound_frames(const std::string& name) {
    std::vector<long> out;
    for (const auto& e : log().find("sound", name)) out.push_back(e.frame);
    return out;
  }

  // Text items of the last frame drawn whose text is `text`.
  std::vector<TextItem> texts(const std::string& text) {
    std::vector<TextItem> out;
    for (const DrawItem& item : world().display())
      if (auto* t = std::get_if<TextItem>(&item); t && t->text == text) out.push_back(*t);
    return out;
  }
  std::vector<TextItem> texts_in(const std::string& font) {
    std::vector<TextItem> out;
    for (const DrawItem& item : world().display())
      if (auto* t = std::get_if<TextItem>(&item); t && t->font == font) out.push_back(*t);
    return out;
  }

  // The dark and the white copy of a row's points, right-aligned at the end of the row.
  bool points_shown(int row, double points) {
    const FontInfo* f = world().assets().font("soall");
    double top = board::row_centre(row) - f->line_height / 2;
    int dark = 0, white = 0;
    for (const TextItem& t : texts(number_text(points))) {
      if (t.halign != HAlign::Right) continue;
      if (t.colour == colour::black && t.x == bonus_layout::kPointsX && t.y == top) ++dark;
      if (t.colour == colour::white && t.x == bonus_layout::kPointsX + bonus_layout::kWhiteDx &&
          t.y == top + bonus_layout::kWhiteDy)
        ++white;
    }
    return dark == 1 && white == 1;
  }

  headless::Sim sim;
};

}  // namespace tanyora::bonus_test
