// The hose pipe: a line of nodes hanging between the nozzle and a fixed anchor,
// relaxed toward each neighbour's midpoint every frame with a little sag.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace engine {
class LineRenderer;
}

namespace ember {

// Marks an object a rope may hang from.
class RopeAnchor : public engine::Component {};

class Rope : public engine::Component {
 public:
  int nodeCount = 15;
  float gravity = -0.01f;                   // sag per node per frame, in hundredths
  float ropeSize = 1;                       // line width
  engine::Ref<engine::GameObject> anchor1;  // where the pipe starts (the nozzle)
  engine::Ref<engine::GameObject> anchor2;  // where it ends
  std::vector<engine::Vector3> nodes;
  engine::Ref<engine::LineRenderer> line;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace ember
