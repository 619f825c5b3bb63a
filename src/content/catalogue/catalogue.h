// The item catalogue: the burners, table decorations, hose nozzles and kitchen
// knives a player can own, in catalogue order, with their mystery flags and
// colours. Pages hold 9 items. The burner models ("burnerGroup/" + name), the
// decoration objects of the sceneries (named after the item), the nozzles
// ("Nozzles/" + name) and the knives ("KnifeSharpening/", "CutFood/" + name)
// are built elsewhere under these same names; the icons are drawn from the
// colours below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace ember {
class Store;
}

namespace ember::content {

inline constexpr int kItemsPerPage = 9;

struct CatalogueItem {
  std::string name;      // "burnerGroup3", "TableAccessory_4", "Nozzle_2", "kitchenKnife_5"
  bool mystery = false;  // unlocked by the mystery bonus only
  engine::Color body;    // main colour of the item's model and icon
  engine::Color accent;  // trim colour
  int shape = 0;         // which icon/model variant of the family (0..n)
};

// Burners: 27 items, pages 1 and 2 for sale, page 3 all mystery burners.
const std::vector<CatalogueItem>& Burners();
// Decorations: 18 items on two pages; a few of page 2 are mystery items.
const std::vector<CatalogueItem>& Decorations();
// Nozzles and knives: 9 items each.
const std::vector<CatalogueItem>& Nozzles();
const std::vector<CatalogueItem>& KitchenKnifes();

// The family list of a store key ("burners", ...); empty for an unknown key.
const std::vector<CatalogueItem>& FamilyByKey(std::string_view keyStore);
// The item of that name in any family, or null.
const CatalogueItem* FindItem(std::string_view name);

// Sprite name of an item's icon: "Item_" + name.
std::string ItemSpriteName(std::string_view itemName);

// Sets up a store's catalogue lists (names, mystery flags and icon sprites, the
// icons being looked up among the registered sprites).
void FillStoreCatalogue(Store& store);

}  // namespace ember::content
