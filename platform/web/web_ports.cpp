#include "platform/web/web_ports.h"

#include <emscripten.h>
#include <algorithm>
#include <cstdlib>

// The page hands its JS layer to the module as Module.shell (see tanyora.js).
// clang-format off
EM_JS(void, js_sound_play, (const char* name, int loop), { Module.shell.soundPlay(UTF8ToString(name), !!loop); });
EM_JS(void, js_sound_stop, (const char* name), { Module.shell.soundStop(UTF8ToString(name)); });
EM_JS(void, js_sound_stop_all, (), { Module.shell.soundStopAll(); });
EM_JS(void, js_ads, (int banner, int interstitial, int close_in), {
  Module.shell.ads(!!banner, !!interstitial, close_in);
});
EM_JS(void, js_say, (const char* line), { Module.shell.say(UTF8ToString(line)); });
EM_JS(int, js_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(void, js_message, (const char* text), { Module.shell.message(UTF8ToString(text)); });
EM_JS(void, js_share, (const char* text), { Module.shell.share(UTF8ToString(text)); });
EM_JS(void, js_open_url, (const char* url), { Module.shell.openUrl(UTF8ToString(url)); });
EM_JS(void, js_end_game, (), { Module.shell.endGame(); });
EM_JS(void, js_notice, (const char* text), { Module.shell.notice(UTF8ToString(text)); });
// 0: no such key; 1: *out holds the value, or its first cap+1 characters (enough to show it is
// longer than the cap), malloc'd; 2: the read threw (storage denied by the browser's settings).
EM_JS(int, js_storage_read, (const char* name, int cap, char** out), {
  var s;
  try { s = localStorage.getItem("tanyora/" + UTF8ToString(name)); } catch (e) { return 2; }
  if (s === null) return 0;
  if (s.length > cap) s = s.slice(0, cap + 1);
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  HEAPU32[out >> 2] = p;
  return 1;
});
EM_JS(int, js_storage_write, (const char* name, const char* bytes), {
  try { localStorage.setItem("tanyora/" + UTF8ToString(name), UTF8ToString(bytes)); return 1; }
  catch (e) { return 0; }
});
// clang-format on

namespace tanyora::web {

void WebAudio::play(const std::string& s, bool loop) {
  if (once.first(s)) js_sound_play(s.c_str(), loop ? 1 : 0);
}
void WebAudio::stop(const std::string& s) {
  once.stopped(s);
  js_sound_stop(s.c_str());
}
void WebAudio::stop_all() {
  once.stopped_all();
  js_sound_stop_all();
}

void WebDialog::show_message(const std::string& text) { js_message(text.c_str()); }

void WebSystem::share(const std::string& text) { js_share(text.c_str()); }
void WebSystem::open_url(const std::string& url) { js_open_url(url.c_str()); }
void WebSystem::end_game() { js_end_game(); }
void WebSystem::notice(const std::string& text) { js_notice(text.c_str()); }

bool browser_online() { return js_online() != 0; }
void show_ads(bool banner, bool interstitial, int close_in) {
  js_ads(banner ? 1 : 0, interstitial ? 1 : 0, close_in);
}
void say(const std::string& line) { js_say(line.c_str()); }

Stored WebStorage::read(const std::string& name, size_t cap) {
  Stored out;
  char* p = nullptr;
  int got = js_storage_read(name.c_str(), static_cast<int>(std::min<size_t>(cap, 1 << 30)), &p);
  if (got == 2) out.found = Stored::Found::unreadable;  // never taken for absent: it would be written over
  if (got != 1) return out;
  out.found = Stored::Found::file;
  out.bytes = p;
  std::free(p);
  out.cut = out.bytes.size() > cap;
  if (out.cut) out.bytes.resize(cap);
  return out;
}

bool WebStorage::write(const std::string& name, const std::string& bytes) {
  fresh_.erase(name);
  // localStorage holds text: a file with a NUL in it would be cut short, so refuse it whole.
  if (bytes.find('\0') != std::string::npos) return false;
  if (js_storage_write(name.c_str(), bytes.c_str()) == 0) return false;
  fresh_.insert(name);
  return true;
}

bool WebStorage::changed(const std::string& name) { return fresh_.count(name) == 0; }

void WebStorage::changed_elsewhere() { fresh_.clear(); }

}  // namespace tanyora::web
