// The screen in words (frontend::ScreenMirror): a sentence for each thing a seeing player sees
// happen, said once; nothing to do on a steady frame; the items the web page mirrors; and reading
// the screen every frame of the whole game changes nothing of it.
#include "frontend/screen_mirror.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/content.h"
#include "frontend/replay.h"
#include "tests/unit/game_test.h"

namespace tanyora::testing {
namespace {

using frontend::ScreenMirror;

// Runs frames, reading the screen after each as the web page does, and keeps what was said.
class Listener {
 public:
  // This first reading sets the baseline and says nothing, so a listener hears only what changes
  // after it is made. It keeps a reference to the simulation, which must outlive it.
  explicit Listener(headless::Sim& sim) : sim_(sim) { mirror.update(sim.game()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      sim_.cmd().frames(1);
      read();
    }
  }
  // The mirror's sentences are collected only when update reports a change; after a false return
  // they would be ones already heard. The ad is no part of the game's state here, so the caller
  // passes in whether one is showing.
  bool read(bool interstitial = false) {
    if (!mirror.update(sim_.game(), interstitial)) return false;
    ++changes;
    for (const std::string& s : mirror.said()) heard.push_back(s);
    return true;
  }
  // What was heard since the last call.
  std::vector<std::string> take() {
    // Swapping with an empty list hands over the sentences and clears the store in one step, so
    // each check covers only what was said since the previous take.
    std::vector<std::string> out;
    out.swap(heard);
    return out;
  }
  ScreenMirror mirror;
  std::vector<std::string> heard;
  long changes = 0;

