/*
 * Sells furnishing pieces one step at a time, with the stored level as the single record of
 * progress. Opening the view flies the camera, swaps the start buttons for the back button and
 * settles on a coin or an advert offer. Paying either way leads to PerformStep, which stores the
 * new level, switches the pieces on from it and picks the next offer. The chosen offer is
 * remembered while the view is closed. Camera moves run as coroutines over many frames, so their
 * callbacks hold a reference to the component and test it before use.
 */
#include "progression/upgrade_interior.h"

#include <algorithm>
#include <cstdio>

#include "config/data_config.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progression/customer_looks_around.h"
#include "progression/start_screen.h"
#include "progression/store.h"
#include "progression/ui_coin.h"
#include "services/back_button.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"

namespace ember {

using engine::Vector3;

const std::vector<int> UpgradeInterior::UpgradePrice = {100, 150, 200, 200, 200,
                                                        250, 250, 300, 300};
const std::vector<float> UpgradeInterior::lookAtUpgrades = {2,       -20.397f, -21.248f, 2.384f,
                                                            -4.152f, -18.292f, -2.132f,  -0.47f};

namespace {

constexpr const char* kLevelKey = "CurrentUpgradeInteriorLevel";

// The constant exists to run the registration at program start; the hook drops the static
// reference when the world is reset.
const int kResetHook = engine::World::AddResetHook([] { UpgradeInterior::instance = nullptr; });

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Step 3 with "UpgradeInterior" gives "UpgradeInterior03", which has to match the child's name in
// the scene.
std::string TwoDigits(const char* prefix, int step) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%02d", prefix, step);
  return buffer;
}

}  // namespace

int UpgradeInterior::CurrentUpgradeInteriorLevel() {
  // Clamped on reading as well as on writing, so a stored 12 counts as 8 and a stored -1 as 0.
  return std::clamp(engine::PlayerPrefs::GetInt(kLevelKey, 0), 0, kSteps);
}

void UpgradeInterior::SetCurrentUpgradeInteriorLevel(int level) {
  engine::PlayerPrefs::SetInt(kLevelKey, std::clamp(level, 0, kSteps));
  engine::PlayerPrefs::Save();
}

std::string UpgradeInterior::PieceName(int step) {
  return TwoDigits("UpgradeInterior", step);
}
std::string UpgradeInterior::EffectName(int step) {
  return TwoDigits("VFX_UpgradeInterior", step);
}

void UpgradeInterior::Awake() {
  instance = this;
  if (startScene) {
    // Captures nothing and looks the instance up at each call, so it answers false once the
    // component is gone.
    StartScene::UpgradeInteriorOpened = [] {
      return UpgradeInterior::instance && UpgradeInterior::instance->isOpened;
    };
  }
}

void UpgradeInterior::OnDestroy() {
  Store::RemoveStoreListener(openListener_);
  Store::RemoveStoreListener(closeListener_);
  // Another component may have taken over the static reference since; its entry must stay.
  if (instance.get() == this) instance = nullptr;
}

void UpgradeInterior::Start() {
  if (!startScene) {
    ShowUpgradedInterior();
    return;
  }
  // Taken before any flight moves the camera, as this is where backToStartSceen returns it.
  if (mainCamera) initCameraPos = mainCamera->transform().position();
  SetShown(ButtonBack, false);
  SetShown(ButtonUpgradeWithCoin, false);
  SetShown(ButtonUpgradeWithAD, false);
  ShowUpgradedInterior();
  engine::Ref<UpgradeInterior> self(this);
  // The two store listeners work as a pair: opening notes the balance, closing compares it. An
  // unchanged balance keeps the current offer; a changed one can alter what is affordable, so the
  // offer is chosen again.
  openListener_ = Store::AddOpenStoreListener([self] {
    if (self) self->oldCurrentCoint = UICoin::Balance();
  });
  closeListener_ = Store::AddCloseStoreListener([self] {
    if (self && UICoin::Balance() != self->oldCurrentCoint) self->ShowBtnUpgradeInterior();
  });
  adsLoaded = SdkAds::instance && SdkAds::instance->Ads_RewardedAdLoaded;
  ShowAdvertLook();
}

void UpgradeInterior::Update() {
  if (!startScene || !SdkAds::instance) return;
  // Readiness is polled each frame, but the picture is touched just when it flips.
  if (SdkAds::instance->Ads_RewardedAdLoaded == adsLoaded) return;
  adsLoaded = SdkAds::instance->Ads_RewardedAdLoaded;
  ShowAdvertLook();
}

