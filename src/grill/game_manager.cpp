/*
 * Runs the grill stage of a level. Awake builds the scenery from a level table, Start resets the
 * panels, and the Burner and Seasoning phases then wait for gamePrepared before they begin.
 * currStage (1 burner, 2 seasoning, 0 neither) decides what a touch does and drops to 0 as soon as
 * a phase ends. Both phases share PRBarImage, which UpdatePRBar moves, and both end in FadeInThen,
 * whose callback tidies up and asks ProcessManager for the next process.
 */
#include "grill/game_manager.h"

#include "config/data_config.h"
#include "flow/csv_util.h"
#include "flow/data.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "flow/process_type.h"
#include "flow/sound_manager.h"
#include "grill/emotion.h"
#include "grill/level_table.h"
#include "grill/mouse_painter.h"
#include "grill/msg_cloud.h"
#include "grill/optional_objects.h"
#include "grill/stage_camera.h"
#include "grill/stage_manager.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/ui.h"
#include "progression/store.h"
#include "progression/ui_canvas.h"
#include "progression/ui_mask.h"
#include "progression/vip_customer.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"
#include "services/third_party_sdk.h"

namespace ember {

using engine::GameObject;
using engine::Vector3;

namespace {

// Null passes through, so nested lookups such as ChildOf(ChildOf(GamePanel, 0), 0) need no test in
// between.
GameObject* ChildOf(GameObject* go, int index) {
  return go ? go->GetChild(index) : nullptr;
}

// The bar's frame is its parent.
GameObject* FrameOf(GameObject* bar) {
  return bar && bar->transform().parent() ? bar->transform().parent()->gameObject() : nullptr;
}

engine::ui::Image* ImageOf(GameObject* go) {
  return go ? go->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

void GameManager::Awake() {
  // Without the SDK object the loading scene has to run first. Leaving before instance is set
  // means no scenery is built for a scene about to be replaced.
  if (!ThirdPartySDK::instance) {
    Global::LoadScene("LoadingScene");
    return;
  }
  instance = this;
  // The sound manager can outlive this stage, so the callback captures nothing and reads only
  // statics: once instance is cleared it answers false.
  SoundManager::motorRunning = [] {
    return GameManager::instance && !GameManager::burningFinished;
  };
  engine::Application::SetTargetFrameRate(frameRate);
  BuildScenery();
}

namespace {

// A line builds a level when its scenery and its seasoning tools exist.
bool LineBuildsALevel(const std::vector<std::string>& cells) {
  return cells.size() >= 2 &&
         engine::Resources::LoadTemplate("Levels/" + grill::TemplateNameFromCell(cells[0])) &&
         engine::Resources::LoadTemplate("Seasonings/" + grill::TemplateNameFromCell(cells[1]));
}

}  // namespace

void GameManager::BuildScenery() {
  std::string tableName = grill::LevelTableResource(DataConfig::Get_LevelTableId());
  bool loaded = CsvUtil::parse(tableName);
  // An unreadable table falls back to "Levels", and the table id is set to match.
  if (!loaded) {
    DataConfig::SetLevelTableId("Levels");
    tableName = "Levels";
    loaded = CsvUtil::parse("Levels");
  }
  // A failed parse leaves the previous table held: only a table read now counts.
  const CsvTable* held = loaded ? &CsvUtil::held() : nullptr;
  TotalLevel = grill::TotalLevelOf(held, "Levels", LineBuildsALevel);
  bool vip = VIPCustomer::isLevelVipCustomer;
  // The game starts again from level 1 after the last level. A visit keeps its
  // number (its line is in the VIP table): the visit that follows the last
  // level is recorded under that number, so that it is not offered again, and
  // the level advance starts the game again from level 1 after it.
  if (Global::_curLevel <= 0 ||
      (Global::_curLevel > TotalLevel && !VIPCustomer::NextIsLevelVipCustomer && !vip)) {
    // With a TotalLevel of 30, level 31 becomes 1, both in the running value and through Data. A
    // level of 0 or below is reset even on a VIP visit.
    Global::_curLevel = 1;
    Data::SetCurrentLevel(1);
  }
  grill::LevelLineChoice choice;
  if (vip) {
    // Reading the VIP table replaces the one CsvUtil holds, so TotalLevel has to be counted before
    // this point.
    const CsvTable* vipTable = CsvUtil::parse("VipLevels") ? &CsvUtil::held() : nullptr;
    choice = grill::ChooseLevelLine(vipTable, "VipLevels", "VipLevels", Global::_curVipLevel,
                                    LineBuildsALevel);
  } else {
    choice = grill::ChooseLevelLine(held, tableName, "Levels", Global::_curLevel, LineBuildsALevel);
  }
  if (!choice.warning.empty()) engine::Debug::LogWarning(choice.warning);
  // With no usable line there is no scenery and stageManager stays unset, which is why the phases
  // test it before each use.
  if (choice.cells.empty()) return;
  const std::vector<std::string>* line = &choice.cells;
  // On a visit the third cell names the burner; SwapBurner uses it in place of the store's
  // selection.
  if (vip && line->size() > 2) VipBurnerGroup = grill::BurnerNameFromCell((*line)[2]);

  const engine::Template* scenery =
      engine::Resources::LoadTemplate("Levels/" + grill::TemplateNameFromCell((*line)[0]));
  if (!scenery) {
    engine::Debug::LogWarning("missing scenery Levels/" + (*line)[0]);
    return;
  }
  GameObject* stage = engine::Instantiate(scenery, &transform());
  stage->SetActive(true);
  stageManager = stage->GetComponent<StageManager>();
  // The scenery is made here, from the level table, so its turntable is handed
  // to the stage's painter now: the painter turns it and puts the bubbles on it.
  if (auto* painter = GetComponentInChildren<MousePainter>(true))
    painter->Griddle = stage->Find("GriddleGroup/Griddle");

  if (line->size() > 1) {
    const engine::Template* tools =
        engine::Resources::LoadTemplate("Seasonings/" + grill::TemplateNameFromCell((*line)[1]));
    // The tools hang below the scenery's TableGroup, so they can be made only after the stage
    // manager has been found.
    if (tools && stageManager && stageManager->TableGroup) {
      GameObject* copy = engine::Instantiate(tools, &stageManager->TableGroup->transform());
      copy->SetActive(true);
    }
  }
}

void GameManager::Start() {
  SetActive(GamePanel, true);
  SetActive(CompeletedPanel, false);
  SetActive(BurningFinishedText, false);
  LevelText = ChildOf(ChildOf(GamePanel, 0), 0);
  // Children 1 and 2 of the panel are editor placeholders for the icons.
  if (GamePanel) {
    // All four children are fetched before either placeholder is destroyed, so the indices 1 to 4
    // still mean the panel's original order.
    GameObject* second = GamePanel->GetChild(2);
    GameObject* first = GamePanel->GetChild(1);
    GuideFinger = GamePanel->GetChild(3);
    GuideFinger2 = GamePanel->GetChild(4);
    engine::Destroy(first);
    engine::Destroy(second);
  }
  SetActive(GuideFinger, false);
  SetActive(GuideFinger2, false);
  Shain = ChildOf(CompeletedPanel, 0);
  SetActive(FrameOf(SeasoningBar), false);
  SetActive(FrameOf(SeasoningBarVip), false);
  SetActive(FrameOf(PRBar), false);
  if (LevelText)
    if (auto* text = LevelText->GetComponent<engine::ui::Text>())
      text->text = engine::Str("LEVEL ", Global::_curLevel);
  StartCoroutine(LevelStartEvent());
  burningFinished = false;
  gameCompeleted = false;
  // Set last, because the phase routines wait for this flag: they then show their bars and fingers
  // after Start has hidden them, not before.
  gamePrepared = true;
}

engine::Task GameManager::LevelStartEvent() {
  co_await engine::Seconds(0.5);
  if (SdkAnalytics::instance) SdkAnalytics::instance->AnalyticsLevelStart(Global::_curLevel);
}

void GameManager::Update() {
  // The turn is per frame, not per second: at 60 frames a second, 0.3 degrees makes 18 degrees a
  // second.
  if (gameCompeleted && Shain) Shain->transform().Rotate(Vector3(0, 0, -0.3f));
  // Counts frames as well; AddGoodEmotionDelay sets it and waits for 0.
  if (EmotionDelayTime > 0) --EmotionDelayTime;
}

void GameManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// --- Burner phase ---

void GameManager::GoToBurnerProcess() {
  StartCoroutine(BurnerProcessRoutine());
}

engine::Task GameManager::BurnerProcessRoutine() {
  while (!gamePrepared) co_await engine::NextFrame();
  currStage = 1;
  burningFinished = false;
  // Cleared for each phase, so the first touch of each hides that phase's own guide finger.
  touchedFirstTime = false;
  if (stageManager) stageManager->GoToBurnerProcess();
  SwapBurner();
  SetActive(GamePanel, true);
  SetActive(GuideFinger, true);
  SetActive(FrameOf(PRBar), true);
  PRBarImage = ImageOf(PRBar);
  if (PRBarImage) PRBarImage->SetFillAmount(0);

  // Flame height in pixels: the world height 400 pixels span at the near plane.
  if (engine::Camera* cam = StageCamera()) {
    // Both points are taken at the same depth, since under perspective the world height of 400
    // pixels changes with distance.
    float nearZ = cam->nearClipPlane;
    Vector3 a = cam->ScreenToWorldPoint(Vector3(0, 0, nearZ));
    Vector3 b = cam->ScreenToWorldPoint(Vector3(0, 400, nearZ));
    float worldHeight = glm::length(b - a);
    // If 400 pixels span 0.5 world units and touchDistance_1 is 0.1, the result is 0.1 / 0.5 * 400
    // = 80 pixels. A height of 0 would divide by zero, so the old value stays.
    if (worldHeight > 0) touchDistance_2 = touchDistance_1 / worldHeight * 400.0f;
  }
  if (SoundManager::instance) SoundManager::instance->PlaySound_turntable_motor_loop();
  DestroyEmotionIcons();
}

void GameManager::SwapBurner() {
  std::string name =
      VIPCustomer::isLevelVipCustomer ? VipBurnerGroup : Store::getSelectedItem(keyStore);
  const engine::Template* loaded =
      name.empty() ? nullptr : engine::Resources::LoadTemplate("burnerGroup/" + name);
  // If no name is set or its template does not load, the burner already in the scene stays and is
  // only switched on.
  if (loaded) {
    Vector3 position = burnerGroup ? burnerGroup->transform().position() : Vector3(0);
    engine::Quaternion rotation =
        burnerGroup ? burnerGroup->transform().rotation() : engine::Identity();
    // The position and rotation were copied above because the old burner is gone after this line.
    // Immediate removal keeps the two from existing side by side for the rest of the frame.
    if (burnerGroup) engine::DestroyImmediate(burnerGroup.get());
    burnerGroup = engine::Instantiate(loaded, position, rotation, &transform());
  }
  SetActive(burnerGroup, true);
}

void GameManager::DestroyEmotionIcons() {
  if (!GamePanel) return;
  for (Emotion* e : GamePanel->GetComponentsInChildren<Emotion>(true))
    engine::Destroy(e->gameObject());
}

void GameManager::PlayAreaMouseDown() {
  if (currStage == 2) PlayAreaTouched = true;
  // Set on each press, before the first-touch test below, so the flame also comes back on later
  // presses.
  if (currStage == 1) MousePainter::Burning = true;
  // A touch between phases does not use up the first touch, because currStage 0 leaves before the
  // flag is set.
  if (touchedFirstTime || currStage == 0) return;
  touchedFirstTime = true;
  if (currStage == 1) {
    SetActive(GuideFinger, false);
    burnerStarted = true;
    MousePainter::StartGame();
  } else {
    SetActive(GuideFinger2, false);
  }
}

void GameManager::OnToolMessage(std::string_view message) {
  if (message == "PlayAreaMouseDown") PlayAreaMouseDown();
  if (message == "PlayAreaMouseUp") PlayAreaMouseUp();
}

void GameManager::PlayAreaMouseUp() {
  PlayAreaTouched = false;
  if (currStage == 1) MousePainter::Burning = false;
  // With a range starting at 0.6, lifting at 0.5 changes nothing and lifting at 0.7 ends the
  // phase, as does lifting beyond the range's end. At 1 Stage2UpdatePRBar has already ended it.
  if (currStage == 2 && SeasoningProcess < 1 && SeasoningProcess >= _SeasoningProcessRange.first) {
    // Lifting the finger inside the target range ends the seasoning.
    seasoningCompeleted = true;
    SeasoningProcessComplete(1.5f);
  }
}

void GameManager::UpdatePRBar(float target) {
  StartCoroutine(UpdatePRBarRoutine(target));
}

engine::Task GameManager::UpdatePRBarRoutine(float target) {
  // Holds the goal while the drawn bar still creeps towards it; AddGoodEmotionDelay judges by this
  // value, not by the visible fill.
  fillTarget = target;
  constexpr float kStep = 0.002f;
  while (PRBarImage) {
    float fill = PRBarImage->fillAmount();
    // Within one step the fill jumps to the exact target, which keeps it from swinging around it.
    // Going from 0 to 0.5 at 0.002 a frame takes about 250 frames.
    if (std::fabs(fill - target) <= kStep) {
      PRBarImage->SetFillAmount(target);
      break;
    }
    PRBarImage->SetFillAmount(fill + (target > fill ? kStep : -kStep));
    co_await engine::NextFrame();
  }
}

void GameManager::BurningFinishedOn(float burntRate) {
  // The first call decides the result; later ones are ignored until a new Burner phase clears the
  // flag.
  if (burningFinished) return;
  burningFinished = true;
  // From here touches no longer light the flame or count as a first touch while the screen fades.
  currStage = 0;
  if (msgCloud::instance) msgCloud::instance->setActive(false);

  BurntRate = burntRate;
  ResultStar = grill::StarsFromBurntRate(burntRate);
  SetActive(BurningFinishedText, true);
  // The star count is used directly as the child index, so the children must be ordered by stars,
  // starting at 0.
  SetActive(ChildOf(BurningFinishedText, ResultStar), true);
  if (ResultStar >= 2 && SoundManager::instance)
    SoundManager::instance->PlaySound_BurnerProcess_Excellent();
  if (stageManager) stageManager->BurningFinished();
  if (SdkAnalytics::instance)
    SdkAnalytics::instance->AnalyticsLogEventPostStep(static_cast<int>(ProcessType::Burner));

  // The fade may outlast this object, so the callback keeps a Ref and tests it.
  engine::Ref<GameManager> self(this);
  FadeInThen(1.5f, [self] {
    if (!self) return;
    SetActive(self->burnerGroup, false);
    SetActive(self->BurningFinishedText, false);
    SetActive(FrameOf(self->PRBar), false);
    if (SoundManager::instance) SoundManager::instance->StopSound_turntable_motor_loop();
    if (ProcessManager::instance) ProcessManager::instance->NextProcess(nullptr, false);
    // The ad is asked for once the mask has faded out, or at once when there is no mask, so it
    // does not depend on one.
    auto interstitial = [] {
      if (SdkAds::instance) SdkAds::instance->ShowInterstitialDelay(0.5f);
    };
    if (UIMask::instance)
      UIMask::instance->MaskFadeOut(0, interstitial);
    else
      interstitial();
  });
}

void GameManager::AddGoodEmotion(Vector3 screenPosition) {
  // Only the Burner phase puts the order back in the cloud; during seasoning the cloud keeps its
  // message.
  if (currStage == 1 && msgCloud::instance)
    msgCloud::instance->setMessage(msgCloud::instance->order);
  SpawnEmotion(GoodEmotions, screenPosition);
}

void GameManager::AddBadEmotion(Vector3 screenPosition) {
  if (msgCloud::instance) msgCloud::instance->setDelayMessage("Ugh....", 1.5f);
  SpawnEmotion(BadEmotions, screenPosition);
}

void GameManager::SpawnEmotion(const std::vector<const engine::Template*>& pool,
                               Vector3 screenPosition) {
  // An empty pool has to leave here, since the random draw below would have no valid index.
  if (pool.empty() || !GamePanel) return;
  const engine::Template* chosen = pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
  GameObject* icon =
      engine::Instantiate(chosen, screenPosition, engine::Identity(), &GamePanel->transform());
  if (!icon) return;
  icon->SetActive(true);
  // The icons fly to just above the bar.
  Vector3 target = PRBar ? PRBar->transform().position() + Vector3(0, 15, 0) : screenPosition;
  if (auto* emotion = icon->GetComponent<Emotion>()) emotion->BackToPosition(target);
}

// --- Seasoning phase ---

void GameManager::GoToSeasoningProcess() {
  StartCoroutine(SeasoningProcessRoutine());
}

engine::Task GameManager::SeasoningProcessRoutine() {
  while (!gamePrepared) co_await engine::NextFrame();
  currStage = 2;
  touchedFirstTime = false;
  DestroyEmotionIcons();
  if (stageManager) stageManager->GoToSeasoningProcess();
  bool vip = VIPCustomer::isLevelVipCustomer;
  _SeasoningProcessRange = vip ? SeasoningProcessVipRange : SeasoningNormalProcessRange;
  if (DataConfig::Get_Burner_GauageType_SeasoningProcess() == 1) {
    // Only a completely filled bar counts: the range markers go.
    for (GameObject* bar : {SeasoningBar.get(), SeasoningBarVip.get()}) {
      GameObject* frame = FrameOf(bar);
      if (!frame) continue;
      for (auto& child : frame->children())
        if (child->name() != "PRBar" && child->name() != "PRBarOutline")
          engine::Destroy(child.get());
    }
    _SeasoningProcessRange = grill::kSeasoningFullRange;
  }
  GameObject* bar = vip ? SeasoningBarVip.get() : SeasoningBar.get();
  SetActive(FrameOf(bar), true);
  // From now on UpdatePRBar moves the seasoning bar instead of the burner's.
  PRBarImage = ImageOf(bar);
  if (PRBarImage) PRBarImage->SetFillAmount(0);
  SetActive(GuideFinger2, true);
}

void GameManager::Stage2UpdatePRBar(int total, int remaining) {
  // Guards the division below. With 200 in total and 50 remaining, the progress is 150 / 200 =
  // 0.75.
  if (total <= 0) return;
  SeasoningProcess = static_cast<float>(total - remaining) / static_cast<float>(total);
  if (SeasoningProcess > _SeasoningProcessRange.second) {
    if (msgCloud::instance) msgCloud::instance->setMessage("Ugh....");
    // On the first overshoot the wait is cleared, so the bad reaction can show at once instead of
    // up to 50 frames later.
    if (!TooMuchSeasoning) EmotionDelayTime = 0;
    TooMuchSeasoning = true;
  } else if (!SeasoningProcessFirstTarget && SeasoningProcess >= _SeasoningProcessRange.first) {
    // The notice sounds once, on entering the range. A jump from below the range to beyond it
    // takes the branch above and gives no notice.
    SeasoningProcessFirstTarget = true;
    if (SoundManager::instance) SoundManager::instance->PlaySound_NOTICE();
  }
  UpdatePRBar(SeasoningProcess);
  if (SeasoningProcess >= 1) SeasoningProcessComplete(1.5f);
}

void GameManager::AddGoodEmotionDelay(Vector3 screenPosition) {
  if (EmotionDelayTime > 0) return;
  if (fillTarget > _SeasoningProcessRange.second) {
    AddBadEmotion(screenPosition);
    // Bad icons may follow after 25 frames, good ones after 50, so overdoing it brings reactions
    // twice as fast.
    EmotionDelayTime = 25;
  } else {
    AddGoodEmotion(screenPosition);
    EmotionDelayTime = 50;
  }
}

void GameManager::HapticSeasoning() {
  Global::VibrationHaptic(DataConfig::Get_HapticTypes_SeasoningProcess());
}

void GameManager::SeasoningProcessComplete(float delay) {
  // A lifted finger, a full bar and the debug button can all end the phase; the first sets
  // currStage to 0 and the others stop here.
  if (currStage != 2) return;
  currStage = 0;
  PlayAreaTouched = false;
  if (SdkAnalytics::instance)
    SdkAnalytics::instance->AnalyticsLogEventPostStep(static_cast<int>(ProcessType::Seasoning));
  engine::Ref<GameManager> self(this);
  FadeInThen(delay, [self] {
    if (!self) return;
    if (msgCloud::instance) msgCloud::instance->setActive(false);
    SetActive(FrameOf(self->SeasoningBar), false);
    SetActive(FrameOf(self->SeasoningBarVip), false);
    if (UICanvas::instance) UICanvas::instance->UpdateGameUIProcess(false);
    if (UIMask::instance) UIMask::instance->MaskFadeOut(0);
    if (ProcessManager::instance) ProcessManager::instance->NextProcess(nullptr, false);
  });
}

// Without a mask the callback still runs after a plain delay, so the change of process does not
// hang on the mask being there.
void GameManager::FadeInThen(float delay, std::function<void()> covered) {
  if (UIMask::instance)
    UIMask::instance->MaskFadeIn(delay, std::move(covered));
  else
    StartCoroutine(Global::Delay(delay, std::move(covered)));
}

// --- Buttons ---

void GameManager::RetryMouseUp() {
  Data::SetCurrentLevel(Global::_curLevel);
  Global::LoadScene("StartScene");
}

// Ends the running phase through its normal ending, so the fade and the next process follow as
// usual; the burner counts as a burnt rate of 0. Between phases it does nothing.
void GameManager::Debug_NextStage() {
  if (currStage == 2) {
    SetActive(GuideFinger2, false);
    SeasoningProcessComplete(0);
  } else if (currStage == 1) {
    SetActive(GuideFinger, false);
    BurningFinishedOn(0);
  }
}

bool GameManager::Debug_CheckActive() const {
  return gameObject()->activeSelf();
}

}  // namespace ember
