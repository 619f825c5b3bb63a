// The bot's strategies in the order the bot asks them: the screens that cover
// everything else, the mini-games in their table's order, then the bonus
// screens. A screen adds its own line here and its own file beside this one; a
// mini-game adds its line to the mini-game table.
#include "autoplay/strategy.h"
#include "content/minigames/mini_game_table.h"

namespace autoplay {

std::unique_ptr<Strategy> MakeConsentStrategy();
std::unique_ptr<Strategy> MakeAppReviewStrategy();
std::unique_ptr<Strategy> MakeSettingsStrategy();
std::unique_ptr<Strategy> MakeDebugPanelStrategy();
std::unique_ptr<Strategy> MakeWashingUpStepperStrategy();
std::unique_ptr<Strategy> MakeStoreStrategy();
std::unique_ptr<Strategy> MakeUpgradeStrategy();
std::unique_ptr<Strategy> MakeBonusStrategy();
#define EMBER_DECLARE_STRATEGY(folder, type, builder, strategy) \
  std::unique_ptr<Strategy> strategy();
EMBER_MINI_GAMES(EMBER_DECLARE_STRATEGY)
#undef EMBER_DECLARE_STRATEGY

std::vector<std::unique_ptr<Strategy>> MakeStrategies() {
  std::vector<std::unique_ptr<Strategy>> all;
  // Screens that cover everything else come first.
  all.push_back(MakeDebugPanelStrategy());
  all.push_back(MakeWashingUpStepperStrategy());
  all.push_back(MakeConsentStrategy());
  all.push_back(MakeAppReviewStrategy());
  all.push_back(MakeSettingsStrategy());
  all.push_back(MakeStoreStrategy());
  all.push_back(MakeUpgradeStrategy());
#define EMBER_ADD_STRATEGY(folder, type, builder, strategy) all.push_back(strategy());
  EMBER_MINI_GAMES(EMBER_ADD_STRATEGY)
#undef EMBER_ADD_STRATEGY
  all.push_back(MakeBonusStrategy());
  return all;
}

}  // namespace autoplay
