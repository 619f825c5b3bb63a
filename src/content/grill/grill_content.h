// Everything the grill stage brings to the game: the sceneries, seasoning
// tools, burners, the grill-stage template and its part of "GameScene".
#pragma once

namespace ember::content {

// Safe to call again (registrations replace).
void RegisterGrillContent();

// The grill's objects of "GameScene": the stage camera and lights, the
// confetti and the heads-up root.
void BuildGameSceneGrill();

}  // namespace ember::content
