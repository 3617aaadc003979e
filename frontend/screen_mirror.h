#pragma once
// The screen told in words, for a player who does not see it (a screen reader, a keyboard alone).
// From what the game says each screen shows (Game::describe_screen) it makes:
//   - the screen as items in reading order: its heading, texts, the board's rows, the clock, the
//     answer line and the buttons, each button with its box and the point a tap presses it at;
//   - a sentence for each thing a seeing player sees happen: a right answer and its row, a miss,
//     the hints, the board revealed, the clock at 5:00, 1:00 and 0:10, the time up, the verdicts,
//     the bonus round's countdown, questions and points as they count, a message box, the ad.
// In Indonesian, as the game is. The web page mirrors the items in elements and speaks the
// sentences through a live region; it asks only when the display list changed, and gets nothing
// to do unless the screen's words changed.
#include <string>
#include <vector>

#include "game/game.h"
#include "state/screen_view.h"

namespace tanyora::frontend {

class ScreenMirror {
 public:
  // Reads the screen now. True when it differs from the last reading: json() then holds the new
  // one, with the sentences of what happened since. The first reading says nothing.
  bool update(const Game& game, bool interstitial_open = false);

  const ScreenView& view() const { return now_; }
  const std::string& heading() const { return heading_; }
  // The sentences of the last update that changed something.
  const std::vector<std::string>& said() const { return said_; }
  // {"screen": "title" | "map" | "play" | "message" | "menu" | "", "said": [...], "items": [...]}
  // An item: {"key", "role", "text"}, and by role: "label" (list, timer, input), "lines" (list),
  // "box": [x, y, w, h] and "tap": [x, y] in the game's logical pixels (button, input). Roles:
  // heading (the screen's, which takes the focus), question, text, list, timer, input, button.
  const std::string& json() const { return json_; }

 private:
  void narrate();
  void write_json();

  ScreenView now_, last_;
  bool read_ = false;     // a first reading was made
  std::string heading_;   // made as the screen opens, and kept while it stays
  std::vector<std::string> said_;
  std::string json_;
};

// The words of one control, one row, one hint mask as it is said.
std::string control_label(const ViewControl& c, const ScreenView& v);
std::string row_words(int row, const ViewRow& r, bool bonus);
std::string spoken_mask(const std::string& mask);

}  // namespace tanyora::frontend
