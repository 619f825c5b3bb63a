// Static helpers of the whole game, and the cached numbers and switches of the
// running level (filled from the progress store when a Data component is created).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/task.h"

class Global {
 public:
  static inline bool _isSoundOn = true;      // sound switch of the running level
  static inline bool _isVibrationOn = true;  // vibration switch of the running level
  static inline int _curLevel = 1;           // the level being played, 1-based
  static inline int _curVipLevel = 1;        // the VIP level index

  // Loads the named scene at the next frame; an empty name reloads the active one.
  static void LoadScene(std::string_view scene);
  // The text of a text resource, or empty text when there is none.
  static std::string LoadResourceTextfile(std::string_view path);
  // Waits `seconds` of game time, then calls `callback` once. Run it on one of
  // the caller's components: StartCoroutine(Global::Delay(0.5f, [this] { ... }));
  // it stops with that component.
  static engine::Task Delay(float seconds, std::function<void()> callback);
  // Plays the haptic of a type number when the stored vibration switch is on:
  // 1 success, 2 warning, 3 failure, 4 light, 5 medium, 6 heavy impact, any
  // other number the selection tick.
  static void VibrationHaptic(int TypeNum);

  static void Reset();  // back to a fresh start (with each world)
};
