// The end of a level on the grill stage: completed panel, stars, level advance,
// special offer and the hand-over to the result screen.
#include "config/data_config.h"
#include "flow/data.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "grill/customer.h"
#include "grill/game_manager.h"
#include "grill/optional_objects.h"
#include "grill/stage_manager.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/ui.h"
#include "platform/services/haptics.h"
#include "progression/item_family.h"
#include "progression/result.h"
#include "progression/special_offer.h"
#include "progression/store.h"
#include "progression/ui_canvas.h"
#include "progression/vip_customer.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"

namespace ember {

using engine::GameObject;

// The early return on gameCompeleted lets the sound, the ad request, the analytics and the level
// advance happen once, even when a second call arrives. ResultStar must be settled near the top,
// because everything below and the delayed ShowResult read it.
void GameManager::ShowCompletedPanel() {
  if (gameCompeleted) return;
  gameCompeleted = true;
  SetActive(GamePanel, false);
  if (stageManager) SetActive(stageManager->gameObject(), true);
  if (Customer::instance) Customer::instance->Show();
  SetActive(CompeletedPanel, true);

  // Over-seasoning costs only the perfect score: 3 becomes 2, while 2, 1 and 0 stay as they are.
  // This has to precede the sound choice, or the jingle and the icons would disagree.
  if (TooMuchSeasoning && ResultStar == 3) ResultStar = 2;
  int variant = DataConfig::Get_ResultSoundVariation_BurnerProcess();
  if (SoundManager::instance) {
    switch (ResultStar) {
      case 3:
        SoundManager::instance->PlaySound_RESULT_3_STAR(variant);
        break;
      case 2:
        SoundManager::instance->PlaySound_RESULT_2_STAR(variant);
        break;
      case 1:
        SoundManager::instance->PlaySound_RESULT_1_STAR(variant);
        break;
      default:
        SoundManager::instance->PlaySound_Failure_jingle(variant);
        break;
    }
  }
  if (Stars) {
    // Dims the stars that were not earned. With ResultStar 1, children 1 and 2 turn grey and child
    // 0 keeps its colour; with 3 the loop does not run.
    for (int k = ResultStar; k < 3; ++k)
      if (GameObject* star = Stars->GetChild(k))
        if (auto* image = star->GetComponent<engine::ui::Image>())
          image->color = engine::Color::Bytes(92, 99, 109, 240);
  }
  if (Customer::instance) Customer::instance->setMotion(ResultStar);
  if (CompeletedText) SetActive(CompeletedText->GetChild(ResultStar), true);

  if (SdkAds::instance) {
    SdkAds::instance->ShowInterstitialDelay(1.5f);
    SdkAnalytics::instance->AnalyticsClearStage(Global::_curLevel);
    SdkAnalytics::instance->AnalyticsLevelEnd(Global::_curLevel, 1, ResultStar);
  }
  // The same condition that grill::AdvanceLevel tests first, so confetti plays exactly when
  // progress moves on. With 0 or 1 star and retries enabled, the stored level stays and is played
  // again.
  if (ResultStar > 1 || DataConfig::Get_Burner_Disable_RetryProcess()) {
    AdvanceLevel();
    PlayConfetti();
  }
  engine::Ref<GameManager> self(this);
  StartCoroutine(Global::Delay(3.5f, [self] {
    if (self) self->ShowResult();
  }));
}

// Collects the globals and stored numbers into a plain input, lets grill::AdvanceLevel decide,
// then applies the result in two steps: the VIP number in memory now, the stored values through
// the held callback.
void GameManager::AdvanceLevel() {
  grill::LevelAdvanceInput in;
  in.stars = ResultStar;
  in.retryDisabled = DataConfig::Get_Burner_Disable_RetryProcess();
  in.vipLevel = VIPCustomer::isLevelVipCustomer;
  in.nextIsVip = VIPCustomer::NextIsLevelVipCustomer;
  in.curLevel = Global::_curLevel;
  in.totalLevel = TotalLevel;
  in.storedCurrentLevel = Data::CurrentLevel();
  in.storedVipLevel = Data::CurrentVipLevel();
  in.totalVipLevels = VIPCustomer::Burner_TotalNumberOfVipLevels;
  in.vipStartLevel = VIPCustomer::_curLevel;
  grill::LevelAdvanceResult out = grill::AdvanceLevel(in);
  if (out.vipAdvanced) Global::_curVipLevel = out.currentVipLevel;
  // The next level's numbers are written with the level's coins, in one
  // commit: a game killed on the result screen plays the level again rather
  // than skipping it unpaid.
  Data::HoldUntilReward([out] {
    // The result is captured by value because the local is gone once this function returns. Each
    // write has its own flag, so a regular level leaves both VIP numbers untouched.
    if (out.vipAdvanced) {
      VIPCustomer::SetLatestVipLevel(out.latestVipLevel);
      Data::SetCurrentVipLevel(out.currentVipLevel);
    }
    if (out.currentLevelWritten) Data::SetCurrentLevel(out.currentLevel);
    Data::ForgetMiniGamesPaid();
  });
}

void GameManager::ShowResult() {
  if (stageManager) SetActive(stageManager->gameObject(), true);
  if (Customer::instance) Customer::instance->Show();
  SetActive(CompeletedPanel, true);
  // The check runs before the template test, so it also draws the random number and refreshes
  // jObject when no template is set. In that case the result screen follows directly.
  if (CheckShowSpecialOffer(ResultStar) && SpecialOfferTemplate) {
    ShowSpecialOffer();
  } else if (Result::instance) {
    Result::instance->Show(ResultStar);
  }
}

// Plays one randomly chosen object tagged "Confetti". An empty list is skipped before an index is
// drawn, and the vibration does not depend on finding one.
void GameManager::PlayConfetti() {
  std::vector<GameObject*> confetti = world().FindGameObjectsWithTag("Confetti");
  if (!confetti.empty()) {
    GameObject* chosen = confetti[engine::Random::Range(0, static_cast<int>(confetti.size()))];
    if (auto* particles = chosen->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
  if (Data::isVibrationOn()) StartCoroutine(ConfettiVibration());
}

engine::Task GameManager::ConfettiVibration() {
  // Seven pulses in the confetti's rhythm.
  static constexpr float kPauses[] = {0.2f, 0.3f, 0.15f, 0.15f, 0.15f, 0.15f};
  services::HapticsService::Get().Vibrate();
  // One pulse has already fired, and one follows each of the six pauses, so the last comes 1.1
  // seconds after the first.
  for (float pause : kPauses) {
    co_await engine::Seconds(pause);
    services::HapticsService::Get().Vibrate();
  }
}

// An offer needs at least two stars, level 4 or later, a lucky draw and a burner that is neither
// owned nor a mystery one.
bool GameManager::CheckShowSpecialOffer(int stars) {
  if (stars <= 1 || Global::_curLevel <= 3) return false;
  // The rate is a percentage: at 30 a draw of 29.9 passes and 30 fails. At 0 every draw fails.
  if (engine::Random::Range(0.0f, 100.0f) >= DataConfig::Get_OfferBonusRate()) return false;
  jObject = ItemFamily::Owned(keyStore);
  if (jObject.is_null()) return false;
  for (size_t i = 0; i < Store::NameBurners.size(); ++i) {
    // The size test allows MysteryBurners to be shorter than NameBurners; entries past its end
    // count as ordinary burners. Owned slots are looked up by the index written as text, such as
    // "4".
    bool mystery = i < Store::MysteryBurners.size() && Store::MysteryBurners[i];
    if (!jObject.contains(std::to_string(i)) && !mystery) return true;
  }
  return false;
}

// Opens the dialog and gives it three callbacks: the first two both lead to the result screen, the
// third picks the gift. Without a controller in the dialog the result screen is shown at once, so
// the level still ends.
void GameManager::ShowSpecialOffer() {
  engine::Transform* parent = UICanvas::instance ? &UICanvas::instance->transform() : &transform();
  GameObject* dialog = engine::Instantiate(SpecialOfferTemplate, parent);
  auto* offer = dialog ? dialog->GetComponentInChildren<SpecialOfferController>(true) : nullptr;
  if (!offer) {
    if (Result::instance) Result::instance->Show(ResultStar);
    return;
  }
  // The star count is copied so that toResult needs nothing from this object when the dialog calls
  // it later.
  int stars = ResultStar;
  auto toResult = [stars] {
    if (Result::instance) Result::instance->Show(stars);
  };
  engine::Ref<GameManager> self(this);
  engine::Ref<SpecialOfferController> offerRef(offer);
  offer->Setup(toResult, toResult, [self, offerRef] {
    if (!self) return;
    // The gift: one of the burners for sale that the player does not own.
    std::vector<int> gifts;
    // The candidates are gathered when the callback runs, not when the dialog opens. With five
    // burners, 0 and 2 owned and 3 a mystery, gifts holds 1 and 4; the draw picks a position in
    // that list, not a burner index.
    for (size_t i = 0; i < Store::NameBurners.size(); ++i) {
      bool mystery = i < Store::MysteryBurners.size() && Store::MysteryBurners[i];
      if (!mystery && !ItemFamily::OwnsIndex(self->keyStore, static_cast<int>(i)))
        gifts.push_back(static_cast<int>(i));
    }
    if (gifts.empty()) return;
    int index = gifts[engine::Random::Range(0, static_cast<int>(gifts.size()))];
    const std::string& name = Store::NameBurners[index];
    // The dialog may be gone or the burner may have no sprite; then only the picture is skipped
    // and the gift is still held.
    if (offerRef && index < static_cast<int>(Store::SpriteBurners.size()))
      offerRef->UpdateGiftItemSprite(Store::SpriteBurners[index]);
    // The gift comes with the level's coins, in their commit: a game killed
    // before the claim plays the level again without having kept a gift.
    Data::HoldUntilReward([family = self->keyStore, index, name] {
      // Works on copies of the key, index and name, so it does not need the stage to exist.
      // jObject is not refreshed on this path, unlike in the member AddNewSlot.
      ItemFamily::AddNewSlot(family, index, name);
      ItemFamily::SetSelectedItem(family, index, name);
    });
  });
  if (SoundManager::instance) SoundManager::instance->PlaySound_PrizeWheelSpin2Reward();
}

// Reloads jObject after the write so that the list in memory includes the new slot.
void GameManager::AddNewSlot(int index, const std::string& name) {
  ItemFamily::AddNewSlot(keyStore, index, name);
  jObject = ItemFamily::Owned(keyStore);
}

void GameManager::SetSelectedItem(int index, const std::string& name) {
  ItemFamily::SetSelectedItem(keyStore, index, name);
}

}  // namespace ember
