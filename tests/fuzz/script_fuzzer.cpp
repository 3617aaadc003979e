// libFuzzer target for the command reader: every input is a script, played line by line on a fresh
// game in memory. A line may be refused only with a ScriptError, every print must be JSON, and
// nothing may crash or do what the sanitizers call undefined.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/headless/sim.h"

namespace {

// Counts above this are skipped, and an input stops once it has run kMostInAll frames, so that one
// input costs milliseconds, not minutes of frames (the random scripts go deep; this goes wide).
constexpr long kMostFrames = 200;
constexpr long kMostInAll = 600;

bool too_many_frames(const std::string& line) {
  std::istringstream ss(line);
  std::string word, count;
  if (!(ss >> word) || word != "frames" || !(ss >> count)) return false;
  return count.size() > 4 || std::strtol(count.c_str(), nullptr, 10) > kMostFrames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanyora;
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  headless::Sim sim;
  for (std::string line; std::getline(script, line);) {
    if (too_many_frames(line)) continue;
    std::string out;
    try {
      sim.run_line(line, out);
    } catch (const frontend::ScriptError&) {
    }
    std::istringstream printed(out);
    for (std::string p; std::getline(printed, p);)
      if (nlohmann::json::parse(p, nullptr, false).is_discarded()) std::abort();
    if (sim.world().ended() || sim.world().frame_number() > kMostInAll) break;
  }
  return 0;
}
