/*
 * Drives the display of a running mini-game, from its first frame to the payment of the result.
 * Start settles which parts exist and finds the bar; after that the controller pushes progress
 * values, which a coroutine or a direct write turns into bar fill. Setup must store the callbacks
 * before ShowResult opens the panel, because the buttons run whatever is stored at the press.
 * Claim and WatchAds both pay through Reward, and paid_ is the state they share to keep a result
 * from paying twice. The balance itself lives in the preferences, so labels are refreshed from
 * there after a payment.
 */
#include "minigames/common/mini_game_ui_canvas.h"

#include "config/data_config.h"
#include "flow/data.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "flow/sound_manager.h"
#include "grill/emotion.h"
#include "minigames/common/start_hint.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progression/coin_math.h"
#include "progression/ui_canvas.h"
#include "progression/ui_coin.h"
#include "services/sdk_ads.h"
#include "services/third_party_sdk.h"

namespace ember {

namespace {
// The statics outlive a world, so they are cleared on reset; otherwise the next world would start
// with the displays and the settings callback of the last one.
const int kResetHook = engine::World::AddResetHook([] {
  MiniGameUICanvas::instance = nullptr;
  KnifeSharpeningUI::instance = nullptr;
  FoodSelectionUI::instance = nullptr;
  MiniGameUICanvas::OpenSettings = nullptr;
});

// Accepts null, so callers can pass optional parts and missing panel children without testing them
// first.
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

int MiniGameUICanvas::KeysCollected() {
  return engine::PlayerPrefs::GetInt("KeysCollected", 0);
}
int MiniGameUICanvas::Coin() {
  return engine::PlayerPrefs::GetInt("currentCoin", 0);
}

void MiniGameUICanvas::Awake() {
  instance = this;
  SetShown(ResultPanel, false);
}

void MiniGameUICanvas::Start() {
  // The switch counts only when the SDK façade is present, unless the style waives that condition.
  bool hideGameUI = (ThirdPartySDK::instance || style.hideGameUIWithoutSdk) &&
                    DataConfig::Get_Burner_Disable_GameUIProcess();
  if (hideGameUI) {
    engine::Destroy(ButtonSetting.get());
    engine::Destroy(CoinLabel.get());
    engine::Destroy(ChestBonus.get());
  } else {
    updateTotalCoin();
    updateKeysOnChestBonus();
  }
  if (style.guideFinger) setGuideFinger();
  // A hint found by name replaces the TapToStart that was set beforehand; if none is found, the
  // earlier one stays.
  if (style.hintName)
    if (auto* hint = transform().Find(style.hintName)) TapToStart = hint->gameObject();
  // The moving hand and the hint teach a newcomer; once this mini-game has
  // been started by the player, later levels go without them. (Neither takes
  // the pointer, so the play is the same either way.)
  process_ = ProcessManager::instance ? ProcessManager::instance->curProcessType : ProcessType{0};
  start_hint::HideIfLearnt(process_, GuideFinger.get());
  start_hint::HideIfLearnt(process_, TapToStart.get());

  engine::Transform* bar = nullptr;
  if (style.barPath) {
    bar = transform().Find(style.barPath);
  } else if (auto* group = transform().Find("PRBarGroup")) {
    bar = group->childCount() > 0 ? group->GetChild(0) : nullptr;
  }
  PRBar = bar ? bar->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
  // Started only after PRBar is found, because the coroutine receives its own copy of the Ref.
  // DirectFill needs no coroutine, as UpdatePRBar writes the fill itself.
  if (style.bar != MiniGameUIStyle::Bar::DirectFill) StartCoroutine(SmoothBar());
}

void MiniGameUICanvas::Update() {
  // A press that begins on the UI, such as on the settings button, neither starts the game nor
  // removes the hints.
  if (!isStartedGame && engine::Input::GetMouseButtonDown(0) && !checkTouchOnUI()) {
    engine::Destroy(GuideFinger.get());
    engine::Destroy(TapToStart.get());
    isStartedGame = true;
    start_hint::Done(process_, nullptr);
  }
  // Counts frames and not seconds, so the cool-down lasts longer at a lower frame rate: 60 frames
  // take one second at 60 fps and two at 30.
  if (EmotionDelayTime > 0) --EmotionDelayTime;
}

void MiniGameUICanvas::OnEnable() {
  // Adds one here and takes one away in OnDisable, so the two calls must stay paired for the count
  // of covering displays to come back to where it was.
  if (UICanvas::instance) UICanvas::instance->AddCoveringDisplay(1);
}

void MiniGameUICanvas::OnDisable() {
  if (UICanvas::instance) UICanvas::instance->AddCoveringDisplay(-1);
}

void MiniGameUICanvas::OnDestroy() {
  // Only when the counter in charge is ours, which goes with us.
  if (UICoin::instance && UICoin::instance->transform().root() != transform().root()) return;
  // Picks the first counter that lives in another object tree and is not about to be destroyed.
  // Refresh then makes it show the balance as it stands now.
  for (UICoin* coin : engine::FindObjectsOfType<UICoin>()) {
    engine::GameObject* go = coin->gameObject();
    if (!go->alive() || go->destroyQueued() || go->transform().root() == transform().root())
      continue;
    UICoin::instance = coin;
    coin->Refresh();
    return;
  }
}

bool MiniGameUICanvas::checkTouchOnUI() {
  if (!eventSystem) eventSystem = engine::ui::EventSystem::current();
  return TouchStartedOverUI();
}

void MiniGameUICanvas::updateTotalCoin() {
  if (!CoinLabel) return;
  if (auto* text = CoinLabel->GetComponentInChildren<engine::ui::Text>(true))
    text->text = UICoin::Format(Coin());
}

void MiniGameUICanvas::updateKeysOnChestBonus() {
  engine::Transform* panel = transform().Find("Chest Bonus/Keys/Panel");
  if (!panel) return;
  int keys = KeysCollected();
  int i = 0;
  // The first slots in order show collected keys: with 2 keys and 3 images, two get SpriteKey and
  // the last gets SpriteKeyLock. More keys than slots simply fill them all.
  for (auto* image : panel->gameObject()->GetComponentsInChildren<engine::ui::Image>(true))
    image->sprite = i++ < keys ? SpriteKey : SpriteKeyLock;
}

void MiniGameUICanvas::setGuideFinger() {
  engine::Transform* group = transform().Find("GuideGroup");
  // With fewer than two children nothing is changed, so GuideFinger keeps the value it had.
  if (!group || group->childCount() < 2) return;
  GuideFinger = group->GetChild(1)->gameObject();
  engine::Destroy(group->GetChild(0)->gameObject());
  GuideFinger->SetActive(true);
}

// --- Progress bar ---

void MiniGameUICanvas::UpdatePRBar(float fillAmountByWellPixels, float fillAmountByTime) {
  // Keeps the maximum, so a lower later count cannot pull the bar back: 0.5 followed by 0.4 stays
  // 0.5. With a time share of 0.2 the target is then 0.7.
  if (fillAmountByWellPixels > curFillAmountByWellPixels)
    curFillAmountByWellPixels = fillAmountByWellPixels;
  curfillAmountByTime = fillAmountByTime;
}

void MiniGameUICanvas::UpdatePRBar(float fillAmount) {
  // Stored for every style, because the smoothing coroutine reads it through Target; only
  // DirectFill goes on to touch the image here.
  curfillAmount = fillAmount;
  if (style.bar != MiniGameUIStyle::Bar::DirectFill || !PRBar) return;
  PRBar->SetFillAmount(fillAmount);
  if (fillAmount >= 1) SetShown(PRBar->transform().parent()->gameObject(), false);
}

float MiniGameUICanvas::Target() const {
  if (style.bar == MiniGameUIStyle::Bar::TwoShares)
    return curfillAmountByTime + curFillAmountByWellPixels;
  return curfillAmount;
}

// The parameters are taken by value because the coroutine outlives the call that starts it.
engine::Task SmoothBarFill(engine::Ref<engine::ui::Image> bar, std::function<float()> target,
                           float window) {
  auto fill = [&] { return bar ? bar->fillAmount() : 0.0f; };
  float start = engine::Time::time();
  float from = fill();
  float change = target() - from;
  while (true) {
    float now = engine::Time::time();
    // A new window starts from the fill actually reached, so the bar does not jump when the target
    // has moved. A target that changes inside a window is picked up only at the next one.
    if (now - start > window) {
      start = now;
      from = fill();
      change = target() - from;
    }
    // Linear within the window: from 0.2 toward 0.6 with a 0.25 s window, 0.1 s in gives 0.2 + 0.4
    // x 0.4 = 0.36.
    if (bar) bar->SetFillAmount(from + change * ((now - start) / window));
    co_await engine::NextFrame();
  }
}

engine::Task MiniGameUICanvas::SmoothBar() {
  return SmoothBarFill(
      PRBar, [this] { return Target(); }, kBarWindow);
}

// --- Reaction pop-ups ---

void MiniGameUICanvas::AddGoodEmotionDelay(int EmotionType, engine::Vector3 startPos,
                                           engine::Vector3 endPos) {
  // Good and bad pop-ups share one cool-down, so either kind blocks both. A request dropped here
  // is not queued, and a direct call to AddGoodEmotion or AddBadEmotion bypasses the wait.
  if (EmotionDelayTime > 0 || DataConfig::Get_Burner_DisablePictograph_Process()) return;
  if (EmotionType != 0) {
    AddBadEmotion(startPos, endPos);
    EmotionDelayTime = kBadEmotionFrames;
  } else {
    AddGoodEmotion(startPos, endPos);
    EmotionDelayTime = kGoodEmotionFrames;
  }
}

// The end position is ignored; SpawnEmotion works out the destination from the bar. The sound
// plays even when the pool is empty.
void MiniGameUICanvas::AddGoodEmotion(engine::Vector3 startPos, engine::Vector3) {
  SpawnEmotion(GoodEmotions, startPos);
  if (SoundManager::instance) SoundManager::instance->PlaySound_emotion_good();
}

void MiniGameUICanvas::AddBadEmotion(engine::Vector3 startPos, engine::Vector3) {
  SpawnEmotion(BadEmotions, startPos);
  if (SoundManager::instance) SoundManager::instance->PlaySound_emotion_bad();
}

void MiniGameUICanvas::SpawnEmotion(const std::vector<const engine::Template*>& pool,
                                    engine::Vector3 startPos) {
  if (pool.empty()) return;
  const engine::Template* chosen = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
  engine::Transform* layer = ParentCanvasEffect ? &ParentCanvasEffect->transform() : &transform();
  engine::GameObject* icon = engine::Instantiate(chosen, startPos, engine::Identity(), layer);
  if (!icon) return;
  // The pop-up travels to just above the bar.
  engine::Vector3 target =
      PRBar ? PRBar->transform().position() + engine::Vector3(0, 15, 0) : startPos;
  // The destination is handed over before the icon is activated.
  if (auto* emotion = icon->GetComponent<Emotion>()) emotion->BackToPosition(target);
  icon->SetActive(true);
}

// --- Result panel ---

void MiniGameUICanvas::Setup(std::function<void()> clamp, std::function<void()> adsCompleted,
                             std::function<void()> retry) {
  onClamp = std::move(clamp);
  onAdsCompleted = std::move(adsCompleted);
  onRetry = std::move(retry);
}

void MiniGameUICanvas::ShowResult(int ResultButton, int ResultText) {
  // Done before the panel test, so the bar's group disappears even on a display that has no panel.
  if (PRBar && PRBar->transform().parent())
    SetShown(PRBar->transform().parent()->gameObject(), false);
  if (!ResultPanel) return;
  ResultPanel->SetActive(true);
  engine::Transform& panel = ResultPanel->transform();
  auto child = [&](int i) {
    return i < panel.childCount() ? panel.GetChild(i)->gameObject() : nullptr;
  };
  // Everything is hidden first, so a panel opened a second time keeps nothing from its previous
  // caption or buttons.
  for (int i = 0; i < panel.childCount(); ++i) SetShown(child(i), false);
  if (ResultText == 2)
    SetShown(child(3), true);
  else if (ResultText == 1)
    SetShown(child(2), true);
  if (ResultButton == 2) {
    SetShown(child(1), true);
    return;
  }
  if (ResultButton != 1) return;

  // Keeps the configured reward between 1 and 1000: 0 pays 1 and 5000 pays 1000. Reward later
  // multiplies this stored value.
  CoinReward = std::clamp(DataConfig::Get_Burner_ResultCoinTwoStarSetValue(), 1, 1000);
  SetShown(child(0), true);
  if (ButtonClaim) ButtonClaim->gameObject()->SetActive(false);
  if (ButtonWatchAds) ButtonWatchAds->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  for (auto& text : TextCoinReward)
    if (text) text->text = std::to_string(CoinReward);
  // The plain claim stays hidden for timeDelayToShowNoThanks seconds, while the advert button is
  // offered from the start.
  pendingClaimRoutine = StartCoroutine(Global::Delay(timeDelayToShowNoThanks, [this] {
    if (ButtonClaim) ButtonClaim->gameObject()->SetActive(true);
  }));
}

void MiniGameUICanvas::HideResult() {
  if (ResultPanel) ResultPanel->SetActive(false);
}

void MiniGameUICanvas::Reward(int Plus, const std::string&) {
  // A result pays once: the first payment disables both buttons for good.
  if (paid_) return;
  paid_ = true;
  // Overwrites the base amount, so 20 with a factor of 3 leaves 60; paid_ above keeps this from
  // being multiplied again.
  CoinReward = coins::Multiply(CoinReward, Plus);
  // The source is inferred from the factor, so watchAdsRate must be at least 2 for an advert to
  // get its ten-coin animation from the advert button.
  bool fromAdvert = Plus >= 2;
  // The coins and the mark that this level has paid them commit together; a
  // level played again after the game was killed shows them but pays nothing.
  engine::PrefsBatch batch;
  int process =
      ProcessManager::instance ? static_cast<int>(ProcessManager::instance->curProcessType) : 0;
  if (Data::MiniGamePaid(process)) {
    CoinReward = 0;
  } else {
    Data::MarkMiniGamePaid(process);
  }
  if (UICoin::instance) {
    UICoin::instance->UpdateCoin(CoinReward);
    engine::ui::Button* from = fromAdvert ? ButtonWatchAds.get() : ButtonClaim.get();
    if (from)
      UICoin::instance->playCoinAnimation(fromAdvert ? 10 : 5, {from->transform().position()});
  } else {
    // No counter on screen: the coins are still paid.
    UICoin::AddToBalance(CoinReward);
  }
  // Must follow the payment, because the label reads the stored balance.
  updateTotalCoin();
  if (SoundManager::instance) SoundManager::instance->PlaySound_get_coin();
  if (ButtonWatchAds) ButtonWatchAds->interactable = false;
  if (ButtonClaim) ButtonClaim->interactable = false;
}

void MiniGameUICanvas::Claim() {
  // Reward has the same test, but without this one a second press would still run onClamp and hand
  // back twice.
  if (paid_) return;
  Reward(1, "mini_game");
  if (onClamp) onClamp();
}

void MiniGameUICanvas::WatchAds() {
  if (paid_) return;
  // Blocks a second request while the advert is pending. The callback enables the button again, so
  // a failed advert can be retried; on success Reward disables it for good.
  if (ButtonWatchAds) ButtonWatchAds->interactable = false;
  if (!SdkAds::instance) return;
  engine::Ref<MiniGameUICanvas> self(this);
  SdkAds::instance->ShowRewardedAd([self](bool success) {
    // The display may be gone, or the plain claim may have paid, by the time the advert reports
    // back.
    if (!self || self->paid_) return;
    if (self->ButtonWatchAds) self->ButtonWatchAds->interactable = true;
    if (!success) return;
    self->Reward(self->watchAdsRate, "mini_game_ad");
    if (self->onAdsCompleted) self->onAdsCompleted();
  });
}

void MiniGameUICanvas::Retry() {
  if (onRetry) onRetry();
}

// --- The two other displays ---

MiniGameUIStyle KnifeSharpeningUI::Style() {
  MiniGameUIStyle s;
  s.bar = MiniGameUIStyle::Bar::DirectFill;
  s.barPath = "PRBarGroup/Bar";
  s.hintName = "TAPTOSHARPEN";
  s.hideGameUIWithoutSdk = true;
  return s;
}

void KnifeSharpeningUI::Awake() {
  // The base sets MiniGameUICanvas::instance, then the next line sets this class's own static of
  // the same name, so the display can be reached through either.
  MiniGameUICanvas::Awake();
  instance = this;
}

MiniGameUIStyle FoodSelectionUI::Style() {
  MiniGameUIStyle s;
  s.bar = MiniGameUIStyle::Bar::OneTarget;
  s.barPath = "PRBarGroup/Bar";
  // Leaves GuideGroup untouched at start, so GuideFinger is not looked up.
  s.guideFinger = false;
  return s;
}

void FoodSelectionUI::Awake() {
  MiniGameUICanvas::Awake();
  instance = this;
}

}  // namespace ember
