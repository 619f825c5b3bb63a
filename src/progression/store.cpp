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
int Store::nextListenerId_ = 1;

namespace {
const std::vector<std::string> kNoNames;

const int kResetHook = engine::World::AddResetHook([] {
  Store::instance = nullptr;
  Store::NameBurners.clear();
  Store::NameDecorations.clear();
  Store::NameNozzles.clear();
  Store::NameKitchenKnifes.clear();
  Store::SpriteBurners.clear();
  Store::SpriteDecorations.clear();
  Store::SpriteNozzles.clear();
  Store::SpriteKitchenKnifes.clear();
  Store::MysteryBurners.clear();
  Store::MysteryDecorations.clear();
  Store::MysteryNozzles.clear();
  Store::MysteryKitchenKnifes.clear();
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

void Store::RemoveStoreListener(int id) {
  openStoreEvent.erase(id);
  closeStoreEvent.erase(id);
}

std::string Store::getSelectedItem(std::string_view keyStore) {
  return ItemFamily::SelectedItem(keyStore);
}

const std::vector<std::string>& Store::PublishedNames(std::string_view keyStore) {
  if (keyStore == ItemFamily::kBurners) return NameBurners;
  if (keyStore == ItemFamily::kDecorations) return NameDecorations;
  if (keyStore == ItemFamily::kNozzles) return NameNozzles;
  if (keyStore == ItemFamily::kKitchenKnifes) return NameKitchenKnifes;
  return kNoNames;
}

int Store::CatalogueIndex(std::string_view keyStore, std::string_view name) {
  const auto& names = PublishedNames(keyStore);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

const std::vector<Store::PriceRow> Store::BurnersPrice = {
    {100, 150, 200, 200, 200, 250, 250, 250, 300}, {200, 250, 250, 300, 300, 350, 350, 350, 400}};
const std::vector<Store::PriceRow> Store::DecorationsPrice = {
    {100, 100, 150, 150, 150, 200, 200, 200, 250},
    {100, 150, 200, 200, 200, 250, 250, 250, 300},
    {200, 250, 250, 300, 300, 350, 350, 350, 400}};
const std::vector<Store::PriceRow> Store::NozzlePrice = Store::DecorationsPrice;
const std::vector<Store::PriceRow> Store::KitchenKnifesPrice = Store::DecorationsPrice;

const StoreCatalogue& Store::Family(std::string_view keyStore) const {
  if (keyStore == ItemFamily::kDecorations) return decorations;
  if (keyStore == ItemFamily::kNozzles) return nozzles;
  if (keyStore == ItemFamily::kKitchenKnifes) return kitchenKnifes;
  return burners;
}

void Store::Publish() const {
  NameBurners = burners.names;
  SpriteBurners = burners.sprites;
  MysteryBurners = burners.mysteries;
  NameDecorations = decorations.names;
  SpriteDecorations = decorations.sprites;
  MysteryDecorations = decorations.mysteries;
  NameNozzles = nozzles.names;
  SpriteNozzles = nozzles.sprites;
  MysteryNozzles = nozzles.mysteries;
  NameKitchenKnifes = kitchenKnifes.names;
  SpriteKitchenKnifes = kitchenKnifes.sprites;
  MysteryKitchenKnifes = kitchenKnifes.mysteries;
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
    if (!FreeFirstItem || family.names.empty()) continue;
    auto owned = ItemFamily::Owned(key);
    if (owned.is_object() && !owned.empty()) continue;
    nlohmann::ordered_json first = nlohmann::ordered_json::object();
    first["0"] = family.names[0];
    ItemFamily::SetOwned(key, first);
  }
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
  if (instance.get() == this) instance = nullptr;
}

}  // namespace ember
