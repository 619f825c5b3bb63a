// The store panel: families, pages, prices, the random unlock and the advert.
#include <algorithm>

#include "config/data_config.h"
#include "flow/sound_manager.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "progression/item_family.h"
#include "progression/store.h"
#include "progression/ui_coin.h"
#include "services/back_button.h"
#include "services/sdk_ads.h"
#include "services/sdk_analytics.h"

namespace ember {

using engine::Color;
using engine::GameObject;
using engine::ui::Image;

namespace {

// Does nothing when either pointer is null, so a picture that was not assigned leaves the control
// with the one it already shows.
void SetSprite(Image* image, const engine::SpritePtr& sprite, bool nativeSize) {
  if (!image || !sprite) return;
  image->sprite = sprite;
  if (nativeSize) image->SetNativeSize();
}

// Gives null when the control, its "Icon" child or that child's Image is absent, so callers must
// test the result.
Image* IconOf(GameObject* control) {
  engine::Transform* icon = control ? control->transform().Find("Icon") : nullptr;
  return icon ? icon->gameObject()->GetComponent<Image>() : nullptr;
}

// The search restarts from the beginning after each cut, so a match formed by joining the two
// sides is cut as well. The part must not be empty: an empty text is found at once, nothing is
// erased and the loop would not end.
std::string Without(std::string text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part))
    text.erase(at, part.size());
  return text;
}

}  // namespace

// A slot's NameItem decides what a press means. ShowSlot fills it for owned items and clears it
// for the others. RandomUnlock also fills it for the slot it has lit, but SelectItem refuses while
// AnimRunning is set, so pressing a lit slot selects nothing.
void Item::OnPress() {
  Store* store = Store::instance.get();
  if (!store) return;
  if (!NameItem.empty())
    store->onClickItem(NameItem);
  else
    store->UnlockRandomItem();  // an unowned slot: only the unlock button buys
}

// Picks a price row by page and a price in that row by the number of items already owned. Page 4
// of the decorations gives clamp(3, 0, 2) = row 2, and a shorter table falls back to its last row.
// An owned count past the end of the row gives the last price. The chosen table needs at least one
// row, and that row at least one price.
int Store::PriceFor(TabType family, int page, int owned) {
  const std::vector<PriceRow>* table = &DecorationsPrice;
  int row = std::clamp(page - 1, 0, 2);
  // Burners use two rows only: page 1 takes row 0 and later pages take row 1.
  if (family == TabType::Burner || family == TabType::MysteryBunner) {
    table = &BurnersPrice;
    row = page <= 1 ? 0 : 1;
  } else if (family == TabType::Nozzle) {
    table = &NozzlePrice;
  } else if (family == TabType::KitchenKnife) {
    table = &KitchenKnifesPrice;
  }
  row = std::min(row, static_cast<int>(table->size()) - 1);
  const PriceRow& prices = (*table)[row];
  return prices[std::clamp(owned, 0, static_cast<int>(prices.size()) - 1)];
}

// Nozzles and knives are told by family, the rest by what the name contains. "Nozzle_3" bought on
// page 2 gives "n_3" and "n2". A name that fits no case gives an empty id, and Purchase then sends
// no event.
Store::PurchaseId Store::PurchaseEventId(TabType family, const std::string& name, int page) {
  std::string p = std::to_string(page);
  if (family == TabType::Nozzle) return {"n_" + Without(Without(name, "_"), "Nozzle"), "n" + p};
  if (family == TabType::KitchenKnife)
    return {"k_" + Without(Without(name, "_"), "kitchenKnife"), "k" + p};
  if (name.find("TableAccessory_") != std::string::npos) {
    // Takes the text between the first two underscores: in "TableAccessory_Cup_2" they stand at 14
    // and 18, so three characters from 15 give "Cup". Without a second underscore the whole rest
    // of the name is used.
    size_t first = name.find('_');
    size_t next = name.find('_', first + 1);
    return {"i_" + name.substr(first + 1, next == std::string::npos ? next : next - first - 1),
            "item" + p};
  }
  if (name.find("burnerGroup") != std::string::npos)
    return {"b_" + (name.size() > 11 ? name.substr(11) : std::string()), "b" + p};
  return {};
}

