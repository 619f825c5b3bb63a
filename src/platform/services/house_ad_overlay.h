// What the house-ad provider shows on screen: a full-screen placeholder that
// says it is an advertisement, with its countdown and a close button
// ("HouseAdClose"), and a strip at the bottom while the banner is shown. Built
// from the UI model each frame as the provider's state says; headless it exists
// too, so a script can tap the close button.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/services/house_ads.h"

namespace engine::ui {
class Text;
}

namespace services {

class HouseAdOverlay : public engine::System {
 public:
  static constexpr engine::SystemPhase kPhase = engine::SystemPhase::PostLateUpdate;
  void Attach(HouseAds* ads) { ads_ = ads; }  // not owned; the service hub keeps it
  void Tick(engine::World& world) override;
  // The full-screen advert while one is on screen, else null.
  engine::GameObject* advert() const { return advert_.get(); }
  // The adverts it shows (null before the service hub attaches them).
  const HouseAds* ads() const { return ads_; }

 private:
  void BuildAdvert(engine::World& world);
  void BuildBanner(engine::World& world);

  HouseAds* ads_ = nullptr;
  engine::Ref<engine::GameObject> advert_;
  engine::Ref<engine::ui::Text> countdown_;
  engine::Ref<engine::GameObject> banner_;
};

}  // namespace services
