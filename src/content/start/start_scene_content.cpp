/*
 * Builds the start screen in code: a 3D restaurant with camera and lights, and over it a 2D canvas
 * with the buttons, the coin and key bar, the VIP strips, the store and the upgrade view.
 * RegisterFrontContent hands BuildStartSceneContent to the scene registry; when run, it puts up
 * the room, then the canvas, then ties the pieces together. The helpers fill fields of StartScene,
 * TopUICanvas, VIPCustomer and Store, and click handlers reach those components through an
 * engine::Ref tested before the call. Some later steps find objects by name, so names and build
 * order matter.
 */
#include "content/start/start_scene_content.h"

#include "content/catalogue/catalogue.h"
#include "content/customers/customer_models.h"
#include "content/minigames/table_cleaning/cloth_patterns.h"
#include "content/scenes/scene_registry.h"
#include "content/sounds/game_sounds.h"
#include "content/sprites/sprite_names.h"
#include "content/sprites/ui_sprites.h"
#include "content/start/interior_upgrade_content.h"
#include "content/start/preview_stage.h"
#include "content/start/store_screen.h"
#include "content/ui/screen_builders.h"
#include "content/ui/ui_kit.h"
#include "flow/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"
#include "progression/canvas_resolution.h"
#include "progression/customer_looks_around.h"
#include "progression/start_screen.h"
#include "progression/store.h"
#include "progression/top_ui_canvas.h"
#include "progression/upgrade_interior.h"
#include "progression/vip_customer.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Layout = engine::ui::Layout;
namespace Meshes = engine::Meshes;
namespace kit = ui_kit;

