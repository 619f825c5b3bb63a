/*
 * Runs a pop-up in which a completed rewarded advert opens an animated present box. Showing the
 * pop-up hides the objects it lies over and offers the advert; success marks the gift as given,
 * swaps the buttons and starts the box's opening coroutine. Partway through, that coroutine calls
 * OnOpened, which reveals the gift and puts the box in its final state. Both ways of closing
 * destroy the pop-up and then run a callback stored by Setup, so Setup has to come before the
 * buttons are used.
 */
#include "progression/special_offer.h"

#include "flow/sound_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progression/bonus_screen.h"
#include "progression/chest_bonus.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"

namespace ember {

using engine::GameObject;

namespace {
using bonus::SetShown;
void SetShown(engine::ui::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

// --- the box ---

void GiftBoxController::Start() {
  SetShown(GiftItem, false);
}

void GiftBoxController::Update() {
  if (opening_ || opened_ || !GiftBoxAnimator) return;
  // Waiting to be opened: a little hop and tilt now and then.
  wobble_ += engine::Time::deltaTime();
  // The cycle lasts 1.6 s and only its first 0.4 s moves: at phase 0.2 hop peaks at 1, giving a
  // scale of 1.06 by 0.96 and a tilt of up to 6 degrees. For the other 1.2 s hop is 0 and the box
  // rests.
  float phase = std::fmod(wobble_, 1.6f);
  float hop = phase < 0.4f ? std::sin(engine::Mathf::PI * phase / 0.4f) : 0;
  GiftBoxAnimator->transform().SetLocalEulerAngles({0, 0, 6 * hop * std::sin(wobble_ * 9)});
  GiftBoxAnimator->transform().SetLocalScale({1 + 0.06f * hop, 1 - 0.04f * hop, 1});
}

void GiftBoxController::OpenGiftBox() {
  if (opening_ || opened_) return;
  // Set before the coroutine starts, so a second call is ignored and Update stops writing the
  // transform that Opening now animates.
  opening_ = true;
  StartCoroutine(Opening());
}

engine::Task GiftBoxController::Opening() {
  // Squash, then the lid flies off and the gift appears.
  if (GiftBoxAnimator) {
    // Update may have stopped in the middle of a hop, so the leftover tilt is cleared first.
    GiftBoxAnimator->transform().SetLocalEulerAngles({0, 0, 0});
    for (float t = 0; t < 0.25f; t += engine::Time::deltaTime()) {
      float k = t / 0.25f;
      GiftBoxAnimator->transform().SetLocalScale({1 + 0.15f * k, 1 - 0.15f * k, 1});
      co_await engine::NextFrame();
    }
    GiftBoxAnimator->transform().SetLocalScale({1, 1, 1});
  }
  // Comes before the lid's flight: the gift is activated at scale 0 and stays invisible until its
  // own growth begins below.
  OnOpened();
  if (Lid) {
    engine::Vector3 from = Lid->transform().localPosition();
    // Each wait lets other code run, so the lid is checked again on every pass before it is
    // touched.
    for (float t = 0; t < 0.5f && Lid; t += engine::Time::deltaTime()) {
      float k = t / 0.5f;
      // An arc relative to the start: halfway it is at (80, 145), it peaks near 170 at k = 0.81,
      // and it ends at (160, 160).
      Lid->transform().SetLocalPosition(from + engine::Vector3(160 * k, 420 * k - 260 * k * k, 0));
      Lid->transform().SetLocalEulerAngles({0, 0, -50 * k});
      co_await engine::NextFrame();
    }
    if (Lid) Lid->SetActive(false);
  }
  if (GiftItem) {
    for (float t = 0; t < 0.35f && GiftItem; t += engine::Time::deltaTime()) {
      float k = t / 0.35f;
      // Ease-out with a small overshoot: k = 0.5 gives 0.95, k = 0.75 about 1.08. The loop ends
      // before k reaches 1, hence the exact scale set afterwards.
      float s = 1 - (1 - k) * (1 - k) + 0.2f * std::sin(engine::Mathf::PI * k);
      GiftItem->transform().SetLocalScale({s, s, 1});
      co_await engine::NextFrame();
    }
    if (GiftItem) GiftItem->transform().SetLocalScale({1, 1, 1});
  }
}

void GiftBoxController::OnOpened() {
  opening_ = false;
  opened_ = true;
  if (GiftBoxParticleSystem) GiftBoxParticleSystem->Play();
  if (GiftItem) {
    GiftItem->transform().SetLocalScale({0, 0, 1});
    GiftItem->SetActive(true);
  }
  if (SoundManager::instance) SoundManager::instance->PlaySound_Positive5();
}

// --- the pop-up ---

void SpecialOfferController::Setup(std::function<void()> cancel, std::function<void()> clamp,
                                   std::function<void()> adsCompleted) {
  onCancel = std::move(cancel);
  onClamp = std::move(clamp);
  onAdsCompleted = std::move(adsCompleted);
}

void SpecialOfferController::UpdateGiftItemSprite(engine::SpritePtr sprite) {
  if (GiftItemImage) GiftItemImage->sprite = std::move(sprite);
}

void SpecialOfferController::Start() {
  // Only objects that are showing now are recorded, so OnDestroy does not reveal one that was
  // already hidden.
  for (auto& go : Underneath)
    if (go && go->activeSelf()) {
      go->SetActive(false);
      steppedAside_.push_back(go);
    }
  SetShown(buttonOpen.get(), true);
  SetShown(buttonNoThanks.get(), false);
  SetShown(buttonClamp.get(), false);
  noThanks_ = StartCoroutine(ShowNoThanksLater());
  if (SdkAds::instance) {
    // The listener holds a checked reference instead of a bare this, because it can be called
    // after the pop-up has gone.
    engine::Ref<SpecialOfferController> self(this);
    SdkAds::instance->RewardedAdListen([self](bool loaded) {
      if (self && self->buttonOpen) self->buttonOpen->interactable = loaded && !self->pending_;
    });
  }
}

void SpecialOfferController::OnDestroy() {
  for (auto& go : steppedAside_)
    if (go) go->SetActive(true);
}

void SpecialOfferController::Update() {
  if (stageTurning_ && RotateStage)
    RotateStage->transform().Rotate(engine::Vector3(0, 0, 40 * engine::Time::deltaTime()));
}

engine::Task SpecialOfferController::ShowNoThanksLater() {
  co_await engine::Seconds(timeDelayToShowNoThanks);
  if (!gifted_) SetShown(buttonNoThanks.get(), true);
}

void SpecialOfferController::OnOpenAds() {
  if (!SdkAds::instance || pending_ || gifted_ || closed_) return;
  pending_ = true;
  if (buttonOpen) buttonOpen->interactable = false;
  engine::Ref<SpecialOfferController> self(this);
  SdkAds::instance->ShowRewardedAd([self](bool success) {
    if (!self) return;
    self->pending_ = false;
    // An advert that completes after the pop-up was closed gives no gift.
    if (success && !self->closed_) {
      self->OnAdsCompleted();
      return;
    }
    bool ready = SdkAds::instance && SdkAds::instance->Ads_RewardedAdLoaded;
    if (self->buttonOpen) self->buttonOpen->interactable = ready;
  });
}

void SpecialOfferController::OnAdsCompleted() {
  if (gifted_) return;
  gifted_ = true;
  if (giftBoxController) giftBoxController->OpenGiftBox();
  if (noThanks_) StopCoroutine(noThanks_);
  SetShown(buttonOpen.get(), false);
  SetShown(buttonNoThanks.get(), false);
  SetShown(buttonClamp.get(), true);
  stageTurning_ = false;
  if (onAdsCompleted) onAdsCompleted();
  if (SdkAnalytics::instance) SdkAnalytics::instance->AnalyticsLogEventDadPlayReward("offer_bonus");
}

void SpecialOfferController::OnCancel() {
  if (closed_) return;
  closed_ = true;
  // The callback is copied out first, so running it does not depend on this component once Destroy
  // has been called.
  auto then = onCancel;
  engine::Destroy(root ? root.get() : gameObject());
  if (then) then();
}

void SpecialOfferController::OnClamp() {
  if (closed_) return;
  closed_ = true;
  auto then = onClamp;
  engine::Destroy(root ? root.get() : gameObject());
  if (then) then();
}

}  // namespace ember
