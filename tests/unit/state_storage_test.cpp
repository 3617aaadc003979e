// What the progress keeper does when the save file or the device misbehaves: the player's
// progress is never destroyed, a file changed from outside is right again within a frame, and a
// device that cannot keep progress says so once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/storage.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "platform/headless/sim.h"
#include "state/game_state.h"
#include "state/ini.h"
#include "state/progress.h"

namespace tanyora {
namespace {

using frontend::FolderStorage;
using frontend::MemoryStorage;

struct KeeperRun {
  explicit KeeperRun(Storage& s) : platform(&s), game(platform.ports()) {}
  void frames(int n) {
    for (int i = 0; i < n; ++i) game.frame();
  }
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& e : platform.log.find("notice")) out.push_back(e.get("text"));
    return out;
  }
  headless::Platform platform;
  Game game;
};

TEST(ProgressStorage, AFileThatIsThereButCannotBeReadIsNeverWrittenOver) {
  MemoryStorage storage;
  storage.unreadable.insert("xyz.ini");
  KeeperRun run(storage);
  run.frames(3);
  EXPECT_EQ(run.game.state().level, 1);  // played from level 1, in memory
  run.game.state().level = 7;
  run.frames(3);
  EXPECT_EQ(storage.writes, 0);
  EXPECT_EQ(run.notices(), std::vector<std::string>{kCannotReadProgress});
}

TEST(ProgressStorage, AFileChangedOrRemovedFromOutsideIsRightAgainAFrameLater) {
  MemoryStorage storage;
  storage.files["xyz.ini"] = "[score]\nhighscore=12\n";
  KeeperRun run(storage);
  run.frames(2);
  storage.files.erase("xyz.ini");  // site data cleared with the game open
  run.frames(1);
  EXPECT_EQ(storage.files["xyz.ini"], "[score]\nhighscore=12\n");
  storage.files["xyz.ini"] = "[score]\nhighscore=3\n";  // a second tab, a hand edit
  run.frames(1);
  EXPECT_EQ(storage.files["xyz.ini"], "[score]\nhighscore=12\n");
  int writes = storage.writes;
  run.frames(30);
  EXPECT_EQ(storage.writes, writes);  // a file that is right is not written again
}

TEST(ProgressStorage, AByteOrderMarkIsReadAsTheSameFileAndKept) {
  MemoryStorage storage;
  storage.files["xyz.ini"] = "\xEF\xBB\xBF[score]\nhighscore=12\n";
  KeeperRun run(storage);
  EXPECT_EQ(run.game.state().level, 12);
  run.game.state().level = 13;
  run.frames(2);
  EXPECT_EQ(storage.files["xyz.ini"], "\xEF\xBB\xBF[score]\nhighscore=13\n");  // one section, not two
}

TEST(ProgressStorage, AHugeFileKeepsItsLevelAndOnlyTheKeepersKey) {
  MemoryStorage storage;
  storage.files["xyz.ini"] = "[score]\nhighscore=30\n" + std::string(10 << 20, 'x') + "\n";
  KeeperRun run(storage);
  EXPECT_EQ(run.game.state().level, 30);
  run.frames(2);
  // What is checked every frame from now on is small, whatever the file carried.
  EXPECT_EQ(storage.files["xyz.ini"], "[score]\nhighscore=30\n");
}

