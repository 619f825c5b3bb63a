/*
 * Runs the mystery bar between a good result and its reward, then offers a burner when the bar is
 * full. Result calls Show through a hook set in Awake; Show picks the burner first, and AnimateBar
 * saves the new percentage and plays the rise. A bar that is not full shrinks away and goes on to
 * the callback. A full one leads to ShowMysteryItem, where an advert (OpenItem) unlocks the
 * burner, and destroySelf ends the offer. The flags closed_, advertPending_ and called_ keep late
 * adverts, repeated taps and double endings from acting twice.
 */
#include "progression/mystery_bonus.h"

#include <algorithm>

#include "config/data_config.h"
#include "config/prefs_keys.h"
#include "flow/sound_manager.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progression/bonus_rules.h"
#include "progression/bonus_screen.h"
#include "progression/chest_bonus.h"
#include "progression/item_family.h"
#include "progression/result.h"
#include "progression/store.h"
#include "progression/ui_canvas.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"

namespace ember {

using engine::GameObject;
namespace Prefs = engine::PlayerPrefs;

namespace {
// The static reference outlives a world, so it is cleared when the world resets.
const int kResetHook = engine::World::AddResetHook([] { MysteryBonus::instance = nullptr; });

// Serves both as the model's first scale and as the lowest progress GrowIn works with, so its
// first frame is not at scale 0 either.
constexpr float kPreviewStartScale = 0.02f;

using bonus::SetShown;
}  // namespace

int MysteryBonus::currentPercent() {
  return Prefs::GetInt(PrefsKeys::MysteryBonus, 0);
}
void MysteryBonus::SetcurrentPercent(int percent) {
  Prefs::SetInt(PrefsKeys::MysteryBonus, std::min(percent, PrefsKeys::kMaxMysteryBonus));
  Prefs::Save();
}
int MysteryBonus::levelPlayCount() {
  return Prefs::GetInt(PrefsKeys::levelPlayCount, 0);
}
void MysteryBonus::SetlevelPlayCount(int count) {
  Prefs::SetInt(PrefsKeys::levelPlayCount, count);
  Prefs::Save();
}
int MysteryBonus::countTimeUnlockMysteryItem() {
  return Prefs::GetInt(PrefsKeys::countTimeUnlockMysteryItem, 0);
}
void MysteryBonus::SetcountTimeUnlockMysteryItem(int count) {
  Prefs::SetInt(PrefsKeys::countTimeUnlockMysteryItem, count);
  Prefs::Save();
}

// Ownership is a JSON object keyed by the catalogue index written as text, such as "4". Anything
// but an object counts as nothing owned, and a burner beyond the end of MysteryBurners counts as
// not a mystery one.
std::vector<int> MysteryBonus::Candidates() {
  nlohmann::ordered_json owned = ItemFamily::Owned(ItemFamily::kBurners);
  std::vector<int> out;
  for (size_t i = 0; i < Store::NameBurners.size(); ++i) {
    bool mystery = i < Store::MysteryBurners.size() && Store::MysteryBurners[i];
    if (mystery && !(owned.is_object() && owned.contains(std::to_string(i))))
      out.push_back(static_cast<int>(i));
  }
  return out;
}

void MysteryBonus::Awake() {
  instance = this;
  // With the panel gone the continuation runs at once, so the result screen still reaches its
  // reward.
  Result::MysteryBonusShow = [](std::function<void()> onDone) {
    if (instance)
      instance->Show(std::move(onDone));
    else if (onDone)
      onDone();
  };
  SetShown(ButtonClaim ? ButtonClaim->gameObject() : nullptr, false);
  if (ButtonWatchAds) ButtonWatchAds->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  // These parts come up in stages: AnimateBar shows the title and bar, ShowMysteryItem the item
  // and later the buttons.
  for (GameObject* go : {Panel(), Title.get(), ProgressBar.get(), MysteryItem.get(), Buttons.get()})
    SetShown(go, false);
  // A bar left full (the game closed on the offer) is lost.
  if (currentPercent() >= 100) {
    SetlevelPlayCount(0);
    SetcurrentPercent(0);
  }
}

// The flame loop is started by a press on the preview model; stopping it here covers a panel that
// goes away during the press.
void MysteryBonus::OnDestroy() {
  if (SoundManager::instance) SoundManager::instance->StopSound_FLAME_loop();
}

void MysteryBonus::Show(std::function<void()> onDone) {
  std::vector<int> candidates = Candidates();
  // Nothing is left to win: the caller goes on before the panel is shown, and the stored
  // percentage stays as it was.
  if (candidates.empty()) {
    ItemIndex = -1;
    if (onDone) onDone();
    return;
  }
  ItemIndex = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  callback = std::move(onDone);
  SetShown(Panel(), true);
  if (UICanvas::instance) SetShown(UICanvas::instance->MaskOverlay, true);
  StartCoroutine(AnimateBar());
  if (SdkAds::instance) {
    // The listener holds a Ref, not a bare pointer, because it may be called after the panel is
    // destroyed. A loaded advert does not enable the button while another is still pending.
    engine::Ref<MysteryBonus> self(this);
    SdkAds::instance->RewardedAdListen([self](bool loaded) {
      if (self && self->ButtonWatchAds)
        self->ButtonWatchAds->interactable = loaded && !self->advertPending_;
    });
  }
}

// Changes the display alone. The stored percentage is already at its final value while the
// animation still counts up to it.
void MysteryBonus::ShowPercent(int percent) {
  shown_ = percent;
  for (auto& text : TextPercent)
    if (text) text->text = std::to_string(percent) + "%";
  if (BarImage) BarImage->SetFillAmount(percent / 100.0f);
}

engine::Task MysteryBonus::AnimateBar() {
  int old = currentPercent();
  // A bar that is full from the start gains nothing and stays hidden, so the item comes up without
  // the shrinking step.
  bool wasFull = old >= 100;
  if (!wasFull) {
    SetShown(Title, true);
    SetShown(ProgressBar, true);
    int increment = bonus::MysteryIncrement(
        countTimeUnlockMysteryItem(), DataConfig::Get_Burner_MysteriousBonus_ValueSwitchTimes(),
        DataConfig::Get_Burner_MysteriousBonus_AdditionValue1(),
        DataConfig::Get_Burner_MysteriousBonus_AdditionValue2());
    // Saved before the animation, so closing the game during the rise does not lose the gain.
    SetcurrentPercent(old + increment);
    SetlevelPlayCount(levelPlayCount() + 1);
    // The rise is measured after the cap: from 90 with an increment of 20 the stored value is 100,
    // so the steps cover 10. The list must not be empty, since its last value is read below.
    std::vector<int> steps = bonus::MysteryBarSteps(old, currentPercent() - old);
    ShowPercent(old);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
      co_await engine::Seconds(AnimPlayTime / bonus::kBarSteps);
      ShowPercent(steps[i]);
    }
    ShowPercent(steps.back());
  }
  if (currentPercent() >= 100) {
    ShowPercent(100);
    co_await engine::Seconds(wasFull ? 0.0f : 0.75f);
    if (ProgressBar && ProgressBar->activeSelf())
      StartCoroutine(ScaleAway(ProgressBar.get(), [this] { ShowMysteryItem(); }));
    else
      ShowMysteryItem();
  } else {
    // Not full yet: the percentage stays stored for the next good result, and the callback runs
    // once the panel has shrunk.
    co_await engine::Seconds(0.75f);
    SetShown(Title, false);
    StartCoroutine(ScaleAway(Panel(), [this] { handleCallback(); }));
  }
}

