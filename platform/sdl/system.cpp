// Share, open an address, end the game, notices. A desktop has no share sheet: the text goes to the
// clipboard and a note says so for three seconds. Addresses open with SDL_OpenURL (the desktop's
// browser). Ending the game closes the window. A notice (the save cannot be read or written) stands
// in the window for six seconds, as on the web, and goes to standard error too.
#include <cstdio>

#include "engine/text.h"
#include "platform/sdl/front.h"
#include "state/names.h"

namespace tanyora::sdl {

namespace {
constexpr int kNoteFrames = 90;
constexpr int kNoticeFrames = 180;
constexpr double kNoticeWidth = 270, kNoticeBottom = 450;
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

void SdlSystem::notice(const std::string& text) {
  std::fprintf(stderr, "tanyora-sdl: %s\n", text.c_str());
  notice_ = text;
  notice_frames_ = kNoticeFrames;
}

void SdlSystem::draw(Painter& p) {
  if (notice_frames_ > 0) {
    // Between the title's logo and its Play button, as tall as its lines.
    const FontInfo* f = p.assets().font(fnt::soall);
    double lines = f ? static_cast<double>(break_lines(*f, notice_, kNoticeWidth).size()) : 2;
    double h = lines * (f ? f->line_height : 20) + 22;
    p.fill(30, kNoticeBottom - h, 300, h, Colour{42, 10, 74}, 235);
    p.text(fnt::soall, colour::white, HAlign::Centre, 180, kNoticeBottom - h + 11, notice_, kNoticeWidth);
  }
  if (note_frames_ <= 0) return;
  p.fill(40, 520, 280, 40, Colour{42, 10, 74}, 230);
  p.text(fnt::soall, colour::white, HAlign::Centre, 180, 531, note_, 270);
}

}  // namespace tanyora::sdl
