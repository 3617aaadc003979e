#include "frontend/commander.h"

#include <cmath>
#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "keyboard/keys.h"
#include "state/game_state.h"

namespace tanyora::frontend {

namespace {

using ojson = nlohmann::ordered_json;

// Whole numbers print without a decimal point, as the game shows them; others to 6 decimals.
// From 1e15 on a double holds no sixth decimal to round, and v * 1e6 could overflow: as it is.
ojson num(double v) {
  if (!(std::fabs(v) < 1e15)) return v;
  double r = std::round(v * 1e6) / 1e6;
  if (r == std::round(r)) return static_cast<long long>(r);
  return r;
}

// The line's words, split at white space as a stream's >> splits them.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  for (size_t i = 0; i < line.size();) {
    while (i < line.size() && space(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !space(line[i])) ++i;
    if (i > start) w.emplace_back(line, start, i - start);
  }
  return w;
}

double number_arg(const std::vector<std::string>& w, size_t i, const std::string& line) {
  if (i >= w.size()) throw ScriptError("missing number in '" + line + "'");
  try {
    size_t used = 0;
    double v = std::stod(w[i], &used);
    if (used != w[i].size() || !std::isfinite(v)) throw std::invalid_argument("x");
    return v;
  } catch (const std::exception&) {
    throw ScriptError("not a number: '" + w[i] + "' in '" + line + "'");
  }
}

// A count is written in decimal digits and fits an int: a double would let "1e20" or 2^31 through
// to a conversion that is undefined.
int count_arg(const std::vector<std::string>& w, size_t i, const std::string& line) {
  number_arg(w, i, line);  // a word that is no number at all is said to be so
  const std::string& s = w[i];
  long long n = 0;
  bool ok = !s.empty() && s.size() <= 10;
  for (char c : s) {
    ok = ok && c >= '0' && c <= '9';
    if (ok) n = n * 10 + (c - '0');
  }
  if (!ok || n > std::numeric_limits<int>::max())
    throw ScriptError("'" + w[0] + "' needs a whole number from 0 to " +
                      std::to_string(std::numeric_limits<int>::max()) + ": '" + line + "'");
  return static_cast<int>(n);
}

void expect_args(const std::vector<std::string>& w, size_t n, const std::string& line) {
  if (w.size() != n + 1)
    throw ScriptError("'" + w[0] + "' takes " + std::to_string(n) + " argument(s): '" + line + "'");
}

}  // namespace

AdsDriver::AdsDriver(Game& game, HouseAds& ads) : Driver(game), ads_(ads) {
  ads_.clock = [this] { return static_cast<double>(frames_) / 30; };
}

void AdsDriver::press(double x, double y) {
  press_on_ad_ = ads_.interstitial_open();
  if (!press_on_ad_) Driver::press(x, y);
}

void AdsDriver::release(double x, double y) {
  bool on_ad = press_on_ad_ || ads_.interstitial_open();
  press_on_ad_ = false;
  if (!on_ad) Driver::release(x, y);
}

void AdsDriver::back_press() {
  back_on_ad_ = ads_.interstitial_open();
  if (back_on_ad_)
    ads_.close_interstitial();  // once its count lets it
  else
    Driver::back_press();
}

void AdsDriver::back_release() {
  bool on_ad = back_on_ad_;
  back_on_ad_ = false;
  if (!on_ad) Driver::back_release();
}

void AdsDriver::frame() {
  ++frames_;
  ads_.tick();
  if (!ads_.interstitial_open()) Driver::frame();
}

Commander::Commander(Game& game, Recorder& log, std::function<void(bool)> set_online, Driver* driver,
                     Extension extension, HouseAds* ads)
    : game_(game),
      log_(log),
      set_online_(std::move(set_online)),
      own_driver_(game),
      driver_(driver ? *driver : own_driver_),
      extension_(std::move(extension)),
      ads_(ads) {
  log_.clock = [this] { return world().frame_number(); };
  world().on_move = [this](const std::string& to) {
    if (to.empty()) return;  // the end of the game is logged by the system port
    log_.add("move", {{"to", to}});
  };
}