// The panel is this object's first child, the same one that onShow and onClose switch on and off.
bool Store::PanelShown() const {
  GameObject* panel = gameObject()->GetChild(0);
  return panel && panel->activeSelf();
}

void Store::PlaySelect() {
  if (SoundManager::instance) SoundManager::instance->PlaySound_SELECT();
}

// Hiding remembers which of the Underneath objects it turned off, and showing turns on just those.
// An object that was already hidden when the store opened therefore stays hidden when it closes.
void Store::ShowOutside(bool shown) {
  for (auto* go : {Title.get(), ChestBonus.get(), VipCustomer.get()})
    if (go) go->SetActive(shown);
  if (!shown) {
    steppedAside_.clear();
    for (auto& go : Underneath)
      if (go && go->activeSelf()) {
        go->SetActive(false);
        steppedAside_.push_back(go);
      }
  } else {
    for (auto& go : steppedAside_)
      if (go) go->SetActive(true);
    steppedAside_.clear();
  }
}

// --- families ---------------------------------------------------------------

void Store::setCurrentTab(TabType type, bool reload) {
  // Without the tab holders there is nothing to restyle: only the family's data and tabType
  // change, and the slots are not rebuilt here.
  if (!Tabs || !TabsBack) {
    if (reload && type != TabType::MysteryBunner) setPageTypeData(type);
    tabType = type;
    return;
  }
  struct Look {
    GameObject* front;
    engine::SpritePtr picture;
    Color colour;
    engine::SpritePtr pageButtons;
    bool restyle;
  };
  // The burner look is the default. Nozzles and knives also bring BurnerTab to the front and
  // differ in picture and colour, while the mystery look leaves background, sheet and page buttons
  // as they were.
  Look look{BurnerTab.get(), BurnerBG, Color::Bytes(253, 223, 216), blueNextButton, true};
  if (type == TabType::Decoration)
    look = {DecorationTab.get(), TableBG, Color::Bytes(233, 255, 205), orangeNextButton, true};
  else if (type == TabType::Nozzle)
    look = {BurnerTab.get(), NozzleBG, Color::Bytes(203, 202, 248), blueNextButton, true};
  else if (type == TabType::KitchenKnife)
    look = {BurnerTab.get(), KitchenKnifeBG, Color::Bytes(222, 243, 178), blueNextButton, true};
  else if (type == TabType::MysteryBunner)
    look = {MysteryBurnerTab.get(), nullptr, Color::White(), nullptr, false};
  for (GameObject* tab : {DecorationTab.get(), BurnerTab.get(), MysteryBurnerTab.get()})
    if (tab) tab->transform().SetParent(&(tab == look.front ? Tabs : TabsBack)->transform(), false);
  if (MysteryBurnerTab) MysteryBurnerTab->transform().SetAsFirstSibling();
  MarkTab(type);
  if (look.restyle) {
    if (BG && look.picture) BG->sprite = look.picture;
    if (BG_Sheet) BG_Sheet->color = look.colour;
    for (GameObject* button : {ButtonNext.get(), ButtonBack.get()})
      if (button && look.pageButtons)
        if (auto* image = button->GetComponent<Image>()) image->sprite = look.pageButtons;
  }
  // Mystery burners are a page inside the burner family, so there is no data to load for them. For
  // the others the data must come first, because createNewPage reads the names, the owned items
  // and the page position that setPageTypeData sets.
  if (reload && type != TabType::MysteryBunner) {
    setPageTypeData(type);
    createNewPage();
  }
  tabType = type;
}

