// A booted start screen (so the catalogue is published) with the bonus
// screens built over it on a game-like canvas: the coin counter, the key slots
// with the chest screen and the mystery panel.
#pragma once

#include "../flow/front_fixture.h"
#include "content/bonus/bonus_content.h"
#include "content/burners/burner_models.h"
#include "content/ui/screen_builders.h"
#include "platform/engine/ui/button.h"
#include "progression/chest_bonus.h"
#include "progression/mystery_bonus.h"

struct BonusScreens : FrontFixture {
  ember::ChestBonus* chest = nullptr;
  ember::MysteryBonus* mystery = nullptr;
  ember::StartScene* startScreen = nullptr;

  // `prepare` runs after boot, before the screens are built (stored keys, tuning).
  void Build(const std::function<void()>& prepare = nullptr) {
    BootToStartScreen();
    ads->events().initialized();
    world.RunFrames(1);
    if (prepare) prepare();
    startScreen = ember::StartScene::instance.get();
    ember::content::RegisterBurners();  // the mystery burners' previews
    world.BeginBuild();
    engine::GameObject* hud = engine::ui::Layout::CreateCanvas("UICanvas", {1080, 1920}, 0, 10);
    ember::content::BuildUICoin(hud);
    chest = ember::content::BuildChestBonus(hud)->GetComponent<ember::ChestBonus>();
    mystery = ember::content::BuildMysteryBonus()->GetComponent<ember::MysteryBonus>();
    world.EndBuild();
    world.RunFrames(2);
  }

  void LoadAdvert() {
    ads->rewardedReady = true;
    ads->events().rewardedLoaded("");
    world.RunFrames(1);
  }
  // The advert that is showing plays to its end and closes.
  void CompleteAdvert() {
    ads->events().rewardedReceived("", "reward", 1);
    ads->events().rewardedHidden("");
    world.RunFrames(1);
  }
  void CloseAdvertEarly() {
    ads->events().rewardedHidden("");
    world.RunFrames(1);
  }
  // The start screen has been loaded again since the screens were built.
  bool BackOnStartScreen() const {
    return ember::StartScene::instance && ember::StartScene::instance.get() != startScreen;
  }
  int Events(std::string_view name) const {
    int n = 0;
    for (const auto& e : analytics->events) n += e.name == name;
    return n;
  }
  int Coins() const { return engine::PlayerPrefs::GetInt("currentCoin", 0); }
  engine::ui::Button* ButtonNamed(const char* name) {
    engine::GameObject* go = world.Find(name);
    return go ? go->GetComponent<engine::ui::Button>() : nullptr;
  }
};
