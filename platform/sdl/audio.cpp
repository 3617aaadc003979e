// Sound through SDL_mixer: one Mix_Chunk per sound of the manifest, loaded from OUTDIR/sounds/FILE
// at start; play once or looped on a free channel, stop every channel playing a sound, stop all.
// A sound with loop_seconds in the manifest is cut to exactly that loop, so it repeats without a gap:
// MP3 puts the encoder's lead-in (1105 samples at 22.05 kHz) before the first sample and pads the
// end, and a decoder that keeps them would click at every turn.
// Limits: 32 channels (a 33rd sound at once is dropped); without an audio device the game runs silent.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/embedded.h"
#include "platform/sdl/front.h"

namespace tanyora::sdl {

namespace {
constexpr int kChannels = 32;
constexpr double kLeadIn = 1105.0 / 22050.0;  // seconds of MP3 encoder delay before the sound

// The bytes of the loop inside a decoded chunk: after the lead-in if the decoder kept it.
bool loop_span(const Mix_Chunk& c, double loop_seconds, Uint32& start, Uint32& length) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels)) return false;
  Uint32 frame = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  Uint32 frames = c.alen / frame, want = static_cast<Uint32>(loop_seconds * freq + 0.5);
  Uint32 lead = static_cast<Uint32>(kLeadIn * freq + 0.5);
  if (frames < want) return false;
  Uint32 first = frames >= want + lead ? lead : 0;
  start = first * frame;
  length = want * frame;
  return true;
}
}  // namespace

SdlAudio::SdlAudio(const std::filesystem::path& dir) {
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "tanyora-sdl: no sound (%s)\n", Mix_GetError());
    return;
  }
  open_ = true;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  Mix_AllocateChannels(kChannels);
  auto m = nlohmann::json::parse(embedded_file("assets/manifest.json"));
  std::vector<std::string> missing;
  for (auto& [name, s] : m["sounds"].items()) {
    std::filesystem::path file = dir / "sounds" / s.value("file", "");
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) {
      missing.push_back(name);
      continue;
    }
    Uint32 start = 0, length = 0;
    if (s.contains("loop_seconds") && loop_span(*c, s["loop_seconds"].get<double>(), start, length)) {
      loops_.emplace_back(c->abuf + start, c->abuf + start + length);
      Mix_FreeChunk(c);
      c = Mix_QuickLoad_RAW(loops_.back().data(), length);
    }
    if (c) chunks_[name] = c;
  }
  if (!missing.empty()) {
    std::string names;
    for (auto& n : missing) names += " " + n;
    std::fprintf(stderr, "tanyora-sdl: no sound files in %s for:%s\n", (dir / "sounds").c_str(),
                 names.c_str());
  }
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
}

void SdlAudio::play(const std::string& sound, bool loop) {
  auto it = chunks_.find(sound);
  if (it != chunks_.end() && once.first(sound)) Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
}

void SdlAudio::stop(const std::string& sound) {
  once.stopped(sound);
  auto it = chunks_.find(sound);
  if (it == chunks_.end()) return;
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
}

void SdlAudio::stop_all() {
  once.stopped_all();
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::pause(bool paused) {
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace tanyora::sdl
