// Surface properties of a collider: friction and bounciness, and how two
// surfaces in contact combine theirs.
#pragma once

#include <algorithm>
#include <string>

namespace engine {

// When two surfaces use different modes, the later one in this list wins
// (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
  std::string name = "Default";
  float dynamicFriction = 0.6f;  // while sliding
  float staticFriction = 0.6f;   // to start sliding; the friction the contacts use
  float bounciness = 0.0f;       // 0 keeps no speed, 1 keeps all of it
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// The value two surfaces share in a contact.
inline float CombinePhysic(float a, PhysicMaterialCombine modeA, float b,
                           PhysicMaterialCombine modeB) {
  switch (std::max(modeA, modeB)) {
    case PhysicMaterialCombine::Average:
      return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

}  // namespace engine
