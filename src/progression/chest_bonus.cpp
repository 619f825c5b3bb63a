/*
 * Keeps the key slots of the game screen and runs the chest screen that a full set of keys opens.
 * Result enters through the ChestBonusShow callback, and Show then deals the prizes. A tap goes
 * from Chest::openChest to Open, which pays the prize and calls UseKey; that decides whether play
 * goes on, the advert panel appears or the start scene loads. The key count lives in the saved
 * preferences, so the key pictures must be redrawn after it changes. shown_ keeps prizes from
 * being dealt twice, and leaving_ blocks input once the exit has begun.
 */
#include "progression/chest_bonus.h"

#include <algorithm>

#include "config/data_config.h"
#include "config/prefs_keys.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "progression/bonus_rules.h"
#include "progression/bonus_screen.h"
#include "progression/item_family.h"
#include "progression/result.h"
#include "progression/store.h"
#include "progression/ui_coin.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"

namespace ember {

using engine::GameObject;
namespace Prefs = engine::PlayerPrefs;

namespace {
const int kResetHook = engine::World::AddResetHook([] { ChestBonus::instance = nullptr; });

constexpr int kCoinsPerChestFlight = 4;

using bonus::SetShown;

// A key other than kBurners reads the decoration sprites. An index outside the list, or an empty
// entry, falls back to the resource called "Item_" plus the name.
engine::SpritePtr ItemSprite(std::string_view keyStore, int index, const std::string& name) {
  const auto& sprites =
      keyStore == ItemFamily::kBurners ? Store::SpriteBurners : Store::SpriteDecorations;
  if (index >= 0 && index < static_cast<int>(sprites.size()) && sprites[index])
    return sprites[index];
  return engine::Resources::GetSprite("Item_" + name);
}

// Switches the holder on as a side effect, which is why Show hides a chest's SpecialItem again
// right afterwards. Images not named "Icon" keep their sprite.
void ShowPicture(GameObject* holder, const engine::SpritePtr& sprite) {
  if (!holder) return;
  holder->SetActive(true);
  for (auto* image : holder->GetComponentsInChildren<engine::ui::Image>(true))
    if (image->gameObject()->name() == "Icon") image->sprite = sprite;
}
}  // namespace

// --- the burst ---

void UiBurst::Play() {
  StopAllCoroutines();
  gameObject()->SetActive(true);
  StartCoroutine(Run());
}

void UiBurst::Stop() {
  StopAllCoroutines();
  playing_ = false;
  gameObject()->SetActive(false);
}

engine::Task UiBurst::Run() {
  playing_ = true;
  constexpr float kDuration = 0.9f;
  auto images = gameObject()->GetComponentsInChildren<engine::ui::Image>(true);
  for (float t = 0; t < kDuration; t += engine::Time::deltaTime()) {
    float k = t / kDuration;
    // The scale eases out from 0.3 to 1.4. Halfway, at k = 0.5, it is 0.3 + 1.1 × 0.75 = 1.125
    // while the alpha is still 0.75, so the burst grows quickly and fades late.
    float s = 0.3f + 1.1f * (1 - (1 - k) * (1 - k));
    transform().SetLocalScale({s, s, 1});
    transform().SetLocalEulerAngles({0, 0, -90 * k});
    for (auto* image : images) image->color.a = 1 - k * k;
    co_await engine::NextFrame();
  }
  playing_ = false;
  gameObject()->SetActive(false);
}

// --- stored values ---

int ChestBonus::KeysCollected() {
  return Prefs::GetInt(PrefsKeys::KeysCollected, 0);
}
void ChestBonus::SetKeysCollected(int keys) {
  Prefs::SetInt(PrefsKeys::KeysCollected, std::min(keys, PrefsKeys::kMaxKeysCollected));
  Prefs::Save();
}
int ChestBonus::LatestLevelReceivedKey() {
  return Prefs::GetInt(PrefsKeys::LatestLevelReceivedKey, 0);
}
void ChestBonus::SetLatestLevelReceivedKey(int level) {
  Prefs::SetInt(PrefsKeys::LatestLevelReceivedKey, level);
  Prefs::Save();
}
std::string ChestBonus::ChestBonusIgnoreItems() {
  return Prefs::GetString(PrefsKeys::ChestBonusIgnoreItems, "");
}
void ChestBonus::SetChestBonusIgnoreItems(const std::string& items) {
  Prefs::SetString(PrefsKeys::ChestBonusIgnoreItems, items);
  Prefs::Save();
}

// --- lifecycle ---

void ChestBonus::OnEnable() {
  instance = this;
  // The callback looks up instance when it is called instead of holding this object, so with the
  // component gone it still leads to the start scene.
  Result::ChestBonusShow = [] {
    if (instance)
      instance->Show();
    else
      Global::LoadScene("StartScene");
  };
}

void ChestBonus::OnDisable() {
  // A newer component may have taken over instance and set its own callback, which an older one
  // must not clear on its way out.
  if (instance.get() == this) Result::ChestBonusShow = nullptr;
}

void ChestBonus::Start() {
  chests.clear();
  for (Chest* chest : GetComponentsInChildren<Chest>(true)) chests.emplace_back(chest);
  updateKeys();
}

// --- the key slots ---

void ChestBonus::updateKeys() {
  // With the bonus switched off the slots are destroyed and the list emptied, after which
  // GetKeyPoint returns the key's own position and unlockKey finds no slot to animate.
  bool disabled = DataConfig::Get_Disable_ChestBonus();
  int held = KeysCollected();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i]) continue;
    if (disabled)
      engine::Destroy(keys[i]->gameObject());
    else
      keys[i]->sprite = static_cast<int>(i) < held ? SpriteKey : SpriteKeyLock;
  }
  if (disabled) keys.clear();
}

