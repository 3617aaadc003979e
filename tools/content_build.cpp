// tanyora-content-build SOURCE OUT DICTIONARY [--list]: builds the tables the game loads from the
// authored content in SOURCE (questions, bonus sets, hints, messages, the lexicon and the review)
// and the spelling rules, into OUT, with Debian's hunspell-id (DICTIONARY.dic and .aff) naming the
// generated forms that are other words. Holds what it built to every content rule. Prints each
// fault (file, level, field) on standard error and exits 1: broken authored content, a broken
// rule, or a generated word that is another word and has no decision in content/review.json.
// OUT/content.bin is the same tables compiled as the blob of records the game reads in place
// (content/blob.h), OUT/content_blob.cpp that blob as bytes for the builds that embed it. OUT/left-out.json lists every form it made and left out, and why (--list prints them), and
// OUT/origins.json which authored entry each built form came from.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "content/check.h"
#include "content/compile.h"
#include "content/expand/expand.h"

namespace {

using namespace tanyora::content;

std::string read(const std::string& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(name + ": cannot be read (" + path + ")");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Rewrites a file only when its text changes, so that what embeds it is not rebuilt for nothing.
void write(const std::string& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream s;
      s << in.rdbuf();
      if (s.str() == text) return;
    }
  }
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw ContentError(path + ": cannot be written");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) throw ContentError(path + ": cannot be written");
}

int run(int argc, char** argv) {
  if (argc < 4 || argc > 5 || (argc == 5 && std::strcmp(argv[4], "--list") != 0)) {
    std::fprintf(stderr, "usage: tanyora-content-build SOURCE OUT DICTIONARY [--list]\n");
    return 2;
  }
  std::string src = argv[1], out = argv[2], dict_path = argv[3];
  bool list = argc == 5;
  std::string q = read(src + "/questions.json", "content/questions.json");
  std::string h = read(src + "/hints.json", "content/hints.json");
  std::string b = read(src + "/bonus.json", "content/bonus.json");
  std::string m = read(src + "/messages.json", "content/messages.json");
  std::string l = read(src + "/lexicon.json", expand::kLexiconFile);
  std::string r = read(src + "/review.json", expand::kReviewFile);
  std::string dic, aff;
  try {
    dic = read(dict_path + ".dic", dict_path + ".dic");
    aff = read(dict_path + ".aff", dict_path + ".aff");
  } catch (const ContentError& e) {
    throw ContentError(std::string(e.what()) +
                       "; the content build needs Debian's hunspell-id (scripts/install-deps core installs it)");
  }
  expand::Dictionary dictionary(dic, aff, dict_path + ".dic", dict_path + ".aff");
  if (dictionary.stems() < 10000) throw ContentError(dict_path + ".dic: too few words to be Debian's id_ID");
  expand::Authored authored = expand::read_authored({q, h, b, m, l, r});
  expand::Built built = expand::build(authored, dictionary);

  std::string questions = expand::questions_json(built.tables.questions);
  std::string bonus = expand::bonus_json(built.tables.bonus);
  // What the game will load, parsed as it parses it, held to every rule.
  Tables shipped = load(Sources{questions, h, bonus, m});
  std::vector<std::string> broken = check_shipped(shipped);

  if (list) {
    for (const auto& x : built.left_out) std::printf("left out: %s\n", x.message().c_str());
    for (const auto& p : built.unused_reviews)
      std::printf("review: %s: \"%s\" decides a pair that no rule makes any more\n", expand::kReviewFile, p.c_str());
  }
  for (const auto& [pair, where] : built.unreviewed)
    std::fprintf(stderr,
                 "%s: \"%s\": the rules make %s, which is another word: add \"%s\": \"keep: why\" or "
                 "\"leave: why\" (first made at %s)\n",
                 expand::kReviewFile, pair.c_str(), pair.substr(pair.find('>') + 1).c_str(), pair.c_str(),
                 where.c_str());
  for (const std::string& x : broken) std::fprintf(stderr, "%s\n", x.c_str());
  if (!built.unreviewed.empty() || !broken.empty()) return 1;

  write(out + "/questions.json", questions);
  write(out + "/bonus.json", bonus);
  write(out + "/hints.json", h);
  write(out + "/messages.json", m);
  // The records the game reads, compiled from the tables as the game would have parsed them.
  std::string blob = content_blob(compile_in_memory(shipped)->records);
  write(out + "/content.bin", blob);
  write(out + "/content_blob.cpp", blob_source(blob));
  write(out + "/left-out.json", expand::left_out_json(built.left_out));
  write(out + "/origins.json", expand::origins_json(built.origins));
  std::fprintf(stderr, "content: %zu forms built, %zu left out (%s/left-out.json)\n", built.forms,
               built.left_out.size(), out.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tanyora-content-build: %s\n", e.what());
    return 1;
  }
}
