#pragma once
// The one record of shared variables through which the game's objects talk. Fields keep the game's
// own names; flags hold 0 or 1. Only skor outlives a run (the progress keeper saves it).
#include <string>

namespace tanyora {

struct GameState {
  // level and progress
  double skor = 0;
  // answer line
  std::string text;
  // ordinary level
  double y1 = 0, y2 = 0, y3 = 0, y4 = 0;  // row found
  double z1 = 0, z2 = 0, z3 = 0, z4 = 0;  // hint shown
  double j1 = 0, j2 = 0, j3 = 0, j4 = 0;  // row box and number on the board
  double a = 0;                           // help stage
  double b = 0;                           // every row revealed
  double soal = 0;                        // question phase / bonus question number
  // clocks
  double time = 0, detik = 0, menit = 0;
  std::string tes;
  double waktu = 0;
  // bonus round
  double zzz = 0, xxx = 0, nomor = 0;
  double n1 = 0, n2 = 0, n3 = 0, n4 = 0, nilai = 0;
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
  f("y1", s.y1); f("y2", s.y2); f("y3", s.y3); f("y4", s.y4);
  f("z1", s.z1); f("z2", s.z2); f("z3", s.z3); f("z4", s.z4);
  f("j1", s.j1); f("j2", s.j2); f("j3", s.j3); f("j4", s.j4);
  f("a", s.a);
  f("b", s.b);
  f("soal", s.soal);
  f("time", s.time); f("detik", s.detik); f("menit", s.menit);
  f("tes", s.tes);
  f("waktu", s.waktu);
  f("zzz", s.zzz); f("xxx", s.xxx); f("nomor", s.nomor);
  f("n1", s.n1); f("n2", s.n2); f("n3", s.n3); f("n4", s.n4);
  f("nilai", s.nilai);
  f("text1", s.text1); f("text2", s.text2); f("text3", s.text3); f("text4", s.text4);
}

}  // namespace tanyora
