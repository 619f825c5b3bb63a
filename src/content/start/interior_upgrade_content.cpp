/*
 * Builds the restaurant's eight buyable furnishings out of simple meshes, and the start screen's
 * view for buying them. BuildInteriorPieces walks the kPieces table, makes a placed root per step,
 * lets that row's function hang its parts on it, and leaves both the piece and its sparkle
 * inactive. The effects holder it returns is handed to BuildUpgradeView, which creates the buttons
 * and stores the objects and sprites on one UpgradeInterior component. LinkUpgradeView runs last,
 * because it needs that component, the start canvas's named objects and a StartScene whose buttons
 * are already set.
 */
#include "content/start/interior_upgrade_content.h"

#include "content/models/model_kit.h"
#include "content/sprites/sprite_names.h"
#include "content/ui/ui_kit.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"
#include "progression/start_screen.h"
#include "progression/upgrade_interior.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Meshes = engine::Meshes;
namespace Layout = engine::ui::Layout;
namespace kit = ui_kit;

namespace {

using ui_kit::kCentre;

// The part's name also names its material. The new object is returned so that a caller can rescale
// it, as Painting does, or hang more parts on it, as Chalkboard does.
GameObject* Part(GameObject* parent, const std::string& name, engine::Mesh mesh, Color color,
                 Vector3 at, Vector3 euler = {0, 0, 0},
                 engine::ShaderKind kind = engine::ShaderKind::Lit) {
  return AddPart(parent, name, std::move(mesh), Mat(name, color, kind), at, euler);
}

// The name comes from UpgradeInterior::PieceName, so builder and component agree on it without a
// second spelling. Position and yaw (in degrees) are relative to the restaurant, and parts added
// later are relative to this root.
GameObject* Piece(GameObject* restaurant, int step, Vector3 at, float yaw = 0) {
  GameObject* piece = GameObject::Create(UpgradeInterior::PieceName(step), restaurant);
  piece->transform().SetLocalPosition(at);
  piece->transform().SetLocalEulerAngles({0, yaw, 0});
  return piece;
}

// 1: a cake under a glass dome on the counter.
void CakeStand(GameObject* p) {
  // Parts are placed by their middle, so heights stack from the counter up: the foot spans 0 to
  // 0.12, the plate 0.12 to 0.14 and the cake 0.14 to 0.26. Changing one height means moving what
  // stands on it.
  Part(p, "Foot", Meshes::Cylinder(0.06f, 0.12f, 10, true, Flat()), Color::Bytes(230, 220, 200),
       {0, 0.06f, 0});
  Part(p, "Plate", Meshes::Cylinder(0.2f, 0.02f, 16, true, Flat()), Color::Bytes(250, 246, 236),
       {0, 0.13f, 0});
  Part(p, "Cake", Meshes::Cylinder(0.14f, 0.12f, 14, true, Flat()), Color::Bytes(250, 190, 200),
       {0, 0.2f, 0});
  Part(p, "Icing", Meshes::Cylinder(0.145f, 0.025f, 14, true, Flat()), Color::Bytes(255, 250, 250),
       {0, 0.27f, 0});
  Part(p, "Cherry", Meshes::Sphere(0.03f, 8, 6), Color::Bytes(220, 30, 50), {0, 0.3f, 0});
  // A whole sphere as wide as the plate, reaching up to 0.42 and so clearing the cherry, whose top
  // is at 0.33. The alpha of 0.35 goes with the Transparent shader kind, which lets the cake show
  // through.
  Part(p, "Dome", Meshes::Sphere(0.2f, 14, 8), Color(0.8f, 0.92f, 1.0f, 0.35f), {0, 0.22f, 0},
       {0, 0, 0}, engine::ShaderKind::Transparent);
}

// 2: a potted palm.
void Palm(GameObject* p) {
  Part(p, "Pot", Meshes::Cylinder(0.24f, 0.42f, 10, true, Flat()), Color::Bytes(210, 110, 70),
       {0, 0.21f, 0});
  // The trunk spans 0.4 to 1.4, so its foot sinks 0.02 into the pot, whose top is at 0.42, and no
  // gap shows.
  Part(p, "Trunk", Meshes::Cylinder(0.05f, 1.0f, 6, true, Flat()), Color::Bytes(130, 90, 50),
       {0, 0.9f, 0});
  for (int i = 0; i < 6; ++i) {
    // Six leaves 60 degrees apart. The angle is kept in degrees for the rotation, and 0.01745
    // turns it into radians for sin and cos.
    float yaw = 60.0f * i;
    // The same yaw places the leaf on a circle of 0.28 and turns its long z side outward, while
    // the pitch of 25 tips the outer end down. For i = 1 the yaw is 60, giving x = 0.24 and z =
    // 0.14.
    Part(p, "Leaf" + std::to_string(i), Meshes::Box({0.1f, 0.03f, 0.7f}, Flat()),
         Color::Bytes(70, 160, 80),
         {0.28f * std::sin(yaw * 0.01745f), 1.38f, 0.28f * std::cos(yaw * 0.01745f)}, {25, yaw, 0});
  }
}

// 3: a bookshelf of jars and cookbooks against the back wall.
void Bookshelf(GameObject* p) {
  // The back board spans z 0.14 to 0.18, ending flush with the rear edge of the 0.36 deep sides.
  Part(p, "Back", Meshes::Box({1.0f, 2.1f, 0.04f}, Flat()), Color::Bytes(120, 74, 44),
       {0, 1.05f, 0.16f});
  for (int side : {-1, 1})
    Part(p, side < 0 ? "SideL" : "SideR", Meshes::Box({0.05f, 2.1f, 0.36f}, Flat()),
         Color::Bytes(120, 74, 44), {0.48f * side, 1.05f, 0});
  Part(p, "Crown", Meshes::Box({1.06f, 0.06f, 0.4f}, Flat()), Color::Bytes(150, 94, 54),
       {0, 2.12f, 0});
  const Color books[] = {Color::Bytes(220, 80, 60), Color::Bytes(70, 130, 200),
                         Color::Bytes(240, 190, 60), Color::Bytes(90, 170, 100)};
  // Boards lie at 0.3, 0.78, 1.26 and 1.74. A book is 0.32 tall and centred 0.18 above its board,
  // so it rests on the board's top face. On the highest shelf it ends at 2.08, just under the
  // crown's lower face at 2.09.
  for (int shelf = 0; shelf < 4; ++shelf) {
    float y = 0.3f + 0.48f * shelf;
    Part(p, "Board" + std::to_string(shelf), Meshes::Box({0.92f, 0.04f, 0.34f}, Flat()),
         Color::Bytes(160, 104, 62), {0, y, -0.02f});
    // Numbers run on across shelves, 0 to 19, so book names stay unique within the piece. Adding
    // the shelf to the colour index shifts the pattern by one per shelf: shelf 3, book 2 takes
    // colour 5 % 4 = 1. Books are 0.17 apart and 0.13 wide, leaving gaps of 0.04.
    for (int b = 0; b < 5; ++b)
      Part(p, "Book" + std::to_string(shelf * 5 + b), Meshes::Box({0.13f, 0.32f, 0.24f}, Flat()),
           books[(shelf + b) % 4], {-0.34f + 0.17f * b, y + 0.18f, -0.04f});
  }
}

// 4: a chalkboard stand with the day's menu.
void Chalkboard(GameObject* p) {
  // The board is kept as the parent of the frame and the chalk lines, so they lean with it and are
  // placed in its own space.
  GameObject* board = Part(p, "Board", Meshes::Box({0.7f, 0.9f, 0.04f}, Flat()),
                           Color::Bytes(40, 52, 46), {0, 0.75f, 0}, {-12, 0, 0});
  Part(board, "FrameTop", Meshes::Box({0.78f, 0.06f, 0.06f}, Flat()), Color::Bytes(170, 110, 60),
       {0, 0.46f, 0});
  // The lines get shorter downwards (0.46, 0.36, 0.26 wide). At z = -0.03 they lie just in front
  // of the board's face at -0.02; closer in, the board would hide them.
  for (int line = 0; line < 3; ++line)
    Part(board, "Chalk" + std::to_string(line),
         Meshes::Box({0.46f - 0.1f * line, 0.05f, 0.01f}, Flat()), Color::Bytes(240, 240, 230),
         {0, 0.22f - 0.18f * line, -0.03f});
  // The legs hang on the piece, not on the leaning board, so they repeat the -12 degree tilt.
  // Change both together.
  Part(p, "LegL", Meshes::Box({0.05f, 1.2f, 0.05f}, Flat()), Color::Bytes(170, 110, 60),
       {-0.36f, 0.6f, 0.12f}, {-12, 0, 0});
  Part(p, "LegR", Meshes::Box({0.05f, 1.2f, 0.05f}, Flat()), Color::Bytes(170, 110, 60),
       {0.36f, 0.6f, 0.12f}, {-12, 0, 0});
}

// 5: a shiny coffee machine on the counter.
void CoffeeMachine(GameObject* p) {
  Part(p, "Body", Meshes::RoundedBox({0.34f, 0.36f, 0.28f}, 0.04f, 3, Flat()),
       Color::Bytes(200, 40, 40), {0, 0.18f, 0});
  Part(p, "Top", Meshes::Box({0.36f, 0.04f, 0.3f}, Flat()), Color::Bytes(210, 214, 220),
       {0, 0.38f, 0});
  // Negative z is the front, facing the room, so the spout and the cup beneath it stand out past
  // the body's face at -0.14.
  Part(p, "Spout", Meshes::Cylinder(0.025f, 0.08f, 8, true, Flat()), Color::Bytes(90, 90, 96),
       {0, 0.16f, -0.16f});
  Part(p, "Cup", Meshes::Cylinder(0.04f, 0.06f, 10, true, Flat()), Color::White(),
       {0, 0.03f, -0.17f});
}

// 6: a pendant lamp over the counter.
void PendantLamp(GameObject* p) {
  // This piece's origin is the shade, not the floor. The 1.5 long cord starts there and runs
  // upward, so with the layout's height of 3.0 it ends at 4.5.
  Part(p, "Cord", Meshes::Cylinder(0.012f, 1.5f, 6, true, Flat()), Color::Bytes(40, 30, 30),
       {0, 0.75f, 0});
  Part(p, "Shade", Meshes::Cone(0.3f, 0.3f, 14, false, Flat()), Color::Bytes(60, 160, 150),
       {0, 0, 0});
  // Unlit, so the bulb keeps its full colour whatever light falls on it.
  Part(p, "Bulb", Meshes::Sphere(0.1f, 10, 6), Color::Bytes(255, 236, 180), {0, -0.05f, 0},
       {0, 0, 0}, engine::ShaderKind::Unlit);
  // The light sits on the piece's root rather than on the bulb, so it belongs to the same object
  // that is switched on when the lamp is bought.
  auto* light = p->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color::Bytes(255, 214, 160);
  light->intensity = 0.6f;
  light->range = 4;
}

// 7: a framed painting of a sunny hill.
void Painting(GameObject* p) {
  // The layers step towards the room along negative z: the frame's face is at -0.025 and the sky's
  // at -0.04. The picture itself is unlit, so its colours do not depend on the room's lamps.
  Part(p, "Frame", Meshes::Box({1.1f, 0.8f, 0.05f}, Flat()), Color::Bytes(200, 150, 60), {0, 0, 0});
  Part(p, "Sky", Meshes::Box({0.96f, 0.66f, 0.02f}, Flat()), Color::Bytes(140, 200, 240),
       {0, 0, -0.03f}, {0, 0, 0}, engine::ShaderKind::Unlit);
  // A sphere takes one radius, so the hill is flattened afterwards. Its depth shrinks to 0.42 *
  // 0.05 = 0.021, which brings it to z = -0.051, just in front of the sky.
  Part(p, "Hill", Meshes::Sphere(0.42f, 14, 8), Color::Bytes(110, 180, 90), {-0.1f, -0.42f, -0.03f},
       {0, 0, 0}, engine::ShaderKind::Unlit)
      ->transform()
      .SetLocalScale({1.0f, 0.6f, 0.05f});
  Part(p, "Sun", Meshes::Sphere(0.09f, 10, 6), Color::Bytes(255, 210, 80), {0.28f, 0.16f, -0.04f},
       {0, 0, 0}, engine::ShaderKind::Unlit)
      ->transform()
      .SetLocalScale({1, 1, 0.2f});
}

// 8: a red carpet with gold edges from the door to the counter.
void Carpet(GameObject* p) {
  // The runner's top is at 0.009 and the edge's at 0.006. That small step keeps the two surfaces
  // from flickering through each other, and the smaller runner leaves a gold border 0.07 to 0.08
  // wide.
  Part(p, "Edge", Meshes::Box({1.0f, 0.012f, 2.0f}, Flat()), Color::Bytes(230, 180, 60), {0, 0, 0});
  Part(p, "Runner", Meshes::Box({0.84f, 0.014f, 1.86f}, Flat()), Color::Bytes(190, 30, 50),
       {0, 0.002f, 0});
}

// One row of the furnishing table: where the piece's root stands in the restaurant, its yaw in
// degrees, and the function that adds the parts. The row's place in kPieces decides its step, so
// reordering rows changes which piece a step shows.
struct PieceLayout {
  Vector3 at;
  float yaw;
  void (*build)(GameObject*);
};

// Each piece stands roughly where the camera of the upgrade view turns to see it.
const PieceLayout kPieces[UpgradeInterior::kSteps] = {
    {{0.35f, 1.18f, 4.45f}, 0, CakeStand},     {{-1.0f, 0, 3.6f}, 0, Palm},
    {{-2.3f, 0, 6.62f}, 0, Bookshelf},         {{0.5f, 0, 3.0f}, 15, Chalkboard},
    {{-0.35f, 1.18f, 4.5f}, 0, CoffeeMachine}, {{-1.6f, 3.0f, 6.0f}, 0, PendantLamp},
    {{-0.25f, 3.35f, 6.84f}, 0, Painting},     {{0, 0.012f, 3.2f}, 0, Carpet},
};

}  // namespace

