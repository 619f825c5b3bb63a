/*
 * Builds the fixed lists of burners, decorations, nozzles and kitchen knives, and copies them into
 * the store's catalogue. Each list is made by MakeFamily on the first call of its accessor and
 * then kept in a function-local static, so references and pointers into it stay valid afterwards.
 * Looks are worked out from an item's position in its list, so changing a count, shift or order
 * changes names or colours. Lookups by family key or item name go through the same accessors.
 */
#include "content/catalogue/catalogue.h"

#include "platform/engine/resources.h"
#include "progression/item_family.h"
#include "progression/store.h"

namespace ember::content {

using engine::Color;

namespace {

// Warm metal and enamel colours that read well on the dark griddle.
const Color kBurnerBodies[] = {
    Color::Bytes(224, 72, 56),  Color::Bytes(242, 150, 48),  Color::Bytes(70, 150, 220),
    Color::Bytes(96, 186, 110), Color::Bytes(150, 96, 200),  Color::Bytes(240, 200, 60),
    Color::Bytes(60, 190, 190), Color::Bytes(236, 110, 160), Color::Bytes(120, 128, 140),
};
const Color kAccents[] = {
    Color::Bytes(250, 235, 210), Color::Bytes(60, 60, 70),  Color::Bytes(255, 214, 90),
    Color::Bytes(210, 220, 230), Color::Bytes(140, 90, 50), Color::Bytes(255, 255, 255),
};

// Names count from 1 while the looks use the index from 0. For burners, i = 10 gives
// "burnerGroup11" with body 10 % 9 = 1, accent (10 / 3) % 6 = 3 and shape 10 % 3 = 1. A negative
// mysteryFrom means no mysteries; shapes must not be zero, and colourShift must not be negative.
std::vector<CatalogueItem> MakeFamily(std::string_view prefix, int count, int mysteryFrom,
                                      int shapes, int colourShift) {
  std::vector<CatalogueItem> items;
  for (int i = 0; i < count; ++i) {
    CatalogueItem item;
    item.name = std::string(prefix) + std::to_string(i + 1);
    item.mystery = mysteryFrom >= 0 && i >= mysteryFrom;
    // The 9 here and the 6 below are the lengths of the colour tables and must change with them.
    item.body = kBurnerBodies[(i + colourShift) % 9];
    item.accent = kAccents[(i / 3 + colourShift) % 6];
    item.shape = i % shapes;
    items.push_back(item);
  }
  return items;
}

}  // namespace

const std::vector<CatalogueItem>& Burners() {
  static const std::vector<CatalogueItem> items = [] {
    auto list = MakeFamily("burnerGroup", 27, 18, 3, 0);
    // The mystery page glows in gold and violet.
    for (size_t i = 18; i < list.size(); ++i) {
      // This loop starts at the same 18 that is passed as mysteryFrom, so exactly the mystery
      // items are recoloured; keep the two equal. Index 18, "burnerGroup19", gets the dark body
      // and index 19 the violet one.
      list[i].accent = Color::Bytes(255, 206, 64);
      list[i].body = i % 2 ? Color::Bytes(120, 70, 190) : Color::Bytes(40, 40, 52);
    }
    return list;
  }();
  return items;
}

const std::vector<CatalogueItem>& Decorations() {
  static const std::vector<CatalogueItem> items = [] {
    // Every decoration is sold in the store: the mystery bonus offers only
    // burners, so a mystery decoration could never be had.
    return MakeFamily("TableAccessory_", 18, -1, 6, 2);
  }();
  return items;
}

const std::vector<CatalogueItem>& Nozzles() {
  static const std::vector<CatalogueItem> items = MakeFamily("Nozzle_", 9, -1, 3, 4);
  return items;
}

const std::vector<CatalogueItem>& KitchenKnifes() {
  static const std::vector<CatalogueItem> items = MakeFamily("kitchenKnife_", 9, -1, 3, 6);
  return items;
}

const std::vector<CatalogueItem>& FamilyByKey(std::string_view keyStore) {
  // An unknown key yields this shared empty list, which being static can be returned by reference.
  static const std::vector<CatalogueItem> none;
  if (keyStore == ItemFamily::kBurners) return Burners();
  if (keyStore == ItemFamily::kDecorations) return Decorations();
  if (keyStore == ItemFamily::kNozzles) return Nozzles();
  if (keyStore == ItemFamily::kKitchenKnifes) return KitchenKnifes();
  return none;
}

// Searches by exact name, family by family, and returns null when nothing matches. The pointer
// leads into a static list, so the caller must not free it.
const CatalogueItem* FindItem(std::string_view name) {
  for (const auto* family : {&Burners(), &Decorations(), &Nozzles(), &KitchenKnifes()})
    for (const auto& item : *family)
      if (item.name == name) return &item;
  return nullptr;
}

std::string ItemSpriteName(std::string_view itemName) {
  return "Item_" + std::string(itemName);
}

void FillStoreCatalogue(Store& store) {
  auto fill = [](StoreCatalogue& out, const std::vector<CatalogueItem>& items) {
    // Clearing first lets the catalogue be filled again without doubling entries. The three lists
    // run in parallel: index i means the same item in each.
    out.names.clear();
    out.mysteries.clear();
    out.sprites.clear();
    for (const auto& item : items) {
      out.names.push_back(item.name);
      out.mysteries.push_back(item.mystery);
      // The sprite is looked up now and the result stored, so item pictures need to be registered
      // before this runs.
      out.sprites.push_back(engine::Resources::GetSprite(ItemSpriteName(item.name)));
    }
  };
  fill(store.burners, Burners());
  fill(store.decorations, Decorations());
  fill(store.nozzles, Nozzles());
  fill(store.kitchenKnifes, KitchenKnifes());
}

}  // namespace ember::content
