// What the progress keeper does when the save file or the device misbehaves: the player's
// progress is never destroyed, a file changed from outside is right again within a frame, and a
// device that cannot keep progress says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "frontend/storage.h"
#include "game/game.h"
#include "platform/headless/headless.h"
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
      {"a folder named xyz.ini.tmp", root / "two",
       [](auto& d) { std::filesystem::create_directories(d / "xyz.ini.tmp"); }},
      {"the data folder is a file", root / "a-file", [](auto&) {}},
  };
  for (const Case& c : cases) {
    c.make(c.dir);
    FolderStorage storage(c.dir);
    KeeperRun run(storage);
    run.game.state().level = 9;
    run.frames(30);
    EXPECT_EQ(run.notices(), std::vector<std::string>{kCannotSaveProgress}) << c.name;
    EXPECT_EQ(run.game.state().level, 9) << c.name;
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tanyora
