// The owned items of a store family, as they are read back from the
// preferences store (a damaged or hand-edited entry must not stop the game).
#include "flow/data.h"
#include "fuzz_target.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs/prefs.h"
#include "progression/item_family.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Debug::SetConsoleEnabled(false), true);
  (void)quiet;
  namespace ItemFamily = ember::ItemFamily;
  engine::PlayerPrefs::SetString(ItemFamily::kBurners, std::string(AsText(data, size)));
  nlohmann::ordered_json owned = ItemFamily::Owned(ItemFamily::kBurners);
  if (!owned.is_null() && !owned.is_object()) __builtin_trap();
  for (int index : {0, 1, 7}) ItemFamily::OwnsIndex(ItemFamily::kBurners, index);
  ItemFamily::AddNewSlot(ItemFamily::kBurners, 3, "burnerGroup3");
  if (!ItemFamily::OwnsIndex(ItemFamily::kBurners, 3)) __builtin_trap();
  ItemFamily::SetSelectedItem(ItemFamily::kBurners, 3, "burnerGroup3");
  Data::setJsonData("decorations", nlohmann::json::object());
  Data::getJsonData(ItemFamily::kBurners);
  return 0;
}
