// Share, open an address, end the game. A desktop has no share sheet: the text goes to the
// clipboard and a note says so for three seconds. Addresses open with SDL_OpenURL (the desktop's
// browser). Ending the game closes the window.
#include <cstdio>

#include "platform/sdl/front.h"
#include "state/names.h"

namespace tanyora::sdl {

namespace {
constexpr int kNoteFrames = 90;
}

void SdlSystem::share(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0)
    note_ = "Teks disalin ke papan klip";
  else
    note_ = "Teks tidak bisa disalin";
  note_frames_ = kNoteFrames;
}

void SdlSystem::open_url(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    std::fprintf(stderr, "tanyora-sdl: cannot open %s: %s\n", url.c_str(), SDL_GetError());
    note_ = "Alamat tidak bisa dibuka";
    note_frames_ = kNoteFrames;
  }
}

void SdlSystem::notice(const std::string& text) { std::fprintf(stderr, "tanyora-sdl: %s\n", text.c_str()); }

void SdlSystem::draw(Painter& p) {
  if (note_frames_ <= 0) return;
  p.fill(40, 520, 280, 40, Colour{42, 10, 74}, 230);
  p.text(fnt::soall, colour::white, HAlign::Centre, 180, 531, note_, 270);
}

}  // namespace tanyora::sdl