void Store::setPageTypeData(TabType type) {
  // Kept before curPageType is overwritten, because the close event further down belongs to the
  // family that was shown before.
  TabType previous = curPageType;
  curPageType = type;
  const StoreCatalogue& family = Family(type);
  NameItems = family.names;
  SpriteItems = family.sprites;
  Mysteries = family.mysteries;
  keyStore = std::string(KeyOf(type));
  // createNewPage saves this record at its end, so a family comes back at the page where it was
  // left.
  const PageRecord& record = RecordOf(type);
  currentIndex = record.first;
  currentPage = record.page;

  jObject = ItemFamily::Owned(keyStore);
  // The stored selection is applied again only when the family returns on its first page.
  // SelectItem writes under keyStore and fires the click event of curPageType, so both must
  // already belong to the new family.
  if (!jObject.is_null() && currentPage == 1) {
    int index = ItemFamily::SelectedIndex(keyStore) + currentIndex;
    if (index >= 0 && index < static_cast<int>(NameItems.size())) SelectItem(NameItems[index]);
  }
  tabType = record.tab;
  // The first call only loads the data and fires neither the close nor the open event, since no
  // family was shown before it.
  if (!setup) {
    setup = true;
    return;
  }
  // The family shown before steps aside for this one's preview.
  if (previous != type) FireClose(previous);
  setOpenEvent(type);
}

// Does nothing while the panel is hidden, which is why onShow activates the panel before calling
// this. Where both events fire, click comes before open.
void Store::setOpenEvent(TabType type) {
  if (!PanelShown()) return;
  std::string key(KeyOf(type));
  bool owned = ItemFamily::Owned(key).is_object();
  auto& open = OpenEventOf(type);
  auto& click = ClickEventOf(type);
  // These families send the selected item only when an open handler is set. Burners send it in
  // either case, as long as something is owned.
  if (type != TabType::Burner && type != TabType::MysteryBunner) {
    if (owned) {
      if (!open) return;
      if (click) click(ItemFamily::SelectedItem(key));
    }
  } else if (owned && click) {
    click(ItemFamily::SelectedItem(key));
  }
  if (open) open();
}

void Store::FireClose(TabType type) {
  if (auto& close = CloseEventOf(type)) close();
}

// A name that matches none of the three gives the burners. Asking for the tab already shown only
// plays the sound.
void Store::switchTab(std::string_view name) {
  TabType type = TabType::Burner;
  if (name == "decoration") type = TabType::Decoration;
  if (name == "nozzle") type = TabType::Nozzle;
  if (name == "kitchenknife") type = TabType::KitchenKnife;
  if (type != tabType) setCurrentTab(type, true);
  PlaySelect();
}

void Store::customizeSwitchTab(std::string_view name) {
  if (CustomizePanel && CustomizePanel->activeSelf()) CustomizePanel->SetActive(false);
  // The family is switched before onShow, so the open event sent there is that of the family just
  // asked for.
  switchTab(name);
  onShow();
}

void Store::setActiveCustomizePanel(bool active) {
  if (CustomizePanel) CustomizePanel->SetActive(active);
}

void Store::setOrderUITab(int decoration, int burner, int mysteryBurner) {
  if (DecorationTab) DecorationTab->transform().SetSiblingIndex(decoration);
  if (BurnerTab) BurnerTab->transform().SetSiblingIndex(burner);
  if (MysteryBurnerTab) MysteryBurnerTab->transform().SetSiblingIndex(mysteryBurner);
}

// Looks only in the family now loaded. jObject maps the catalogue index, written as text, to the
// item's name, for example "4" to the name of the fifth item.
bool Store::ItemExist(const std::string& name) const {
  if (!jObject.is_object()) return false;
  for (auto& [key, value] : jObject.items())
    if (value.is_string() && value.get<std::string>() == name) return true;
  return false;
}

// --- pages ------------------------------------------------------------------

