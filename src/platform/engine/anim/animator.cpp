#include "platform/engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/tween/tween_manager.h"

namespace engine {

// --- receiver ---

void AnimationEventReceiver::On(std::string functionName,
                                std::function<void(const AnimationEvent&)> callback) {
  // A second callback for the same name replaces the first.
  handlers_[std::move(functionName)] = std::move(callback);
}

void AnimationEventReceiver::On(std::string functionName, std::function<void()> callback) {
  // The wrapper itself is never empty, so an empty callback has to be caught inside it; the check
  // in `OnAnimationEvent` would not see it.
  handlers_[std::move(functionName)] = [cb = std::move(callback)](const AnimationEvent&) {
    if (cb) cb();
  };
}

void AnimationEventReceiver::OnAnimationEvent(const AnimationEvent& event) {
  auto it = handlers_.find(event.functionName);
  if (it == handlers_.end() || !it->second) return;
  auto handler = it->second;  // a handler may replace itself
  handler(event);
}

// --- animator ---

namespace {
// Tolerance for times summed from frame steps: seconds when matching events, shares of the clip
// when matching exit times.
constexpr double kSlack = 1e-6;
}

void Animator::Awake() {
  // Tweens first, then animators, within the Animation phase.
  world().GetSystem<TweenManager>();
  world().GetSystem<AnimatorSystem>().Register(this);
}

void Animator::OnEnable() {
  // An animator that comes back starts over from its default state.
  if (!controller_) return;
  // Only the state and its time start over; parameter values and pending triggers are kept, unlike
  // in `SetController`.
  if (const AnimatorState* s = controller_->FindState(controller_->defaultState)) Enter(*s, 0);
}

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  values_.clear();
  triggers_.clear();
  state_.clear();
  ++stateChanges_;
  if (!controller_) return;
  for (const auto& p : controller_->parameters)
    if (p.type != AnimatorParameterType::Trigger) values_[p.name] = p.defaultValue;
  if (const AnimatorState* s = controller_->FindState(controller_->defaultState)) Enter(*s, 0);
}

const AnimatorState* Animator::Current() const {
  if (!controller_) return nullptr;
  // Looked up by name once per state entered, not at every question; a
  // controller whose state list moved is asked again.
  const auto& states = controller_->states;
  if (current_.controller != controller_.get() || current_.states != states.data() ||
      current_.count != states.size() || current_.stateChanges != stateChanges_) {
    current_ = {controller_.get(), states.data(), states.size(), stateChanges_,
                controller_->FindState(state_)};
  }
  return current_.state;
}

bool Animator::HasState(std::string_view name) const {
  return controller_ && controller_->FindState(name) != nullptr;
}

void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
  const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
  if (!s) {
    Debug::LogWarning(
        Str("Animator on '", name(), "': state '", stateName, "' could not be found"));
    return;
  }
  Enter(*s, normalizedTime);
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
  state_ = state.name;
  ++stateChanges_;
  float length = state.clip ? state.clip->length() : 0.0f;
  time_ = std::max(0.0f, normalizedTime) * length;
  eventsFrom_ = time_ - 10 * kSlack;  // events right at the start still come
  ++entries_;
  World* w = World::CurrentOrNull();
  enteredFrame_ = w ? w->time().frameCount : 0;
}

