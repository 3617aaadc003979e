#include "content/expand/spelling.h"

#include <algorithm>
#include <map>
#include <set>

namespace tanyora::content::expand {

bool is_vowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

bool regional(Voice v) { return v == Voice::Minang || v == Voice::Betawi; }

// Minang sounds stand with Minang ones; Jakarta speech drops H and says E as the rest of the
// country's speech does; letters go with anything.
bool voices_mix(Voice a, Voice b) {
  if (a == b || a == Voice::Letters || b == Voice::Letters) return true;
  return (a == Voice::Spoken && b == Voice::Betawi) || (a == Voice::Betawi && b == Voice::Spoken);
}

namespace {

using Words = std::vector<std::string>;

bool consonant(char c) { return c >= 'A' && c <= 'Z' && !is_vowel(c); }

int vowels(std::string_view w) { return static_cast<int>(std::count_if(w.begin(), w.end(), is_vowel)); }

bool ends_with(std::string_view w, std::string_view end) {
  return w.size() >= end.size() && w.substr(w.size() - end.size()) == end;
}

std::string replaced(const std::string& w, std::size_t at, std::size_t len, std::string_view by) {
  return w.substr(0, at) + std::string(by) + w.substr(at + len);
}

// Every site where `from` stands and `fits(word, at)` holds, replaced by `to`.
template <typename Fits>
Words each(const std::string& w, std::string_view from, std::string_view to, Fits fits) {
  Words out;
  for (std::size_t at = w.find(from); at != std::string::npos; at = w.find(from, at + 1))
    if (fits(w, at)) out.push_back(replaced(w, at, from.size(), to));
  return out;
}

Words anywhere(const std::string& w, std::string_view from, std::string_view to) {
  return each(w, from, to, [](const std::string&, std::size_t) { return true; });
}

// The word's end replaced, where it ends so and holds `min_vowels` vowels or more.
Words ending(const std::string& w, std::string_view end, std::string_view by, int min_vowels = 2) {
  if (!ends_with(w, end) || vowels(w) < min_vowels) return {};
  return {replaced(w, w.size() - end.size(), end.size(), by)};
}

// The vowel of the last syllable when that syllable is closed (KUCING: the I), or npos.
std::size_t closed_last_vowel(const std::string& w) {
  std::size_t i = w.size();
  while (i > 0 && consonant(w[i - 1])) --i;
  if (i == w.size() || i == 0) return std::string::npos;  // open, or no vowel at all
  return i - 1;
}

// The last vowel of a closed last syllable, when it is `v` after a consonant in a word of two
// syllables or more, replaced by `by`.
Words closed_last(const std::string& w, char v, char by, std::string_view codas = "") {
  std::size_t at = closed_last_vowel(w);
  if (at == std::string::npos || at == 0 || w[at] != v || !consonant(w[at - 1]) || vowels(w) < 2) return {};
  if (!codas.empty() && (at + 2 != w.size() || codas.find(w[at + 1]) == std::string_view::npos)) return {};
  std::string out = w;
  out[at] = by;
  return {out};
}

// --- the rules, one a line -----------------------------------------------------------------

Words h_dropped_first(const std::string& w) {
  return w.size() >= 3 && w[0] == 'H' && is_vowel(w[1]) ? Words{w.substr(1)} : Words{};
}
Words h_dropped_inside(const std::string& w) {
  return each(w, "H", "", [](const std::string& s, std::size_t at) {
    return at > 0 && at + 1 < s.size() && is_vowel(s[at - 1]) && is_vowel(s[at + 1]) && s[at - 1] != s[at + 1];
  });
}
Words h_dropped_last(const std::string& w) {
  return w.size() >= 3 && w.back() == 'H' && is_vowel(w[w.size() - 2]) ? Words{w.substr(0, w.size() - 1)} : Words{};
}
Words a_as_e_last(const std::string& w) { return closed_last(w, 'A', 'E', "MTRSL"); }
Words u_as_o_last(const std::string& w) { return closed_last(w, 'U', 'O'); }
Words i_as_e_last(const std::string& w) { return closed_last(w, 'I', 'E'); }
Words ai_as_e(const std::string& w) { return w.size() >= 4 ? ending(w, "AI", "E") : Words{}; }
Words au_as_o(const std::string& w) { return w.size() >= 4 ? ending(w, "AU", "O") : Words{}; }
Words kan_as_in(const std::string& w) {
  if (w.size() < 6 || !ends_with(w, "KAN")) return {};
  std::string stem = w.substr(0, w.size() - 3);
  // MASUKKAN: the stem's own K stays, the suffix's goes.
  return {stem + "IN"};
}
Words me_as_spoken(const std::string& w) {
  if (w.size() < 6 || w.rfind("ME", 0) != 0) return {};
  Words out;
  auto after = [&](std::size_t n) { return w.substr(n); };
  if (w.rfind("MENG", 0) == 0 && is_vowel(w[4])) out.push_back("NG" + after(4));  // MENGOBROL: NGOBROL
  if (w.rfind("MENY", 0) == 0) out.push_back("NY" + after(4));                      // MENYANYI: NYANYI
  if (w.rfind("MEN", 0) == 0 && is_vowel(w[3])) out.push_back("N" + after(3));      // MENONTON: NONTON
  if (w.rfind("MEM", 0) == 0 && is_vowel(w[3])) out.push_back("M" + after(3));      // MEMASAK: MASAK
  for (std::string_view p : {"MEMB", "MENC", "MEND", "MENJ", "MENGG", "MENGH"})     // MENCUCI: CUCI
    if (w.rfind(p, 0) == 0) out.push_back(after(p.size() - 1));
  if (std::string_view("RWY").find(w[2]) != std::string_view::npos && is_vowel(w[3]))
    out.push_back(after(2));  // MEREBUS: REBUS
  return out;
}
Words spoken_as_me(const std::string& w) {
  if (w.size() < 5) return {};
  if (w.rfind("NG", 0) == 0 && is_vowel(w[2])) return {"ME" + w};  // NGOBROL: MENGOBROL
  if (w.rfind("NY", 0) == 0 && is_vowel(w[2])) return {"ME" + w};  // NYANYI: MENYANYI
  return {};
}
Words ber_as_be(const std::string& w) {
  return w.size() >= 6 && w.rfind("BER", 0) == 0 && consonant(w[3]) ? Words{"BE" + w.substr(3)} : Words{};
}
Words e_dropped(const std::string& w) {
  Words out = each(w, "E", "", [](const std::string& s, std::size_t at) {
    // KERETA: KRETA, BATERAI: BATRAI; only in the first two syllables, where speech drops it.
    if (at == 0 || at + 2 >= s.size() || !consonant(s[at - 1]) || vowels(s.substr(0, at)) > 1) return false;
    return (s[at + 1] == 'R' || s[at + 1] == 'L') && is_vowel(s[at + 2]);
  });
  // SEPEDA: SPEDA, SEKOLAH: SKOLAH.
  if (w.size() >= 5 && w[0] == 'S' && w[1] == 'E' && std::string_view("PTKMNL").find(w[2]) != std::string_view::npos &&
      is_vowel(w[3]))
    out.push_back("S" + w.substr(2));
  return out;
}
Words doubled_as_single(const std::string& w) {
  Words out;
  for (std::size_t i = 1; i < w.size(); ++i)
    if (w[i] == w[i - 1]) out.push_back(replaced(w, i, 1, ""));
  return out;
}
Words dh_as_d(const std::string& w) { return anywhere(w, "DH", "D"); }
Words dz_as_z(const std::string& w) { return anywhere(w, "DZ", "Z"); }
Words sy_as_s(const std::string& w) { return anywhere(w, "SY", "S"); }
Words kh_as_k(const std::string& w) { return anywhere(w, "KH", "K"); }
Words kh_as_h(const std::string& w) { return anywhere(w, "KH", "H"); }
Words th_as_t(const std::string& w) { return anywhere(w, "TH", "T"); }
Words gh_as_g(const std::string& w) { return anywhere(w, "GH", "G"); }
Words sh_as_s(const std::string& w) { return anywhere(w, "SH", "S"); }
Words ph_as_f(const std::string& w) { return anywhere(w, "PH", "F"); }
Words q_as_k(const std::string& w) { return anywhere(w, "Q", "K"); }
Words f_as_p(const std::string& w) { return anywhere(w, "F", "P"); }
Words v_as_f(const std::string& w) { return anywhere(w, "V", "F"); }
Words v_as_p(const std::string& w) { return anywhere(w, "V", "P"); }
Words z_as_j(const std::string& w) { return anywhere(w, "Z", "J"); }
Words oe_as_u(const std::string& w) { return anywhere(w, "OE", "U"); }
Words dj_as_j(const std::string& w) { return anywhere(w, "DJ", "J"); }
Words tj_as_c(const std::string& w) { return anywhere(w, "TJ", "C"); }
Words x_as_ks(const std::string& w) { return anywhere(w, "X", "KS"); }
Words ck_as_k(const std::string& w) { return anywhere(w, "CK", "K"); }
// Betawi: the open last syllable's A (APA: APE, SAMA: SAME).
Words a_as_e_open(const std::string& w) {
  return w.size() >= 3 && w.back() == 'A' && consonant(w[w.size() - 2]) && vowels(w) >= 2
             ? Words{w.substr(0, w.size() - 1) + "E"}
             : Words{};
}
// Minang endings.
Words ing_as_iang(const std::string& w) { return ending(w, "ING", "IANG"); }
Words ung_as_uang(const std::string& w) { return ending(w, "UNG", "UANG"); }
Words ur_as_ua(const std::string& w) { return ending(w, "UR", "UA"); }
Words ir_as_ia(const std::string& w) { return ending(w, "IR", "IA", 1); }
Words at_as_ek(const std::string& w) { return ending(w, "AT", "EK"); }
Words ut_as_uik(const std::string& w) { return ending(w, "UT", "UIK"); }
Words it_as_ik(const std::string& w) { return ending(w, "IT", "IK"); }
Words as_as_eh(const std::string& w) { return ending(w, "AS", "EH"); }
Words us_as_uih(const std::string& w) { return ending(w, "US", "UIH"); }
Words is_as_ih(const std::string& w) { return ending(w, "IS", "IH"); }
Words ar_as_a(const std::string& w) { return ending(w, "AR", "A"); }
Words uh_as_uah(const std::string& w) { return ending(w, "UH", "UAH"); }
Words ih_as_iah(const std::string& w) { return ending(w, "IH", "IAH"); }
Words ik_as_iak(const std::string& w) { return ending(w, "IK", "IAK"); }
Words uk_as_uak(const std::string& w) { return ending(w, "UK", "UAK"); }
Words a_as_o_open(const std::string& w) {
  return w.size() >= 3 && w.back() == 'A' && consonant(w[w.size() - 2]) && vowels(w) >= 2
             ? Words{w.substr(0, w.size() - 1) + "O"}
             : Words{};
}
// Minang and Banjar: the inner syllables' E as A (KELAPA: KALAPA, TELUR: TALUR).
Words e_as_a_inner(const std::string& w) {
  if (vowels(w) < 3) return {};  // TELUR is TALUA whole, never TALUR
  std::size_t last = closed_last_vowel(w);
  if (last == std::string::npos) last = w.size() - 1;
  return each(w, "E", "A", [last](const std::string& s, std::size_t at) {
    return at < last && at > 0 && consonant(s[at - 1]) && at + 1 < s.size() && consonant(s[at + 1]);
  });
}
Words ber_as_ba(const std::string& w) {
  return w.size() >= 6 && w.rfind("BER", 0) == 0 && consonant(w[3]) ? Words{"BA" + w.substr(3)} : Words{};
}
// A thumb that misses one vowel inside a word (BURUNG: BRUNG, BURNG).
Words vowel_dropped(const std::string& w) {
  Words out;
  if (w.size() < 4 || vowels(w) < 2) return out;
  for (std::size_t i = 1; i + 1 < w.size(); ++i)
    if (is_vowel(w[i])) out.push_back(replaced(w, i, 1, ""));
  return out;
}

// A thumb that misses a consonant standing beside another inside a word (KANGKUNG: KANGKUG).
Words consonant_dropped(const std::string& w) {
  Words out;
  if (w.size() < 5) return out;
  for (std::size_t i = 1; i + 1 < w.size(); ++i)
    if (consonant(w[i]) && (consonant(w[i - 1]) || consonant(w[i + 1]))) out.push_back(replaced(w, i, 1, ""));
  return out;
}
// A thumb that lifts before the last letter (UDUK: UDU, NYANYI: NYANY), or presses it twice
// (TAHU: TAHUU, GIGI: GIGII).
Words last_dropped(const std::string& w) {
  return w.size() >= 4 && vowels(w) >= 2 ? Words{w.substr(0, w.size() - 1)} : Words{};
}
Words last_doubled(const std::string& w) { return w.size() >= 3 ? Words{w + w.back()} : Words{}; }

// A thumb that lands on the key beside the one it meant, on the same row of the keyboard
// (ANJING: ANJIMG, ANGKOT: ANGKOY); never the first letter, in words of four letters or more.
Words key_beside(const std::string& w) {
  static const std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  Words out;
  if (w.size() < 4) return out;
  for (std::size_t i = 1; i < w.size(); ++i)
    for (std::string_view row : rows) {
      std::size_t at = row.find(w[i]);
      if (at == std::string_view::npos) continue;
      if (at > 0) out.push_back(replaced(w, i, 1, row.substr(at - 1, 1)));
      if (at + 1 < row.size()) out.push_back(replaced(w, i, 1, row.substr(at + 1, 1)));
    }
  return out;
}

}  // namespace

const std::vector<Rule>& spelling_rules() {
  static const std::vector<Rule> rules = {
      {"h-dropped-first", Voice::Spoken, h_dropped_first},    // HITAM ITAM, HUJAN UJAN
      {"h-dropped-inside", Voice::Spoken, h_dropped_inside},  // TAHU TAU, LIHAT LIAT
      {"h-dropped-last", Voice::Spoken, h_dropped_last},      // TEH TE, RUMAH RUMA
      {"a-as-e-last", Voice::Spoken, a_as_e_last},            // MALAM MALEM, CEPAT CEPET, TIKAR TIKER
      {"u-as-o-last", Voice::Spoken, u_as_o_last},            // TELUR TELOR, KANGKUNG KANGKONG
      {"i-as-e-last", Voice::Spoken, i_as_e_last},            // KUCING KUCENG, SENIN SENEN
      {"ai-as-e", Voice::Spoken, ai_as_e},                    // PAKAI PAKE, SAMPAI SAMPE
      {"au-as-o", Voice::Spoken, au_as_o},                    // KALAU KALO, HIJAU HIJO
      {"kan-as-in", Voice::Spoken, kan_as_in},                // BERSIHKAN BERSIHIN, MASUKKAN MASUKIN
      {"me-as-spoken", Voice::Spoken, me_as_spoken},          // MENGOBROL NGOBROL, MENCUCI CUCI
      {"spoken-as-me", Voice::Spoken, spoken_as_me},          // NGOBROL MENGOBROL, NYANYI MENYANYI
      {"ber-as-be", Voice::Spoken, ber_as_be},                // BERBUKA BEBUKA, BERGADANG BEGADANG
      {"e-dropped", Voice::Spoken, e_dropped},                // KERETA KRETA, BERAS BRAS, SEPEDA SPEDA
      {"doubled-as-single", Voice::Letters, doubled_as_single},  // CAPPUCCINO CAPUCCINO, SUNNAH SUNAH
      {"dh-as-d", Voice::Letters, dh_as_d},                      // RAMADHAN RAMADAN
      {"dz-as-z", Voice::Letters, dz_as_z},                      // ADZAN AZAN
      {"sy-as-s", Voice::Letters, sy_as_s},                      // SYUKUR SUKUR
      {"kh-as-k", Voice::Letters, kh_as_k},                      // AKHIR AKIR
      {"kh-as-h", Voice::Letters, kh_as_h},                      // AKHIR AHIR
      {"th-as-t", Voice::Letters, th_as_t},                      // GETHUK GETUK
      {"gh-as-g", Voice::Letters, gh_as_g},                      // MAGHRIB MAGRIB
      {"sh-as-s", Voice::Letters, sh_as_s},                      // SHOLAT SOLAT
      {"ph-as-f", Voice::Letters, ph_as_f},                      // PHOTO FOTO
      {"q-as-k", Voice::Letters, q_as_k},                        // QURAN KURAN
      {"f-as-p", Voice::Letters, f_as_p},                        // FOTO POTO
      {"v-as-f", Voice::Letters, v_as_f},                        // VOLI FOLI
      {"v-as-p", Voice::Letters, v_as_p},                        // VOLI POLI
      {"z-as-j", Voice::Letters, z_as_j},                        // ZAMAN JAMAN, IZIN IJIN
      {"oe-as-u", Voice::Letters, oe_as_u},                      // SOEKARNO SUKARNO
      {"dj-as-j", Voice::Letters, dj_as_j},                      // DJAMU JAMU
      {"tj-as-c", Voice::Letters, tj_as_c},                      // TJABE CABE
      {"x-as-ks", Voice::Letters, x_as_ks},                      // TAXI TAKSI
      {"ck-as-k", Voice::Letters, ck_as_k},                      // SNACK SNAK
      {"a-as-e-open", Voice::Betawi, a_as_e_open, false, true},  // APA APE, SAMA SAME
      {"e-as-a-inner", Voice::Minang, e_as_a_inner},             // KELAPA KALAPA, KETUPAT KATUPAT
      {"ber-as-ba", Voice::Minang, ber_as_ba},                   // BERDOA BADOA, BERSAMA BASAMA
      {"ing-as-iang", Voice::Minang, ing_as_iang},               // KUCING KUCIANG, GUNTING GUNTIANG
      {"ung-as-uang", Voice::Minang, ung_as_uang},               // BURUNG BURUANG
      {"ur-as-ua", Voice::Minang, ur_as_ua},                     // TIDUR TIDUA, TELUR TELUA
      {"ir-as-ia", Voice::Minang, ir_as_ia},                     // AIR AIA
      {"at-as-ek", Voice::Minang, at_as_ek},                     // KETUPAT KETUPEK
      {"ut-as-uik", Voice::Minang, ut_as_uik},                   // RAMBUT RAMBUIK
      {"it-as-ik", Voice::Minang, it_as_ik},                     // SAKIT SAKIK
      {"as-as-eh", Voice::Minang, as_as_eh},                     // PANAS PANEH
      {"us-as-uih", Voice::Minang, us_as_uih},                   // BAGUS BAGUIH
      {"is-as-ih", Voice::Minang, is_as_ih},                     // MANIS MANIH
      {"ar-as-a", Voice::Minang, ar_as_a},                       // PASAR PASA, LAPAR LAPA
      {"uh-as-uah", Voice::Minang, uh_as_uah},                   // JATUH JATUAH
      {"ih-as-iah", Voice::Minang, ih_as_iah},                   // PUTIH PUTIAH
      {"ik-as-iak", Voice::Minang, ik_as_iak},                   // ADIK ADIAK
      {"uk-as-uak", Voice::Minang, uk_as_uak},                   // MASUK MASUAK
      {"a-as-o-open", Voice::Minang, a_as_o_open, false, true},  // BACA BACO, BUKA BUKO
      {"vowel-dropped", Voice::Slip, vowel_dropped},             // BURUNG BRUNG, NASI NSI
      {"key-beside", Voice::Slip, key_beside},                   // ANJING ANJIMG, GARPU GARPI
      {"consonant-dropped", Voice::Slip, consonant_dropped},     // KANGKUNG KANGKUG
      {"last-dropped", Voice::Slip, last_dropped},               // UDUK UDU, NYANYI NYANY
      {"last-doubled", Voice::Slip, last_doubled},               // TAHU TAHUU, GIGI GIGII
  };
  return rules;
}

const Rule* find_rule(std::string_view name) {
  for (const Rule& r : spelling_rules())
    if (name == r.name) return &r;
  return nullptr;
}

std::vector<Respelling> respellings(const std::string& word) {
  std::map<std::string, Respelling> found;
  if (vowels(word) == 0) return {};
  auto keep = [&](const std::string& w, const std::string& how, Voice voice, bool slip, bool phrase_only = false) {
    if (w.empty() || w == word) return;
    auto it = found.find(w);
    // The shortest way of making a word names it; a speaking rule beats a slip.
    if (it == found.end() || (it->second.slip && !slip) ||
        (it->second.slip == slip && how.size() < it->second.how.size()))
      found[w] = Respelling{w, how, voice, slip, phrase_only};
  };
  auto region = [](Voice a, Voice b) { return regional(a) ? a : regional(b) ? b : Voice::Spoken; };
  for (const Rule& r : spelling_rules()) {
    if (r.voice_only) continue;
    if (r.voice == Voice::Slip) {
      for (const std::string& w : r.apply(word)) keep(w, r.name, Voice::Slip, true, r.phrase_only);
      continue;
    }
    for (const std::string& w1 : r.apply(word)) {
      keep(w1, r.name, region(r.voice, r.voice), false);
      for (const Rule& r2 : spelling_rules()) {
        // The same rule again is fine (CAPPUCCINO, CAPUCINO); two regions' sounds in a word are not.
        if (r2.voice == Voice::Slip || r2.voice_only || !voices_mix(r.voice, r2.voice)) continue;
        for (const std::string& w2 : r2.apply(w1))
          keep(w2, std::string(r.name) + "+" + r2.name, region(r.voice, r2.voice), false);
      }
    }
  }
  std::vector<Respelling> out;
  out.reserve(found.size());
  for (auto& [w, r] : found) out.push_back(std::move(r));
  return out;
}

std::string in_voice(const std::string& word, Voice voice) {
  std::string w = word;
  bool end_changed = false;
  // Twice through: a sound one rule makes lets another fit (TELUR, TELUA, TALUA).
  for (int pass = 0; pass < 2; ++pass)
  for (const Rule& r : spelling_rules()) {
    if (r.voice != voice) continue;
    for (int guard = 0; guard < 8; ++guard) {
      Words next = r.apply(w);
      if (next.empty() || next[0] == w || vowels(next[0]) == 0) break;
      // One ending per word: HABIS is ABIH in Minang, never ABIAH.
      bool changes_end = next[0].size() < 2 || w.size() < 2 || next[0].substr(next[0].size() - 2) != w.substr(w.size() - 2);
      if (changes_end && end_changed) break;
      end_changed = end_changed || changes_end;
      w = next[0];
    }
  }
  return w;
}

std::vector<std::string> split_words(const std::string& form) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at <= form.size();) {
    std::size_t sp = form.find(' ', at);
    if (sp == std::string::npos) sp = form.size();
    words.push_back(form.substr(at, sp - at));
    at = sp + 1;
  }
  return words;
}

