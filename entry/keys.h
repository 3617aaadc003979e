#pragma once
// The on-screen keyboard and the touch pointer. Keys never react to touches themselves: a press moves
// the pointer, and a key acts when the pointer touches it, then sends the pointer back to its
// resting point (0, 0), so one touch is one keystroke however long the finger stays.
#include <string>

#include "engine/instance.h"
#include "engine/registry.h"
#include "state/names.h"

namespace tanyora {

class ob_point : public Instance {
  TANYORA_OBJECT(ob_point)
  ob_point();
  void on_press_anywhere(double px, double py) override;
  void on_draw(Draw&) override {}  // the pointer has no look
};

// Sends the pointer that touched a button back to its resting point.
void park_pointer(Instance& pointer);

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

class LetterKey : public Key {
 protected:
  explicit LetterKey(char letter) : Key(spr::sKey.name, std::string(1, letter)), letter_(letter) {}
  void edit(std::string& text) override { text.push_back(letter_); }

 private:
  char letter_;
};

#define TANYORA_LETTER_KEY(cls, ch)           \
  class cls : public LetterKey {              \
    TANYORA_OBJECT(cls)                       \
    cls() : LetterKey(ch) {}                  \
  };
TANYORA_LETTER_KEY(oQ2, 'Q') TANYORA_LETTER_KEY(oW2, 'W') TANYORA_LETTER_KEY(oEe, 'E')
TANYORA_LETTER_KEY(oR2, 'R') TANYORA_LETTER_KEY(oT2, 'T') TANYORA_LETTER_KEY(oY2, 'Y')
TANYORA_LETTER_KEY(oU2, 'U') TANYORA_LETTER_KEY(oI2, 'I') TANYORA_LETTER_KEY(oO2, 'O')
TANYORA_LETTER_KEY(oP2, 'P') TANYORA_LETTER_KEY(oAa, 'A') TANYORA_LETTER_KEY(oS2, 'S')
TANYORA_LETTER_KEY(oD2, 'D') TANYORA_LETTER_KEY(oF2, 'F') TANYORA_LETTER_KEY(oG2, 'G')
TANYORA_LETTER_KEY(oH2, 'H') TANYORA_LETTER_KEY(oJ2, 'J') TANYORA_LETTER_KEY(oK2, 'K')
TANYORA_LETTER_KEY(oL2, 'L') TANYORA_LETTER_KEY(oZ2, 'Z') TANYORA_LETTER_KEY(oX2, 'X')
TANYORA_LETTER_KEY(oC2, 'C') TANYORA_LETTER_KEY(oV2, 'V') TANYORA_LETTER_KEY(oBb, 'B')
TANYORA_LETTER_KEY(oN2, 'N') TANYORA_LETTER_KEY(oM2, 'M')
#undef TANYORA_LETTER_KEY

class oDEL : public Key {
  TANYORA_OBJECT(oDEL)
  oDEL() : Key(spr::sKeyDel.name, "del") {}

 protected:
  void edit(std::string& text) override {
    if (!text.empty()) text.pop_back();
  }
  const std::string& sound() const override;
};

class oSPASI : public Key {
  TANYORA_OBJECT(oSPASI)
  oSPASI() : Key(spr::sKeySpasi.name, "") {}

 protected:
  void edit(std::string& text) override {
    if (!text.empty()) text.push_back(' ');
  }
};

class oHAPUS : public Key {
  TANYORA_OBJECT(oHAPUS)
  oHAPUS() : Key(spr::sKeyHapus.name, "") {}

 protected:
  void edit(std::string& text) override { text.clear(); }
  const std::string& sound() const override;
};

// The key object that types a character ('A'..'Z' or ' '), or empty if none does.
std::string key_object_for(char c);

}  // namespace tanyora
