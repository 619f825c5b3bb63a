#include "progression/store.h"

#include "progression/item_family.h"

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
  // The burner family is the one shown first: loading it on page 1 selects the
  // item at the stored index, which gives a fresh install its first selection.
  if (ItemFamily::Owned(ItemFamily::kBurners).is_object()) {
    int index = ItemFamily::SelectedIndex(ItemFamily::kBurners);
    if (index >= 0 && index < static_cast<int>(burners.names.size()))
      ItemFamily::SetSelectedItem(ItemFamily::kBurners, index, burners.names[index]);
  }
}

void Store::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void Store::onShow() {
  for (auto& [id, listener] : std::map(openStoreEvent)) listener();
  isOpenStore = true;
  if (auto* panel = gameObject()->GetChild(0)) panel->SetActive(true);
}

void Store::onClose() {
  for (auto& [id, listener] : std::map(closeStoreEvent)) listener();
  isOpenStore = false;
  if (auto* panel = gameObject()->GetChild(0)) panel->SetActive(false);
}

}  // namespace ember
