#include "state/ini.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tanyora {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view unquote(std::string_view s) {
  s = trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    s = s.substr(1, s.size() - 2);
  return trim(s);
}

}  // namespace

Ini Ini::parse(std::string_view text) {
  Ini ini;
  // Editors on some systems start a UTF-8 file with a byte order mark; it is not part of the
  // first line, and it is written back as it came.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) {
    ini.bom_ = true;
    text.remove_prefix(kBom.size());
  }
  std::string section;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view t = trim(raw);
    Line line{std::string(raw), section, "", false};
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      section = std::string(trim(t.substr(1, t.size() - 2)));
      line.section = section;
      line.header = true;
    } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
      size_t eq = t.find('=');
      if (eq != std::string_view::npos && eq > 0) line.key = std::string(trim(t.substr(0, eq)));
    }
    ini.lines_.push_back(std::move(line));
    start = end + 1;
  }
  return ini;
}

std::string Ini::serialise() const {
  std::string out = bom_ ? "\xEF\xBB\xBF" : "";
  for (const Line& l : lines_) {
    out += l.raw;
    out += '\n';
  }
  return out;
}

std::optional<std::string> Ini::get(std::string_view section, std::string_view key) const {
  for (const Line& l : lines_)
    if (!l.key.empty() && l.section == section && l.key == key) {
      std::string_view t = trim(l.raw);
      return std::string(unquote(t.substr(t.find('=') + 1)));
    }
  return std::nullopt;
}

double Ini::read_real(std::string_view section, std::string_view key, double def) const {
  std::optional<std::string> v = get(section, key);
  if (!v) return def;
  return parse_real(*v).value_or(def);
}

void Ini::set(std::string_view section, std::string_view key, std::string value) {
  std::string raw = std::string(key) + "=" + value;
  for (Line& l : lines_)
    if (!l.key.empty() && l.section == section && l.key == key) {
      l.raw = raw;
      return;
    }
  // A new key goes right after its section's last key (or its header), so that it sits with its
  // fellows and ahead of whatever parts the section from the next; a new section goes at the end
  // of the file.
  size_t insert_at = lines_.size();
  bool found = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (l.section != section) continue;
    if (!found) insert_at = i;  // the lines before any header have no header line
    found = true;
    if (l.header || !l.key.empty()) insert_at = i + 1;
  }
  if (!found) {
    lines_.push_back(Line{"[" + std::string(section) + "]", std::string(section), "", true});
    insert_at = lines_.size();
  }
  lines_.insert(lines_.begin() + static_cast<long>(insert_at),
                Line{raw, std::string(section), std::string(key), false});
}

void Ini::write_real(std::string_view section, std::string_view key, double value) {
  set(section, key, real_text(value));
}

std::string real_text(double v) {
  char buf[40];
  if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::trunc(v)) {
    std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
    return buf;
  }
  for (int prec = 6; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

std::optional<double> parse_real(std::string_view text) {
  std::string s(unquote(text));
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  // strtod also reads hex floats and "infinity"; settings files hold plain decimals only
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
          c == 'E'))
      return std::nullopt;
  return v;
}

}  // namespace tanyora
