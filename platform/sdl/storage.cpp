// The progress file lives in the per-user data folder (SDL_GetPrefPath("tanyora", "tanyora"));
// TANYORA_SDL_DATA_DIR points it elsewhere (tests start from an empty folder that way). Writes are
// frontend/storage.h's: temporary file, fsync, rename over the old one.
#include <cstdlib>

#include "platform/sdl/front.h"

namespace tanyora::sdl {

std::filesystem::path data_dir() {
  if (const char* d = std::getenv("TANYORA_SDL_DATA_DIR"); d && *d) return d;
  std::filesystem::path dir = ".";
  if (char* p = SDL_GetPrefPath("tanyora", "tanyora")) {
    dir = p;
    SDL_free(p);
  }
  return dir;
}

}  // namespace tanyora::sdl