namespace {

// Takes the mesh by value because it is changed and then moved, so flat shading has to come before
// the move into the shared pointer. Each call makes its own mesh and material, so recolouring one
// part leaves the others alone.
GameObject* Solid(GameObject* parent, const std::string& name, engine::Mesh mesh, Color color,
                  Vector3 position, Vector3 euler = {0, 0, 0},
                  engine::ShaderKind kind = engine::ShaderKind::Lit) {
  engine::MeshOps::FlatShade(mesh);
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalEulerAngles(euler);
  go->AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>()->SetMaterial(
      std::make_shared<engine::Material>(name, kind, color));
  return go;
}

// Builds a round table with two chairs around an origin on the floor. The cloth argument only
// names the cloth's object; its shape and colour stay the same. BuildRestaurant passes "table" for
// the one that wears the pattern.
void Table(GameObject* room, const std::string& name, Vector3 at, const char* cloth = "Cloth") {
  GameObject* table = GameObject::Create(name, room);
  table->transform().SetLocalPosition(at);
  Solid(table, "Top", Meshes::Cylinder(0.75f, 0.08f, 16), Color::Bytes(180, 112, 64),
        {0, 0.78f, 0});
  Solid(table, cloth, Meshes::Cylinder(0.62f, 0.02f, 16), Color::Bytes(250, 244, 230),
        {0, 0.83f, 0});
  Solid(table, "Leg", Meshes::Cylinder(0.07f, 0.78f, 8), Color::Bytes(90, 60, 40), {0, 0.39f, 0});
  Solid(table, "Foot", Meshes::Cylinder(0.35f, 0.05f, 12), Color::Bytes(90, 60, 40), {0, 0.03f, 0});
  for (int side : {-1, 1}) {
    GameObject* chair = GameObject::Create(side < 0 ? "ChairL" : "ChairR", table);
    chair->transform().SetLocalPosition({1.05f * side, 0, 0});
    Solid(chair, "Seat", Meshes::RoundedBox({0.5f, 0.08f, 0.5f}, 0.03f), Color::Bytes(200, 80, 60),
          {0, 0.48f, 0});
    // The side factor pushes the backrest away from the table: the right chair stands at x 1.05
    // with its back at 1.27, and the left one mirrors both to -1.05 and -1.27.
    Solid(chair, "Back", Meshes::RoundedBox({0.08f, 0.6f, 0.5f}, 0.03f), Color::Bytes(200, 80, 60),
          {0.22f * side, 0.8f, 0});
    Solid(chair, "Legs", Meshes::Box({0.42f, 0.46f, 0.42f}), Color::Bytes(110, 70, 46),
          {0, 0.23f, 0});
  }
  Solid(table, "Vase", Meshes::Cylinder(0.07f, 0.2f, 10), Color::Bytes(90, 170, 200),
        {0, 0.95f, 0});
  Solid(table, "Flower", Meshes::Sphere(0.09f, 8, 6), Color::Bytes(255, 110, 120), {0, 1.1f, 0});
}

void Lamp(GameObject* room, const std::string& name, Vector3 at) {
  GameObject* lamp = GameObject::Create(name, room);
  lamp->transform().SetLocalPosition(at);
  Solid(lamp, "Cord", Meshes::Cylinder(0.015f, 1.2f, 6), Color::Bytes(40, 30, 30), {0, 0.6f, 0});
  Solid(lamp, "Shade", Meshes::Cone(0.32f, 0.3f, 14, false), Color::Bytes(240, 150, 50), {0, 0, 0});
  Solid(lamp, "Bulb", Meshes::Sphere(0.12f, 10, 6), Color::Bytes(255, 236, 180), {0, -0.05f, 0},
        {0, 0, 0}, engine::ShaderKind::Unlit);
  auto* light = lamp->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color::Bytes(255, 210, 150);
  light->intensity = 0.8f;
  light->range = 5;
}

// Makes the buttons and stores them in the StartScene's fields. The plain start button and the
// advert one are placed on nearly the same spot, at y 330 and 360, so with both active the later
// one would cover the first.
void ButtonsOfStart(GameObject* canvas, StartScene* start) {
  engine::Ref<StartScene> self(start);
  auto* tap = kit::ButtonWithLabel(canvas, "ButtonTapToStart", sprites::kButtonGreen, {0.5f, 0},
                                   {0, 330}, {640, 190}, "TAP TO START", 76, [self] {
                                     if (self) self->TapToStart();
                                   });
  start->ButtonTapToStart = tap->gameObject();

  auto* ads = kit::ButtonWithLabel(canvas, "ButtonTapToStart_WatchAds", sprites::kButtonPurple,
                                   {0.5f, 0}, {0, 360}, {700, 210}, "", 0, nullptr);
  // The handler passes the button itself to the scene, and that button exists only once
  // ButtonWithLabel has returned. This is why the call above gets a null action and the listener
  // is added afterwards.
  engine::Ref<engine::ui::Button> adsRef(ads);
  ads->onClick.AddListener([self, adsRef] {
    if (self) self->TapToStart_WatchAds(adsRef.get());
  });
  kit::Picture(ads->gameObject(), "Icon", sprites::kIconAd, {0.5f, 0.5f}, {-230, 6}, {120, 120})
      ->raycastTarget = false;
  kit::Label(ads->gameObject(), "Label", "SERVE THE VIP", 64, {0.5f, 0.5f}, {50, 6}, {480, 150});
  start->ButtonTapToStart_WatchAds = ads->gameObject();
  start->ImageTapToStart_WatchAds = ads->gameObject()->GetComponent<engine::ui::Image>();
  start->TapToStart_WatchAds_2 = engine::Resources::GetSprite(sprites::kButtonLocked);

  auto* no = kit::ButtonWithLabel(canvas, "ButtonNoThanks", nullptr, {0.5f, 0}, {0, 170},
                                  {420, 110}, "No, thanks", 52, [self] {
                                    if (self) self->NoThanks();
                                  });
  no->gameObject()->GetComponent<engine::ui::Image>()->color = Color(1, 1, 1, 0);
  start->ButtonNoThanks = no->gameObject();
}

void TopBar(GameObject* canvas) {
  // The names "TopUICanvas" and "ChestBonus" are looked up again in BuildStartSceneContent, to
  // reorder the bar and to give the store its chest, so a rename must be made in both places.
  GameObject* bar = Layout::CreateUIObject("TopUICanvas", canvas);
  Layout::Stretch(Layout::Require(bar));
  auto* top = bar->AddComponent<TopUICanvas>();
  top->SpriteKey = engine::Resources::GetSprite(sprites::kKey);
  top->SpriteKeyLock = engine::Resources::GetSprite(sprites::kKeyLock);

  // The coin counter pays and charges the store's coins and rolls the number.
  top->CoinLabel = BuildUICoin(bar);

  GameObject* chest = Layout::CreateUIObject("ChestBonus", bar);
  Layout::Place(Layout::Require(chest), {1, 1}, {-215, -95}, {350, 110});
  GameObject* keys = Layout::CreateUIObject("Keys", chest);
  Layout::Stretch(Layout::Require(keys));
  auto* panel = kit::Picture(keys, "Panel", sprites::kPanelDark, {0.5f, 0.5f}, {0, 0}, {350, 110});
  panel->raycastTarget = false;
  for (int i = 0; i < 3; ++i)
    kit::Picture(panel->gameObject(), "Key" + std::to_string(i + 1), sprites::kKeyLock,
                 {0.5f, 0.5f}, {-105.0f + 105 * i, 0}, {96, 96})
        ->raycastTarget = false;
}

// One strip per interval: served customers, the coming one, the VIP at the end.
void VipStrips(GameObject* canvas) {
  GameObject* vipRoot = Layout::CreateUIObject("VipCustomer", canvas);
  Layout::Place(Layout::Require(vipRoot), {0.5f, 1}, {0, -300}, {1000, 200});
  GameObject* popup = Layout::CreateUIObject("Popup", vipRoot);
  Layout::Stretch(Layout::Require(popup));
  // Builds one strip for each interval from 3 to 6, all in the same place and all switched off at
  // the end of the loop, so none shows until it is switched on. The number in the name is the
  // interval.
  for (int interval = 3; interval <= 6; ++interval) {
    GameObject* strip =
        Layout::CreateUIObject("GridVipCustomers" + std::to_string(interval), popup);
    Layout::Place(Layout::Require(strip), {0.5f, 0.5f}, {0, -120}, {1000, 160});
    // The row spans 820 units whatever the interval, from x0 at -410 to the VIP slot at 410. With
    // an interval of 4 the step is 205, so the customers stand at -410, -205, 0 and 205.
    float step = 820.0f / interval;
    float x0 = -step * interval / 2;
    for (int k = 0; k < interval; ++k) {
      GameObject* slot = Layout::CreateUIObject("Customer" + std::to_string(k + 1), strip);
      Layout::Place(Layout::Require(slot), {0.5f, 0.5f}, {x0 + step * k, 0}, {96, 96});
      kit::Picture(slot, "Image", sprites::kCustomerLocked, {0.5f, 0.5f}, {0, 0}, {96, 96})
          ->raycastTarget = false;
    }
    GameObject* vip = Layout::CreateUIObject("VIPCustomer", strip);
    Layout::Place(Layout::Require(vip), {0.5f, 0.5f}, {x0 + step * interval, 0}, {120, 120});
    kit::Picture(vip, "Image", sprites::kVipSlot, {0.5f, 0.5f}, {0, 0}, {120, 120})->raycastTarget =
        false;
    kit::Label(vip, "VIP", "VIP", 40, {0.5f, 0.5f}, {0, -80}, {120, 50},
               Color::Bytes(255, 190, 40));
    // Lines sit in the gaps between slots, after them in the strip's order.
    for (int k = 0; k < interval; ++k) {
      // The lines share one name, so only their place among the children tells them apart: with
      // interval 3, children 0 to 2 are customers, 3 is the VIP and 4 to 6 are lines. A child
      // added earlier in the strip would shift these indices. Being 110 shorter than the step, a
      // line leaves 7 units free beside a 96-wide customer slot.
      GameObject* line = Layout::CreateUIObject("Line", strip);
      Layout::Place(Layout::Require(line), {0.5f, 0.5f}, {x0 + step * (k + 0.5f), 0},
                    {step - 110, 14});
      kit::Picture(line, "Bar", sprites::kWhite, {0.5f, 0.5f}, {0, 0}, {step - 110, 14},
                   Color::Bytes(255, 255, 255, 200))
          ->raycastTarget = false;
    }
    strip->SetActive(false);
  }
  auto* badge =
      kit::Picture(vipRoot, "VIP", sprites::kVipBadge, {0.5f, 0.5f}, {0, -330}, {530, 200});
  kit::Label(badge->gameObject(), "Text", "VIP GUEST", 56, {0.5f, 0.5f}, {0, 4}, {340, 120});
  badge->gameObject()->SetActive(false);

  auto* vipCustomer = vipRoot->AddComponent<VIPCustomer>();
  using engine::Resources::GetSprite;
  vipCustomer->spriteUnlockCustomer = GetSprite(sprites::kCustomerServed);
  vipCustomer->spriteCurrentCustomer = GetSprite(sprites::kCustomerCurrent);
  vipCustomer->spriteUnlockCustomerOrange = GetSprite(sprites::kCustomerServedOrange);
  vipCustomer->spriteVipCustomerOrange = GetSprite(sprites::kVipCurrentOrange);
  vipCustomer->spriteLockCustomer = GetSprite(sprites::kCustomerLocked);
  vipCustomer->cloudVip = GetSprite(sprites::kCloudVip);
}

// The store must exist before this runs, since the handler takes a Ref to it. The isOpenStore test
// makes a press do nothing while the store is already open.
void Entries(GameObject* canvas, Store* store) {
  engine::Ref<Store> shop(store);
  auto* storeButton = kit::ButtonWithLabel(canvas, "ButtonStore", sprites::kButtonOrange, {0, 0},
                                           {150, 620}, {200, 200}, "", 0, [shop] {
                                             if (shop && !shop->isOpenStore) shop->onShow();
                                           });
  kit::Picture(storeButton->gameObject(), "Icon", sprites::kIconStore, {0.5f, 0.5f}, {0, 10},
               {120, 120})
      ->raycastTarget = false;
  kit::Label(storeButton->gameObject(), "Label", "SHOP", 40, {0.5f, 0}, {0, -20}, {200, 60});
}

}  // namespace

