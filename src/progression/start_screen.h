// The start screen's controller: prepares the level's process sequence,
// decides how the level may be started (a tap anywhere, the start button, or
// on a VIP visit a rewarded advert with a decline option) and starts it
// through the screen mask and the sequencer.
#pragma once

#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace ember {

class StartScene : public engine::Component {
 public:
  static inline engine::Ref<StartScene> instance;

  engine::Ref<engine::GameObject> ButtonTapToStart;           // start button
  engine::Ref<engine::GameObject> ButtonTapToStart_WatchAds;  // VIP start by a rewarded advert
  engine::Ref<engine::GameObject> ButtonNoThanks;             // declines the VIP visit
  engine::SpritePtr TapToStart_WatchAds_1;  // the advert button's look with an advert ready
  engine::SpritePtr TapToStart_WatchAds_2;  // ... and with none ready
  engine::Ref<engine::ui::Image> ImageTapToStart_WatchAds;
  bool canStartScene = true;  // a tap anywhere may start; off while the upgrade view is open
  bool Ads_RewardedAdLoaded = false;             // last seen advert readiness
  bool TapToStart_WatchAds_isAvailable = false;  // the advert start is offered here

  // Seconds before the decline button shows on a VIP visit.
  static constexpr float kNoThanksDelay = 3.0f;

  // Whether the interior-upgrade view is open; set by that view.
  static std::function<bool()> UpgradeInteriorOpened;

  void TapToStart();                                     // the start button
  void TapToStart_WatchAds(engine::ui::Button* button);  // the advert start button
  void NoThanks();                                       // declines the VIP visit
  void Debug_NextStage() { NextScene(); }
  // Covers the screen, then hands the level to the sequencer (which loads the game scene).
  void NextScene();

  bool starting() const { return starting_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static bool StoreOpen();
  static bool UpgradeOpen();
  bool PressStartsLevel() const;
  void ShowAdvertLook(bool ready);
  engine::Task ShowNoThanksLater();
  bool active_ = false;    // the façade exists: the screen runs
  bool starting_ = false;  // the level is being started; later starts are ignored
};

}  // namespace ember
