/*
 * Derives an instance's collision box and hit tests from its sprite, position and scale, and
 * resolves its touch targets. Most of it reads world_ or type_, which World::create sets only
 * after construction, so constructors must not call it.
 */
#include "engine/instance.h"

#include <algorithm>

#include "engine/draw.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace tanyora {

TouchTargets& TouchTargets::operator=(std::initializer_list<std::string_view> identifiers) {
  types_.clear();
  // Unknown identifiers are dropped silently.
  for (std::string_view id : identifiers)
    if (const ObjectType* t = find_object(id)) types_.push_back(t);
  return *this;
}

GameState& Instance::state() const { return world_->state(); }

const std::string& Instance::object() const { return type_->identifier; }

int Instance::frame_count() const {
  const SpriteInfo* s = sprite_index.info(world_->assets());
  // The 1 keeps the world's fmod wrap of image_index from dividing by zero.
  return s ? s->frames : 1;
}

bool Instance::has_box() const { return sprite_index.info(world_->assets()) != nullptr; }

Instance::Box Instance::box() const {
  const SpriteInfo* s = sprite_index.info(world_->assets());
  if (!s) return {x, y, x, y};
  double l = x + (s->bbox_left - s->xorigin) * image_xscale;
  double r = x + (s->bbox_right - s->xorigin) * image_xscale;
  double t = y + (s->bbox_top - s->yorigin) * image_yscale;
  double b = y + (s->bbox_bottom - s->yorigin) * image_yscale;
  // A negative scale swaps the edges: x 100, origin 5, bbox 0 to 20, scale -1 give l 105, r 85.
  return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

bool Instance::contains(double px, double py) const {
  if (!has_box()) return false;
  Box b = box();
  return px >= b.left && px < b.right && py >= b.top && py < b.bottom;
}

bool Instance::overlaps(const Instance& o) const {
  if (!has_box() || !o.has_box()) return false;
  Box a = box(), b = o.box();
  // Strict, so boxes sharing only an edge don't overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void Instance::on_draw(Draw& d) {
  if (!sprite_index.empty()) d.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale);
}

}  // namespace tanyora
