// The calls the grill stage makes into other modules (sounds, customers, VIP
// visits, the result screen, the heads-up root, keys, particles). Each module
// is included when it is part of the build; until then a silent stand-in with
// the same calls keeps the stage building and playable.
#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"

#if __has_include("flow/sound_manager.h")
#include "flow/sound_manager.h"
#else
namespace ember {
// The bodies are empty and nothing in this class sets instance. The signatures must keep matching
// the stage's calls, so that the same calling code compiles whichever branch is taken.
class SoundManager : public engine::Component {
 public:
  static inline engine::Ref<SoundManager> instance;
  void PlaySound_FLAME_attack() {}
  void StopSound_FLAME_attack() {}
  void PlaySound_FLAME_loop() {}
  void StopSound_FLAME_loop() {}
  void PlaySound_FLAME_HIT_attack() {}
  void PlaySound_FLAME_HIT_loop() {}
  void StopSound_FLAME_HIT_loop() {}
  void PlaySound_FLAME_HIT_BURNT() {}
  void StopSound_FLAME_HIT_BURNT() {}
  void PlaySound_BurnerProcess_Excellent() {}
  void PlaySound_turntable_motor_loop() {}
  void StopSound_turntable_motor_loop() {}
  void PlaySound_RESULT_1_STAR(int) {}
  void PlaySound_RESULT_2_STAR(int) {}
  void PlaySound_RESULT_3_STAR(int) {}
  void PlaySound_Failure_jingle(int) {}
  void PlaySound_SEASONING_KETCHUP_attack() {}
  void StopSound_SEASONING_KETCHUP_attack() {}
  void PlaySound_SEASONING_KETCHUP_loop() {}
  void StopSound_SEASONING_KETCHUP_loop() {}
  void PlaySound_SEASONING_PEPPER_loop() {}
  void StopSound_SEASONING_PEPPER_loop() {}
  void PlaySound_SEASONING_SOLT_loop() {}
  void StopSound_SEASONING_SOLT_loop() {}
  void PlaySound_NOTICE() {}
};
}  // namespace ember
#endif

#if __has_include("grill/vip_customer.h")
#include "grill/vip_customer.h"
#else
namespace ember {
// Nothing here decides a visit, so the flags stay false unless a caller sets them. Inline statics
// give one shared copy of each, however many source files include this header.
class VIPCustomer : public engine::Component {
 public:
  static inline bool isLevelVipCustomer = false;
  static inline bool NextIsLevelVipCustomer = false;
  static inline int _curLevel = 1;
  static inline int Burner_TotalNumberOfVipLevels = 3;
  // This call does have an effect: it writes the same key that LatestVipLevel in vip_customer.cpp
  // reads.
  static void SetLatestVipLevel(int level) { engine::PlayerPrefs::SetInt("LatestVipLevel", level); }
};
}  // namespace ember
#endif

#if __has_include("grill/customer.h")
#include "grill/customer.h"
#else
namespace ember {
// Callers have to test instance before Show or Hide, as StageManager's Decorations does, because
// this class never assigns it.
class Customer : public engine::Component {
 public:
  static inline engine::Ref<Customer> instance;
  void Show() {}
  void Hide() {}
  void setMotion(int) {}
};
}  // namespace ember
#endif

#if __has_include("progression/result.h")
#include "progression/result.h"
#else
namespace ember {
// Show returns at once and reports nothing back, so the stage cannot wait for an answer from it.
class Result : public engine::Component {
 public:
  static inline engine::Ref<Result> instance;
  void Show(int) {}
};
}  // namespace ember
#endif

#if __has_include("progression/ui_canvas.h")
#include "progression/ui_canvas.h"
#else
namespace ember {
class UICanvas : public engine::Component {
 public:
  static inline engine::Ref<UICanvas> instance;
  engine::Ref<engine::GameObject> MaskOverlay;
  void UpdateGameUIProcess(bool) {}
  // Unlike the classes above, this one registers itself, so a null test on instance passes once
  // the component is awake.
  void Awake() override { instance = this; }
  void Start() override {
    // Nothing else in this class hides the overlay, so an overlay left active by content would
    // otherwise stay in view.
    if (MaskOverlay) MaskOverlay->SetActive(false);
  }
};
}  // namespace ember
#endif

#if __has_include("progression/key_object.h")
#include "progression/key_object.h"
#else
namespace ember {
class KeyObject : public engine::Component {
 public:
  bool isPickedUp = false;
  // Only records the pickup: a second call changes nothing, and the object stays visible unless
  // the caller hides it.
  void pickup() { isPickedUp = true; }
};
}  // namespace ember
#endif

#if __has_include("platform/engine/fx/particle_system.h")
#include "platform/engine/fx/particle_system.h"
// Both branches define the macro, as 1 or 0, so it has to be tested with #if; #ifdef would be true
// either way.
#define EMBER_GRILL_PARTICLES 1
#else
#define EMBER_GRILL_PARTICLES 0
#endif