void Commander::frames(int n) {
  for (int i = 0; i < n; ++i) driver_.frame();
}

void Commander::tap(double x, double y) {
  driver_.press(x, y);
  frames(1);
  driver_.release(x, y);
  frames(1);
}

void Commander::tap_object(const std::string& object) {
  auto v = world().instances_of(object);
  if (v.empty()) throw ScriptError("no " + object + " on screen " + world().screen());
  tap(v.front()->x, v.front()->y);
}

void Commander::type(const std::string& text) {
  for (char c : text) {
    std::string key = key_object_for(c);
    if (key.empty())
      throw ScriptError(std::string("no key types '") + c + "' (upper-case letters and spaces only)");
    tap_object(key);
  }
}

void Commander::run_line(const std::string& raw, std::string& out) {
  std::string line = raw;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> w = words(line);
  if (w.empty() || w[0][0] == '#') return;  // blank lines and comments
  const std::string& cmd = w[0];
  if (cmd == "frames") {
    expect_args(w, 1, line);
    frames(count_arg(w, 1, line));
  } else if (cmd == "press" || cmd == "release" || cmd == "tap") {
    expect_args(w, 2, line);
    double x = number_arg(w, 1, line), y = number_arg(w, 2, line);
    if (cmd == "press")
      driver_.press(x, y);
    else if (cmd == "release")
      driver_.release(x, y);
    else
      tap(x, y);
  } else if (cmd == "back") {
    expect_args(w, 0, line);
    driver_.back_press();
    frames(1);
    driver_.back_release();
    frames(1);
  } else if (cmd == "type") {
    size_t at = line.find("type");
    std::string text = line.substr(at + 4);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    if (text.empty()) throw ScriptError("type needs a text: '" + line + "'");
    type(text);
  } else if (cmd == "delete") {
    expect_args(w, 0, line);
    tap_object(DeleteKey::kName);
  } else if (cmd == "clear") {
    expect_args(w, 0, line);
    tap_object(ClearKey::kName);
  } else if (cmd == "submit") {
    expect_args(w, 0, line);
    Instance* button = game_.submit_button();
    if (!button) throw ScriptError("no submit button on screen " + world().screen());
    tap_object(button->object());
  } else if (cmd == "ad") {
    expect_args(w, 1, line);
    bool shows = ads_ && ads_->interstitial_open();
    if (w[1] == "skip") {
      // As a player who meets an ad waits for its close button and taps it; a script cannot know
      // whether the cap let one through.
      if (shows && driver_.frames_are_ad_clock())
        for (int n = ads_->close_after_s * 30 + 1; n > 0 && !ads_->closable(); --n) driver_.frame();
      if (shows && !ads_->close_interstitial())
        throw ScriptError("the interstitial's close button shows in " + std::to_string(ads_->close_in()) +
                          " s: '" + line + "'");
    } else if (w[1] == "close" || w[1] == "click") {
      if (!shows) throw ScriptError("no interstitial shows: '" + line + "'");
      if (w[1] == "click")
        ads_->click_interstitial();
      else if (!ads_->close_interstitial())
        throw ScriptError("the interstitial's close button shows in " + std::to_string(ads_->close_in()) +
                          " s: '" + line + "'");
    } else {
      world().queue_report(w[1]);
    }
  } else if (cmd == "online") {
    expect_args(w, 1, line);
    if (w[1] != "0" && w[1] != "1") throw ScriptError("online takes 0 or 1: '" + line + "'");
    set_online_(w[1] == "1");
  } else if (cmd == "dismiss") {
    expect_args(w, 0, line);
    driver_.dismiss();
  } else if (cmd == "level") {
    expect_args(w, 1, line);
    game_.state().level = number_arg(w, 1, line);
  } else if (cmd == "goto") {
    expect_args(w, 1, line);
    if (!world().has_screen(w[1])) throw ScriptError("no screen named '" + w[1] + "'");
    world().goto_screen(w[1]);
  } else if (cmd == "print") {
    expect_args(w, 1, line);
    if (w[1] == "state")
      out += state_json() + "\n";
    else if (w[1] == "draw")
      out += draw_json() + "\n";
    else if (w[1] == "instances")
      out += instances_json() + "\n";
    else if (w[1] == "log")
      out += log_json() + "\n";
    else
      throw ScriptError("print takes state, draw, instances or log: '" + line + "'");
  } else if (!extension_ || !extension_(w, out)) {
    throw ScriptError("unknown command '" + cmd + "'");
  }
}