void Store::ShowSlot(int slot, int c) {
  GameObject* root = Items->transform().GetChild(slot)->gameObject();
  // The control is the slot's first child, or the slot itself when it has no children.
  GameObject* control =
      root->transform().childCount() ? root->transform().GetChild(0)->gameObject() : root;
  auto* item = control->GetComponent<Item>();
  auto* background = control->GetComponent<Image>();
  Image* icon = IconOf(control);
  // Mysteries may be shorter than NameItems; an index past its end counts as an ordinary item.
  bool mystery = c < static_cast<int>(Mysteries.size()) && Mysteries[c];
  std::string member = std::to_string(c);
  if (jObject.is_object() && jObject.contains(member) && jObject[member].is_string()) {
    std::string name = jObject[member].get<std::string>();
    if (item) item->NameItem = name;
    // Ownership is found by position but the picture by the stored name, so the slot shows the
    // item that was saved even if the catalogue holds it at another index. A name that is not in
    // the catalogue, or has no sprite, leaves the icon hidden.
    auto it = std::find(NameItems.begin(), NameItems.end(), name);
    engine::SpritePtr picture;
    if (it != NameItems.end() && static_cast<size_t>(it - NameItems.begin()) < SpriteItems.size())
      picture = SpriteItems[it - NameItems.begin()];
    if (icon) {
      icon->sprite = picture;
      icon->gameObject()->SetActive(picture != nullptr);
    }
    SetSprite(background, mystery ? MysteryItemBG : ItemBG, false);
  } else {
    // restItems is the pool that RandomUnlock draws from. Mystery items stay out of it, so the
    // random unlock cannot win one.
    if (!mystery) restItems.push_back({slot, c, background, icon, item});
    if (item) item->NameItem.clear();
    if (icon) icon->gameObject()->SetActive(false);
    SetSprite(background, mystery ? MysteryRandom : spriteRandom, false);
  }
  root->SetActive(true);
}

void Store::MarkSelected() {
  if (!Items) return;
  std::string selected = ItemFamily::SelectedItem(keyStore);
  for (int i = 0; i < Items->transform().childCount(); ++i) {
    engine::Transform* slot = Items->transform().GetChild(i);
    engine::Transform* mark = slot->Find("Item/Selected");
    auto* item =
        slot->childCount() ? slot->GetChild(0)->gameObject()->GetComponent<Item>() : nullptr;
    // Unowned slots carry an empty name. Testing for that keeps them unmarked even if the stored
    // selection is empty too.
    if (mark)
      mark->gameObject()->SetActive(item && !item->NameItem.empty() && item->NameItem == selected);
  }
}

// Nozzles and knives have their own "Active" bars here, although setCurrentTab brings the burner
// tab forward for both.
void Store::MarkTab(TabType shown) {
  const std::pair<GameObject*, TabType> tabs[] = {{DecorationTab.get(), TabType::Decoration},
                                                  {BurnerTab.get(), TabType::Burner},
                                                  {NozzleTab.get(), TabType::Nozzle},
                                                  {KitchenKnifeTab.get(), TabType::KitchenKnife},
                                                  {MysteryBurnerTab.get(), TabType::MysteryBunner}};
  for (const auto& [tab, type] : tabs)
    if (engine::Transform* bar = tab ? tab->transform().Find("Active") : nullptr)
      bar->gameObject()->SetActive(type == shown);
}

