/*
 * Registers the grill stage as a template, together with the small emotion pictures it uses.
 * Building the stage puts a GameManager on the root first, then adds the painter with its lights,
 * the burner and a canvas, and hands the finished pieces to the manager's fields. The canvas is
 * built back to front: the touch area, the play panel, the lessons, the captions and the closing
 * panel. The lessons keep watching the manager's state through small functions set here.
 */
#include "content/grill/grill_stage_template.h"

#include "content/bonus/bonus_content.h"
#include "content/models/model_kit.h"
#include "content/sprites/sprite_names.h"
#include "content/ui/ui_build.h"
#include "grill/emotion.h"
#include "grill/game_manager.h"
#include "grill/lemniscate_of_bernoulli.h"
#include "grill/mouse_painter.h"
#include "grill/ui_button_tool.h"
#include "platform/engine/render/light.h"
#include "progression/tutorial_hand.h"
#include "progression/ui_level.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The burner waits over the griddle's lower right rim, a little above the
// food, so the flame it steers stays close to what it cooks and the whole
// torch, trailing down to the right, shows above the bottom of the screen.
constexpr Vector3 kBurnerRest{1.1f, 1.2f, -3.8f};
const Color kGold = Color::Bytes(255, 200, 60);
const Color kGoldTint = Color::Bytes(255, 230, 120);  // turns the orange fill golden

// Builds one progress bar, empty at first, hung from the top of the panel. The range is read here
// once, so changing it later does not move the band.
GameObject* Bar(GameObject* panel, const std::string& frameName, float y, const char* fillSprite,
                Color tint, const grill::SeasoningRange* range) {
  constexpr float kWidth = 700, kHeight = 56;
  GameObject* frame =
      UiRect(panel, frameName, Vector2(0.5f, 1), Vector2(0, y), Vector2(kWidth, kHeight));
  UiImage(frame, "PRBarOutline", Vector2(0.5f, 0.5f), Vector2(0),
          Vector2(kWidth + 24, kHeight + 24), Color::White(), sprites::kBarFrame);
  auto* bar = UiImage(frame, "PRBar", Vector2(0.5f, 0.5f), Vector2(0), Vector2(kWidth, kHeight),
                      tint, fillSprite);
  bar->type = engine::ui::Image::Type::Filled;
  bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  bar->fillOrigin = engine::ui::Image::OriginLeft;
  bar->SetFillAmount(0);
  if (range) {
    // The target range as a bright band with a tick at each end.
    float lo = (range->first - 0.5f) * kWidth, hi = (range->second - 0.5f) * kWidth;
    // The range is in fractions of the bar and becomes offsets from its centre. A range of 0.6 to
    // 0.8 gives lo 70 and hi 210 on the 700 wide bar, so the band is 140 wide and centred at 140.
    auto* zone = UiImage(frame, "RangeZone", Vector2(0.5f, 0.5f), Vector2((lo + hi) / 2, 0),
                         Vector2(hi - lo, kHeight + 20), Color(1, 1, 1, 0.35f));
    zone->raycastTarget = false;
    UiImage(frame, "RangeMarkerLow", Vector2(0.5f, 0.5f), Vector2(lo, 0), Vector2(16, kHeight + 34),
            Color::White(), sprites::kBarMarker)
        ->raycastTarget = false;
    UiImage(frame, "RangeMarkerHigh", Vector2(0.5f, 0.5f), Vector2(hi, 0),
            Vector2(16, kHeight + 34), Color::White(), sprites::kBarMarker)
        ->raycastTarget = false;
  }
  // Returns the fill and not the frame, so a caller who wants to hide the outline and the band as
  // well has to go up to the parent.
  return bar->gameObject();
}

// Stacks the texts on the same spot, all hidden, so that one can be switched on. Each object is
// named after its text, and the lists used here repeat a text, so the position in the list is what
// tells them apart.
GameObject* Captions(GameObject* parent, const std::string& name, Vector2 position,
                     std::initializer_list<const char*> texts, int fontSize) {
  GameObject* holder = UiRect(parent, name, Vector2(0.5f, 0.5f), position, Vector2(900, 200));
  for (const char* t : texts) {
    auto* text =
        UiText(holder, t, Vector2(0.5f, 0.5f), Vector2(0), Vector2(900, 200), t, fontSize, kGold);
    text->gameObject()->AddComponent<engine::ui::Outline>()->effectColor =
        Color(0.35f, 0.15f, 0.05f, 1);
    text->gameObject()->SetActive(false);
  }
  return holder;
}

