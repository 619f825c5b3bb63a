// The states an animator moves between: one clip per state, parameters, and
// transitions on triggers, bools, numbers or the end of a state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0;  // bools: non-zero is true
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  Mode mode = Mode::If;  // If: a trigger set or a bool true; IfNot: a bool false
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // a state name, or empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of `from` after which it may be taken
  // Builders.
  AnimatorTransition& When(std::string parameter,
                           AnimatorCondition::Mode mode = AnimatorCondition::Mode::If,
                           float threshold = 0);
  AnimatorTransition& ExitTime(float normalized = 1);
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // may be null: an empty state
  float speed = 1;
};

class AnimatorController {
 public:
  std::string name;
  std::string defaultState;  // the first state added unless set
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // checked in order; any-state ones first
  std::vector<AnimatorParameter> parameters;

  AnimatorController() = default;
  explicit AnimatorController(std::string n) : name(std::move(n)) {}

  AnimatorState& AddState(std::string stateName, AnimationClipPtr clip = nullptr);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to) {
    return AddTransition("", std::move(to));
  }
  AnimatorController& AddParameter(std::string parameter, AnimatorParameterType type,
                                   float defaultValue = 0);

  const AnimatorState* FindState(std::string_view stateName) const;
  const AnimatorParameter* FindParameter(std::string_view parameter) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
