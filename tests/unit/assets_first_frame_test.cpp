// The web page waits for the sprite frames its first frame draws and fetches the rest later; the
// list it waits for (the manifest's "first_frame", NAME_FRAME) must be exactly what the title's
// first frame draws, or the title would show with a hole or wait for art it does not need.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <variant>

#include "platform/headless/sim.h"

namespace tanyora {
namespace {

TEST(FirstFrame, TheManifestListsExactlyTheSpritesTheTitleDrawsFirst) {
  std::ifstream in(std::string(TANYORA_SOURCE_DIR) + "/assets/manifest.json");
  auto manifest = nlohmann::json::parse(in);
  std::set<std::string> listed;
  for (const auto& name : manifest.at("first_frame")) listed.insert(name.get<std::string>());

  headless::Sim sim;
  sim.cmd().frames(1);  // the frame that builds the title
  ASSERT_EQ(sim.world().screen(), "rmawal");
  std::set<std::string> drawn;
  for (const DrawItem& item : sim.world().display())
    if (const auto* s = std::get_if<SpriteItem>(&item)) drawn.insert(s->sprite + "_" + std::to_string(s->frame));
  EXPECT_EQ(listed, drawn);
}

}  // namespace
}  // namespace tanyora
