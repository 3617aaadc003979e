// The message box: drawn over the last picture of the game, which the world keeps paused while it
// is open. Its OK button, Enter or the back key closes it; what the game asked for after the message
// in the same event runs then (World::dismiss_message).
#include "engine/text.h"
#include "engine/world.h"
#include "platform/sdl/front.h"
#include "state/names.h"

namespace tanyora::sdl {

namespace {
constexpr Colour kInk{42, 10, 74}, kCard{255, 255, 255}, kButton{64, 0, 128};
constexpr double kBoxX = 30, kBoxW = 300, kTextW = 260, kButtonW = 110, kButtonH = 40;

struct Box {
  double top, height, button_x, button_y;
};

Box box_for(const Assets& a, const std::string& text) {
  const FontInfo* f = a.font(fnt::soall);
  double lines = f ? static_cast<double>(break_lines(*f, text, kTextW).size()) : 1;
  double text_h = f ? lines * f->line_height : 20;
  double h = 24 + text_h + 20 + kButtonH + 20;
  double top = (640 - h) / 2;
  return {top, h, 180 - kButtonW / 2, top + h - 20 - kButtonH};
}

bool on_button(const Box& b, double x, double y) {
  return x >= b.button_x && x < b.button_x + kButtonW && y >= b.button_y && y < b.button_y + kButtonH;
}
}  // namespace

bool OverlayDialog::press(double x, double y) {
  if (!open_ || !world_) return false;
  pressed_ = on_button(box_for(world_->assets(), text_), x, y);
  return true;
}

bool OverlayDialog::release(double x, double y) {
  if (!open_ || !world_) return false;
  if (pressed_ && on_button(box_for(world_->assets(), text_), x, y)) close();
  pressed_ = false;
  return true;
}

void OverlayDialog::close() {
  if (!open_) return;
  open_ = false;
  pressed_ = false;
  if (world_) world_->dismiss_message();
}

void OverlayDialog::draw(Painter& p) {
  if (!open_) return;
  Box b = box_for(p.assets(), text_);
  p.fill(0, 0, 360, 640, colour::black, 140);
  p.fill(kBoxX - 2, b.top - 2, kBoxW + 4, b.height + 4, kInk);
  p.fill(kBoxX, b.top, kBoxW, b.height, kCard);
  p.text(fnt::soall, kInk, HAlign::Centre, 180, b.top + 24, text_, kTextW);
  p.fill(b.button_x, b.button_y, kButtonW, kButtonH, pressed_ ? kInk : kButton);
  p.text(fnt::fntombol, colour::white, HAlign::Centre, 180, b.button_y + 11, "OK");
}

}  // namespace tanyora::sdl
