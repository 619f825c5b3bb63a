// One cutting level: the foods on the board, the board with its start and
// finish marks, and the bowl. It counts the cuts and tells once when the
// count is reached; it finishes when the food has gone into the bowl.
#pragma once

#include "minigames/common/game_stage_base.h"
#include "minigames/common/level_data_base.h"

namespace ember::MiniGame::CutFood {

class CuttingBoard;
class Bowl;

class GameStage : public GameStageBase {
 public:
  int maxCut = 5;                         // cuts needed
  engine::Ref<engine::GameObject> Foods;  // parent of the foods to cut
  engine::Ref<CutFood::CuttingBoard> cuttingBoard;
  engine::Ref<engine::GameObject> boardStartPos;   // where the board lies while cutting
  engine::Ref<engine::GameObject> boradFinishPos;  // where it goes, and the angle it tips to
  engine::Ref<CutFood::Bowl> bowl;
  int cut = 0;                     // cuts made
  engine::ui::UIEvent<> OnCutMax;  // once, when `cut` reaches `maxCut`

  CutFood::CuttingBoard* CuttingBoard() const { return cuttingBoard.get(); }
  engine::Transform* BoardStartPos() const;
  engine::Transform* BoardFinishPos() const;
  CutFood::Bowl* Bowl() const { return bowl.get(); }
  bool IsFinish() const { return isFinish; }

  engine::ui::UIEvent<>& OnStageFinish() override { return onStageFinish_; }

  // A cutting level is never timed; a positive count replaces the template's.
  void Initialize(TouchEvent* touch, int cutCount);
  // Counts one cut; the bar's share (0 to 1).
  float AddCut();
  // The food is in the bowl and the board is back.
  void OnFinish() { OnStageFinish().Invoke(); }

 private:
  engine::ui::UIEvent<> onStageFinish_;
};

struct LevelData : LevelDataBase {};

}  // namespace ember::MiniGame::CutFood
