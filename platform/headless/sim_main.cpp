// tanyora-sim [--data-dir DIR] [--offline] [SCRIPT]: plays a scripted scenario headless.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "platform/headless/sim.h"

namespace {

int usage() {
  std::cerr << "usage: tanyora-sim [--data-dir DIR] [--offline] [SCRIPT]\n";
  return 2;
}

// A fresh folder per run, so that a run without --data-dir starts as a first start does.
std::filesystem::path fresh_dir() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("tanyora-sim-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  tanyora::headless::Sim::Options opts;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data-dir" && i + 1 < argc)
      opts.data_dir = argv[++i];
    else if (a == "--offline")
      opts.offline = true;
    else if (a == "-h" || a == "--help")
      return usage(), 0;
    else if (!a.empty() && a[0] == '-')
      return usage();
    else if (script.empty())
      script = a;
    else
      return usage();
  }
  bool temp = !opts.data_dir;
  if (temp) opts.data_dir = fresh_dir();
  int rc = 0;
  try {
    tanyora::headless::Sim sim(opts);
    if (script.empty()) {
      sim.run_script(std::cin, std::cout);
    } else {
      std::ifstream in(script);
      if (!in) {
        std::cerr << "tanyora-sim: cannot read " << script << "\n";
        rc = 2;
      } else {
        sim.run_script(in, std::cout);
      }
    }
  } catch (const tanyora::frontend::ScriptError& e) {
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
