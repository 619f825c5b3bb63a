#include "progression/item_family.h"

#include "platform/engine/log.h"
#include "platform/engine/prefs/prefs.h"

#include <regex>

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

nlohmann::ordered_json ItemFamily::SalvagePairs(std::string_view text) {
  // Each complete `"index":"name"` pair, in the order written; a torn tail
  // (the closing quote or brace lost) is left out.
  static const std::regex kPair(R"re("(\d+)"\s*:\s*"((?:[^"\\]|\\.)*)")re");
  nlohmann::ordered_json salvaged = nlohmann::ordered_json::object();
  std::string source(text);
  for (auto it = std::sregex_iterator(source.begin(), source.end(), kPair);
       it != std::sregex_iterator(); ++it) {
    std::string member = (*it)[1].str();
    if (salvaged.contains(member)) continue;  // the first write of an index wins, as in a store
    // The name is read as a JSON string so its escapes mean what they meant.
    std::string quoted(1, '"');
    quoted.append((*it)[2].first, (*it)[2].second).push_back('"');
    nlohmann::json name = nlohmann::json::parse(quoted, nullptr, /*allow_exceptions=*/false);
    if (name.is_string()) salvaged[member] = name.get<std::string>();
  }
  return salvaged;
}

nlohmann::ordered_json ItemFamily::Owned(std::string_view keyStore) {
  std::string text = engine::PlayerPrefs::GetString(keyStore, "");
  if (text.empty()) return nullptr;
  nlohmann::ordered_json parsed =
      nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_object()) return parsed;
  // A damaged entry still holds the player's purchases: keep every complete
  // pair, keep the damaged text itself under a side key so nothing is lost,
  // and store the repaired object so the next read is clean.
  nlohmann::ordered_json salvaged = SalvagePairs(text);
  std::string side = Key(keyStore, kDamagedSuffix);
  engine::PlayerPrefs::SetString(side, text);
  engine::PlayerPrefs::SetString(keyStore, salvaged.dump());
  engine::PlayerPrefs::Save();
  engine::Debug::LogWarning(engine::Str("owned items of ", keyStore, " are unreadable; kept ",
                                        salvaged.size(), " items, the stored text is under ",
                                        side));
  return salvaged;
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