// Pieces become children of the restaurant, while their effects go under a holder of their own,
// which is returned. The holder stays active; only the effects inside it are hidden.
GameObject* BuildInteriorPieces(GameObject* restaurant) {
  GameObject* effects = GameObject::Create("VFX_UpgradeInteriors", restaurant);
  for (int step = 1; step <= UpgradeInterior::kSteps; ++step) {
    // Steps count from 1 and the table from 0, so step 8 reads kPieces[7].
    const PieceLayout& layout = kPieces[step - 1];
    GameObject* piece = Piece(restaurant, step, layout.at, layout.yaw);
    layout.build(piece);
    piece->SetActive(false);
    // A gold sparkle where the new piece appears.
    GameObject* effect = GameObject::Create(UpgradeInterior::EffectName(step), effects);
    // The holder is never moved, so the piece's restaurant coordinates are valid here too. The
    // sparkle sits half a unit above the piece's origin: 1.68 for the cake stand at 1.18.
    effect->transform().SetLocalPosition(layout.at + Vector3(0, 0.5f, 0));
    // Set as a world rotation, so the effect's forward axis points straight up however the
    // restaurant is turned.
    effect->transform().SetEulerAngles({-90, 0, 0});
    AddParticles(effect, GoldSparkleLook(60, 1.2f, 1.2f, 2.6f, 70));
    effect->SetActive(false);
  }
  return effects;
}