// Shrinks an object away, then goes on.
engine::Task MysteryBonus::ScaleAway(GameObject* what, std::function<void()> then) {
  // The Ref turns null if the object is destroyed between frames, which ends the loop. The scale
  // is put back to 1 before hiding, so the object has its full size when next shown, and `then`
  // runs even if the object is gone, or the result flow would stop here.
  engine::Ref<GameObject> ref(what);
  constexpr float kSeconds = 0.3f;
  for (float t = 0; t < kSeconds && ref; t += engine::Time::deltaTime()) {
    float s = 1 - t / kSeconds;
    ref->transform().SetLocalScale({s, s, 1});
    co_await engine::NextFrame();
  }
  if (ref) {
    ref->transform().SetLocalScale({1, 1, 1});
    ref->SetActive(false);
  }
  then();
}

// Eases out with a sine bump on top. For `to` 1, half the time gives 1 - 0.25 + 0.15 = 0.9 and
// three quarters about 1.04, just past the target; the last line then sets the exact size.
engine::Task MysteryBonus::GrowIn(GameObject* what, float to, float seconds) {
  engine::Ref<GameObject> ref(what);
  for (float t = 0; t < seconds && ref; t += engine::Time::deltaTime()) {
    float k = std::max(t / seconds, kPreviewStartScale);
    // A little overshoot, like a pop.
    float s = to * (1 - (1 - k) * (1 - k) + 0.15f * std::sin(engine::Mathf::PI * k));
    ref->transform().SetLocalScale({s, s, s});
    co_await engine::NextFrame();
  }
  if (ref) ref->transform().SetLocalScale({to, to, to});
}

