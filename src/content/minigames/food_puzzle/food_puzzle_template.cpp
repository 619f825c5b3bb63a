/*
 * Assembles the puzzle's process object and wires its pieces into the MiniGameManager.
 * BuildProcess makes the camera, touch source, level lists, fridge, camera stations and confetti,
 * then lets BuildScreen fill in the manager's text layers, and last adds the common mini-game
 * display. The order matters where a piece uses an earlier one: the moving camera takes the
 * animator that BuildFridge adds, and BuildScreen needs the manager. Captions are read from the
 * text table while the screen is built, with English lines to fall back on.
 */
#include "content/minigames/food_puzzle/food_puzzle_template.h"

#include "content/minigames/common/mini_game_ui_builder.h"
#include "content/minigames/food_puzzle/food_puzzle_levels.h"
#include "content/minigames/food_puzzle/food_puzzle_models.h"
#include "content/models/model_kit.h"
#include "content/sprites/sprite_names.h"
#include "content/ui/ui_build.h"
#include "flow/process_manager.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/common/touch_event.h"
#include "minigames/food_puzzle/how_to_play.h"
#include "minigames/food_puzzle/mini_game_manager.h"
#include "minigames/food_puzzle/mini_game_scene.h"
#include "minigames/food_puzzle/moving_camera.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/ui.h"
#include "services/localize/localize_table.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace food_puzzle;
namespace Util = Emberhall::Util;

