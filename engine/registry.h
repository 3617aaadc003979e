#pragma once
// Object types register themselves by name so that screens can place them by name and new object
// types need no central list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/instance.h"

namespace tanyora {

using Factory = std::function<std::unique_ptr<Instance>()>;

bool register_object(const char* name, Factory f);
const Factory* find_object(const std::string& name);
std::vector<std::string> registered_objects();

}  // namespace tanyora

// Inside the class: its game name, used by World::create<T>() and instance lookups.
#define TANYORA_OBJECT(name) \
 public:                     \
  static constexpr const char* kName = #name;

// In the object type's .cpp file, at namespace scope.
#define TANYORA_REGISTER(type)                                                                \
  [[maybe_unused]] static const bool tanyora_registered_##type = ::tanyora::register_object( \
      type::kName, [] { return std::unique_ptr<::tanyora::Instance>(new type()); })
