#pragma once
// The one record of shared fields through which the game's objects talk. Each field has a C++ name
// that says what it holds; the game's own identifier of each (skor, soal, zzz ...) is in the state
// table below, which `print state`, docs/ARCHITECTURE.md and the tests use. Whole numbers and flags
// are typed as what they hold; a real stays a real where the game can leave a fraction in it. Only
// the level outlives a run (the progress keeper saves it).
#include <array>
#include <cstddef>
#include <string>

namespace tanyora {

// One value per board row, indexed by the row number 1..4 as the game counts rows (row 1 on top).
template <class T>
struct PerRow {
  T& operator[](int row) { return v.at(static_cast<std::size_t>(row - 1)); }
  const T& operator[](int row) const { return v.at(static_cast<std::size_t>(row - 1)); }
  void fill(const T& value) { v.fill(value); }
  std::array<T, 4> v{};
};

// Which round the play screen set up last: both rounds have a question phase named `soal`.
enum class Round { none, ordinary, bonus };

struct GameState {
  // --- level and progress ---
  // A real: `level N` in a script and a hand-edited save can hold any number, and every reader
  // compares it with the game's tolerance (engine/real.h).
  double level = 0;

  // --- answer line ---
  std::string answer_line;

  // --- ordinary round ---
  PerRow<bool> row_found;
  PerRow<bool> hint_shown;
  PerRow<bool> row_box_shown;  // the bonus round's rows too
  int help_stage = 0;          // 0..3, and past 3 when several raises come between two steps
  bool board_revealed = false;
  bool question_shown = false;

  // --- clocks ---
  // Whole seconds: counted down by one, never set to a fraction. The bonus countdown runs on below 0
  // (unseen) for as long as the bonus clock runs.
  int clock_seconds = 0;
  int shown_seconds = 0, shown_minutes = 0;
  std::string seconds_pad;
  int bonus_seconds_left = 0;

  // --- bonus round ---
  int bonus_question = 0;  // 1..4 open, 5 the tally waits, 6 and more released: every press adds one
  bool bonus_countdown_over = false;
  bool bonus_answering_over = false;
  // A real: it is worked out from the level, which a script can set to a fraction.
  double group_position = 0;
  // Whole points: the content's parser takes only whole numbers of points.
  PerRow<int> bonus_points;
  int bonus_total = 0;
  PerRow<std::string> bonus_answers;

  // Whose `soal` print state shows: the round's that was set up last.
  Round last_round = Round::none;

  // --- resets ---
  // Who resets what, and when, in the order a play screen creates them. Creating the play screen
  // controller (oControlTts_new) empties answer_line first, on every level. Then:
  //
  //   ordinary level, screen start  o6a created first     reset_level_flags()
  //                                 ocek created next     reset_board()
  //   ordinary level, frame 180     oTimer created        reset_round_clock()
  //   bonus level, screen start     ocek2 created         reset_bonus_round()
  //   start button tapped           oTimer2 created       reset_bonus_clock()
  //
  // Reset by two of them: row_found (o6a, ocek2), row_box_shown (ocek, ocek2), clock_seconds
  // (oTimer, oTimer2), bonus_countdown_over and bonus_answering_over (ocek2, oTimer2). Before any
  // of them, when the game starts, the progress keeper oskor sets level to 1, then to the saved
  // level. A bonus level leaves help_stage, board_revealed and hint_shown as the last ordinary
  // level left them: nothing reads them there.