// Rebuilds the slots from currentIndex. With 9 slots, 20 names and currentIndex 18, slots 0 and 1
// show items 18 and 19, the other seven are hidden, ButtonNext goes off because 9 + 18 is not
// below 20, and the label reads "3/3".
void Store::createNewPage() {
  if (!Items) return;
  restItems.clear();
  numberItemInCurrentPage = 0;
  int slots = Items->transform().childCount();
  for (int i = 0; i < slots; ++i) {
    int c = currentIndex + i;
    if (c >= static_cast<int>(NameItems.size())) {
      Items->transform().GetChild(i)->gameObject()->SetActive(false);
      continue;
    }
    ++numberItemInCurrentPage;
    ShowSlot(i, c);
  }
  // This is the number of slots, not of items shown, so a page step has the same length even from
  // a page that is partly filled. setItemPrice reads it below.
  TotalItemInPage = slots;
  int size = static_cast<int>(NameItems.size());
  if (ButtonNext) ButtonNext->SetActive(TotalItemInPage + currentIndex < size);
  if (ButtonBack)
    ButtonBack->SetActive((currentIndex != 0 || curPageType == TabType::Burner) &&
                          currentPage != 1);
  if (FamilyTitle) {
    static const char* kTitles[] = {"DECORATIONS", "BURNERS", "NOZZLES", "KNIVES"};
    // The mask keeps the lookup within the four titles whatever value the type has.
    FamilyTitle->text = kTitles[static_cast<int>(curPageType) & 3];
  }
  // The slot test guards the divisions. The page count rounds up, and an empty catalogue still
  // reads as one page.
  if (PageLabel && slots > 0) {
    int pages = std::max(1, (size + slots - 1) / slots);
    PageLabel->text = engine::Str(std::min(currentIndex / slots + 1, pages), "/", pages);
  }
  MarkSelected();
  setItemPrice();
  // Saved last because setItemPrice can change tabType when the page turns out to be all mystery
  // items.
  RecordOf(curPageType) = {currentIndex, currentPage, tabType};
}

void Store::setItemPrice() {
  // At least one item is looked at even when TotalItemInPage is still 0, and the range stops at
  // the end of the catalogue.
  int end =
      std::min(currentIndex + std::max(TotalItemInPage, 1), static_cast<int>(NameItems.size()));
  // One ordinary item is enough to make this a buying page; the buttons give way to MysteryBG only
  // when no such item is found.
  bool allMystery = true;
  for (int c = currentIndex; c < end; ++c)
    allMystery = allMystery && c < static_cast<int>(Mysteries.size()) && Mysteries[c];
  auto showBuying = [this](bool shown) {
    if (MysteryBG) MysteryBG->SetActive(!shown);
    if (ButtonUnlock) ButtonUnlock->gameObject()->SetActive(shown);
    if (ButtonWatchAds) ButtonWatchAds->gameObject()->SetActive(shown);
    if (UnlockHint) UnlockHint->gameObject()->SetActive(shown);
  };
  if (allMystery) {
    setCurrentTab(TabType::MysteryBunner, false);
    if (FamilyTitle) FamilyTitle->text = "MYSTERY BURNERS";
    showBuying(false);
    return;
  }
  // Leaving a mystery page brings the burner look back. The reload flag is false because a reload
  // would enter createNewPage again, from which this method is called.
  if (currentIndex != 0 && curPageType == TabType::Burner &&
      oldBurnerPage.tab == TabType::MysteryBunner)
    setCurrentTab(TabType::Burner, false);
  showBuying(true);
  // Counts the ordinary items of this page that are owned. With three owned on page 2 of the
  // decorations, PriceFor reads the fourth price of the second row, or the last one if the row is
  // shorter.
  int owned = 0;
  for (int c = currentIndex; c < end; ++c)
    if (!(c < static_cast<int>(Mysteries.size()) && Mysteries[c]) && jObject.is_object() &&
        jObject.contains(std::to_string(c)))
      ++owned;
  CurrentItemPrice = PriceFor(curPageType, currentPage, owned);
  if (UnlockPrice) UnlockPrice->text = std::to_string(CurrentItemPrice);
  UpdateButtonUnlock(true);
}

