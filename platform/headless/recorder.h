#pragma once
// A log of what the core asked a front end to do, stamped with frame numbers. Portable: the web
// build records into one too, so that browser tests read the same log as the sim prints.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tanyora::headless {

struct Event {
  long frame = 0;
  std::string kind;                         // sound, sound_stop, sound_stop_all, ad, dialog, move, share, open_url, end
  std::vector<std::pair<std::string, std::string>> fields;  // in print order
  bool loop = false;                        // sound: looped
  std::string get(const std::string& key) const;
};

class Recorder {
 public:
  std::function<long()> clock;  // the frame number to stamp events with
  void add(std::string kind, std::vector<std::pair<std::string, std::string>> fields, bool loop = false);
  const std::vector<Event>& events() const { return events_; }
  std::vector<Event> take();  // events since the last take
  // Convenience for tests: every event of a kind whose first field equals value.
  std::vector<Event> find(const std::string& kind, const std::string& value = "") const;
  void clear() { events_.clear(); taken_ = 0; }

 private:
  std::vector<Event> events_;
  size_t taken_ = 0;
};

}  // namespace tanyora::headless