void ChestBonus::updateKeysOnChestBonus() {
  int held = KeysCollected();
  for (size_t i = 0; i < keysOnChestBonus.size(); ++i)
    if (keysOnChestBonus[i])
      keysOnChestBonus[i]->sprite = static_cast<int>(i) < held ? SpriteKey : SpriteKeyLock;
}

engine::Vector3 ChestBonus::GetKeyPoint(engine::Transform& key) {
  int held = KeysCollected();
  // With 2 keys held the target is slot 1, so the count has to include the flying key already. The
  // inner max keeps the upper bound at 0 for an empty list, since std::clamp needs its bounds in
  // order; the check below then returns before keys is indexed.
  int slot = std::clamp(held - 1, 0, std::max(static_cast<int>(keys.size()) - 1, 0));
  engine::Camera* cam = engine::Camera::main();
  if (keys.empty() || !keys[slot] || !cam) return key.position();
  engine::Vector3 corners[4];
  keys[slot]->rectTransform()->GetWorldCorners(corners);
  // On an overlay canvas a UI element's world position is its screen point.
  float depth = key.position().z - cam->transform().position().z;
  engine::Vector3 screen(corners[2].x, corners[2].y, depth);
  return cam->ScreenToWorldPoint(screen);
}

// Expects the count to have been raised before the key lands, since held - 1 is the slot that
// pops. The animation is played from time 0, so a replay begins afresh.
void ChestBonus::unlockKey() {
  int held = KeysCollected();
  int slot = std::max(held - 1, 0);
  if (slot < static_cast<int>(keys.size()) && keys[slot])
    if (auto* anim = keys[slot]->gameObject()->GetComponent<engine::Animator>())
      anim->Play("scale", -1, 0);
  updateKeys();
  if (SoundManager::instance) SoundManager::instance->PlaySound_Coins22();
}

// --- the chest screen ---

void ChestBonus::SetCameraMode(bool withCamera) {
  bonus::DrawThroughCamera(UICanvasRefe.get(), UICamera.get(), prevCamera, withCamera);
}

