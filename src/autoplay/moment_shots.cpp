/*
 * Decides, once per rendered frame, whether a requested moment is on screen and which PNG it goes
 * to. Check first brings its frame counters up to date from the game's singletons, then walks the
 * pending list and asks Reached about each name. Reached answers from those counters or from live
 * state, and hands bonus, puzzle, mini-game and settings names on to helpers. The counters rise by
 * one per call, so the thresholds mean frames only while Check runs once a frame.
 */
#include "autoplay/moment_shots.h"

#include <algorithm>

#include "autoplay/strategy.h"
#include "grill/game_manager.h"
#include "minigames/cash_register/cash.h"
#include "minigames/cash_register/cash_register.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/knife_sharpening/knife_sharpening_scene.h"
#include "minigames/pouring_water/glass_of_water.h"
#include "minigames/table_cleaning/table_cleaing_ui.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progression/result.h"
#include "progression/store.h"
#include "progression/upgrade_interior.h"

namespace autoplay {

// Declared here rather than in a header, so the signatures must match the definitions exactly.
// They sit outside the unnamed namespace because they are defined in other source files.
bool FoodPuzzleMoment(const std::string& moment, engine::World& world);
bool SettingsMoment(const std::string& moment, engine::World& world);

namespace {
// Frames a screen is given to settle (fades, pop-in tweens) before its picture.
constexpr int kSettleFrames = 25;
}  // namespace

const std::vector<std::string>& MomentShots::Names() {
  static const std::vector<std::string> names = {"start",
                                                 "burner_tutorial",
                                                 "burner",
                                                 "seasoning_tutorial",
                                                 "seasoning",
                                                 "completed",
                                                 "result",
                                                 "washing_up",
                                                 "washing_up_result",
                                                 "knife_sharpening",
                                                 "knife_sharpening_result",
                                                 "pouring_water",
                                                 "pouring_water_result",
                                                 "cash_register",
                                                 "cash_register_result",
                                                 "table_cleaning",
                                                 "table_cleaning_done",
                                                 "food_puzzle_start",
                                                 "food_puzzle",
                                                 "food_puzzle_result",
                                                 "store",
                                                 "upgrade",
                                                 "food_selection",
                                                 "food_selection_result",
                                                 "cutting_food",
                                                 "cutting_food_result",
                                                 "settings",
                                                 "consent",
                                                 "consent_about",
                                                 "consent_switches",
                                                 "consent_sure",
                                                 "app_review",
                                                 "debug_panel",
                                                 "washing_up_debug",
                                                 "start_de",
                                                 "start_es"};
  // Built on the first call from a copy of the list above with the bonus names appended. Later
  // calls return the same vector, so references to it stay valid.
  static const std::vector<std::string> all = [] {
    std::vector<std::string> n = names;
    n.insert(n.end(), BonusMoments::Names().begin(), BonusMoments::Names().end());
    return n;
  }();
  return all;
}

bool MomentShots::Known(const std::string& name) {
  const auto& n = Names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

// Names are not checked against Known here. One that nothing recognises would stay in pending_,
// and done() would never become true.
MomentShots::MomentShots(std::filesystem::path dir, std::vector<std::string> moments)
    : dir_(std::move(dir)), pending_(std::move(moments)) {}

// Tests run from exact names to prefixes, and whatever is left falls through to MiniGameMoment.
// This is not a pure query: tutorial and mini-game moments advance their streak_ entry on each
// call, so asking twice in a frame would count that frame twice.
bool MomentShots::Reached(const std::string& moment, engine::World& world) {
  ember::GameManager* gm = ember::GameManager::instance.get();
  bool stageShown = gm && gm->gameObject()->activeInHierarchy();
  if (BonusMoments::Knows(moment)) return bonus_.Reached(moment);
  if (moment == "start")
    return world.activeSceneName() == "StartScene" && sceneFrames_ >= kSettleFrames;
  // The store with its preview turning, and the upgrade view once the camera is there.
  if (moment == "store") return storeFrames_ >= kSettleFrames + 5;
  if (moment == "upgrade") return upgradeFrames_ >= kSettleFrames;
  // A newcomer's lesson, a few frames into the hand's demonstration.
  if (moment.ends_with("_tutorial")) {
    // "burner_tutorial" looks for "TutorialBurner/TutorialHand"; any other name with this ending
    // looks for the seasoning hand.
    const std::string lesson = moment == "burner_tutorial" ? "Burner" : "Seasoning";
    engine::GameObject* hand = world.Find("Tutorial" + lesson + "/TutorialHand");
    // The map entry starts at 0 on first use. One frame without the hand puts it back to 0, so the
    // 50 frames below must be consecutive.
    int& n = streak_[moment];
    n = hand && hand->activeInHierarchy() ? n + 1 : 0;
    return n >= 50;  // past the screen mask fading out
  }
  // stageShown has to come first: it is false when there is no GameManager, which keeps gm from
  // being dereferenced as null.
  if (moment == "burner")
    return stageShown && gm->currStage == 1 && gm->PRBarImage &&
           gm->PRBarImage->fillAmount() >= 0.5f;
  if (moment == "seasoning")
    return stageShown && gm->currStage == 2 && gm->SeasoningProcess >= 0.45f;
  // The completed panel opens while the screen mask is still fading out (50 frames).
  if (moment == "completed") return completedFrames_ >= 60;
  if (moment == "result") return resultFrames_ >= kSettleFrames;
  // registerFrames_ already counts only frames with the pieces at rest, so two are asked for
  // instead of the full settling time.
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
  // Takes all three puzzle names, so none of them reaches MiniGameMoment.
  if (moment.starts_with("food_puzzle")) return FoodPuzzleMoment(moment, world);
  return MiniGameMoment(moment, world);
}

// The mini-games' moments: playing (the bar well on its way while the finger
// is down) and their result or success display, once it has settled.
bool MomentShots::MiniGameMoment(const std::string& moment, engine::World& world) {
  int process = CurrentProcessType();
  // Counts consecutive frames on which the look held and reports whether there are enough. It must
  // also be called when the look is false, since that is what resets the streak: with 25 frames
  // wanted, a miss after 24 starts again from 0. With 1 wanted, the first good frame passes.
  auto held = [&](bool look, int frames) {
    int& n = streak_[moment];
    n = look ? n + 1 : 0;
    return n >= frames;
  };
  auto* ui = ember::MiniGameUICanvas::instance.get();
  // A missing canvas or bar reads as 0, which is below the threshold and so counts as not reached.
  float bar = ui && ui->PRBar ? ui->PRBar->fillAmount() : 0;
  bool down = engine::Input::GetMouseButton(0);
  if (moment == "washing_up") return held(process == 1 && ui && bar >= 0.4f && down, 1);
  if (moment == "washing_up_result")
    return held(
        process == 1 && ui && ui->ButtonClaim && ui->ButtonClaim->gameObject()->activeInHierarchy(),
        kSettleFrames);
  // Food selection and cutting food: playing once the bar is a third on its
  // way, their result once the claim button shows.
  if (moment.starts_with("food_selection") || moment.starts_with("cutting_food")) {
    bool picking = moment.starts_with("food_selection");
    // Food selection has a board of its own, while cutting food uses the same canvas as washing
    // up. The process number, 3 against 1, tells those two apart.
    ember::MiniGameUICanvas* board = picking ? ember::FoodSelectionUI::instance.get() : ui;
    bool playing = board && process == (picking ? 10 : 3);
    float fill = playing && board->PRBar ? board->PRBar->fillAmount() : 0;
    // The fill is 0 unless the right mini-game is playing, so no separate check is needed. A fill
    // of 0.5 extends the streak; a full bar at 1 resets it, which keeps the finished state out of
    // the playing picture.
    if (!moment.ends_with("_result")) return held(fill >= 0.35f && fill < 1, kSettleFrames);
    return held(
        playing && board->ButtonClaim && board->ButtonClaim->gameObject()->activeInHierarchy(),
        kSettleFrames);
  }
  auto* cleaning = ember::TableCleaingUI::instance.get();
  float wiped = cleaning && cleaning->PRBar ? cleaning->PRBar->fillAmount() : 0;
  if (moment == "table_cleaning") return held(process == 8 && wiped >= 0.45f && down, 1);
  if (moment == "table_cleaning_done") {
    // The effect is looked up only during process 8. Otherwise both pointers stay null and held
    // receives false, clearing the streak.
    engine::GameObject* blick = process == 8 ? world.Find("VFX_Blick") : nullptr;
    auto* fx = blick ? blick->GetComponent<engine::ParticleSystem>() : nullptr;
    return held(fx && fx->isPlaying(), 30);
  }
  return SettingsMoment(moment, world);
}

std::string MomentShots::Check(engine::World& world) {
  // The reset comes before the increment, so the first frame seen in a scene counts as 1 and
  // "start" is due on the 25th.
  if (world.activeSceneName() != lastScene_) {
    lastScene_ = world.activeSceneName();
    sceneFrames_ = 0;
  }
  ++sceneFrames_;
  bonus_.Observe(world);
  ember::Store* store = ember::Store::instance.get();
  // This counter and those below follow one pattern: add one while the condition holds, drop to 0
  // on the first frame it does not. All are updated before the pending loop, so Reached judges the
  // current frame.
  storeFrames_ = store && store->isOpenStore ? storeFrames_ + 1 : 0;
  ember::UpgradeInterior* upgrade = ember::UpgradeInterior::instance.get();
  upgradeFrames_ = upgrade && upgrade->lookingsAround ? upgradeFrames_ + 1 : 0;
  completedFrames_ = ember::GameManager::gameCompeleted ? completedFrames_ + 1 : 0;
  // The result screen is up once its claim button is.
  ember::Result* result = ember::Result::instance.get();
  bool resultShown =
      result && result->ButtonClaim && result->ButtonClaim->gameObject()->activeInHierarchy();
  resultFrames_ = resultShown ? resultFrames_ + 1 : 0;
  // The register mid-count: change on the counter, every piece at rest on its spot.
  ember::CashRegister* till = ember::CashRegister::instance.get();
  bool counting = till && !till->isDone && till->Change > 0;
  // One piece further than 0.0001 units from its spot, such as one still sliding 0.01 away,
  // cancels the frame and restarts the count. Slots that are unoccupied or lack a piece or a point
  // are skipped.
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

  // List order decides when several moments hold at once. The first is taken and the rest are not
  // asked until the next call, so their streaks neither grow nor reset on this frame.
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (!Reached(*it, world)) continue;
    // The path and the written_ entry are made before the erase, which destroys the string and
    // invalidates the iterator; returning at once keeps the loop from using it. A directory
    // "shots" and the moment "burner" give "shots/burner.png". The name counts as written from
    // here on, before the caller has saved anything.
    std::string path = (dir_ / (*it + ".png")).string();
    written_.push_back(*it);
    pending_.erase(it);
    return path;
  }
  return "";
}

}  // namespace autoplay
