/*
 * Assembles the shared mini-game display as one canvas and wires it to its MiniGameUICanvas
 * component. BuildMiniGameUI creates the root, lets AddDisplay pick the component, then calls the
 * helpers, which hang their groups under the root and store what the component needs in its
 * fields. Control comes back through button callbacks that call Claim, WatchAds and Retry on the
 * component. Object names and child positions are part of the contract, so renaming or reordering
 * parts can break whoever looks them up.
 */
#include "content/minigames/common/mini_game_ui_builder.h"

#include "content/sprites/sprite_names.h"
#include "content/sprites/ui_sprites.h"
#include "content/ui/screen_builders.h"
#include "content/ui/ui_build.h"
#include "content/ui/ui_kit.h"
#include "grill/lemniscate_of_bernoulli.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace Layout = engine::ui::Layout;
namespace kit = ui_kit;

namespace {

const Color kGold = Color::Bytes(255, 200, 60);

// The advert button starts at a tenth of its size when the panel opens; this
// pops it back up.
class GrowToFullSize : public engine::Component {
 public:
  // Adds 4 per second, so growing from 0.1 to 1 takes about 0.23 s. Unscaled time keeps it going
  // while game time is slowed or stopped. At full size it does nothing until something shrinks the
  // object again, so it can stay attached for the next opening.
  void Update() override {
    float s = transform().localScale().x;
    if (s >= 1) return;
    s = std::min(1.0f, s + engine::Time::unscaledDeltaTime() * 4);
    transform().SetLocalScale({s, s, 1});
  }
};

// The plain kind breaks out of the switch to the base component at the end, and so would a kind
// without a case of its own.
MiniGameUICanvas* AddDisplay(GameObject* root, MiniGameUIOptions::Kind kind) {
  switch (kind) {
    case MiniGameUIOptions::Kind::KnifeSharpening:
      return root->AddComponent<KnifeSharpeningUI>();
    case MiniGameUIOptions::Kind::FoodSelection:
      return root->AddComponent<FoodSelectionUI>();
    case MiniGameUIOptions::Kind::MiniGame:
      break;
  }
  return root->AddComponent<MiniGameUICanvas>();
}

void KeySlots(GameObject* root, MiniGameUICanvas* ui) {
  GameObject* chest = Layout::CreateUIObject("Chest Bonus", root);
  Layout::Place(Layout::Require(chest), {1, 1}, {-215, -95}, {350, 110});
  // The pill is on "Keys": every picture under "Panel" is a key slot.
  auto* keys = kit::Fill(chest, "Keys", sprites::kPanelDark, Color::White());
  keys->type = engine::ui::Image::Type::Sliced;
  keys->raycastTarget = false;
  // An extra level that holds nothing but the slots, so its children can be counted as keys. The
  // slots are 96 wide and 105 apart, at -105, 0 and 105.
  GameObject* panel = Layout::CreateUIObject("Panel", keys->gameObject());
  Layout::Stretch(Layout::Require(panel));
  for (int i = 0; i < 3; ++i)
    kit::Picture(panel, "Key" + std::to_string(i + 1), sprites::kKeyLock, {0.5f, 0.5f},
                 {-105.0f + 105 * i, 0}, {96, 96})
        ->raycastTarget = false;
  ui->ChestBonus = chest;
  // The slots start with the locked picture; the display gets both sprites.
  ui->SpriteKey = engine::Resources::GetSprite(sprites::kKey);
  ui->SpriteKeyLock = engine::Resources::GetSprite(sprites::kKeyLock);
}

// The names matter: the bar is looked up as "PRBarGroup/Bar", for example by the cutting game. The
// title is added after the bar so that the bar stays child 0.
void ProgressBar(GameObject* root, const MiniGameUIOptions& options) {
  constexpr float kWidth = 640, kHeight = 56;
  // The frame is the group's own picture, so the bar can be its first child.
  auto* frame = kit::Picture(root, "PRBarGroup", sprites::kBarFrame, {0.5f, 1}, {0, -250},
                             {kWidth + 24, kHeight + 24});
  frame->raycastTarget = false;
  auto* bar = kit::Picture(frame->gameObject(), "Bar", sprites::kBarFillOrange, {0.5f, 0.5f},
                           {0, 0}, {kWidth, kHeight});
  // A filled image shows the part given by its fill amount, here from the left edge and starting
  // empty, so progress needs no resizing.
  bar->type = engine::ui::Image::Type::Filled;
  bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  bar->fillOrigin = engine::ui::Image::OriginLeft;
  bar->SetFillAmount(0);
  bar->raycastTarget = false;
  if (!options.barTitle.empty())
    kit::Label(frame->gameObject(), "Title", options.barTitle, 46, {0.5f, 1}, {0, 40}, {700, 60});
}

void Guide(GameObject* root, const MiniGameUIOptions& options) {
  GameObject* group = Layout::CreateUIObject("GuideGroup", root);
  Layout::Stretch(Layout::Require(group));
  // Child 0: the still hand shown before the display starts; child 1 the moving one.
  auto* still =
      kit::Picture(group, "GuideStill", sprites::kFinger, options.guideAnchor, {0, 0}, {110, 140});
  still->raycastTarget = false;
  auto* finger =
      kit::Picture(group, "GuideFinger", sprites::kFinger, options.guideAnchor, {0, 0}, {110, 140});
  finger->raycastTarget = false;
  auto* motion = finger->gameObject()->AddComponent<LemniscateOfBernoulli>();
  motion->lineScaleX = 170;
  motion->lineScaleY = 110;
  // No depth in the figure, so the finger stays in the plane of the canvas.
  motion->lineScaleZ = 0;
  // Both hands exist from the start, but the moving one begins hidden, so they do not show on top
  // of each other.
  finger->gameObject()->SetActive(false);
}

GameObject* Caption(GameObject* panel, const std::string& name, const std::string& text) {
  GameObject* holder = Layout::CreateUIObject(name, panel);
  Layout::Place(Layout::Require(holder), {0.5f, 0.5f}, {0, 520}, {960, 220});
  auto* shine = kit::Picture(holder, "Shine", sprites::kShine, {0.5f, 0.5f}, {0, 0}, {620, 620},
                             Color(1, 0.95f, 0.7f, 0.7f));
  shine->raycastTarget = false;
  kit::Label(holder, "Text", text, 130, {0.5f, 0.5f}, {0, 0}, {960, 220}, kGold);
  return holder;
}

// The panel's children are told apart by position, so the order of creation below must hold:
// reward, retry, first caption, second caption. The button callbacks keep a Ref instead of the raw
// pointer and test it on each press, so a press does nothing once the Ref is empty.
void ResultPanel(GameObject* root, MiniGameUICanvas* ui, const MiniGameUIOptions& options) {
  engine::Ref<MiniGameUICanvas> self(ui);
  auto* dim = kit::Fill(root, "ResultPanel", sprites::kWhite, Color(0.08f, 0.05f, 0.04f, 0.55f));
  GameObject* panel = dim->gameObject();

  // Child 0: the reward group.
  GameObject* reward = Layout::CreateUIObject("RewardGroup", panel);
  Layout::Stretch(Layout::Require(reward));
  ui->TextCoinReward.emplace_back(kit::RewardCard(reward, {0, 80}, {820, 480}));
  auto* ads = kit::WatchAdsButton(reward, {0, -300}, [self] {
    if (self) self->WatchAds();
  });
  // The text is made once from the rate the component holds at this moment; nothing here updates
  // it if the rate is changed later.
  kit::Label(ads->gameObject(), "Text", engine::Str("x", ui->watchAdsRate), 84, {0.5f, 0.5f},
             {60, 6}, {300, 140});
  ads->gameObject()->AddComponent<GrowToFullSize>();
  ui->ButtonWatchAds = ads;
  ui->ButtonClaim = kit::ClaimButton(reward, {0, -530}, [self] {
    if (self) self->Claim();
  });

  // Child 1: the retry group.
  GameObject* retryGroup = Layout::CreateUIObject("RetryGroup", panel);
  Layout::Stretch(Layout::Require(retryGroup));
  kit::TryAgainCard(retryGroup, {0, 120}, "Time's up! Try again");
  kit::RetryButton(retryGroup, {0, -300}, [self] {
    if (self) self->Retry();
  });

  // Children 2 and 3: the captions.
  Caption(panel, "Caption1", options.caption1);
  Caption(panel, "Caption2", options.caption2);
  ui->ResultPanel = panel;
}

}  // namespace

