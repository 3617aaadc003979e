#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace tanyora::headless {

void HeadlessAudio::play(const std::string& s, bool loop) {
  r_.add("sound", {{"name", s}}, loop);
  if (loop) playing_loops.push_back(s);
}
void HeadlessAudio::stop(const std::string& s) {
  r_.add("sound_stop", {{"name", s}});
  playing_loops.erase(std::remove(playing_loops.begin(), playing_loops.end(), s), playing_loops.end());
}
void HeadlessAudio::stop_all() {
  r_.add("sound_stop_all", {});
  playing_loops.clear();
}

void HeadlessAds::init_banner(const std::string& unit, double option) {
  r_.add("ad", {{"op", "init_banner"}, {"unit", unit}, {"option", std::to_string(static_cast<int>(option))}});
  banner_init_ = true;
  started = banner_init_ && interstitial_init_ && rewarded_init_;
}
void HeadlessAds::init_interstitial(const std::string& unit) {
  r_.add("ad", {{"op", "init_interstitial"}, {"unit", unit}});
  interstitial_init_ = true;
  started = banner_init_ && interstitial_init_ && rewarded_init_;
}
void HeadlessAds::init_rewarded(const std::string& unit) {
  r_.add("ad", {{"op", "init_rewarded"}, {"unit", unit}});
  rewarded_init_ = true;
  started = banner_init_ && interstitial_init_ && rewarded_init_;
}
void HeadlessAds::show_banner_bottom() {
  r_.add("ad", {{"op", "show_banner"}});
  if (banner_init_) banner_up = true;
}
void HeadlessAds::remove_banner() {
  r_.add("ad", {{"op", "remove_banner"}});
  banner_up = false;
}
void HeadlessAds::show_interstitial() {
  r_.add("ad", {{"op", "show_interstitial"}});
  if (interstitial_init_ && online) ++interstitials_shown;
}
bool HeadlessAds::has_internet() { return online; }

void HeadlessDialog::show_message(const std::string& text) { r_.add("dialog", {{"text", text}}); }

void HeadlessSystem::share(const std::string& text) { r_.add("share", {{"text", text}}); }
void HeadlessSystem::open_url(const std::string& url) { r_.add("open_url", {{"url", url}}); }
void HeadlessSystem::end_game() {
  r_.add("end", {});
  ended = true;
}

std::optional<std::string> MemoryStorage::read(const std::string& name) {
  auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

bool MemoryStorage::write(const std::string& name, const std::string& bytes) {
  if (fail_writes) return false;
  files[name] = bytes;
  ++writes;
  return true;
}

DirStorage::DirStorage(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
}

// Names are the game's own file names; anything with a path separator or a dot-dot stays inside the
// folder by keeping only its last component.
std::filesystem::path DirStorage::path_of(const std::string& name) const {
  std::filesystem::path leaf = std::filesystem::path(name).filename();
  if (leaf.empty() || leaf == "." || leaf == "..") leaf = "unnamed";
  return dir_ / leaf;
}

bool DirStorage::exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path_of(name), ec);
}

std::optional<std::string> DirStorage::read(const std::string& name) {
  std::ifstream in(path_of(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool DirStorage::write(const std::string& name, const std::string& bytes) {
  std::filesystem::path target = path_of(name);
  std::filesystem::path tmp = target;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), target.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

Platform::Platform(Storage* storage) : storage_(storage) {}

Ports Platform::ports() {
  return Ports{&audio, &ads, &dialog, &system, storage_ ? storage_ : &memory};
}

}  // namespace tanyora::headless
