// tanyora-content-check [--no-review] [BLOB]: holds the content embedded in this build, or the
// content blob BLOB (gen/content/content.bin, the one the web page fetches), to every rule of
// docs/CONTENT.md. Prints each broken rule (file, level, field) on standard error and exits 1. The
// variants that one level accepts and another refuses under the same display text are listed on
// standard output for the author to review (not with --no-review, as the build runs it); they are
// not broken rules.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "content/check.h"

int main(int argc, char** argv) {
  using namespace tanyora::content;
  bool review = true;
  const char* blob_path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-review") == 0) {
      review = false;
    } else if (!blob_path && argv[i][0] != '-') {
      blob_path = argv[i];
    } else {
      std::fprintf(stderr, "usage: tanyora-content-check [--no-review] [BLOB]\n");
      return 2;
    }
  }
  static std::vector<unsigned char> blob;  // the records are views of it
  try {
    if (blob_path) {
      std::ifstream in(blob_path, std::ios::binary);
      if (!in) throw ContentError(std::string(blob_path) + ": cannot be read");
      blob.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      set_content(blob);
    }
    const Tables& t = tables();
    if (review)
      for (const ConsistencyWarning& w : consistency_warnings(t))
        std::printf("review: %s\n", w.message.c_str());
    std::vector<std::string> broken = check_shipped(t);
    for (const std::string& b : broken) std::fprintf(stderr, "%s\n", b.c_str());
    return broken.empty() ? 0 : 1;
  } catch (const ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    // Never an abort without a word: the parsers name the file and field of all they refuse.
    std::fprintf(stderr, "tanyora-content-check: %s\n", e.what());
    return 1;
  }
}
