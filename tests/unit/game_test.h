#pragma once
// The fixture of the tests that play the game headless: it opens a screen or starts a level, counts
// frames from that screen's frame 0, and reads the log and the display list. Every frame it takes or
// gives is a screen frame (now(), at(), run_to(), sound_frames(), ad_frames(), events_since_open()).
// RoundTest and BonusTest add the small fixture tables of fixture_tables.h and the round's gestures.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board.h"
#include "bonus/bonus.h"
#include "content/content.h"
#include "content/testing.h"
#include "engine/text.h"
#include "engine/world.h"
#include "platform/headless/sim.h"
#include "state/game_state.h"
#include "state/names.h"
#include "tests/unit/fixture_tables.h"

namespace tanyora::testing {

// One logged event: its screen frame and "kind first-field".
struct Seen {
  long frame;
  std::string what;
  bool operator==(const Seen&) const = default;
};
inline void PrintTo(const Seen& s, std::ostream* os) { *os << s.frame << ": " << s.what; }

class GameTest : public ::testing::Test {
 protected:
  void TearDown() override { content::reset_tables(); }

  // --- opening: afterwards now() is 0, the screen's frame 0 (the move, no steps yet) ---

  // As a player comes to a screen: the title runs first (it starts the advertising service). A
  // screen the game already stands on is not built again; leave() first for a fresh one.
  void open(const std::string& screen, double skor = 1) {
    frames(1);
    state().level = skor;
    if (screen != world().screen()) {
      sim.run("goto " + screen);
      frames(1);
      close_ad();
    }
    ASSERT_EQ(world().screen(), screen);
    f0_ = world().frame_number();
    sim.platform().log.take();
  }
  // Builds a screen afresh at once, without passing the title first.
  void enter(const std::string& screen, double skor) {
    state().level = skor;
    sim.run("goto " + screen);
    frames(1);
    close_ad();
    ASSERT_EQ(world().screen(), screen);
    f0_ = world().frame_number();
  }
  // The play screen on a level.
  void start(double level) { enter(scr::rm1, level); }
  // To the message screen, which carries none of the title's, the map's or the menu's objects, so
  // that the next open() builds its screen afresh.
  void leave() {
    sim.run("goto rmY1");
    frames(1);
    close_ad();
  }
  // Leaving the play screen asks for an interstitial, and the game waits under it: the player
  // waits out its count and closes it (no game frame runs meanwhile).
  void close_ad() {
    frontend::HouseAds& ads = sim.platform().ads;
    if (!ads.interstitial_open()) return;
    while (!ads.closable()) frames(1);
    sim.run("ad close");
  }

  // --- frames ---
  long now() const { return world().frame_number() - f0_; }
  long at(long screen_frame) const { return f0_ + screen_frame; }  // the world's frame number
  void frames(int n) { sim.cmd().frames(n); }
  void run_to(long screen_frame) {
    ASSERT_GE(screen_frame, now());
    frames(static_cast<int>(screen_frame - now()));
  }
  // Like run_to(), but stops early where a message box holds the game.
  void frames_until(long screen_frame) {
    while (now() < screen_frame && !world().message_open()) frames(1);
  }

  // --- gestures ---
  void tap(const std::string& object) { sim.cmd().tap_object(object); }
  // Taps the submit button of either round; returns the screen frame of the press.
  long submit() {
    sim.run("submit");
    return now() - 1;
  }

  // --- readers ---
  World& world() const { return sim.world(); }
  GameState& state() const { return sim.state(); }
  const frontend::Recorder& log() const { return sim.platform().log; }

  // Screen frames at which a sound played, or an ad call was made (earlier screens' negative).
  std::vector<long> sound_frames(const std::string& name) const { return frames_of("sound", name); }
  std::vector<long> ad_frames(const std::string& op) const { return frames_of("ad", op); }
  // Events since the screen's frame 0, each as "kind name-or-op-or-text", with screen frames.
  std::vector<Seen> events_since_open(const std::string& kind = "") const {
    std::vector<Seen> out;
    for (const auto& e : log().events()) {
      if (e.frame < f0_ || (!kind.empty() && e.kind != kind)) continue;
      std::string first = e.fields.empty() ? "" : " " + e.fields.front().second;
      out.push_back({e.frame - f0_, e.kind + first});
    }
    return out;
  }
  // Every message box's text, in order.
  std::vector<std::string> dialogs() const {
    std::vector<std::string> out;
    for (const auto& e : log().find("dialog")) out.push_back(e.get("text"));
    return out;
  }