// With check set, the active argument is ignored and worked out from the balance and restItems.
// Without it the caller's value is applied as it is and the hint stays unchanged, which is how
// RandomUnlock locks the button.
void Store::UpdateButtonUnlock(bool check, bool active) {
  if (check) active = UICoin::Balance() >= CurrentItemPrice && !restItems.empty();
  // The line over the buttons says what the unlock does, or why it cannot now.
  if (check && UnlockHint)
    UnlockHint->text = restItems.empty() ? "Every item of this page is yours!"
                       : UICoin::Balance() < CurrentItemPrice
                           ? "Not enough coins yet: an advert gives more!"
                           : "Unlock wins a random item of this page!";
  if (!ButtonUnlock) return;
  ButtonUnlock->interactable = active;
  if (auto* image = ButtonUnlock->gameObject()->GetComponent<Image>())
    if (auto sprite = active ? DefaultBtnSprite : buttonLock) image->sprite = sprite;
}

void Store::NextPage() {
  // createNewPage empties restItems, which RandomUnlock still indexes between its waits, so paging
  // is refused until the animation ends.
  if (AnimRunning) return;
  PlaySelect();
  int e = currentIndex + TotalItemInPage;
  // Stepping past the end of another family leads to the burners. For the burners themselves no
  // end is tested here; createNewPage hides ButtonNext on their last page.
  if (e >= static_cast<int>(NameItems.size()) && curPageType != TabType::Burner) {
    setCurrentTab(TabType::Burner, true);
    return;
  }
  currentIndex = e;
  ++currentPage;
  createNewPage();
}

void Store::BackPage() {
  if (AnimRunning) return;
  PlaySelect();
  if (curPageType == TabType::Burner && currentPage == 1) {
    setCurrentTab(TabType::Decoration, true);
    return;
  }
  currentIndex = std::max(0, currentIndex - TotalItemInPage);
  currentPage = std::max(1, currentPage - 1);
  createNewPage();
}

void Store::ShowMysteryPage() {
  if (AnimRunning) return;
  PlaySelect();
  // The search below reads NameItems and Mysteries, so the burner family has to be loaded first.
  if (curPageType != TabType::Burner) setCurrentTab(TabType::Burner, true);
  int perPage = std::max(TotalItemInPage, 1);
  int size = static_cast<int>(NameItems.size());
  // Walks the catalogue in page-sized steps, with 9 slots first = 0, 9, 18 as pages 1, 2, 3, and
  // stops at the first page made up of mystery items only. If there is none, the page stays as it
  // is.
  for (int first = 0, page = 1; first < size; first += perPage, ++page) {
    bool all = true;
    for (int c = first; c < std::min(first + perPage, size); ++c)
      all = all && c < static_cast<int>(Mysteries.size()) && Mysteries[c];
    if (!all) continue;
    currentIndex = first;
    currentPage = page;
    createNewPage();
    return;
  }
}

// --- buying -----------------------------------------------------------------

void Store::UnlockRandomItem() {
  // Nothing is paid here. These tests only decide whether the animation may start, and Purchase
  // checks the payment again when it ends.
  if (AnimRunning || restItems.empty()) return;
  if (jObject.is_object() && jObject.size() >= NameItems.size()) return;
  if (UICoin::Balance() < CurrentItemPrice) return;
  StartCoroutine(RandomUnlock(kUnlockSteps, kUnlockStepDelay));
  if (UICoin::instance) PlaySelect();
}

