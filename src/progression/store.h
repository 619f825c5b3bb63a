// The item store of the start screen. Today it publishes the catalogue that
// every scene reads (the shared lists below), grants the free first item of
// each family, gives the burner family its first stored selection, and tells
// the start screen whether its panel is open. The paging and buying screen
// builds on the same fields.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace ember {

// One family's catalogue: three parallel lists in catalogue order.
struct StoreCatalogue {
  std::vector<engine::SpritePtr> sprites;  // item pictures
  std::vector<std::string> names;          // item names, following the family's pattern
  std::vector<bool> mysteries;             // true: only the mystery bonus unlocks it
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

  // The catalogue of each family, set up with the scene.
  StoreCatalogue decorations, burners, nozzles, kitchenKnifes;
  bool FreeFirstItem = true;  // the first item of each family is owned from the start
  bool isOpenStore = false;   // the panel is open: the start screen ignores taps

  // Shared copies of the catalogue, published when a store is created, so that
  // scenes after the start screen can use it.
  // They are cleared with the world, like every static of the game.
  static std::vector<std::string> NameBurners, NameDecorations, NameNozzles, NameKitchenKnifes;
  static std::vector<engine::SpritePtr> SpriteBurners, SpriteDecorations, SpriteNozzles,
      SpriteKitchenKnifes;
  static std::vector<bool> MysteryBurners, MysteryDecorations, MysteryNozzles, MysteryKitchenKnifes;

  // Whole-store open and close, for the screens that step aside while it is open.
  static std::map<int, std::function<void()>> openStoreEvent, closeStoreEvent;
  static int AddOpenStoreListener(std::function<void()> listener);
  static int AddCloseStoreListener(std::function<void()> listener);
  static void RemoveStoreListener(int id);

  // The stored selected item of a family ("burners", ...); empty when none.
  static std::string getSelectedItem(std::string_view keyStore);
  // The catalogue index of a name in the family of `keyStore`, or -1.
  static int CatalogueIndex(std::string_view keyStore, std::string_view name);
  // The shared name list of a family key; empty for an unknown key.
  static const std::vector<std::string>& PublishedNames(std::string_view keyStore);
  // Puts the catalogue into the shared lists.
  void Publish() const;

  void onShow();   // opens the panel (its first child)
  void onClose();  // closes it

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  const StoreCatalogue& Family(std::string_view keyStore) const;
  static int nextListenerId_;
};

}  // namespace ember
