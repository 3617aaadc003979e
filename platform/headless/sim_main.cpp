// tanyora-sim [--data-dir DIR] [--offline] [SCRIPT]: plays a scripted scenario headless. A DIR
// that another copy plays from is refused: exit 2, one line on stderr, nothing read or written.
// tanyora-sim --hash [SCRIPT]: plays it on a fresh game in memory and prints the hash of every
// frame's display list and of the call log (the determinism hash), and the number of frames.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>

#include "frontend/replay.h"
#include "platform/headless/sim.h"

namespace {

int usage() {
  std::cerr << "usage: tanyora-sim [--data-dir DIR] [--offline] [SCRIPT]\n"
               "       tanyora-sim --hash [SCRIPT]\n";
  return 2;
}

// A fresh folder per run, so that a run without --data-dir starts as a first start does.
std::filesystem::path fresh_dir() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("tanyora-sim-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

int play(tanyora::headless::Sim::Options opts, const std::string& script, bool hash) {
  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) {
      std::cerr << "tanyora-sim: cannot read " << script << "\n";
      return 2;
    }
  }
  std::istream& in = script.empty() ? std::cin : file;
  if (hash) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tanyora::frontend::ReplayResult r = tanyora::frontend::replay(text);
    std::cout << "{\"hash\":\"" << r.hash << "\",\"frames\":" << r.frames << "}\n";
    return 0;
  }
  tanyora::headless::Sim sim(opts);
  sim.run_script(in, std::cout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  tanyora::headless::Sim::Options opts;
  std::string script;
  bool hash = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data-dir" && i + 1 < argc)
      opts.data_dir = argv[++i];
    else if (a == "--offline")
      opts.offline = true;
    else if (a == "--hash")
      hash = true;
    else if (a == "-h" || a == "--help")
      return usage(), 0;
    else if (!a.empty() && a[0] == '-')
      return usage();
    else if (script.empty())
      script = a;
    else
      return usage();
  }
  if (hash && (opts.data_dir || opts.offline)) return usage();
  bool temp = !hash && !opts.data_dir;
  if (temp) opts.data_dir = fresh_dir();
  int rc = 0;
  try {
    rc = play(opts, script, hash);
  } catch (const tanyora::frontend::ScriptError& e) {
    std::cerr << "tanyora-sim: " << e.what() << "\n";
    rc = 2;
  } catch (const tanyora::frontend::FolderInUse& e) {
    std::cerr << "tanyora-sim: " << e.what() << "\n";
    rc = 2;
  } catch (const std::exception& e) {
    std::cerr << "tanyora-sim: " << e.what() << "\n";
    rc = 1;
  }
  if (temp) {
    std::error_code ec;
    std::filesystem::remove_all(*opts.data_dir, ec);
  }
  return rc;
}