TEST(ProgressStorage, AFileOfUpTo64KiBKeepsItsOtherLines) {
  const std::string head = "[score]\nhighscore=30\n[sound]\nvolume=3\n;";
  struct Case {
    size_t size;
    bool kept;
  };
  const Case cases[] = {{kLargestKeptFile, true}, {kLargestKeptFile + 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // the level, another section, then a comment that brings the file to its size
    const std::string file = head + std::string(c.size - head.size() - 1, 'x') + "\n";
    ASSERT_EQ(file.size(), c.size);
    MemoryStorage storage;
    storage.files["xyz.ini"] = file;
    KeeperRun run(storage);
    EXPECT_EQ(run.game.state().level, 30);
    run.game.state().level = 31;
    run.frames(2);
    std::string want = "[score]\nhighscore=31\n";
    if (c.kept) want = file.substr(0, 8) + "highscore=31" + file.substr(20);
    EXPECT_EQ(storage.files["xyz.ini"], want);
  }
}

TEST(ProgressStorage, ASaveThatFailsIsSaidOnceAndTriedAgainUntilItWorks) {
  MemoryStorage storage;
  storage.files["xyz.ini"] = "[score]\nhighscore=4\n";
  KeeperRun run(storage);
  storage.fail_writes = true;
  run.game.state().level = 5;
  run.frames(60);
  EXPECT_EQ(run.notices(), std::vector<std::string>{kCannotSaveProgress});
  EXPECT_EQ(run.game.state().level, 5);  // the level lives on in memory
  EXPECT_EQ(storage.files["xyz.ini"], "[score]\nhighscore=4\n");  // the old save stays whole
  storage.fail_writes = false;
  run.frames(1);  // the very next frame
  EXPECT_EQ(storage.files["xyz.ini"], "[score]\nhighscore=5\n");
  EXPECT_EQ(run.notices().size(), 1u);
}

// A data folder that cannot hold the file, in the ways a real one cannot.
TEST(ProgressStorage, AFolderThatCannotHoldTheFileMeansOneNoticeAndLevelOne) {
  auto root = std::filesystem::temp_directory_path() / "tanyora-storage-test";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::ofstream(root / "a-file") << "x";
  struct Case {
    const char* name;
    std::filesystem::path dir;
    std::function<void(const std::filesystem::path&)> make;
  };
  Case cases[] = {
      {"a folder named xyz.ini", root / "one",
       [](auto& d) { std::filesystem::create_directories(d / "xyz.ini"); }},
      {"the data folder is a file", root / "a-file", [](auto&) {}},
      {"the data folder removed once the game has started", root / "two", [](auto&) {}},
  };
  for (const Case& c : cases) {
    c.make(c.dir);
    FolderStorage storage(c.dir);
    KeeperRun run(storage);
    if (c.dir == root / "two") std::filesystem::remove_all(c.dir);
    run.game.state().level = 9;
    run.frames(30);
    EXPECT_EQ(run.notices(), std::vector<std::string>{kCannotSaveProgress}) << c.name;
    EXPECT_EQ(run.game.state().level, 9) << c.name;
  }
  std::filesystem::remove_all(root);
}

namespace fs = std::filesystem;

// Counts what the keeper asks of the storage beneath it.
class CountingStorage : public Storage {
 public:
  explicit CountingStorage(Storage& inner) : inner_(inner) {}
  Stored read(const std::string& name, size_t cap) override {
    ++reads;
    return inner_.read(name, cap);
  }
  bool write(const std::string& name, const std::string& bytes) override {
    ++writes;
    return inner_.write(name, bytes);
  }
  bool changed(const std::string& name) override { return inner_.changed(name); }
  int reads = 0, writes = 0;

 private:
  Storage& inner_;
};

struct TempDir {
  explicit TempDir(const std::string& name) : path(fs::temp_directory_path() / name) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The keeper reads the file once, at its start; after that a steady game neither reads nor writes
// it, yet whatever is done to it from outside is undone within a frame of real play (its clock
// here: 34 ms a frame).
TEST(ProgressStorage, AFolderSaveChangedFromOutsideIsRightAgainAFrameLaterAndASteadyOneIsNeverRead) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
  };
  const Case cases[] = {
      {"removed", [](const fs::path& f) { fs::remove(f); }},
      {"another file renamed over it",
       [](const fs::path& f) {
         std::ofstream(f.string() + ".new") << "[score]\nhighscore=3\n";
         fs::rename(f.string() + ".new", f);
       }},
      {"rewritten in place, shorter", [](const fs::path& f) { std::ofstream(f) << "[score]\nhighscore=3\n"; }},
      {"rewritten in place to the same size, at another time",
       [](const fs::path& f) {
         std::ofstream(f) << "[score]\nhighscore=13\n";
         fs::last_write_time(f, fs::last_write_time(f) - std::chrono::hours(24));
       }},
      {"emptied", [](const fs::path& f) { fs::resize_file(f, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("tanyora-changed-test");
    const fs::path file = dir.path / "xyz.ini";
    std::ofstream(file) << "[score]\nhighscore=12\n";
    FolderStorage folder(dir.path, [t = 0.0]() mutable { return t += 34; });
    CountingStorage storage(folder);
    KeeperRun run(storage);
    run.frames(2);  // the keeper's first save
    const int writes = storage.writes;
    run.frames(60);
    EXPECT_EQ(storage.reads, 1);
    EXPECT_EQ(storage.writes, writes);
    c.change(file);
    run.frames(1);
    EXPECT_EQ(contents(file), "[score]\nhighscore=12\n");
    run.frames(60);
    EXPECT_EQ(storage.writes, writes + 1);
    EXPECT_EQ(storage.reads, 1);
  }
}

// A headless run plays thousands of frames a second: the file system is asked at most every
// 10 ms of the clock whether the file changed, not every frame.
TEST(FolderStorageChanged, TheSystemIsAskedAtMostEvery10Milliseconds) {
  TempDir dir("tanyora-asked-test");
  double now = 1000;
  FolderStorage storage(dir.path, [&now] { return now; });
  EXPECT_TRUE(storage.changed("xyz.ini"));  // never written
  ASSERT_TRUE(storage.write("xyz.ini", "[score]\nhighscore=2\n"));
  EXPECT_FALSE(storage.changed("xyz.ini"));
  fs::remove(dir.path / "xyz.ini");
  now += FolderStorage::kAskEveryMs - 1;
  EXPECT_FALSE(storage.changed("xyz.ini"));  // the last answer stands
  now += 1;
  EXPECT_TRUE(storage.changed("xyz.ini"));
  ASSERT_TRUE(storage.write("xyz.ini", "[score]\nhighscore=2\n"));
  EXPECT_FALSE(storage.changed("xyz.ini"));  // a write is its own answer: nothing changed since
}

// What a read finds, whatever stands under the save's name: never more than the cap, never a wait.
TEST(FolderStorageRead, OnlyRegularFilesAreReadAndNeverPastTheCap) {
  TempDir dir("tanyora-read-test");
  const size_t cap = 64;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    Stored::Found found;
    size_t bytes;
    bool cut;
  };
  const Case cases[] = {
      {"nothing", [](const fs::path&) {}, Stored::Found::absent, 0, false},
      {"a short file", [](const fs::path& f) { std::ofstream(f) << "[score]\nhighscore=5\n"; },
       Stored::Found::file, 20, false},
      {"a file of the cap", [&](const fs::path& f) { std::ofstream(f) << std::string(cap, 'x'); },
       Stored::Found::file, cap, false},
      {"a file a byte longer", [&](const fs::path& f) { std::ofstream(f) << std::string(cap + 1, 'x'); },
       Stored::Found::file, cap, true},
      {"a file of a gibibyte",
       [](const fs::path& f) {
         std::ofstream(f) << "x";
         fs::resize_file(f, std::uintmax_t{1} << 30);  // sparse: it costs the disk nothing
       },
       Stored::Found::file, cap, true},
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, Stored::Found::unreadable, 0,
       false},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       Stored::Found::unreadable, 0, false},
      {"a link to nothing", [&](const fs::path& f) { fs::create_symlink(dir.path / "gone", f); },
       Stored::Found::absent, 0, false},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, Stored::Found::absent, 0, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "save" + std::to_string(i++) + ".ini";
    c.make(dir.path / name);
    FolderStorage storage(dir.path);
    Stored got = storage.read(name, cap);
    EXPECT_EQ(got.found, c.found);
    EXPECT_EQ(got.bytes.size(), c.bytes);
    EXPECT_EQ(got.cut, c.cut);
  }
}

