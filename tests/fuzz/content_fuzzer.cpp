// libFuzzer target for the content loaders: the first byte picks the table (questions, hints,
// bonus, messages), the rest is the file. A loader may refuse a file only with a ContentError;
// anything else (a crash, a stray exception, undefined behaviour under the sanitizers) is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tanyora::content;
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    switch (data[0] % 4) {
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
