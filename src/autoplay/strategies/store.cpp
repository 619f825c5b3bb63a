// The store, with --spend: on each visit of the start screen the bot opens the
// store, walks every family page by page and presses the unlock button while it
// is lit (the draw takes a moment), takes the coin advert with --watch-ads, and
// closes the store; then the start screen's own play starts the level.
#include "autoplay/strategies/start_screen_round.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"

namespace autoplay {

namespace {

using engine::GameObject;

constexpr int kDrawFrames = 260;  // the random unlock's ten highlights, and a margin
constexpr int kPageFrames = 12;   // after a page turn or a tab
constexpr int kLookFrames = 45;   // a first look at the store once it opens

bool Lit(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  auto* button = go->GetComponent<engine::ui::Button>();
  return button && button->interactable;
}

class StoreStrategy : public StartScreenRound {
 public:
  std::string_view name() const override { return "store"; }

  bool Claims(Hand& hand) override { return RoundDue(hand); }

  void Play(Hand& hand) override {
    engine::World& world = hand.world();
    if (Busy(hand)) return;
    GameObject* panel = world.Find("Store/Panel");
    bool open = panel && panel->activeInHierarchy();
    if (!open) {
      if (opened_) {
        done_ = true;  // closed after the round
        return;
      }
      if (hand.TapButton("ButtonStore")) opened_ = true;
      wait_ = kLookFrames;
      return;
    }
    int most = hand.options().unlocksPerVisit;
    if ((most < 0 || unlocks_ < most) && Lit(world.Find("ButtonUnlock")) &&
        hand.TapButton("ButtonUnlock")) {
      ++unlocks_;
      wait_ = kDrawFrames;
      return;
    }
    GameObject* next = world.Find("ButtonNext");
    if (next && next->activeInHierarchy() && pages_ < kMaxPages && hand.TapButton("ButtonNext")) {
      ++pages_;
      wait_ = kPageFrames;
      return;
    }
    // This family is done: the next tab, then the advert, then close.
    static constexpr std::string_view kTabs[] = {"DecorationTab", "NozzleTab", "KitchenKnifeTab"};
    if (tab_ < static_cast<int>(std::size(kTabs))) {
      if (hand.TapButton(kTabs[tab_])) pages_ = 0;
      ++tab_;
      wait_ = kPageFrames;
      return;
    }
    if (hand.options().watchResultAdvert && !advertTaken_) {
      advertTaken_ = true;
      if (Lit(world.Find("ButtonWatchAds")) && hand.TapButton("ButtonWatchAds")) {
        wait_ = kPageFrames;
        return;
      }
    }
    hand.TapButton("ButtonCloseStore");
    wait_ = kPageFrames;
  }

 private:
  static constexpr int kMaxPages = 6;  // page turns per family, a guard against a loop
  void Reset() override {
    opened_ = advertTaken_ = false;
    tab_ = pages_ = unlocks_ = 0;
  }
  bool opened_ = false, advertTaken_ = false;
  int tab_ = 0, pages_ = 0, unlocks_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakeStoreStrategy() {
  return std::make_unique<StoreStrategy>();
}

}  // namespace autoplay
