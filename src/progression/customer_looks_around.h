// The start screen camera's idle look around the restaurant, paused while the
// store or the interior-upgrade view has the screen.
#pragma once

#include "platform/engine/engine.h"

namespace engine {
class Animator;
}

namespace ember {

class looksAround : public engine::Component {
 public:
  static inline engine::Ref<looksAround> instance;

  engine::Ref<engine::Animator> animMainCamera;  // the main camera's animator
  bool isLooking = false;
  bool isOpenedStore = false;

  // The look-around routine; it has nothing to do yet and ends at once.
  engine::Task handleLooksAround();
  void startLooksAround();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnStoreOpened();
  void OnStoreClosed();
  engine::Task ResumeAfterStore();
  int openListener_ = 0, closeListener_ = 0;
};

}  // namespace ember
