#pragma once
// Storage for the native front ends: files in memory (tests) or in a folder (tanyora-sim with
// --data-dir, the desktop build).
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/ports.h"

namespace tanyora::frontend {

class MemoryStorage : public Storage {
 public:
  bool exists(const std::string& name) override { return files.count(name) > 0 || unreadable.count(name) > 0; }
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, const std::string& bytes) override;
  bool holds(const std::string& name, const std::string& bytes) override;
  std::map<std::string, std::string> files;
  int writes = 0;
  bool fail_writes = false;           // a full or read-only device
  std::set<std::string> unreadable;   // there, but reading them fails (their permissions, say)
};

// Files in a folder; writes go to a temporary file that is flushed and renamed over the old one.
class FolderStorage : public Storage {
 public:
  explicit FolderStorage(std::filesystem::path dir);
  bool exists(const std::string& name) override;
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, const std::string& bytes) override;
  // The size first; the bytes only when it matches, so a file of any size costs little to ask.
  bool holds(const std::string& name, const std::string& bytes) override;

 private:
  std::filesystem::path path_of(const std::string& name) const;
  std::filesystem::path dir_;
  std::string buffer_;  // reused by holds(), which runs every frame
};

}  // namespace tanyora::frontend
