// tanyora-content-check [--no-review]: holds the content embedded in this build to every rule of
// docs/CONTENT.md. Prints each broken rule (file, level, field) on standard error and exits 1. The
// variants that one level accepts and another refuses under the same display text are listed on
// standard output for the author to review (not with --no-review, as the build runs it); they are
// not broken rules.
#include <cstdio>
#include <cstring>
#include <exception>

#include "content/check.h"

int main(int argc, char** argv) {
  using namespace tanyora::content;
  bool review = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-review") != 0) {
      std::fprintf(stderr, "usage: tanyora-content-check [--no-review]\n");
      return 2;
    }
    review = false;
  }
  try {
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
