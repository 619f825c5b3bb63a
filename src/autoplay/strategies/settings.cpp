// The screens beside play: the bot reads every page of the consent screen
// (what is kept, the switches, the last plea) and agrees, passes the
// rating prompt without rating (so it never opens a browser), and on its
// second start screen opens the settings panel, looks, and closes it again;
// in a run with the tuning panel it closes that panel.
#include "autoplay/strategy.h"
#include "platform/engine/engine.h"

namespace autoplay {

namespace {

using engine::GameObject;

constexpr int kSettleFrames = 30;  // pop-ins and fades before a tap
constexpr int kLookFrames = 60;    // the settings panel stays up this long

bool Shown(engine::World& world, const char* path) {
  GameObject* go = world.Find(path);
  return go && go->activeInHierarchy();
}

// Waits for a panel to settle, then taps one of its buttons.
class TapThrough : public Strategy {
 public:
  TapThrough(std::string_view name, const char* panel, std::vector<std::string_view> buttons)
      : name_(name), panel_(panel), buttons_(std::move(buttons)) {}
  std::string_view name() const override { return name_; }

  bool Claims(Hand& hand) override {
    bool shown = Shown(hand.world(), panel_);
    frames_ = shown ? frames_ + 1 : 0;
    return shown;
  }

  void Play(Hand& hand) override {
    if (hand.down()) {
      hand.Release();
      return;
    }
    if (frames_ < kSettleFrames || !hand.tapReady()) return;
    for (std::string_view button : buttons_)
      if (hand.TapButton(button)) return;
  }

 private:
  std::string_view name_;
  const char* panel_;
  std::vector<std::string_view> buttons_;
  int frames_ = 0;
};

// The consent screen, page by page: from the welcome to what is kept, on to
// the switches (left as they are), and agreeing there and on the last page.
class ConsentTour : public Strategy {
 public:
  std::string_view name() const override { return "consent"; }

  bool Claims(Hand& hand) override {
    int page = -1;
    for (int i = 0; i < 4 && page < 0; ++i)
      if (Shown(hand.world(), ("GDPR/Panel/Card/Page" + std::to_string(i)).c_str())) page = i;
    frames_ = page >= 0 && page == page_ ? frames_ + 1 : 0;
    page_ = page;
    return page >= 0;
  }

  void Play(Hand& hand) override {
    if (hand.down()) {
      hand.Release();
      return;
    }
    if (frames_ < kSettleFrames || !hand.tapReady()) return;
    static constexpr std::string_view kNext[] = {"ButtonConsentAbout", "ButtonConsentNext",
                                                 "ButtonConsentAgree", "ButtonConsentAgree"};
    hand.TapButton(kNext[page_]);
  }

 private:
  int page_ = -1;
  int frames_ = 0;
};

class SettingsVisit : public Strategy {
 public:
  std::string_view name() const override { return "settings"; }

  bool Claims(Hand& hand) override {
    engine::World& world = hand.world();
    if (world.activeSceneName() != "StartScene") return false;
    GameObject* start = world.Find("StartCanvas");
    if (start != visit_.get()) {
      visit_ = start;
      ++visits_;
    }
    if (Shown(world, "Settings/SettingsPanel")) return true;
    return visits_ == 2 && !done_ && hand.sceneFrames() >= kSettleFrames;
  }

  void Play(Hand& hand) override {
    if (hand.down()) {
      hand.Release();
      return;
    }
    if (!hand.tapReady()) return;
    if (!Shown(hand.world(), "Settings/SettingsPanel")) {
      if (hand.TapButton("ButtonSetting")) looked_ = 0;
      return;
    }
    if (++looked_ < kLookFrames) return;
    if (hand.TapButton("ButtonCloseSettings")) done_ = true;
  }

 private:
  engine::Ref<GameObject> visit_;
  int visits_ = 0;
  int looked_ = 0;
  bool done_ = false;
};

// In the stand-alone washing-up scene: opens the level stepper, looks, and goes
// back to the start screen.
class WashingUpStepperVisit : public Strategy {
 public:
  std::string_view name() const override { return "washing_up_debug"; }

  bool Claims(Hand& hand) override {
    bool here = hand.world().activeSceneName() == "WashingUpScene";
    frames_ = here ? frames_ + 1 : 0;
    return here;
  }

  void Play(Hand& hand) override {
    if (hand.down()) {
      hand.Release();
      return;
    }
    if (frames_ < kSettleFrames || !hand.tapReady()) return;
    if (!Shown(hand.world(), "WashingUpDebug/DebugDialog")) {
      if (hand.TapButton("ButtonDebug")) looked_ = 0;
      return;
    }
    if (++looked_ >= kLookFrames) hand.TapButton("ButtonBack");
  }

 private:
  int frames_ = 0;
  int looked_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakeConsentStrategy() {
  return std::make_unique<ConsentTour>();
}

std::unique_ptr<Strategy> MakeAppReviewStrategy() {
  return std::make_unique<TapThrough>(
      "app_review", "AppReview/Prompt",
      std::vector<std::string_view>{"ButtonNotNow", "ButtonCancel"});
}

std::unique_ptr<Strategy> MakeDebugPanelStrategy() {
  // The first tap leaves for the stand-alone washing-up scene; the start screen
  // it returns to does not open the panel again.
  return std::make_unique<TapThrough>(
      "debug_panel", "UIDebug/MainDialog",
      std::vector<std::string_view>{"ButtonWashingUpScene", "ButtonDebugClose"});
}

std::unique_ptr<Strategy> MakeWashingUpStepperStrategy() {
  return std::make_unique<WashingUpStepperVisit>();
}

std::unique_ptr<Strategy> MakeSettingsStrategy() {
  return std::make_unique<SettingsVisit>();
}

}  // namespace autoplay
