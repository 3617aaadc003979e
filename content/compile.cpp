#include "content/compile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "content/blob.h"

namespace tanyora::content {
namespace {

void put_shared(std::string& out, std::size_t n) {
  for (; n >= 64; n -= 64) out += detail::kShared64;
  out += static_cast<char>(detail::kShared0 + static_cast<char>(n));
}

}  // namespace

std::string encode_variants(const std::vector<std::string>& forms) {
  std::vector<std::string> sorted = forms;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::string out;
  std::string_view prev;
  for (const std::string& f : sorted) {
    if (f.find('\0') != std::string::npos) throw ContentError("a form holds a zero byte, which no list of forms can");
    std::size_t shared = 0;
    while (shared < prev.size() && shared < f.size() && prev[shared] == f[shared]) ++shared;
    put_shared(out, shared);
    out.append(f, shared);
    out += '\0';
    prev = f;
  }
  return out;
}

namespace {

// The blob as it is written: the header and the tables up front, the bytes they point into after.
class BlobWriter {
 public:
  explicit BlobWriter(const Compiled& c) {
    count_[kRows] = 0;
    for (const QuestionRecord& q : c.questions) count_[kRows] += q.rows.size();
    count_[kQuestions] = c.questions.size();
    count_[kHintRows] = 0;
    for (const HintRecord& h : c.hints) count_[kHintRows] += h.rows.size();
    count_[kHints] = c.hints.size();
    count_[kTiers] = count_[kBonusQuestions] = 0;
    for (const BonusRecord& b : c.bonus) {
      count_[kBonusQuestions] += b.questions.size();
      for (const BonusQuestionRecord& q : b.questions) count_[kTiers] += q.tiers.size();
    }
    count_[kBonusSets] = c.bonus.size();
    count_[kMessages] = c.entries.size();
    count_[kListA] = c.list_a.size();
    count_[kListB] = c.list_b.size();
    std::size_t at = kBlobHeaderSize;
    for (int t = 0; t < kTables; ++t) {
      next_[t] = at;
      at += count_[t] * kBlobRecordSize[t];
    }
    out_.assign(at, '\0');
    std::memcpy(out_.data(), kBlobMagic, sizeof kBlobMagic);
    put32(4, kBlobVersion);
    for (int t = 0; t < kTables; ++t) put32(12 + 4 * static_cast<std::size_t>(t), count_[t]);
  }

  // The next record of table t: where its fields go.
  std::size_t record(int t) {
    std::size_t at = next_[t];
    next_[t] += kBlobRecordSize[t];
    return at;
  }
  void put32(std::size_t at, std::size_t v) {
    if (v > 0xffffffffu) throw ContentError("the compiled content is too large for its blob's offsets");
    for (int i = 0; i < 4; ++i) out_[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
  }
  void put_int(std::size_t at, int v) { put32(at, static_cast<std::uint32_t>(v)); }
  void put_real(std::size_t at, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof d);
    put32(at, bits & 0xffffffffu);
    put32(at + 4, bits >> 32);
  }
  // The bytes appended after everything written so far, their span at `at`.
  void put_bytes(std::size_t at, std::string_view bytes) {
    put32(at, out_.size());
    put32(at + 4, bytes.size());
    out_.append(bytes);
  }
  void put_slice(std::size_t at, std::size_t first, std::size_t n) {
    put32(at, first);
    put32(at + 4, n);
  }
  std::string finish() {
    put32(8, out_.size());
    return std::move(out_);
  }

