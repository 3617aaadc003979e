/*
 * Appends events to one list and reads them back by position or by kind.
 */
#include "platform/headless/recorder.h"

namespace tanyora::headless {

std::string Event::get(const std::string& key) const {
  for (auto& [k, v] : fields)
    if (k == key) return v;
  return "";
}

void Recorder::add(std::string kind, std::vector<std::pair<std::string, std::string>> fields, bool loop) {
  events_.push_back(Event{clock ? clock() : 0, std::move(kind), std::move(fields), loop});
}

std::vector<Event> Recorder::take() {
  // After 5 events with 3 taken, this copies the last 2; the log keeps all 5.
  std::vector<Event> out(events_.begin() + static_cast<long>(taken_), events_.end());
  taken_ = events_.size();
  return out;
}

std::vector<Event> Recorder::find(const std::string& kind, const std::string& value) const {
  std::vector<Event> out;
  // An empty value matches every event of the kind, even one without fields.
  for (const Event& e : events_)
    if (e.kind == kind && (value.empty() || (!e.fields.empty() && e.fields.front().second == value)))
      out.push_back(e);
  return out;
}

}  // namespace tanyora::headless