void MysteryBonus::handleCallback() {
  if (called_ || !callback) return;
  // Set before the call, so a callback that leads back here cannot run a second time.
  called_ = true;
  callback();
}

void MysteryBonus::SetCameraMode(bool withCamera) {
  bonus::DrawThroughCamera(UICanvasRefe.get(), UICamera.get(), prevCamera, withCamera);
}

void MysteryBonus::ShowMysteryItem() {
  if (closed_ || ItemIndex < 0 || ItemIndex >= static_cast<int>(Store::NameBurners.size())) return;
  SetCameraMode(true);
  // The panel carries its own dimmed backdrop while it is drawn through its
  // camera: the heads-up overlay would otherwise dim the model too.
  if (UICanvas::instance) SetShown(UICanvas::instance->MaskOverlay, false);
  // Overlay screens lie over a camera-drawn panel: the stage's own screen
  // steps aside while the model shows, so it neither covers nor catches taps.
  stageScreen_ = world().Find("GameCanvas");
  SetShown(stageScreen_.get(), false);
  const std::string& name = Store::NameBurners[ItemIndex];
  // Without an "Anchor" the model stands directly under the camera object. If the template cannot
  // be loaded there is no model, but the offer and its buttons still appear.
  if (PreviewCamera) {
    GameObject* anchor = PreviewCamera->Find("Anchor");
    engine::Transform* parent = anchor ? &anchor->transform() : &PreviewCamera->transform();
    if (const engine::Template* model =
            engine::Resources::LoadTemplate("burnerGroup/Preview/" + name)) {
      GameObject* clone = engine::Instantiate(model, parent);
      // Grown from nearly nothing: a collider of scale 0 is degenerate for the physics.
      clone->transform().SetLocalScale(engine::Vector3(kPreviewStartScale));
      // The burner can be pressed to hear it.
      GameObject* hit = GameObject::Create("BurnerCollider", clone);
      auto* box = hit->AddComponent<engine::BoxCollider>();
      box->SetSize(engine::Vector3(0.5f, 0.5f, 1.6f));
      clone->AddComponent<PreviewBurnerReward>();
      previewItemClone = clone;
      StartCoroutine(GrowIn(clone, 1, 0.45f));
    }
    PreviewCamera->SetActive(true);
  }
  SetShown(ProgressBar, false);
  SetShown(Title, false);
  SetShown(MysteryItem, true);
  if (MysteryItem) StartCoroutine(GrowIn(MysteryItem.get(), 1, 0.35f));
  if (SoundManager::instance) SoundManager::instance->PlaySound_Positive5();
  engine::Ref<MysteryBonus> self(this);
  StartCoroutine(bonus::After(0.15f, [self] {
    if (!self) return;
    if (self->VFX_Open) self->VFX_Open->Play();
    if (self->VFX_Mysterious) self->VFX_Mysterious->Play();
    SetShown(self->Buttons, true);
    if (self->ButtonWatchAds)
      self->StartCoroutine(self->GrowIn(self->ButtonWatchAds->gameObject(), 1, 0.3f));
  }));
  // The declining button comes later than the advert button, by default 2 seconds after the item.
  StartCoroutine(bonus::After(timeDelayToShowNoThanks, [self] {
    if (self && self->ButtonClaim) SetShown(self->ButtonClaim->gameObject(), true);
  }));
}

void MysteryBonus::ScaleBack03Done() {}

