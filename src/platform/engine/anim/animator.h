// Plays an AnimatorController on its object: the current state's clip is sampled
// every frame (after tweens), events crossed are sent to the object's receivers,
// and transitions move it on when their triggers, bools or exit times say so.
// Play() and a fresh enable start at the given time in that frame; time runs
// from the next frame, so an event at 0.5 s comes 0.5 s of game time later.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/anim/animator_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/world.h"

namespace engine {

// What a component implements to hear the clip events of an animator on its object.
class IAnimationEventListener {
 public:
  virtual ~IAnimationEventListener() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Maps event names to callbacks; put it next to the Animator.
class AnimationEventReceiver : public Component, public IAnimationEventListener {
 public:
  void On(std::string functionName, std::function<void(const AnimationEvent&)> callback);
  void On(std::string functionName, std::function<void()> callback);
  void OnAnimationEvent(const AnimationEvent& event) override;

 private:
  std::map<std::string, std::function<void(const AnimationEvent&)>, std::less<>> handlers_;
};

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // whole loops plus the share of the current one
  float length = 0;          // seconds
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
  // Sets the controller and goes to its default state.
  void SetController(AnimatorControllerPtr controller);

  // Goes to a state at once (layer is accepted for compatibility: one layer).
  // An unknown state logs a warning and changes nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  const std::string& GetCurrentStateName() const { return state_; }
  bool IsInState(std::string_view name) const { return state_ == name; }
  float normalizedTime() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool HasState(std::string_view name) const;

  // One step of `deltaTime` seconds (scaled by speed and the state's speed).
  void Advance(float deltaTime);

  void Awake() override;
  void OnEnable() override;

 private:
  friend class AnimatorSystem;
  void Tick(const TimeState& time);
  void Enter(const AnimatorState& state, float normalizedTime);
  bool TryTransitions();
  bool ConditionsHold(const AnimatorTransition& t);
  void SendEvents(const AnimationClip& clip, double from, double to);
  void SampleCurrent();
  const AnimatorState* Current() const;

  AnimatorControllerPtr controller_;
  std::string state_;
  uint64_t stateChanges_ = 1;  // moves on whenever state_ is set (Current() looks again)
  double time_ = 0;            // seconds into the current state
  double eventsFrom_ = -1;     // events after this clip time are still to come
  int64_t enteredFrame_ = -1;  // the frame the state began; time runs from the next
  uint64_t entries_ =
      0;  // counts state changes, so a callback that plays another state stops the old one's events
  std::map<std::string, float, std::less<>> values_;
  std::map<std::string, bool, std::less<>> triggers_;
  AnimationBindings bindings_;  // the current clip's targets
  // Current()'s last answer and what it was read from.
  struct CurrentState {
    const AnimatorController* controller = nullptr;
    const AnimatorState* states = nullptr;  // the controller's state list then
    size_t count = 0;
    uint64_t stateChanges = 0;
    const AnimatorState* state = nullptr;
  };
  mutable CurrentState current_;
};

// Steps every animator once a frame in the Animation phase, after the tweens.
class AnimatorSystem : public System {
 public:
  static constexpr SystemPhase kPhase = SystemPhase::Animation;
  void Tick(World& world) override;
  void Register(Animator* animator);

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
