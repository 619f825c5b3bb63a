// The heads-up display every kitchen mini-game wears: the coin counter, the
// chest-bonus key slots, the progress bar, the guide finger with the
// tap-to-start hint, the flying reaction pop-ups and the result panel with its
// coin reward (claim, watch an advert for more, retry).
//
// How a mini-game uses it:
//   1. Make it: content/minigames/common/mini_game_ui_builder.h builds the
//      display's whole object tree (BuildMiniGameUI) under the process object;
//      the display sets itself up on its first frame (coins, keys, guide finger,
//      bar). The sharpening and selection displays are the same class with
//      another MiniGameUIStyle (KnifeSharpeningUI, FoodSelectionUI below).
//   2. While playing: UpdatePRBar(pixelShare, timeShare) (or the one-value form
//      of the single-target styles) moves the bar; AddGoodEmotionDelay(type,
//      start, end) offers a reaction pop-up that the frame cool-down may drop.
//      isStartedGame turns true at the first press that is not on the UI.
//   3. At the end: the controller calls RunFinishSequence (mini_game_finish.h)
//      with its row of the finish table; it advances the level counter, reports
//      the analytics step, asks for an interstitial and opens the panel through
//      Setup + ShowResult, or waits and hands back.
//   4. Hand-back: NextScene (mini_game_finish.h) covers the screen with the mask
//      and calls ProcessManager::NextProcess(root, false).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "flow/process_type.h"
#include "minigames/common/touch_event.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace engine::ui {
class Button;
class EventSystem;
class Image;
class Text;
}  // namespace engine::ui

namespace ember {

// Moves a filled bar toward `target()` in windows of `window` seconds: each
// window heads for the target that was current when it began and reaches it
// as the window ends. Runs until its component goes.
engine::Task SmoothBarFill(engine::Ref<engine::ui::Image> bar, std::function<float()> target,
                           float window = 0.25f);

// What differs between the three displays; everything else is shared.
struct MiniGameUIStyle {
  enum class Bar {
    TwoShares,   // target = pixel share (never falls) + time share, smoothed in 0.25 s windows
    OneTarget,   // target = curfillAmount, smoothed in 0.25 s windows
    DirectFill,  // UpdatePRBar sets the fill at once; at 1 the bar's group hides
  };
  Bar bar = Bar::TwoShares;
  const char* barPath = nullptr;   // path of the bar image; null: first child of "PRBarGroup"
  const char* hintName = nullptr;  // child found at start as the tap hint; null: TapToStart as set
  bool guideFinger = true;         // set up "GuideGroup" at start
  bool hideGameUIWithoutSdk = false;  // Burner_Disable_GameUIProcess applies without the façade too
};

class MiniGameUICanvas : public engine::Component {
 public:
  static inline engine::Ref<MiniGameUICanvas> instance;  // the display of the running mini-game

  MiniGameUIStyle style;  // set before the first frame (the builder does)

  engine::Ref<engine::GameObject> ButtonSetting;              // the settings button
  engine::Ref<engine::GameObject> CoinLabel;                  // its first text shows the balance
  engine::Ref<engine::GameObject> ChestBonus;                 // the key display
  engine::Ref<engine::GameObject> TapToStart;                 // hint removed at the first touch
  engine::SpritePtr SpriteKey;                                // a collected key
  engine::SpritePtr SpriteKeyLock;                            // a key still to find
  engine::Ref<engine::GameObject> ResultPanel;                // children by position: reward group,
                                                              // retry group, caption 1, caption 2
  std::vector<engine::Ref<engine::ui::Text>> TextCoinReward;  // every text showing the reward
  engine::Ref<engine::ui::Button> ButtonWatchAds;             // more coins for an advert
  engine::Ref<engine::ui::Button> ButtonClaim;                // plain claim
  float timeDelayToShowNoThanks = 2;                          // seconds before claim shows
  engine::Ref<engine::GameObject> ParentCanvasEffect;         // layer of the pop-ups
  std::vector<const engine::Template*> GoodEmotions;          // good pop-up templates
  std::vector<const engine::Template*> BadEmotions;           // bad pop-up templates
  engine::Coroutine pendingClaimRoutine;                      // shows the claim button later
  std::function<void()> onRetry;                              // run by the retry button
  std::function<void()> onClamp;                              // run after a claim
  std::function<void()> onAdsCompleted;                       // run after a paid advert
  engine::Ref<engine::GameObject> GuideFinger;                // found at start
  engine::ui::EventSystem* eventSystem = nullptr;             // found on first use
  engine::Ref<engine::ui::Image> PRBar;                       // the filled bar, found at start
  bool isStartedGame = false;                                 // the first touch has happened
  float curFillAmountByWellPixels = 0;                        // largest pixel share so far
  float curfillAmountByTime = 0;                              // latest time share
  float curfillAmount = 0;                                    // target of the one-target styles
  int EmotionDelayTime = 0;                                   // frames before the next pop-up
  int CoinReward = 20;                                        // coins of this result
  int watchAdsRate = 3;                                       // what the advert multiplies