engine::Task Store::RandomUnlock(int steps, float delay) {
  UpdateButtonUnlock(false, false);
  // While this is set, paging, selecting, adverts, closing and a second unlock are refused.
  AnimRunning = true;
  int winner = 0;
  // A single candidate only gets a wait: the loop below looks for a pick that differs from the
  // previous one, and with one item it would not end.
  if (restItems.size() == 1) {
    co_await engine::Seconds(delay);
  } else {
    int previous = -1;
    for (int s = 0; s < steps; ++s) {
      int pick = previous;
      while (pick == previous) pick = engine::Random::Range(0, static_cast<int>(restItems.size()));
      // Puts the slot lit before back to its unowned look and empties its name, so that one slot
      // at a time appears chosen.
      if (previous >= 0) {
        RestItem& old = restItems[previous];
        if (old.control) old.control->NameItem.clear();
        if (old.icon) old.icon->gameObject()->SetActive(false);
        SetSprite(old.background.get(), spriteRandom, false);
      }
      RestItem& lit = restItems[pick];
      if (lit.control) lit.control->NameItem = NameItems[lit.index];
      if (lit.icon) lit.icon->gameObject()->SetActive(false);
      SetSprite(lit.background.get(), spriteRandomSelect, false);
      if (SoundManager::instance) SoundManager::instance->PlaySound_Pop6();
      previous = pick;
      co_await engine::Seconds(delay);
    }
    // The slot lit last is the one that is won.
    winner = previous;
  }
  Purchase(restItems[winner]);
}

void Store::Purchase(const RestItem& winner) {
  // The name is copied because winner refers to an entry of restItems, which createNewPage clears.
  // After AddNewSlot the winner must not be read again.
  const std::string name = NameItems[winner.index];
  PurchaseId event = PurchaseEventId(curPageType, name, currentPage);
  if (!event.id.empty() && SdkAnalytics::instance)
    SdkAnalytics::instance->AnalyticsSpendVirtualCurrency(event.id, event.category,
                                                          CurrentItemPrice);
  // Must be cleared before SelectItem is called below, which returns at once while the animation
  // flag is set.
  AnimRunning = false;
  // The coins, the item and its selection commit together.
  engine::PrefsBatch batch;
  bool paid = UICoin::instance ? UICoin::instance->Buy(CurrentItemPrice)
                               : UICoin::Balance() >= CurrentItemPrice;
  if (!paid) {
    // The balance changed under the animation: nothing is granted.
    createNewPage();
    return;
  }
  // Without a UICoin instance the balance was only compared above, so the price is taken here.
  // This has to come before AddNewSlot, whose createNewPage sets CurrentItemPrice to the price of
  // the next item.
  if (!UICoin::instance) {
    UICoin::AddToBalance(-CurrentItemPrice);
  }
  AddNewSlot(keyStore, winner.index, name);
  SelectItem(name);
  UpdateButtonUnlock(true);
  if (SoundManager::instance) SoundManager::instance->PlaySound_pay_coin();
}

void Store::AddNewSlot(std::string_view key, int index, const std::string& name) {
  if (!ItemFamily::IsFamilyKey(key)) return;
  if (!ItemFamily::AddNewSlot(key, index, name)) return;  // a duplicate: warned, unchanged
  // An item of another family is only stored. For the family on show, the owned items are read
  // again and the page rebuilt.
  if (key == keyStore) {
    jObject = ItemFamily::Owned(keyStore);
    createNewPage();
  }
}

void Store::SelectItem(const std::string& name) {
  if (name.empty() || AnimRunning) return;
  int index =
      static_cast<int>(std::find(NameItems.begin(), NameItems.end(), name) - NameItems.begin());
  // An index equal to the size means the loaded names do not hold the item, so its place is looked
  // up by key instead. A negative result is stored as 0.
  if (index >= static_cast<int>(NameItems.size())) index = CatalogueIndex(keyStore, name);
  ItemFamily::SetSelectedItem(keyStore, std::max(index, 0), name);
  MarkSelected();
  // The click event goes out only for a family that also has an open handler.
  if (OpenEventOf(curPageType))
    if (auto& click = ClickEventOf(curPageType)) click(name);
}

void Store::onClickItem(const std::string& name) {
  SelectItem(name);
  PlaySelect();
}

