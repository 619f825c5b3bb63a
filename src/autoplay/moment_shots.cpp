#include "autoplay/moment_shots.h"

#include <algorithm>

#include "grill/game_manager.h"
#include "minigames/cash_register/cash.h"
#include "minigames/cash_register/cash_register.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/knife_sharpening/knife_sharpening_scene.h"
#include "minigames/pouring_water/glass_of_water.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progression/result.h"

namespace autoplay {

bool FoodPuzzleMoment(const std::string& moment, engine::World& world);
bool SettingsMoment(const std::string& moment, engine::World& world);

namespace {
// Frames a screen is given to settle (fades, pop-in tweens) before its picture.
constexpr int kSettleFrames = 25;
}  // namespace

const std::vector<std::string>& MomentShots::Names() {
  static const std::vector<std::string> names = {"start",
                                                 "burner",
                                                 "seasoning",
                                                 "completed",
                                                 "result",
                                                 "cash_register",
                                                 "cash_register_result",
                                                 "knife_sharpening",
                                                 "knife_sharpening_result",
                                                 "pouring_water",
                                                 "pouring_water_result",
                                                 "food_puzzle_start",
                                                 "food_puzzle",
                                                 "food_puzzle_result",
                                                 "settings",
                                                 "consent",
                                                 "app_review",
                                                 "debug_panel",
                                                 "start_de",
                                                 "start_es"};
  return names;
}

bool MomentShots::Known(const std::string& name) {
  const auto& n = Names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

MomentShots::MomentShots(std::filesystem::path dir, std::vector<std::string> moments)
    : dir_(std::move(dir)), pending_(std::move(moments)) {}

bool MomentShots::Reached(const std::string& moment, engine::World& world) {
  ember::GameManager* gm = ember::GameManager::instance.get();
  bool stageShown = gm && gm->gameObject()->activeInHierarchy();
  if (moment == "start")
    return world.activeSceneName() == "StartScene" && sceneFrames_ >= kSettleFrames;
  if (moment == "burner")
    return stageShown && gm->currStage == 1 && gm->PRBarImage &&
           gm->PRBarImage->fillAmount() >= 0.5f;
  if (moment == "seasoning")
    return stageShown && gm->currStage == 2 && gm->SeasoningProcess >= 0.45f;
  // The completed panel opens while the screen mask is still fading out (50 frames).
  if (moment == "completed") return completedFrames_ >= 60;
  if (moment == "result") return resultFrames_ >= kSettleFrames;
  if (moment == "cash_register") return registerFrames_ >= 2;
  if (moment == "cash_register_result") return registerResultFrames_ >= kSettleFrames;
  // Halfway sharp, and the reward panel once its buttons are up.
  ember::KnifeSharpeningUI* knifeUi = ember::KnifeSharpeningUI::instance.get();
  if (moment == "knife_sharpening")
    return knifeUi && knifeUi->PRBar && knifeUi->PRBar->fillAmount() >= 0.5f &&
           world.input().GetMouseButton(0);
  if (moment == "knife_sharpening_result") return sharpenedFrames_ >= kSettleFrames;
  // Mid-pour, and the full glass just before the screen fades.
  ember::GlassOfWater* pour = ember::GlassOfWater::instance.get();
  if (moment == "pouring_water") return pour && pour->isPressed && pour->fillAmount >= 0.45f;
  if (moment == "pouring_water_result") return pouredFrames_ >= kSettleFrames;
  if (moment.starts_with("food_puzzle")) return FoodPuzzleMoment(moment, world);
  return SettingsMoment(moment, world);
}

std::string MomentShots::Check(engine::World& world) {
  if (world.activeSceneName() != lastScene_) {
    lastScene_ = world.activeSceneName();
    sceneFrames_ = 0;
  }
  ++sceneFrames_;
  completedFrames_ = ember::GameManager::gameCompeleted ? completedFrames_ + 1 : 0;
  // The result screen is up once its claim button is.
  ember::Result* result = ember::Result::instance.get();
  bool resultShown =
      result && result->ButtonClaim && result->ButtonClaim->gameObject()->activeInHierarchy();
  resultFrames_ = resultShown ? resultFrames_ + 1 : 0;
  // The register mid-count: change on the counter, every piece at rest on its spot.
  ember::CashRegister* till = ember::CashRegister::instance.get();
  bool counting = till && !till->isDone && till->Change > 0;
  if (counting)
    for (const auto& slot : till->ListPoint)
      if (slot.occupied && slot.cash && slot.point &&
          glm::length(slot.cash->transform().position() - slot.point->transform().position()) >
              1e-4f)
        counting = false;
  registerFrames_ = counting ? registerFrames_ + 1 : 0;
  bool paid = till && till->CashRegisterResult && till->CashRegisterResult->activeInHierarchy();
  registerResultFrames_ = paid ? registerResultFrames_ + 1 : 0;
  ember::KnifeSharpeningUI* knifeUi = ember::KnifeSharpeningUI::instance.get();
  bool knifePanel =
      knifeUi && knifeUi->ButtonClaim && knifeUi->ButtonClaim->gameObject()->activeInHierarchy();
  sharpenedFrames_ = knifePanel ? sharpenedFrames_ + 1 : 0;
  ember::GlassOfWater* pour = ember::GlassOfWater::instance.get();
  pouredFrames_ = pour && pour->isDone ? pouredFrames_ + 1 : 0;

  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (!Reached(*it, world)) continue;
    std::string path = (dir_ / (*it + ".png")).string();
    written_.push_back(*it);
    pending_.erase(it);
    return path;
  }
  return "";
}

}  // namespace autoplay
