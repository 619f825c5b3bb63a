// Static facades over the current world: Time, Random, Input, Screen, Application.
#pragma once

#include "platform/engine/world.h"

namespace engine {

namespace Time {
// Narrowing to float costs precision as the clock grows: from 131072 seconds on, neighbouring
// floats are 1/64 s apart, about one frame at 60 a second. Use timeAsDouble() for long spans.
inline float time() {
  return static_cast<float>(World::Current().time().time);
}
inline double timeAsDouble() {
  return World::Current().time().time;
}
inline float unscaledTime() {
  return static_cast<float>(World::Current().time().unscaledTime);
}
// Reads the world's unscaled clock rather than asking the system, so it always agrees with
// unscaledTime().
inline float realtimeSinceStartup() {
  return unscaledTime();
}
inline float deltaTime() {
  return World::Current().time().deltaTime;
}
inline float unscaledDeltaTime() {
  return World::Current().time().unscaledDeltaTime;
}
inline float smoothDeltaTime() {
  return World::Current().time().smoothDeltaTime;
}
// An int holds up to 2147483647 frames, about 414 days at 60 a second.
inline int frameCount() {
  return static_cast<int>(World::Current().time().frameCount);
}
inline float timeScale() {
  return World::Current().time().timeScale;
}
// Negative scales become 0, so -0.5 stops game time; there is no upper limit.
inline void SetTimeScale(float scale) {
  World::Current().time().timeScale = scale < 0 ? 0 : scale;
}
}  // namespace Time

namespace Random {
inline void InitState(uint64_t seed) {
  World::Current().random().InitState(seed);
}
// The argument types pick the overload, and with it whether the upper bound is included. Range(0,
// 3) lands here and excludes 3, while Range(0.0f, 3.0f) takes the float one. Range(0, 2.5) also
// lands here, because the int 0 matches exactly, and 2.5 is cut to 2.
inline int Range(int minInclusive, int maxExclusive) {
  return World::Current().random().Range(minInclusive, maxExclusive);
}
inline float Range(float minInclusive, float maxInclusive) {
  return World::Current().random().Range(minInclusive, maxInclusive);
}
inline float value() {
  return World::Current().random().value();
}
inline Vector3 insideUnitSphere() {
  return World::Current().random().insideUnitSphere();
}
inline Vector2 insideUnitCircle() {
  return World::Current().random().insideUnitCircle();
}
}  // namespace Random

namespace Input {
// Looks up the current world on each call, so a kept reference would go on showing the old world's
// input after a switch.
inline const InputState& State() {
  return World::Current().input();
}
inline bool GetMouseButton(int b) {
  return State().GetMouseButton(b);
}
inline bool GetMouseButtonDown(int b) {
  return State().GetMouseButtonDown(b);
}
inline bool GetMouseButtonUp(int b) {
  return State().GetMouseButtonUp(b);
}
inline Vector3 mousePosition() {
  return State().mousePosition();
}
inline int touchCount() {
  return State().touchCount();
}
inline const Touch& GetTouch(int i) {
  return State().GetTouch(i);
}
inline bool GetKey(KeyCode k) {
  return State().GetKey(k);
}
inline bool GetKeyDown(KeyCode k) {
  return State().GetKeyDown(k);
}
inline bool GetKeyUp(KeyCode k) {
  return State().GetKeyUp(k);
}
}  // namespace Input

namespace Screen {
inline int width() {
  return World::Current().screen().width;
}
inline int height() {
  return World::Current().screen().height;
}
inline float dpi() {
  return World::Current().screen().dpi;
}
}  // namespace Screen

namespace Application {
inline int targetFrameRate() {
  return World::Current().time().targetFrameRate;
}
// Stored as given, without the clamping that SetTimeScale does.
inline void SetTargetFrameRate(int fps) {
  World::Current().time().targetFrameRate = fps;
}
inline const std::filesystem::path& persistentDataPath() {
  return World::Current().dataDir();
}
inline void Quit() {
  World::Current().Quit();
}
inline bool isFocused() {
  return World::Current().focused();
}
}  // namespace Application

}  // namespace engine
