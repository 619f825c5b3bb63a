// The main stage of every level: the Burner phase (grilling on the turning
// griddle), the Seasoning phase (seasoning the plate) and the end of the level
// (completed panel, stars, level advance, special offer or result screen). It
// builds the level's scenery from the level table, swaps in the selected burner,
// drives the progress bar and the customer's emotion icons, and hands control
// back to the process sequencer after each phase.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/main_game_stage.h"
#include "grill/grill_rules.h"
#include "grill/ui_button_tool.h"
#include "platform/engine/engine.h"

namespace engine::ui {
class Image;
}

namespace ember {

class StageManager;

class GameManager : public MainGameStage, public IToolMessageReceiver {
 public:
  static inline engine::Ref<GameManager> instance;  // the controller of the running stage
  static inline bool burningFinished = false;       // the Burner phase has ended
  static inline bool gameCompeleted = false;        // the completed panel is shown
  static inline bool PlayAreaTouched = false;       // a finger is down in the Seasoning phase

  engine::Ref<StageManager> stageManager;               // the level's scenery
  engine::Ref<engine::GameObject> burnerGroup;          // the burner in use
  engine::Ref<engine::GameObject> GamePanel;            // level text, guide fingers, emotion icons
  engine::Ref<engine::GameObject> CompeletedPanel;      // the level-completed layer
  engine::Ref<engine::GameObject> CompeletedText;       // children 0..3: captions for 0..3 stars
  engine::Ref<engine::GameObject> PRBar;                // burner bar; its parent is the frame
  engine::Ref<engine::GameObject> SeasoningBar;         // seasoning bar of normal levels
  engine::Ref<engine::GameObject> SeasoningBarVip;      // seasoning bar of VIP levels
  engine::Ref<engine::GameObject> Stars;                // children 0..2: star icons
  engine::Ref<engine::GameObject> BurningFinishedText;  // children 0..3: Burner captions
  std::vector<const engine::Template*> GoodEmotions;    // icons that fly on good work
  std::vector<const engine::Template*> BadEmotions;     // icons that fly on burning
  float touchDistance_1 = 0.1f;  // flame height above the finger, world units
  float touchDistance_2 = 0;     // the same in screen pixels (Burner phase start)
  bool burnerStarted = false;    // first touch of the Burner phase seen

  engine::Ref<engine::GameObject> LevelText;     // "LEVEL n" caption
  engine::Ref<engine::GameObject> GuideFinger;   // Burner guide finger
  engine::Ref<engine::GameObject> GuideFinger2;  // Seasoning guide finger
  engine::Ref<engine::GameObject> Shain;         // shine behind the completed stars
  engine::Ref<engine::ui::Image> PRBarImage;     // the bar driven now

  int frameRate = 99;        // frame rate asked of the engine
  int TotalLevel = 0;        // levels of the level table
  int currStage = 0;         // 0 idle, 1 Burner, 2 Seasoning
  int ResultStar = 0;        // 0..3
  int EmotionDelayTime = 0;  // frames until the next seasoning icon
  bool seasoningCompeleted = false;
  bool TooMuchSeasoning = false;
  bool gamePrepared = false;
  bool touchedFirstTime = false;
  bool SeasoningProcessFirstTarget = false;
  float fillTarget = 0;        // last bar target
  float SeasoningProcess = 0;  // seasoning fill 0..1
  float BurntRate = 0;         // burnt share measured at the end of the Burner phase
  std::string VipBurnerGroup;  // burner of the VIP table line
  grill::SeasoningRange SeasoningNormalProcessRange = grill::kSeasoningNormalProcessRange;
  grill::SeasoningRange SeasoningProcessVipRange = grill::kSeasoningProcessVipRange;
  grill::SeasoningRange _SeasoningProcessRange{0.87f, 1.0f};  // the range in force
  const engine::Template* SpecialOfferTemplate = nullptr;     // the offer dialog
  nlohmann::ordered_json jObject;                             // owned-burner slots
  std::string keyStore = "burners";

  // Phases, started by the sequencer.
  void GoToBurnerProcess() override;
  void GoToSeasoningProcess() override;
  void ShowCompletedPanel() override;

  // From the painter.
  void UpdatePRBar(float target);  // starts an independent bar routine
  engine::Task UpdatePRBarRoutine(float target);
  void BurningFinishedOn(float burntRate);
  void AddGoodEmotion(engine::Vector3 screenPosition);
  void AddBadEmotion(engine::Vector3 screenPosition);

  // From the seasoning tools.
  void Stage2UpdatePRBar(int total, int remaining);
  void AddGoodEmotionDelay(engine::Vector3 screenPosition);
  void HapticSeasoning();

  // The play area: its UIButtonTool sends "PlayAreaMouseDown" and "PlayAreaMouseUp".
  void PlayAreaMouseDown();
  void PlayAreaMouseUp();
  void OnToolMessage(std::string_view message) override;

  // Buttons.
  void RetryMouseUp();
  void Debug_NextStage();
  bool Debug_CheckActive() const;

  void SeasoningProcessComplete(float delay);
  bool CheckShowSpecialOffer(int stars);
  void ShowSpecialOffer();
  void AddNewSlot(int index, const std::string& name);
  void SetSelectedItem(int index, const std::string& name);
  void PlayConfetti();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task BurnerProcessRoutine();
  engine::Task SeasoningProcessRoutine();
  engine::Task LevelStartEvent();
  engine::Task ConfettiVibration();
  void BuildScenery();
  void SwapBurner();
  void SpawnEmotion(const std::vector<const engine::Template*>& pool,
                    engine::Vector3 screenPosition);
  void DestroyEmotionIcons();
  void AdvanceLevel();
  void ShowResult();
  // Covers the screen with the mask after `delay` and then runs `covered`;
  // without a mask the callback just follows the delay.
  void FadeInThen(float delay, std::function<void()> covered);
};

}  // namespace ember
