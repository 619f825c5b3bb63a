/*
 * Turns taps on the tray into picked foods and leaves a record of where they came to rest. Each
 * accepted press casts a ray, chooses one food and flicks it away under a changed gravity. When
 * the target count is reached, input stops, and after a delay the poses are written to the static
 * FoodSelectionInfo before the scene is told that the level has finished. Gravity is global, so it
 * is put back at the end or on destruction.
 */
#include "minigames/food_selection/pickup_foods.h"

#include "flow/global.h"
#include "flow/sound_manager.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/food_selection/food_info.h"
#include "minigames/food_selection/food_selection_scene.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/event_system.h"
#include "progression/item_family.h"
#include "progression/store.h"

namespace ember {

using engine::Vector3;

namespace {
const int kResetHook = engine::World::AddResetHook([] { PickupFoods::FoodSelectionInfo.reset(); });
// Reactions start this far above the finger, clear of it.
constexpr float kReactionLift = 240;
}  // namespace

// Hands the record over once: a second call gets nullopt. An empty list, as Start leaves it, also
// reads as nullopt.
std::optional<std::vector<FoodSelectionRecord>> PickupFoods::getFoodSelectionInfo() {
  if (!FoodSelectionInfo || FoodSelectionInfo->empty()) return std::nullopt;
  std::optional<std::vector<FoodSelectionRecord>> taken = std::move(FoodSelectionInfo);
  // A moved-from optional still counts as holding a value, so it has to be reset explicitly.
  FoodSelectionInfo.reset();
  return taken;
}

void PickupFoods::Start() {
  foodClones.clear();
  FoodSelectionInfo.emplace();
  anim = GetComponent<engine::Animator>();
  prevGravity = engine::Physics::gravity();
  engine::Physics::SetGravity(kPickGravity);
  gravityChanged_ = true;
  SwapKnifeModel();
}

void PickupFoods::SwapKnifeModel() {
  if (!mainCamera) return;
  engine::GameObject* holder = mainCamera->gameObject()->Find("Knife/Model");
  std::string item = Store::getSelectedItem(ItemFamily::kKitchenKnifes);
  const engine::Template* model =
      item.empty() ? nullptr : engine::Resources::LoadTemplate("CutFood/" + item);
  if (!holder || !model) return;  // the rig's own knife stays
  // The old model is looked up before the new one is created under the same holder, and its world
  // pose is where the new one goes; without a child, the holder's own pose serves.
  engine::GameObject* old = holder->GetChild(0);
  Vector3 position = old ? old->transform().position() : holder->transform().position();
  engine::Quaternion rotation = old ? old->transform().rotation() : holder->transform().rotation();
  engine::Instantiate(model, position, rotation, &holder->transform());
  if (old) {  // gone at the end of the frame, hidden at once
    old->SetActive(false);
    engine::Destroy(old);
  }
}

void PickupFoods::Update() {
  // The release is handled before the early return below; otherwise isPressed would stay set after
  // the first pick and block every later one.
  if (engine::Input::GetMouseButtonUp(0)) isPressed = false;
  if (isPressed || isDone || !engine::Input::GetMouseButtonDown(0) || !mainCamera) return;
  // A press on a button of the display is the display's.
  if (TouchStartedOverUI()) return;
  Vector3 touch = engine::Input::mousePosition();
  FoodInfo* picked = nullptr;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(mainCamera->ScreenPointToRay(touch))) {
    auto* food = hit.collider ? hit.collider->gameObject()->GetComponent<FoodInfo>() : nullptr;
    // Foods already picked are passed over, so a tap can reach a food behind them.
    if (food && !food->isPickedup) {
      picked = food;
      break;
    }
  }
  MiniGameUICanvas* display = FoodSelectionUI::instance.get();
  Vector3 reactionAt = touch + Vector3(0, kReactionLift, 0);
  if (!picked) {
    if (display) display->AddGoodEmotionDelay(1, reactionAt, reactionAt);
    return;
  }
  // A food lying on top of the tapped one comes off first.
  for (auto& over : picked->foodOverlaps) {
    // The first unpicked food in list order replaces the tapped one, which is itself taken only
    // when none is left on its list.
    auto* above = over ? over->GetComponent<FoodInfo>() : nullptr;
    if (above && !above->isPickedup) {
      picked = above;
      break;
    }
  }
  Pick(*picked, touch);
  if (display) display->AddGoodEmotionDelay(0, reactionAt, reactionAt);
}

void PickupFoods::Pick(FoodInfo& food, Vector3) {
  if (auto* body = food.GetComponent<engine::Rigidbody>()) {
    // Physics ignores forces on a kinematic body, so this comes before the impulse.
    body->SetIsKinematic(false);
    body->AddForce(Vector3(engine::Random::Range(food.MinForceX, food.MaxForceX), kUpImpulse,
                           engine::Random::Range(food.MinForceZ, food.MaxForceZ)),
                   engine::ForceMode::Impulse);
  }
  if (auto* box = food.GetComponent<engine::BoxCollider>()) box->SetIsTrigger(false);
  food.isPickedup = true;
  isPressed = true;
  Global::VibrationHaptic(5);
  if (SoundManager::instance) SoundManager::instance->PlaySound_FOOD_flick();
  // Passing true keeps the world pose, so the food doesn't jump when its parent changes.
  if (FoodsPickedup) food.transform().SetParent(&FoodsPickedup->transform(), true);
  foodClones.emplace_back(&food);
  ++countFoodPickdup;
  // With a target of 5, the third pick shows 3 / 5 = 0.6; the max keeps a target of 0 from
  // dividing by zero.
  if (MiniGameUICanvas* display = FoodSelectionUI::instance.get())
    display->UpdatePRBar(static_cast<float>(countFoodPickdup) /
                         static_cast<float>(std::max(targetFoodPickdup, 1)));
  if (countFoodPickdup < targetFoodPickdup) return;
  // Update ignores presses from here on, so no further pick can start a second ending during the
  // delay.
  isDone = true;
  StartCoroutine(Global::Delay(kEndDelay, [this] { EndOfPicking(); }));
}

void PickupFoods::EndOfPicking() {
  if (!FoodSelectionInfo) FoodSelectionInfo.emplace();
  // Poses are read only now, after the delay, and in the order of picking; foods that no longer
  // exist are left out.
  for (auto& food : foodClones) {
    if (!food) continue;
    const engine::Transform& t = food->transform();
    FoodSelectionInfo->push_back({food->foodName, t.position(), t.rotation(), t.localScale()});
  }
  if (anim) anim->SetTrigger("Back");
  if (SoundManager::instance) SoundManager::instance->PlaySound_FOOD_back();
  StartCoroutine(Global::Delay(0.1f, [this] {
    if (mainCamera)
      if (auto* cameraAnim = mainCamera->GetComponent<engine::Animator>())
        cameraAnim->SetEnabled(true);
    // The record is already filled at this point, so listeners can take it.
    if (FoodSelectionScene* scene = FoodSelectionScene::instance.get())
      scene->OnLevelFinish.Invoke();
    RestoreGravity();
  }));
}

void PickupFoods::RestoreGravity() {
  // The flag lets only the first call after Start act, so OnDestroy after a normal ending doesn't
  // overwrite a gravity set since, and without Start the unset prevGravity is never applied.
  if (!gravityChanged_) return;
  gravityChanged_ = false;
  engine::Physics::SetGravity(prevGravity);
}

// Leaving early (the process skipped or the scene gone) still gives the
// world its gravity back.
void PickupFoods::OnDestroy() {
  RestoreGravity();
}

}  // namespace ember