MiniGameUICanvas* BuildMiniGameUI(GameObject* parent, const MiniGameUIOptions& options) {
  // Sprites and screen templates come first, because the parts below fetch pictures by name and
  // the emotions by path.
  RegisterUISprites();
  RegisterScreenTemplates();
  // Paired with EndBuild at the bottom. An early return added in between would leave the build
  // open.
  engine::World::Current().BeginBuild();
  GameObject* root = UiCanvas(parent, "MiniGameUICanvas", options.sortingOrder);
  MiniGameUICanvas* ui = AddDisplay(root, options.kind);
  engine::Ref<MiniGameUICanvas> self(ui);

  GameObject* coins = BuildUICoin(root);
  ui->CoinLabel = coins;
  KeySlots(root, ui);
  // OpenSettings is static and is read on each press, not now, so it may be set after the display
  // is built. While it is empty the button does nothing.
  auto* setting = kit::ButtonWithLabel(root, "ButtonSetting", sprites::kButtonWhite, {0, 1},
                                       {105, -250}, {170, 170}, "", 0, [] {
                                         if (MiniGameUICanvas::OpenSettings)
                                           MiniGameUICanvas::OpenSettings();
                                       });
  kit::Picture(setting->gameObject(), "Icon", sprites::kIconSettings, {0.5f, 0.5f}, {0, 4},
               {80, 80})
      ->raycastTarget = false;
  ui->ButtonSetting = setting->gameObject();

  ProgressBar(root, options);
  if (options.guide) Guide(root, options);
  // The sharpening display gives the hint another object name. The component holds the object
  // itself, so its TapToStart field works for every kind.
  auto* hint = kit::ShrinkToFit(
      kit::Label(
          root,
          options.kind == MiniGameUIOptions::Kind::KnifeSharpening ? "TAPTOSHARPEN" : "TapToStart",
          options.hint, 72, {0.5f, 0.22f}, {0, 0}, {900, 120}),
      72);
  ui->TapToStart = hint->gameObject();

  GameObject* effects = Layout::CreateUIObject("EffectLayer", root);
  Layout::Stretch(Layout::Require(effects));
  ui->ParentCanvasEffect = effects;
  // A path without a template is skipped, so these lists can be shorter than the paths given here
  // but hold no null entries.
  for (const char* path : {"Emotions/Good1", "Emotions/Good2", "Emotions/Good3"})
    if (auto* t = engine::Resources::LoadTemplate(path)) ui->GoodEmotions.push_back(t);
  for (const char* path : {"Emotions/Bad1", "Emotions/Bad2"})
    if (auto* t = engine::Resources::LoadTemplate(path)) ui->BadEmotions.push_back(t);

  ResultPanel(root, ui, options);
  engine::World::Current().EndBuild();
  return ui;
}

}  // namespace ember::content