// Returns only the room. The camera and the key light are created without a parent, so moving or
// deleting the room leaves them behind, and the ambient colour is set on the current render
// settings, not on an object.
GameObject* BuildRestaurant() {
  GameObject* room = GameObject::Create("Restaurant");
  // The floor is 0.1 thick and centred at -0.05, which puts its upper face at y 0; furniture
  // heights are counted from there.
  Solid(room, "Floor", Meshes::Box({14, 0.1f, 16}), Color::Bytes(196, 132, 84), {0, -0.05f, 2});
  Solid(room, "Rug", Meshes::Box({3.2f, 0.02f, 2.2f}), Color::Bytes(190, 80, 60), {0, 0.01f, 1.6f});
  Solid(room, "BackWall", Meshes::Box({14, 6, 0.2f}), Color::Bytes(250, 222, 180), {0, 3, 7});
  Solid(room, "Wainscot", Meshes::Box({14, 1.1f, 0.24f}), Color::Bytes(150, 90, 56),
        {0, 0.55f, 6.9f});
  Solid(room, "Ceiling", Meshes::Box({14, 0.2f, 16}), Color::Bytes(255, 238, 214), {0, 4.6f, 2});
  Solid(room, "Beam", Meshes::Box({14, 0.25f, 0.3f}), Color::Bytes(150, 90, 56), {0, 4.45f, 3.5f});
  Solid(room, "WallL", Meshes::Box({0.2f, 6, 16}), Color::Bytes(246, 210, 166), {-7, 3, 2});
  Solid(room, "WallR", Meshes::Box({0.2f, 6, 16}), Color::Bytes(246, 210, 166), {7, 3, 2});
  // The counter and shelves behind the customer.
  Solid(room, "Counter", Meshes::RoundedBox({5, 1.1f, 0.9f}, 0.08f), Color::Bytes(140, 84, 50),
        {0, 0.55f, 4.6f});
  Solid(room, "CounterTop", Meshes::Box({5.2f, 0.08f, 1.0f}), Color::Bytes(236, 226, 210),
        {0, 1.14f, 4.6f});
  Solid(room, "Shelf", Meshes::Box({4.5f, 0.08f, 0.4f}), Color::Bytes(140, 84, 50),
        {0, 2.4f, 6.7f});
  // Six jars from x -1.8 to 1.8, their colours alternating with the index. The height 2.61 is the
  // shelf's top, 2.44, plus half a jar, 0.17.
  for (int i = 0; i < 6; ++i)
    Solid(room, "Jar" + std::to_string(i), Meshes::Cylinder(0.14f, 0.34f, 10),
          i % 2 ? Color::Bytes(250, 190, 70) : Color::Bytes(120, 190, 120),
          {-1.8f + 0.72f * i, 2.61f, 6.7f});
  Solid(room, "Window", Meshes::Box({1.8f, 1.3f, 0.05f}), Color::Bytes(150, 210, 240),
        {-2.4f, 3.1f, 6.88f}, {0, 0, 0}, engine::ShaderKind::Unlit);
  Solid(room, "Menu", Meshes::Box({1.3f, 0.9f, 0.05f}), Color::Bytes(60, 50, 46),
        {2.4f, 3.2f, 6.88f});
  // The front left table wears the run's cloth pattern (drawn here, reused in the kitchen).
  Table(room, "TableGroup", {-2.3f, 0, 3.0f}, "table");
  AddTableCloth(room, true);
  Table(room, "TableR", {2.3f, 0, 3.0f});
  Table(room, "TableBack", {-4.4f, 0, 5.4f});
  for (int i = 0; i < 2; ++i)
    Lamp(room, "Lamp" + std::to_string(i), {-2.3f + 4.6f * i, 3.3f, 3.0f});
  Solid(room, "Plant", Meshes::Cylinder(0.3f, 0.5f, 10), Color::Bytes(200, 110, 70),
        {3.6f, 0.25f, 5.6f});
  Solid(room, "Leaves", Meshes::Sphere(0.6f, 10, 8), Color::Bytes(90, 160, 80),
        {3.6f, 0.95f, 5.6f});

  GameObject* cameraGo = GameObject::Create("Main Camera");
  cameraGo->SetTag("MainCamera");
  cameraGo->transform().SetPosition({0, 2.3f, -5.0f});
  cameraGo->transform().SetEulerAngles({10, 0, 0});
  cameraGo->AddComponent<looksAround>();
  auto* camera = cameraGo->AddComponent<engine::Camera>();
  camera->fieldOfView = 55;
  camera->backgroundColor = Color::Bytes(60, 40, 34);

  GameObject* sun = GameObject::Create("Key Light");
  sun->transform().SetEulerAngles({50, 30, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->color = Color::Bytes(255, 236, 210);
  light->intensity = 0.9f;
  engine::RenderSettings::Current().ambientLight = Color(0.55f, 0.46f, 0.40f);
  return room;
}

// The order carries the dependencies: sprites and templates are registered before the builders use
// them, the room comes before the pieces placed in it, the store before its entry button, and the
// start buttons before LinkUpgradeView receives the StartScene that holds them.
void BuildStartSceneContent() {
  RegisterUISprites();
  RegisterCustomerTemplates();
  RegisterScreenTemplates();
  BuildUIMask();
  // A sound manager that already exists is kept, so building this scene again does not make a
  // second one.
  if (!SoundManager::instance) BuildSoundManager();

  GameObject* restaurant = BuildRestaurant();
  GameObject* effects = BuildInteriorPieces(restaurant);
  GameObject* customers = BuildCustomerSpot(nullptr, true);
  customers->transform().SetPosition({0, 0, 1.4f});

  GameObject* canvas = Layout::CreateCanvas("StartCanvas", {1080, 1920}, 0, 0);
  canvas->AddComponent<CanvasResolution>();
  auto* start = canvas->AddComponent<StartScene>();
  TopBar(canvas);
  VipStrips(canvas);
  // The store sits over the screen's buttons; the top bar (coins, keys) over the store.
  GameObject* storeGo = BuildStoreScreen(canvas);
  auto* store = storeGo->GetComponent<Store>();
  FillStoreCatalogue(*store);
  Entries(canvas, store);
  UpgradeInterior* upgrade = BuildUpgradeView(
      canvas, restaurant, effects, engine::World::Current().Find("Main Camera"), customers);
  ButtonsOfStart(canvas, start);
  LinkUpgradeView(upgrade, canvas, start);
  BuildItemPreviews(engine::World::Current().Find("Main Camera"), restaurant, nullptr);
  // Later siblings are drawn over earlier ones. The store is moved to the end first and the bar
  // second, so the bar ends up last; swapping the two moves would put the store over the coins.
  storeGo->transform().SetAsLastSibling();
  if (engine::Transform* bar = canvas->transform().Find("TopUICanvas")) bar->SetAsLastSibling();
  store->ChestBonus = canvas->Find("TopUICanvas/ChestBonus");
  store->VipCustomer = canvas->Find("VipCustomer");
  // The buttons are found by name, and a name that is not found is skipped without a message, so
  // renaming a button quietly drops it from the store's Underneath list.
  for (const char* name : {"ButtonStore", "ButtonUpgrade", "ButtonTapToStart",
                           "ButtonTapToStart_WatchAds", "ButtonNoThanks"})
    if (GameObject* go = engine::World::Current().Find(name)) store->Underneath.emplace_back(go);
}

// Builds nothing itself: it leaves a function pointer with the registry under the key "front". The
// sprite, customer and screen registrations are repeated by BuildStartSceneContent, while the game
// sounds are registered here and not there.
void RegisterFrontContent() {
  RegisterUISprites();
  RegisterGameSounds();
  RegisterCustomerTemplates();
  RegisterScreenTemplates();
  ::content::RegisterStartSceneContent("front", BuildStartSceneContent);
}

}  // namespace ember::content
