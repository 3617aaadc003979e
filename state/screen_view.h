#pragma once
// What the screen on show presents, as data read from the game's state and instances rather than
// from the pixels of its display list: the front ends mirror it for a player who does not see the
// canvas (a screen reader, a keyboard alone). Each control carries a point where a tap presses it,
// so that a front end presses it as a finger would, through the pointer; and its box at rest
// (without the pulse), where a front end can draw a focus ring.
//
// Filled by Game::describe_screen (screens/describe.cpp). Reading it changes nothing in the game.
#include <array>
#include <string>
#include <vector>

namespace tanyora {

struct ViewBox {
  double x = 0, y = 0, w = 0, h = 0;  // left, top and size, in the game's logical pixels
  bool operator==(const ViewBox&) const = default;
};

enum class ViewScreen { None, Title, LevelMap, Play, Message, Menu };

enum class ControlKind {
  Play,      // the title's and the menu's way into the game
  Rate,      // the title's star: asks for five stars
  Like,      // the title's heart, which a tap takes away
  Share,     // shares the game's address
  Continue,  // the level map's (at the level reached) or the message screen's
  Group,     // a level group's button on the map
  LevelMap,  // the menu's way to the level map
  Submit,    // the round's submit button
  Help,      // hints, then giving up
  Start,     // starts the bonus clock
  Pass,      // the bonus round passed: on to the message screen
  Fail,      // the bonus round failed: play it again
};

struct ViewControl {
  ControlKind kind = ControlKind::Play;
  int group = 0;        // a group button's group, 1..9
  bool locked = false;  // a group not reached yet (its tap says so)
  double tap_x = 0, tap_y = 0;  // the centre of its box at rest: a press and release here press it
  ViewBox box;
  bool operator==(const ViewControl&) const = default;
};

enum class RowShows {
  Absent,    // its box is not on the board yet
  Closed,    // on the board, its answer not known
  Hint,      // its hint mask shows
  Found,     // the player found it (bonus: the answer filed for it)
  Revealed,  // shown by giving up or the time running out
};

struct ViewRow {
  RowShows shows = RowShows::Absent;
  std::string text;  // the answer or the hint mask as drawn; empty otherwise
  bool points_shown = false;  // bonus: the tally has reached this row
  int points = 0;
  bool operator==(const ViewRow&) const = default;
};

struct ScreenView {
  ViewScreen screen = ViewScreen::None;
  double level = 0;
  std::vector<ViewControl> controls;  // in reading order

  // The play screen, either round.
  bool bonus = false;
  std::string progress;        // the level's place in its group ("1/5"), when drawn
  std::string question;        // ordinary: as typed out so far; bonus: the question shown
  bool question_complete = false;  // ordinary: typed out whole
  std::array<ViewRow, 4> rows;     // row 1 at the top
  std::string answer_line;
  ViewBox answer_field;        // where the answer line stands
  std::string clock;           // the round clock ("9:59") or the bonus answer clock ("29"); empty when hidden
  int help_stage = 0;          // 1 hints shown; 2 or more given up, and the submit button leads on
  bool hints_gated = false;    // help comes from clicking an ad on this level
  long last_miss = 0;          // a number that grows with each wrong-answer mark (0: none showing)
  bool time_up = false;        // the round clock has run out
  bool solved = false;         // the solved badge shows
  // The bonus round.
  int countdown = 0;           // 3, 2, 1 while the countdown shows, else 0
  int open_question = 0;       // 1..4 while that question is shown and open
  bool tally_waits = false;    // answering is over: the submit button releases the tally
  bool total_shown = false;
  int total = 0;
  bool passed = false, failed = false;

  // The message screen's texts, '#' as the game writes line breaks.
  std::vector<std::string> texts;

  // Over everything: the message box, and (filled by the front end, whose service shows it) the
  // full-screen ad.
  bool message_open = false;
  std::string message;
  bool interstitial_open = false;

  bool operator==(const ScreenView&) const = default;
};

}  // namespace tanyora
