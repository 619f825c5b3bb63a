// The special offer after a good level: a present box turning on its stage,
// opened by a rewarded advert to reveal a burner. Declining, or closing after
// the gift, goes on to the result screen. The caller decides the gift.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/engine.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace ember {

class UiBurst;

// The present box: it wobbles on its stage until opened, then its lid flies
// off, a burst plays and the gift rises out of it.
class GiftBoxController : public engine::Component {
 public:
  engine::Ref<UiBurst> GiftBoxParticleSystem;       // the burst when opened
  engine::Ref<engine::GameObject> GiftBoxAnimator;  // the box that is animated
  engine::Ref<engine::GameObject> Lid;              // flies off when opened
  engine::Ref<engine::GameObject> GiftItem;         // hidden until opened

  void OpenGiftBox();  // starts the opening; OnOpened follows at its moment
  void OnOpened();
  bool opened() const { return opened_; }

  void Start() override;
  void Update() override;

 private:
  engine::Task Opening();
  bool opening_ = false, opened_ = false;
  float wobble_ = 0;
};

class SpecialOfferController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> root;  // destroyed on close
  engine::Ref<GiftBoxController> giftBoxController;
  engine::Ref<engine::ui::Button> buttonOpen;
  engine::Ref<engine::ui::Button> buttonNoThanks;
  engine::Ref<engine::ui::Button> buttonClamp;  // close after the gift
  engine::Ref<engine::ui::Image> GiftItemImage;
  engine::Ref<engine::GameObject> RotateStage;  // the turning stage (may be absent)
  // What the offer's screen lies over (the plate's caption and stars): hidden
  // while it shows, so nothing reads through it, and shown again when it goes.
  std::vector<engine::Ref<engine::GameObject>> Underneath;
  float timeDelayToShowNoThanks = 2;
  std::function<void()> onCancel, onClamp, onAdsCompleted;

  void Setup(std::function<void()> cancel, std::function<void()> clamp,
             std::function<void()> adsCompleted);
  void UpdateGiftItemSprite(engine::SpritePtr sprite);
  void OnOpenAds();  // the open button
  void OnCancel();   // the decline button
  void OnClamp();    // the close button

  void Start() override;
  void Update() override;
  void OnDestroy() override;  // brings back what it stepped aside

 private:
  void OnAdsCompleted();
  engine::Task ShowNoThanksLater();
  engine::Coroutine noThanks_;
  bool pending_ = false, gifted_ = false, closed_ = false, stageTurning_ = true;
  std::vector<engine::Ref<engine::GameObject>> steppedAside_;  // of Underneath
};

}  // namespace ember
