/*
 * Runs scripted commands against a game and prints its state as JSON. run_script cuts a script
 * into lines and hands them to run_line, which splits off the words, checks the arguments and acts
 * through driver_, the world or the ads. Input is only queued by the default driver, so helpers
 * such as tap() run frames to have it delivered. The print commands assemble their JSON from
 * values already written as text, with Object and array(). AdsDriver sits between commands and
 * game and holds back input and frames while an interstitial is open.
 */
#include "frontend/commander.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <vector>

#include "frontend/json_text.h"
#include "keyboard/keys.h"
#include "state/game_state.h"

namespace tanyora::frontend {

namespace {

using namespace json_text;

// Whole numbers print without a decimal point, as the game shows them; others to 6 decimals.
// From 1e15 on a double holds no sixth decimal to round, and v * 1e6 could overflow: as it is.
std::string num(double v) {
  std::string out;
  // The negated test also catches NaN, which fails every comparison, so it never reaches the
  // integer cast below.
  if (!(std::fabs(v) < 1e15)) {
    real(out, v);
    return out;
  }
  // 2.9999999 rounds to 3 and prints as a whole number; 2.50000004 becomes 2.5 and keeps its
  // decimals.
  double r = std::round(v * 1e6) / 1e6;
  if (r == std::round(r))
    whole(out, static_cast<long long>(r));
  else
    real(out, r);
  return out;
}

std::string text(std::string_view s) {
  std::string out;
  quoted(out, s);
  return out;
}

std::string whole(long long v) { return std::to_string(v); }

// An object's members in order, each value already written; a key set twice keeps its place and
// takes the later value.
class Object {
 public:
  Object& set(std::string_view key, std::string value) {
    for (auto& [k, v] : members_)
      if (k == key) {
        v = std::move(value);
        return *this;
      }
    members_.emplace_back(std::string(key), std::move(value));
    return *this;
  }
  std::string str() const {
    std::string out = "{";
    for (const auto& [k, v] : members_) {
      // A length over 1 means a member already follows the brace, so a comma is due.
      if (out.size() > 1) out += ',';
      quoted(out, k);
      out += ':';
      out += v;
    }
    return out + "}";
  }

 private:
  std::vector<std::pair<std::string, std::string>> members_;
};

std::string array(const std::vector<std::string>& values) {
  std::string out = "[";
  for (const std::string& v : values) {
    if (out.size() > 1) out += ',';
    out += v;
  }
  return out + "]";
}

// The line's words, split at white space as a stream's >> splits them.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  for (size_t i = 0; i < line.size();) {
    while (i < line.size() && space(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !space(line[i])) ++i;
    // White space at the end of the line leaves start equal to i, and no empty word is added.
    if (i > start) w.emplace_back(line, start, i - start);
  }
  return w;
}

double number_arg(const std::vector<std::string>& w, size_t i, const std::string& line) {
  if (i >= w.size()) throw ScriptError("missing number in '" + line + "'");
  try {
    size_t used = 0;
    double v = std::stod(w[i], &used);
    // "12abc" uses 2 of 5 characters and is refused; "inf" and "nan" parse but are not finite.
    // This throw, like stod's own for "1e999", is caught just below and becomes a ScriptError.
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
  // Ten digits at most keep n within a long long, so the comparison with the int limit can be
  // trusted to see 2147483648 as too big. "1e3" passes number_arg but stops at its 'e'.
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
  // w also holds the command word, hence n + 1.
  if (w.size() != n + 1)
    throw ScriptError("'" + w[0] + "' takes " + std::to_string(n) + " argument(s): '" + line + "'");
}

}  // namespace

AdsDriver::AdsDriver(Game& game, HouseAds& ads) : Driver(game), ads_(ads) {
  // Seconds from counted frames: 45 frames give 1.5, the cast preventing integer division. The
  // destructor clears this clock because it captures this, so ads must outlive the driver.
  ads_.clock = [this] { return static_cast<double>(frames_) / 30; };
}

void AdsDriver::press(double x, double y) {
  press_on_ad_ = ads_.interstitial_open();
  if (!press_on_ad_) Driver::press(x, y);
}

void AdsDriver::release(double x, double y) {
  // A release is kept from the game if its press went to the ad, even when the ad has closed
  // since, or if an ad is open now.
  bool on_ad = press_on_ad_ || ads_.interstitial_open();
  press_on_ad_ = false;
  if (!on_ad) Driver::release(x, y);
}

void AdsDriver::back_press() {
  // Noted before the ad is asked to close, so back_release can still tell whose press it was;
  // otherwise the game would get a release without a press.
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
  // Counted first, so a clock reading during tick() includes this frame. Counting goes on while
  // the game waits, or an ad timed by this clock could never reach its close.
  ++frames_;
  ads_.tick();
  if (!ads_.interstitial_open()) Driver::frame();
}

// driver and ads are borrowed, not owned. With no driver given, commands go through own_driver_,
// straight to the world.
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

// Takes two frames: queued input is delivered in the next frame, so the frame between puts press
// and release in different ones. Without it both would arrive together.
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

// Keys are looked up one character at a time on the screen then showing, so a character without a
// key throws after the earlier ones have been typed. "AB" runs four driver frames.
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
  // words() would drop the '\r' of a CRLF line anyway, but the type command reads the line itself
  // and would look for a key to type it.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> w = words(line);
  // words() yields no empty word, so w[0][0] exists.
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
    // The text comes from the line, not from the words, so inner and trailing spaces survive. Only
    // white space can precede the command, so the first match is the command itself. One
    // separating space is removed: "type  A" with two spaces types a space, then A.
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
    // Without a house service shows is false: skip then does nothing, while close and click throw.
    bool shows = ads_ && ads_->interstitial_open();
    // The wait is bounded: with close_after_s at 5 it runs at most 151 frames and stops as soon as
    // the ad is closable.
    if (w[1] == "skip") {
      // As a player who meets an ad waits for its close button and taps it; a script cannot know
      // whether the cap let one through.
      if (shows && driver_.frames_are_ad_clock())
        for (int n = ads_->close_after_s * 30 + 1; n > 0 && !ads_->closable(); --n) driver_.frame();
      // A driver whose frames are not the ad clock has not waited, so here the close fails if the
      // count is still running.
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
      // Any other word is queued unchecked as an advertising report, delivered in the next frame.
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
    // Checked here so that a mistyped name fails as a script error before any move is requested.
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
    // Reached when there is no extension or it declined the words. Built-in names are matched
    // first, so an extension cannot replace them.
    throw ScriptError("unknown command '" + cmd + "'");
  }
}