  // The first live instance of T in creation order; nullptr for none.
  template <class T>
  T* first() const {
    auto v = world().all<T>();
    return v.empty() ? nullptr : v.front();
  }
  size_t count(const std::string& object) const { return world().instances_of(object).size(); }
  Instance& one(const std::string& object) const {
    auto v = world().instances_of(object);
    EXPECT_EQ(v.size(), 1u) << object;
    if (v.empty()) throw std::runtime_error("no " + object);
    return *v.front();
  }

  // Text items of the last frame drawn, in drawing order.
  std::vector<TextItem> texts_where(const std::function<bool(const TextItem&)>& keep) const {
    std::vector<TextItem> out;
    for (const DrawItem& item : world().display())
      if (auto* t = std::get_if<TextItem>(&item); t && keep(*t)) out.push_back(*t);
    return out;
  }
  std::vector<TextItem> texts(const std::string& text) const {
    return texts_where([&](const TextItem& t) { return t.text == text; });
  }
  std::vector<TextItem> texts_in(const std::string& font) const {
    return texts_where([&](const TextItem& t) { return t.font == font; });
  }
  std::vector<SpriteItem> sprites(const std::string& sprite) const {
    std::vector<SpriteItem> out;
    for (const DrawItem& item : world().display())
      if (auto* s = std::get_if<SpriteItem>(&item); s && s->sprite == sprite) out.push_back(*s);
    return out;
  }
  double line_height(const std::string& font) const { return world().assets().font(font)->line_height; }

  headless::Sim sim;

 private:
  std::vector<long> frames_of(const std::string& kind, const std::string& value) const {
    std::vector<long> out;
    for (const auto& e : log().find(kind, value)) out.push_back(e.frame - f0_);
    return out;
  }

  long f0_ = 0;
};

// An ordinary round on round_tables().
class RoundTest : public GameTest {
 protected:
  void SetUp() override { content::set_tables_for_test(round_tables()); }

  // Taps the help button; returns the screen frame of the press.
  long tap_help() {
    sim.run("tap 52 530");
    return now() - 1;
  }
};

// A bonus round on bonus_tables().
class BonusTest : public GameTest {
 protected:
  void SetUp() override { content::set_tables_for_test(bonus_tables()); }

  void start(double level) {
    GameTest::start(level);
    ASSERT_NE(controller(), nullptr);
  }
  BonusController* controller() const { return first<BonusController>(); }

  // Taps the start button; returns the screen frame the clock was created in (the release's).
  long tap_start() {
    tap(BonusStartButton::kName);
    EXPECT_EQ(world().all<BonusClock>().size(), 1u);
    return now();
  }
  // Files an answer: types it (nothing for an empty one) and presses the button.
  void answer(const std::string& text) {
    if (!text.empty()) sim.cmd().type(text);
    sim.run("submit");
  }
  // Presses and releases the button by hand; returns the screen frame the press was delivered in.
  long press_button() {
    BonusController* c = controller();
    world().queue_press(c->x, c->y);
    frames(1);
    long pressed = now();
    world().queue_release(c->x, c->y);
    frames(1);
    return pressed;
  }

  // The answer clock as drawn ("" when hidden).
  std::string clock_shown() const {
    std::string shown;
    for (const TextItem& t : texts_in("fnKb"))
      if (t.x == bonus_layout::kClockX && t.y == bonus_layout::kClockY) shown = t.text;
    return shown;
  }
  // Runs to a screen frame; returns the first screen frame at which the tally stood at each count
  // 0 to 5 (-1: not reached), going on from an earlier record if one is given.
  std::vector<long> tally_frames(long until, std::vector<long> first_at = std::vector<long>(6, -1)) {
    while (now() < until) {
      frames(1);
      long& first = first_at.at(static_cast<size_t>(controller()->t));
      if (first < 0) first = now();
    }
    return first_at;
  }
  // The dark and the white copy of a row's points, right-aligned at the end of the row.
  bool points_shown(int row, double points) const {
    double top = board::row_centre(row) - line_height("soall") / 2;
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
};

}  // namespace tanyora::testing
