#include "platform/web/web_ports.h"

#include <emscripten.h>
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
EM_JS(int, js_storage_holds, (const char* name, const char* bytes), {
  try { return localStorage.getItem("tanyora/" + UTF8ToString(name)) === UTF8ToString(bytes) ? 1 : 0; }
  catch (e) { return 0; }
});
EM_JS(int, js_storage_exists, (const char* name), {
  try { return localStorage.getItem("tanyora/" + UTF8ToString(name)) === null ? 0 : 1; } catch (e) { return 0; }
});
EM_JS(char*, js_storage_read, (const char* name), {
  var s = null;
  try { s = localStorage.getItem("tanyora/" + UTF8ToString(name)); } catch (e) {}
  if (s === null) return 0;
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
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

bool WebStorage::exists(const std::string& name) { return js_storage_exists(name.c_str()) != 0; }

std::optional<std::string> WebStorage::read(const std::string& name) {
  char* p = js_storage_read(name.c_str());
  if (!p) return std::nullopt;
  std::string s(p);
  std::free(p);
  return s;
}

bool WebStorage::write(const std::string& name, const std::string& bytes) {
  // localStorage holds text: a file with a NUL in it would be cut short, so refuse it whole.
  if (bytes.find('\0') != std::string::npos) return false;
  return js_storage_write(name.c_str(), bytes.c_str()) != 0;
}

bool WebStorage::holds(const std::string& name, const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos) return false;
  return js_storage_holds(name.c_str(), bytes.c_str()) != 0;
}

}  // namespace tanyora::web
