#pragma once
// The on-screen keyboard and the touch pointer. Keys never react to touches themselves: a press moves
// the pointer, and a key acts when the pointer touches it, then sends the pointer back to its
// resting point (0, 0), so one touch is one keystroke however long the finger stays.
#include <string>

#include "engine/instance.h"
#include "engine/registry.h"
#include "state/names.h"

namespace tanyora {

// `ob_point`: the one pointer. A press anywhere moves it there; the key it lands on acts.
class TouchPointer : public Instance {
  TANYORA_OBJECT(ob_point)
  TouchPointer();
  void on_press_anywhere(double px, double py) override;
  void on_draw(Draw&) override {}  // the pointer has no look
};

// Sends the pointer that touched a button back to its resting point.
void park_pointer(Instance& pointer);

// A key of the on-screen keyboard: acts on the answer line when the pointer touches it, shows its
// pressed frame until the finger lifts, and plays its click.
class Key : public Instance {
 public:
  void on_create() override;
  void on_touching(Instance& other) override;
  void on_release_anywhere(double, double) override { image_index = 0; }
  void on_draw(Draw& d) override;

 protected:
  Key(const char* sprite, std::string label);
  virtual void edit(std::string& text) = 0;
  virtual const std::string& sound() const;
  std::string label_;
};

// A letter key: appends its letter.
class LetterKey : public Key {
 protected:
  explicit LetterKey(char letter) : Key(spr::sKey.name, std::string(1, letter)), letter_(letter) {}
  void edit(std::string& text) override { text.push_back(letter_); }

 private:
  char letter_;
};

// `oQ2` ... `oM2` (and `oAa`, `oBb`, `oEe`): the 26 letter keys, KeyA to KeyZ.
#define TANYORA_LETTER_KEY(cls, identifier, ch) \
  class cls : public LetterKey {                \
    TANYORA_OBJECT(identifier)                  \
    cls() : LetterKey(ch) {}                    \
  };
TANYORA_LETTER_KEY(KeyQ, oQ2, 'Q')
TANYORA_LETTER_KEY(KeyW, oW2, 'W') TANYORA_LETTER_KEY(KeyE, oEe, 'E') TANYORA_LETTER_KEY(KeyR, oR2, 'R')
    TANYORA_LETTER_KEY(KeyT, oT2, 'T') TANYORA_LETTER_KEY(KeyY, oY2, 'Y') TANYORA_LETTER_KEY(KeyU, oU2, 'U')
        TANYORA_LETTER_KEY(KeyI, oI2, 'I') TANYORA_LETTER_KEY(KeyO, oO2, 'O')
            TANYORA_LETTER_KEY(KeyP, oP2, 'P') TANYORA_LETTER_KEY(KeyA, oAa, 'A')
                TANYORA_LETTER_KEY(KeyS, oS2, 'S') TANYORA_LETTER_KEY(KeyD, oD2, 'D')
                    TANYORA_LETTER_KEY(KeyF, oF2, 'F') TANYORA_LETTER_KEY(KeyG, oG2, 'G')
                        TANYORA_LETTER_KEY(KeyH, oH2, 'H') TANYORA_LETTER_KEY(KeyJ, oJ2, 'J')
                            TANYORA_LETTER_KEY(KeyK, oK2, 'K') TANYORA_LETTER_KEY(KeyL, oL2, 'L')
                                TANYORA_LETTER_KEY(KeyZ, oZ2, 'Z') TANYORA_LETTER_KEY(KeyX, oX2, 'X')
                                    TANYORA_LETTER_KEY(KeyC, oC2, 'C') TANYORA_LETTER_KEY(KeyV, oV2, 'V')
                                        TANYORA_LETTER_KEY(KeyB, oBb, 'B') TANYORA_LETTER_KEY(KeyN, oN2, 'N')
                                            TANYORA_LETTER_KEY(KeyM, oM2, 'M')
#undef TANYORA_LETTER_KEY

    // `oDEL`: removes the last character.
    class DeleteKey : public Key {
  TANYORA_OBJECT(oDEL)
  DeleteKey() : Key(spr::sKeyDel.name, "del") {}

 protected:
  void edit(std::string& text) override {
    if (!text.empty()) text.pop_back();
  }
  const std::string& sound() const override;
};

// `oSPASI`: appends a space, except to an empty line.
class SpaceKey : public Key {
  TANYORA_OBJECT(oSPASI)
  SpaceKey() : Key(spr::sKeySpasi.name, "") {}

 protected:
  void edit(std::string& text) override {
    if (!text.empty()) text.push_back(' ');
  }
};

// `oHAPUS`: empties the line.
class ClearKey : public Key {
  TANYORA_OBJECT(oHAPUS)
  ClearKey() : Key(spr::sKeyHapus.name, "") {}

 protected:
  void edit(std::string& text) override { text.clear(); }
  const std::string& sound() const override;
};

// The key object that types a character ('A'..'Z' or ' '), or empty if none does.
std::string key_object_for(char c);

}  // namespace tanyora
