/*
 * Builds the bonus parts of the game from code: the key lying in a level, the special offer
 * pop-up, the chest screen with its key slots, and the mystery bonus panel with its cameras. The
 * key and the offer are registered as templates under resource paths, while the chest and mystery
 * screens are built directly between BeginBuild and EndBuild. Each builder creates objects, hands
 * them to the fields of a controller component and connects the buttons to that controller.
 * Children are added from back to front, since later siblings are drawn over earlier ones.
 * RegisterBonusContent comes first in the public builders, because they look up its sprites or
 * templates.
 */
#include "content/bonus/bonus_content.h"

#include "content/bonus/bonus_sprites.h"
#include "content/models/model_kit.h"
#include "content/sprites/sprite_names.h"
#include "content/sprites/ui_sprites.h"
#include "content/ui/ui_kit.h"
#include "grill/game_manager.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/physics/primitive_colliders.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"
#include "progression/chest_bonus.h"
#include "progression/key_object.h"
#include "progression/mystery_bonus.h"
#include "progression/special_offer.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Layout = engine::ui::Layout;
namespace kit = ui_kit;
namespace Meshes = engine::Meshes;

namespace {

constexpr int kChests = 6;
const Color kTextBrown = Color::Bytes(90, 60, 50);
const Color kGoldText = Color::Bytes(255, 190, 40);

// A key slot's little pop when a key lands in it.
std::shared_ptr<const engine::AnimatorController> KeySlotController() {
  // Built on the first call and then shared by the animators of all the slots.
  static const auto controller = [] {
    auto idle = std::make_shared<engine::AnimationClip>("idle", true);
    idle->AddVector3Track("", engine::TrackProperty::LocalScale, {{0, {1, 1, 1}}, {1, {1, 1, 1}}});
    auto pop = std::make_shared<engine::AnimationClip>("scale");
    // Grows to 1.45 by 0.1 and is back at 1 by 0.3. It ends on the scale that idle holds, so the
    // return to idle shows no jump.
    pop->AddVector3Track("", engine::TrackProperty::LocalScale,
                         {{0, {1, 1, 1}}, {0.1f, {1.45f, 1.45f, 1}}, {0.3f, {1, 1, 1}}});
    auto c = std::make_shared<engine::AnimatorController>("KeySlot");
    c->AddState("idle", idle);
    c->AddState("scale", pop);
    // No transition leads from idle to "scale", so the pop has to be started by that state name.
    // The way back needs no condition, since it goes by exit time.
    c->AddTransition("scale", "idle").hasExitTime = true;
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

// A burst of light (hidden until played).
UiBurst* Burst(GameObject* parent, const std::string& name, Vector2 size, Color tint) {
  // The burst lies over other controls, so neither the shine nor its sparks may catch a tap.
  auto* shine = kit::Picture(parent, name, sprites::kShine, {0.5f, 0.5f}, {0, 0}, size, tint);
  shine->raycastTarget = false;
  for (int i = 0; i < 6; ++i) {
    // 1.047 is about a third of pi, which sets the six sparks 60 degrees apart. They sit at 0.36
    // of the size: for a burst of 420, about 151 from the centre.
    float a = i * 1.047f;
    kit::Picture(shine->gameObject(), "Spark", sprites::kStar, {0.5f, 0.5f},
                 {std::cos(a) * size.x * 0.36f, std::sin(a) * size.y * 0.36f}, {70, 70})
        ->raycastTarget = false;
  }
  auto* burst = shine->gameObject()->AddComponent<UiBurst>();
  // Hidden last, once the sparks and the UiBurst component are in place.
  shine->gameObject()->SetActive(false);
  return burst;
}

// Three key pictures on a dark pill.
std::vector<engine::Ref<engine::ui::Image>> KeyRow(GameObject* parent, Vector2 anchor,
                                                   Vector2 position, bool animated) {
  auto* panel = kit::Picture(parent, "Panel", sprites::kPanelDark, anchor, position, {350, 110});
  panel->raycastTarget = false;
  std::vector<engine::Ref<engine::ui::Image>> keys;
  for (int i = 0; i < 3; ++i) {
    // The centres fall at -105, 0 and 105. With pictures 96 wide this leaves gaps of 9, and the
    // row spans -153 to 153 inside the 350 wide panel. Each slot starts with the locked picture.
    auto* key = kit::Picture(panel->gameObject(), "Key" + std::to_string(i + 1), sprites::kKeyLock,
                             {0.5f, 0.5f}, {-105.0f + 105 * i, 0}, {96, 96});
    key->raycastTarget = false;
    // The pop is for the slots of the play screen; the row on the chest screen is built without an
    // animator.
    if (animated)
      key->gameObject()->AddComponent<engine::Animator>()->SetController(KeySlotController());
    keys.emplace_back(key);
  }
  // The order is left to right, so an index into the list is also the position of the slot.
  return keys;
}

// An item's picture on a white card; the picture is the child "Icon".
GameObject* ItemCard(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
  // The card itself is returned, not the picture. Callers reach the picture by the child name
  // "Icon", so that name must not change here alone.
  auto* card = kit::Picture(parent, name, sprites::kSlotOwned, {0.5f, 0.5f}, position, size);
  card->raycastTarget = false;
  kit::Picture(card->gameObject(), "Icon", sprites::kWhite, {0.5f, 0.5f}, {0, 4}, size * 0.78f)
      ->raycastTarget = false;
  return card->gameObject();
}

void BuildKey(GameObject& root) {
  root.SetTag("key");
  auto gold = Mat("KeyGold", Color::Bytes(255, 196, 60));
  auto dark = Mat("KeyGoldDark", Color::Bytes(200, 130, 30));
  // Lying flat: the ring, the shaft and two teeth.
  AddPart(&root, "Ring", Meshes::Torus(0.2f, 0.07f, 12, 6, Flat()), gold, Vector3(-0.32f, 0, 0));
  // The shaft runs from -0.18 to 0.42 along x, and both teeth start inside it, so no gap shows
  // between the boxes.
  AddPart(&root, "Shaft", Meshes::Box(Vector3(0.6f, 0.08f, 0.1f), Flat()), gold,
          Vector3(0.12f, 0, 0));
  AddPart(&root, "Tooth1", Meshes::Box(Vector3(0.08f, 0.08f, 0.16f), Flat()), dark,
          Vector3(0.28f, 0, -0.1f));
  AddPart(&root, "Tooth2", Meshes::Box(Vector3(0.08f, 0.08f, 0.12f), Flat()), dark,
          Vector3(0.4f, 0, -0.08f));
  // One box stands in for the four parts. At 0.3 it is much higher than the 0.08 thick shaft,
  // which makes the flat key easier to touch.
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3(1.0f, 0.3f, 0.55f));
  box->SetCenter(Vector3(0, 0.05f, 0));
  root.AddComponent<KeyObject>();
}

// The offer pop-up: a present box on its turning rays, an advert button to
// open it, a decline that shows after a moment and a close after the gift.
void BuildSpecialOffer(GameObject& root) {
  Layout::Stretch(Layout::Require(&root));
  root.SetName("SpecialOffer");
  auto* offer = root.AddComponent<SpecialOfferController>();
  // The button handlers hold this reference and test it before use, so a press that comes after
  // the controller is gone does nothing.
  engine::Ref<SpecialOfferController> self(offer);
  offer->root = &root;
  // Without a game manager the list stays empty and the pop-up can still be built.
  if (GameManager::instance) offer->Underneath.emplace_back(GameManager::instance->CompeletedPanel);
  kit::Fill(&root, "Backdrop", sprites::kWhite, Color(0.08f, 0.05f, 0.04f, 0.7f));
  auto* ribbon =
      kit::Picture(&root, "Ribbon", sprites::kRibbon, {0.5f, 0.5f}, {0, 620}, {760, 160});
  kit::Label(ribbon->gameObject(), "Title", "SPECIAL OFFER", 66, {0.5f, 0.5f}, {0, 14}, {720, 120});
  kit::Label(&root, "Hint", "A free burner is waiting inside!", 50, {0.5f, 0.5f}, {0, 470},
             {900, 80});

  // Added before the gift box, so the rays turn behind it.
  auto* rays = kit::Picture(&root, "RotateStage", sprites::kShine, {0.5f, 0.5f}, {0, 80},
                            {900, 900}, Color(1, 0.95f, 0.7f, 0.9f));
  rays->raycastTarget = false;
  offer->RotateStage = rays->gameObject();
  GameObject* boxRoot = Layout::CreateUIObject("GiftBox", &root);
  Layout::Place(Layout::Require(boxRoot), {0.5f, 0.5f}, {0, 40}, {420, 420});
  auto* gift = boxRoot->AddComponent<GiftBoxController>();
  offer->giftBoxController = gift;
  GameObject* item = ItemCard(boxRoot, "GiftItem", {0, 150}, {340, 340});
  // The two controllers get different parts of one card: the offer takes the picture inside, to
  // fill it with an item, and the gift box takes the whole card.
  offer->GiftItemImage = item->Find("Icon")->GetComponent<engine::ui::Image>();
  gift->GiftItem = item;
  auto* body =
      kit::Picture(boxRoot, "Box", bonus_sprites::kGiftBox, {0.5f, 0.5f}, {0, -60}, {400, 312});
  body->raycastTarget = false;
  gift->GiftBoxAnimator = body->gameObject();
  // The lid is a child of the box and anchored to its top edge, so it follows the box when that
  // moves.
  auto* lid = kit::Picture(body->gameObject(), "Lid", bonus_sprites::kGiftLid, {0.5f, 1}, {0, 30},
                           {420, 204});
  lid->raycastTarget = false;
  gift->Lid = lid->gameObject();
  item->transform().SetAsLastSibling();  // the gift rises in front of the box
  // Made after the card was moved to the end, so the burst becomes the last child and is drawn
  // over both the card and the box.
  gift->GiftBoxParticleSystem = Burst(boxRoot, "GiftBurst", {700, 700}, Color(1, 0.95f, 0.6f, 1));

  // The button's own label is empty because the caption shares the space with the advert icon: the
  // icon sits at -180 and the word is shifted to 50.
  auto* open = kit::ButtonWithLabel(&root, "ButtonOfferOpen", sprites::kButtonPurple, {0.5f, 0.5f},
                                    {0, -420}, {600, 190}, "", 0, [self] {
                                      if (self) self->OnOpenAds();
                                    });
  kit::Picture(open->gameObject(), "Image", sprites::kIconAd, {0.5f, 0.5f}, {-180, 6}, {110, 110})
      ->raycastTarget = false;
  kit::Label(open->gameObject(), "Text", "OPEN", 80, {0.5f, 0.5f}, {50, 6}, {300, 140});
  offer->buttonOpen = open;
  auto* no = kit::ButtonWithLabel(&root, "ButtonOfferNoThanks", sprites::kWhite, {0.5f, 0.5f},
                                  {0, -620}, {420, 110}, "No thanks", 52, [self] {
                                    if (self) self->OnCancel();
                                  });
  // Alpha 0 hides the white picture but leaves it as the area that takes the tap, so just the
  // words show.
  no->gameObject()->GetComponent<engine::ui::Image>()->color = Color(1, 1, 1, 0);
  offer->buttonNoThanks = no;
  // This button has the same place as the open button, (0, -420), so the two must not show
  // together. Which one is visible is left to the controller.
  offer->buttonClamp =
      kit::ButtonWithLabel(&root, "ButtonOfferClose", sprites::kButtonGreen, {0.5f, 0.5f},
                           {0, -420}, {460, 170}, "GREAT!", 66, [self] {
                             if (self) self->OnClamp();
                           });
}

}  // namespace

void RegisterBonusContent() {
  RegisterUISprites();
  RegisterBonusSprites();
  // The key's template stands for both: the two are registered together below, so finding the
  // first means the second is there too. This lets the builders call the function again and again.
  if (engine::Resources::LoadTemplate(kKeyObjectPath)) return;
  engine::Resources::RegisterTemplate(kKeyObjectPath, BuildKey);
  engine::Resources::RegisterTemplate(kSpecialOfferPath, BuildSpecialOffer);
}

GameObject* AddLevelKey(GameObject* parent, Vector3 localPosition) {
  // Makes sure the path is registered before the load below, so a level can ask for a key before
  // another bonus screen has been built.
  RegisterBonusContent();
  GameObject* key =
      engine::Instantiate(engine::Resources::LoadTemplate(kKeyObjectPath), &parent->transform());
  key->transform().SetLocalPosition(localPosition);
  // A turn of 30 degrees about the upright axis; the key stays flat.
  key->transform().SetLocalEulerAngles(Vector3(0, 30, 0));
  return key;
}

GameObject* BuildChestBonus(GameObject* hud) {
  RegisterBonusContent();
  // Paired with EndBuild at the end. An early return between the two would leave the build open.
  engine::World::Current().BeginBuild();
  GameObject* root = Layout::CreateUIObject("ChestBonus", hud);
  Layout::Stretch(Layout::Require(root));
  auto* bonus = root->AddComponent<ChestBonus>();
  engine::Ref<ChestBonus> self(bonus);
  // The controller gets both pictures, since the slots are created showing the locked one.
  bonus->SpriteKey = engine::Resources::GetSprite(sprites::kKey);
  bonus->SpriteKeyLock = engine::Resources::GetSprite(sprites::kKeyLock);

  // Child 0: the key slots of the play screen.
  GameObject* slots = Layout::CreateUIObject("Keys", root);
  // Top right, on the coin counter's row: clear of the level badge and the bars below.
  Layout::Place(Layout::Require(slots), {1, 1}, {-40, -40}, {350, 110});
  // The holder has the size of the dark panel, 350 by 110, so the row centred in it fills it
  // exactly.
  bonus->keys = KeyRow(slots, {0.5f, 0.5f}, {0, 0}, true);

  // Child 1: the chest screen.
  GameObject* screen =
      kit::Fill(root, "ChestScreen", sprites::kWhite, Color(0.1f, 0.06f, 0.05f, 0.82f))
          ->gameObject();
  auto* ribbon =
      kit::Picture(screen, "Ribbon", sprites::kRibbon, {0.5f, 0.5f}, {0, 700}, {760, 160});
  kit::Label(ribbon->gameObject(), "Title", "CHEST BONUS", 68, {0.5f, 0.5f}, {0, 14}, {720, 120});
  auto* prize =
      kit::Picture(screen, "BestPrize", sprites::kPanelCream, {0.5f, 0.5f}, {0, 430}, {560, 300});
  prize->raycastTarget = false;
  kit::Label(prize->gameObject(), "Label", "BEST PRIZE", 46, {0.5f, 1}, {0, -45}, {500, 70},
             kTextBrown, false);
  // Below the caption, clear of it.
  bonus->TransformSkin = ItemCard(prize->gameObject(), "TransformSkin", {0, -45}, {180, 180});
  // Shares its place with the skin card, as the best prize is one or the other. Both are left
  // active here, and the controller holds each of them to choose.
  GameObject* coinPrize = Layout::CreateUIObject("TransformCoinPanel", prize->gameObject());
  Layout::Place(Layout::Require(coinPrize), {0.5f, 0.5f}, {0, -45}, {400, 180});
  kit::Picture(coinPrize, "Coin", sprites::kCoin, {0.5f, 0.5f}, {-80, 0}, {140, 140})
      ->raycastTarget = false;
  kit::Label(coinPrize, "Text", "35", 100, {0.5f, 0.5f}, {70, 0}, {200, 140}, kGoldText);
  bonus->TransformCoinPanel = coinPrize;

  // Loaded once and shared by the chests.
  auto chestSprite = engine::Resources::GetSprite(bonus_sprites::kChestOpen);
  for (int i = 0; i < kChests; ++i) {
    // Two rows of three: i % 3 - 1 gives the columns -320, 0 and 320, and the first three chests
    // take the upper row. Chest 5 has i = 4, so it lands at (0, -280), the middle of the lower
    // row.
    Vector2 at((i % 3 - 1) * 320.0f, i < 3 ? 50.0f : -280.0f);
    GameObject* go = Layout::CreateUIObject("Chest" + std::to_string(i + 1), screen);
    Layout::Place(Layout::Require(go), {0.5f, 0.5f}, at, {290, 280});
    // An invisible picture over the whole cell takes the tap, so the target keeps its size when
    // the chest picture gives way to a prize.
    auto* hit = go->AddComponent<engine::ui::Image>();
    hit->sprite = engine::Resources::GetSprite(sprites::kWhite);
    hit->color = Color(1, 1, 1, 0);
    auto* chest = go->AddComponent<Chest>();
    chest->SpriteChestOpened = chestSprite;
    auto* button = go->AddComponent<engine::ui::Button>();
    button->targetGraphic = hit;
    // Declared inside the loop, so each handler opens its own chest.
    engine::Ref<Chest> chestRef(chest);
    button->onClick.AddListener([chestRef] {
      if (chestRef) chestRef->openChest();
    });
    kit::Picture(go, "Image", bonus_sprites::kChestClosed, {0.5f, 0.5f}, {0, 0}, {256, 210})
        ->raycastTarget = false;
    GameObject* coins = Layout::CreateUIObject("CoinPanel", go);
    Layout::Place(Layout::Require(coins), {0.5f, 0.5f}, {0, 0}, {260, 160});
    kit::Picture(coins, "Coin", sprites::kCoin, {0.5f, 0.5f}, {-55, 0}, {110, 110})->raycastTarget =
        false;
    kit::Label(coins, "Text", "20", 80, {0.5f, 0.5f}, {60, 0}, {150, 120}, kGoldText);
    // The prizes lie on top of the closed chest, so both kinds stay hidden until the chest is
    // opened.
    coins->SetActive(false);
    ItemCard(go, "SpecialItem", {0, 0}, {230, 230})->SetActive(false);
    chest->CoinPanel = coins;
    // The card was hidden as it was made, so it is fetched by name; the lookup has to find an
    // inactive child.
    chest->SpecialItem = go->Find("SpecialItem");
  }
  // Created after the chests, so the bursts light up in front of them.
  bonus->VFX_Chest_coin = Burst(screen, "VFX_Chest_coin", {420, 420}, Color(1, 0.9f, 0.5f, 1));
  bonus->VFX_Chest_best = Burst(screen, "VFX_Chest_best", {640, 640}, Color(1, 1, 0.8f, 1));

  GameObject* keyPanel = Layout::CreateUIObject("KeyPanel", screen);
  Layout::Place(Layout::Require(keyPanel), {0.5f, 0.5f}, {0, -580}, {600, 200});
  kit::Label(keyPanel, "Hint", "Open a chest with a key", 48, {0.5f, 0.5f}, {0, 90}, {800, 70});
  bonus->keysOnChestBonus = KeyRow(keyPanel, {0.5f, 0.5f}, {0, -10}, false);
  bonus->KeyPanel = keyPanel;

  // Covers the same stretch at the bottom of the screen as the key panel, which is why it starts
  // hidden.
  GameObject* ads = Layout::CreateUIObject("AdsPanel", screen);
  Layout::Place(Layout::Require(ads), {0.5f, 0.5f}, {0, -600}, {800, 400});
  auto* no = kit::ButtonWithLabel(ads, "ButtonChestNoThanks", sprites::kWhite, {0.5f, 0.5f},
                                  {0, -130}, {420, 110}, "No thanks", 52, [self] {
                                    if (self) self->NoThanks();
                                  });
  no->gameObject()->GetComponent<engine::ui::Image>()->color = Color(1, 1, 1, 0);
  engine::ui::Button* more = nullptr;
  more = kit::ButtonWithLabel(ads, "ButtonChestWatchAds", sprites::kButtonPurple, {0.5f, 0.5f},
                              {0, 40}, {600, 180}, "", 0, nullptr);
  // The handler passes the button itself to watchAds, and the button does not exist until the call
  // above returns. It is therefore created without a handler, and the listener is added here.
  engine::Ref<engine::ui::Button> moreRef(more);
  more->onClick.AddListener([self, moreRef] {
    if (self) self->watchAds(moreRef.get());
  });
  kit::Picture(more->gameObject(), "Image", sprites::kIconAd, {0.5f, 0.5f}, {-190, 6}, {100, 100})
      ->raycastTarget = false;
  kit::Label(more->gameObject(), "Text", "+3", 76, {0.5f, 0.5f}, {0, 6}, {140, 120});
  kit::Picture(more->gameObject(), "Key", sprites::kKey, {0.5f, 0.5f}, {150, 6}, {110, 110})
      ->raycastTarget = false;
  ads->SetActive(false);
  bonus->AdsPanel = ads;
  // Only the chest screen is hidden. The root stays active, so the key slots remain visible during
  // play.
  screen->SetActive(false);
  engine::World::Current().EndBuild();
  return root;
}

GameObject* BuildMysteryBonus() {
  RegisterBonusContent();
  engine::World& world = engine::World::Current();
  world.BeginBuild();
  // The cameras sit far below the restaurant, where they see nothing of it:
  // one draws the panel while the model shows, the other the model over it.
  GameObject* uiCamObject = GameObject::Create("MysteryUICamera");
  // This camera and the preview camera stand 200 units apart, which keeps what one shows out of
  // the other's way.
  uiCamObject->transform().SetPosition(Vector3(0, -500, 0));
  auto* uiCam = uiCamObject->AddComponent<engine::Camera>();
  // Clearing depth alone keeps the colours already drawn, so this camera paints over the
  // restaurant. The preview camera has the higher depth, 2 against 1, and so draws after it.
  uiCam->clearFlags = engine::CameraClearFlags::Depth;
  uiCam->depth = 1;
  uiCam->SetEnabled(false);
  GameObject* preview = GameObject::Create("PreviewCamera");
  preview->transform().SetPosition(Vector3(0, -300, 0));
  auto* previewCam = preview->AddComponent<engine::Camera>();
  previewCam->clearFlags = engine::CameraClearFlags::Depth;
  previewCam->depth = 2;
  previewCam->fieldOfView = 40;
  // A child of the camera, 5 units ahead, so whatever hangs on it keeps its place in the view. At
  // that distance a field of 40 degrees spans about 3.6 units, and the offset moves the model left
  // of and below the centre.
  GameObject* anchor = GameObject::Create("Anchor", preview);
  anchor->transform().SetLocalPosition(Vector3(-0.55f, -0.45f, 5.0f));
  anchor->transform().SetLocalEulerAngles(Vector3(10, -120, -25));
  // The whole object is switched off, while for the other camera the component alone was disabled.
  // Code that shows them has to undo each in its own way.
  preview->SetActive(false);

  // The positions and sizes below are meant for this 1080 by 1920 space.
  GameObject* canvas = Layout::CreateCanvas("MysteryBonusCanvas", {1080, 1920}, 0, 30);
  GameObject* root = Layout::CreateUIObject("MysteryBonus", canvas);
  Layout::Stretch(Layout::Require(root));
  auto* bonus = root->AddComponent<MysteryBonus>();
  engine::Ref<MysteryBonus> self(bonus);
  // The controller gets the canvas along with both cameras, because showing the model involves all
  // three.
  bonus->UICanvasRefe = canvas->GetComponent<engine::ui::Canvas>();
  bonus->UICamera = uiCam;
  bonus->PreviewCamera = preview;

  GameObject* panel =
      kit::Fill(root, "Panel", sprites::kWhite, Color(0.08f, 0.05f, 0.04f, 0.7f))->gameObject();
  auto* title = kit::Picture(panel, "Title", sprites::kRibbon, {0.5f, 0.5f}, {0, 520}, {760, 160});
  kit::Label(title->gameObject(), "Text", "MYSTERY BONUS", 64, {0.5f, 0.5f}, {0, 14}, {720, 120});
  bonus->Title = title->gameObject();

  auto* bar =
      kit::Picture(panel, "ProgressBar", sprites::kPanelCream, {0.5f, 0.5f}, {0, 150}, {820, 560});
  GameObject* barGo = bar->gameObject();
  bonus->ProgressBar = barGo;
  kit::Picture(barGo, "Mystery", bonus_sprites::kMysteryCard, {0.5f, 0.5f}, {0, 90}, {240, 240});
  bonus->ItemImage = barGo->Find("Mystery")->GetComponent<engine::ui::Image>();
  kit::Picture(barGo, "Frame", sprites::kBarFrame, {0.5f, 0.5f}, {0, -120}, {660, 80});
  // Lies on the frame at the same centre and is smaller, 630 by 54 in 660 by 80, which leaves a
  // rim of 15 at the sides and 13 above and below.
  auto* fill = kit::Picture(barGo, "Fill", sprites::kBarFill, {0.5f, 0.5f}, {0, -120}, {630, 54},
                            Color::Bytes(190, 140, 255));
  // The fill type cuts the picture off instead of stretching it. It grows from the left edge and
  // starts at 0, in step with the "0%" text.
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill->fillOrigin = engine::ui::Image::OriginLeft;
  fill->SetFillAmount(0);
  bonus->BarImage = fill;
  // The controller keeps a list of percentage texts; this panel adds one.
  bonus->TextPercent.emplace_back(
      kit::Label(barGo, "TextPercent", "0%", 64, {0.5f, 0.5f}, {0, -120}, {300, 80}));
  kit::Label(barGo, "Hint", "Fill the bar to find a mystery burner", 40, {0.5f, 0.5f}, {0, -210},
             {780, 60}, kTextBrown, false);

  // Reaches from -230 to 470 in height and so covers the progress bar, which reaches from -130 to
  // 430. The two are stages of one panel, and the controller holds both to switch between them.
  auto* item =
      kit::Picture(panel, "MysteryItem", sprites::kPanelCream, {0.5f, 0.5f}, {0, 120}, {760, 700});
  GameObject* itemGo = item->gameObject();
  auto* itemRibbon =
      kit::Picture(itemGo, "Ribbon", sprites::kRibbon, {0.5f, 1}, {0, 10}, {680, 140});
  kit::Label(itemRibbon->gameObject(), "Text", "NEW BURNER!", 60, {0.5f, 0.5f}, {0, 14},
             {640, 110});
  kit::Picture(itemGo, "Glow", sprites::kShine, {0.5f, 0.5f}, {0, -20}, {640, 640},
               Color(1, 0.9f, 0.6f, 0.85f))
      ->raycastTarget = false;
  kit::Label(itemGo, "Hint", "Tap the burner to hear it", 38, {0.5f, 0}, {0, 60}, {700, 60},
             kTextBrown, false);
  // Both bursts belong to the item panel, so they cannot be seen while that panel is hidden.
  bonus->VFX_Open = Burst(itemGo, "VFX_Open", {760, 760}, Color(1, 1, 0.8f, 1));
  bonus->VFX_Mysterious = Burst(itemGo, "VFX_Mysterious", {560, 560}, Color(0.85f, 0.7f, 1, 1));
  bonus->MysteryItem = itemGo;

  // Grouped under one object so that the controller can show or hide both buttons at once.
  GameObject* buttons = Layout::CreateUIObject("Buttons", panel);
  Layout::Place(Layout::Require(buttons), {0.5f, 0.5f}, {0, -450}, {800, 400});
  engine::ui::Button* watch =
      kit::ButtonWithLabel(buttons, "ButtonMysteryWatchAds", sprites::kButtonPurple, {0.5f, 0.5f},
                           {0, 40}, {620, 190}, "", 0, nullptr);
  // As on the chest screen, the handler needs the finished button as its argument, so it is
  // attached after the button has been created.
  engine::Ref<engine::ui::Button> watchRef(watch);
  watch->onClick.AddListener([self, watchRef] {
    if (self) self->OpenItem(watchRef.get());
  });
  kit::Picture(watch->gameObject(), "Image", sprites::kIconAd, {0.5f, 0.5f}, {-190, 6}, {110, 110})
      ->raycastTarget = false;
  kit::Label(watch->gameObject(), "Text", "UNLOCK", 72, {0.5f, 0.5f}, {50, 6}, {340, 140});
  bonus->ButtonWatchAds = watch;
  auto* claim = kit::ButtonWithLabel(buttons, "ButtonMysteryNoThanks", sprites::kWhite,
                                     {0.5f, 0.5f}, {0, -150}, {420, 110}, "No thanks", 52, [self] {
                                       if (self) self->destroySelf();
                                     });
  claim->gameObject()->GetComponent<engine::ui::Image>()->color = Color(1, 1, 1, 0);
  // The controller's ButtonClaim is the decline button, whose press calls destroySelf.
  bonus->ButtonClaim = claim;
  bonus->Buttons = buttons;
  world.EndBuild();
  // The caller gets the object with the controller, not the canvas above it. The two cameras stand
  // outside this tree and are reached through the controller's fields.
  return root;
}

}  // namespace ember::content