// Creates the view's full-size root with its component, then the buttons, and finally fills in the
// component's fields. The start screen's own buttons are left to LinkUpgradeView.
UpgradeInterior* BuildUpgradeView(GameObject* canvas, GameObject* restaurant, GameObject* effects,
                                  GameObject* camera, GameObject* customers) {
  GameObject* root = Layout::CreateUIObject("UpgradeInterior", canvas);
  Layout::Stretch(Layout::Require(root));
  auto* upgrade = root->AddComponent<UpgradeInterior>();
  upgrade->startScene = true;
  engine::Ref<UpgradeInterior> self(upgrade);
  // Turns a member function into a button action. The reference is copied into the action and
  // tested at the press, so a button that outlives the component does nothing.
  auto bind = [self](void (UpgradeInterior::*action)()) {
    return [self, action] {
      if (self) (self.get()->*action)();
    };
  };

  // The entry and back buttons mirror each other: the same height, anchored to opposite lower
  // corners and 150 inwards.
  auto* entry =
      kit::ButtonWithLabel(root, "ButtonUpgrade", sprites::kButtonBlue, {1, 0}, {-150, 620},
                           {200, 200}, "", 0, bind(&UpgradeInterior::showUpgradeSceen));
  // The picture takes no presses itself, leaving them to the button under it. The other icons here
  // are set up the same way.
  kit::Picture(entry->gameObject(), "Icon", sprites::kIconUpgrade, kCentre, {0, 10}, {120, 120})
      ->raycastTarget = false;
  kit::Label(entry->gameObject(), "Label", "DECOR", 40, {0.5f, 0}, {0, -20}, {200, 60});

  auto* back = kit::ButtonWithLabel(root, "ButtonBack", sprites::kButtonOrange, {0, 0}, {150, 620},
                                    {200, 200}, "", 0, bind(&UpgradeInterior::backToStartSceen));
  kit::Picture(back->gameObject(), "Icon", sprites::kIconArrowLeft, kCentre, {0, 10}, {110, 110})
      ->raycastTarget = false;
  kit::Label(back->gameObject(), "Label", "BACK", 40, {0.5f, 0}, {0, -20}, {200, 60});

  auto* coin =
      kit::ButtonWithLabel(root, "ButtonUpgradeWithCoin", sprites::kButtonGreen, {0.5f, 0},
                           {0, 340}, {640, 200}, "", 0, bind(&UpgradeInterior::upgradeWithCoin));
  // The captions beside the coin and the advert icon shrink rather than run into them.
  kit::ShrinkToFit(
      kit::Label(coin->gameObject(), "Label", "UPGRADE", 62, kCentre, {-90, 6}, {360, 120}), 62);
  kit::Picture(coin->gameObject(), "Coin", sprites::kCoin, kCentre, {120, 6}, {80, 80})
      ->raycastTarget = false;
  // Kept on the component so that the price can be rewritten; "100" is only the text it starts
  // with.
  upgrade->TextUpgradePrice =
      kit::Label(coin->gameObject(), "Price", "100", 60, kCentre, {225, 6}, {150, 100});
  upgrade->ImageUpgradeBtn = coin->gameObject()->GetComponent<engine::ui::Image>();

  // Same anchor, offset and size as the coin button, so the two cover each other whenever both are
  // active.
  auto* ad =
      kit::ButtonWithLabel(root, "ButtonUpgradeWithAD", sprites::kButtonPurple, {0.5f, 0}, {0, 340},
                           {640, 200}, "", 0, bind(&UpgradeInterior::upgradeWithAD));
  kit::Picture(ad->gameObject(), "Icon", sprites::kIconAd, kCentre, {-200, 6}, {120, 120})
      ->raycastTarget = false;
  kit::ShrinkToFit(
      kit::Label(ad->gameObject(), "Label", "FREE UPGRADE", 58, kCentre, {60, 6}, {400, 120}), 58);
  upgrade->ImageUpgradeWithAD = ad->gameObject()->GetComponent<engine::ui::Image>();

  upgrade->ButtonUpgrade = entry->gameObject();
  upgrade->ButtonBack = back->gameObject();
  upgrade->ButtonUpgradeWithCoin = coin->gameObject();
  upgrade->ButtonUpgradeWithAD = ad->gameObject();
  upgrade->mainCamera = camera;
  // High enough to see the counter, the back wall and the floor in front of it.
  upgrade->viewPosition = {0.1f, 1.8f, -1.4f};
  upgrade->viewPitch = 12;
  upgrade->viewFov = 80;
  upgrade->customerGroup = customers;
  upgrade->RestaurantStaticSet = restaurant;
  upgrade->VFX_UpgradeInteriors = effects;
  using engine::Resources::GetSprite;
  // The sprites form a pair per button, its own colour and then the locked picture. Both pairs
  // share one locked sprite.
  upgrade->SpriteUpgrade1 = GetSprite(sprites::kButtonGreen);
  upgrade->SpriteUpgrade1_2 = GetSprite(sprites::kButtonLocked);
  upgrade->SpriteUpgrade2 = GetSprite(sprites::kButtonPurple);
  upgrade->SpriteUpgrade2_2 = GetSprite(sprites::kButtonLocked);
  return upgrade;
}

// Looks objects up by name on the canvas, so it must run after they are created and the names must
// match. The store's button goes into the field called ButtonCustomize.
void LinkUpgradeView(UpgradeInterior* upgrade, GameObject* canvas, StartScene* start) {
  upgrade->VipCustomerGroup = canvas->Find("VipCustomer");
  upgrade->ButtonCustomize = canvas->Find("ButtonStore");
  upgrade->ButtonTapToStart = start->ButtonTapToStart;
  upgrade->ButtonTapToStartWatchAds = start->ButtonTapToStart_WatchAds;
  upgrade->ButtonNoThanks = start->ButtonNoThanks;
}

}  // namespace ember::content
