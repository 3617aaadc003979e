#include "frontend/storage.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tanyora::frontend {

std::optional<std::string> MemoryStorage::read(const std::string& name) {
  if (unreadable.count(name)) return std::nullopt;
  auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

bool MemoryStorage::holds(const std::string& name, const std::string& bytes) {
  if (unreadable.count(name)) return false;
  auto it = files.find(name);
  return it != files.end() && it->second == bytes;
}

bool MemoryStorage::write(const std::string& name, const std::string& bytes) {
  if (fail_writes || unreadable.count(name)) return false;
  files[name] = bytes;
  ++writes;
  return true;
}

FolderStorage::FolderStorage(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
}

// Names are the game's own file names; anything with a path separator or a dot-dot stays inside the
// folder by keeping only its last component.
std::filesystem::path FolderStorage::path_of(const std::string& name) const {
  std::filesystem::path leaf = std::filesystem::path(name).filename();
  if (leaf.empty() || leaf == "." || leaf == "..") leaf = "unnamed";
  return dir_ / leaf;
}

bool FolderStorage::exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path_of(name), ec);
}

std::optional<std::string> FolderStorage::read(const std::string& name) {
  std::ifstream in(path_of(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool FolderStorage::write(const std::string& name, const std::string& bytes) {
  std::filesystem::path target = path_of(name);
  std::filesystem::path tmp = target;
  tmp += ".tmp";
  // A folder where the file should be can never be replaced: fail before writing anything.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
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

bool FolderStorage::holds(const std::string& name, const std::string& bytes) {
  int fd = ::open(path_of(name).c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == bytes.size();
  if (same) {
    buffer_.resize(bytes.size());
    size_t got = 0;
    while (got < buffer_.size()) {
      ssize_t n = ::read(fd, buffer_.data() + got, buffer_.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    same = got == bytes.size() && buffer_ == bytes;
  }
  ::close(fd);
  return same;
}

}  // namespace tanyora::frontend
