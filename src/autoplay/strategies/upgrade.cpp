// The interior upgrade, with --spend: after the store round of a start-screen
// visit the bot opens the upgrade view, buys steps while the coin offer is lit
// (and, with --watch-ads, takes the advert offer once), then goes back.
#include "autoplay/strategies/start_screen_round.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"

namespace autoplay {

namespace {

using engine::GameObject;

constexpr int kFlightFrames = 160;  // the camera's flight in or out, and the turn to a piece

bool Shown(GameObject* go) {
  return go && go->activeInHierarchy();
}

class UpgradeStrategy : public StartScreenRound {
 public:
  std::string_view name() const override { return "upgrade"; }

  // After the store's round: it claims the frame only while the store is shut.
  bool Claims(Hand& hand) override {
    return RoundDue(hand) && !Shown(hand.world().Find("Store/Panel"));
  }

  void Play(Hand& hand) override {
    engine::World& world = hand.world();
    if (Busy(hand)) return;
    if (!Shown(world.Find("ButtonBack"))) {
      if (opened_) {
        done_ = true;
        return;
      }
      if (hand.TapButton("ButtonUpgrade")) opened_ = true;
      wait_ = kFlightFrames;
      return;
    }
    // The coin offer shows the affordable look only when the balance covers it.
    GameObject* coin = world.Find("ButtonUpgradeWithCoin");
    if (Shown(coin)) {
      auto* image = coin->GetComponent<engine::ui::Image>();
      bool lit = image && image->sprite && image->sprite->name == "UI_ButtonGreen";
      if (lit && hand.TapButton("ButtonUpgradeWithCoin")) {
        wait_ = kFlightFrames;
        return;
      }
    }
    if (hand.options().watchResultAdvert && !advertTaken_ &&
        Shown(world.Find("ButtonUpgradeWithAD"))) {
      advertTaken_ = true;
      if (hand.TapButton("ButtonUpgradeWithAD")) {
        wait_ = kFlightFrames;
        return;
      }
    }
    hand.TapButton("ButtonBack");
    wait_ = kFlightFrames;
  }

 private:
  void Reset() override { opened_ = advertTaken_ = false; }
  bool opened_ = false, advertTaken_ = false;
};

}  // namespace

std::unique_ptr<Strategy> MakeUpgradeStrategy() {
  return std::make_unique<UpgradeStrategy>();
}

}  // namespace autoplay
