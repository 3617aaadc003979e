/*
 * Builds a headless game in dependency order, from folder lock and storage through platform and
 * game to ad driver and commander, then passes command lines to the commander.
 */
#include "platform/headless/sim.h"

namespace tanyora::headless {

Sim::Sim(Options opts) {
  if (opts.data_dir) {
    lock_ = std::make_unique<frontend::FolderLock>(*opts.data_dir);
    if (lock_->state() == frontend::FolderLock::State::taken) throw frontend::FolderInUse(*opts.data_dir);
    dir_ = std::make_unique<frontend::FolderStorage>(*opts.data_dir);
  }
  // dir_ is null without a data folder, which selects the platform's memory.
  platform_ = std::make_unique<Platform>(dir_.get());
  platform_->online = !opts.offline;
  // The log's clock must be set before the game's first event can be recorded.
  platform_->log.clock = [] { return 0L; };
  game_ = std::make_unique<Game>(platform_->ports());
  World& w = game_->world();
  // Set only now because it needs the world; w refers into game_, which must be alive whenever a
  // report comes.
  platform_->ads.report = [&w](const std::string& kind) { w.queue_report(kind); };
  driver_ = std::make_unique<frontend::AdsDriver>(*game_, platform_->ads);
  commander_ = std::make_unique<frontend::Commander>(
      *game_, platform_->log, [this](bool on) { platform_->online = on; }, driver_.get(),
      frontend::Commander::Extension{}, &platform_->ads);
}

std::string Sim::run(const std::string& line) {
  std::string out;
  commander_->run_line(line, out);
  return out;
}

}  // namespace tanyora::headless
