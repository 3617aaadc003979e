#pragma once
// The one record of shared variables through which the game's objects talk. Fields keep the game's
// own names; flags hold 0 or 1. Only skor outlives a run (the progress keeper saves it).
#include <string>

namespace tanyora {

struct GameState {
  // --- level and progress ---
  // The level number, from 1; multiples of five are bonus levels, 86 means all levels are done.
  double skor = 0;

  // --- answer line ---
  // The answer being typed: upper-case letters and spaces, held to 40 characters.
  std::string text;

  // --- ordinary level ---
  // Row 1..4 of the board found.
  double y1 = 0, y2 = 0, y3 = 0, y4 = 0;
  // The hint mask of row 1..4 is shown (help stage 1).
  double z1 = 0, z2 = 0, z3 = 0, z4 = 0;
  // The box of row 1..4 is on the board, with its row number.
  double j1 = 0, j2 = 0, j3 = 0, j4 = 0;
  // Help stage: 0 no help used, 1 hints shown, 2 given up (board revealed), 3 leave the level.
  double a = 0;
  // Every row's display text is shown (set by the give-up reveal).
  double b = 0;
  // Ordinary level: 0 until the question is typed out, 1 from then on. Bonus level: the number of
  // the open question, 1..4, and 5 or more once answering is over.
  double soal = 0;

  // --- clocks ---
  // Seconds left: on the round clock (ordinary level), or of the 3-2-1 countdown (bonus level).
  double time = 0;
  // The seconds and the minutes part of time, as the round clock draws them.
  double detik = 0, menit = 0;
  // The pad drawn before the seconds: "0" below ten seconds, otherwise empty.
  std::string tes;
  // Seconds left on the bonus answer clock.
  double waktu = 0;

  // --- bonus round ---
  // The bonus countdown is over and the questions are shown.
  double zzz = 0;
  // Bonus answering is over (fourth answer filed or the clock run out); hides the answer clock.
  double xxx = 0;
  // The level's position in its group of five, drawn as "k/5" on the bonus board.
  double nomor = 0;
  // Points scored by bonus answer 1..4.
  double n1 = 0, n2 = 0, n3 = 0, n4 = 0;
  // The bonus total, n1 + n2 + n3 + n4; 100 or more passes.
  double nilai = 0;
  // Bonus answer 1..4 as typed.
  std::string text1, text2, text3, text4;

  // Row-indexed access for code that walks the four rows (row 1..4).
  double& y(int row);
  double& z(int row);
  double& j(int row);
  double& n(int row);
  std::string& answer(int row);  // text1..text4
};

// Calls f(name, value) for every field, in declaration order (the sim prints them by name).
template <class F>
void for_each_field(GameState& s, F&& f) {
  f("skor", s.skor);
  f("text", s.text);
  f("y1", s.y1);
  f("y2", s.y2);
  f("y3", s.y3);
  f("y4", s.y4);
  f("z1", s.z1);
  f("z2", s.z2);
  f("z3", s.z3);
  f("z4", s.z4);
  f("j1", s.j1);
  f("j2", s.j2);
  f("j3", s.j3);
  f("j4", s.j4);
  f("a", s.a);
  f("b", s.b);
  f("soal", s.soal);
  f("time", s.time);
  f("detik", s.detik);
  f("menit", s.menit);
  f("tes", s.tes);
  f("waktu", s.waktu);
  f("zzz", s.zzz);
  f("xxx", s.xxx);
  f("nomor", s.nomor);
  f("n1", s.n1);
  f("n2", s.n2);
  f("n3", s.n3);
  f("n4", s.n4);
  f("nilai", s.nilai);
  f("text1", s.text1);
  f("text2", s.text2);
  f("text3", s.text3);
  f("text4", s.text4);
}

}  // namespace tanyora