// Makes a finger picture that moves by itself over the play panel.
GameObject* GuideFinger(GameObject* panel, const std::string& name, Vector2 anchor) {
  auto* finger =
      UiImage(panel, name, anchor, Vector2(0), Vector2(110, 140), Color::White(), sprites::kFinger);
  // The finger lies over the touch area, so it must let touches through or it would block the
  // gesture it shows.
  finger->raycastTarget = false;
  auto* motion = finger->gameObject()->AddComponent<LemniscateOfBernoulli>();
  motion->lineScaleX = 160;
  motion->lineScaleY = 110;
  // No movement in depth keeps the finger in the plane of the canvas.
  motion->lineScaleZ = 0;
  return finger->gameObject();
}

// A newcomer's lesson: a hand that plays the gesture over the play area, and a
// caption on a dark pill near the bottom of the screen saying what it does.
TutorialHand* Lesson(GameObject* canvas, const std::string& lesson, Vector2 handAnchor,
                     const std::string& caption) {
  // The root fills the canvas so that the hand and the caption can be anchored anywhere on the
  // screen; the lesson "Burner" gives "TutorialBurner".
  GameObject* root = UiFill(canvas, "Tutorial" + lesson);
  auto* hand = UiImage(root, "TutorialHand", handAnchor, Vector2(0), Vector2(150, 190),
                       Color::White(), sprites::kFinger);
  hand->raycastTarget = false;
  auto* pill = UiImage(root, "TutorialCaption", Vector2(0.5f, 0.14f), Vector2(0),
                       Vector2(1000, 150), Color::White(), sprites::kPanelDark);
  pill->raycastTarget = false;
  auto* text = UiText(pill->gameObject(), "Text", Vector2(0.5f, 0.5f), Vector2(0),
                      Vector2(940, 130), caption, 52, Color::White());
  // A long caption shrinks down to size 30 to stay within the pill.
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 30;
  text->resizeTextMaxSize = 52;
  // Hidden until the lesson's process shows (and for good once it is learnt).
  hand->gameObject()->SetActive(false);
  pill->gameObject()->SetActive(false);
  // The component sits on the root, which stays active while the hand and pill are hidden; on a
  // hidden object it could not run to bring them up.
  auto* tutorial = root->AddComponent<TutorialHand>();
  tutorial->lesson = lesson;
  tutorial->hand = hand->gameObject();
  // The gesture, the guide finger to replace and the test for showing are left for the caller to
  // set.
  return tutorial;
}

void RegisterEmotions() {
  const char* good[] = {"Emotions/Good1", "Emotions/Good2", "Emotions/Good3"};
  const char* bad[] = {"Emotions/Bad1", "Emotions/Bad2"};
  auto reg = [](const char* path, const char* sprite) {
    // The builder can run after this function has returned, so it captures the sprite name by
    // value; the name must be a constant that stays valid.
    engine::Resources::RegisterTemplate(path, [sprite](GameObject& root) {
      auto* rect = root.AddComponent<engine::ui::RectTransform>();
      rect->SetSizeDelta(Vector2(90, 90));
      auto* image = root.AddComponent<engine::ui::Image>();
      image->sprite = engine::Resources::GetSprite(sprite);
      image->raycastTarget = false;
      root.AddComponent<Emotion>();
    });
  };
  // The pictures carry their own colours; a tint would only muddy them.
  reg(good[0], sprites::kEmotionGood);
  reg(good[1], sprites::kEmotionWow);
  reg(good[2], sprites::kStar);
  // Both bad paths use the same picture, so choosing between them makes no visible difference.
  reg(bad[0], sprites::kEmotionBad);
  reg(bad[1], sprites::kEmotionBad);
}

