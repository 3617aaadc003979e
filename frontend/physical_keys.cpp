#include "frontend/physical_keys.h"

#include <algorithm>

#include "keyboard/keys.h"
#include "state/names.h"

namespace tanyora::frontend {

char PhysicalKeys::normal(char key) {
  if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
  if (key == '\n') return kEnter;
  return key;
}

bool PhysicalKeys::takes_keys() const {
  return world_.screen() == scr::rm1.name && !world_.message_open() && !world_.ended();
}

std::string PhysicalKeys::object_for(char key) const {
  key = normal(key);
  if (key == kBackspace) return DeleteKey::kName;
  if (key == kEnter) {
    // The submit button of the round on screen, as the `submit` command finds it.
    Instance* button = game_.submit_button();
    return button ? button->object() : "";
  }
  return key_object_for(key);
}

bool PhysicalKeys::down(char key) {
  key = normal(key);
  if (!takes_keys() || object_for(key).empty()) return false;
  for (const Held& h : keys_)
    if (h.key == key && !h.up) return true;  // still down: one press is one keystroke
  keys_.push_back({key});
  return true;
}

bool PhysicalKeys::up(char key) {
  key = normal(key);
  for (Held& h : keys_)
    if (h.key == key && !h.up) {
      h.up = true;
      return true;
    }
  return false;
}

void PhysicalKeys::lift_all() {
  std::erase_if(keys_, [](const Held& h) { return !h.handed; });
  for (Held& h : keys_) h.up = true;
}

void PhysicalKeys::before_frame() {
  if (world_.message_open() || world_.ended()) return;  // no frame runs: nothing may pile up
  if (!keys_.empty() && keys_.front().handed && (keys_.front().up || keys_.size() > 1)) {
    world_.queue_release(keys_.front().x, keys_.front().y);
    keys_.pop_front();
  }
  while (!keys_.empty() && !keys_.front().handed) {
    Held& next = keys_.front();
    std::string object = takes_keys() ? object_for(next.key) : "";
    auto found = object.empty() ? std::vector<Instance*>{} : world_.instances_of(object);
    if (found.empty()) {
      keys_.pop_front();  // the screen changed under it: the key is let go
      continue;
    }
    next.handed = true;
    next.x = found.front()->x;
    next.y = found.front()->y;
    world_.queue_press(next.x, next.y);
    break;
  }
}

}  // namespace tanyora::frontend
