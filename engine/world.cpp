#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/registry.h"

namespace tanyora {

World::World(const Assets& assets, Ports ports, std::vector<ScreenDef> screens, GameState* state)
    : assets_(assets), ports_(ports), screens_(std::move(screens)), state_(state) {
  for (const ScreenDef& s : screens_)
    for (const Placement& p : s.placements)
      if (!find_object(p.object))
        throw std::runtime_error("screen " + s.name + " places unknown object " + p.object);
}

World::~World() = default;

int World::screen_index(const std::string& name) const {
  for (size_t i = 0; i < screens_.size(); ++i)
    if (screens_[i].name == name) return static_cast<int>(i);
  return -1;
}

void World::start(const std::string& first) { goto_screen(first); }

Instance& World::create(const std::string& object, double x, double y) {
  const ObjectType* type = find_object(object);
  if (!type) throw std::runtime_error("unknown object type " + object);
  std::unique_ptr<Instance> inst = type->make();
  inst->world_ = this;
  inst->type_ = type;
  inst->id_ = next_id_++;
  inst->x = x;
  inst->y = y;
  Instance& ref = *inst;
  list_.push_back(std::move(inst));
  ref.on_create();
  return ref;
}

std::vector<Instance*> World::instances_of(const std::string& object) const {
  std::vector<Instance*> out;
  const ObjectType* type = find_object(object);
  for (auto& i : list_)
    if (i->alive() && i->type_ == type && type) out.push_back(i.get());
  return out;
}

std::vector<Instance*> World::instances() const {
  std::vector<Instance*> out;
  for (auto& i : list_)
    if (i->alive()) out.push_back(i.get());
  return out;
}

// ---------- moves ----------

void World::goto_screen(const std::string& name) {
  if (in_screen_end_) return;
  if (screen_index(name) < 0) throw std::runtime_error("no screen named " + name);
  move_ = MoveKind::Goto;
  move_target_ = name;
}
void World::next_screen() {
  if (!in_screen_end_) move_ = MoveKind::Next;
}
void World::previous_screen() {
  if (!in_screen_end_) move_ = MoveKind::Previous;
}
void World::restart_screen() {
  if (!in_screen_end_) move_ = MoveKind::Restart;
}
void World::end_game() {
  if (!in_screen_end_) move_ = MoveKind::End;
}

void World::perform_move() {
  // A chain of moves (a new screen whose start asks for another) ends after a few hops rather than
  // spinning forever on a badly built screen.
  for (int hop = 0; hop < kMoveHops && move_ != MoveKind::None; ++hop) {
    MoveKind kind = move_;
    move_ = MoveKind::None;
    int target = current_;
    switch (kind) {
      case MoveKind::Goto: target = screen_index(move_target_); break;
      case MoveKind::Next: target = current_ + 1; break;
      case MoveKind::Previous: target = current_ - 1; break;
      case MoveKind::Restart:
      case MoveKind::End:
      case MoveKind::None: break;
    }
    if (kind != MoveKind::End && (target < 0 || target >= static_cast<int>(screens_.size())))
      return;  // no screen there: the request changes nothing
    in_screen_end_ = true;
    for (size_t i = 0, n = list_.size(); i < n; ++i) {
      Instance& inst = *list_[i];
      if (inst.active() && !inst.persistent) inst.on_screen_end();
    }
    in_screen_end_ = false;
    move_ = MoveKind::None;
    for (auto& inst : list_)
      if (!inst->persistent) inst->destroyed_ = true;
    if (kind == MoveKind::End) {
      ended_ = true;
      platform([this] { ports_.system->end_game(); });
      if (on_move) on_move("");
      return;
    }
    current_ = target;
    if (on_move) on_move(current_screen().name);
    for (const Placement& p : current_screen().placements) create(p.object, p.x, p.y);
    for (size_t i = 0, n = list_.size(); i < n; ++i) {
      Instance& inst = *list_[i];
      if (inst.active()) inst.on_screen_start();
    }
  }
}

bool World::after_event() {
  if (move_ == MoveKind::None || ended_) return !ended_;
  perform_move();
  return false;
}

template <class F>
bool World::visit(F&& f) {
  for (size_t i = 0, n = list_.size(); i < n; ++i) {
    Instance& inst = *list_[i];
    if (!inst.active()) continue;
    f(inst);
    if (!after_event()) return false;
  }
  return true;
}

// ---------- frame ----------

void World::frame() {
  if (message_open_ || ended_) return;
  ++frame_;
  if (move_ != MoveKind::None) {
    // A request from outside any event (the game's start, a test's setup); input waiting for
    // delivery stays queued for the next frame.
    perform_move();
  } else {
    run_phases();
  }
  if (!ended_) draw_phase();
  reap();
}

void World::run_phases() {
  std::vector<Input> inputs;
  inputs.swap(inputs_);
  std::vector<AdReport> reports;
  reports.swap(reports_);

  // (1) alarms: count every running alarm down first, then fire, so an alarm set by a handler in
  // this phase starts counting next frame.
  due_.clear();
  for (size_t i = 0, n = list_.size(); i < n; ++i) {
    Instance& inst = *list_[i];
    if (!inst.active()) continue;
    for (size_t k = 0; k < inst.alarm.size(); ++k)
      if (inst.alarm[k] > 0 && --inst.alarm[k] == 0) due_.emplace_back(&inst, k);
  }
  for (auto [inst, k] : due_) {
    if (!inst->active() || inst->alarm[k] != 0) continue;
    inst->alarm[k] = 0;
    inst->on_alarm(static_cast<int>(k));
    if (!after_event()) return;
  }

  // (2) input
  for (const Input& in : inputs) {
    bool go = true;
    switch (in.kind) {
      case Input::Press:
        go = visit([&](Instance& i) { i.on_press_anywhere(in.x, in.y); }) && visit([&](Instance& i) {
               if (i.contains(in.x, in.y)) i.on_press();
             });
        break;
      case Input::Release:
        go = visit([&](Instance& i) { i.on_release_anywhere(in.x, in.y); }) && visit([&](Instance& i) {
               if (i.contains(in.x, in.y)) i.on_release();
             });
        break;
      case Input::BackPress: go = visit([](Instance& i) { i.on_back_press(); }); break;
      case Input::BackRelease: go = visit([](Instance& i) { i.on_back_release(); }); break;
    }
    if (!go) return;
  }

  // (3) asynchronous reports
  for (const AdReport& r : reports)
    if (!visit([&](Instance& i) { i.on_async(r); })) return;

  // (4) step
  if (!visit([](Instance& i) { i.on_step(); })) return;

  // (5) animation and motion
  for (size_t i = 0, n = list_.size(); i < n; ++i) {
    Instance& inst = *list_[i];
    if (!inst.active()) continue;
    if (inst.image_speed != 0) {
      double frames = inst.frame_count();
      inst.image_index += inst.image_speed;
      if (inst.image_index >= frames) inst.image_index = std::fmod(inst.image_index, frames);
      if (inst.image_index < 0) inst.image_index = frames + std::fmod(inst.image_index, frames);
    }
    inst.x += inst.hspeed;
    inst.y += inst.vspeed;
  }

  // (6) touching: positions are read at the moment of each test, so a key that sends the pointer
  // away stops every later key from seeing it in the same frame.
  // Only instances of a type that something touches can be touched: those are few (the pointer),
  // so each toucher tests them alone, still in creation order.
  const size_t n = list_.size();
  touch_types_.clear();
  for (size_t i = 0; i < n; ++i) list_[i]->touch_targets.add_to(touch_types_);
  touched_.clear();
  for (size_t j = 0; j < n; ++j)
    if (std::find(touch_types_.begin(), touch_types_.end(), list_[j]->type_) != touch_types_.end())
      touched_.push_back(j);
  for (size_t i = 0; i < n; ++i) {
    Instance& a = *list_[i];
    if (!a.active() || a.touch_targets.empty()) continue;
    for (size_t j : touched_) {
      Instance& b = *list_[j];
      if (i == j || !b.active() || !a.active()) continue;
      if (!a.touch_targets.holds(b.type_)) continue;
      if (!a.overlaps(b)) continue;
      a.on_touching(b);
      if (!after_event()) return;
    }
  }
}

void World::draw_phase() {
  display_.restart();
  Draw d(assets_, display_);
  if (current_ >= 0 && !current_screen().background.empty()) d.sprite(current_screen().background, 0, 0, 0);
  // Deeper first, ties in creation order: the place in the list makes the order total, so a plain
  // sort gives what a stable one would, without its buffer.
  draw_order_.clear();
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i]->active()) draw_order_.emplace_back(list_[i]->depth, i);
  std::sort(draw_order_.begin(), draw_order_.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (auto [depth, i] : draw_order_) {
    Instance& inst = *list_[i];
    if (inst.active()) inst.on_draw(d);
  }
  // Moves are not asked for while drawing; one that is still waits for the next frame.
}

