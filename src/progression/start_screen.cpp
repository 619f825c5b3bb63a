/*
 * Decides how a level may begin and makes sure it begins once. Awake sends the player to the
 * loading scene if the SDK object is missing; otherwise Start offers either the plain start button
 * or, on a VIP level, the advert button with a delayed decline. Update polls for taps and for
 * advert readiness. Every route ends in NextScene, which covers the screen with the mask where
 * there is one and asks ProcessManager for the next process.
 */
#include "progression/start_screen.h"

#include "config/data_config.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "flow/sound_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "progression/store.h"
#include "progression/ui_mask.h"
#include "progression/vip_customer.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"
#include "services/third_party_sdk.h"

namespace ember {

std::function<bool()> StartScene::UpgradeInteriorOpened;

namespace {
// Both statics outlive the screen, so they are emptied here to keep a later world from using the
// old one's objects.
const int kResetHook = engine::World::AddResetHook([] {
  StartScene::instance = nullptr;
  StartScene::UpgradeInteriorOpened = nullptr;
});

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

bool StartScene::StoreOpen() {
  return Store::instance && Store::instance->isOpenStore;
}

bool StartScene::UpgradeOpen() {
  // Calling an empty std::function throws, so it is tested first; with none set, the view counts
  // as closed.
  return UpgradeInteriorOpened && UpgradeInteriorOpened();
}

void StartScene::Awake() {
  // Leaving here keeps active_ false, which stops Update, while Start repeats the same check for
  // itself.
  if (!ThirdPartySDK::instance) {
    Global::LoadScene("LoadingScene");
    return;
  }
  active_ = true;
  instance = this;
  SetShown(ButtonTapToStart, false);
  SetShown(ButtonTapToStart_WatchAds, false);
  SetShown(ButtonNoThanks, false);
  if (ProcessManager::instance) ProcessManager::instance->LoadProcessLevelTable();
}

void StartScene::Start() {
  if (!ThirdPartySDK::instance) return;
  if (VIPCustomer::isLevelVipCustomer && DataConfig::Get_Bunrer_VIpCustomerPlayType() == 1) {
    TapToStart_WatchAds_isAvailable = true;
    SetShown(ButtonTapToStart_WatchAds, true);
    if (ImageTapToStart_WatchAds) {
      TapToStart_WatchAds_1 = ImageTapToStart_WatchAds->sprite;
      // The last seen readiness begins as false and Update changes the picture only when the value
      // differs, so the "none ready" look has to be set here.
      ImageTapToStart_WatchAds->sprite = TapToStart_WatchAds_2;
    }
    StartCoroutine(ShowNoThanksLater());
  } else {
    SetShown(ButtonTapToStart, true);
  }
  if (SoundManager::instance) SoundManager::instance->StopSound_turntable_motor_loop();
  SdkAnalytics::instance->AnalyticsLogEventPostStep(0);
}

engine::Task StartScene::ShowNoThanksLater() {
  co_await engine::Seconds(kNoThanksDelay);
  if (!UpgradeOpen()) SetShown(ButtonNoThanks, true);
}

bool StartScene::PressStartsLevel() const {
  const auto& input = engine::Input::State();
  bool pressed = input.GetMouseButtonDown(0);
  for (const auto& touch : input.touches())
    if (touch.phase == engine::TouchPhase::Began) pressed = true;
  // One or two fingers may start the level; three or more do not.
  if (!pressed || input.touchCount() > 2) return false;
  // The touch count is tested first because GetTouch(0) needs a touch to read.
  bool overUI = input.touchCount() > 0 &&
                engine::ui::EventSystem::IsPointerOverGameObject(input.GetTouch(0).fingerId);
  // A VIP level is excluded, so a tap on the background cannot bypass the choice between advert
  // and decline.
  return !overUI && !StoreOpen() && !VIPCustomer::isLevelVipCustomer && canStartScene;
}

void StartScene::Update() {
  if (!active_) return;
  if (PressStartsLevel()) NextScene();
  if (TapToStart_WatchAds_isAvailable && SdkAds::instance &&
      SdkAds::instance->Ads_RewardedAdLoaded != Ads_RewardedAdLoaded) {
    Ads_RewardedAdLoaded = SdkAds::instance->Ads_RewardedAdLoaded;
    ShowAdvertLook(Ads_RewardedAdLoaded);
  }
}

void StartScene::ShowAdvertLook(bool ready) {
  if (ImageTapToStart_WatchAds)
    ImageTapToStart_WatchAds->sprite = ready ? TapToStart_WatchAds_1 : TapToStart_WatchAds_2;
}

void StartScene::TapToStart() {
  if (StoreOpen()) return;
  if (SoundManager::instance) SoundManager::instance->PlaySound_SELECT_callbell();
  NextScene();
}

void StartScene::TapToStart_WatchAds(engine::ui::Button* button) {
  if (StoreOpen() || !Ads_RewardedAdLoaded || !SdkAds::instance) return;
  engine::Ref<engine::ui::Button> pressed(button);
  // Locked while the advert runs and released whatever its outcome, so a failed advert can be
  // tried again.
  if (pressed) pressed->interactable = false;
  engine::Ref<StartScene> self(this);
  SdkAds::instance->ShowRewardedAd([self, pressed](bool success) {
    if (pressed) pressed->interactable = true;
    if (!self || !success) return;
    if (SdkAnalytics::instance)
      SdkAnalytics::instance->AnalyticsLogEventDadPlayReward("vip_customer");
    self->NextScene();
  });
}

void StartScene::NoThanks() {
  // NextScene has its own guard, but the level number changes before it is reached: without this
  // check a second press would take level 7 to 9 instead of 8.
  if (StoreOpen() || starting_) return;
  if (SoundManager::instance) SoundManager::instance->PlaySound_SELECT_callbell();
  // The visit is skipped: the regular level of the next number comes now.
  Global::_curLevel += 1;
  VIPCustomer::isLevelVipCustomer = false;
  NextScene();
}

void StartScene::NextScene() {
  // One start per screen: a second tap during the fade must not take a second
  // process off the sequence.
  if (starting_) return;
  starting_ = true;
  // Captures nothing from the screen, so it can still run from the mask's callback if the screen
  // is gone by then.
  auto begin = [] {
    if (ProcessManager::instance) ProcessManager::instance->NextProcess(nullptr, false);
  };
  if (!UIMask::instance) {
    begin();
    return;
  }
  UIMask::instance->MaskFadeIn(0, [begin] {
    if (UIMask::instance) UIMask::instance->MaskFadeOut(0);
    begin();
  });
}

}  // namespace ember
