/*
 * Loads stems and affix rules from Hunspell text and answers whether a word is known by undoing
 * affixes until a listed stem is left. The constructor fills all the state, and lookups afterwards
 * only read it. A lookup tries the bare stem, then one prefix, then suffixes, where the suffix
 * search calls the prefix search for words with both. Words, affixes and conditions are compared
 * in upper case, while flags keep their case, since it tells them apart.
 */
#include "content/expand/dictionary.h"

#include <sstream>

#include "content/content.h"

namespace tanyora::content::expand {
namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool letters_only(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

// Two-character flags ("FLAG long").
std::set<std::string> flags_of(std::string_view s) {
  std::set<std::string> out;
  // Steps by two, so an odd last character is dropped: "BaKaX" gives Ba and Ka.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) out.insert(std::string(s.substr(i, 2)));
  return out;
}

std::vector<std::string> fields(const std::string& line) {
  std::string no_comment = line.substr(0, line.find('#'));
  // Splitting on white space also drops a '\r' at the line's end.
  std::istringstream in(no_comment);
  std::vector<std::string> out;
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

}  // namespace

Dictionary::Dictionary(std::string_view dic, std::string_view aff, std::string_view dic_name,
                       std::string_view aff_name) {
  std::istringstream a{std::string(aff)};
  bool long_flags = false;
  for (std::string line; std::getline(a, line);) {
    std::vector<std::string> f = fields(line);
    if (f.empty()) continue;
    if (f[0] == "FLAG" && f.size() > 1) long_flags = f[1] == "long";
    if (f[0] == "NEEDAFFIX" && f.size() > 1) need_affix_ = f[1];
    if ((f[0] != "PFX" && f[0] != "SFX") || f.size() < 4) continue;
    // The header of a group ("SFX Ba Y 1") says only how many lines follow.
    bool header = (f[2] == "Y" || f[2] == "N") && f[3].find_first_not_of("0123456789") == std::string::npos;
    if (header) continue;
    Affix x;
    x.flag = f[1];
    x.strip = f[2] == "0" ? "" : upper(f[2]);
    std::string add = f[3];
    auto slash = add.find('/');
    if (slash != std::string::npos) {
      // Flags are cut off the affix before it is upper-cased, or they would no longer match those
      // of the stems.
      x.continuation = flags_of(add.substr(slash + 1));
      add = add.substr(0, slash);
    }
    x.add = add == "0" ? "" : upper(add);
    std::string cond = f.size() > 4 ? f[4] : ".";
    // One entry for each letter position: "[^aiu]r" becomes "^AIU", "R". Without a fifth field the
    // condition is ".", which fits any stem.
    for (std::size_t i = 0; i < cond.size(); ++i) {
      if (cond[i] == '[') {
        auto end = cond.find(']', i);
        if (end == std::string::npos) break;
        x.condition.push_back(upper(cond.substr(i + 1, end - i - 1)));
        i = end;
      } else {
        x.condition.push_back(cond[i] == '.' ? "." : upper(std::string(1, cond[i])));
      }
    }
    (f[0] == "PFX" ? prefixes_ : suffixes_).push_back(std::move(x));
  }
  // Flags are cut in pairs throughout, so a file with another flag style would be misread and is
  // refused.
  if (!long_flags) throw ContentError(std::string(aff_name) + ": expected FLAG long (Debian's id_ID)");
  if (prefixes_.empty() || suffixes_.empty()) throw ContentError(std::string(aff_name) + ": no affixes");

  std::istringstream d{std::string(dic)};
  std::string line;
  std::getline(d, line);  // the count
  for (; std::getline(d, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto slash = line.find('/');
    std::string word = upper(line.substr(0, slash));
    if (!letters_only(word)) continue;  // hyphenated (ABA-ABA) and foreign letters
    // A word listed twice, or in two cases, is one stem with the flags of both.
    auto& flags = stems_[word];
    if (slash != std::string::npos) {
      auto more = flags_of(line.substr(slash + 1));
      flags.insert(more.begin(), more.end());
    }
  }
  if (stems_.empty()) throw ContentError(std::string(dic_name) + ": no words");
}

// Suffix conditions are lined up with the end of the part, prefix conditions with its start; a
// part shorter than the condition fails.
bool Dictionary::matches(const std::vector<std::string>& condition, std::string_view part, bool at_end) {
  if (condition.size() == 1 && condition[0] == ".") return true;
  if (part.size() < condition.size()) return false;
  std::string_view at = at_end ? part.substr(part.size() - condition.size()) : part.substr(0, condition.size());
  for (std::size_t i = 0; i < condition.size(); ++i) {
    const std::string& c = condition[i];
    if (c == ".") continue;
    bool negated = !c.empty() && c[0] == '^';
    bool in = (negated ? c.substr(1) : c).find(at[i]) != std::string::npos;
    // A plain class fails when the letter is not in it, a negated one when it is: "^AI" refuses A
    // and lets R through.
    if (in == negated) return false;
  }
  return true;
}

bool Dictionary::stem_has(const std::string& stem, const std::string& flag) const {
  auto it = stems_.find(stem);
  return it != stems_.end() && it->second.count(flag);
}

bool Dictionary::by_prefix(const std::string& word, const std::set<std::string>& extra_flags,
                           const std::string& suffix_flag) const {
  for (const Affix& p : prefixes_) {
    if (word.size() <= p.add.size() || word.compare(0, p.add.size(), p.add) != 0) continue;
    // Puts back what the prefix replaced: for a rule that strips T and adds MEN, MENULIS becomes T
    // + ULIS, TULIS. The condition is tested on this restored stem.
    std::string stem = p.strip + word.substr(p.add.size());
    if (!matches(p.condition, stem, false)) continue;
    auto it = stems_.find(stem);
    if (it == stems_.end()) continue;
    // The prefix may be allowed by the stem or by the suffix's continuation flags, but a suffix
    // flag must be on the stem itself.
    bool prefix_ok = it->second.count(p.flag) || extra_flags.count(p.flag);
    bool suffix_ok = suffix_flag.empty() || it->second.count(suffix_flag);
    if (prefix_ok && suffix_ok) return true;
  }
  return false;
}

bool Dictionary::by_suffix(const std::string& word, int depth) const {
  for (const Affix& s : suffixes_) {
    if (word.size() <= s.add.size() || word.compare(word.size() - s.add.size(), s.add.size(), s.add) != 0) continue;
    std::string base = word.substr(0, word.size() - s.add.size()) + s.strip;
    if (!matches(s.condition, base, true)) continue;
    if (stem_has(base, s.flag)) return true;
    if (by_prefix(base, s.continuation, s.flag)) return true;
    if (depth > 0) continue;
    // A second suffix after the first (-an, then -nya): the first's continuation names the second.
    for (const Affix& s1 : suffixes_) {
      // Undone from the outside in: with rules for -nya and -an, MAKANANNYA gives MAKANAN, then
      // MAKAN. The stem needs only the inner suffix's flag, as the inner suffix's continuation
      // admits the outer one.
      if (!s1.continuation.count(s.flag)) continue;
      if (base.size() <= s1.add.size() || base.compare(base.size() - s1.add.size(), s1.add.size(), s1.add) != 0)
        continue;
      std::string stem = base.substr(0, base.size() - s1.add.size()) + s1.strip;
      if (matches(s1.condition, stem, true) && stem_has(stem, s1.flag)) return true;
    }
  }
  return false;
}

bool Dictionary::contains(const std::string& word) const {
  auto it = stems_.find(word);
  // A stem with the NEEDAFFIX flag is no word by itself but still counts under an affix, so it
  // falls through to the searches below.
  if (it != stems_.end() && (need_affix_.empty() || !it->second.count(need_affix_))) return true;
  return by_prefix(word, {}, "") || by_suffix(word, 0);
}

}  // namespace tanyora::content::expand