void World::reap() {
  list_.erase(std::remove_if(list_.begin(), list_.end(), [](auto& i) { return i->destroyed_; }), list_.end());
}

// ---------- platform ----------

void World::platform(std::function<void()> call) {
  if (message_open_)
    deferred_.push_back(std::move(call));
  else
    call();
}

void World::sound(const std::string& n) {
  platform([this, n] { ports_.audio->play(n, false); });
}
void World::sound_loop(const std::string& n) {
  platform([this, n] { ports_.audio->play(n, true); });
}
void World::sound_stop(const std::string& n) {
  platform([this, n] { ports_.audio->stop(n); });
}
void World::sound_stop_all() {
  platform([this] { ports_.audio->stop_all(); });
}
void World::ad_init_banner(const std::string& u, double o) {
  platform([this, u, o] { ports_.ads->init_banner(u, o); });
}
void World::ad_init_interstitial(const std::string& u) {
  platform([this, u] { ports_.ads->init_interstitial(u); });
}
void World::ad_init_rewarded(const std::string& u) {
  platform([this, u] { ports_.ads->init_rewarded(u); });
}
void World::ad_show_banner() {
  platform([this] { ports_.ads->show_banner_bottom(); });
}
void World::ad_remove_banner() {
  platform([this] { ports_.ads->remove_banner(); });
}
void World::ad_show_interstitial(AdRequest from) {
  platform([this, from] { ports_.ads->show_interstitial(from); });
}
bool World::has_internet() { return ports_.ads->has_internet(); }
void World::share(const std::string& t) {
  platform([this, t] { ports_.system->share(t); });
}
void World::open_url(const std::string& u) {
  platform([this, u] { ports_.system->open_url(u); });
}
void World::notice(const std::string& t) {
  platform([this, t] { ports_.system->notice(t); });
}

void World::message(const std::string& text) {
  platform([this, text] {
    message_open_ = true;
    message_text_ = text;
    ports_.dialog->show_message(text);
  });
}

void World::dismiss_message() {
  if (!message_open_) return;
  message_open_ = false;
  // What waited for the box runs now, in order, until another box opens.
  while (!deferred_.empty() && !message_open_) {
    auto call = std::move(deferred_.front());
    deferred_.pop_front();
    call();
  }
}

void World::queue_press(double x, double y) { inputs_.push_back({Input::Press, x, y}); }
void World::queue_release(double x, double y) { inputs_.push_back({Input::Release, x, y}); }
void World::queue_back_press() { inputs_.push_back({Input::BackPress, 0, 0}); }
void World::queue_back_release() { inputs_.push_back({Input::BackRelease, 0, 0}); }
void World::queue_report(const std::string& kind) { reports_.push_back({kind}); }

}  // namespace tanyora
