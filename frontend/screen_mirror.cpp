/*
 * Turns the game's view of its screen into JSON: a heading, the items and controls on it, and
 * sentences on what has just changed. update keeps the previous view beside the current one and
 * stops early if they are equal. Otherwise it renews the heading on a change of screen, lets
 * narrate compare the two views, and has write_json put it all into json_. The order matters,
 * since write_json reads the heading and the sentences made before it.
 */
#include "frontend/screen_mirror.h"

#include <cstdio>
#include <string_view>

#include "engine/text.h"

namespace tanyora::frontend {

namespace {

// '#' is the game's line break; said aloud it is a pause.
std::string spoken(std::string_view text) {
  // A break adds a space only after some text that does not already end in one: "A##B" gives "A
  // B", and "#A#" gives "A".
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '#') {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A hint row has text too, but it is a mask and not an answer.
bool row_has_answer(const ViewRow& r) { return r.shows == RowShows::Found || r.shows == RowShows::Revealed; }

}  // namespace

std::string spoken_mask(const std::string& mask) {
  // Words stand two spaces apart, letters one: "N _ _ I  G _ _ E" is "N kosong kosong I, G kosong
  // kosong E". Said this way a reader neither spells out the underscores nor runs the words on.
  std::string out;
  bool gap = false;  // a word ended: the next letter starts a new one
  for (size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    if (c == ' ') {
      // "N _  G" gives "N kosong, G": the first of the two spaces sets the gap, the second finds G
      // next and changes nothing. Spaces at either end add no separator.
      if (i + 1 < mask.size() && mask[i + 1] == ' ') gap = true;
      continue;
    }
    if (!out.empty()) out += gap ? ", " : " ";
    gap = false;
    if (c == '_')
      out += "kosong";
    else
      out += c;
  }
  return out;
}

std::string row_words(int row, const ViewRow& r, bool bonus) {
  // A bonus row with its points out reads like "2: Nasi, 30 poin". An absent row drops even its
  // number and gives an empty string.
  std::string n = std::to_string(row) + ": ";
  switch (r.shows) {
    case RowShows::Absent: return "";
    case RowShows::Closed: n += bonus ? "kosong" : "tertutup"; break;
    case RowShows::Hint: n += "petunjuk " + spoken_mask(r.text); break;
    case RowShows::Found: n += r.text; break;
    case RowShows::Revealed: n += r.text + ", dibuka"; break;
  }
  if (bonus && r.points_shown) n += ", " + std::to_string(r.points) + " poin";
  return n;
}

std::string control_label(const ViewControl& c, const ScreenView& v) {
  switch (c.kind) {
    case ControlKind::Play: return "Main";
    case ControlKind::Rate: return "Beri bintang 5";
    case ControlKind::Like: return "Suka";
    case ControlKind::Share: return "Bagikan";
    case ControlKind::Continue:
      // The level is named on the map alone; elsewhere the button just goes on.
      if (v.screen == ViewScreen::LevelMap) return "Lanjut, level " + number_text(v.level);
      return "Lanjut";
    case ControlKind::Group: {
      // Five levels to a group: group 3 runs from 5 * 3 - 4 = 11 to 15.
      std::string s = "Grup " + std::to_string(c.group) + ": level " + std::to_string(5 * c.group - 4) +
                      " sampai " + std::to_string(5 * c.group);
      return c.locked ? s + ", terkunci" : s;
    }
    case ControlKind::LevelMap: return "Peta level";
    case ControlKind::Submit:
      // The one submit button changes its meaning: in the bonus round it leads to the score once
      // the tally waits, and on a normal board it moves on from help stage 2.
      if (v.bonus) return v.tally_waits ? "Lihat skor" : "Kirim jawaban";
      return v.help_stage >= 2 ? "Lanjut ke level berikutnya" : "Kirim jawaban";
    case ControlKind::Help: {
      // What the next tap asks for: hints first, then giving up.
      std::string s = v.help_stage == 0 ? "Bantuan: tampilkan petunjuk" : "Menyerah: buka semua jawaban";
      return v.hints_gated ? s + " (lewat iklan)" : s;
    }
    case ControlKind::Start: return "Mulai";
    case ControlKind::Pass: return "Lulus! Lanjut";
    case ControlKind::Fail: return "Gagal, main lagi";
  }
  return "";
}

bool ScreenMirror::update(const Game& game, bool interstitial_open) {
  // describe_screen writes into now_, so the old view has to be saved first or no change could be
  // found.
  last_ = now_;
  game.describe_screen(now_);
  // Set before the comparison, so that an ad opening or closing over an unchanged screen still
  // counts as a change.
  now_.interstitial_open = interstitial_open;
  // On the first call last_ is no real reading, so read_ forces a full pass. When nothing changed,
  // json_ keeps its old text, old sentences included; the false result tells the caller not to use
  // them again.
  if (read_ && now_ == last_) return false;
  said_.clear();
  if (!read_ || now_.screen != last_.screen) {
    switch (now_.screen) {
      case ViewScreen::None: heading_.clear(); break;
      case ViewScreen::Title: heading_ = "Tanyora: kuis survei seru"; break;
      case ViewScreen::LevelMap: heading_ = "Peta level"; break;
      case ViewScreen::Message: heading_ = "Pesan"; break;
      case ViewScreen::Menu: heading_ = "Menu"; break;
      case ViewScreen::Play: {
        // Made as the screen opens: the level rises on the frame it is solved, and the heading
        // names the level the board is of.
        heading_ = "Level " + number_text(now_.level);
        if (now_.bonus) heading_ += ", babak bonus";
        const std::string& p = now_.progress;
        // A progress of "2/5" becomes "soal 2 dari 5"; without a slash this part is left out.
        if (size_t slash = p.find('/'); slash != std::string::npos)
          heading_ += ", soal " + p.substr(0, slash) + " dari " + p.substr(slash + 1);
        break;
      }
    }
  }
  // The first reading has nothing to be compared with, so it gives a heading and items but no
  // sentences.
  if (read_) narrate();
  read_ = true;
  write_json();
  return true;
}

void ScreenMirror::narrate() {
  // The rules below speak on the step from a to b and not on a state, so a fact that stays true is
  // said once.
  const ScreenView& a = last_;
  const ScreenView& b = now_;
  auto say = [this](std::string s) { said_.push_back(std::move(s)); };
  // A change of screen skips the rules for play, so answers already on a board as it opens are not
  // announced as new.
  if (b.screen != a.screen) {
    // The heading takes the focus and says itself; the message screen's texts are what it is for.
    if (b.screen == ViewScreen::Message)
      for (const std::string& t : b.texts) say(spoken(t));
  } else if (b.screen == ViewScreen::Play && !b.bonus) {
    // Speech waits for the complete flag; until then changes in the question's text stay silent,
    // though write_json writes them out.
    if (b.question_complete && !a.question_complete && !b.question.empty())
      say("Pertanyaan: " + spoken(b.question));
    for (int r = 1; r <= 4; ++r) {
      const ViewRow& was = a.rows[static_cast<size_t>(r - 1)];
      const ViewRow& is = b.rows[static_cast<size_t>(r - 1)];
      // A row that turns Revealed was given away and not guessed, so it earns no praise here.
      if (is.shows == RowShows::Found && was.shows != RowShows::Found)
        say("Benar! Jawaban nomor " + std::to_string(r) + ": " + is.text + ".");
    }
    // A rise alone counts, so a fall back to a lower value says nothing.
    if (b.last_miss > a.last_miss) say("Salah, tidak ada di papan.");
    bool hints = false, hinted = false, revealed = false, was_revealed = false;
    for (size_t r = 0; r < 4; ++r) {
      hints = hints || b.rows[r].shows == RowShows::Hint;
      hinted = hinted || a.rows[r].shows == RowShows::Hint;
      revealed = revealed || b.rows[r].shows == RowShows::Revealed;
      was_revealed = was_revealed || a.rows[r].shows == RowShows::Revealed;
    }
    // All hints go into one sentence when the first of them appears. While any row was a hint
    // before, nothing is repeated.
    if (hints && !hinted) {
      std::string s = "Petunjuk muncul.";
      for (int r = 1; r <= 4; ++r)
        if (b.rows[static_cast<size_t>(r - 1)].shows == RowShows::Hint)
          s += " Nomor " + std::to_string(r) + ": " + spoken_mask(b.rows[static_cast<size_t>(r - 1)].text) + ".";
      say(s);
    }
    if (revealed && !was_revealed) {
      std::string s = "Papan dibuka.";
      // Rows found earlier are read along with those just opened, so the listener hears the whole
      // board.
      for (int r = 1; r <= 4; ++r)
        if (row_has_answer(b.rows[static_cast<size_t>(r - 1)]))
          s += " " + std::to_string(r) + ": " + b.rows[static_cast<size_t>(r - 1)].text + ".";
      say(s + " Tekan Lanjut ke level berikutnya.");
    }
    if (b.clock != a.clock) {
      // The clock is compared as text. A change in its format, or a jump over one of these values,
      // would silence the warning.
      if (b.clock == "5:00") say("Sisa waktu 5 menit.");
      if (b.clock == "1:00") say("Sisa waktu 1 menit.");
      if (b.clock == "0:10") say("Sisa waktu 10 detik.");
    }
    if (b.time_up && !a.time_up) say("Waktu habis!");
    if (b.solved && !a.solved) say("Hebat! Semua jawaban ditemukan.");
  } else if (b.screen == ViewScreen::Play) {
    // A countdown of 3, 2, 1 is said number by number; 0 is silent.
    if (b.countdown > 0 && b.countdown != a.countdown) say(std::to_string(b.countdown));
    // The number is compared as well as the text, so a new question with the same wording is still
    // read.
    if (b.open_question > 0 && (b.open_question != a.open_question || b.question != a.question))
      say(spoken(b.question));
    // The bonus clock holds bare seconds, unlike the "0:10" of a normal board.
    if (b.clock == "10" && a.clock != "10") say("Sisa 10 detik.");
    if (b.tally_waits && !a.tally_waits) say("Waktu menjawab selesai. Tekan Lihat skor.");
    for (int r = 1; r <= 4; ++r) {
      const ViewRow& is = b.rows[static_cast<size_t>(r - 1)];
      if (is.points_shown && !a.rows[static_cast<size_t>(r - 1)].points_shown)
        say("Nomor " + std::to_string(r) + ": " + std::to_string(is.points) + " poin.");
    }
    if (b.total_shown && !a.total_shown) say("Jumlah skor " + std::to_string(b.total) + ".");
    if (b.passed && !a.passed) say("Lulus!");
    if (b.failed && !a.failed) say("Belum lulus: kurang dari 100 poin.");
  }
  // Outside the chain above, so a box or an ad is announced on any screen, after that screen's own
  // news. A box whose text changes while open is read again.
  if (b.message_open && (!a.message_open || b.message != a.message)) say(spoken(b.message));
  // The three is fixed in the sentence and matches the default of HouseAds::close_after_s; change
  // them together.
  if (b.interstitial_open && !a.interstitial_open) say("Iklan tampil. Bisa ditutup setelah hitungan tiga.");
}

namespace {

void quoted(std::string& o, std::string_view s) {
  o += '"';
  for (char c : s) {
    switch (c) {
      case '"': o += "\\\""; break;
      case '\\': o += "\\\\"; break;
      case '\n': o += "\\n"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          o += buf;
        } else {
          o += c;
        }
    }
  }
  o += '"';
}

void number(std::string& o, double v) {
  char buf[32];
  // Whole values come out without a decimal point, as in 120. v must be finite, since JSON has no
  // word for the others.
  std::snprintf(buf, sizeof buf, "%.10g", v);
  o += buf;
}

const char* screen_word(ViewScreen s) {
  switch (s) {
    case ViewScreen::Title: return "title";
    case ViewScreen::LevelMap: return "map";
    case ViewScreen::Play: return "play";
    case ViewScreen::Message: return "message";
    case ViewScreen::Menu: return "menu";
    case ViewScreen::None: break;
  }
  return "";
}

// A key stays the same while the label changes with the game: the help button is "help" in both
// its stages. The group number keeps the group buttons apart.
std::string control_key(const ViewControl& c) {
  switch (c.kind) {
    case ControlKind::Play: return "play";
    case ControlKind::Rate: return "rate";
    case ControlKind::Like: return "like";
    case ControlKind::Share: return "share";
    case ControlKind::Continue: return "continue";
    case ControlKind::Group: return "group" + std::to_string(c.group);
    case ControlKind::LevelMap: return "map";
    case ControlKind::Submit: return "submit";
    case ControlKind::Help: return "help";
    case ControlKind::Start: return "start";
    case ControlKind::Pass: return "pass";
    case ControlKind::Fail: return "fail";
  }
  return "";
}

// The items of a screen, written one after another.
class Items {
 public:
  // open starts an object and leaves it unclosed; the caller adds its own fields and then the
  // brace. One Items must write the whole array, because it alone knows whether a comma is due.
  explicit Items(std::string& o) : o_(o) {}
  void text(std::string_view key, std::string_view role, std::string_view text) {
    open(key, role, text);
    o_ += '}';
  }
  void labelled(std::string_view key, std::string_view role, std::string_view label, std::string_view text) {
    open(key, role, text);
    o_ += ",\"label\":";
    quoted(o_, label);
    o_ += '}';
  }
  void list(std::string_view key, std::string_view label, const ScreenView& v) {
    open(key, "list", "");
    o_ += ",\"label\":";
    quoted(o_, label);
    o_ += ",\"lines\":[";
    // Four lines are written whatever the rows show, an absent one as an empty string, so a line's
    // place gives its row number.
    for (int r = 1; r <= 4; ++r) {
      if (r > 1) o_ += ',';
      quoted(o_, row_words(r, v.rows[static_cast<size_t>(r - 1)], v.bonus));
    }
    o_ += "]}";
  }
  void input(std::string_view label, const ScreenView& v) {
    open("line", "input", v.answer_line);
    o_ += ",\"label\":";
    quoted(o_, label);
    box(v.answer_field);
    o_ += '}';
  }
  void button(const ViewControl& c, const ScreenView& v) {
    open(control_key(c), "button", control_label(c, v));
    box(c.box);
    o_ += ",\"tap\":[";
    number(o_, c.tap_x);
    o_ += ',';
    number(o_, c.tap_y);
    o_ += "]}";
  }
  void buttons(const ScreenView& v, std::initializer_list<ControlKind> kinds) {
    // The buttons follow the order of v.controls and not of kinds; a kind that is not on the
    // screen adds nothing.
    for (const ViewControl& c : v.controls)
      for (ControlKind k : kinds)
        if (c.kind == k) button(c, v);
  }

