// The content blob: the one the content build wrote is the one the native builds embed; tables
// go through it and come back the same; a damaged blob is refused with what is wrong, whole, and
// nothing of it is read past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "content/blob.h"
#include "content/compile.h"
#include "content/content.h"

namespace tanyora::content {
namespace {

std::vector<unsigned char> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// Every kind of record, a list entry naming no message, a closing level with no rows.
Tables small_tables() {
  Tables t;
  t.questions.push_back({1, "APA?", {{"SATU", {"SATU", "SATOE", "1"}, 1.9}, {"DUA", {"DUA"}, 2.5},
                                     {"TIGA", {"TIGA"}, 1.9}, {"EMPAT", {"EMPAT", "EMPAT PULUH"}, 1.75}}});
  t.questions.push_back({60, "SELESAI", {}});
  t.hints.push_back({1, {{"S___", 1.9}, {"D__", 2.5}, {"T___", 1.9}, {"E____", 1.75}}});
  BonusSet b{5, {}};
  for (int q = 0; q < 4; ++q)
    b.questions.push_back({"SOAL " + std::to_string(q), {{40, {"NASI", "NASGOR"}}, {10, {"ROTI"}}}});
  t.bonus.push_back(b);
  t.entries["m1"] = {"m1", "HEBAT#SEKALI", 12.5};
  t.entries["m2"] = {"m2", "", -3};
  t.list_a = {{1, "m1"}, {2, "m2"}};
  t.list_b = {{1, "m2"}, {3, "none"}};
  return t;
}

std::string small_blob() { return content_blob(compile_in_memory(small_tables())->records); }

void put32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}

TEST(ContentBlob, TheBuiltBlobIsTheOneEmbedded) {
  std::ifstream in(std::string(TANYORA_BUILT_CONTENT) + "/content.bin", std::ios::binary);
  std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(file.size(), kBlobHeaderSize);
  std::span<const unsigned char> embedded = builtin_content();
  EXPECT_TRUE(std::equal(file.begin(), file.end(), embedded.begin(), embedded.end()));
}

TEST(ContentBlob, TablesComeBackAsTheyWent) {
  Tables t = small_tables();
  std::vector<unsigned char> blob = bytes_of(small_blob());
  auto records = read_blob(blob);
  Tables back = decode(records->records);
  // The list entry that names no message is none in the records, and so not in the tables.
  t.list_b.erase(3);
  // A row's forms come back sorted, each once.
  t.questions[0].rows[0].variants = {"1", "SATOE", "SATU"};
  EXPECT_TRUE(back == t);
  EXPECT_EQ(records->records.list_b[1].entry, nullptr);
  // Texts and forms are views of the blob itself, not copies.
  const char* first = reinterpret_cast<const char*>(blob.data());
  std::string_view q = records->records.questions[0].question;
  EXPECT_TRUE(q.data() >= first && q.data() + q.size() <= first + blob.size());
}

TEST(ContentBlob, ADamagedBlobIsRefusedSayingWhat) {
  const std::string good = small_blob();
  std::size_t first_row = kBlobHeaderSize;  // the rows' table comes first
  std::size_t first_question = first_row + 4 * kBlobRecordSize[kRows];
  std::size_t list_a = good.size();
  {
    // The lists' records stand after all the others; the bytes follow them.
    std::size_t at = kBlobHeaderSize;
    for (int t = 0; t < kListA; ++t) at += kBlobRecordSize[t] * [&] {
      std::uint32_t v = 0;
      for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(good[12 + 4 * t + i]);
      return v;
    }();
    list_a = at;
  }
  struct Case {
    const char* what;
    void (*damage)(std::string&, std::size_t, std::size_t, std::size_t);
    const char* message;
  };
  const Case cases[] = {
      {"empty", [](std::string& b, std::size_t, std::size_t, std::size_t) { b.clear(); }, "header is missing"},
      {"not ours", [](std::string& b, std::size_t, std::size_t, std::size_t) { b[0] = 'X'; }, "header is missing"},
      {"a later version", [](std::string& b, std::size_t, std::size_t, std::size_t) { put32(b, 4, 2); },
       "version 2, where this build reads version 1"},
      {"cut short", [](std::string& b, std::size_t, std::size_t, std::size_t) { b.resize(b.size() - 1); },
       "cut short or damaged"},
      {"longer than it says", [](std::string& b, std::size_t, std::size_t, std::size_t) { b += 'x'; },
       "cut short or damaged"},
      {"tables past the end",
       [](std::string& b, std::size_t, std::size_t, std::size_t) { put32(b, 12 + 4 * kRows, 0x10000000); },
       "its tables reach past its end"},
      {"a text past the end",
       [](std::string& b, std::size_t row, std::size_t, std::size_t) { put32(b, row + 4, 0xfffffff0u); },
       "row 0 lies past the end"},
      {"a slice past its table",
       [](std::string& b, std::size_t, std::size_t q, std::size_t) { put32(b, q + 12, 3); },
       "question 0 names records the blob does not hold"},
      {"a message that is not there",
       [](std::string& b, std::size_t, std::size_t, std::size_t list) { put32(b, list + 4, 7); },
       "message list entry 0 names a message"},
  };
  for (const Case& c : cases) {
    std::string damaged = good;
    c.damage(damaged, first_row, first_question, list_a);
    std::vector<unsigned char> blob = bytes_of(damaged);
    try {
      read_blob(blob);
      ADD_FAILURE() << c.what << ": taken";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("content.bin: ", 0), 0u) << e.what();
    }
  }
}

// Every cut of a blob, as a failed download leaves it, is refused (ASan sees every read).
TEST(ContentBlob, EveryCutIsRefused) {
  const std::string good = small_blob();
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(n));
    EXPECT_THROW(read_blob(cut), ContentError) << n;
  }
}

TEST(ContentBlob, ARefusedBlobLeavesTheContentAsItWas) {
  ASSERT_TRUE(content_ready());
  const QuestionRecord* before = question_record(1);
  ASSERT_NE(before, nullptr);
  std::vector<unsigned char> bad = {'T', 'N', 'Y', 'C', 9, 0, 0, 0};
  EXPECT_THROW(set_content(bad), ContentError);
  EXPECT_EQ(question_record(1), before);
}

}  // namespace
}  // namespace tanyora::content