 private:
  headless::Sim& sim_;
};

using Heard = std::vector<std::string>;

class MirrorRound : public RoundTest {
 protected:
  // The base class is built before this member, so sim exists by the time the listener binds to
  // it.
  Listener ears{sim};
  // Commands go straight to the simulation, past the listener, so a reading has to be made by hand
  // afterwards. Only Listener::frames reads after every frame it runs.
  void type(const std::string& text) {
    sim.cmd().type(text);
    ears.read();
  }
  void submit_and_wait() {
    sim.run("submit");
    ears.read();
    ears.frames(100);
  }
};

TEST_F(MirrorRound, ALevelIsToldAsItIsPlayed) {
  start(3);
  ears.frames(200);
  // The question is heard once and whole, although 200 readings were made while it appeared.
  EXPECT_EQ(ears.take(), (Heard{"Pertanyaan: Sarapan?"}));
  type("NASI UDUK");
  submit_and_wait();
  EXPECT_EQ(ears.take(), (Heard{"Benar! Jawaban nomor 1: NASI UDUK."}));
  type("SALAH");
  submit_and_wait();
  EXPECT_EQ(ears.take(), (Heard{"Salah, tidak ada di papan."}));
  type("SALAH");
  submit_and_wait();  // the same words again are said again
  EXPECT_EQ(ears.take(), (Heard{"Salah, tidak ada di papan."}));
  sim.run("tap 52 530");  // hints
  ears.frames(2);
  // Row 1 was answered above, so only the three closed rows are read out. A comma parts the words
  // of a row, a full stop the rows.
  EXPECT_EQ(ears.take(), (Heard{"Petunjuk muncul. Nomor 2: R kosong kosong I. Nomor 3: B kosong kosong kosong R, "
                                "A kosong kosong M. Nomor 4: L kosong kosong kosong kosong N G."}));
  // The same point on the screen now does something else: the first tap moved the help button on
  // from showing hints to opening the board.
  sim.run("tap 52 530");  // giving up
  ears.frames(120);
  EXPECT_EQ(ears.take(), (Heard{"Papan dibuka. 1: NASI UDUK. 2: ROTI. 3: BUBUR AYAM. 4: LONTONG. Tekan Lanjut ke "
                                "level berikutnya."}));
}

TEST_F(MirrorRound, ASolvedLevelIsCheered) {
  start(3);
  ears.frames(200);
  ears.take();
  for (const char* answer : {"NASI UDUK", "ROTI", "BUBUR AYAM", "LONTONG"}) {
    type(answer);
    submit_and_wait();
  }
  // The fourth answer is never drawn: the board's texts go with the round controller in the frame
  // the row is found, and the badge shows.
  EXPECT_EQ(ears.take(), (Heard{"Benar! Jawaban nomor 1: NASI UDUK.", "Benar! Jawaban nomor 2: ROTI.",
                                "Benar! Jawaban nomor 3: BUBUR AYAM.", "Hebat! Semua jawaban ditemukan."}));
}

TEST_F(MirrorRound, TheClockIsToldAtFiveMinutesOneMinuteTenSecondsAndTheEnd) {
  start(3);
  ears.frames(200);
  ears.take();
  // The 200 frames already run are taken off, so the level ends up 18345 frames in. Ten minutes at
  // 30 frames a second are 18000 of these, and the rest leaves room for the start and for the
  // board to open after time runs out.
  ears.frames(18150 - 200 + 85 + 110);
  EXPECT_EQ(ears.take(), (Heard{"Sisa waktu 5 menit.", "Sisa waktu 1 menit.", "Sisa waktu 10 detik.", "Waktu habis!",
                                "Papan dibuka. 1: NASI UDUK. 2: ROTI. 3: BUBUR AYAM. 4: LONTONG. Tekan Lanjut ke "
                                "level berikutnya."}));
}

// Between two seconds of the clock nothing the mirror shows changes, though every button
// breathes: the page then has nothing to write.
TEST_F(MirrorRound, ASteadyPlayFrameChangesNothingButTheClocksSecond) {
  start(3);
  ears.frames(200);
  ears.take();
  long before = ears.changes;
  std::string last = ears.mirror.json();
  ears.frames(300);
  // Any stretch of 300 frames holds ten changes of the second, wherever in a second it starts. A
  // button's breathing leaking into the mirror would push the count towards 300.
  EXPECT_EQ(ears.changes - before, 10);  // 300 frames, ten seconds
  nlohmann::json a = nlohmann::json::parse(last), b = nlohmann::json::parse(ears.mirror.json());
  // Equal sizes are asserted first because the loop indexes both lists together. Comparing by
  // position also pins the order of the items.
  ASSERT_EQ(a["items"].size(), b["items"].size());
  for (size_t i = 0; i < a["items"].size(); ++i) {
    if (a["items"][i]["key"] == "clock") continue;
    EXPECT_EQ(a["items"][i], b["items"][i]) << a["items"][i]["key"];
  }
  // The clock's text changed ten times without a word spoken: a change in the items need not bring
  // a sentence.
  EXPECT_TRUE(ears.take().empty());
}

TEST_F(MirrorRound, ItemsCarryTheWordsAndTheControlsTheirPoints) {
  start(3);
  ears.frames(200);
  // The answer is typed but not submitted, so it shows in the line item while all four rows still
  // read as closed.
  type("ROTI");
  nlohmann::json j = nlohmann::json::parse(ears.mirror.json());
  EXPECT_EQ(j["screen"], "play");
  std::vector<std::string> keys, roles;
  for (auto& item : j["items"]) {
    keys.push_back(item["key"]);
    roles.push_back(item["role"]);
  }
  // The checks below find items by their place in this order, from 0 for the heading to 6 for
  // help. An item added in the middle shifts every index after it.
  EXPECT_EQ(keys, (std::vector<std::string>{"heading", "clock", "question", "rows", "line", "submit", "help"}));
  EXPECT_EQ(roles, (std::vector<std::string>{"heading", "timer", "question", "list", "input", "button", "button"}));
  EXPECT_EQ(j["items"][0]["text"], "Level 3, soal 3 dari 5");
  EXPECT_EQ(j["items"][1]["text"], "9:59");
  EXPECT_EQ(j["items"][2]["text"], "Sarapan?");
  EXPECT_EQ(j["items"][3]["lines"], (std::vector<std::string>{"1: tertutup", "2: tertutup", "3: tertutup", "4: tertutup"}));
  EXPECT_EQ(j["items"][4]["text"], "ROTI");
  EXPECT_EQ(j["items"][4]["box"], (std::vector<double>{20, 313, 320, 36}));
  // The button's expected point and box come from the mirror's own view, so moving the button does
  // not break the test. The answer line's box above is pinned to fixed numbers instead.
  const ViewControl& submit = ears.mirror.view().controls[0];
  EXPECT_EQ(j["items"][5]["text"], "Kirim jawaban");
  EXPECT_EQ(j["items"][5]["tap"], (std::vector<double>{submit.tap_x, submit.tap_y}));
  EXPECT_EQ(j["items"][5]["box"], (std::vector<double>{submit.box.x, submit.box.y, submit.box.w, submit.box.h}));
  EXPECT_EQ(j["items"][6]["text"], "Bantuan: tampilkan petunjuk");
}

TEST_F(MirrorRound, TheHeadingNamesTheLevelTheBoardIsOf) {
  start(3);
  ears.frames(200);
  for (const char* answer : {"NASI UDUK", "ROTI", "BUBUR AYAM", "LONTONG"}) {
    type(answer);
    submit_and_wait();
  }
  ASSERT_EQ(state().level, 4);  // raised on the frame the fourth row was found
  // The state already says level 4, but the solved board of level 3 is still on show, so the
  // heading must follow the board and not the state.
  EXPECT_EQ(ears.mirror.heading(), "Level 3, soal 3 dari 5");
}

// One space parts letters and two part words; each underscore is said as "kosong". So "R _ _ I"
// gives four words in a row, and a double space becomes a comma.
TEST(ScreenMirrorWords, HintMasksAreSaidLetterByLetterAndWordByWord) {
  const std::pair<std::string, std::string> cases[] = {
      {"N _ _ I  U _ _ K", "N kosong kosong I, U kosong kosong K"},
      {"R _ _ I", "R kosong kosong I"},
      {"B U _ _ _  A _ _ M", "B U kosong kosong kosong, A kosong kosong M"},
      {"", ""},
  };
  for (const auto& [mask, said] : cases) EXPECT_EQ(frontend::spoken_mask(mask), said) << mask;
}

TEST(ScreenMirrorWords, ControlsSayWhatTheyDoNow) {
  // One view is altered step by step, and each expectation relies on the fields set before it, so
  // the order of these lines matters.
  ScreenView v;
  v.screen = ViewScreen::Play;
  auto control = [](ControlKind kind, int group = 0, bool locked = false) {
    ViewControl c;
    c.kind = kind;
    c.group = group;
    c.locked = locked;
    return c;
  };
  const ViewControl submit = control(ControlKind::Submit), help = control(ControlKind::Help),
                    group = control(ControlKind::Group, 3, true);
  EXPECT_EQ(frontend::control_label(submit, v), "Kirim jawaban");
  EXPECT_EQ(frontend::control_label(help, v), "Bantuan: tampilkan petunjuk");
  v.help_stage = 1;
  v.hints_gated = true;
  EXPECT_EQ(frontend::control_label(help, v), "Menyerah: buka semua jawaban (lewat iklan)");
  v.help_stage = 2;
  EXPECT_EQ(frontend::control_label(submit, v), "Lanjut ke level berikutnya");
  // The help stage is still 2 from above, which on its own would give the next-level label. The
  // waiting tally of a bonus round takes precedence over it.
  v.bonus = true;
  v.tally_waits = true;
  EXPECT_EQ(frontend::control_label(submit, v), "Lihat skor");
  v.screen = ViewScreen::LevelMap;
  v.level = 7;
  // Groups hold five levels, so group 3 runs from 5 * 3 - 4 = 11 to 5 * 3 = 15. The lock is added
  // at the end.
  EXPECT_EQ(frontend::control_label(group, v), "Grup 3: level 11 sampai 15, terkunci");
  EXPECT_EQ(frontend::control_label(control(ControlKind::Continue), v), "Lanjut, level 7");
}

class MirrorBonus : public BonusTest {
 protected:
  Listener ears{sim};
};

TEST_F(MirrorBonus, TheBonusRoundIsToldAsItCounts) {
  start(5);
  ears.frames(2);
  tap(BonusStartButton::kName);
  ears.frames(95);
  EXPECT_EQ(ears.take(), (Heard{"3", "2", "1", kQuestion1}));
  for (const char* answer : {"NASI", "BOLA", "MERAH", "SALAH"}) {
    sim.cmd().type(answer);
    sim.run("submit");
    ears.frames(1);
  }
  Heard heard = ears.take();
  // One sentence per submitted answer: the first brings up question 2, and the fourth, with no
  // question left, brings the closing line.
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0], "2. Olahraga paling digemari?");
  EXPECT_EQ(heard[3], "Waktu menjawab selesai. Tekan Lihat skor.");
  // With the answers finished, the same command now starts the count of the score. The total is 40
  // + 35 + 39 + 0 = 114, the wrong answer being told as 0 points.
  sim.run("submit");
  ears.frames(250);
  EXPECT_EQ(ears.take(), (Heard{"Nomor 1: 40 poin.", "Nomor 2: 35 poin.", "Nomor 3: 39 poin.", "Nomor 4: 0 poin.",
                                "Jumlah skor 114.", "Lulus!"}));
}

