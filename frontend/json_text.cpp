/*
 * Appends JSON strings and numbers to the caller's text without clearing it, so a document grows
 * call by call. real looks for the shortest digits that give the same double back, then places the
 * decimal point or exponent itself.
 */
#include "frontend/json_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tanyora::frontend::json_text {

void quoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they would
        // be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void whole(std::string& out, long long v) { out += std::to_string(v); }

void real(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  if (v == 0) {
    out += std::signbit(v) ? "-0.0" : "0.0";
    return;
  }
  // The fewest significant digits that read back as v (the closest such), and their exponent.
  char buf[40];
  // Seventeen significant digits identify any double, so the last pass reads back even if no
  // shorter one does.
  for (int p = 1; p <= 17; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  std::string s = buf;
  if (s[0] == '-') {
    out += '-';
    s.erase(0, 1);
  }
  std::size_t e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  const int k = static_cast<int>(digits.size());
  // 1500 has digits 15 and n 4, giving 1500.0; 12.5 has n 2 and splits after 12; 0.00025 has n -3,
  // so three zeros go before 25.
  const int n = exponent + 1;  // where the decimal point goes
  if (k <= n && n <= 15) {
    out += digits + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
  } else if (0 < n && n <= 15) {
    out += digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
  } else if (-4 < n && n <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  } else {
    // 1e16 has n 17 and comes out as 1e+16.
    out += k == 1 ? digits : digits.substr(0, 1) + "." + digits.substr(1);
    int x = n - 1;
    out += x < 0 ? "e-" : "e+";
    x = std::abs(x);
    if (x < 10) out += '0';
    out += std::to_string(x);
  }
}

}  // namespace tanyora::frontend::json_text
