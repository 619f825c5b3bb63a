/*
 * Appends states, transitions and parameters to plain vectors and finds them again by linear
 * search over names. Transitions refer to states by name, so they can be added before the states
 * they join; nothing here checks that a name exists.
 */
#include "platform/engine/anim/animator_controller.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorCondition::Mode mode,
                                             float threshold) {
  conditions.push_back({mode, std::move(parameter), threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalized) {
  hasExitTime = true;
  exitTime = normalized;
  return *this;
}

AnimatorState& AnimatorController::AddState(std::string stateName, AnimationClipPtr clip) {
  // Copies the name before the next line moves it away.
  if (defaultState.empty()) defaultState = stateName;
  states.push_back({std::move(stateName), std::move(clip), 1.0f});
  // The reference points into the vector, so a later AddState may leave it dangling; finish with
  // it first. AddTransition has the same limit.
  return states.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

AnimatorController& AnimatorController::AddParameter(std::string parameter,
                                                     AnimatorParameterType type,
                                                     float defaultValue) {
  parameters.push_back({std::move(parameter), type, defaultValue});
  return *this;
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
  // With duplicate names the earliest added wins.
  for (const auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
  for (const auto& p : parameters)
    if (p.name == parameter) return &p;
  return nullptr;
}

}  // namespace engine
