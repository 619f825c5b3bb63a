// Tells whether a transform's chain up to the root is as it was: the same
// objects with bit-for-bit the same local positions, rotations and scales.
// Values computed from the world pose (a collider's pose, the body an object
// belongs to) are kept while it holds, instead of walking matrices every step.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine::detail {

class PoseChainKey {
 public:
  // Compares the chain with the last one and takes it as it is now.
  void Update(const GameObject* go) {
    bool changed = false, objectsChanged = false;
    size_t i = 0;
    for (const GameObject* o = go; o; o = o->parent(), ++i) {
      const Transform& t = o->transform();
      Link now{o, t.localPosition(), t.localRotation(), t.localScale()};
      if (i == links_.size()) {
        links_.push_back(now);
        changed = objectsChanged = true;
        continue;
      }
      Link& link = links_[i];
      if (link.object != o) objectsChanged = true;
      if (link.object == o && Same(link.position, now.position) &&
          Same(link.rotation, now.rotation) && Same(link.scale, now.scale))
        continue;
      link = now;
      changed = true;
    }
    if (i != links_.size()) {
      links_.resize(i);
      changed = objectsChanged = true;
    }
    if (changed) ++poseEpoch_;
    if (objectsChanged) ++objectsEpoch_;
  }
  // Moves on whenever anything on the chain changed.
  uint64_t poseEpoch() const { return poseEpoch_; }
  // Moves on when the chain's objects changed (re-parenting).
  uint64_t objectsEpoch() const { return objectsEpoch_; }

 private:
  struct Link {
    const GameObject* object;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  template <typename T>
  static bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }

  std::vector<Link> links_;
  uint64_t poseEpoch_ = 1;  // consumers start at 0: the first question computes
  uint64_t objectsEpoch_ = 1;
};

}  // namespace engine::detail