TEST_F(MirrorBonus, TheTimeUpsBoxIsSaid) {
  start(5);
  tap(BonusStartButton::kName);
  // No answer is submitted, so time runs out within these frames and the box opens. Only the last
  // sentence is checked, after making sure there is one.
  ears.frames(995);
  ASSERT_TRUE(world().message_open());
  Heard heard = ears.take();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), "Waktu Habis! Cek skor Anda!");
}

class MirrorScreens : public GameTest {
 protected:
  Listener ears{sim};
};

TEST_F(MirrorScreens, AMessageBoxAndTheAdAreSaidAsTheyOpen) {
  open("rmlevel", 1);
  ears.frames(1);
  ears.take();
  sim.run("tap 180 180");  // group 5, locked
  ears.read();
  EXPECT_EQ(ears.take(), (Heard{"Terkunci"}));
  world().dismiss_message();
  ears.frames(1);
  // The frame before was read with no ad, so this reading sees the ad appear. No game frame runs
  // in between; the flag alone makes the change.
  ears.read(true);
  EXPECT_EQ(ears.take(), (Heard{"Iklan tampil. Bisa ditutup setelah hitungan tiga."}));
  EXPECT_FALSE(ears.read(true));  // the same again: nothing new
}

TEST_F(MirrorScreens, TheMessageScreenSaysItsText) {
  const content::MessageRecord* m = content::message_a(4);
  ASSERT_NE(m, nullptr);
  // The chosen message must contain a line break, or the replacement below would go untested.
  ASSERT_NE(m->text.find('#'), std::string::npos);
  std::string said;  // its line breaks are pauses
  for (char c : m->text) said += c == '#' ? ' ' : c;
  open("rmlevel", 4);
  ears.frames(1);
  ears.take();
  sim.run("goto rmY1");
  ears.frames(1);
  EXPECT_EQ(ears.take(), (Heard{said}));
}

