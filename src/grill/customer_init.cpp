/*
 * Builds the level's customer once, plus the guards on a VIP visit. The start screen draws
 * currentIndex and the grill stage reads the same static, so both show the same customer. The
 * grill stage builds in Awake, so the figures already exist when other components run Start.
 */
#include "grill/customer_init.h"

#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progression/vip_customer.h"

namespace ember {

int initCustomer::currentIndex = 0;

namespace {
const int kResetHook = engine::World::AddResetHook([] { initCustomer::currentIndex = 0; });
}

void initCustomer::Awake() {
  if (!isSceneStartGame) createNewCustomer();
}

void initCustomer::Start() {
  if (isSceneStartGame) createNewCustomer();
}

void initCustomer::createNewCustomer() {
  if (created_) return;
  created_ = true;
  const bool vip = VIPCustomer::isLevelVipCustomer;
  engine::Vector3 position = transform().position();
  engine::Quaternion rotation = transform().rotation();
  engine::GameObject* character = nullptr;
  engine::GameObject* guards = nullptr;
  if (vip) {
    character = engine::Instantiate(VipCustomer, position, rotation, &transform());
    guards = engine::Instantiate(VipGuards, &transform());
  } else if (!customers.empty()) {
    // The upper bound is exclusive: with 4 customers the draw gives 0 to 3.
    if (isSceneStartGame)
      currentIndex = engine::Random::Range(0, static_cast<int>(customers.size()));
    // The two scenes have their own lists, so the kept index may not fit this one: index 5 with 3
    // customers becomes 2.
    int index = std::clamp(currentIndex, 0, static_cast<int>(customers.size()) - 1);
    character = engine::Instantiate(customers[index], position, rotation, &transform());
  }

  if (isSceneStartGame) {
    engine::GameObject* cloud = engine::Instantiate(msgCloud, &transform());
    msgCloudClone = cloud;
    if (!cloud) return;
    cloud->transform().SetLocalPosition({0, kCloudHeight, 0});
    engine::GameObject* label = cloud->GetChild(0);
    if (!vip) {
      if (auto* text = label ? label->GetComponentInChildren<engine::ui::Text>(true) : nullptr)
        text->text = engine::Str("LEVEL ", engine::PlayerPrefs::GetInt("currentLevel", 1));
    } else {
      if (auto* image = cloud->GetComponent<engine::ui::Image>(); image && VIPCustomer::instance)
        image->sprite = VIPCustomer::instance->cloudVip;
      if (label) label->SetActive(false);
    }
    return;
  }

  if (character) {
    character->transform().SetLocalScale({1, 1, 1});
    character->SetActive(false);
  }
  if (guards) {
    guards->transform().SetLocalEulerAngles({0, 180, 0});
    guards->transform().SetLocalScale({1, 1, 1});
    // Customer looks for the guards at child 1, so they are moved there; they stay inactive until
    // its Show.
    guards->transform().SetSiblingIndex(1);
    guards->SetActive(false);
  }
}

}  // namespace ember