void Store::WatchAds() {
  if (AnimRunning) return;
  PlaySelect();
  if (!SdkAds::instance) return;
  // Stays off until the advert reports back, so a second one cannot be started from this button
  // meanwhile.
  if (ButtonWatchAds) ButtonWatchAds->interactable = false;
  // The callback may come after the store is gone, so it tests this reference before touching any
  // member.
  engine::Ref<Store> self(this);
  // Copied so that the amount paid is the one on offer when the advert began; onShow may set
  // WatchAdsReward anew.
  int reward = WatchAdsReward;
  SdkAds::instance->ShowRewardedAd([self, reward](bool success) {
    if (!self) return;
    // Switched on before success is tested, so the player can try again after an advert that
    // failed.
    if (self->ButtonWatchAds) self->ButtonWatchAds->interactable = true;
    if (!success) return;
    if (UICoin::instance) {
      UICoin::instance->UpdateCoin(reward);
      if (self->ButtonWatchAds)
        UICoin::instance->playCoinAnimation(kAdvertCoins,
                                            {self->ButtonWatchAds->transform().position()});
    } else {
      UICoin::AddToBalance(reward);
    }
    // The higher balance may now cover the price, so the button and its hint are worked out again.
    self->UpdateButtonUnlock(true);
    if (SdkAnalytics::instance) {
      SdkAnalytics::instance->AnalyticsEarnVirtualCurrency("ad", reward);
      SdkAnalytics::instance->AnalyticsLogEventDadPlayReward("ad");
    }
    if (SoundManager::instance) SoundManager::instance->PlaySound_get_coin();
  });
}

// --- opening and closing ----------------------------------------------------

void Store::onShow() {
  // Runs over a copy of the map, so a listener may add or remove entries while it is being called.
  for (auto& [id, listener] : std::map(openStoreEvent)) listener();
  isOpenStore = true;
  // The first function reports whether the store is still open, and the second closes it. During
  // an unlock onClose returns early, yet the handler still gives true.
  BackStack::Push(
      this, [this] { return isOpenStore; },
      [this] {
        onClose();
        return true;
      });
  ShowOutside(false);
  if (auto* panel = gameObject()->GetChild(0)) panel->SetActive(true);
  setOpenEvent(curPageType);
  setItemPrice();
  PlaySelect();
  // Keeps the configured reward between 1 and 1000: 0 becomes 1 and 5000 becomes 1000.
  WatchAdsReward = std::clamp(DataConfig::Get_Burner_WatchAdsSetCoin(), 1, 1000);
  if (WatchAdsPrice) WatchAdsPrice->text = engine::Str("+", WatchAdsReward);
}

void Store::onClose() {
  if (AnimRunning) return;
  for (auto& [id, listener] : std::map(closeStoreEvent)) listener();
  isOpenStore = false;
  ShowOutside(true);
  if (auto* panel = gameObject()->GetChild(0)) panel->SetActive(false);
  FireClose(curPageType);
  // Leaving from the burners also sends the decorations' close event.
  if (curPageType == TabType::Burner) FireClose(TabType::Decoration);
  if (SoundManager::instance) SoundManager::instance->PlaySound_CLOSE();
}

void Store::reloadStore() {
  currentIndex = 0;
  jObject = ItemFamily::Owned(keyStore);
  // Null means nothing is stored for this family yet. With FreeFirstItem set, the first catalogue
  // item is then given and selected in one batch.
  if (jObject.is_null()) {
    if (FreeFirstItem && !NameItems.empty()) {
      engine::PrefsBatch batch;
      AddNewSlot(keyStore, 0, NameItems[0]);
      // Written directly, so no click event goes out at this point; the SelectItem call below
      // sends it once the selection is read back.
      ItemFamily::SetSelectedItem(keyStore, 0, NameItems[0]);
      jObject = ItemFamily::Owned(keyStore);
    } else {
      createNewPage();
    }
  }
  int index = ItemFamily::SelectedIndex(keyStore);
  if (index >= 0 && index < static_cast<int>(NameItems.size())) SelectItem(NameItems[index]);
  createNewPage();
}

}  // namespace ember
