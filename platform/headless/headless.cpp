/*
 * Wires the ports of a windowless run and keeps the loops and ad lines it produces.
 */
#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdio>

namespace tanyora::headless {

void HeadlessAudio::play(const std::string& s, bool loop) {
  if (loop) playing_loops.push_back(s);
}

void HeadlessAudio::stop(const std::string& s) {
  // One stop removes every copy of a loop that was started more than once.
  playing_loops.erase(std::remove(playing_loops.begin(), playing_loops.end(), s), playing_loops.end());
}

void HeadlessSystem::notice(const std::string& text) {
  if (!quiet) std::fprintf(stderr, "tanyora: %s\n", text.c_str());
}

Platform::Platform(Storage* storage)
    : recording_(Ports{&audio, &ads, &dialog, &system, storage ? storage : &memory}, log) {
  // Reads online at each call, so a later change counts.
  ads.connection = [this] { return online; };
  ads.unfilled = [this](const std::string& line) {
    unfilled.push_back(line);
    system.notice(line);
  };
}

}  // namespace tanyora::headless
