#pragma once
// Files compiled into the binary at build time (content tables, asset manifest, font metrics,
// settings), so that every front end starts from the same bytes without touching a file system.
#include <string_view>

namespace tanyora {

// The bytes of an embedded file by its repository path ("content/questions.json"); empty if absent.
std::string_view embedded_file(std::string_view path);

}  // namespace tanyora
