// The solved badge closes the level's controls by the types that declare themselves level
// controls (the web core has no RTTI): every type that derives from LevelControl declares so, and
// no other does.
#include <gtest/gtest.h>

#include "engine/registry.h"
#include "round/round.h"

namespace tanyora {
namespace {

TEST(LevelControl, EveryTypeDerivedFromItIsDeclaredAndNoOther) {
  int derived = 0;
  for (const ObjectType* t : object_types()) {
    std::unique_ptr<Instance> made = t->make();
    bool is_one = dynamic_cast<LevelControl*>(made.get()) != nullptr;
    derived += is_one;
    EXPECT_EQ(LevelControl::declared(t->identifier), is_one) << t->identifier << " (" << t->class_name << ")";
  }
  EXPECT_GE(derived, 2) << "the round controller and the help button";
}

}  // namespace
}  // namespace tanyora
