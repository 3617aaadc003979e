// The progress file: restore at start, save every frame, the INI text form, and files that hold
// nonsense.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/sim.h"
#include "state/ini.h"
#include "state/progress.h"

namespace tanyora {
namespace {

using frontend::MemoryStorage;
using headless::Platform;

// Declaration order matters here: members are initialised top to bottom, and game is built from
// platform.ports(), so platform must come first. The storage is held by address and stays with the
// test, which has to keep it alive for the whole run and can look into it afterwards.
struct GameRun {
  explicit GameRun(MemoryStorage& s) : platform(&s), game(platform.ports()) {}
  Platform platform;
  Game game;
};

TEST(Ini, ReadsWhatPeopleAndOtherWritersPutThere) {
  struct Case {
    const char* file;
    double want;
  };
  // The fallback passed below is 1, and no readable case holds 1, so a result of 1 means the value
  // was missing or refused. 0x10 and inf are here because strtod would accept both.
  Case cases[] = {
      {"[score]\nhighscore=12\n", 12},
      {"[score]\r\nhighscore = \"12.000000\"\r\n", 12},
      {"; comment\n[other]\nhighscore=5\n[score]\nx=1\nhighscore=7\n", 7},
      {"[score]\nhighscore=abc\n", 1},
      {"[score]\nhighscore=\n", 1},
      {"[score]\nhighscore=0x10\n", 1},
      {"[score]\nhighscore=inf\n", 1},
      {"[scores]\nhighscore=9\n", 1},
      {"", 1},
      {"\x01\x02garbage\xff\n=\n[\n", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ini::parse(c.file).read_real("score", "highscore", 1), c.want) << c.file;
}

// An existing key is changed on its own line, so highscore=5 stays above best=9, while an unknown
// section is appended at the end with its key.
TEST(Ini, WritingAKeyKeepsEverythingElse) {
  Ini ini = Ini::parse("; mine\n[sound]\nvolume=3\n[score]\nhighscore=4\nbest=9\n");
  ini.write_real("score", "highscore", 5);
  ini.write_real("new", "key", 2.5);
  EXPECT_EQ(ini.serialise(), "; mine\n[sound]\nvolume=3\n[score]\nhighscore=5\nbest=9\n[new]\nkey=2.5\n");
}

TEST(Ini, ANewKeyGoesRightAfterItsSectionsLastKey) {
  struct Case {
    const char* file;
    const char* want;  // after setting score's best to 9
  };
  // The new line goes directly below the last key, so blank lines and comments that followed that
  // key end up under the new one. A section without keys takes it right below its header. When
  // [score] occurs twice, the later one gets it: best=9 lands after last=1.
  const Case cases[] = {
      {"[score]\nhighscore=4\n\n[sound]\nvolume=3\n", "[score]\nhighscore=4\nbest=9\n\n[sound]\nvolume=3\n"},
      {"[score]\nhighscore=4\n\n\n[sound]\nvolume=3\n",
       "[score]\nhighscore=4\nbest=9\n\n\n[sound]\nvolume=3\n"},
      {"[score]\nhighscore=4\n \n\t\n\n", "[score]\nhighscore=4\nbest=9\n \n\t\n\n"},
      {"[score]\n\n\n[sound]\n", "[score]\nbest=9\n\n\n[sound]\n"},
      {"[score]\nhighscore=4\n; the level\n\n[sound]\n",
       "[score]\nhighscore=4\nbest=9\n; the level\n\n[sound]\n"},
      {"[score]\nhighscore=4\n[sound]\n\n[score]\nlast=1\n\n",
       "[score]\nhighscore=4\n[sound]\n\n[score]\nlast=1\nbest=9\n\n"},
  };
  for (const Case& c : cases) {
    Ini ini = Ini::parse(c.file);
    ini.write_real("score", "best", 9);
    EXPECT_EQ(ini.serialise(), c.want) << c.file;
  }
}

TEST(Ini, RealsRoundTrip) {
  // The comparison is exact, so the text must carry enough digits to give back the same double,
  // even for 0.1 and 1e-7.
  for (double v : {1.0, 86.0, 0.0, -3.0, 2.5, 0.1, 1e-7, 123456789.125})
    EXPECT_EQ(parse_real(real_text(v)), v) << real_text(v);
  EXPECT_EQ(real_text(12), "12");
}

// Building the game already creates the file, still empty; the level reaches it only with the
// second frame.
TEST(Progress, FirstStartCreatesTheFileAndSavesLevelOne) {
  MemoryStorage storage;
  GameRun run(storage);
  EXPECT_TRUE(storage.exists("xyz.ini"));
  EXPECT_EQ(run.game.state().level, 1);
  run.game.frame();  // frame 0 only builds the title screen
  EXPECT_EQ(storage.files["xyz.ini"], "");
  run.game.frame();  // the keeper's first save
  EXPECT_EQ(storage.files["xyz.ini"], "[score]\nhighscore=1\n");
}

TEST(Progress, SavedLevelsAndWhatTheyStartAt) {
  struct Case {
    const char* file;
    double start;
  };
  // A finite level of 1 or more keeps its whole part (a hand edit or an older build's 12.5 must not
  // cost eleven levels); anything else would strand the player: level 1.
  Case cases[] = {
      {"[score]\nhighscore=12\n", 12},
      {"[score]\nhighscore=86\n", 86},
      {"[score]\nhighscore=0\n", 1},
      {"[score]\nhighscore=-4\n", 1},
      {"[score]\nhighscore=2.5\n", 2},
      {"[score]\nhighscore=12.5\n", 12},
      {"[score]\nhighscore=11.9999999\n", 12},
      {"[score]\nhighscore=0.99\n", 1},
      {"\xEF\xBB\xBF[score]\nhighscore=12\n", 12},  // a byte order mark from an editor
      {"[score]\nhighscore=nan\n", 1},
      {"[score]\n", 1},
      {"", 1},
      {"\xff\xfe\x00\x13", 1},
  };
  for (const Case& c : cases) {
    MemoryStorage storage;
    storage.files["xyz.ini"] = c.file;
    GameRun run(storage);
    // Checked before any frame has run: the level is restored while the game is being built.
    // 11.9999999 gives 12 where 12.5 gives 12 too, so a value just short of a whole number is not
    // simply cut down.
    EXPECT_EQ(run.game.state().level, c.start) << c.file;
    run.game.frame();
    run.game.frame();
    // The fallback of -1 matches no expected level, so a key that was never saved cannot pass for
    // level 1.
    EXPECT_EQ(Ini::parse(storage.files["xyz.ini"]).read_real("score", "highscore", -1), c.start);
  }
}

TEST(Progress, TheFileFollowsSkorWithinAFrameUpAndDown) {
  MemoryStorage storage;
  GameRun run(storage);
  run.game.frame();
  run.game.frame();
  // The step from 30 down to 11 shows that the file holds the current level, not the highest one
  // reached.
  for (double level : {2.0, 30.0, 11.0}) {
    run.game.state().level = level;
    run.game.frame();
    EXPECT_EQ(storage.files["xyz.ini"], "[score]\nhighscore=" + real_text(level) + "\n");
  }
}

TEST(Progress, UnchangedBytesAreNotWrittenAgain) {
  MemoryStorage storage;
  GameRun run(storage);
  // Writes are counted because saving the same level again would leave identical contents.
  for (int i = 0; i < 30; ++i) run.game.frame();
  EXPECT_EQ(storage.writes, 2);  // the empty file at first start, then level 1 once
}

TEST(Progress, AFileThatCannotBeMadeLeavesLevelOne) {
  MemoryStorage storage;
  // Set before the game is built, since construction already tries to create the file.
  storage.fail_writes = true;
  GameRun run(storage);
  EXPECT_EQ(run.game.state().level, 1);
  run.game.frame();  // no crash, nothing saved
  EXPECT_FALSE(storage.exists("xyz.ini"));
}

TEST(Progress, OneKeeperLivesAcrossEveryScreen) {
  headless::Sim sim;
  // The list ends on the title, where the game began, so coming back to a screen must not add a
  // second keeper.
  for (const char* screen : {"rmlevel", "rm1", "rmY1", "rmMenu", "rmawal"}) {
    sim.run(std::string("goto ") + screen);
    sim.cmd().frames(2);
    EXPECT_EQ(sim.world().instances_of("oskor").size(), 1u) << screen;
  }
}

TEST(Progress, ASecondRunInTheSameFolderStartsWhereTheFirstStopped) {
  auto dir = std::filesystem::temp_directory_path() / "tanyora-progress-test";
  // Clears what an aborted earlier run may have left, which would otherwise decide the starting
  // level.
  std::filesystem::remove_all(dir);
  {
    // The inner block destroys the first game before the second opens the folder, because a folder
    // in use by one copy is refused to another.
    headless::Sim first({dir, false});
    first.run("level 17");
    first.cmd().frames(2);
  }
  headless::Sim second({dir, false});
  EXPECT_EQ(second.state().level, 17);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tanyora
