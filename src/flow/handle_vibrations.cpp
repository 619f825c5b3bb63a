/*
 * Plays light haptic taps, singly or in a coroutine that loops while IsStart is set. Stopping just
 * clears that flag, and the loop notices after its current wait.
 */
#include "flow/handle_vibrations.h"

#include "flow/global.h"
#include "platform/services/haptics.h"

namespace ember {

using services::HapticKind;
namespace HapticsService = services::HapticsService;

void HandleVibrations::Awake() {
  instance = this;
}

void HandleVibrations::StartVibration(float interval) {
  if (IsStart || !Global::_isVibrationOn) return;
  // Must be set before Repeat starts, or its loop would end at once.
  IsStart = true;
  StartCoroutine(Repeat(interval));
}

void HandleVibrations::StartVibration(float interval, float timeout) {
  // Repeated here because the one-argument call returns nothing: without it, a refused start would
  // still launch StopAfter and cut short the running repetition.
  if (IsStart || !Global::_isVibrationOn) return;
  StartVibration(interval);
  StartCoroutine(StopAfter(timeout));
}

void HandleVibrations::StopVibration() {
  IsStart = false;
}

void HandleVibrations::Onetime() {
  if (Global::_isVibrationOn) HapticsService::Get().Play(HapticKind::LightImpact);
}

engine::Task HandleVibrations::Repeat(float interval) {
  while (IsStart) {
    HapticsService::Get().Play(HapticKind::LightImpact);
    co_await engine::Seconds(interval);
  }
}

engine::Task HandleVibrations::StopAfter(float timeout) {
  co_await engine::Seconds(timeout);
  IsStart = false;
}

}  // namespace ember
