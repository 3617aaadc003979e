#pragma once
// A small INI document: [section] lines and key=value lines. Reads tolerate what people and older
// writers put in such files (spaces, quotes, comments, CRLF); writes are in one canonical form.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tanyora {

class Ini {
 public:
  static Ini parse(std::string_view text);  // never fails: lines it cannot read are kept as they are
  std::string serialise() const;

  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  // The value as a real; def when the section or key is absent or the value is not a number.
  double read_real(std::string_view section, std::string_view key, double def) const;
  void write_real(std::string_view section, std::string_view key, double value);
  void set(std::string_view section, std::string_view key, std::string value);

 private:
  struct Line {
    std::string raw;      // kept verbatim when it is not a key line we rewrote
    std::string section;  // the section this line belongs to
    std::string key;      // empty unless a key=value line
    bool header;          // a [section] line
  };
  std::vector<Line> lines_;
  bool bom_ = false;
};

// The text form of reals in INI files: whole numbers without decimals ("12"), others in the
// shortest form that reads back to the same double.
std::string real_text(double v);
// Parses a real written by real_text or by other writers ("12", "12.000000", "\"12\""); none if
// the text is not a finite number.
std::optional<double> parse_real(std::string_view text);

}  // namespace tanyora
