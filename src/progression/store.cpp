/*
 * Holds the store's catalogue tables, its listeners and its start-up. One table row per item
 * family ties a tab type and a storage key to that family's catalogue, page record, events and
 * shared lists, and the lookups go through it. Awake publishes this store's catalogues to the
 * static lists, which can be read without a store. Start then grants the free first items, opens
 * the burner tab and follows advert readiness; the grants must precede the tab, since loading it
 * reads what is owned.
 */
#include "progression/store.h"

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progression/item_family.h"
#include "services/sdk_ads.h"

namespace ember {

std::vector<std::string> Store::NameBurners, Store::NameDecorations, Store::NameNozzles,
    Store::NameKitchenKnifes;
std::vector<engine::SpritePtr> Store::SpriteBurners, Store::SpriteDecorations, Store::SpriteNozzles,
    Store::SpriteKitchenKnifes;
std::vector<bool> Store::MysteryBurners, Store::MysteryDecorations, Store::MysteryNozzles,
    Store::MysteryKitchenKnifes;
std::map<int, std::function<void()>> Store::openStoreEvent, Store::closeStoreEvent;
// One counter serves both listener maps, so an id belongs to a single listener. The world reset
// leaves it running, so an id kept from before the reset cannot remove a newer listener.
int Store::nextListenerId_ = 1;

namespace {
// Returned by reference from PublishedNames, so it has to live as long as the program.
const std::vector<std::string> kNoNames;

const int kResetHook = engine::World::AddResetHook([] {
  Store::instance = nullptr;
  Store::ClearPublished();
  Store::openStoreEvent.clear();
  Store::closeStoreEvent.clear();
});
}  // namespace

int Store::AddOpenStoreListener(std::function<void()> listener) {
  int id = nextListenerId_++;
  openStoreEvent[id] = std::move(listener);
  return id;
}

int Store::AddCloseStoreListener(std::function<void()> listener) {
  int id = nextListenerId_++;
  closeStoreEvent[id] = std::move(listener);
  return id;
}

// The caller need not say which map the id came from: erasing an absent key does nothing.
void Store::RemoveStoreListener(int id) {
  openStoreEvent.erase(id);
  closeStoreEvent.erase(id);
}

std::string Store::getSelectedItem(std::string_view keyStore) {
  return ItemFamily::SelectedItem(keyStore);
}

// The Store::* fields are pointers to members and need a store to be applied to. The last three
// point at static lists, so ClearPublished and PublishedNames work without one.
struct Store::FamilyMembers {
  TabType type;
  std::string_view key;
  StoreCatalogue Store::*catalogue;
  PageRecord Store::*record;
  std::function<void()> Store::*openEvent;
  std::function<void()> Store::*closeEvent;
  std::function<void(const std::string&)> Store::*clickEvent;
  std::vector<std::string>* names;
  std::vector<engine::SpritePtr>* sprites;
  std::vector<bool>* mysteries;
};

// Burners first: a tab or key of no family answers the burners.
const Store::FamilyMembers Store::kFamilies[4] = {
    {TabType::Burner, ItemFamily::kBurners, &Store::burners, &Store::oldBurnerPage,
     &Store::openStoreBurnersEvent, &Store::closeStoreBurnersEvent, &Store::onClickBurnersEvent,
     &Store::NameBurners, &Store::SpriteBurners, &Store::MysteryBurners},
    {TabType::Decoration, ItemFamily::kDecorations, &Store::decorations, &Store::oldDecorationPage,
     &Store::openStoreDecorationsEvent, &Store::closeStoreDecorationsEvent,
     &Store::onClickDecorationsEvent, &Store::NameDecorations, &Store::SpriteDecorations,
     &Store::MysteryDecorations},
    {TabType::Nozzle, ItemFamily::kNozzles, &Store::nozzles, &Store::oldNozzlePage,
     &Store::openStoreNozzlesEvent, &Store::closeStoreNozzlesEvent, &Store::onClickNozzlesEvent,
     &Store::NameNozzles, &Store::SpriteNozzles, &Store::MysteryNozzles},
    {TabType::KitchenKnife, ItemFamily::kKitchenKnifes, &Store::kitchenKnifes,
     &Store::oldKitchenKnifePage, &Store::openStoreKitchenKnifesEvent,
     &Store::closeStoreKitchenKnifesEvent, &Store::onClickKitchenKnifesEvent,
     &Store::NameKitchenKnifes, &Store::SpriteKitchenKnifes, &Store::MysteryKitchenKnifes},
};

// TabType::MysteryBunner has no row of its own, so it ends at the fallback and shares the burners'
// catalogue, page record and events.
const Store::FamilyMembers& Store::MembersOf(TabType type) {
  for (const FamilyMembers& family : kFamilies)
    if (family.type == type) return family;
  return kFamilies[0];
}

const Store::FamilyMembers& Store::MembersOf(std::string_view keyStore) {
  for (const FamilyMembers& family : kFamilies)
    if (family.key == keyStore) return family;
  return kFamilies[0];
}

std::string_view Store::KeyOf(TabType type) {
  return MembersOf(type).key;
}

const StoreCatalogue& Store::Family(TabType type) const {
  return this->*MembersOf(type).catalogue;
}

// Returns a reference into this store, so a write through it changes the family's remembered page.
Store::PageRecord& Store::RecordOf(TabType type) {
  return this->*MembersOf(type).record;
}

std::function<void()>& Store::OpenEventOf(TabType type) {
  return this->*MembersOf(type).openEvent;
}

std::function<void()>& Store::CloseEventOf(TabType type) {
  return this->*MembersOf(type).closeEvent;
}

std::function<void(const std::string&)>& Store::ClickEventOf(TabType type) {
  return this->*MembersOf(type).clickEvent;
}

void Store::ClearPublished() {
  for (const FamilyMembers& family : kFamilies) {
    family.names->clear();
    family.sprites->clear();
    family.mysteries->clear();
  }
}

// Unlike MembersOf, an unknown key does not fall back to the burners here. It gives an empty list,
// so CatalogueIndex answers -1 instead of an index in the wrong family.
const std::vector<std::string>& Store::PublishedNames(std::string_view keyStore) {
  for (const FamilyMembers& family : kFamilies)
    if (family.key == keyStore) return *family.names;
  return kNoNames;
}

// The match is exact, and if a name occurs twice the lower index is returned.
int Store::CatalogueIndex(std::string_view keyStore, std::string_view name) {
  const auto& names = PublishedNames(keyStore);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

// Burners have two rows and the other families three. The burner rows equal the last two
// decoration rows, so a change to one table does not carry over to the other.
const std::vector<Store::PriceRow> Store::BurnersPrice = {
    {100, 150, 200, 200, 200, 250, 250, 250, 300}, {200, 250, 250, 300, 300, 350, 350, 350, 400}};
const std::vector<Store::PriceRow> Store::DecorationsPrice = {
    {100, 100, 150, 150, 150, 200, 200, 200, 250},
    {100, 150, 200, 200, 200, 250, 250, 250, 300},
    {200, 250, 250, 300, 300, 350, 350, 350, 400}};
// These two are copies made during static initialisation, which runs in order of definition within
// a source file. DecorationsPrice must therefore stay above them, or they would copy an empty
// table.
const std::vector<Store::PriceRow> Store::NozzlePrice = Store::DecorationsPrice;
const std::vector<Store::PriceRow> Store::KitchenKnifesPrice = Store::DecorationsPrice;

const StoreCatalogue& Store::Family(std::string_view keyStore) const {
  return this->*MembersOf(keyStore).catalogue;
}

// Assigns whole lists instead of appending, so publishing again replaces the old entries and the
// three lists of a family stay parallel.
void Store::Publish() const {
  for (const FamilyMembers& family : kFamilies) {
    const StoreCatalogue& catalogue = this->*family.catalogue;
    *family.names = catalogue.names;
    *family.sprites = catalogue.sprites;
    *family.mysteries = catalogue.mysteries;
  }
}

void Store::Awake() {
  instance = this;
  Publish();
}

void Store::Start() {
  // Free first items, in the family order the store has always used; the
  // selection keys are left to the first load of each family.
  for (std::string_view key : {ItemFamily::kDecorations, ItemFamily::kBurners, ItemFamily::kNozzles,
                               ItemFamily::kKitchenKnifes}) {
    const StoreCatalogue& family = Family(key);
    // The empty check also protects names[0] below, which would be out of range for a family
    // without items.
    if (!FreeFirstItem || family.names.empty()) continue;
    auto owned = ItemFamily::Owned(key);
    // A family that already owns something is left alone, so stored purchases are not overwritten.
    // A missing, non-object or empty record counts as owning nothing.
    if (owned.is_object() && !owned.empty()) continue;
    nlohmann::ordered_json first = nlohmann::ordered_json::object();
    // The key is the item's catalogue index written as text: a family whose first name is "A" is
    // stored as {"0": "A"}.
    first["0"] = family.names[0];
    ItemFamily::SetOwned(key, first);
  }
  // The button's own picture becomes the default only if the scene supplied none.
  if (ButtonUnlock && !DefaultBtnSprite)
    if (auto* image = ButtonUnlock->gameObject()->GetComponent<engine::ui::Image>())
      DefaultBtnSprite = image->sprite;
  started_ = true;
  // The burner family is the one shown first: loading it on page 1 selects the
  // item at the stored index, which gives a fresh install its first selection.
  setCurrentTab(TabType::Burner, true);
  if (!Items) {
    // No panel built (a bare store): the burner family still gets its selection.
    setPageTypeData(TabType::Burner);
  }

  if (SdkAds::instance) {
    // The listener can be called after this store is gone, so it holds a checked reference and
    // also tests the button before using it.
    engine::Ref<Store> self(this);
    SdkAds::instance->RewardedAdListen([self](bool loaded) {
      if (!self || !self->ButtonWatchAds) return;
      self->ButtonWatchAds->interactable = loaded;
      if (auto* image = self->ButtonWatchAds->gameObject()->GetComponent<engine::ui::Image>())
        image->sprite = loaded ? self->WatchAdsBtnSprite : self->buttonLock;
    });
  }
}

void Store::OnDestroy() {
  // Another store may have taken over instance in its Awake before this one is destroyed; clearing
  // it unconditionally would drop the live one.
  if (instance.get() == this) instance = nullptr;
}

}  // namespace ember
