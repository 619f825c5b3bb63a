// The bonus screens around the result: the special offer's present box, the
// mystery bar's burner and the chest screen. With --watch-ads the bot takes
// each advert offer once per screen; without, it declines. On the chest screen
// it opens the chests that still look shut, one tap at a time.
#include "autoplay/bot.h"
#include "autoplay/strategy.h"
#include "grill/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/image.h"

namespace autoplay {

namespace {

using engine::GameObject;

constexpr int kChestCount = 6;
constexpr int kChestGap = 100;    // frames between chest taps: each chest shows its prize first
constexpr int kReadFrames = 150;  // frames a fresh screen is looked at before a tap
constexpr int kLookEvery = 10;    // frames between looks for a missing screen  // frames between
                                  // chest taps: the chest pops open first

bool Shown(GameObject* go) {
  return go && go->activeInHierarchy();
}

class BonusStrategy : public Strategy {
 public:
  std::string_view name() const override { return "bonus"; }

  bool Claims(Hand& hand) override {
    engine::World& world = hand.world();
    if (world.activeSceneName() != "GameScene") return false;
    // A search that finds nothing walks the whole scene: the screens are
    // looked for again only now and then while they are missing.
    // They come only once the level is done.
    if (!ember::GameManager::gameCompeleted) return false;
    if (++frames_ % kLookEvery == 0) {
      if (!offer_) offer_ = world.Find("SpecialOffer");
      if (!mystery_) mystery_ = world.Find("MysteryBonus/Panel/Buttons");
      if (!chests_) chests_ = world.Find("ChestBonus/ChestScreen");
    }
    GameObject* screen = Shown(offer_.get())     ? offer_.get()
                         : Shown(mystery_.get()) ? mystery_.get()
                         : Shown(chests_.get())  ? chests_.get()
                                                 : nullptr;
    // A player reads a screen that has just come up before tapping.
    if (screen && screen != shown_.get()) wait_ = kReadFrames;
    shown_ = screen;
    return screen != nullptr;
  }

  void Play(Hand& hand) override {
    if (LiftOrWait(hand, wait_)) return;
    if (!hand.tapReady()) return;
    bool ads = hand.options().watchResultAdvert;
    if (Shown(offer_.get())) {
      PlayOffer(hand, ads);
    } else if (Shown(mystery_.get())) {
      PlayChoice(hand, ads, mystery_.get(), "ButtonMysteryWatchAds", "ButtonMysteryNoThanks");
    } else if (Shown(chests_.get())) {
      PlayChests(hand, ads);
    }
  }

 private:
  // Takes the advert once for this screen when asked to and it can be tapped,
  // else declines as soon as the decline shows.
  void PlayChoice(Hand& hand, bool ads, GameObject* screen, const char* advert,
                  const char* decline) {
    if (screen != screen_.get()) {
      screen_ = screen;
      advertTaken_ = giftSeen_ = false;
    }
    if (ads && !advertTaken_ && hand.TapButton(advert)) {
      advertTaken_ = true;
      return;
    }
    hand.TapButton(decline);
  }

  void PlayOffer(Hand& hand, bool ads) {
    // The gift is looked at a moment before the pop-up is closed.
    GameObject* close = offer_->Find("ButtonOfferClose");
    if (Shown(close) && !giftSeen_) {
      giftSeen_ = true;
      wait_ = kReadFrames;
      return;
    }
    if (hand.TapButton("ButtonOfferClose")) return;
    PlayChoice(hand, ads, offer_.get(), "ButtonOfferOpen", "ButtonOfferNoThanks");
  }

  void PlayChests(Hand& hand, bool ads) {
    engine::World& world = hand.world();
    GameObject* adsPanel = world.Find("ChestBonus/ChestScreen/AdsPanel");
    if (Shown(adsPanel)) {
      PlayChoice(hand, ads, adsPanel, "ButtonChestWatchAds", "ButtonChestNoThanks");
      return;
    }
    if (adsPanel != screen_.get()) screen_ = nullptr;  // a fresh offer after a refill
    // A chest still shut shows its closed picture.
    for (int i = 1; i <= kChestCount; ++i) {
      std::string name = "Chest" + std::to_string(i);
      GameObject* chest = world.Find("ChestBonus/ChestScreen/" + name);
      GameObject* image = chest ? chest->Find("Image") : nullptr;
      auto* picture = image ? image->GetComponent<engine::ui::Image>() : nullptr;
      if (!Shown(image) || !picture || !picture->sprite ||
          picture->sprite->name != "UI_ChestClosed")
        continue;
      if (hand.TapButton(name)) wait_ = kChestGap;
      return;
    }
  }

  engine::Ref<GameObject> offer_, mystery_, chests_, screen_, shown_;
  bool advertTaken_ = false, giftSeen_ = false;
  int wait_ = 0;
  int frames_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakeBonusStrategy() {
  return std::make_unique<BonusStrategy>();
}

}  // namespace autoplay