 private:
  void open(std::string_view key, std::string_view role, std::string_view text) {
    if (!first_) o_ += ',';
    first_ = false;
    o_ += "{\"key\":";
    quoted(o_, key);
    o_ += ",\"role\":";
    quoted(o_, role);
    o_ += ",\"text\":";
    quoted(o_, text);
  }
  void box(const ViewBox& b) {
    o_ += ",\"box\":[";
    number(o_, b.x);
    o_ += ',';
    number(o_, b.y);
    o_ += ',';
    number(o_, b.w);
    o_ += ',';
    number(o_, b.h);
    o_ += ']';
  }
  std::string& o_;
  bool first_ = true;
};

}  // namespace

void ScreenMirror::write_json() {
  const ScreenView& v = now_;
  std::string& o = json_;
  o.clear();
  o += "{\"screen\":";
  quoted(o, screen_word(v.screen));
  o += ",\"said\":[";
  for (size_t i = 0; i < said_.size(); ++i) {
    if (i) o += ',';
    quoted(o, said_[i]);
  }
  o += "],\"items\":[";
  Items items(o);
  if (v.screen != ViewScreen::None) items.text("heading", "heading", heading_);
  const char* line_label = "Jawaban, paling banyak 40 huruf";
  switch (v.screen) {
    case ViewScreen::None: break;
    case ViewScreen::Title:
    case ViewScreen::LevelMap:
    case ViewScreen::Menu:
      for (const ViewControl& c : v.controls) items.button(c, v);
      break;
    case ViewScreen::Message:
      // The keys count from 1: text1, text2 and so on.
      for (size_t i = 0; i < v.texts.size(); ++i) items.text("text" + std::to_string(i + 1), "text", spoken(v.texts[i]));
      items.buttons(v, {ControlKind::Continue});
      break;
    case ViewScreen::Play:
      if (!v.bonus) {
        items.labelled("clock", "timer", "Sisa waktu", v.clock);
        items.text("question", "question", spoken(v.question));
        items.list("rows", "Papan jawaban", v);
        items.input(line_label, v);
        items.buttons(v, {ControlKind::Submit, ControlKind::Help});
      } else {
        // An item with nothing to show is still written with empty text, so the bonus round keeps
        // the same keys throughout.
        items.text("countdown", "text", v.countdown > 0 ? "Mulai dalam " + std::to_string(v.countdown) : "");
        // The unit is added only to a clock with text, or an empty one would read as a bare
        // "detik".
        items.labelled("clock", "timer", "Sisa waktu", v.clock.empty() ? "" : v.clock + " detik");
        items.text("question", "question", spoken(v.question));
        items.list("rows", "Jawaban bonus", v);
        items.text("total", "text", v.total_shown ? "Jumlah skor " + std::to_string(v.total) : "");
        // These stand before the answer line and Submit after it, so the buttons are written in
        // two calls.
        items.buttons(v, {ControlKind::Start, ControlKind::Pass, ControlKind::Fail});
        items.input(line_label, v);
        items.buttons(v, {ControlKind::Submit});
      }
      break;
  }
  o += "]}";
}

}  // namespace tanyora::frontend
