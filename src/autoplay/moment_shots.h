// Pictures of the moments of a level that tell its story: the start screen, the
// burner half done, the seasoning, the completed panel and the result screen.
// The window asks each rendered frame whether one has come; the answer is the
// PNG to write.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "autoplay/bonus_moments.h"
#include "platform/engine/world.h"

namespace autoplay {

class MomentShots {
 public:
  // Every moment this knows, in the order a level reaches them.
  static const std::vector<std::string>& Names();
  static bool Known(const std::string& name);

  MomentShots(std::filesystem::path dir, std::vector<std::string> moments);

  // The path to write this frame to, or "" (each moment is taken once).
  std::string Check(engine::World& world);
  bool done() const { return pending_.empty(); }
  const std::vector<std::string>& written() const { return written_; }

 private:
  bool Reached(const std::string& moment, engine::World& world);
  bool MiniGameMoment(const std::string& moment, engine::World& world);

  std::filesystem::path dir_;
  std::vector<std::string> pending_;
  std::vector<std::string> written_;
  std::string lastScene_;
  int sceneFrames_ = 0;
  BonusMoments bonus_;     // the bonus screens around the result
  int storeFrames_ = 0;    // frames the store has been open
  int upgradeFrames_ = 0;  // frames the upgrade view has looked around
  int completedFrames_ = 0;
  int resultFrames_ = 0;
  int registerFrames_ = 0;             // the cash register mid-count, its pieces at rest
  int registerResultFrames_ = 0;       // its success display up
  int pouredFrames_ = 0;               // frames since the pouring ended
  int sharpenedFrames_ = 0;            // frames the knife's reward panel has shown
  std::map<std::string, int> streak_;  // frames each mini-game moment's look has held
};

}  // namespace autoplay