namespace {

const Color kGold = Color::Bytes(255, 200, 60);
const Color kInk = Color::Bytes(70, 45, 30);
// Shared by the camera and its three stations, so a move between them runs straight along z
// without rising or sinking.
constexpr float kCameraY = kInteriorCentreY + 0.05f;

// Texts shown when the text table lacks them (its English lines).
constexpr const char* kHowToPlayText =
    "Drag the food onto free spots. Fill each shelf with one kind!";
constexpr const char* kTapToStartText = "TAP TO START";
constexpr const char* kClearText = "CLEAR!";
constexpr const char* kTimeUpText = "TIME UP!";

engine::ui::CanvasGroup* Layer(GameObject* canvas, const std::string& name) {
  GameObject* layer = UiFill(canvas, name);
  auto* group = layer->AddComponent<engine::ui::CanvasGroup>();
  // The layers hold words and pictures to look at. Letting presses through keeps a layer over the
  // fridge from catching a drag meant for a food.
  group->blocksRaycasts = false;
  group->interactable = false;
  return group;
}

// A localised text source for one key of the text table.
MiniGame::HowToPlayLocalize* Localized(GameObject* holder, const std::string& key,
                                       const char* fallback) {
  // The object is named after its key, so a key used twice, as the how-to-play line is, gives two
  // sources of the same name under the holder.
  GameObject* go = GameObject::Create(key, holder);
  auto* source = go->AddComponent<MiniGame::HowToPlayLocalize>();
  source->data = Util::LocalizeTable::Get().Entries(key, fallback);
  return source;
}

// The text is picked once, for the language set while the screen is being built; the caption holds
// a plain string and does not follow a later change of language. Without data for that language
// the fallback is returned.
std::string TextFor(GameObject* holder, const std::string& key, const char* fallback) {
  const Util::LocalizeDataBase* data =
      Localized(holder, key, fallback)->GetLocalizeData(Util::LocalizeSetting::Language());
  return data ? data->UIText() : fallback;
}

// A bold caption with an outline, for the layers' big words.
engine::ui::Text* Caption(GameObject* parent, const std::string& name, Vector2 anchor,
                          Vector2 position, const std::string& text, int size, Color color) {
  auto* label = UiText(parent, name, anchor, position, Vector2(1000, 220), text, size, color);
  auto* outline = label->gameObject()->AddComponent<engine::ui::Outline>();
  outline->effectColor = kInk;
  outline->effectDistance = Vector2(4, -4);
  return label;
}

// Three stacked layers: shadow, outline and main text.
MiniGame::HowToPlay::HowToPlayText CaptionLayers(GameObject* parent, const std::string& name,
                                                 Vector2 position) {
  GameObject* holder = UiRect(parent, name, Vector2(0.5f, 0), position, Vector2(1000, 200));
  auto layer = [&](const char* layerName, Color color) {
    auto* t = UiText(holder, layerName, Vector2(0.5f, 0.5f), Vector2(0), Vector2(1000, 200), "", 56,
                     color);
    // Stretching to the holder with zero offsets replaces the size passed above, so the three
    // copies of the text cover the same area and stay aligned if the holder is resized.
    t->rectTransform()->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    t->rectTransform()->SetOffsetMin(Vector2(0));
    t->rectTransform()->SetOffsetMax(Vector2(0));
    return t;
  };
  MiniGame::HowToPlay::HowToPlayText out;
  // The order of creation is the order of drawing: the shadow lies lowest and the main text on
  // top. Swapping these calls would hide the white text under the ink.
  out.CastShadowText = layer("CastShadowText", Color(0.2f, 0.12f, 0.08f, 0.6f));
  out.OutlineText = layer("OutlineText", kInk);
  out.OutlineText->gameObject()->AddComponent<engine::ui::Outline>()->effectDistance =
      Vector2(4, -4);
  out.OutlineText->gameObject()->GetComponent<engine::ui::Outline>()->effectColor = kInk;
  out.MainText = layer("MainText", Color::White());
  return out;
}

void BuildScreen(GameObject& root, MiniGame::MiniGameManager* manager) {
  GameObject* canvas = UiCanvas(&root, "FoodPuzzleCanvas", 4);
  GameObject* texts = GameObject::Create("Texts", canvas);

  // Before play: the level's name and a pulsing tap hint.
  manager->beforePlayUI = Layer(canvas, "BeforePlayUI");
  Caption(manager->beforePlayUI->gameObject(), "TapToStartText", Vector2(0.5f, 0.3f), Vector2(0),
          TextFor(texts, "FoodPuzzle_TapToStart", kTapToStartText), 96, Color::White());
  // What this is, at a glance: the game's name on a ribbon over the fridge.
  auto* ribbon = UiImage(manager->beforePlayUI->gameObject(), "TitleRibbon", Vector2(0.5f, 0.76f),
                         Vector2(0), Vector2(860, 170), Color::White(), sprites::kRibbon);
  ribbon->raycastTarget = false;
  UiText(ribbon->gameObject(), "Title", Vector2(0.5f, 0.5f), Vector2(0, 14), Vector2(800, 130),
         "FOOD PUZZLE", 76, Color::White())
      ->gameObject()
      ->AddComponent<engine::ui::Outline>()
      ->effectColor = kInk;

  // The how-to-play caption on a cream card at the bottom.
  manager->howToPlayUI = Layer(canvas, "HowToPlayUI");
  GameObject* card =
      UiImage(manager->howToPlayUI->gameObject(), "CaptionCard", Vector2(0.5f, 0), Vector2(0, 190),
              Vector2(1000, 230), Color(1, 1, 1, 0.92f), sprites::kPanelCream)
          ->gameObject();
  card->GetComponent<engine::ui::Image>()->raycastTarget = false;
  auto* how = canvas->AddComponent<MiniGame::HowToPlay>();
  // TextA uses the same anchor and the same height of 190 as the card, which is a separate object.
  // Move one and the other has to follow.
  how->textA = CaptionLayers(manager->howToPlayUI->gameObject(), "TextA", Vector2(0, 190));
  how->textB = CaptionLayers(manager->howToPlayUI->gameObject(), "TextB", Vector2(0, 60));
  // The first line reads the same with and without a time limit. The second exists for timed
  // levels alone, and its empty fallback means that a table without the key adds no text.
  how->textANoneTime = Localized(texts, "FoodPuzzle_HowToPlay", kHowToPlayText);
  how->textATimeLimit = Localized(texts, "FoodPuzzle_HowToPlay", kHowToPlayText);
  how->textBTimeLimit = Localized(texts, "FoodPuzzle_HowToPlayTimer", "");
  manager->howToPlay = how;

  // The timer of a timed level, in a dark pill under the top bar.
  manager->playingUI = Layer(canvas, "PlayingUI");
  // Hung from the top edge, so the timer keeps its distance of 330 from the top on a screen of
  // another height.
  auto* pill = UiImage(manager->playingUI->gameObject(), "TimerPill", Vector2(0.5f, 1),
                       Vector2(0, -330), Vector2(360, 130), Color::White(), sprites::kPanelDark);
  pill->raycastTarget = false;
  manager->timeText = UiText(pill->gameObject(), "TimeText", Vector2(0.5f, 0.5f), Vector2(0),
                             Vector2(340, 120), "30.00", 80, Color::White());

  manager->clearUI = Layer(canvas, "ClearUI");
  Caption(manager->clearUI->gameObject(), "ClearText", Vector2(0.5f, 0.62f), Vector2(0),
          TextFor(texts, "FoodPuzzle_Clear", kClearText), 150, kGold);
  manager->notClearUI = Layer(canvas, "NotClearUI");
  Caption(manager->notClearUI->gameObject(), "NotClearText", Vector2(0.5f, 0.62f), Vector2(0),
          TextFor(texts, "FoodPuzzle_TimeUp", kTimeUpText), 150, Color::Bytes(255, 110, 90));
  // The layers start invisible but active, and showing one means raising its alpha. A new layer
  // has to be added to this list, or it is seen from the first frame.
  for (auto* group : {manager->beforePlayUI.get(), manager->howToPlayUI.get(),
                      manager->playingUI.get(), manager->clearUI.get(), manager->notClearUI.get()})
    group->alpha = 0;
}

void BuildProcess(GameObject& root) {
  auto* scene = root.AddComponent<MiniGame::MiniGameScene>();

  GameObject* cameraObject = GameObject::Create("Camera", &root);
  // The same place as the PlayingPos station below. From z = -6.4 a view of 60 degrees spans about
  // 7.4 units at the plane of the foods, so the interior height of 5.8 fits with some room around
  // it.
  cameraObject->transform().SetPosition({0, kCameraY, -6.4f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 60;
  camera->depth = 1;  // over the restaurant's camera while the puzzle plays
  // The mask has one bit set, 1 << 8 = 256. Whatever this camera should show must be on the puzzle
  // layer, including objects added while playing.
  camera->cullingMask = 1u << kPuzzleLayer;
  camera->backgroundColor = Color::Bytes(52, 40, 36);

  auto* touch = GameObject::Create("TouchEvent", &root)->AddComponent<MiniGame::TouchEvent>();
  touch->isEditor = true;

  GameObject* managerObject = GameObject::Create("MiniGameManager", &root);
  auto* manager = managerObject->AddComponent<MiniGame::MiniGameManager>();
  manager->touchEvent = touch;
  // Paths count from 1 and the list from 0, so level 1 ends up at index 0. The stage templates
  // must be registered before this builder runs, because they are looked up here by path.
  for (int i = 1; i <= static_cast<int>(NormalLayouts().size()); ++i)
    manager->levels.levels.push_back(engine::Resources::LoadTemplate(NormalLevelPath(i)));
  for (int i = 1; i <= static_cast<int>(HardLayouts().size()); ++i)
    manager->hardLevels.levels.push_back(engine::Resources::LoadTemplate(HardLevelPath(i)));
  scene->miniGameManager = manager;

  BuildKitchen(&root);
  GameObject* fridge = BuildFridge(&root);
  manager->frige = fridge;

  GameObject* rig = GameObject::Create("MovingCamera", &root);
  auto* moving = rig->AddComponent<MiniGame::MovingCamera>();
  // Stations are empty objects that mark a place. They are set in world coordinates, so the rig's
  // own position does not shift them.
  auto station = [&](const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name, rig);
    go->transform().SetPosition(at);
    return go;
  };
  // The view begins 4.2 units further back than it plays and ends 3.2 further back, which leaves
  // room to see the door swing towards the viewer.
  moving->beganPos = station("BeganPos", {0, kCameraY, -10.6f});
  moving->playingPos = station("PlayingPos", {0, kCameraY, -6.4f});
  moving->endedPos = station("EndedPos", {0, kCameraY, -9.6f});
  moving->fridgeAnimator = fridge->GetComponent<engine::Animator>();
  manager->movingCamera = moving;

  // Confetti in front of the fridge when a level is won.
  GameObject* effect = GameObject::Create("FinishEffect", &root);
  // At z = -2.5 the confetti starts between the playing camera at -6.4 and the closed door at
  // about -0.76, above the view's centre, and it is turned to face down.
  effect->transform().SetPosition({0, kCameraY + 2.2f, -2.5f});
  effect->transform().SetEulerAngles({90, 0, 0});
  ParticleLook confetti = ConfettiLook();
  confetti.lifetime = 2.0f;
  confetti.coneAngle = 70;
  AddParticles(effect, confetti);
  // Must follow AddParticles and must not be left out: on another layer the puzzle's camera would
  // not draw the confetti.
  effect->SetLayerRecursively(kPuzzleLayer);
  manager->finishEffect = effect->GetComponent<engine::ParticleSystem>();

  BuildScreen(root, manager);

  // The mini-games' display: coins, keys and the result panel. The puzzle
  // has its own start hint and caption, so the display's stay empty.
  MiniGameUIOptions display;
  display.hint = "";
  display.caption1 = "";
  display.caption2 = "";
  display.guide = false;
  // The display may come back null, and it may have no such bar; in both cases the lines below
  // change nothing.
  MiniGameUICanvas* ui = BuildMiniGameUI(&root, display);
  // Nothing fills a bar here: the timer stands where it would be.
  if (engine::GameObject* bar = ui ? ui->gameObject()->Find("PRBarGroup") : nullptr)
    bar->SetActive(false);
}

}  // namespace

// The foods and stages are registered along with the process, so their paths are known by the time
// BuildProcess asks for them.
void RegisterFoodPuzzleContent() {
  RegisterFoodTemplates();
  RegisterStageTemplates();
  engine::Resources::RegisterTemplate(std::string(ProcessManager::kFoodPuzzlePath), BuildProcess);
}

}  // namespace ember::content
