// Clips: keyframed tracks on the animator's object and its children (by path),
// with events at times. Values are interpolated linearly between keys; the
// active flag steps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;

enum class TrackProperty {
  LocalPosition,  // x, y, z
  LocalEuler,     // x, y, z degrees, interpolated as given (keys 350 and 370 turn 20)
  LocalScale,     // x, y, z
  Active,         // x > 0.5 shows the object; steps at each key
  Color,          // r, g, b, a of a UI graphic, else "_Color" of the renderer's first material
  Alpha,          // x: only the alpha of the same colour
};

struct AnimationKey {
  float time = 0;
  Vector4 value{0, 0, 0, 0};
};

struct AnimationTrack {
  std::string path;  // child path from the animator's object, "A/B"; empty: the object itself
  TrackProperty property = TrackProperty::LocalPosition;
  std::vector<AnimationKey> keys;  // in time order

  Vector4 Evaluate(float time) const;  // clamped to the first and last keys
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;  // what the receivers on the animator's object look up
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

// The objects a clip's tracks were last written to under one root, so that
// sampling every frame does not look each path up again. An entry holds while
// its object lives and still sits where its path says, name by name up to the root.
class AnimationClip;

struct AnimationBindings {
  const AnimationClip* clip = nullptr;
  const GameObject* root = nullptr;
  std::vector<Ref<GameObject>> targets;  // by track
  // The target's chain stamp when its path was last checked, and the renames
  // count then: while both hold, it still sits at its track's path.
  std::vector<uint64_t> checkedChains;
  uint64_t checkedRenames = 0;
  // The last sample: its time and each target's transform stamp after it.
  // Sampling a clip that moves transforms only at the same time again, with
  // nobody having touched the targets since, would write the same values.
  bool sampled = false;
  float sampledTime = 0;
  std::vector<uint64_t> writtenStamps;
};

class AnimationClip {
 public:
  std::string name;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // any order; delivered in time order

  AnimationClip() = default;
  explicit AnimationClip(std::string n, bool looping = false) : name(std::move(n)), loop(looping) {}

  // Seconds; the last key or event unless set.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }

  // Builders: a track with keys of (time, value) pairs.
  AnimationTrack& AddTrack(std::string path, TrackProperty property,
                           std::vector<AnimationKey> keys);
  AnimationTrack& AddVector3Track(std::string path, TrackProperty property,
                                  std::vector<std::pair<float, Vector3>> keys);
  AnimationTrack& AddColorTrack(std::string path, std::vector<std::pair<float, Color>> keys);
  AnimationTrack& AddFloatTrack(std::string path, TrackProperty property,
                                std::vector<std::pair<float, float>> keys);
  AnimationClip& AddEvent(float time, std::string functionName, std::string stringParameter = "");

  // Writes every track's value at this clip time onto `root` and its children.
  // With `bindings`, the objects found for the paths are remembered there for
  // the next call on the same root.
  void Sample(GameObject& root, float time, AnimationBindings* bindings = nullptr) const;
  // Every track moves, turns or scales a transform (no colours, no activation).
  bool MovesTransformsOnly() const;

 private:
  float length_ = -1;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
