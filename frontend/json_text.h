#pragma once
// The small JSON writer of the command language's prints and the web core's answers: the same
// bytes as nlohmann::json's dump() of the same values (a test holds it to that), so the core
// links no JSON library.
#include <string>
#include <string_view>

namespace tanyora::frontend::json_text {

// A JSON string: quotes, backslashes and control characters escaped, other bytes as they are.
void quoted(std::string& out, std::string_view s);
// A double as nlohmann dumps one: the shortest digits that read back as it, "1.0" for a whole
// one, an exponent below 1e-4 and from 1e16; null for one that is not finite.
void real(std::string& out, double v);
void whole(std::string& out, long long v);

}  // namespace tanyora::frontend::json_text