std::vector<std::string> joined_and_split(const std::string& form) {
  std::vector<std::string> out;
  std::vector<std::string> words = split_words(form);
  // KUPU KUPU: KUPUKUPU; SEMBUNYI SEMBUNYIAN: SEMBUNYISEMBUNYIAN.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i + 1].rfind(words[i], 0) != 0) continue;
    std::string joined;
    for (std::size_t j = 0; j < words.size(); ++j) {
      joined += words[j];
      if (j != i && j + 1 < words.size()) joined += ' ';
    }
    out.push_back(joined);
  }
  // KUPUKUPU: KUPU KUPU.
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.size() < 4 || w.size() % 2 != 0 || w.substr(0, w.size() / 2) != w.substr(w.size() / 2)) continue;
    std::string split;
    for (std::size_t j = 0; j < words.size(); ++j) {
      if (j) split += ' ';
      split += j == i ? w.substr(0, w.size() / 2) + " " + w.substr(w.size() / 2) : words[j];
    }
    out.push_back(split);
  }
  // ES TEH: ESTEH, SEPAK BOLA: SEPAKBOLA; a short phrase a thumb runs together.
  if (words.size() == 2 && words[0] != words[1] && words[0].size() + words[1].size() <= 10)
    out.push_back(words[0] + words[1]);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace tanyora::content::expand
