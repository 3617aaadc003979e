#include "frontend/storage.h"

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tanyora::frontend {

Stored MemoryStorage::read(const std::string& name, size_t cap) {
  ++reads;
  Stored out;
  if (unreadable.count(name)) {
    out.found = Stored::Found::unreadable;
    return out;
  }
  auto it = files.find(name);
  if (it == files.end()) return out;
  out.found = Stored::Found::file;
  out.cut = it->second.size() > cap;
  out.bytes = it->second.substr(0, cap);
  return out;
}

bool MemoryStorage::write(const std::string& name, const std::string& bytes) {
  if (fail_writes || unreadable.count(name)) {
    written_.erase(name);
    return false;
  }
  files[name] = bytes;
  written_[name] = bytes;
  ++writes;
  return true;
}

bool MemoryStorage::changed(const std::string& name) {
  auto file = files.find(name);
  auto last = written_.find(name);
  return file == files.end() || last == written_.end() || file->second != last->second ||
         unreadable.count(name) > 0;
}

FolderStorage::FolderStorage(std::filesystem::path dir, std::function<double()> clock_ms)
    : dir_(std::move(dir)), clock_(std::move(clock_ms)) {
  if (!clock_)
    clock_ = [] {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
}

FolderStorage::~FolderStorage() {
  for (auto& [name, f] : files_)
    if (f.written >= 0) ::close(f.written);
}

FolderStorage::Identity FolderStorage::identity_of(const struct stat& st) {
  return {st.st_nlink, st.st_size, st.st_mtim, st.st_ctim};
}

bool FolderStorage::Identity::operator==(const Identity& o) const {
  return links == o.links && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
         mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

// Names are the game's own file names; anything with a path separator or a dot-dot stays inside the
// folder by keeping only its last component.
FolderStorage::File& FolderStorage::file(const std::string& name) {
  auto it = files_.find(name);
  if (it != files_.end()) return it->second;
  std::filesystem::path leaf = std::filesystem::path(name).filename();
  if (leaf.empty() || leaf == "." || leaf == "..") leaf = "unnamed";
  File f;
  f.path = (dir_ / leaf).string();
  f.leaf = leaf.string();
  return files_.emplace(name, std::move(f)).first->second;
}

bool FolderStorage::exists(const std::string& name) {
  struct stat st {};
  return ::stat(file(name).path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Stored FolderStorage::read(const std::string& name, size_t cap) {
  Stored out;
  // Non-blocking, so that opening a pipe waits for no writer; then only a regular file is read.
  int fd = ::open(file(name).path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // No file, or no folder to hold one: absent. Anything else (its permissions, a loop of
    // links) means something is there that cannot be read.
    if (errno != ENOENT && errno != ENOTDIR) out.found = Stored::Found::unreadable;
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.found = Stored::Found::unreadable;
  } else if (S_ISDIR(st.st_mode)) {
    // A folder where the file should be: no file, and a write will fail on it.
  } else if (!S_ISREG(st.st_mode)) {
    out.found = Stored::Found::unreadable;  // a pipe, a device, a socket, or a link to one
  } else {
    // One byte past the cap tells a file that is longer than it.
    out.found = Stored::Found::file;
    char chunk[4096];
    while (out.bytes.size() <= cap) {
      size_t want = std::min(sizeof chunk, cap + 1 - out.bytes.size());
      ssize_t n = ::read(fd, chunk, want);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out = Stored{Stored::Found::unreadable, {}, false};
        break;
      }
      if (n == 0) break;
      out.bytes.append(chunk, static_cast<size_t>(n));
    }
    if (out.bytes.size() > cap) {
      out.bytes.resize(cap);
      out.cut = true;
    }
  }
  ::close(fd);
  return out;
}

namespace {

bool all_digits(const std::string& s, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// A temporary file of this storage for the file `leaf`: "LEAF.tmp-PID-COUNT", or "LEAF.tmp", the
// one fixed name of earlier builds.
bool leftover_of(const std::string& leaf, const std::string& entry) {
  const std::string head = leaf + ".tmp";
  if (entry.compare(0, head.size(), head) != 0) return false;
  if (entry.size() == head.size()) return true;
  if (entry[head.size()] != '-') return false;
  size_t dash = entry.find('-', head.size() + 1);
  return dash != std::string::npos && all_digits(entry, head.size() + 1, dash) &&
         all_digits(entry, dash + 1, entry.size());
}

}  // namespace

bool FolderStorage::write(const std::string& name, const std::string& bytes) {
  File& f = file(name);
  if (f.written >= 0) ::close(f.written);
  f.written = -1;
  // A folder where the file should be can never be replaced: fail before writing anything.
  struct stat st {};
  if (::stat(f.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
  // A name of its own for every write, so that no other writer (nor a temporary that a killed run
  // left) can stand in its way.
  std::string tmp;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 8; ++tries) {
    tmp = (dir_ / (f.leaf + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_))).string();
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  const char* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) {
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
  // The bytes reach the device before the name does: a power cut after the rename finds them.
  ok = ok && ::fsync(fd) == 0;
  ok = ok && ::rename(tmp.c_str(), f.path.c_str()) == 0;
  if (!ok) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  // What changed() looks at from now on: this very file, whatever its name comes to be.
  int kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  struct stat now {};
  if (kept >= 0 && ::fstat(kept, &now) != 0) {
    ::close(kept);
    kept = -1;
  }
  ::close(fd);
  // The rename is an entry of the folder: only the folder's flush makes it last.
  if (!sync_folder()) {
    if (kept >= 0) ::close(kept);
    return false;
  }
  f.written = kept;
  f.identity = identity_of(now);
  remove_leftovers(f);
  return true;
}

bool FolderStorage::sync_folder() const {
  int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;  // a folder that cannot be flushed
  ::close(fd);
  return ok;
}

// What a killed run left: the data folder is ours while we hold its lock.
void FolderStorage::remove_leftovers(const File& f) const {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!leftover_of(f.leaf, entry)) continue;
    std::error_code kind;
    if (it->symlink_status(kind).type() == std::filesystem::file_type::regular)
      ::unlink(it->path().c_str());
  }
}

bool FolderStorage::changed(const std::string& name) {
  File& f = file(name);
  if (f.written < 0) return true;
  double now = clock_();
  if (now - f.asked < kAskEveryMs) return false;
  f.asked = now;
  struct stat st {};
  return ::fstat(f.written, &st) != 0 || !(identity_of(st) == f.identity);
}

FolderLock::FolderLock(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  try_again();
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::try_again() {
  if (state_ == State::held) return true;
  if (fd_ < 0) return false;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::held;
    return true;
  }
  // Locks the file system does not keep (some network folders) guard nothing: play as before.
  state_ = errno == EWOULDBLOCK ? State::taken : State::unsupported;
  return false;
}

FolderInUse::FolderInUse(const std::filesystem::path& dir)
    : std::runtime_error(dir.string() + " is in use by another copy of Tanyora, which saves there; this one stops "
                                        "without saving") {}

}  // namespace tanyora::frontend
