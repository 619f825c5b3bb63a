#include "minigames/common/mini_game_camera.h"

#include "minigames/common/exclusive_camera.h"
#include "platform/engine/render/camera.h"

namespace ember {

// The mini-game's camera has the screen: the restaurant's and the grill
// stage's cameras below it rest while it plays.
void MiniGameCamera::OnEnable() {
  own_ = GetComponent<engine::Camera>();
  MiniGame::ClaimScreen(own_.get());
}

void MiniGameCamera::OnDisable() {
  MiniGame::ReleaseScreen(own_.get());
  own_ = nullptr;
}

}  // namespace ember
