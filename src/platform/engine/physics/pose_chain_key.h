// Tells whether a transform's chain up to the root is as it was: the same
// objects with the same local positions, rotations and scales. Values computed
// from the world pose (a collider's pose, the body an object belongs to) are
// kept while it holds, instead of walking matrices every step.
//
// Every change to a transform takes a stamp larger than any before it, so the
// largest stamp on the chain moves on exactly when something on it changed
// (a re-parented or new object brings a new stamp of its own).
#pragma once

#include <cstdint>

#include "platform/engine/game_object.h"

namespace engine::detail {

class PoseChainKey {
 public:
  // Compares the chain with the last one and takes it as it is now.
  void Update(const GameObject* go) {
    const Transform& t = go->transform();
    const uint64_t pose = t.chainStamp(), objects = t.chainParentStamp();
    if (pose != pose_) {
      pose_ = pose;
      ++poseEpoch_;
    }
    if (objects != objects_) {
      objects_ = objects;
      ++objectsEpoch_;
    }
  }
  // Moves on whenever anything on the chain changed.
  uint64_t poseEpoch() const { return poseEpoch_; }
  // Moves on when the chain's objects changed (re-parenting).
  uint64_t objectsEpoch() const { return objectsEpoch_; }

 private:
  uint64_t pose_ = 0;  // the largest stamps seen on the chain
  uint64_t objects_ = 0;
  uint64_t poseEpoch_ = 1;  // consumers start at 0: the first question computes
  uint64_t objectsEpoch_ = 1;
};

}  // namespace engine::detail
