/*
 * Assembles the screen mask, the coin counter and the result screen as object trees in code,
 * mostly from the ui_kit pieces. Each builder works between BeginBuild and EndBuild, so that
 * component fields are filled before anything wakes, and an early return must not fall between the
 * two. Sprites and the flying coin template are registered first, because the pieces look them up
 * by name while they are built.
 */
#include "content/ui/screen_builders.h"

#include "content/sprites/sprite_names.h"
#include "content/sprites/ui_sprites.h"
#include "content/ui/ui_kit.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"
#include "progression/coin_animation.h"
#include "progression/result.h"
#include "progression/ui_coin.h"
#include "progression/ui_mask.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace Layout = engine::ui::Layout;
namespace kit = ui_kit;

namespace {

// The coin icon's little pop when a coin lands.
std::shared_ptr<const engine::AnimatorController> CoinIconController() {
  // Built at the first call and then shared: the controller is const, and each Animator is given
  // the same one.
  static const auto controller = [] {
    auto idle = std::make_shared<engine::AnimationClip>("idle", true);
    idle->AddVector3Track("", engine::TrackProperty::LocalScale, {{0, {1, 1, 1}}, {1, {1, 1, 1}}});
    auto pop = std::make_shared<engine::AnimationClip>("coin animation");
    pop->AddVector3Track("", engine::TrackProperty::LocalScale,
                         {{0, {1, 1, 1}}, {0.08f, {1.25f, 1.25f, 1}}, {0.2f, {1, 1, 1}}});
    auto c = std::make_shared<engine::AnimatorController>("CoinIcon");
    c->AddState("idle", idle);
    c->AddState("coin animation", pop);
    // No condition is set, so the pop plays through its 0.2 seconds (scale 1, 1.25 at 0.08, back
    // to 1) and then falls back to "idle" by itself.
    c->AddTransition("coin animation", "idle").hasExitTime = true;
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

}  // namespace

void RegisterScreenTemplates() {
  RegisterUISprites();
  // The template's presence marks the work as done, which makes repeated calls harmless.
  if (engine::Resources::LoadTemplate(kFlyingCoinPath)) return;
  engine::Resources::RegisterTemplate(kFlyingCoinPath, [](GameObject& root) {
    auto* rt = Layout::Require(&root);
    rt->SetSizeDelta({90, 90});
    auto* image = root.AddComponent<engine::ui::Image>();
    image->sprite = engine::Resources::GetSprite(sprites::kCoin);
    // A coin in flight passes over buttons and must not catch their taps.
    image->raycastTarget = false;
    root.AddComponent<CoinAnimation>();
  });
}

GameObject* BuildUIMask() {
  // Answers before BeginBuild, so a repeated call leaves no build open and makes no second mask.
  if (UIMask::instance) return UIMask::instance->gameObject();
  RegisterUISprites();
  engine::World& world = engine::World::Current();
  world.BeginBuild();
  GameObject* root = Layout::CreateCanvas("UIMask", {1080, 1920}, 0, 100);
  auto* overlay = kit::Fill(root, "MaskOverlay", sprites::kWhite, Color::Bytes(38, 26, 22));
  overlay->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  root->AddComponent<UIMask>();
  world.EndBuild();
  return root;
}

GameObject* BuildUICoin(GameObject* parent) {
  RegisterScreenTemplates();
  // Fields are set before the components wake, as in a scene build.
  engine::World::Current().BeginBuild();
  GameObject* root = Layout::CreateUIObject("CoinLabel", parent);
  // Anchor and pivot are both the top left corner, so the offset is a plain margin: the label
  // spans 40 to 370 across and 40 to 150 down from the parent's corner.
  Layout::Place(Layout::Require(root), {0, 1}, {40, -40}, {330, 110}, Vector2(0, 1));
  auto* pill = root->AddComponent<engine::ui::Image>();
  pill->sprite = engine::Resources::GetSprite(sprites::kPanelDark);
  pill->type = engine::ui::Image::Type::Sliced;
  pill->raycastTarget = false;

  auto* icon = kit::Picture(root, "CoinIcon", sprites::kCoin, {0, 0.5f}, {55, 0}, {100, 100});
  icon->raycastTarget = false;
  auto* animator = icon->gameObject()->AddComponent<engine::Animator>();
  animator->SetController(CoinIconController());
  // The number hangs under the icon, so the icon's pop scales it too, and its position is measured
  // from the icon's middle.
  auto* number =
      kit::Label(icon->gameObject(), "TextCoin", "00", 64, {0.5f, 0.5f}, {160, 0}, {190, 100});
  number->alignment = engine::ui::TextAnchor::MiddleLeft;

  GameObject* effects = Layout::CreateUIObject("CoinEffects", root);
  Layout::Stretch(Layout::Require(effects));
  // A canvas of its own gives the flying coins a separate sorting order, and with events off this
  // stretched layer lets taps through.
  auto* canvas = effects->AddComponent<engine::ui::Canvas>();
  canvas->receivesEvents = false;
  canvas->SetSortingOrder(20);

  auto* coin = root->AddComponent<UICoin>();
  coin->TextCoin = number;
  // Found because RegisterScreenTemplates ran at the top; without that call the lookup could come
  // before the registration.
  coin->coinTemplate = engine::Resources::LoadTemplate(kFlyingCoinPath);
  coin->parentEffect = effects;
  engine::World::Current().EndBuild();
  return root;
}

GameObject* BuildResultScreen(GameObject* parent, GameObject* levelObject) {
  RegisterScreenTemplates();
  engine::World::Current().BeginBuild();
  GameObject* root = Layout::CreateUIObject("Result", parent);
  Layout::Stretch(Layout::Require(root));
  auto* result = root->AddComponent<Result>();
  // The button actions hold this reference instead of the raw pointer, so a click after the screen
  // is gone does nothing.
  engine::Ref<Result> self(result);

  // Made before any other child, which keeps it child 0 of the root.
  GameObject* panel =
      kit::Fill(root, "Panel", sprites::kWhite, Color(0.08f, 0.05f, 0.04f, 0.55f))->gameObject();

  // The reward card, with a shine behind the coin.
  engine::ui::Text* reward = kit::RewardCard(panel, {0, 180}, {820, 560});
  // RewardCard answers the amount text, so the card itself is reached as that text's parent.
  GameObject* cardGo = reward->transform().parent()->gameObject();
  auto* shine = kit::Picture(cardGo, "Shine", sprites::kShine, {0.5f, 0.5f}, {0, -20}, {520, 520},
                             Color(1, 1, 1, 0.8f));
  shine->raycastTarget = false;
  // The card's children were ribbon 0, coin 1, amount 2 and shine 3; moving the shine to 1 gives
  // ribbon, shine, coin, amount. Later siblings draw on top, so the coin and the amount stay in
  // front of the rays.
  shine->transform().SetSiblingIndex(1);  // over the ribbon's card, under the coin
  result->TextCoinReward.emplace_back(reward);

  // Triple by advert: the biggest button.
  auto* ads = kit::WatchAdsButton(panel, {0, -240}, [self] {
    if (self) self->WatchAds();
  });
  GameObject* adsGo = ads->gameObject();
  // This dark label is the shadow. The bright copy is its child, 4 units left and 4 up, and both
  // hold the same text, so code that changes the amount has to write both.
  auto* adText = kit::Label(adsGo, "Text", "60", 84, {0.5f, 0.5f}, {40, 6}, {300, 140},
                            Color::Bytes(70, 30, 110, 160), false);
  auto* adCopy =
      kit::Label(adText->gameObject(), "Text", "60", 84, {0.5f, 0.5f}, {-4, 4}, {300, 140});
  adCopy->raycastTarget = false;
  kit::Picture(adsGo, "Coin", sprites::kCoin, {0.5f, 0.5f}, {220, 6}, {90, 90})->raycastTarget =
      false;
  result->ButtonWatchAds = ads;
  result->ButtonClaim = kit::ClaimButton(panel, {0, -470}, [self] {
    if (self) self->Claim();
  });

  // The poor-result path: only this survives when the level is to be retried.
  auto* retry = kit::RetryButton(panel, {0, -300}, [self] {
    if (self) self->Retry();
  });
  // The card is a child of the button, so one SetActive on the button shows or hides both. Its
  // offset counts from the button: -300 + 420 puts it 120 above the panel's middle.
  kit::TryAgainCard(retry->gameObject(), {0, 420}, "Too burnt! Try again");
  retry->gameObject()->SetActive(false);

  result->LevelObject = levelObject;
  engine::World::Current().EndBuild();
  return root;
}

}  // namespace ember::content