// A pipe or a device where the save should be is no save the game wrote: it is left as it is, and
// the player told once, as for a file that cannot be read.
TEST(ProgressStorage, ASaveThatIsNoRegularFileIsLeftAloneAndSaidOnce) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
  };
  const Case cases[] = {
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, fs::file_type::fifo},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("tanyora-special-test");
    c.make(dir.path / "xyz.ini");
    FolderStorage storage(dir.path);
    KeeperRun run(storage);
    EXPECT_EQ(run.game.state().level, 1);
    run.game.state().level = 7;
    run.frames(30);
    EXPECT_EQ(fs::symlink_status(dir.path / "xyz.ini").type(), c.type);
    EXPECT_EQ(run.notices(), std::vector<std::string>{kCannotReadProgress});
    EXPECT_EQ(run.game.state().level, 7);
  }
}

// Every write has a temporary name of its own: neither a folder under the fixed name of earlier
// builds nor a file left under the next name stands in its way, and what killed runs left goes.
TEST(FolderStorageWrite, NoLeftoverStandsInTheWayAndLeftoversGo) {
  TempDir dir("tanyora-tmpname-test");
  fs::create_directory(dir.path / "xyz.ini.tmp");
  const std::string pid = std::to_string(::getpid());
  std::ofstream(dir.path / ("xyz.ini.tmp-" + pid + "-1")) << "[sco";  // the name the first write tries
  std::ofstream(dir.path / "xyz.ini.tmp-1-2") << "[score]\nhigh";      // a killed run's
  std::ofstream(dir.path / "xyz.ini.tmp-notes") << "mine";             // not a name the storage makes
  FolderStorage storage(dir.path);
  ASSERT_TRUE(storage.write("xyz.ini", "[score]\nhighscore=4\n"));
  EXPECT_EQ(contents(dir.path / "xyz.ini"), "[score]\nhighscore=4\n");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"xyz.ini", "xyz.ini.tmp", "xyz.ini.tmp-notes"}));
}

// One copy of the game plays from a folder at a time: a second is refused before it reads or
// writes, and the first one's level stays.
TEST(FolderLock, ASecondCopyOnOneFolderIsRefusedAndTheFirstKeepsItsLevel) {
  TempDir dir("tanyora-lock-test");
  {
    headless::Sim first({dir.path, false});
    first.run("level 15");
    first.cmd().frames(2);
    EXPECT_THROW(headless::Sim({dir.path, false}), frontend::FolderInUse);
    EXPECT_EQ(contents(dir.path / "xyz.ini"), "[score]\nhighscore=15\n");
    first.run("level 16");
    first.cmd().frames(1);
    EXPECT_EQ(contents(dir.path / "xyz.ini"), "[score]\nhighscore=16\n");
  }
  headless::Sim next({dir.path, false});  // the first has gone: the folder is free again
  EXPECT_EQ(next.state().level, 16);
}

}  // namespace
}  // namespace tanyora
