// The item store of the start screen. It publishes the catalogue every scene
// reads (the shared lists below), grants the free first item of each family,
// and runs the store panel: paging through a family, selecting an owned item,
// buying a random unowned item of the page for coins (a short highlight
// animation picks it), and coins for a rewarded advert. Ownership and selection
// are stored through ItemFamily; the start screen ignores taps while it is open.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace ember {

// One family's catalogue: three parallel lists in catalogue order.
struct StoreCatalogue {
  std::vector<engine::SpritePtr> sprites;  // item pictures
  std::vector<std::string> names;          // item names, following the family's pattern
  std::vector<bool> mysteries;             // true: only the mystery bonus unlocks it
};

// The control of one store slot (on the slot's first child): pressing it
// selects the owned item it shows; an unowned slot does nothing.
class Item : public engine::Component {
 public:
  int Index = 0;         // slot index in the page
  std::string NameItem;  // the owned item's name; empty when not owned
  void OnPress();
};

class Store : public engine::Component {
 public:
  enum class TabType {
    Decoration = 0,
    Burner = 1,
    Nozzle = 2,
    KitchenKnife = 3,
    MysteryBunner = 4
  };

  static inline engine::Ref<Store> instance;

  // Prices in whole coins, one row of nine per page band.
  using PriceRow = std::vector<int>;
  static const std::vector<PriceRow> BurnersPrice, DecorationsPrice, NozzlePrice,
      KitchenKnifesPrice;

  // The catalogue of each family, set up with the scene.
  StoreCatalogue decorations, burners, nozzles, kitchenKnifes;
  bool FreeFirstItem = true;  // the first item of each family is owned from the start
  bool isOpenStore = false;   // the panel is open: the start screen ignores taps

  // Scene references, set by the screen's builder (the panel is child 0).
  engine::Ref<engine::GameObject> ButtonNext, ButtonBack;
  engine::Ref<engine::ui::Button> ButtonUnlock, ButtonWatchAds;
  engine::Ref<engine::ui::Text> UnlockPrice, WatchAdsPrice;  // their "Price" texts
  engine::Ref<engine::GameObject> Items;                     // container of the page's slots
  engine::Ref<engine::ui::Image> BG_Sheet, BG;               // panel colour, tab picture
  engine::Ref<engine::GameObject> DecorationTab, BurnerTab, NozzleTab, KitchenKnifeTab,
      MysteryBurnerTab, Tabs, TabsBack, CustomizePanel;
  engine::Ref<engine::GameObject> Title, ChestBonus, VipCustomer;  // stepped aside while open
  // The screen's own buttons that the open panel lies over (the entries to the
  // store and the upgrade view, the settings button): stepped aside too, so
  // none shows through or past the panel.
  // Each comes back on closing only if it was showing when the panel opened.
  std::vector<engine::Ref<engine::GameObject>> Underneath;
  engine::Ref<engine::GameObject> MysteryBG;  // shown on a page of mystery items only
  engine::Ref<engine::ui::Text> FamilyTitle;  // the family's name over the slots
  engine::Ref<engine::ui::Text> PageLabel;    // "2/3": the page among the family's pages
  engine::Ref<engine::ui::Text> UnlockHint;   // what the unlock button does, or why not now

  // Pictures set up with the scene.
  engine::SpritePtr buttonLock, DefaultBtnSprite, WatchAdsBtnSprite;
  engine::SpritePtr ItemBG, MysteryItemBG, spriteRandom, MysteryRandom, spriteRandomSelect;
  engine::SpritePtr TableBG, BurnerBG, NozzleBG, KitchenKnifeBG, orangeNextButton, blueNextButton;

  // The current family and page.
  std::string keyStore;
  std::vector<std::string> NameItems;
  std::vector<engine::SpritePtr> SpriteItems;
  std::vector<bool> Mysteries;
  TabType curPageType = TabType::Burner;
  TabType tabType = TabType::Burner;
  int currentIndex = 0;  // catalogue index of the page's first slot
  int currentPage = 1;
  int TotalItemInPage = 0;
  int numberItemInCurrentPage = 0;
  nlohmann::ordered_json jObject;  // the family's owned items; null when none is stored
  struct RestItem {
    int slot = 0;   // slot index in the page
    int index = 0;  // catalogue index
    engine::Ref<engine::ui::Image> background, icon;
    engine::Ref<Item> control;
  };
  std::vector<RestItem> restItems;  // unowned, non-mystery slots of the page
  struct PageRecord {
    int first = 0;
    int page = 1;
    TabType tab = TabType::Burner;
  };
  PageRecord oldDecorationPage{0, 1, TabType::Decoration}, oldBurnerPage{0, 1, TabType::Burner},
      oldNozzlePage{0, 1, TabType::Nozzle}, oldKitchenKnifePage{0, 1, TabType::KitchenKnife};
  int CurrentItemPrice = 0;
  int WatchAdsReward = 100;
  bool AnimRunning = false;
  bool setup = false;

