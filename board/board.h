#pragma once
// The board both rounds play on: four rows one under the other, each a box with its number at the
// left and its text centred on the box. Row 1 is the top row; boxes, texts, hint masks and bonus
// points all share each row's centre line.
#include <string>

#include "engine/assets.h"
#include "engine/instance.h"
#include "engine/registry.h"
#include "state/names.h"

namespace tanyora::board {

inline constexpr int kRows = 4;
inline constexpr double kCentreDivisor = 1.9;  // the boxes stand centred at 360 / 1.9
inline constexpr double kBoxX = kScreenW / kCentreDivisor;
inline constexpr double kRowNumberX = 70;  // centre of the row numbers
inline constexpr double row_centre(int row) { return 132 + 45.0 * (row - 1); }

// Top of a one-line text in the font, so that the line sits centred on the row.
double row_text_top(const Assets& assets, const AssetName& font, int row);

}  // namespace tanyora::board

namespace tanyora {

// `ojawaban`: one row's box, drawn under the row's texts and hint masks; it breathes gently.
class RowBox : public Instance {
  TANYORA_OBJECT(ojawaban)
  RowBox();
  void on_step() override;
  double pulse_counter = 1;
};

}  // namespace tanyora
