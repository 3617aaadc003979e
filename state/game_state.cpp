#include "state/game_state.h"

namespace tanyora {

namespace {
template <class T>
T& pick(int row, T& r1, T& r2, T& r3, T& r4) {
  switch (row) {
    case 1: return r1;
    case 2: return r2;
    case 3: return r3;
    default: return r4;
  }
}
}  // namespace

double& GameState::y(int row) { return pick(row, y1, y2, y3, y4); }
double& GameState::z(int row) { return pick(row, z1, z2, z3, z4); }
double& GameState::j(int row) { return pick(row, j1, j2, j3, j4); }
double& GameState::n(int row) { return pick(row, n1, n2, n3, n4); }
std::string& GameState::answer(int row) { return pick(row, text1, text2, text3, text4); }

}  // namespace tanyora
