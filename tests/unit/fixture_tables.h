#pragma once
// Small content tables for the round and bonus tests: each level in them is there for a case.
#include <string>

#include "content/content.h"

namespace tanyora::testing {

// Level 3 is ordinary (help not gated), 7 is gated, 44 has an off-centre row, 61 has no progress
// label, 86 has the closing text and no rows, 6 is gated and has a question but no hint entry.
inline content::Tables round_tables() {
  content::Tables t;
  t.questions = content::parse_questions(R"([
    {"level": 3, "question": "Sarapan?", "rows": [
      {"text": "NASI UDUK", "variants": ["NASI UDUK", "NASUK"]},
      {"text": "ROTI", "variants": ["ROTI", "ROTI TAWAR"]},
      {"text": "BUBUR AYAM", "variants": ["BUBUR AYAM", "BUBUR"]},
      {"text": "LONTONG", "variants": ["LONTONG"]}]},
    {"level": 4, "question": "Minuman pagi?", "rows": [
      {"text": "KOPI", "variants": ["KOPI"]}, {"text": "TEH", "variants": ["TEH"]},
      {"text": "SUSU", "variants": ["SUSU"]}, {"text": "AIR PUTIH", "variants": ["AIR PUTIH", "AIR"]}]},
    {"level": 6, "question": "Warna?", "rows": [
      {"text": "MERAH", "variants": ["MERAH"]}, {"text": "BIRU", "variants": ["BIRU"]},
      {"text": "HIJAU", "variants": ["HIJAU"]}, {"text": "PUTIH", "variants": ["PUTIH"]}]},
    {"level": 7, "question": "Buah?", "rows": [
      {"text": "APEL", "variants": ["APEL"]}, {"text": "JERUK", "variants": ["JERUK"]},
      {"text": "MANGGA", "variants": ["MANGGA"]}, {"text": "PISANG", "variants": ["PISANG"]}]},
    {"level": 44, "question": "Hewan?", "rows": [
      {"text": "KUCING", "variants": ["KUCING"]}, {"text": "ANJING", "variants": ["ANJING"]},
      {"text": "AYAM", "variants": ["AYAM"]},
      {"text": "IKAN", "variants": ["IKAN"], "centre_divisor": 1.4}]},
    {"level": 61, "question": "Alat tulis?", "rows": [
      {"text": "PENSIL", "variants": ["PENSIL"]}, {"text": "PULPEN", "variants": ["PULPEN"]},
      {"text": "PENGHAPUS", "variants": ["PENGHAPUS"]}, {"text": "BUKU", "variants": ["BUKU"]}]},
    {"level": 86, "question": "Tamat#SELAMAT", "rows": []}
  ])");
  t.hints = content::parse_hints(R"([
    {"level": 3, "rows": [{"mask": "N _ _ I  U _ _ K"}, {"mask": "R _ _ I"},
      {"mask": "B _ _ _ R  A _ _ M"}, {"mask": "L _ _ _ _ N G", "centre_divisor": 1.4}]},
    {"level": 7, "rows": [{"mask": "A _ _ L"}, {"mask": "J _ _ _ K"}, {"mask": "M _ _ _ _ A"},
      {"mask": "P _ _ _ _ G"}]}
  ])");
  return t;
}

// Points chosen so that totals of exactly 99, 100 and 114 are easy to type.
inline content::Tables bonus_tables() {
  const char* set = R"([
      {"text": "1. Makanan pokok orang Indonesia?", "tiers": [
          {"points": 40, "variants": ["NASI", "NASI PUTIH"]},
          {"points": 20, "variants": ["ROTI", "NASI UDUK"]}]},
      {"text": "2. Olahraga paling digemari?", "tiers": [
          {"points": 35, "variants": ["BOLA", "SEPAK BOLA"]},
          {"points": 25, "variants": ["BADMINTON"]}]},
      {"text": "3. Warna bendera kita?", "tiers": [
          {"points": 39, "variants": ["MERAH"]}, {"points": 24, "variants": ["PUTIH"]}]},
      {"text": "4. Hewan peliharaan favorit?", "tiers": [
          {"points": 36, "variants": ["KUCING"]}, {"points": 25, "variants": ["ANJING"]}]}])";
  content::Tables t;
  t.bonus = content::parse_bonus(std::string("[{\"level\": 5, \"questions\": ") + set +
                                 "}, {\"level\": 85, \"questions\": " + set + "}]");
  return t;
}

inline constexpr const char* kQuestion1 = "1. Makanan pokok orang Indonesia?";

}  // namespace tanyora::testing