  // Pop-up cool-downs, in frames.
  static constexpr int kGoodEmotionFrames = 60;
  static constexpr int kBadEmotionFrames = 50;
  // Length of one smoothing window of the bar, in seconds.
  static constexpr float kBarWindow = 0.25f;

  // What the settings button opens; set by the screen that provides the settings.
  static inline std::function<void()> OpenSettings;

  static int KeysCollected();  // stored "KeysCollected"
  static int Coin();           // stored "currentCoin"

  void updateTotalCoin();         // coin label shows Coin() as "00"
  void updateKeysOnChestBonus();  // key slots under "Chest Bonus/Keys/Panel"
  void setGuideFinger();          // "GuideGroup": child 1 is the finger, child 0 goes

  // Two-share form: the pixel share only ever grows, the time share is the latest.
  void UpdatePRBar(float fillAmountByWellPixels, float fillAmountByTime);
  // One-value form (OneTarget: the new target; DirectFill: the fill itself).
  void UpdatePRBar(float fillAmount);
  // The bar's current target.
  float Target() const;

  // EmotionType 0 good, anything else bad; dropped while the cool-down runs.
  void AddGoodEmotionDelay(int EmotionType, engine::Vector3 startPos, engine::Vector3 endPos);
  void AddGoodEmotion(engine::Vector3 startPos, engine::Vector3 endPos);
  void AddBadEmotion(engine::Vector3 startPos, engine::Vector3 endPos);

  void Setup(std::function<void()> onClamp, std::function<void()> onAdsCompleted,
             std::function<void()> onRetry);
  // ResultButton: 0 none, 1 reward buttons, 2 retry. ResultText: 0 none, 1 child 2, 2 child 3.
  void ShowResult(int ResultButton, int ResultText);
  // Closes the result panel (and its dimmed backdrop) for a level played again.
  void HideResult();
  // Pays Plus × the reward once; later calls pay nothing.
  void Reward(int Plus, const std::string& earn_type);
  void Claim();     // bound to ButtonClaim
  void WatchAds();  // bound to ButtonWatchAds
  void Retry();     // bound to the retry group's button

  // Whether the current touch began over a UI element (false with no touch).
  bool checkTouchOnUI();

  bool paid() const { return paid_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  // The game scene's own settings button, coins and keys step aside while this shows.
  void OnEnable() override;
  void OnDisable() override;
  // Hands the coin counting back to the scene's own counter, which then shows
  // what this display paid.
  void OnDestroy() override;

 private:
  void SpawnEmotion(const std::vector<const engine::Template*>& pool, engine::Vector3 startPos);
  engine::Task SmoothBar();
  bool paid_ = false;
  ProcessType process_{};  // whose lesson the guide finger and the hint teach
};

// The sharpening and selection displays: the same display with their own style.
class KnifeSharpeningUI : public MiniGameUICanvas {
 public:
  static inline engine::Ref<KnifeSharpeningUI> instance;
  static MiniGameUIStyle Style();  // direct bar at "PRBarGroup/Bar", hint "TAPTOSHARPEN"
  engine::Ref<engine::GameObject>& TapToSharpen() { return TapToStart; }  // the tap hint
  KnifeSharpeningUI() { style = Style(); }
  void Awake() override;
};

class FoodSelectionUI : public MiniGameUICanvas {
 public:
  static inline engine::Ref<FoodSelectionUI> instance;
  static MiniGameUIStyle Style();  // one smoothed target at "PRBarGroup/Bar", no guide
  FoodSelectionUI() { style = Style(); }
  void Awake() override;
};

}  // namespace ember
