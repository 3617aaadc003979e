#pragma once
// The runtime: one World runs the game's frames at 30 per second.
//
// Phases of one frame, in order: (1) alarms that expire, (2) input in the order it arrived (pointer
// press/release anywhere and on instances, back key), (3) advertising reports, (4) step,
// (5) animation and motion by speed, (6) touching events, (7) draw. Only active instances get
// events. Within a phase instances are visited in creation order; an instance created during a
// phase joins from the next phase on. A move requested by an event takes effect as soon as that
// event returns; the rest of the frame is then skipped except draw, which draws the new screen.
// Screen-start goes to the instances that exist once the new screen's placements are created
// (persistent ones included); instances created during screen-start do not get it, as anything
// created during a phase joins from the next one.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/display.h"
#include "engine/draw.h"
#include "engine/instance.h"
#include "engine/ports.h"
#include "engine/registry.h"

namespace tanyora {

struct Placement {
  std::string object;
  double x = 0, y = 0;
};

struct ScreenDef {
  std::string name;
  std::vector<Placement> placements;
  std::string background;  // sprite drawn under everything, at (0, 0); may be empty
};

class World {
 public:
  World(const Assets& assets, Ports ports, std::vector<ScreenDef> screens, GameState* state);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Runs one frame. Does nothing while a message box is open or after the game has ended.
  void frame();
  // The move to the first screen, carried out at the start of the next frame.
  void start(const std::string& first_screen);

  // --- creation and lookup ---
  Instance& create(const std::string& object, double x, double y);
  template <class T>
  T& create(double x, double y) {
    return static_cast<T&>(create(T::kName, x, y));
  }
  // Live instances of an object type (deactivated ones included), in creation order.
  std::vector<Instance*> instances_of(const std::string& object) const;
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    each<T>([&](T& i) { out.push_back(&i); });
    return out;
  }
  // Calls f on every live instance of T, in creation order, without making a list.
  template <class T, class F>
  void each(F&& f) const {
    static const ObjectType* const type = find_object(T::kName);
    for (const auto& i : list_)
      if (i->alive() && i->type_ == type) f(static_cast<T&>(*i));
  }
  std::vector<Instance*> instances() const;  // every live instance, creation order

  // --- moves (requests; see the frame rules above) ---
  // A chain of moves (a screen whose start asks for another) takes at most this many in one go.
  static constexpr int kMoveHops = 8;
  void goto_screen(const std::string& name);
  void next_screen();
  void previous_screen();
  void restart_screen();
  void end_game();

  // --- platform calls; those after an open message box in the same frame wait for its closing ---
  void sound(const std::string& name);
  void sound_loop(const std::string& name);
  void sound_stop(const std::string& name);
  void sound_stop_all();
  void message(const std::string& text);
  void ad_init_banner(const std::string& unit, double option);
  void ad_init_interstitial(const std::string& unit);
  void ad_init_rewarded(const std::string& unit);
  void ad_show_banner();
  void ad_remove_banner();
  void ad_show_interstitial(AdRequest from);
  bool has_internet();
  void share(const std::string& text);
  void open_url(const std::string& url);
  void notice(const std::string& text);

  // --- input, delivered in the next frame ---
  void queue_press(double x, double y);
  void queue_release(double x, double y);
  void queue_back_press();
  void queue_back_release();
  void queue_report(const std::string& kind);
  void dismiss_message();

  // --- state ---
  long frame_number() const { return frame_; }  // the frame last run (or running)
  const std::string& screen() const { return current_ < 0 ? empty_ : current_screen().name; }
  bool message_open() const { return message_open_; }
  const std::string& message_text() const { return message_text_; }  // the box open, or the last one
  bool ended() const { return ended_; }
  const DisplayList& display() const { return display_; }
  const Assets& assets() const { return assets_; }
  GameState& state() const { return *state_; }
  const std::vector<ScreenDef>& screens() const { return screens_; }
  bool has_screen(const std::string& name) const { return screen_index(name) >= 0; }
  Storage* storage() const { return ports_.storage; }

  // Told of every move as it takes effect (the headless log records them).
  std::function<void(const std::string& to)> on_move;

 private:
  enum class MoveKind { None, Goto, Next, Previous, Restart, End };
  struct Input {
    enum Kind { Press, Release, BackPress, BackRelease } kind;
    double x, y;
  };

  int screen_index(const std::string& name) const;
  const ScreenDef& current_screen() const { return screens_[static_cast<size_t>(current_)]; }
  template <class F>
  bool visit(F&& f);  // visits the phase's snapshot; false once a move cut the frame short
  bool after_event();
  void perform_move();
  void run_phases();
  void draw_phase();
  void reap();
  void platform(std::function<void()> call);

  const Assets& assets_;
  Ports ports_;
  std::vector<ScreenDef> screens_;
  GameState* state_;
  std::vector<std::unique_ptr<Instance>> list_;
  long next_id_ = 1;
  long frame_ = -1;
  int current_ = -1;
  MoveKind move_ = MoveKind::None;
  std::string move_target_;
  bool in_screen_end_ = false;
  bool message_open_ = false;
  std::string message_text_;
  bool ended_ = false;
  std::deque<std::function<void()>> deferred_;
  std::vector<std::pair<Instance*, size_t>> due_;         // the alarms expiring this frame
  std::vector<std::pair<int, size_t>> draw_order_;        // depth and creation place, this frame
  std::vector<const ObjectType*> touch_types_;            // the types something touches, this frame
  std::vector<size_t> touched_;                           // the instances of those types
  std::vector<Input> inputs_;
  std::vector<AdReport> reports_;
  DisplayList display_;
  std::string empty_;
};

}  // namespace tanyora