namespace {

// A malformed line's error, named by its line number.
template <typename Run>
void numbered(int n, Run run) {
  // Only ScriptError gains a line number; other exceptions pass through unchanged.
  try {
    run();
  } catch (const ScriptError& e) {
    throw ScriptError("line " + std::to_string(n) + ": " + e.what());
  }
}

}  // namespace

void Commander::run_script(std::string_view script, std::string& out) {
  int n = 1;
  // Blank and comment lines count towards n too, so it matches an editor's numbering. A final
  // newline adds no extra line: for "a\n" at becomes 2 and the loop ends.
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
    // Emptied for each line, so that prints already written to the stream do not go out again.
    printed.clear();
    numbered(n, [&] { run_line(line, printed); });
    out << printed;
    out.flush();
  }
}

std::string Commander::state_json() {
  Object j;
  j.set("frame", whole(world().frame_number()));
  j.set("screen", text(world().screen()));
  // The branch is chosen at compile time because text() cannot take a number, nor num() a string.
  // A new state field joins the output once for_each_field visits it.
  for_each_field(game_.state(), [&](const char* name, auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
      j.set(name, text(v));
    else
      j.set(name, num(v));
  });
  return j.str();
}

std::string Commander::draw_json() {
  std::vector<std::string> items;
  for (const DrawItem& item : world().display()) {
    Object it;
    // Whatever is not text is taken to be a sprite; a third kind of DrawItem would make std::get
    // throw, so it needs its own branch here.
    if (auto* t = std::get_if<TextItem>(&item)) {
      it.set("kind", text("text"));
      it.set("font", text(t->font));
      it.set("colour", text(t->colour.hex()));
      it.set("halign", text(to_string(t->halign)));
      it.set("x", num(t->x));
      it.set("y", num(t->y));
      it.set("text", text(t->text));
      std::vector<std::string> lines;
      for (const TextLine& l : t->lines)
        lines.push_back(Object().set("text", text(l.text)).set("x", num(l.x)).set("y", num(l.y)).str());
      // The lines are finished JSON objects, so array() joins them without quoting.
      it.set("lines", array(lines));
    } else {
      const auto& s = std::get<SpriteItem>(item);
      it.set("kind", text("sprite"));
      it.set("sprite", text(s.sprite));
      it.set("frame", whole(s.frame));
      it.set("x", num(s.x));
      it.set("y", num(s.y));
      it.set("xscale", num(s.xscale));
      it.set("yscale", num(s.yscale));
    }
    items.push_back(it.str());
  }
  return Object().set("frame", whole(world().frame_number())).set("items", array(items)).str();
}

std::string Commander::instances_json() {
  std::vector<std::string> list;
  for (Instance* i : world().instances())
    list.push_back(Object()
                       .set("object", text(i->object()))
                       .set("x", num(i->x))
                       .set("y", num(i->y))
                       .set("active", i->active() ? "true" : "false")
                       .set("image_index", num(i->image_index))
                       .str());
  return Object().set("frame", whole(world().frame_number())).set("instances", array(list)).str();
}

std::string Commander::log_json() {
  std::vector<std::string> events;
  for (const Event& e : log_.take()) {
    Object ev;
    ev.set("frame", whole(e.frame));
    ev.set("kind", text(e.kind));
    // Fields go through set(), so one named "frame" or "kind" would overwrite the value written
    // above.
    for (auto& [k, v] : e.fields) ev.set(k, text(v));
    if (e.kind == "sound" && e.loop) ev.set("loop", "true");
    events.push_back(ev.str());
  }
  Object j;
  j.set("frame", whole(world().frame_number()));
  j.set("events", array(events));
  // The log keeps a bounded number of entries; say so when some went before this print.
  if (log_.lost() > lost_reported_) {
    // Reports only the loss since the last print: totals of 5 and then 8 print as 5 and 3, and an
    // unchanged total prints nothing.
    j.set("lost", whole(log_.lost() - lost_reported_));
    lost_reported_ = log_.lost();
  }
  return j.str();
}

}  // namespace tanyora::frontend
