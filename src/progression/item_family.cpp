/*
 * Keeps each family's owned items and selection in the player preferences. Owned parses the stored
 * text afresh on every call and SetOwned writes the whole object back, so AddNewSlot is a read, a
 * change and a write with no cache between them. The selection is stored separately and is not
 * checked against ownership.
 */
#include "progression/item_family.h"

#include "platform/engine/log.h"
#include "platform/engine/prefs/prefs.h"

namespace ember {

namespace {
// The suffix is appended as it stands: "burners" and "SelectedIndex" give "burnersSelectedIndex".
std::string Key(std::string_view keyStore, std::string_view suffix) {
  std::string key(keyStore);
  key += suffix;
  return key;
}
}  // namespace

bool ItemFamily::IsFamilyKey(std::string_view keyStore) {
  return keyStore == kBurners || keyStore == kDecorations || keyStore == kNozzles ||
         keyStore == kKitchenKnifes;
}

nlohmann::ordered_json ItemFamily::Owned(std::string_view keyStore) {
  std::string text = engine::PlayerPrefs::GetString(keyStore, "");
  if (text.empty()) return nullptr;
  // With exceptions off, malformed text gives a discarded value, which the is_object test rejects
  // together with arrays and plain numbers.
  nlohmann::ordered_json parsed =
      nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  // A damaged entry reads as nothing owned rather than stopping the game.
  if (!parsed.is_object()) {
    engine::Debug::LogWarning(engine::Str("owned items of ", keyStore, " are unreadable"));
    return nullptr;
  }
  return parsed;
}

void ItemFamily::SetOwned(std::string_view keyStore, const nlohmann::ordered_json& owned) {
  engine::PlayerPrefs::SetString(keyStore, owned.dump());
  engine::PlayerPrefs::Save();
}

bool ItemFamily::OwnsIndex(std::string_view keyStore, int index) {
  nlohmann::ordered_json owned = Owned(keyStore);
  return owned.is_object() && owned.contains(std::to_string(index));
}

bool ItemFamily::AddNewSlot(std::string_view keyStore, int index, std::string_view name) {
  if (!IsFamilyKey(keyStore)) return false;
  nlohmann::ordered_json owned = Owned(keyStore);
  // Null stands for nothing stored or unreadable text; a new object takes its place and is what
  // gets saved.
  if (!owned.is_object()) owned = nlohmann::ordered_json::object();
  // JSON members are named by strings, so index 7 is stored under "7".
  std::string member = std::to_string(index);
  if (owned.contains(member)) {
    engine::Debug::LogWarning(engine::Str("Key: ", index, " value: ", name, " has exist."));
    return false;
  }
  owned[member] = std::string(name);
  SetOwned(keyStore, owned);
  return true;
}

std::string ItemFamily::SelectedItem(std::string_view keyStore) {
  return engine::PlayerPrefs::GetString(Key(keyStore, "SelectedItem"), "");
}

int ItemFamily::SelectedIndex(std::string_view keyStore) {
  return engine::PlayerPrefs::GetInt(Key(keyStore, "SelectedIndex"), 0);
}

void ItemFamily::SetSelectedItem(std::string_view keyStore, int index, std::string_view name) {
  engine::PlayerPrefs::SetInt(Key(keyStore, "SelectedIndex"), index);
  engine::PlayerPrefs::SetString(Key(keyStore, "SelectedItem"), name);
  engine::PlayerPrefs::Save();
}

}  // namespace ember
