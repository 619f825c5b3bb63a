/*
 * Keeps the coin balance in the preferences and lets the number on screen trail behind it. A
 * change is written to storage first; Update then works out the shown number from the time since
 * the change until it equals the stored target. The displayed number never feeds back into the
 * balance.
 */
#include "progression/ui_coin.h"

#include <cstdio>

#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/text.h"
#include "progression/coin_animation.h"
#include "progression/coin_math.h"

namespace ember {

namespace {
constexpr const char* kCoinKey = "currentCoin";
}

int UICoin::Balance() {
  return engine::PlayerPrefs::GetInt(kCoinKey, 0);
}

std::string UICoin::Format(int coins) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", coins);
  return text;
}

int UICoin::RolledValue(int from, int change, float elapsed) {
  // Capped at 1 so a late frame lands on the target. From 100 by +50 at 0.25 s the share is 0.5
  // and 125 shows; the cast drops fractions towards zero.
  double share = std::min(static_cast<double>(elapsed) * kRollSpeed, 1.0);
  return coins::Add(from, static_cast<int>(share * change));
}

int UICoin::AddToBalance(int change) {
  int balance = coins::Add(Balance(), change);
  engine::PlayerPrefs::SetInt(kCoinKey, balance);
  engine::PlayerPrefs::Save();
  return balance;
}

void UICoin::OnEnable() {
  instance = this;
  // Shown again (a mini-game's display hid the scene's counter): the balance as it is now.
  Refresh();
}

void UICoin::Start() {
  if (TextCoin) {
    if (auto* icon = TextCoin->transform().parent()) coinPosition = icon->position();
    TextCoin->text = Format(Balance());
  }
  old_coin_value = current_coin_value = Balance();
}

void UICoin::Refresh() {
  old_coin_value = current_coin_value = Balance();
  if (TextCoin) TextCoin->text = Format(current_coin_value);
}

bool UICoin::Buy(int price) {
  if (Balance() < price) return false;
  UpdateCoin(-price);
  return true;
}

void UICoin::UpdateCoin(int change) {
  value = change;
  // Read before AddToBalance overwrites it. A change made during a roll starts from the stored
  // balance, not from the number on screen.
  old_coin_value = Balance();
  current_coin_value = AddToBalance(change);
  prevTime = engine::Time::time();
}

void UICoin::Update() {
  if (old_coin_value == current_coin_value) return;
  int shown = RolledValue(old_coin_value, value, engine::Time::time() - prevTime);
  // Making both ends equal finishes the roll, and later frames return at the top.
  if (shown == current_coin_value) old_coin_value = shown;
  if (TextCoin) TextCoin->text = Format(shown);
}

void UICoin::playCoinAnimation(int numberCoin, const std::vector<engine::Vector3>& startPositions) {
  // The random pick below needs at least one position.
  if (startPositions.empty() || !coinTemplate) return;
  engine::Transform* layer = parentEffect ? &parentEffect->transform() : &transform();
  if (parentEffect)
    if (auto* canvas = parentEffect->GetComponent<engine::ui::Canvas>())
      canvas->SetSortingOrder(20);
  for (int i = 0; i < numberCoin; ++i) {
    const engine::Vector3& from =
        startPositions[engine::Random::Range(0, static_cast<int>(startPositions.size()))];
    engine::GameObject* coin = engine::Instantiate(coinTemplate, from, engine::Identity(), layer);
    if (!coin) continue;
    coin->transform().SetLocalScale({1, 1, 1});
    if (auto* flight = coin->GetComponent<CoinAnimation>()) flight->endPosition = coinPosition;
  }
}

}  // namespace ember
