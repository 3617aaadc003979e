#include "engine/registry.h"

#include <deque>
#include <map>

namespace tanyora {

namespace {
// A deque, so that the ObjectType pointers instances keep stay valid as types register.
std::deque<ObjectType>& types() {
  static std::deque<ObjectType> t;
  return t;
}
std::map<std::string, const ObjectType*, std::less<>>& by_identifier() {
  static std::map<std::string, const ObjectType*, std::less<>> m;
  return m;
}
}  // namespace

bool register_object(ObjectType type) {
  types().push_back(std::move(type));
  by_identifier()[types().back().identifier] = &types().back();
  return true;
}

const ObjectType* find_object(std::string_view identifier) {
  auto it = by_identifier().find(identifier);
  return it == by_identifier().end() ? nullptr : it->second;
}

std::vector<const ObjectType*> object_types() {
  std::vector<const ObjectType*> out;
  for (const ObjectType& t : types()) out.push_back(&t);
  return out;
}

}  // namespace tanyora
