// The four families of owned items and how ownership and selection are
// stored: per family a JSON object from catalogue index (decimal text) to item
// name, plus the selected name and index under the family key + "SelectedItem"
// and + "SelectedIndex". Members keep the order of unlocking. Everything that grants or selects an
// item goes through here so every screen writes the same form.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ember {

namespace ItemFamily {
inline constexpr std::string_view kBurners = "burners";
inline constexpr std::string_view kDecorations = "decorations";
inline constexpr std::string_view kNozzles = "nozzles";
inline constexpr std::string_view kKitchenKnifes = "kitchenknifes";

// Family key + this holds a damaged stored object as it was found.
inline constexpr std::string_view kDamagedSuffix = "Damaged";

// True for one of the four store keys above.
bool IsFamilyKey(std::string_view keyStore);

// The owned items of a family; null when nothing is stored. A damaged stored
// object is repaired on read: its complete pairs are kept and stored again,
// and the damaged text is kept under the family key + kDamagedSuffix.
nlohmann::ordered_json Owned(std::string_view keyStore);
// Every complete "index":"name" pair of a stored text, in order.
nlohmann::ordered_json SalvagePairs(std::string_view text);
void SetOwned(std::string_view keyStore, const nlohmann::ordered_json& owned);
// Whether the family owns the item at this catalogue index.
bool OwnsIndex(std::string_view keyStore, int index);
// Adds index -> name unless the index is already owned (then a warning and no
// change); false when nothing was added.
bool AddNewSlot(std::string_view keyStore, int index, std::string_view name);

// The stored selection; empty name / index 0 when none.
std::string SelectedItem(std::string_view keyStore);
int SelectedIndex(std::string_view keyStore);
void SetSelectedItem(std::string_view keyStore, int index, std::string_view name);
}  // namespace ItemFamily

}  // namespace ember