void MysteryBonus::OpenItem(engine::ui::Button* button) {
  if (closed_ || advertPending_ || !SdkAds::instance || ItemIndex < 0) return;
  // Blocks a second tap until the advert has answered; a failed advert clears it, so the offer can
  // be tried again.
  advertPending_ = true;
  if (button) button->interactable = false;
  engine::Ref<MysteryBonus> self(this);
  SdkAds::instance->ShowRewardedAd([self](bool success) {
    if (!self) return;
    self->advertPending_ = false;
    if (self->closed_) return;
    if (!success) {
      // The offer stays; the button follows the next advert's loading.
      bool ready = SdkAds::instance && SdkAds::instance->Ads_RewardedAdLoaded;
      if (self->ButtonWatchAds) self->ButtonWatchAds->interactable = ready;
      return;
    }
    // The bar's reset and the burner it unlocks commit together.
    engine::PrefsBatch batch;
    // This count goes into MysteryIncrement, so an unlock can change how fast the next bar fills.
    SetcountTimeUnlockMysteryItem(countTimeUnlockMysteryItem() + 1);
    SetlevelPlayCount(0);
    SetcurrentPercent(0);
    const std::string& name = Store::NameBurners[self->ItemIndex];
    ItemFamily::AddNewSlot(ItemFamily::kBurners, self->ItemIndex, name);
    // The new burner is also selected, not just added. The owned list is read again afterwards so
    // that jObject includes it.
    ItemFamily::SetSelectedItem(ItemFamily::kBurners, self->ItemIndex, name);
    self->jObject = ItemFamily::Owned(ItemFamily::kBurners);
    self->destroySelf();
    if (SdkAnalytics::instance)
      SdkAnalytics::instance->AnalyticsLogEventDadPlayReward("mysterious_bonus");
  });
}

void MysteryBonus::destroySelf() {
  if (closed_) return;
  closed_ = true;
  // A full bar at this point means the offer was not taken: OpenItem sets the bar to 0 before it
  // comes here.
  if (currentPercent() >= 100) {
    SetlevelPlayCount(0);
    SetcurrentPercent(0);
  }
  if (VFX_Mysterious) VFX_Mysterious->Stop();
  // The camera, the preview and the stage's screen are put back before the callback, because the
  // reward group it opens needs the normal view. Destroying comes last, after the fields have been
  // used.
  SetCameraMode(false);
  if (PreviewCamera) PreviewCamera->SetActive(false);
  SetShown(stageScreen_.get(), true);
  handleCallback();
  if (previewItemClone) engine::Destroy(previewItemClone.get());
  engine::Destroy(gameObject());
}

// --- pressing the preview ---

void PreviewBurnerReward::Start() {
  // Climbs from the parent and stops at the nearest ancestor with a Camera. If there is none,
  // Update cannot start a press.
  for (engine::Transform* t = transform().parent(); t && !previewCamera; t = t->parent())
    if (auto* cam = t->gameObject()->GetComponent<engine::Camera>()) previewCamera = cam;
  if (GameObject* effects = gameObject()->Find("Effects")) FireEffect = effects->Find("Fire");
  if (FireEffect) FireEffect->SetActive(true);
}

void PreviewBurnerReward::Update() {
  if (!isPressed && engine::Input::GetMouseButtonDown(0) && previewCamera) {
    engine::Ray ray = previewCamera->ScreenPointToRay(engine::Input::mousePosition());
    // Looks through the ray's hits, not just one, so another collider in the way does not hide the
    // burner. The break keeps the loop sound from starting twice for one press.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray)) {
      GameObject* go = hit.gameObject();
      if (!go || go->name() != "BurnerCollider") continue;
      if (SoundManager::instance) SoundManager::instance->PlaySound_FLAME_loop();
      isPressed = true;
      break;
    }
  } else if (isPressed && engine::Input::GetMouseButtonUp(0)) {
    if (SoundManager::instance) SoundManager::instance->StopSound_FLAME_loop();
    isPressed = false;
  }
}

void PreviewBurnerReward::OnDestroy() {
  // A model destroyed during a press gets no further Update to see the release, so the sound is
  // stopped here.
  if (isPressed && SoundManager::instance) SoundManager::instance->StopSound_FLAME_loop();
}

}  // namespace ember