void ChestBonus::Show() {
  if (KeysCollected() < bonus::kMaxKeys || DataConfig::Get_Disable_ChestBonus()) {
    Global::LoadScene("StartScene");
    return;
  }
  if (shown_) return;
  shown_ = true;
  if (engine::Camera* cam = engine::Camera::main()) cam->cullingMask &= ~(1u << 10);
  if (UICamera) UICamera->orthographic = true;
  if (Result::instance) SetShown(Result::instance->gameObject(), false);
  SetShown(world().Find("CompeletedPanel"), false);
  // The order of the children matters: child 0 is hidden and child 1 is the part that appears.
  SetShown(gameObject()->GetChild(0), false);
  SetShown(gameObject()->GetChild(1), true);
  if (chests.empty())
    for (Chest* chest : GetComponentsInChildren<Chest>(true)) chests.emplace_back(chest);

  auto all = bonus::ChestCandidates(
      DataConfig::Get_ChestBonusItemCategories(),
      [](std::string_view family) -> const std::vector<std::string>& {
        return Store::PublishedNames(family);
      },
      [](std::string_view family) { return ItemFamily::Owned(family); });
  auto allowed = bonus::AllowedCandidates(all, ChestBonusIgnoreItems());
  // When the ignored items leave nothing to choose from, the full list is used again, so an item
  // can still turn up.
  const auto& pool = allowed.empty() ? all : allowed;
  bonus::ChestCandidate prize;
  // -1 matches no chest index, so without a candidate item the loop below fills the chests with
  // coins alone.
  itemChest_ = -1;
  if (!pool.empty() && !chests.empty()) {
    prize = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
    keyStore = prize.keyStore;
    currItemName = prize.name;
    itemChest_ = engine::Random::Range(0, static_cast<int>(chests.size()));
  }

  int best = 0;
  for (int i = 0; i < static_cast<int>(chests.size()); ++i) {
    Chest* chest = chests[i].get();
    if (!chest) continue;
    chest->Index = i;
    chest->isSkin = i == itemChest_;
    if (chest->isSkin) {
      chest->IndexOfSkin = prize.index;
      ShowPicture(chest->SpecialItem, ItemSprite(keyStore, prize.index, prize.name));
      SetShown(chest->SpecialItem, false);
    } else {
      // For ints Range leaves out its upper bound, as the index draws above rely on, so the factor
      // is 3 to 7 and the reward 15, 20, 25, 30 or 35.
      chest->CoinReward = 5 * engine::Random::Range(3, 8);
      best = std::max(best, chest->CoinReward);
      if (chest->CoinPanel)
        if (auto* text = chest->CoinPanel->GetComponentInChildren<engine::ui::Text>(true))
          text->text = std::to_string(chest->CoinReward);
    }
  }
  if (itemChest_ >= 0) {
    ShowPicture(TransformSkin, ItemSprite(keyStore, prize.index, prize.name));
    SetShown(TransformCoinPanel, false);
  } else {
    SetShown(TransformSkin, false);
    if (TransformCoinPanel) {
      TransformCoinPanel->SetActive(true);
      if (auto* text = TransformCoinPanel->GetComponentInChildren<engine::ui::Text>(true))
        text->text = std::to_string(best);
    }
  }
  SetShown(KeyPanel, true);
  SetShown(AdsPanel, false);
  updateKeysOnChestBonus();
}

void ChestBonus::Open(Chest& chest) {
  // leaving_ blocks taps during the wait before the scene changes, and isOpened stops one chest
  // from paying twice.
  if (!shown_ || leaving_ || chest.isOpened || KeysCollected() <= 0) return;
  // The key spent and what the chest gives commit together.
  engine::PrefsBatch batch;
  GameObject* closed = chest.gameObject()->Find("Image");
  if (chest.isSkin) {
    if (closed) engine::Destroy(closed);
    SetShown(chest.SpecialItem, true);
    SetCameraMode(true);
    if (VFX_Chest_best) {
      VFX_Chest_best->transform().SetPosition(chest.transform().position());
      VFX_Chest_best->Play();
    }
    GrantItem(chest.IndexOfSkin);
  } else {
    if (closed)
      if (auto* image = closed->GetComponent<engine::ui::Image>()) {
        image->sprite = chest.SpriteChestOpened;
        image->SetNativeSize();
      }
    engine::Ref<GameObject> closedRef(closed);
    engine::Ref<Chest> chestRef(&chest);
    StartCoroutine(bonus::After(0.75f, [chestRef, closedRef] {
      if (chestRef) SetShown(chestRef->CoinPanel, true);
      SetShown(closedRef.get(), false);
    }));
    // The chest's position is read with the canvas back in overlay mode, and the burst is placed
    // from it before the canvas goes over to the camera. A change of mode can move the chest in
    // world space, so keep this order.
    SetCameraMode(false);
    engine::Vector3 at = chest.transform().position();
    if (UICoin::instance) {
      UICoin::instance->UpdateCoin(chest.CoinReward);
      UICoin::instance->playCoinAnimation(kCoinsPerChestFlight, {at});
    } else {
      UICoin::AddToBalance(chest.CoinReward);
    }
    if (VFX_Chest_coin) {
      VFX_Chest_coin->transform().SetPosition(at);
      SetCameraMode(true);
      VFX_Chest_coin->Play();
    }
    if (SdkAnalytics::instance)
      SdkAnalytics::instance->AnalyticsEarnVirtualCurrency("chest_bonus", chest.CoinReward);
  }
  UseKey();
  chest.isOpened = true;
  if (SoundManager::instance) SoundManager::instance->PlaySound_Pop6();
}

