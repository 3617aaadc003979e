/*
 * Turns a press on the screen into an edit of the answer line. A press puts the pointer under the
 * finger, and touch_targets names it as what a key reacts to; on_touching then plays the key's
 * sound, shows frame 1, parks the pointer and lets the subclass's edit() change the text.
 * key_object_for goes the other way, from a character to the key that types it.
 */
#include "keyboard/keys.h"

#include "engine/world.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tanyora {

TouchPointer::TouchPointer() { sprite_index = spr::sPoint; }

void TouchPointer::on_press_anywhere(double px, double py) {
  x = px;
  y = py;
}

void park_pointer(Instance& pointer) {
  pointer.x = 0;
  pointer.y = 0;
}

Key::Key(const char* sprite, std::string label) : label_(std::move(label)) {
  sprite_index = sprite;
  touch_targets = {TouchPointer::kName};
}

// Frames are set by hand, 0 up and 1 pressed, so the sprite must not animate.
void Key::on_create() { image_speed = 0; }

const std::string& Key::sound() const {
  // Static because the caller gets a reference, which must outlive this call.
  static const std::string s = snd::snklik;
  return s;
}

const std::string& DeleteKey::sound() const {
  static const std::string s = snd::snDel;
  return s;
}

const std::string& ClearKey::sound() const {
  static const std::string s = snd::snclear;
  return s;
}

void Key::on_touching(Instance& pointer) {
  world().sound(sound());
  image_index = 1;
  park_pointer(pointer);
  edit(state().answer_line);
}

void Key::on_draw(Draw& d) {
  d.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale);
  if (label_.empty()) return;
  // With ascent 20 and descent 4 the text starts 11 above y; without the font, 9 above.
  const FontInfo* f = fnt::fnKb.font(world().assets());
  // Centre the label on the key face; pressed keys sink by their artwork, not here.
  double top = y - (f ? f->ascent * 0.5 + f->descent * 0.25 : 9);
  d.text(fnt::fnKb, Colour{34, 20, 60}, HAlign::Centre, x, top, label_);
}

std::string key_object_for(char c) {
  switch (c) {
    case 'A': return KeyA::kName;
    case 'B': return KeyB::kName;
    case 'E': return KeyE::kName;
    case ' ': return SpaceKey::kName;
    default:
      // 'Q' gives "oQ2"; lower-case letters and digits fall through to the empty name.
      if (c >= 'A' && c <= 'Z') return std::string("o") + c + "2";
      return "";
  }
}

TANYORA_REGISTER(TouchPointer);
TANYORA_REGISTER(KeyQ);
TANYORA_REGISTER(KeyW);
TANYORA_REGISTER(KeyE);
TANYORA_REGISTER(KeyR);
TANYORA_REGISTER(KeyT);
TANYORA_REGISTER(KeyY);
TANYORA_REGISTER(KeyU);
TANYORA_REGISTER(KeyI);
TANYORA_REGISTER(KeyO);
TANYORA_REGISTER(KeyP);
TANYORA_REGISTER(KeyA);
TANYORA_REGISTER(KeyS);
TANYORA_REGISTER(KeyD);
TANYORA_REGISTER(KeyF);
TANYORA_REGISTER(KeyG);
TANYORA_REGISTER(KeyH);
TANYORA_REGISTER(KeyJ);
TANYORA_REGISTER(KeyK);
TANYORA_REGISTER(KeyL);
TANYORA_REGISTER(KeyZ);
TANYORA_REGISTER(KeyX);
TANYORA_REGISTER(KeyC);
TANYORA_REGISTER(KeyV);
TANYORA_REGISTER(KeyB);
TANYORA_REGISTER(KeyN);
TANYORA_REGISTER(KeyM);
TANYORA_REGISTER(DeleteKey);
TANYORA_REGISTER(SpaceKey);
TANYORA_REGISTER(ClearKey);

}  // namespace tanyora
