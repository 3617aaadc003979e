// tanyora-content-check: holds the content embedded in this build to every rule of docs/CONTENT.md.
// Prints each broken rule (file, level, field) and exits 1; prints nothing and exits 0 when all hold.
#include <cstdio>

#include "content/check.h"

int main() {
  using namespace tanyora::content;
  try {
    std::vector<std::string> broken = check_shipped(tables());
    for (const std::string& b : broken) std::fprintf(stderr, "%s\n", b.c_str());
    return broken.empty() ? 0 : 1;
  } catch (const ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
