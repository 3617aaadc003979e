/*
 * Centres one-line text on a board row from the font's metrics, or uses the bare centre line
 * without them, and pulses each row box every step.
 */
#include "board/board.h"

#include "engine/pulse.h"
#include "engine/text.h"

namespace tanyora {

double board::row_text_top(const Assets& assets, const AssetName& font, int row) {
  const FontInfo* f = font.font(assets);
  return f ? centred_top(*f, row_centre(row)) : row_centre(row);
}

RowBox::RowBox() {
  sprite_index = spr::sjawaban;
  depth = 10;
}

void RowBox::on_step() { pulse(pulse_counter, image_xscale, image_yscale, 0.0005, true); }

TANYORA_REGISTER(RowBox);

}  // namespace tanyora
