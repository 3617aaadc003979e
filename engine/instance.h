#pragma once
// An instance of an object type: the per-instance fields of a 2D game runtime plus event handlers
// that object types override. The world calls the handlers; see world.h for the frame order.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/display.h"

namespace tanyora {

class World;
struct GameState;
class Draw;
struct ObjectType;

// An instance's sprite, by name. Its geometry is looked up once for each name it is given, not at
// every box test and draw.
class SpriteRef {
 public:
  SpriteRef() = default;
  SpriteRef& operator=(std::string name) {
    name_ = std::move(name);
    resolved_for_ = 0;
    return *this;
  }
  SpriteRef& operator=(const char* name) { return *this = std::string(name); }
  const std::string& name() const { return name_; }
  operator const std::string&() const { return name_; }
  bool empty() const { return name_.empty(); }
  bool operator==(std::string_view other) const { return name_ == other; }
  // The sprite in these assets; nullptr for none or an unknown name.
  const SpriteInfo* info(const Assets& assets) const {
    if (resolved_for_ != assets.serial()) {
      info_ = name_.empty() ? nullptr : assets.sprite(name_);
      resolved_for_ = assets.serial();
    }
    return info_;
  }

 private:
  std::string name_;
  mutable unsigned long resolved_for_ = 0;
  mutable const SpriteInfo* info_ = nullptr;
};

// The object types an instance gets touching events with, resolved from their identifiers once.
class TouchTargets {
 public:
  TouchTargets& operator=(std::initializer_list<std::string_view> identifiers);
  bool empty() const { return types_.empty(); }
  bool holds(const ObjectType* type) const {
    for (const ObjectType* t : types_)
      if (t == type) return true;
    return false;
  }
  // Adds the types to a list that does not hold them yet.
  void add_to(std::vector<const ObjectType*>& list) const {
    for (const ObjectType* t : types_) {
      bool seen = false;
      for (const ObjectType* l : list) seen = seen || l == t;
      if (!seen) list.push_back(t);
    }
  }

 private:
  std::vector<const ObjectType*> types_;
};

struct AdReport {
  std::string kind;  // "interstitial_clicked", "rewarded_completed", ...
};

class Instance {
 public:
  virtual ~Instance() = default;

  // --- runtime fields ---
  double x = 0, y = 0;
  double hspeed = 0, vspeed = 0;  // pixels per frame, moved after the step; positive vspeed is down
  SpriteRef sprite_index;         // sprite name; empty: no image and no box
  double image_index = 0, image_speed = 1;
  double image_xscale = 1, image_yscale = 1;
  int depth = 0;  // deeper (larger) is drawn first
  bool persistent = false;
  std::array<int, 12> alarm;  // frames until expiry; <= 0 is off

  // --- events ---
  virtual void on_create() {}
  virtual void on_step() {}
  virtual void on_alarm(int /*n*/) {}
  virtual void on_draw(Draw& d);  // default: the sprite at its frame and scale
  virtual void on_press_anywhere(double /*px*/, double /*py*/) {}
  virtual void on_release_anywhere(double /*px*/, double /*py*/) {}
  virtual void on_press() {}    // pressed with the point inside this instance's box
  virtual void on_release() {}  // released with the point inside this instance's box
  virtual void on_back_press() {}
  virtual void on_back_release() {}
  virtual void on_async(const AdReport& /*report*/) {}
  virtual void on_touching(Instance& /*other*/) {}  // every frame the boxes overlap, for touch_targets
  virtual void on_screen_start() {}
  virtual void on_screen_end() {}

  // Object types this one gets touching events with.
  TouchTargets touch_targets;

  // --- identity and lifecycle ---
  const std::string& object() const;  // the type's identifier
  long id() const { return id_; }
  bool alive() const { return !destroyed_; }
  bool active() const { return active_ && !destroyed_; }
  void destroy() { destroyed_ = true; }
  void deactivate() { active_ = false; }

  // The collision box in screen space: the sprite's box scaled around (x, y).
  struct Box {
    double left, top, right, bottom;
  };
  bool has_box() const;
  Box box() const;
  bool contains(double px, double py) const;
  bool overlaps(const Instance& other) const;

  World& world() const { return *world_; }
  GameState& state() const;
  int frame_count() const;  // frames of the current sprite, 1 without one

 protected:
  Instance() { alarm.fill(0); }

 private:
  friend class World;
  World* world_ = nullptr;
  const ObjectType* type_ = nullptr;
  long id_ = 0;
  bool destroyed_ = false;
  bool active_ = true;
};

}  // namespace tanyora