  // The help button: no help used, nothing revealed, no row found, no hint shown.
  void reset_level_flags();
  // The round controller: the question not yet typed, no row box shown; soal is the ordinary round's.
  void reset_board();
  // The round clock: 599 seconds, no pad.
  void reset_round_clock();
  // The bonus controller: question 1 open, no answers, no points, no row found or row box shown,
  // the countdown and the answering not over; soal is the bonus round's. (It then puts up the four
  // row boxes, setting row_box_shown as it goes.)
  void reset_bonus_round();
  // The bonus clock: a countdown of 3, 30 seconds of answering, neither over.
  void reset_bonus_clock();
};

// One row of the state table: the game's identifier, the C++ field that holds it, its role.
struct FieldInfo {
  const char* identifier;
  const char* field;
  const char* role;
  // soal's two fields: the round whose field it is, and whose soal `print state` shows; none for
  // every other field.
  Round round = Round::none;
};

// The state table: every field, in the order `print state` prints them. docs/ARCHITECTURE.md's
// state table is this one (a test holds them together). Calls f(info, value) for each field.
template <class F>
void visit_fields(const GameState& s, F&& f) {
  f(FieldInfo{"skor", "level",
              "the level number, from 1; multiples of five are bonus levels, 86 means all done"},
    s.level);
  f(FieldInfo{"text", "answer_line", "the answer being typed: upper-case letters and spaces, held to 40"},
    s.answer_line);
  const char* found = "the row of the board is found";
  f(FieldInfo{"y1", "row_found[1]", found}, s.row_found[1]);
  f(FieldInfo{"y2", "row_found[2]", found}, s.row_found[2]);
  f(FieldInfo{"y3", "row_found[3]", found}, s.row_found[3]);
  f(FieldInfo{"y4", "row_found[4]", found}, s.row_found[4]);
  const char* hint = "the row's hint mask is shown (help stage 1)";
  f(FieldInfo{"z1", "hint_shown[1]", hint}, s.hint_shown[1]);
  f(FieldInfo{"z2", "hint_shown[2]", hint}, s.hint_shown[2]);
  f(FieldInfo{"z3", "hint_shown[3]", hint}, s.hint_shown[3]);
  f(FieldInfo{"z4", "hint_shown[4]", hint}, s.hint_shown[4]);
  const char* box = "the row's box is on the board, with its number";
  f(FieldInfo{"j1", "row_box_shown[1]", box}, s.row_box_shown[1]);
  f(FieldInfo{"j2", "row_box_shown[2]", box}, s.row_box_shown[2]);
  f(FieldInfo{"j3", "row_box_shown[3]", box}, s.row_box_shown[3]);
  f(FieldInfo{"j4", "row_box_shown[4]", box}, s.row_box_shown[4]);
  f(FieldInfo{"a", "help_stage", "help stage: 0 no help, 1 hints shown, 2 given up, 3 leave the level"},
    s.help_stage);
  f(FieldInfo{"b", "board_revealed", "every row's text is shown (the give-up reveal)"}, s.board_revealed);
  f(FieldInfo{"soal", "question_shown",
              "ordinary round: the question phase has begun; the question is typed out", Round::ordinary},
    s.question_shown);
  f(FieldInfo{"soal", "bonus_question",
              "bonus round: the open question 1..4; 5 the tally waits; 6 and more the tally is released",
              Round::bonus},
    s.bonus_question);
  f(FieldInfo{"time", "clock_seconds",
              "seconds left: the round clock (599 down), or the bonus countdown (3 down)"},
    s.clock_seconds);
  f(FieldInfo{"detik", "shown_seconds", "the round clock's seconds part, 0..59"}, s.shown_seconds);
  f(FieldInfo{"menit", "shown_minutes", "the round clock's minutes part"}, s.shown_minutes);
  f(FieldInfo{"tes", "seconds_pad", "\"0\" drawn before seconds below ten, otherwise empty"}, s.seconds_pad);
  f(FieldInfo{"waktu", "bonus_seconds_left", "seconds left on the bonus answer clock"}, s.bonus_seconds_left);
  f(FieldInfo{"zzz", "bonus_countdown_over", "the bonus countdown is over: the questions show"},
    s.bonus_countdown_over);
  f(FieldInfo{"xxx", "bonus_answering_over", "bonus answering is over: the answer clock hides"},
    s.bonus_answering_over);
  f(FieldInfo{"nomor", "group_position",
              "the level's position in its group of five, drawn as k/5 on the bonus board"},
    s.group_position);
  const char* points = "points scored by the bonus answer";
  f(FieldInfo{"n1", "bonus_points[1]", points}, s.bonus_points[1]);
  f(FieldInfo{"n2", "bonus_points[2]", points}, s.bonus_points[2]);
  f(FieldInfo{"n3", "bonus_points[3]", points}, s.bonus_points[3]);
  f(FieldInfo{"n4", "bonus_points[4]", points}, s.bonus_points[4]);
  f(FieldInfo{"nilai", "bonus_total", "the bonus total, the four points added; 100 or more passes"},
    s.bonus_total);
  const char* answer = "the bonus answer as typed";
  f(FieldInfo{"text1", "bonus_answers[1]", answer}, s.bonus_answers[1]);
  f(FieldInfo{"text2", "bonus_answers[2]", answer}, s.bonus_answers[2]);
  f(FieldInfo{"text3", "bonus_answers[3]", answer}, s.bonus_answers[3]);
  f(FieldInfo{"text4", "bonus_answers[4]", answer}, s.bonus_answers[4]);
}

// Calls f(identifier, value) once for every identifier, in the table's order (`print state`):
// soal, which two fields hold, shows the field of the round set up last (the ordinary round's
// before any round is).
template <class F>
void for_each_field(const GameState& s, F&& f) {
  const Round soal_round = s.last_round == Round::bonus ? Round::bonus : Round::ordinary;
  visit_fields(s, [&](const FieldInfo& info, const auto& value) {
    if (info.round == Round::none || info.round == soal_round) f(info.identifier, value);
  });
}

}  // namespace tanyora