namespace {

// A malformed line's error, named by its line number.
template <typename Run>
void numbered(int n, Run run) {
  try {
    run();
  } catch (const ScriptError& e) {
    throw ScriptError("line " + std::to_string(n) + ": " + e.what());
  }
}

}  // namespace

void Commander::run_script(std::string_view script, std::string& out) {
  int n = 1;
  for (size_t at = 0; at < script.size(); ++n) {
    size_t end = script.find('\n', at);
    if (end == std::string_view::npos) end = script.size();
    std::string line(script.substr(at, end - at));
    numbered(n, [&] { run_line(line, out); });
    at = end + 1;
  }
}

void Commander::run_script(std::istream& in, std::ostream& out) {
  std::string line, printed;
  for (int n = 1; std::getline(in, line); ++n) {
    printed.clear();
    numbered(n, [&] { run_line(line, printed); });
    out << printed;
    out.flush();
  }
}

std::string Commander::state_json() {
  ojson j;
  j["frame"] = world().frame_number();
  j["screen"] = world().screen();
  for_each_field(game_.state(), [&](const char* name, auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
      j[name] = v;
    else
      j[name] = num(v);
  });
  return j.dump();
}

std::string Commander::draw_json() {
  ojson items = ojson::array();
  for (const DrawItem& item : world().display()) {
    ojson it;
    if (auto* t = std::get_if<TextItem>(&item)) {
      it["kind"] = "text";
      it["font"] = t->font;
      it["colour"] = t->colour.hex();
      it["halign"] = to_string(t->halign);
      it["x"] = num(t->x);
      it["y"] = num(t->y);
      it["text"] = t->text;
      ojson lines = ojson::array();
      for (const TextLine& l : t->lines)
        lines.push_back({{"text", l.text}, {"x", num(l.x)}, {"y", num(l.y)}});
      it["lines"] = lines;
    } else {
      const auto& s = std::get<SpriteItem>(item);
      it["kind"] = "sprite";
      it["sprite"] = s.sprite;
      it["frame"] = s.frame;
      it["x"] = num(s.x);
      it["y"] = num(s.y);
      it["xscale"] = num(s.xscale);
      it["yscale"] = num(s.yscale);
    }
    items.push_back(it);
  }
  ojson j;
  j["frame"] = world().frame_number();
  j["items"] = items;
  return j.dump();
}

std::string Commander::instances_json() {
  ojson list = ojson::array();
  for (Instance* i : world().instances())
    list.push_back({{"object", i->object()},
                    {"x", num(i->x)},
                    {"y", num(i->y)},
                    {"active", i->active()},
                    {"image_index", num(i->image_index)}});
  ojson j;
  j["frame"] = world().frame_number();
  j["instances"] = list;
  return j.dump();
}

std::string Commander::log_json() {
  ojson events = ojson::array();
  for (const Event& e : log_.take()) {
    ojson ev;
    ev["frame"] = e.frame;
    ev["kind"] = e.kind;
    for (auto& [k, v] : e.fields) ev[k] = v;
    if (e.kind == "sound" && e.loop) ev["loop"] = true;
    events.push_back(ev);
  }
  ojson j;
  j["frame"] = world().frame_number();
  j["events"] = events;
  // The log keeps a bounded number of entries; say so when some went before this print.
  if (log_.lost() > lost_reported_) {
    j["lost"] = log_.lost() - lost_reported_;
    lost_reported_ = log_.lost();
  }
  return j.dump();
}

}  // namespace tanyora::frontend
