#pragma once
// Storage for the native front ends: files in memory (tests) or in a folder (tanyora-sim with
// --data-dir, the desktop build), and the lock that lets one copy of the game at a time play from
// a folder.
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/ports.h"

namespace tanyora::frontend {

class MemoryStorage : public Storage {
 public:
  Stored read(const std::string& name, size_t cap) override;
  bool write(const std::string& name, const std::string& bytes) override;
  // Compares the file with what was last written, as a stat would see any change made from outside.
  bool changed(const std::string& name) override;
  bool exists(const std::string& name) const { return files.count(name) > 0 || unreadable.count(name) > 0; }
  std::map<std::string, std::string> files;
  int writes = 0;
  int reads = 0;
  bool fail_writes = false;           // a full or read-only device
  std::set<std::string> unreadable;   // there, but reading them fails (their permissions, say)

 private:
  std::map<std::string, std::string> written_;  // what each file was last written with
};

// Files in a folder. A write goes to a temporary file of its own name (the process and a count),
// which is flushed to the device, renamed over the old file, and then the folder is flushed, so
// that the rename itself survives a power cut. Reads open nothing but regular files and stop at
// their cap.
class FolderStorage : public Storage {
 public:
  // clock_ms: the front end's clock, in milliseconds (default: the system's steady clock).
  explicit FolderStorage(std::filesystem::path dir, std::function<double()> clock_ms = {});
  Stored read(const std::string& name, size_t cap) override;
  bool write(const std::string& name, const std::string& bytes) override;
  // A stat of the file as last written, through a descriptor kept open on it (no path to look up),
  // against the one taken just after the write: its links (none once it is removed or another
  // file is renamed over it), its size, and its modification and change times. Asked of the
  // system at most every kAskEveryMs of the clock: every frame of real play, which has 33 ms
  // between frames, and not thousands of times a second in a headless run, where a system call
  // a frame would cost more than the frame itself.
  bool changed(const std::string& name) override;
  static constexpr double kAskEveryMs = 10;
  bool exists(const std::string& name);
  ~FolderStorage() override;
  FolderStorage(const FolderStorage&) = delete;
  FolderStorage& operator=(const FolderStorage&) = delete;

 private:
  struct Identity {
    nlink_t links = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    bool operator==(const Identity& o) const;
  };
  struct File {
    std::string path;  // made once: changed() runs every frame and allocates nothing
    std::string leaf;
    int written = -1;  // a descriptor of the file as last written, whose identity is kept
    Identity identity;
    double asked = -std::numeric_limits<double>::infinity();  // when the system was last asked about it
  };
  static Identity identity_of(const struct stat& st);
  File& file(const std::string& name);
  bool sync_folder() const;
  void remove_leftovers(const File& f) const;
  std::filesystem::path dir_;
  std::function<double()> clock_;
  std::map<std::string, File> files_;
  unsigned long serial_ = 0;
};

// An advisory lock (flock) on a data folder, held by the one copy of the game that plays from it:
// two copies on one save would each write their own level over the other's. The system drops it
// when the process ends, however it ends.
class FolderLock {
 public:
  enum class State {
    held,         // ours
    taken,        // another copy holds it
    unsupported,  // the folder cannot be opened or locked here: nothing to guard, nothing refused
  };
  explicit FolderLock(const std::filesystem::path& dir);  // makes the folder; tries once
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  State state() const { return state_; }
  // Taken: tries again; true once it is ours.
  bool try_again();

 private:
  int fd_ = -1;
  State state_ = State::unsupported;
};

// Thrown where a copy of the game finds its data folder in use by another.
class FolderInUse : public std::runtime_error {
 public:
  explicit FolderInUse(const std::filesystem::path& dir);
};

}  // namespace tanyora::frontend
