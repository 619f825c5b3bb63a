// The cutting game: sets a cutting level up with its cut count and knife
// speed, places the camera, board and knife, and once the count is reached
// slides the board over the bowl and tips the food in.
#pragma once

#include <vector>

#include "minigames/common/game_manager_base.h"

namespace engine {
class Camera;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace ember::MiniGame::CutFood {

class Bowl;
class CuttingBoard;
class Food;
class GameStage;
class Knife;
class TapSlide;

class GameManager : public GameManagerBase {
 public:
  engine::Ref<engine::Camera> mainCamera;           // the board's camera (the main one when unset)
  engine::Ref<engine::GameObject> cameraPos;        // camera pose while cutting
  engine::Ref<engine::GameObject> cameraFinishPos;  // camera position after the last cut
  float moveCameraDuration = 0.5f;
  engine::Ref<engine::ui::CanvasGroup> resultUI;  // shown when the food lands in the bowl
  engine::Ref<CutFood::Knife> knife;
  engine::Ref<TapSlide> tapSlide;
  engine::Ref<GameStage> activeStage;

  CutFood::CuttingBoard* CuttingBoard() const;
  engine::Transform* BoardStartPos() const;
  engine::Transform* BoradFinishPos() const;
  CutFood::Bowl* Bowl() const;
  CutFood::Knife* Knife() const { return knife.get(); }

  // Builds cutting level `no` with `cutCount` cuts (the level's own count when
  // not positive) and the knife's speed; false when there is no such level.
  bool SettingLevel(int no, int cutCount, float knifeSpeed);
  void StartLevel(TouchInfo info) override;
  void CutMaxAction();
  engine::Camera* Camera() const;

 private:
  // The board is over the bowl: it tips, with the food on it.
  void TipBoard();
  int cutMaxListener_ = 0;
  engine::Ref<GameStage> listened_;
  void StopListening();
};

}  // namespace ember::MiniGame::CutFood
