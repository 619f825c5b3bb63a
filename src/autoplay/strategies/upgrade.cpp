// The interior upgrade, with --spend: after the store round of a start-screen
// visit the bot opens the upgrade view, buys steps while the coin offer is lit
// (and, with --watch-ads, takes the advert offer once), then goes back.
#include "autoplay/bot.h"
#include "autoplay/strategy.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"

namespace autoplay {

namespace {

using engine::GameObject;

constexpr int kSettleFrames = 30;
constexpr int kFlightFrames = 160;  // the camera's flight in or out, and the turn to a piece

bool Shown(GameObject* go) {
  return go && go->activeInHierarchy();
}

class UpgradeStrategy : public Strategy {
 public:
  std::string_view name() const override { return "upgrade"; }

  bool Claims(Hand& hand) override {
    if (!hand.options().spend) return false;
    engine::World& world = hand.world();
    if (world.activeSceneName() != "StartScene") return false;
    GameObject* start = world.Find("StartCanvas");
    if (start != visit_.get()) {
      visit_ = start;
      done_ = opened_ = advertTaken_ = false;
      wait_ = 0;
    }
    // The store's round comes first.
    GameObject* store = world.Find("Store/Panel");
    if (Shown(store)) return false;
    return !done_ && hand.sceneFrames() >= kSettleFrames;
  }

  void Play(Hand& hand) override {
    engine::World& world = hand.world();
    if (hand.down()) {
      hand.Release();
      return;
    }
    if (wait_ > 0) {
      --wait_;
      return;
    }
    if (!hand.tapReady()) return;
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
  engine::Ref<GameObject> visit_;
  bool done_ = false, opened_ = false, advertTaken_ = false;
  int wait_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakeUpgradeStrategy() {
  return std::make_unique<UpgradeStrategy>();
}

}  // namespace autoplay