  // Seconds between two highlights of the random unlock, and how many there are.
  static constexpr float kUnlockStepDelay = 0.15f;
  static constexpr int kUnlockSteps = 10;
  // Coins flying from the advert button after its reward.
  static constexpr int kAdvertCoins = 7;

  // Shared copies of the catalogue, published when a store is created, so that
  // scenes after the start screen can use it. They are cleared with the world.
  static std::vector<std::string> NameBurners, NameDecorations, NameNozzles, NameKitchenKnifes;
  static std::vector<engine::SpritePtr> SpriteBurners, SpriteDecorations, SpriteNozzles,
      SpriteKitchenKnifes;
  static std::vector<bool> MysteryBurners, MysteryDecorations, MysteryNozzles, MysteryKitchenKnifes;
  static void ClearPublished();  // with the world

  // Whole-store open and close, for the screens that step aside while it is open.
  static std::map<int, std::function<void()>> openStoreEvent, closeStoreEvent;
  static int AddOpenStoreListener(std::function<void()> listener);
  static int AddCloseStoreListener(std::function<void()> listener);
  static void RemoveStoreListener(int id);

  // Per family, for the item previews: open, close and item selected (one listener each).
  std::function<void()> openStoreDecorationsEvent, closeStoreDecorationsEvent;
  std::function<void(const std::string&)> onClickDecorationsEvent;
  std::function<void()> openStoreBurnersEvent, closeStoreBurnersEvent;
  std::function<void(const std::string&)> onClickBurnersEvent;
  std::function<void()> openStoreNozzlesEvent, closeStoreNozzlesEvent;
  std::function<void(const std::string&)> onClickNozzlesEvent;
  std::function<void()> openStoreKitchenKnifesEvent, closeStoreKitchenKnifesEvent;
  std::function<void(const std::string&)> onClickKitchenKnifesEvent;

  // The stored selected item of a family ("burners", ...); empty when none.
  static std::string getSelectedItem(std::string_view keyStore);
  // The catalogue index of a name in the family of `keyStore`, or -1.
  static int CatalogueIndex(std::string_view keyStore, std::string_view name);
  // The shared name list of a family key; empty for an unknown key.
  static const std::vector<std::string>& PublishedNames(std::string_view keyStore);
  // Puts the catalogue into the shared lists.
  void Publish() const;

  // The purchase event's item id and category for an item bought on a page;
  // an empty id when the name follows none of the families' patterns.
  struct PurchaseId {
    std::string id, category;
  };
  static PurchaseId PurchaseEventId(TabType family, const std::string& name, int page);
  // The price of the next purchase on a page with `owned` owned normal items.
  static int PriceFor(TabType family, int page, int owned);

  // Bound to the panel's controls.
  void onShow();
  void onClose();
  void NextPage();
  void BackPage();
  void UnlockRandomItem();
  void WatchAds();
  void switchTab(std::string_view name);
  void customizeSwitchTab(std::string_view name);
  void onClickItem(const std::string& name);
  void reloadStore();
  // The mystery-burner tab: the first burner page that holds only mystery items.
  void ShowMysteryPage();

  void SelectItem(const std::string& name);
  void AddNewSlot(std::string_view keyStore, int index, const std::string& name);
  void SetSelectedItem(const std::string& name) { SelectItem(name); }
  void setActiveCustomizePanel(bool active);
  void setOrderUITab(int decoration, int burner, int mysteryBurner);
  bool ItemExist(const std::string& name) const;

  void setCurrentTab(TabType type, bool reload);
  void setPageTypeData(TabType type);
  void createNewPage();
  void setItemPrice();
  void UpdateButtonUnlock(bool check, bool active = false);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> steppedAside_;  // of Underneath, while open
  // Where one family keeps its catalogue, page record, preview events and
  // published copies: one row a family, so the families share every routine.
  struct FamilyMembers;
  static const FamilyMembers kFamilies[4];
  static const FamilyMembers& MembersOf(TabType type);
  static const FamilyMembers& MembersOf(std::string_view keyStore);
  const StoreCatalogue& Family(std::string_view keyStore) const;
  const StoreCatalogue& Family(TabType type) const;
  static std::string_view KeyOf(TabType type);
  PageRecord& RecordOf(TabType type);
  std::function<void()>& OpenEventOf(TabType type);
  std::function<void()>& CloseEventOf(TabType type);
  std::function<void(const std::string&)>& ClickEventOf(TabType type);
  void setOpenEvent(TabType type);
  void FireClose(TabType type);
  bool PanelShown() const;
  void ShowOutside(bool shown);
  void PlaySelect();
  engine::Task RandomUnlock(int steps, float delay);
  void Purchase(const RestItem& winner);
  void ShowSlot(int slot, int catalogueIndex);
  void MarkSelected();
  void MarkTab(TabType shown);  // the shown family's tab wears its "Active" bar
  static int nextListenerId_;
  bool started_ = false;
};

}  // namespace ember
