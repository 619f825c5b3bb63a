// The bot's strategies, one line each, in the order the bot asks them. A
// mini-game or a screen adds its own line here and its own file beside this one.
#include "autoplay/strategy.h"

namespace autoplay {

std::unique_ptr<Strategy> MakeConsentStrategy();
std::unique_ptr<Strategy> MakeAppReviewStrategy();
std::unique_ptr<Strategy> MakeSettingsStrategy();
std::unique_ptr<Strategy> MakeDebugPanelStrategy();
std::unique_ptr<Strategy> MakeStoreStrategy();
std::unique_ptr<Strategy> MakeUpgradeStrategy();
std::unique_ptr<Strategy> MakeCashRegisterStrategy();
std::unique_ptr<Strategy> MakeKnifeSharpeningStrategy();
std::unique_ptr<Strategy> MakePouringWaterStrategy();
std::unique_ptr<Strategy> MakeFoodPuzzleStrategy();
std::unique_ptr<Strategy> MakeWashingUpStrategy();
std::unique_ptr<Strategy> MakeTableCleaningStrategy();
std::unique_ptr<Strategy> MakeFoodSelectionStrategy();
std::unique_ptr<Strategy> MakeCuttingFoodStrategy();
std::unique_ptr<Strategy> MakeBonusStrategy();

std::vector<std::unique_ptr<Strategy>> MakeStrategies() {
  std::vector<std::unique_ptr<Strategy>> all;
  // Screens that cover everything else come first.
  all.push_back(MakeDebugPanelStrategy());
  all.push_back(MakeConsentStrategy());
  all.push_back(MakeAppReviewStrategy());
  all.push_back(MakeSettingsStrategy());
  all.push_back(MakeStoreStrategy());
  all.push_back(MakeUpgradeStrategy());
  all.push_back(MakeCashRegisterStrategy());
  all.push_back(MakeKnifeSharpeningStrategy());
  all.push_back(MakePouringWaterStrategy());
  all.push_back(MakeFoodPuzzleStrategy());
  all.push_back(MakeWashingUpStrategy());
  all.push_back(MakeTableCleaningStrategy());
  all.push_back(MakeFoodSelectionStrategy());
  all.push_back(MakeCuttingFoodStrategy());
  all.push_back(MakeBonusStrategy());
  return all;
}

}  // namespace autoplay
