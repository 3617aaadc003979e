/*
 * Turns touches into edits of state().text. A press moves ob_point to the finger, and when it
 * meets a key, Key::on_touching plays the key's sound, shows the pressed frame, parks the pointer
 * and calls the subclass's edit(). A release resets the frame. key_object_for goes the other way,
 * from a character to the key that types it.
 */
#include "entry/keys.h"

#include "engine/world.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tanyora {

ob_point::ob_point() { sprite_index = spr::sPoint; }

void ob_point::on_press_anywhere(double px, double py) {
  x = px;
  y = py;
}

void park_pointer(Instance& pointer) {
  pointer.x = 0;
  pointer.y = 0;
}

Key::Key(const char* sprite, std::string label) : label_(std::move(label)) {
  sprite_index = sprite;
  touch_targets = {ob_point::kName};
}

void Key::on_create() { image_speed = 0; }

const std::string& Key::sound() const {
  static const std::string s = snd::snklik;
  return s;
}

const std::string& oDEL::sound() const {
  static const std::string s = snd::snDel;
  return s;
}

const std::string& oHAPUS::sound() const {
  static const std::string s = snd::snclear;
  return s;
}

void Key::on_touching(Instance& pointer) {
  world().sound(sound());
  image_index = 1;
  // Parked before the next frame's touching phase, which would otherwise fire this key again while
  // the finger is still down.
  park_pointer(pointer);
  edit(state().text);
}

void Key::on_draw(Draw& d) {
  d.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale);
  if (label_.empty()) return;
  // With ascent 20 and descent 8 the label's top is y - (10 + 2); without the font it is y - 9.
  const FontInfo* f = world().assets().font(fnt::fnKb);
  // Centre the label on the key face; pressed keys sink by their artwork, not here.
  double top = y - (f ? f->ascent * 0.5 + f->descent * 0.25 : 9);
  d.text(fnt::fnKb, Colour{34, 20, 60}, HAlign::Centre, x, top, label_);
}

// The result must equal a registered class name: 'C' gives "oC2", while A, B and E have names
// outside that pattern. Lower case gives "".
std::string key_object_for(char c) {
  switch (c) {
    case 'A': return oAa::kName;
    case 'B': return oBb::kName;
    case 'E': return oEe::kName;
    case ' ': return oSPASI::kName;
    default:
      if (c >= 'A' && c <= 'Z') return std::string("o") + c + "2";
      return "";
  }
}

TANYORA_REGISTER(ob_point);
TANYORA_REGISTER(oQ2); TANYORA_REGISTER(oW2); TANYORA_REGISTER(oEe); TANYORA_REGISTER(oR2);
TANYORA_REGISTER(oT2); TANYORA_REGISTER(oY2); TANYORA_REGISTER(oU2); TANYORA_REGISTER(oI2);
TANYORA_REGISTER(oO2); TANYORA_REGISTER(oP2); TANYORA_REGISTER(oAa); TANYORA_REGISTER(oS2);
TANYORA_REGISTER(oD2); TANYORA_REGISTER(oF2); TANYORA_REGISTER(oG2); TANYORA_REGISTER(oH2);
TANYORA_REGISTER(oJ2); TANYORA_REGISTER(oK2); TANYORA_REGISTER(oL2); TANYORA_REGISTER(oZ2);
TANYORA_REGISTER(oX2); TANYORA_REGISTER(oC2); TANYORA_REGISTER(oV2); TANYORA_REGISTER(oBb);
TANYORA_REGISTER(oN2); TANYORA_REGISTER(oM2); TANYORA_REGISTER(oDEL); TANYORA_REGISTER(oSPASI);
TANYORA_REGISTER(oHAPUS);

}  // namespace tanyora
