#include "screens/flow.h"
#include "state/names.h"

namespace tanyora {

namespace {

// The keyboard: three rows of letters in the familiar phone order, then space and clear beside the
// help button. Nothing covers (0, 0), where the pointer rests.
void place_keyboard(std::vector<Placement>& p) {
  const char* row1[] = {"oQ2", "oW2", "oEe", "oR2", "oT2", "oY2", "oU2", "oI2", "oO2", "oP2"};
  const char* row2[] = {"oAa", "oS2", "oD2", "oF2", "oG2", "oH2", "oJ2", "oK2", "oL2"};
  const char* row3[] = {"oZ2", "oX2", "oC2", "oV2", "oBb", "oN2", "oM2"};
  for (int i = 0; i < 10; ++i) p.push_back({row1[i], 18.0 + 36 * i, 382});
  for (int i = 0; i < 9; ++i) p.push_back({row2[i], 36.0 + 36 * i, 432});
  for (int i = 0; i < 7; ++i) p.push_back({row3[i], 54.0 + 36 * i, 482});
  p.push_back({"oDEL", 314, 482});
  p.push_back({"oSPASI", 182, 532});
  p.push_back({"oHAPUS", 300, 532});
}

}  // namespace

ScreenDef play_screen() {
  ScreenDef play{scr::rm1, {{"oControlTts_new", 0, 0}, {"oorg1", 28, 200}}, spr::sbgPlay};
  place_keyboard(play.placements);
  play.placements.push_back({"ob_point", 0, 0});
  play.placements.push_back({"oBack", 0, 0});
  return play;
}

}  // namespace tanyora
