// The level templates of a mini-game, in level order: level n is entry n - 1.
#pragma once

#include <vector>

#include "platform/engine/resources.h"

namespace ember::MiniGame {

struct LevelDataBase {
  virtual ~LevelDataBase() = default;
  std::vector<const engine::Template*> levels;  // each builds one GameStageBase level
  const std::vector<const engine::Template*>& Levels() const { return levels; }
};

}  // namespace ember::MiniGame
