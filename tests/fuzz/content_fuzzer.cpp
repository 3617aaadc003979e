// libFuzzer target for the content loaders: the first byte picks the table (questions, hints,
// bonus, messages) or the content blob, the rest is the file. Whatever the blob reader takes, every
// lookup over it must stay inside it. A loader may refuse a file only with a ContentError;
// anything else (a crash, a stray exception, undefined behaviour under the sanitizers) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/blob.h"
#include "content/content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanyora::content;
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    switch (data[0] % 5) {
      case 4: {
        auto records = read_blob({data + 1, size - 1});
        std::string buf;
        for (const QuestionRecord& q : records->records.questions)
          for (const RowRecord& r : q.rows) {
            r.variants.contains(r.text);
            r.variants.for_each(buf, [](std::string_view) {});
          }
        break;
      }
      case 0: parse_questions(text); break;
      case 1: parse_hints(text); break;
      case 2: parse_bonus(text); break;
      default: {
        Tables t;
        parse_messages(text, t);
      }
    }
  } catch (const ContentError&) {
  }
  return 0;
}