void ChestBonus::GrantItem(int index) {
  if (ItemFamily::OwnsIndex(keyStore, index)) {
    engine::Debug::LogWarning(engine::Str("Key: ", index, " has exist."));
    return;
  }
  ItemFamily::AddNewSlot(keyStore, index, currItemName);
  ItemFamily::SetSelectedItem(keyStore, index, currItemName);
  SetChestBonusIgnoreItems(bonus::WithoutIgnored(ChestBonusIgnoreItems(), currItemName));
  // An empty name tells NoThanks that there is no unclaimed item to put on the ignored list.
  currItemName.clear();
}

// The test for the last chest comes before the test for keys. With 9 chests and refills to 3 keys,
// openings 3 and 6 bring up the advert panel; opening 9 also spends the last key but has to lead
// to the exit.
void ChestBonus::UseKey() {
  ++BoxOpened;
  SetKeysCollected(KeysCollected() - 1);
  updateKeysOnChestBonus();
  int open = BoxOpened;
  if (open >= static_cast<int>(chests.size())) {
    // Set before the delay so that taps, adverts and NoThanks do nothing during the 1.5 seconds.
    leaving_ = true;
    StartCoroutine(bonus::After(1.5f, [] { Global::LoadScene("StartScene"); }));
    return;
  }
  if (KeysCollected() > 0) return;
  engine::Ref<ChestBonus> self(this);
  StartCoroutine(bonus::After(0.5f, [self] {
    if (!self) return;
    SetShown(self->KeyPanel, false);
    SetShown(self->AdsPanel, true);
    GameObject* decline = self->AdsPanel ? self->AdsPanel->GetChild(0) : nullptr;
    SetShown(decline, false);
    engine::Ref<GameObject> declineRef(decline);
    // The decline button stays hidden for timeDelayToShowNoThanks seconds after the panel appears.
    self->StartCoroutine(bonus::After(self->timeDelayToShowNoThanks,
                                      [declineRef] { SetShown(declineRef.get(), true); }));
  }));
}

void ChestBonus::watchAds(engine::ui::Button* button) {
  if (!SdkAds::instance || advertPending_ || leaving_) return;
  // One advert at a time: a second tap while it plays asks for nothing more.
  advertPending_ = true;
  engine::Ref<engine::ui::Button> buttonRef(button);
  if (button) button->interactable = false;
  engine::Ref<ChestBonus> self(this);
  SdkAds::instance->ShowRewardedAd([self, buttonRef](bool success) {
    if (buttonRef) buttonRef->interactable = true;
    if (!self) return;
    // Cleared after a failed advert too, so that the player can ask again.
    self->advertPending_ = false;
    // The player may have declined while the advert was pending; the keys then stay as they are.
    if (!success || self->leaving_) return;
    SetKeysCollected(bonus::kMaxKeys);
    self->updateKeysOnChestBonus();
    SetShown(self->KeyPanel, true);
    SetShown(self->AdsPanel, false);
    if (SdkAnalytics::instance)
      SdkAnalytics::instance->AnalyticsLogEventDadPlayReward("chest_bonus");
  });
}

void ChestBonus::NoThanks() {
  if (leaving_) return;
  leaving_ = true;
  if (!currItemName.empty())
    SetChestBonusIgnoreItems(bonus::WithIgnored(ChestBonusIgnoreItems(), currItemName));
  Global::LoadScene("StartScene");
}

// --- one chest ---

void Chest::Awake() {
  if (!CoinPanel) CoinPanel = gameObject()->Find("CoinPanel");
  if (!SpecialItem) SpecialItem = gameObject()->Find("SpecialItem");
}

void Chest::openChest() {
  // Open tests these again along with shown_ and leaving_, which a chest does not look at.
  if (isOpened || ChestBonus::KeysCollected() <= 0) return;
  if (ChestBonus* bonus = ChestBonus::instance.get()) bonus->Open(*this);
}

}  // namespace ember
