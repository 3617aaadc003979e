#pragma once
// Object types register themselves by their game identifier ("ocek", "o6a") so that screens can
// place them by name and new object types need no central list.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace tanyora {

// A plain function (the registration's lambda captures nothing): a std::function would bring a
// copy, move, destroy and call of its own for every type into the web core.
using Factory = std::unique_ptr<Instance> (*)();

// One registered object type: the identifier screens, logs and tests use, the C++ class behind
// it and the file it is registered in (the object table in docs/ is held against these).
struct ObjectType {
  std::string identifier;
  std::string class_name;
  std::string file;
  Factory make;
};

bool register_object(ObjectType type);
const ObjectType* find_object(std::string_view identifier);
// Every registered type, in the order they registered.
std::vector<const ObjectType*> object_types();

}  // namespace tanyora

// Inside the class: the game's identifier of the type, used by World::create<T>() and lookups.
#define TANYORA_OBJECT(identifier) \
 public:                           \
  static constexpr const char* kName = #identifier;

// In the object type's .cpp file, at namespace scope.
#define TANYORA_REGISTER(type)                                                               \
  [[maybe_unused]] static const bool tanyora_registered_##type = ::tanyora::register_object( \
      {type::kName, #type, __FILE__, [] { return std::unique_ptr<::tanyora::Instance>(new type()); }})
