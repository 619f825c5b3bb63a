// The grill stage the sequencer creates in "GameScene": the GameManager with
// its painter, default burner, lights and heads-up panels (level caption,
// guide fingers, progress and seasoning bars, Burner captions, completed panel
// with stars and shine), and the emotion icons it sends.
#pragma once

namespace ember::content {

inline constexpr const char* kGrillStagePath = "Processes/BurnerAndSeasoningTemplate";

void RegisterGrillStage();

}  // namespace ember::content
