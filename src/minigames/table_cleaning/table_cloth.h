// The pattern of the restaurant table's cloth: the start screen draws one per
// run, and the grill stage and the table-cleaning mini-game show the same one
// until the game restarts (kept in memory, not stored).
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/render/material.h"

namespace ember {

class TableCloth : public engine::Component {
 public:
  static inline int saveIndex = -1;  // the pattern drawn on the start screen, -1 before

  std::vector<engine::TexturePtr> clothes;  // the patterns
  engine::MaterialPtr mat;                  // the cloth's own material, made at start
  bool isStartScene = false;                // the start screen draws the pattern

  // The pattern to show for a fresh draw: the start screen keeps its draw, the
  // other scenes show the start screen's when there is one.
  static int ChooseIndex(int drawn, bool startScene);

  void Start() override;

 private:
  engine::Task Apply();
};

}  // namespace ember
