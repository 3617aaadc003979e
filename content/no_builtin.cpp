// The web core embeds no content: the page fetches the blob and hands it over (set_content).
#include "content/compiled.h"

namespace tanyora::content {
std::span<const unsigned char> builtin_content() { return {}; }
}  // namespace tanyora::content