void UpgradeInterior::ShowAdvertLook() {
  if (ImageUpgradeWithAD)
    ImageUpgradeWithAD->sprite = adsLoaded ? SpriteUpgrade2 : SpriteUpgrade2_2;
}

void UpgradeInterior::ShowUpgradedInterior() {
  if (!RestaurantStaticSet) return;
  int level = CurrentUpgradeInteriorLevel();
  // Switches pieces on and none off, so it can be repeated after each step. Level 3 shows pieces
  // 01, 02 and 03.
  for (int n = 1; n <= level; ++n)
    if (engine::GameObject* piece = RestaurantStaticSet->Find(PieceName(n))) piece->SetActive(true);
}

engine::Camera* UpgradeInterior::CameraComponent() const {
  return mainCamera ? mainCamera->GetComponent<engine::Camera>() : nullptr;
}

// --- the view -----------------------------------------------------------------

void UpgradeInterior::showUpgradeSceen() {
  // Refused while the view is already open, the store is up or the start screen is starting a
  // level.
  if (isOpened || (Store::instance && Store::instance->isOpenStore)) return;
  if (StartScene::instance && StartScene::instance->starting()) return;
  SetShown(ButtonNoThanks, false);
  isOpened = true;
  BackStack::Push(
      this, [this] { return isOpened; },
      [this] {
        backToStartSceen();
        return true;
      });
  // A running animator could write the camera's transform over the flight.
  if (mainCamera)
    if (auto* animator = mainCamera->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  setActiveButtons(true);
  // One flight at a time, or two coroutines would pull the camera towards different targets.
  if (flight_) StopCoroutine(flight_);
  engine::Ref<UpgradeInterior> self(this);
  // The callback runs within 0.25 units of the vantage point, before the camera rests. It sets
  // curRotationY to the view's yaw, the angle from which TurnTo measures its turns.
  flight_ = StartCoroutine(FlyCamera(viewPosition, {viewPitch, viewYaw, 0}, viewFov, 0.25f, [self] {
    if (!self) return;
    self->lookingsAround = true;
    self->curRotationY = self->viewYaw;
  }));
  StartCoroutine(Global::Delay(0.1f, [self] {
    if (self) SetShown(self->customerGroup, false);
  }));
  if (SoundManager::instance) SoundManager::instance->PlaySound_SELECT();
}

void UpgradeInterior::backToStartSceen() {
  if (!isOpened) return;
  setActiveButtons(false);
  if (flight_) StopCoroutine(flight_);
  engine::Ref<UpgradeInterior> self(this);
  // isOpened stays true until the camera is within 0.01 units of its start position, so the
  // upgrade button is ignored during the flight back.
  flight_ = StartCoroutine(FlyCamera(initCameraPos, {10, 0, 0}, 60, 0.01f, [self] {
    if (!self) return;
    if (looksAround::instance) looksAround::instance->startLooksAround();
    self->isOpened = false;
  }));
  SetShown(customerGroup, true);
  lookingsAround = false;
  if (SoundManager::instance) SoundManager::instance->PlaySound_CLOSE();
}

void UpgradeInterior::setActiveButtons(bool v) {
  SetShown(ButtonUpgrade, !v);
  SetShown(ButtonCustomize, !v);
  SetShown(VipCustomerGroup, !v);
  SetShown(ButtonBack, v);
  // The start buttons come back as the start screen chose them for this level.
  bool advertStart = StartScene::instance && StartScene::instance->TapToStart_WatchAds_isAvailable;
  SetShown(ButtonTapToStart, !v && !advertStart);
  SetShown(ButtonTapToStartWatchAds, !v && advertStart);
  SetShown(ButtonNoThanks, !v && advertStart);
  if (v) {
    // A remembered choice is applied again without a new random draw, so closing and reopening the
    // view does not change the offer. A new one is chosen when none is remembered or every step is
    // bought.
    if (!activeButtonUpgrades || isUpgradedAllInteriors || CurrentUpgradeInteriorLevel() >= kSteps)
      ShowBtnUpgradeInterior();
    else
      ApplyChoice(*activeButtonUpgrades);
  } else {
    // Must be read before the next lines hide the button, which would make it read as false.
    activeButtonUpgrades = ButtonUpgradeWithCoin && ButtonUpgradeWithCoin->activeSelf();
    SetShown(ButtonUpgradeWithCoin, false);
    SetShown(ButtonUpgradeWithAD, false);
  }
  // The start screen may not start a level while the view is open.
  if (StartScene::instance) StartScene::instance->canStartScene = !v;
}

void UpgradeInterior::ShowBtnUpgradeInterior() {
  Burner_RoomDecoration_AdButtonRate = DataConfig::Get_Burner_RoomDecoration_AdButtonRate();
  int level = CurrentUpgradeInteriorLevel();
  if (level >= kSteps) {
    isUpgradedAllInteriors = true;
    SetShown(ButtonUpgradeWithCoin, false);
    SetShown(ButtonUpgradeWithAD, false);
    return;
  }
  // The level is 0 to 7 here, so the index stays inside the table; level 1 costs 150.
  CurrentUpgradeInteriorPrice = UpgradePrice[level];
  if (TextUpgradePrice) TextUpgradePrice->text = std::to_string(CurrentUpgradeInteriorPrice);
  bool affordable = UICoin::Balance() >= CurrentUpgradeInteriorPrice;
  auto random = [this] {
    // Range leaves out its upper end, so draws run from 0 to 99. With a rate of 50, the 49 values
    // 51 to 99 choose coins; a rate of 99 or more leaves no draw that does.
    return engine::Random::Range(0, 100) > Burner_RoomDecoration_AdButtonRate;
  };
  bool coin = false;
  // The last way of paying steers the next offer. After an advert it is an advert again. After
  // coins it is coins if the balance covers the price and the draw agrees. Before any press, an
  // affordable price means coins and the draw decides otherwise.
  if (isPressedUpgradeWithAD)
    coin = false;
  else if (isPressedUpgradeWithCoin)
    coin = affordable && random();
  else
    coin = affordable || random();
  // With the view closed, as after a store visit, the choice is just remembered for the next
  // opening.
  if (isOpened) ApplyChoice(coin);
  activeButtonUpgrades = coin;
}

void UpgradeInterior::ApplyChoice(bool coinButton) {
  if (!isOpened) return;
  SetShown(ButtonUpgradeWithCoin, coinButton);
  SetShown(ButtonUpgradeWithAD, !coinButton);
  // The draw can offer coins the player lacks, so the picture depends on the balance and not on
  // which button was chosen.
  if (ImageUpgradeBtn)
    ImageUpgradeBtn->sprite =
        UICoin::Balance() >= CurrentUpgradeInteriorPrice ? SpriteUpgrade1 : SpriteUpgrade1_2;
  ShowAdvertLook();
}

void UpgradeInterior::upgradeWithCoin() {
  if (!isOpened || CurrentUpgradeInteriorLevel() >= kSteps) return;
  // Copied because PerformStep replaces the field with the next step's price, while the analytics
  // call below needs the price paid.
  int price = CurrentUpgradeInteriorPrice;
  if (UICoin::Balance() < price) return;
  // Both flags are set before PerformStep, which reads them when it picks the next offer. A press
  // that cannot pay has returned above and leaves them as they were.
  isPressedUpgradeWithCoin = true;
  isPressedUpgradeWithAD = false;
  engine::PrefsBatch batch;  // the price and the step commit together
  if (UICoin::instance) {
    if (!UICoin::instance->Buy(price)) return;
  } else {
    // With no counter on the scene the stored balance is charged directly.
    UICoin::AddToBalance(-price);
  }
  PerformStep();
  if (SdkAnalytics::instance)
    SdkAnalytics::instance->AnalyticsSpendVirtualCurrency("room_decoration", "room_decoration",
                                                          price);
  if (SoundManager::instance) SoundManager::instance->PlaySound_pay_coin();
}

void UpgradeInterior::upgradeWithAD() {
  if (!isOpened || !adsLoaded || !SdkAds::instance || CurrentUpgradeInteriorLevel() >= kSteps)
    return;
  isPressedUpgradeWithAD = true;
  isPressedUpgradeWithCoin = false;
  // Compared again when the advert ends. Pressed at level 3, a success raises the level to 4, so a
  // repeated callback finds 4 instead of 3 and grants nothing.
  int levelAtPress = CurrentUpgradeInteriorLevel();
  engine::Ref<UpgradeInterior> self(this);
  SdkAds::instance->ShowRewardedAd([self, levelAtPress](bool success) {
    // One advert pays one step, and only the step it was offered for.
    if (!self || !success || CurrentUpgradeInteriorLevel() != levelAtPress) return;
    self->PerformStep();
    if (SdkAnalytics::instance)
      SdkAnalytics::instance->AnalyticsLogEventDadPlayReward("room_decoration");
  });
}

void UpgradeInterior::PerformStep() {
  int L = CurrentUpgradeInteriorLevel();
  if (L >= kSteps) return;
  // L counts steps already bought, so it is also the index of the new piece's yaw. L = 1 turns to
  // -20.397 and shows piece 02.
  StartCoroutine(TurnTo(lookAtUpgrades[std::min<size_t>(L, lookAtUpgrades.size() - 1)]));
  // Stored before the next two calls, since both read the level back: one to show the new piece,
  // the other to price the next.
  SetCurrentUpgradeInteriorLevel(L + 1);
  ShowUpgradedInterior();
  ShowBtnUpgradeInterior();
  if (VFX_UpgradeInteriors)
    if (engine::GameObject* effect = VFX_UpgradeInteriors->Find(EffectName(L + 1))) {
      // Switched off first so that an effect still active from before starts again.
      effect->SetActive(false);
      effect->SetActive(true);
    }
  if (SoundManager::instance) SoundManager::instance->PlaySound_Positive5();
}

// --- camera moves -------------------------------------------------------------

engine::Task UpgradeInterior::TurnTo(float yaw) {
  while (mainCamera) {
    // The share of the remaining angle covered this frame: at 60 frames a second 7.5 / 60 = 0.125,
    // so 8 degrees left shrink to 7. The clamp keeps a long frame from overshooting.
    float step = std::clamp(engine::Time::smoothDeltaTime() * 7.5f, 0.0f, 1.0f);
    Vector3 euler = mainCamera->transform().eulerAngles();
    // Euler angles may come back as 0 to 360. Reading 350 as -10 lets the pitch rise 20 degrees to
    // 10 instead of swinging down through 340.
    float pitch = euler.x > 180 ? euler.x - 360 : euler.x;
    // Yaw is followed in curRotationY and not read from the transform; DeltaAngle gives the
    // shorter way round.
    float dYaw = engine::Mathf::DeltaAngle(curRotationY, yaw);
    float dPitch = viewPitch - pitch;
    if (std::abs(dYaw) <= 0.01f && std::abs(dPitch) <= 0.01f) {
      curRotationY = yaw;
      // An easing move gets ever closer without arriving, so the last hundredth of a degree is set
      // outright.
      mainCamera->transform().SetEulerAngles({viewPitch, yaw, 0});
      co_return;
    }
    curRotationY += dYaw * step;
    mainCamera->transform().SetEulerAngles({pitch + dPitch * step, curRotationY, 0});
    co_await engine::NextFrame();
  }
}

engine::Task UpgradeInterior::FlyCamera(Vector3 position, Vector3 euler, float fov,
                                        float callbackDistance, std::function<void()> callback) {
  // Keeps the callback to one run: on coming within callbackDistance, or after landing if that did
  // not happen. A stopped flight or a lost camera can end without it.
  bool called = false;
  engine::Quaternion target = engine::Euler(euler);
  // Position alone decides when the flight ends. At 60 frames a second each frame covers 5 / 60, a
  // twelfth, of the remaining distance. A camera already within 0.01 units skips the loop and gets
  // the final pose at once.
  while (mainCamera && glm::distance(mainCamera->transform().position(), position) > 0.01f) {
    float dt = engine::Time::smoothDeltaTime();
    if (engine::Camera* cam = CameraComponent())
      cam->fieldOfView = engine::Mathf::Lerp(cam->fieldOfView, fov, dt * 5);
    Vector3 p = mainCamera->transform().position();
    mainCamera->transform().SetPosition(p + (position - p) * std::clamp(dt * 5, 0.0f, 1.0f));
    mainCamera->transform().SetRotation(
        engine::Slerp(mainCamera->transform().rotation(), target, dt * 7.5f));
    if (!called && glm::distance(mainCamera->transform().position(), position) < callbackDistance) {
      called = true;
      if (callback) callback();
    }
    co_await engine::NextFrame();
  }
  if (!mainCamera) co_return;
  // Field of view and rotation ease at their own pace and may lag when the position arrives, so
  // all three are set exactly.
  if (engine::Camera* cam = CameraComponent()) cam->fieldOfView = fov;
  mainCamera->transform().SetPosition(position);
  mainCamera->transform().SetRotation(target);
  if (!called && callback) callback();
}

}  // namespace ember
