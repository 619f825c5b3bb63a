/*
 * Builds the store as an overlay on a canvas: a root object that carries the Store component, and
 * under it a panel that starts hidden. The helpers fill the panel with family tabs, a three by
 * three grid of cards, page arrows, buying buttons and a customize sheet, and write the objects
 * the Store works with into its fields. Taps go the other way: a handler holds a Ref to the Store,
 * or to a card's Item, and calls it only while it is alive. Sprites are fetched by name during the
 * build, so they have to be registered first.
 */
#include "content/start/store_screen.h"

#include "content/sprites/sprite_names.h"
#include "content/ui/ui_kit.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"
#include "progression/store.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace Layout = engine::ui::Layout;
namespace kit = ui_kit;

namespace {

using ui_kit::kCentre;
constexpr float kSlotSize = 216;
// Larger than the card by 16, which is the gap left between neighbours both across and down.
constexpr float kSlotStep = 232;
const Color kInk = Color::Bytes(90, 60, 45);

engine::SpritePtr Sprite(const char* name) {
  return engine::Resources::GetSprite(name);
}

// A button whose click reaches the store while it lives.
engine::ui::Button* StoreButton(GameObject* parent, std::string name, const char* sprite,
                                Vector2 position, Vector2 size, engine::Ref<Store> store,
                                void (Store::*action)()) {
  return kit::ButtonWithLabel(parent, std::move(name), sprite, kCentre, position, size, "", 0,
                              [store, action] {
                                if (store) (store.get()->*action)();
                              });
}

// A family's tab: its first item's picture over its name, and an orange bar
// under the name while its family is the one shown.
GameObject* Tab(GameObject* strip, const std::string& name, const char* icon,
                const std::string& label, float x, engine::Ref<Store> store, std::string family) {
  auto* tab = kit::ButtonWithLabel(strip, name, sprites::kStoreTab, kCentre, {x, 0}, {184, 170}, "",
                                   0, [store, family] {
                                     if (!store) return;
                                     // The mystery page has its own method, while the other
                                     // families go through switchTab with their key. The key is
                                     // captured by value, so the handler owns its copy.
                                     if (family == "mystery")
                                       store->ShowMysteryPage();
                                     else
                                       store->switchTab(family);
                                   });
  GameObject* go = tab->gameObject();
  kit::Picture(go, "Icon", icon, kCentre, {0, 26}, {80, 80})->raycastTarget = false;
  kit::ShrinkToFit(kit::Label(go, "Label", label, 36, kCentre, {0, -40}, {176, 48}, kInk, false),
                   36);
  auto* active = kit::Picture(go, "Active", sprites::kWhite, kCentre, {0, -74}, {120, 10},
                              Color::Bytes(255, 130, 60));
  active->raycastTarget = false;
  // The bar is off on each new tab, the burner one included, so no family is marked until its bar
  // is switched on.
  active->gameObject()->SetActive(false);
  return go;
}

void Slots(GameObject* sheet, Store* store) {
  GameObject* items = Layout::CreateUIObject("Items", sheet);
  Layout::Place(Layout::Require(items), kCentre, {0, 60}, {3 * kSlotStep, 3 * kSlotStep});
  for (int i = 0; i < 9; ++i) {
    GameObject* slot = Layout::CreateUIObject("Slot" + std::to_string(i + 1), items);
    // Cards run left to right and then down, with integer division giving the row: i = 0 lands at
    // (-232, 232), i = 5 at (232, 0) and i = 8 at (232, -232).
    Layout::Place(Layout::Require(slot), kCentre,
                  {kSlotStep * (i % 3 - 1), kSlotStep * (1 - i / 3)}, {kSlotSize, kSlotSize});
    auto* button = kit::ButtonWithLabel(slot, "Item", sprites::kSlotRandom, kCentre, {0, 0},
                                        {kSlotSize, kSlotSize}, "", 0, nullptr);
    auto* item = button->gameObject()->AddComponent<Item>();
    // Index counts from 0, while the slot names run from Slot1 to Slot9.
    item->Index = i;
    engine::Ref<Item> control(item);
    // The Item sits on the button's own object, so it can be made only after the button. Hence the
    // null action above and the listener added here.
    button->onClick.AddListener([control] {
      if (control) control->OnPress();
    });
    kit::Picture(button->gameObject(), "Icon", sprites::kWhite, kCentre, {0, 12}, {176, 176})
        ->raycastTarget = false;
    // The item in use: a green tag across the card's foot.
    auto* mark = kit::Picture(button->gameObject(), "Selected", sprites::kButtonGreen, {0.5f, 0},
                              {0, -10}, {176, 60});
    mark->raycastTarget = false;
    kit::ShrinkToFit(
        kit::Label(mark->gameObject(), "Label", "IN USE", 34, kCentre, {0, 3}, {156, 52}), 34);
    mark->gameObject()->SetActive(false);
  }
  store->Items = items;
}

void BuyingButtons(GameObject* sheet, Store* store) {
  engine::Ref<Store> self(store);
  // What the unlock does, in words: the cards are a lucky draw, not a shelf.
  store->UnlockHint =
      kit::ShrinkToFit(kit::Label(sheet, "UnlockHint", "Unlock wins a random item of this page!",
                                  38, kCentre, {0, -338}, {880, 60}, kInk, false),
                       38);
  auto* unlock = StoreButton(sheet, "ButtonUnlock", sprites::kButtonGreen, {-225, -470}, {410, 170},
                             self, &Store::UnlockRandomItem);
  kit::Label(unlock->gameObject(), "Label", "UNLOCK", 50, kCentre, {0, 32}, {380, 70});
  kit::Picture(unlock->gameObject(), "Coin", sprites::kCoin, kCentre, {-60, -34}, {64, 64})
      ->raycastTarget = false;
  store->UnlockPrice =
      kit::Label(unlock->gameObject(), "Price", "100", 50, kCentre, {40, -34}, {160, 70});
  store->ButtonUnlock = unlock;

  auto* ads = StoreButton(sheet, "ButtonWatchAds", sprites::kButtonPurple, {225, -470}, {410, 170},
                          self, &Store::WatchAds);
  kit::Picture(ads->gameObject(), "Icon", sprites::kIconAd, kCentre, {-120, 4}, {110, 110})
      ->raycastTarget = false;
  store->WatchAdsPrice =
      kit::Label(ads->gameObject(), "Price", "+100", 54, kCentre, {30, 4}, {170, 80});
  kit::Picture(ads->gameObject(), "Coin", sprites::kCoin, kCentre, {140, 4}, {64, 64})
      ->raycastTarget = false;
  store->ButtonWatchAds = ads;

  // This banner covers the same area as the two buttons: they reach from x -430 to -20 and from 20
  // to 430, and it is 860 wide at the same height. Made after them, it draws on top once it is
  // switched on.
  auto* mystery =
      kit::Picture(sheet, "MysteryBG", sprites::kButtonPurple, kCentre, {0, -470}, {860, 170});
  kit::Label(mystery->gameObject(), "Text", "Fill the mystery bar to win these!", 42, kCentre,
             {0, 0}, {800, 150});
  mystery->gameObject()->SetActive(false);
  store->MysteryBG = mystery->gameObject();
}

// The sheet is a child of the panel, not of the card, and is made after the card, so it draws over
// it. The family keys are the ones the tabs use, without the mystery family, but they go to
// customizeSwitchTab instead of switchTab.
void Customize(GameObject* panel, Store* store) {
  auto* sheet =
      kit::Picture(panel, "CustomizePanel", sprites::kPanelCream, kCentre, {0, 0}, {760, 760});
  kit::Label(sheet->gameObject(), "Title", "CUSTOMIZE", 60, kCentre, {0, 290}, {600, 100});
  engine::Ref<Store> self(store);
  const std::pair<const char*, const char*> choices[] = {{"decoration", "DECOR"},
                                                         {"burner", "BURNERS"},
                                                         {"nozzle", "NOZZLES"},
                                                         {"kitchenknife", "KNIVES"}};
  // The rows lie at y 160, 30, -100 and -230; a button is 115 tall, so 15 units stay free between
  // them. A fifth choice needs a higher loop limit and a taller sheet, since its row at -360 would
  // run past the lower edge at -380.
  for (int i = 0; i < 4; ++i) {
    std::string family = choices[i].first;
    kit::ButtonWithLabel(sheet->gameObject(), std::string("Customize_") + choices[i].first,
                         sprites::kButtonOrange, kCentre, {0, 160.0f - 130 * i}, {520, 115},
                         choices[i].second, 46, [self, family] {
                           if (self) self->customizeSwitchTab(family);
                         });
  }
  sheet->gameObject()->SetActive(false);
  store->CustomizePanel = sheet->gameObject();
}

}  // namespace

