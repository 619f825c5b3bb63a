// The end of a level on the grill stage: the star rating becomes a coin reward,
// which the player claims or triples by watching a rewarded advert; then the
// chest bonus takes over. A poor rating offers a retry instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace ember {

class Result : public engine::Component {
 public:
  static inline engine::Ref<Result> instance;

  std::vector<engine::Ref<engine::ui::Text>> TextCoinReward;  // every text showing the reward
  engine::Ref<engine::GameObject> LevelObject;                // the play phase's level display
  engine::Ref<engine::ui::Button> ButtonWatchAds;  // children "Image" and "Text" (with a copy)
  engine::Ref<engine::ui::Button> ButtonClaim;
  float timeDelayToShowNoThanks = 2;
  int CoinReward = 20;
  int watchAdsRate = 3;
  int ResultStar = 0;

  // Hand-over points to the screens that follow the result. Each is set by the
  // screen that provides it; while one is missing the result goes straight on
  // (no mystery bar; back to the start screen instead of the chest bonus; no
  // review prompt).
  static std::function<void(std::function<void()> onDone)> MysteryBonusShow;
  static std::function<void()> ChestBonusShow;
  static std::function<void()> AppReviewOpen;

  // Coins for a rating from the two tuning values, clamped to 1..1000.
  static int BaseReward(int stars, int twoStarValue, int threeStarValue);
  // Scales of the advert button's picture and text for an advert value.
  struct AdvertScales {
    float image;
    float text;
  };
  static AdvertScales AdvertScalesFor(int advertValue);

  void Show(int stars);
  void ShowRetry();
  void ShowRewardGroup();
  void Reward(int Plus, const std::string& earn_type);
  void Claim();     // bound to ButtonClaim
  void WatchAds();  // bound to ButtonWatchAds
  void Retry();     // bound to "ButtonRetry": back to the start screen

  bool paid() const { return paid_; }

  void Awake() override;

 private:
  engine::GameObject* Panel() const { return gameObject()->GetChild(0); }
  engine::Task Later(float seconds, std::function<void()> action);
  engine::Task GrowWatchAds();
  bool paid_ = false;
};

}  // namespace ember
