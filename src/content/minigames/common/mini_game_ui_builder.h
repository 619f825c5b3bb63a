// Builds the mini-game display's object tree in the UI kit's style: the coin
// counter, the chest-bonus key slots, the settings button, the progress bar
// group, the guide finger, the tap hint, the pop-up layer and the result panel
// (children by position: reward group, retry group, first and second caption).
// Every tappable part is named for scripts and the bot: "ButtonClaim",
// "ButtonWatchAds", "ButtonRetry", "ButtonSetting".
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace ember {
class MiniGameUICanvas;
}

namespace ember::content {

struct MiniGameUIOptions {
  enum class Kind { MiniGame, KnifeSharpening, FoodSelection };
  Kind kind = Kind::MiniGame;                // which display component (and style) the root gets
  std::string hint = "TAP TO START";         // the tap hint's text
  std::string caption1 = "Great!";           // result child 2
  std::string caption2 = "Clean!";           // result child 3
  std::string barTitle;                      // small label over the bar (empty: none)
  bool guide = true;                         // build "GuideGroup"
  engine::Vector2 guideAnchor{0.5f, 0.36f};  // where the guide finger circles
  int sortingOrder = 30;                     // above the game scene's own heads-up canvas
};

// The display "MiniGameUICanvas" as a canvas under `parent` (the process
// object's root). Answers the display component.
MiniGameUICanvas* BuildMiniGameUI(engine::GameObject* parent,
                                  const MiniGameUIOptions& options = {});

}  // namespace ember::content
