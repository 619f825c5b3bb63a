/*
 * Decides whether the coming level is a VIP visit and draws the matching customer strip. Awake
 * turns the level, the interval and the two remembered levels into a decision and publishes it in
 * static flags; Start draws from that decision and then records the level as shown. That order
 * matters, because the recorded level makes a second showing of the same level a regular one.
 */
#include "progression/vip_customer.h"

#include "config/data_config.h"
#include "flow/global.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "services/third_party_sdk.h"

namespace ember {

bool VIPCustomer::isLevelVipCustomer = false;
bool VIPCustomer::NextIsLevelVipCustomer = false;
int VIPCustomer::PreviousLevel = 0;
int VIPCustomer::_curLevel = 0;
int VIPCustomer::Burner_TotalNumberOfVipLevels = 3;

namespace {
// Statics outlive the scene's objects, so each is put back to its starting value with the world.
const int kResetHook = engine::World::AddResetHook([] {
  VIPCustomer::instance = nullptr;
  VIPCustomer::isLevelVipCustomer = false;
  VIPCustomer::NextIsLevelVipCustomer = false;
  VIPCustomer::PreviousLevel = 0;
  VIPCustomer::_curLevel = 0;
  VIPCustomer::Burner_TotalNumberOfVipLevels = 3;
});

bool IntervalAllowsVisits(int interval) {
  return interval >= 3 && interval <= 6;
}
}  // namespace

int VIPCustomer::LatestVipLevel() {
  return engine::PlayerPrefs::GetInt("LatestVipLevel", 0);
}

void VIPCustomer::SetLatestVipLevel(int level) {
  engine::PlayerPrefs::SetInt("LatestVipLevel", level);
  engine::PlayerPrefs::Save();
}

VipDecision VIPCustomer::Decide(int level, int interval, int previousLevel, int latestVipLevel) {
  VipDecision d;
  // The defaults returned here mean no strip and no visit.
  if (!IntervalAllowsVisits(interval)) return d;
  d.stripShown = true;
  // With interval 5, level 9 gives 4, and 4 + 1 = 5 announces a visit next. Level 10 gives 0 and
  // is a visit, unless 10 was the level last shown or last visited.
  d.currentNumberOfCustomers = level % interval;
  d.isLevelVipCustomer = level % interval == 0 && previousLevel != level && level != latestVipLevel;
  d.nextIsLevelVipCustomer = interval == d.currentNumberOfCustomers + 1 && level != 1;
  return d;
}

void VIPCustomer::Awake() {
  if (!ThirdPartySDK::instance) return;
  instance = this;
  _curLevel = engine::PlayerPrefs::GetInt("currentLevel", 1);
  Burner_VipCustomerInterval = DataConfig::Get_Burner_VipCustomerInterval();
  VipDecision d =
      Decide(Global::_curLevel, Burner_VipCustomerInterval, PreviousLevel, LatestVipLevel());
  // Start draws nothing unless this is set, as without the SDK object no decision was made.
  decided_ = true;
  CurrentNumberOfCustomers = d.currentNumberOfCustomers;
  isLevelVipCustomer = d.isLevelVipCustomer;
  auto* strips = gameObject()->GetChild(0);
  if (!d.stripShown) {
    if (strips) strips->SetActive(false);
    return;
  }
  if (strips) strips->SetActive(true);
  NextIsLevelVipCustomer = d.nextIsLevelVipCustomer;
}

void VIPCustomer::Start() {
  if (!ThirdPartySDK::instance || !decided_) return;
  int interval = Burner_VipCustomerInterval;
  if (!IntervalAllowsVisits(interval)) return;
  auto* stripT = transform().Find(engine::Str("Popup/GridVipCustomers", interval));
  if (!stripT) return;
  engine::GameObject* strip = stripT->gameObject();
  if (!isLevelVipCustomer) {
    if (auto* rt = strip->GetComponent<engine::ui::RectTransform>())
      rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vector2(0, 120));
  } else {
    // A visit has remainder 0, which would mark the strip as just begun. Using the interval
    // instead, 5 for example, gives children 0 to 4 the served picture and child 5 the VIP one;
    // "Line" children are just recoloured.
    CurrentNumberOfCustomers = interval;
    if (auto* vip = stripT->Find("VIPCustomer/VIP")) vip->gameObject()->SetActive(false);
    if (auto* badge = transform().Find("VIP")) badge->gameObject()->SetActive(true);
  }
  const bool vip = isLevelVipCustomer;
  for (int k = 0; k < stripT->childCount(); ++k) {
    engine::GameObject* child = stripT->GetChild(k)->gameObject();
    engine::GameObject* first = child->GetChild(0);
    auto* image = first ? first->GetComponent<engine::ui::Image>() : nullptr;
    // Children without a picture in their first child are passed over but still count in k.
    if (!image) continue;
    if (child->name() == "Line") {
      if (vip) image->color = engine::Color::Bytes(255, 122, 0, 255);
      continue;
    }
    if (k < CurrentNumberOfCustomers)
      image->sprite = vip ? spriteUnlockCustomerOrange : spriteUnlockCustomer;
    else if (k == CurrentNumberOfCustomers)
      image->sprite = vip ? spriteVipCustomerOrange : spriteCurrentCustomer;
    image->SetNativeSize();
  }
  // Only the strip of this interval stays.
  if (auto* popup = stripT->parent()) {
    // Runs backwards so that removing a child cannot shift the ones still to be visited.
    for (int i = popup->childCount() - 1; i >= 0; --i) {
      engine::GameObject* other = popup->GetChild(i)->gameObject();
      if (other != strip) engine::Destroy(other);
    }
  }
  strip->SetActive(true);
  // Written last, after Awake has compared the old value. Showing level 10 again then finds 10
  // here and decides on a regular level.
  PreviousLevel = Global::_curLevel;
}

}  // namespace ember