TEST_F(MirrorScreens, TheFirstReadingSaysNothingAndANewScreenOnlyItsMessage) {
  ScreenMirror m;
  // The first update does report a change, since there are items to write, yet it has no sentence
  // to say.
  EXPECT_TRUE(m.update(sim.game()));
  EXPECT_TRUE(m.said().empty());
  open("rmawal");
  ears.frames(1);
  EXPECT_EQ(ears.mirror.heading(), "Tanyora: kuis survei seru");
  sim.run("goto rmlevel");
  ears.frames(1);
  EXPECT_EQ(ears.mirror.heading(), "Peta level");
  // Moving from the title to the map changes the heading but speaks nothing.
  EXPECT_TRUE(ears.take().empty());
}

std::string golden(const std::string& name) {
  std::ifstream in(std::string(TANYORA_SOURCE_DIR) + "/tests/golden/" + name);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The mirror reads the screen every frame of the whole game and the game plays as pinned.
TEST(ScreenMirrorReads, TheWholeGameReadEveryFrameKeepsItsHash) {
  ScreenMirror mirror;
  long changes = 0, right = 0;
  auto r = frontend::replay(golden("whole_game.sim"), [&](const Game& g) {
    if (!mirror.update(g)) return;
    ++changes;
    // rfind with position 0 tests for the prefix, and the result adds 0 or 1 to the count of right
    // answers.
    for (const std::string& s : mirror.said()) right += s.rfind("Benar!", 0) == 0;
  });
  // The hash file may end in a newline or spaces that the computed hash lacks, so they are trimmed
  // before comparing.
  std::string pinned = golden("whole_game.hash");
  while (!pinned.empty() && (pinned.back() == '\n' || pinned.back() == ' ')) pinned.pop_back();
  EXPECT_EQ(r.hash, pinned);
  // These lower bounds keep the test from passing with a mirror that notices nothing, which would
  // leave the hash unchanged too.
  EXPECT_GT(changes, 1000);
  EXPECT_GT(right, 100);  // it did read the boards
}

}  // namespace
}  // namespace tanyora::testing
