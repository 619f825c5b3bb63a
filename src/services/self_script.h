// Keeps the on-screen banner placeholder "BannerBottom(Clone)" shown or hidden
// as the stored switch "Self/ActiveBottonBannerADS" says (hidden by default).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class selfScript : public engine::Component {
 public:
  static inline selfScript* instance = nullptr;
  engine::Ref<engine::GameObject> banner;  // the placeholder, looked up by name

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void Update() override;

  static bool ActiveBottonBannerADS();  // the stored switch
  void setActiveBottonBannerADS(bool active);
};