void Animator::SetTrigger(std::string_view name) {
  triggers_[std::string(name)] = true;
}
void Animator::ResetTrigger(std::string_view name) {
  triggers_[std::string(name)] = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  values_[std::string(name)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  auto it = values_.find(name);
  return it != values_.end() && it->second != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
  values_[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}
void Animator::SetInteger(std::string_view name, int value) {
  values_[std::string(name)] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  // Rounds to the nearest integer, halves away from zero, so a float parameter of 2.5 reads as 3.
  return static_cast<int>(std::lround(GetFloat(name)));
}

float Animator::normalizedTime() const {
  const AnimatorState* s = Current();
  float length = s && s->clip ? s->clip->length() : 0.0f;
  // A state without a clip, or with one of no length, counts as finished, so a transition without
  // conditions can leave it at once.
  if (length <= 0) return s ? 1.0f : 0.0f;
  return static_cast<float>(time_ / length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  info.name = state_;
  info.normalizedTime = normalizedTime();
  if (const AnimatorState* s = Current(); s && s->clip) {
    info.length = s->clip->length();
    info.loop = s->clip->loop;
  }
  return info;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter* p = controller_->FindParameter(c.parameter);
    // A name the controller does not declare is treated as a trigger once `SetTrigger` or
    // `ResetTrigger` has been called with it.
    bool isTrigger =
        p ? p->type == AnimatorParameterType::Trigger : triggers_.count(c.parameter) > 0;
    float v = GetFloat(c.parameter);
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: {
        auto it = triggers_.find(c.parameter);
        ok = isTrigger ? it != triggers_.end() && it->second : v != 0.0f;
        break;
      }
      case AnimatorCondition::Mode::IfNot:
        ok = v == 0.0f;
        break;
      case AnimatorCondition::Mode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorCondition::Mode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorCondition::Mode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorCondition::Mode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes at most one transition per call, so a chain of states needs one step for each link.
bool Animator::TryTransitions() {
  // Any-state transitions first, then the current state's, each in the order given.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller_->transitions) {
      bool any = t.from.empty();
      if (any != (pass == 0)) continue;
      // An any-state transition into the current state is skipped; otherwise it would restart that
      // state on every step while its conditions hold.
      if (any ? t.to == state_ : t.from != state_) continue;
      // Without conditions a transition waits for the end of its state.
      bool exitTime = t.hasExitTime || t.conditions.empty();
      // An exit time of 0.75 on a 2 s clip lets the transition through from 1.5 s on. Normalized
      // time is not wrapped, so a looping clip stays past it in later loops.
      if (exitTime && normalizedTime() + kSlack < (t.hasExitTime ? t.exitTime : 1.0f)) continue;
      if (!ConditionsHold(t)) continue;
      const AnimatorState* next = controller_->FindState(t.to);
      // The target is checked before any trigger is used up, so a transition to an unknown state
      // leaves them set.
      if (!next) continue;
      for (const AnimatorCondition& c : t.conditions) {
        auto it = triggers_.find(c.parameter);
        if (it != triggers_.end()) it->second = false;  // a trigger is used up by its transition
      }
      Enter(*next, 0);
      return true;
    }
  }
  return false;
}

void Animator::SendEvents(const AnimationClip& clip, double from, double to) {
  if (clip.events.empty() || to <= from) return;
  std::vector<const AnimationEvent*> sorted;
  for (const auto& e : clip.events) sorted.push_back(&e);
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
  double length = clip.length();
  int firstLoop = 0, lastLoop = 0;
  if (clip.loop && length > 0) {
    firstLoop = static_cast<int>(std::floor(std::max(from, 0.0) / length));
    lastLoop = static_cast<int>(std::floor((to + kSlack) / length));
  }
  uint64_t entries = entries_;
  Ref<Animator> self(this);
  for (int loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const AnimationEvent* e : sorted) {
      double at = loop * length + e->time;
      if (!(from + kSlack < at && at <= to + kSlack)) continue;
      // Every listener on the object, held by Ref so one may destroy another.
      std::vector<Ref<Component>> listeners;
      for (auto& c : gameObject()->components())
        if (ComponentCast<IAnimationEventListener>(c.get())) listeners.emplace_back(c.get());
      for (auto& ref : listeners) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        ComponentCast<IAnimationEventListener>(c)->OnAnimationEvent(*e);
        if (!self || entries != entries_ || !isActiveAndEnabled()) return;
      }
    }
  }
}

void Animator::SampleCurrent() {
  const AnimatorState* s = Current();
  if (!s || !s->clip) return;
  double length = s->clip->length();
  double t = time_;
  // A looping clip wraps, so 5 s in a 2 s clip shows 1 s. Others hold their last frame while
  // `time_` keeps growing.
  if (length > 0) t = s->clip->loop ? std::fmod(time_, length) : std::min(time_, length);
  // Exactly at the end of a loop the clip shows its last frame, not its first.
  if (s->clip->loop && length > 0 && t < kSlack && time_ > kSlack) t = length;
  s->clip->Sample(*gameObject(), static_cast<float>(t), &bindings_);
}

void Animator::Advance(float deltaTime) {
  if (!controller_) return;
  if (!Current()) {
    const AnimatorState* d = controller_->FindState(controller_->defaultState);
    if (!d) return;
    Enter(*d, 0);
  }
  const AnimatorState* s = Current();
  // Sampling and events may run other code, which may destroy this animator.
  // A clip that only moves transforms and has no events runs none, and the
  // animator spares itself the handle (most animators, every frame).
  Ref<Animator> self;
  bool guarded = false;
  auto guard = [&](const AnimatorState* state) {
    if (guarded || !state->clip ||
        (state->clip->events.empty() && state->clip->MovesTransformsOnly()))
      return;
    self.Reset(this);
    guarded = true;
  };
  guard(s);
  time_ += static_cast<double>(deltaTime) * speed * s->speed;
  uint64_t entries = entries_;
  if (s->clip) {
    SampleCurrent();
    if (guarded && !self) return;
    SendEvents(*s->clip, eventsFrom_, time_);
    if ((guarded && !self) || entries != entries_) return;
  }
  eventsFrom_ = time_;
  if (TryTransitions()) {
    // The new state shows its first frame (and its events at 0) in the same step.
    if (const AnimatorState* next = Current(); next && next->clip) {
      guard(next);
      entries = entries_;
      SampleCurrent();
      if (guarded && !self) return;
      SendEvents(*next->clip, eventsFrom_, time_);
      if ((guarded && !self) || entries != entries_) return;
      eventsFrom_ = time_;
    }
  }
}

void Animator::Tick(const TimeState& time) {
  float dt =
      updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
  // A state entered this frame starts here; its time runs from the next frame.
  if (enteredFrame_ == time.frameCount) dt = 0;
  // A step of zero still samples the first frame, sends events at the start time and tries
  // transitions.
  Advance(dt);
}

void AnimatorSystem::Register(Animator* animator) {
  animators_.emplace_back(animator);
}

void AnimatorSystem::Tick(World& world) {
  // Dead entries are removed only here, before the loop, so indexes stay valid while animators
  // registered during the ticks are appended.
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  // By index: animators made during the ticks wait for the next frame, and
  // one destroyed meanwhile reads as null.
  for (size_t i = 0, n = animators_.size(); i < n; ++i)
    if (Animator* a = animators_[i].get(); a && a->isActiveAndEnabled()) a->Tick(world.time());
}

}  // namespace engine