// Returns the root, from which the caller reads the Store. Only the panel below it is switched
// off, as the last step once the fields are filled, so the Store component itself sits on an
// object that this function leaves active.
GameObject* BuildStoreScreen(GameObject* canvas) {
  GameObject* root = Layout::CreateUIObject("Store", canvas);
  Layout::Stretch(Layout::Require(root));
  auto* store = root->AddComponent<Store>();
  engine::Ref<Store> self(store);

  // Child 0: the panel, hidden until opened. Its dim backdrop takes every tap.
  GameObject* panel = Layout::CreateUIObject("Panel", root);
  Layout::Stretch(Layout::Require(panel));
  // Taps above the card reach the 3D preview (the burner roars, the hose hisses).
  kit::Fill(panel, "Dim", sprites::kWhite, Color(0.08f, 0.05f, 0.04f, 0.3f))->raycastTarget = false;

  auto* sheet = kit::Picture(panel, "BG_Sheet", sprites::kPanel, kCentre, {0, -330}, {1000, 1160});
  store->BG_Sheet = sheet;
  GameObject* card = sheet->gameObject();

  GameObject* back = Layout::CreateUIObject("TabsBack", card);
  Layout::Place(Layout::Require(back), {0.5f, 1}, {0, 100}, {950, 170});
  // The tabs of the families not in front are a little paler, still legible.
  back->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.85f;
  // Both strips have the same rectangle, so a tab's x means the same place in either. The five
  // tabs stand at -380, -190, 0, 190 and 380, and at 184 wide they leave 6 units between them.
  // This strip is made second and so lies over the one behind.
  GameObject* front = Layout::CreateUIObject("Tabs", card);
  Layout::Place(Layout::Require(front), {0.5f, 1}, {0, 100}, {950, 170});
  store->Tabs = front;
  store->TabsBack = back;
  store->MysteryBurnerTab =
      Tab(back, "MysteryBurnerTab", sprites::kSlotMysteryRandom, "MYSTERY", 380, self, "mystery");
  store->DecorationTab =
      Tab(back, "DecorationTab", "Item_TableAccessory_1", "DECOR", -380, self, "decoration");
  store->BurnerTab = Tab(front, "BurnerTab", "Item_burnerGroup1", "BURNERS", -190, self, "burner");
  store->NozzleTab = Tab(front, "NozzleTab", "Item_Nozzle_1", "NOZZLES", 0, self, "nozzle");
  store->KitchenKnifeTab =
      Tab(front, "KitchenKnifeTab", "Item_kitchenKnife_1", "KNIVES", 190, self, "kitchenknife");

  auto* band = kit::Picture(card, "BG", sprites::kStoreBandBurner, {0.5f, 1}, {0, -90}, {900, 124});
  band->raycastTarget = false;
  store->BG = band;
  store->FamilyTitle = kit::ShrinkToFit(
      kit::Label(band->gameObject(), "Title", "BURNERS", 66, kCentre, {0, 4}, {600, 120}), 66);
  store->PageLabel =
      kit::Label(band->gameObject(), "Page", "1/1", 44, kCentre, {370, 4}, {130, 100});

  Slots(card, store);
  // The arrows share the grid's centre height of 60. The outer cards end at 232 + 108 = 340, and
  // an arrow 100 wide centred at 455 begins at 405, so the two do not overlap.
  auto* backButton = StoreButton(card, "ButtonBack", sprites::kButtonBlue, {-455, 60}, {100, 180},
                                 self, &Store::BackPage);
  kit::Picture(backButton->gameObject(), "Icon", sprites::kIconArrowLeft, kCentre, {0, 4}, {70, 70})
      ->raycastTarget = false;
  auto* nextButton = StoreButton(card, "ButtonNext", sprites::kButtonBlue, {455, 60}, {100, 180},
                                 self, &Store::NextPage);
  kit::Picture(nextButton->gameObject(), "Icon", sprites::kIconArrowRight, kCentre, {0, 4},
               {70, 70})
      ->raycastTarget = false;
  store->ButtonBack = backButton->gameObject();
  store->ButtonNext = nextButton->gameObject();
  BuyingButtons(card, store);

  // Over the card's top right corner, above the tab row (it covers no tab).
  auto* close = StoreButton(card, "ButtonCloseStore", sprites::kIconClose, {430, 860}, {170, 170},
                            self, &Store::onClose);
  // Simple draws the icon as one whole picture, without nine-slice borders.
  close->gameObject()->GetComponent<engine::ui::Image>()->type = engine::ui::Image::Type::Simple;
  Customize(panel, store);

  // Some of these pictures are also the ones the widgets above were built with: green for unlock,
  // purple for the advert, blue for the arrows, the random slot for the cards. A change to a
  // starting picture has to be made in both places to stay consistent.
  store->buttonLock = Sprite(sprites::kButtonLocked);
  store->DefaultBtnSprite = Sprite(sprites::kButtonGreen);
  store->WatchAdsBtnSprite = Sprite(sprites::kButtonPurple);
  store->ItemBG = Sprite(sprites::kSlotOwned);
  store->MysteryItemBG = Sprite(sprites::kSlotMysteryOwned);
  store->spriteRandom = Sprite(sprites::kSlotRandom);
  store->MysteryRandom = Sprite(sprites::kSlotMysteryRandom);
  store->spriteRandomSelect = Sprite(sprites::kSlotHighlight);
  store->TableBG = Sprite(sprites::kStoreBandTable);
  store->BurnerBG = Sprite(sprites::kStoreBandBurner);
  store->NozzleBG = Sprite(sprites::kStoreBandNozzle);
  store->KitchenKnifeBG = Sprite(sprites::kStoreBandKnife);
  store->orangeNextButton = Sprite(sprites::kButtonOrange);
  store->blueNextButton = Sprite(sprites::kButtonBlue);
  panel->SetActive(false);
  return root;
}

}  // namespace ember::content
