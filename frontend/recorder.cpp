/*
 * Keeps a bounded log of port calls and wraps a front end's ports so that calls are written to it
 * on their way through. Runs of the same call in successive frames are folded into one entry by
 * add and unfolded again by expand for the readers. events and find leave the log as it is, while
 * take moves a mark past what it has handed out.
 */
#include "frontend/recorder.h"

namespace tanyora::frontend {

// The first field of that name wins; a missing key and an empty value look the same.
std::string Event::get(const std::string& key) const {
  for (auto& [k, v] : fields)
    if (k == key) return v;
  return "";
}

void Recorder::add(std::string kind, std::vector<std::pair<std::string, std::string>> fields, bool loop) {
  long frame = clock ? clock() : 0;
  // An entry already taken must not grow: a repeat folded into it would be missed by the next
  // take.
  if (taken_ < entries_.size()) {
    Entry& last = entries_.back();
    // The same call in frames 5, 6 and 7 makes one entry, 5 to 7. A second one within frame 7 gets
    // its own entry, so no call is lost from the count.
    if (frame == last.until + 1 && last.event.kind == kind && last.event.loop == loop &&
        last.event.fields == fields) {
      last.until = frame;
      return;
    }
  }
  entries_.push_back({Event{frame, std::move(kind), std::move(fields), loop}, frame});
  if (entries_.size() > keep_) {
    // taken_ is a position in the deque, so it moves down when an entry it covers leaves the
    // front.
    if (taken_ > 0)
      --taken_;
    else
      ++lost_;
    entries_.pop_front();
  }
}

void Recorder::expand(const Entry& e, std::vector<Event>& out) {
  // An entry from 5 to 7 becomes three events, stamped 5, 6 and 7.
  for (long f = e.event.frame; f <= e.until; ++f) {
    out.push_back(e.event);
    out.back().frame = f;
  }
}

std::vector<Event> Recorder::events() const {
  std::vector<Event> out;
  for (const Entry& e : entries_) expand(e, out);
  return out;
}

std::vector<Event> Recorder::take() {
  std::vector<Event> out;
  for (size_t i = taken_; i < entries_.size(); ++i) expand(entries_[i], out);
  // The entries stay in the deque, so events and find still see them.
  taken_ = entries_.size();
  return out;
}

std::vector<Event> Recorder::find(const std::string& kind, const std::string& value) const {
  std::vector<Event> out;
  // For an ad the first field is op, so the value to look for is one such as show_banner, not a
  // unit.
  for (const Entry& e : entries_)
    if (e.event.kind == kind &&
        (value.empty() || (!e.event.fields.empty() && e.event.fields.front().second == value)))
      expand(e, out);
  return out;
}

// Audio, ads, dialog and system are dereferenced here and must not be null. They and the log are
// held by reference and must outlive this object.
RecordingPorts::RecordingPorts(Ports inner, Recorder& log)
    : audio_(*inner.audio, log),
      ads_(*inner.ads, log),
      dialog_(*inner.dialog, log),
      system_(*inner.system, log),
      storage_(inner.storage) {}

// The pointers lead into this object, so it must outlive whoever uses them.
Ports RecordingPorts::ports() { return Ports{&audio_, &ads_, &dialog_, &system_, storage_}; }

void RecordingPorts::LoggedAudio::play(const std::string& s, bool loop) {
  log_.add("sound", {{"name", s}}, loop);
  inner_.play(s, loop);
}
void RecordingPorts::LoggedAudio::stop(const std::string& s) {
  log_.add("sound_stop", {{"name", s}});
  inner_.stop(s);
}
void RecordingPorts::LoggedAudio::stop_all() {
  log_.add("sound_stop_all", {});
  inner_.stop_all();
}

void RecordingPorts::LoggedAds::init_banner(const std::string& unit, double option) {
  // The option is cut to a whole number in the log alone; the inner port gets it unchanged.
  log_.add("ad",
           {{"op", "init_banner"}, {"unit", unit}, {"option", std::to_string(static_cast<int>(option))}});
  inner_.init_banner(unit, option);
}
void RecordingPorts::LoggedAds::init_interstitial(const std::string& unit) {
  log_.add("ad", {{"op", "init_interstitial"}, {"unit", unit}});
  inner_.init_interstitial(unit);
}
void RecordingPorts::LoggedAds::init_rewarded(const std::string& unit) {
  log_.add("ad", {{"op", "init_rewarded"}, {"unit", unit}});
  inner_.init_rewarded(unit);
}
void RecordingPorts::LoggedAds::show_banner_bottom() {
  log_.add("ad", {{"op", "show_banner"}});
  inner_.show_banner_bottom();
}
void RecordingPorts::LoggedAds::remove_banner() {
  log_.add("ad", {{"op", "remove_banner"}});
  inner_.remove_banner();
}
void RecordingPorts::LoggedAds::show_interstitial(AdRequest from) {
  log_.add("ad", {{"op", "show_interstitial"}, {"from", from == AdRequest::PlayerAsked ? "player" : "automatic"}});
  inner_.show_interstitial(from);
}

void RecordingPorts::LoggedDialog::show_message(const std::string& text) {
  log_.add("dialog", {{"text", text}});
  inner_.show_message(text);
}

void RecordingPorts::LoggedSystem::share(const std::string& text) {
  log_.add("share", {{"text", text}});
  inner_.share(text);
}
void RecordingPorts::LoggedSystem::open_url(const std::string& url) {
  log_.add("open_url", {{"url", url}});
  inner_.open_url(url);
}
void RecordingPorts::LoggedSystem::end_game() {
  log_.add("end", {});
  inner_.end_game();
}
void RecordingPorts::LoggedSystem::notice(const std::string& text) {
  log_.add("notice", {{"text", text}});
  inner_.notice(text);
}

}  // namespace tanyora::frontend
