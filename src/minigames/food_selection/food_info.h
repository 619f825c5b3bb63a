// A food on the selection tray: its name (what the cutting board matches),
// the foods lying on top of it, and the ranges of the sideways flick it gets
// when picked. Once it has flown into the play area it can never drop back
// out of it towards the camera.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace ember {

class FoodInfo : public engine::Component {
 public:
  // The edge of the play area: picked foods stay beyond this world z.
  static constexpr float kPlayAreaEdgeZ = -1.1f;

  std::string foodName;
  std::vector<engine::Ref<engine::GameObject>> foodOverlaps;  // picked first when tapped
  bool isPickedup = false;
  float MinForceX = -3, MaxForceX = 3;   // sideways part of the flick
  float MinForceZ = 20, MaxForceZ = 30;  // forward part
  engine::Vector3 prevPos{0, 0, 0};      // last allowed world position
  bool CollidedOnTop = false;            // has been inside the play area

  void Update() override;
};

}  // namespace ember