 private:
  std::size_t count_[kTables], next_[kTables];
  std::string out_;
};

}  // namespace

std::string content_blob(const Compiled& c) {
  BlobWriter w(c);
  std::size_t rows = 0, hint_rows = 0, tiers = 0, bonus_questions = 0;
  for (const QuestionRecord& q : c.questions) {
    std::size_t p = w.record(kQuestions);
    w.put_int(p, q.level);
    w.put_bytes(p + 4, q.question);
    w.put_slice(p + 12, rows, q.rows.size());
    for (const RowRecord& r : q.rows) {
      std::size_t rp = w.record(kRows);
      w.put_bytes(rp, r.text);
      w.put_real(rp + 8, r.centre_divisor);
      w.put_bytes(rp + 16, r.variants.bytes);
    }
    rows += q.rows.size();
  }
  for (const HintRecord& h : c.hints) {
    std::size_t p = w.record(kHints);
    w.put_int(p, h.level);
    w.put_slice(p + 4, hint_rows, h.rows.size());
    for (const HintRowRecord& r : h.rows) {
      std::size_t rp = w.record(kHintRows);
      w.put_bytes(rp, r.mask);
      w.put_real(rp + 8, r.centre_divisor);
    }
    hint_rows += h.rows.size();
  }
  for (const BonusRecord& b : c.bonus) {
    std::size_t p = w.record(kBonusSets);
    w.put_int(p, b.level);
    w.put_slice(p + 4, bonus_questions, b.questions.size());
    for (const BonusQuestionRecord& q : b.questions) {
      std::size_t qp = w.record(kBonusQuestions);
      w.put_bytes(qp, q.text);
      w.put_slice(qp + 8, tiers, q.tiers.size());
      for (const TierRecord& t : q.tiers) {
        std::size_t tp = w.record(kTiers);
        w.put_int(tp, t.points);
        w.put_bytes(tp + 4, t.first);
        w.put_bytes(tp + 12, t.variants.bytes);
      }
      tiers += q.tiers.size();
    }
    bonus_questions += b.questions.size();
  }
  for (const MessageRecord& m : c.entries) {
    std::size_t p = w.record(kMessages);
    w.put_bytes(p, m.id);
    w.put_bytes(p + 8, m.text);
    w.put_real(p + 16, m.offset);
  }
  for (int t : {kListA, kListB})
    for (const ListEntry& e : t == kListA ? c.list_a : c.list_b) {
      std::size_t p = w.record(t);
      w.put_int(p, e.level);
      w.put32(p + 4, e.entry ? static_cast<std::size_t>(e.entry - c.entries.data()) : kBlobNone);
    }
  return w.finish();
}

std::string blob_source(std::string_view blob) {
  std::string src =
      "// Generated by tanyora-content-build: content.bin beside it, as bytes; do not edit.\n"
      "#include \"content/compiled.h\"\n\n"
      "namespace tanyora::content {\nnamespace {\nconstexpr unsigned char kBlob[] = {";
  for (std::size_t i = 0; i < blob.size(); ++i) {
    if (i % 32 == 0) src += "\n";
    src += std::to_string(static_cast<unsigned char>(blob[i]));
    src += ',';
  }
  src += "\n};\n}  // namespace\n\n"
         "std::span<const unsigned char> builtin_content() { return kBlob; }\n\n"
         "}  // namespace tanyora::content\n";
  return src;
}

std::unique_ptr<CompiledTables> compile_in_memory(Tables tables) {
  auto c = std::make_unique<CompiledTables>();
  c->tables = std::move(tables);
  const Tables& t = c->tables;
  auto list = [&](const std::vector<std::string>& forms) {
    return VariantList{c->lists.emplace_back(encode_variants(forms))};
  };
  for (const Question& q : t.questions) {
    auto& rows = c->rows.emplace_back();
    for (const Row& r : q.rows) rows.push_back({r.text, r.centre_divisor, list(r.variants)});
    c->questions.push_back({q.level, q.question, rows});
  }
  for (const Hint& h : t.hints) {
    auto& rows = c->hint_rows.emplace_back();
    for (const HintRow& r : h.rows) rows.push_back({r.mask, r.centre_divisor});
    c->hints.push_back({h.level, rows});
  }
  for (const BonusSet& b : t.bonus) {
    auto& qs = c->bonus_questions.emplace_back();
    for (const BonusQuestion& q : b.questions) {
      auto& tiers = c->tiers.emplace_back();
      for (const Tier& tier : q.tiers)
        tiers.push_back({tier.points, tier.variants.empty() ? std::string_view() : tier.variants.front(),
                         list(tier.variants)});
      qs.push_back({q.text, tiers});
    }
    c->bonus.push_back({b.level, qs});
  }
  std::map<std::string_view, std::size_t> index;
  for (const auto& [id, m] : t.entries) {
    index[id] = c->entries.size();
    c->entries.push_back({id, m.text, m.offset});
  }
  auto entry_list = [&](const std::map<int, std::string>& l, std::vector<ListEntry>& out) {
    for (const auto& [level, id] : l) {
      auto it = index.find(id);
      out.push_back({level, it == index.end() ? nullptr : &c->entries[it->second]});
    }
  };
  entry_list(t.list_a, c->list_a);
  entry_list(t.list_b, c->list_b);
  c->records = Compiled{c->questions, c->hints, c->bonus, c->entries, c->list_a, c->list_b};
  return c;
}

}  // namespace tanyora::content
