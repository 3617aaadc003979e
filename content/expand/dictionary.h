#pragma once
// The words of a Hunspell dictionary (Debian's hunspell-id), for the content build: a form that a
// spelling rule makes and that is itself another word (TAU from TAHU) is held for review. Reads
// the .dic and .aff files and answers by stripping affixes as Hunspell does, generously: where it
// errs, it errs towards calling something a word, which only holds a form for review.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tanyora::content::expand {

class Dictionary {
 public:
  // From the text of the two files; throws ContentError naming the file for one it cannot read.
  Dictionary(std::string_view dic, std::string_view aff, std::string_view dic_name = "id_ID.dic",
             std::string_view aff_name = "id_ID.aff");

  // Whether an upper-case A-Z word is a word of the dictionary, bare or with its affixes.
  bool contains(const std::string& word) const;
  std::size_t stems() const { return stems_.size(); }

 private:
  struct Affix {
    std::string flag, strip, add;
    std::vector<std::string> condition;  // one character class a position: "R", "^R", "." (any)
    std::set<std::string> continuation;  // flags that may follow
  };

  bool stem_has(const std::string& stem, const std::string& flag) const;
  bool by_suffix(const std::string& word, int depth) const;
  bool by_prefix(const std::string& word, const std::set<std::string>& extra_flags, const std::string& suffix_flag) const;
  static bool matches(const std::vector<std::string>& condition, std::string_view part, bool at_end);

  std::map<std::string, std::set<std::string>> stems_;  // upper-case stem -> its flags
  std::vector<Affix> prefixes_, suffixes_;
  std::string need_affix_;
};

}  // namespace tanyora::content::expand
