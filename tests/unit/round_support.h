#pragma once
// Shared by the round and help tests: fixture tables, a play screen started on a level, and
// readers of the log and the display list. Frames are counted from the play screen's frame 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/world.h"
#include "platform/headless/sim.h"
#include "state/game_state.h"

namespace tanyora::round_test {

// Level 3 is ordinary (help not gated), 7 is gated, 44 has an off-centre row, 61 has no progress
// label, 86 has the closing text and no rows, 6 is gated and has a question but no hint entry.
inline content::Tables round_tables() {
  content::Tables t;
  t.questions = content::parse_questions(R"([
    {"level": 3, "question": "Sarapan?", "rows": [
      {"text": "NASI UDUK", "variants": ["NASI UDUK", "NASUK"]},
      {"text": "ROTI", "variants": ["ROTI", "ROTI TAWAR"]},
      {"text": "BUBUR AYAM", "variants": ["BUBUR AYAM", "BUBUR"]},
      {"text": "LONTONG", "variants": ["LONTONG"]}]},
    {"level": 4, "question": "Minuman pagi?", "rows": [
      {"text": "KOPI", "variants": ["KOPI"]}, {"text": "TEH", "variants": ["TEH"]},
      {"text": "SUSU", "variants": ["SUSU"]}, {"text": "AIR PUTIH", "variants": ["AIR PUTIH", "AIR"]}]},
    {"level": 6, "question": "Warna?", "rows": [
      {"text": "MERAH", "variants": ["MERAH"]}, {"text": "BIRU", "variants": ["BIRU"]},
      {"text": "HIJAU", "variants": ["HIJAU"]}, {"text": "PUTIH", "variants": ["PUTIH"]}]},
    {"level": 7, "question": "Buah?", "rows": [
      {"text": "APEL", "variants": ["APEL"]}, {"text": "JERUK", "variants": ["JERUK"]},
      {"text": "MANGGA", "variants": ["MANGGA"]}, {"text": "PISANG", "variants": ["PISANG"]}]},
    {"level": 44, "question": "Hewan?", "rows": [
      {"text": "KUCING", "variants": ["KUCING"]}, {"text": "ANJING", "variants": ["ANJING"]},
      {"text": "AYAM", "variants": ["AYAM"]},
      {"text": "IKAN", "variants": ["IKAN"], "centre_divisor": 1.4}]},
    {"level": 61, "question": "Alat tulis?", "rows": [
      {"text": "PENSIL", "variants": ["PENSIL"]}, {"text": "PULPEN", "variants": ["PULPEN"]},
      {"text": "PENGHAPUS", "variants": ["PENGHAPUS"]}, {"text": "BUKU", "variants": ["BUKU"]}]},
    {"level": 86, "question": "Tamat#SELAMAT", "rows": []}
  ])");
  t.hints = content::parse_hints(R"([
    {"level": 3, "rows": [{"mask": "N _ _ I  U _ _ K"}, {"mask": "R _ _ I"},
      {"mask": "B _ _ _ R  A _ _ M"}, {"mask": "L _ _ _ _ N G", "centre_divisor": 1.4}]},
    {"level": 7, "rows": [{"mask": "A _ _ L"}, {"mask": "J _ _ _ K"}, {"mask": "M _ _ _ _ A"},
      {"mask": "P _ _ _ _ G"}]}
  ])");
  return t;
}

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override { content::set_tables_for_test(round_tables()); }
  void TearDown() override { content::reset_tables(); }

  // Opens the play screen on a level; afterwards now() is 0, the screen's first frame.
  void start(double level) {
    state().skor = level;
    sim.run("goto rm1");
    sim.cmd().frames(1);
    ASSERT_EQ(sim.world().screen(), "rm1");
    f0_ = sim.world().frame_number();
  }
  long now() { return sim.world().frame_number() - f0_; }
  long at(long screen_frame) const { return f0_ + screen_frame; }  // the world's frame number
  void run_to(long screen_frame) {
    ASSERT_GE(screen_frame, now());
    sim.cmd().frames(static_cast<int>(screen_frame - now()));
  }
  void frames(int n) { sim.cmd().frames(n); }
  // Taps the submit button; returns the screen frame in which it was pressed.
  long submit() {
    sim.run("submit");
    return now() - 1;
  }
  long tap_help() {
    sim.run("tap 52 530");
    return now() - 1;
  }

  GameState& state() { return sim.state(); }
  World& world() { return sim.world(); }
  const frontend::Recorder& log() { return sim.platform().log; }
  // Screen frames at which a sound played.
  std::vector<long> sound_frames(const std::string& name) {
    std::vector<long> out;
    for (const auto& e : log().find("sound", name)) out.push_back(e.frame - f0_);
    return out;
  }
  std::vector<long> ad_frames(const std::string& op) {
    std::vector<long> out;
    for (const auto& e : log().find("ad", op)) out.push_back(e.frame - f0_);
    return out;
  }
  std::vector<std::string> dialogs() {
    std::vector<std::string> out;
    for (const auto& e : log().find("dialog")) out.push_back(e.get("text"));
    return out;
  }
  size_t count(const std::string& object) { return world().instances_of(object).size(); }

  // Text items of the last frame drawn that show exactly this text.
  std::vector<TextItem> texts(const std::string& text) {
    std::vector<TextItem> out;
    for (const DrawItem& item : world().display())
      if (auto* t = std::get_if<TextItem>(&item); t && t->text == text) out.push_back(*t);
    return out;
  }
  std::vector<SpriteItem> sprites(const std::string& sprite) {
    std::vector<SpriteItem> out;
    for (const DrawItem& item : world().display())
      if (auto* s = std::get_if<SpriteItem>(&item); s && s->sprite == sprite) out.push_back(*s);
    return out;
  }
  double line_height(const std::string& font) { return world().assets().font(font)->line_height; }

  headless::Sim sim;

 private:
  long f0_ = 0;
};

}  // namespace tanyora::round_test