// Builder of the stage template. The manager comes first because the later steps fill its fields
// and read its seasoning ranges.
void BuildStage(GameObject& root) {
  auto* gm = root.AddComponent<GameManager>();
  gm->SpecialOfferTemplate = engine::Resources::LoadTemplate(kSpecialOfferPath);

  // The brush and both lights are made before the painter component is added, and it is given no
  // pointers to them here. Keep their names and their place under this object when changing the
  // stage.
  GameObject* painterObject = GameObject::Create("MousePainter", &root);
  GameObject::Create("Brush", painterObject);
  GameObject* lightB = GameObject::Create("LightB", painterObject);
  auto* flameLight = lightB->AddComponent<engine::Light>();
  flameLight->type = engine::LightType::Point;
  flameLight->color = Color::Bytes(255, 150, 60);
  flameLight->intensity = 1.4f;
  flameLight->range = 3.0f;
  // Both lights start switched off, so the stage begins with the scene's own lighting.
  lightB->SetActive(false);
  GameObject* lightC = GameObject::Create("LightC", painterObject);
  // Hangs three units above the middle of the griddle; with a range of 5 it reaches the griddle
  // and some way around it.
  lightC->transform().SetLocalPosition(kGriddleCentre + Vector3(0, 3, 0));
  auto* stageLight = lightC->AddComponent<engine::Light>();
  stageLight->type = engine::LightType::Point;
  stageLight->color = Color::Bytes(255, 190, 120);
  stageLight->intensity = 0.5f;
  stageLight->range = 5.0f;
  lightC->SetActive(false);
  auto* painter = painterObject->AddComponent<MousePainter>();
  painter->BubblePopPref = engine::Resources::LoadTemplate("Effects/BubblePop");

  const engine::Template* burner = engine::Resources::LoadTemplate("burnerGroup/burnerGroup1");
  // Without the template the stage is still built, and the manager's burner field keeps its
  // initial value.
  if (burner) {
    GameObject* b = engine::Instantiate(burner, kBurnerRest, engine::Identity(), &root.transform());
    // The fixed name hides which burner model is in place, so a lookup by name does not depend on
    // the model.
    b->SetName("burnerGroup");
    gm->burnerGroup = b;
  }

  // Uses 5 where the heads-up canvas of the scene uses 10, so the dimming overlay and result
  // screen come out on top of the stage.
  GameObject* canvas = UiCanvas(&root, "GameCanvas", 5);
  // An invisible image over the whole screen that catches the touches. It is the first child, so
  // whatever is added later lies above it, and pictures there need raycastTarget off to let a
  // touch through.
  auto* play =
      UiImage(canvas, "PlayArea", Vector2(0.5f, 0.5f), Vector2(0), Vector2(0), Color::Clear());
  // Anchors at opposite corners with a size of zero make the image follow the size of the canvas.
  play->rectTransform()->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  auto* tool = play->gameObject()->AddComponent<UIButtonTool>();
  tool->buttonType = ButtonType::PlayArea;
  // The touch area reports to the stage root, the object that carries the manager.
  tool->OnClick = &root;

  GameObject* panel = UiFill(canvas, "GamePanel");
  GameObject* badge = UiImage(panel, "LevelBadge", Vector2(0.5f, 1), Vector2(0, -110),
                              Vector2(380, 110), Color::White(), sprites::kButtonWhite)
                          ->gameObject();
  // The badge is only for reading, so touches on it go through to the play area.
  badge->GetComponent<engine::ui::Image>()->raycastTarget = false;
  badge->AddComponent<UILevel>()->spriteVipOrder = engine::Resources::GetSprite(sprites::kVipOrder);
  UiText(badge, "LevelText", Vector2(0.5f, 0.5f), Vector2(0), Vector2(380, 110), "LEVEL 1", 56,
         Color::Bytes(70, 55, 45));
  // The two slots draw nothing; they are tiny rectangles that mark a place, and both start at the
  // centre of the panel.
  UiRect(panel, "EmotionSlot1", Vector2(0.5f, 0.5f), Vector2(0), Vector2(10, 10));
  UiRect(panel, "EmotionSlot2", Vector2(0.5f, 0.5f), Vector2(0), Vector2(10, 10));
  GuideFinger(panel, "GuideFinger", Vector2(0.5f, 0.32f));
  GuideFinger(panel, "GuideFinger2", Vector2(0.5f, 0.42f));
  // All three bars hang at the same height, 250 below the top edge, so showing two at once would
  // draw one over the other. The first has no target range and so no band; the other two take
  // theirs from the manager, which must hold its final values by now.
  gm->PRBar = Bar(panel, "PRBarFrame", -250, sprites::kBarFillOrange, Color::White(), nullptr);
  gm->SeasoningBar = Bar(panel, "SeasoningBarFrame", -250, sprites::kBarFill, Color::White(),
                         &gm->SeasoningNormalProcessRange);
  gm->SeasoningBarVip = Bar(panel, "SeasoningBarVipFrame", -250, sprites::kBarFillOrange, kGoldTint,
                            &gm->SeasoningProcessVipRange);
  gm->GamePanel = panel;

  // One star is a failed plate (the result screen asks for a retry): its
  // captions say so too, never a word of praise before "Too burnt!".
  // The burner moves by the finger's movement, not to where it presses; the
  // seasoning ends when the finger lifts inside the bar's band.
  engine::Ref<GameManager> manager(gm);
  TutorialHand* flame =
      Lesson(canvas, "Burner", Vector2(0.5f, 0.3f), "Drag anywhere: the flame follows your finger");
  // The flame lesson sets no test for being done, unlike the seasoning lesson below.
  flame->gesture = TutorialHand::Gesture::Drag;
  // The guide finger is looked up by name, so it has to exist before this line and keep that name.
  flame->replaces = panel->Find("GuideFinger");
  // The functions outlive this call, so they hold the manager through a Ref taken by value and
  // test it first: once the manager is gone they answer false. The lesson shows in stage 1 until
  // the burning is finished, and that flag is static, shared by all managers.
  flame->showing = [manager] {
    return manager && manager->currStage == 1 && !GameManager::burningFinished;
  };
  TutorialHand* seasoning =
      Lesson(canvas, "Seasoning", Vector2(0.5f, 0.42f), "Hold to season. Lift inside the band!");
  seasoning->gesture = TutorialHand::Gesture::HoldAndLift;
  seasoning->replaces = panel->Find("GuideFinger2");
  seasoning->showing = [manager] { return manager && manager->currStage == 2; };
  // Counts as learnt once the manager marks the seasoning as completed, not when the hand has
  // merely been shown.
  seasoning->done = [manager] { return manager && manager->seasoningCompeleted; };

  // Four texts for zero to three stars, in that order; swapping or removing one would put the
  // wrong words with a result.
  gm->BurningFinishedText = Captions(canvas, "BurningFinishedText", Vector2(0, 250),
                                     {"Burnt...", "Burnt...", "Great!", "Perfect!"}, 110);

  // Added after the play panel and the lessons, so it is drawn over them.
  GameObject* done = UiFill(canvas, "CompeletedPanel");
  UiImage(done, "Shain", Vector2(0.5f, 0.62f), Vector2(0), Vector2(900, 900),
          Color(1, 0.95f, 0.7f, 0.9f), sprites::kShine)
      ->raycastTarget = false;
  GameObject* stars = UiRect(done, "Stars", Vector2(0.5f, 0.62f), Vector2(0), Vector2(700, 220));
  // Places the stars at x -220, 0 and 220 with the middle one raised by 40, named "Star1" to
  // "Star3" from left to right.
  for (int i = 0; i < 3; ++i)
    UiImage(stars, "Star" + std::to_string(i + 1), Vector2(0.5f, 0.5f),
            Vector2((i - 1) * 220.0f, i == 1 ? 40.0f : 0.0f), Vector2(190, 190), Color::White(),
            sprites::kStar)
        ->raycastTarget = false;
  // In the same order as the burning captions above, so one star again gets a text of failure.
  gm->CompeletedText = Captions(done, "CompeletedText", Vector2(0, 420),
                                {"Oh no...", "Oh no...", "Great!", "Excellent!"}, 120);
  gm->Stars = stars;
  gm->CompeletedPanel = done;

  // These paths must be registered before the stage is built, which RegisterGrillStage sees to.
  for (const char* path : {"Emotions/Good1", "Emotions/Good2", "Emotions/Good3"})
    gm->GoodEmotions.push_back(engine::Resources::LoadTemplate(path));
  for (const char* path : {"Emotions/Bad1", "Emotions/Bad2"})
    gm->BadEmotions.push_back(engine::Resources::LoadTemplate(path));
}

}  // namespace

// The emotions go first because the stage's builder loads them by path.
void RegisterGrillStage() {
  RegisterEmotions();
  engine::Resources::RegisterTemplate(kGrillStagePath, BuildStage);
}

}  // namespace ember::content
