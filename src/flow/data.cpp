/*
 * Reads and writes the player's progress in the preferences store, and keeps two kinds of reward
 * bookkeeping: writes queued in memory until the coins are paid, and a stored list of the
 * mini-games already paid on the current level. Creating a Data component flushes the queue, then
 * refreshes the cached values in Global.
 */
#include "flow/data.h"

#include "config/prefs_keys.h"
#include "flow/global.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/world.h"

using engine::PlayerPrefs::GetInt;

namespace {
std::vector<std::function<void()>>& Held() {
  static std::vector<std::function<void()>> writes;
  return writes;
}
// Writes still waiting are dropped with their world, so they cannot land in the next one.
const int kResetHook = engine::World::AddResetHook([] { Held().clear(); });

// The finished level's writes forget the marks, so the tag only guards against
// a mark left by a level that ended some other way.
std::string LevelTag() {
  return engine::Str(Global::_curLevel, ":");
}
}  // namespace

void Data::HoldUntilReward(std::function<void()> writes) {
  Held().push_back(std::move(writes));
}

void Data::WriteHeld() {
  if (Held().empty()) return;
  // The batch joins the saves that each write makes into one commit.
  engine::PrefsBatch batch;
  // The queue is emptied before the writes run, so one that holds a further write adds to a fresh
  // list instead of disturbing this loop.
  for (auto& writes : std::exchange(Held(), {})) writes();
}

bool Data::MiniGamePaid(int processType) {
  std::string paid = engine::PlayerPrefs::GetString(PrefsKeys::MiniGamesPaid, "");
  std::string tag = LevelTag();
  // The colon belongs to the match: without it, level 1 would accept a list stored for level 12.
  if (paid.rfind(tag, 0) != 0) return false;
  std::string type = std::to_string(processType);
  // Compares whole entries, so 1 does not match 12. For "7:3,12" on level 7 the entries start at 2
  // and 4; after the last one, at is 7, past the size of 6, and the loop ends.
  for (size_t at = tag.size(); at <= paid.size();) {
    size_t end = std::min(paid.find(',', at), paid.size());
    if (paid.compare(at, end - at, type) == 0) return true;
    at = end + 1;
  }
  return false;
}

void Data::MarkMiniGamePaid(int processType) {
  if (MiniGamePaid(processType)) return;
  std::string paid = engine::PlayerPrefs::GetString(PrefsKeys::MiniGamesPaid, "");
  std::string tag = LevelTag();
  // A list from another level is replaced, not extended: marking 12 turns "7:3" into "7:3,12" on
  // level 7, but into "8:12" on level 8.
  if (paid.rfind(tag, 0) != 0)
    paid = tag;
  else
    paid += ",";
  SaveString(PrefsKeys::MiniGamesPaid, paid + std::to_string(processType));
}

void Data::ForgetMiniGamesPaid() {
  if (engine::PlayerPrefs::HasKey(PrefsKeys::MiniGamesPaid))
    SaveString(PrefsKeys::MiniGamesPaid, "");
}

void Data::Awake() {
  // Must come first: held writes can change the level numbers that are copied into Global below.
  WriteHeld();
  Global::_isSoundOn = isSoundOn();
  Global::_isVibrationOn = isVibrationOn();
  Global::_curLevel = CurrentLevel();
  Global::_curVipLevel = CurrentVipLevel();
}

void Data::SaveInt(std::string_view key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

void Data::SaveString(std::string_view key, std::string_view value) {
  engine::PlayerPrefs::SetString(key, value);
  engine::PlayerPrefs::Save();
}

int Data::Coin() {
  return GetInt(PrefsKeys::currentCoin, 0);
}
void Data::SetCoin(int value) {
  SaveInt(PrefsKeys::currentCoin, value);
}
int Data::CurrentLevel() {
  return GetInt(PrefsKeys::currentLevel, 1);
}
void Data::SetCurrentLevel(int value) {
  SaveInt(PrefsKeys::currentLevel, value);
}
int Data::CurrentVipLevel() {
  return GetInt(PrefsKeys::CurrentVipLevel, 1);
}
void Data::SetCurrentVipLevel(int value) {
  SaveInt(PrefsKeys::CurrentVipLevel, value);
}
bool Data::isSoundOn() {
  return GetInt(PrefsKeys::Sound, 1) != 0;
}
void Data::SetisSoundOn(bool on) {
  SaveInt(PrefsKeys::Sound, on ? 1 : 0);
}
bool Data::isVibrationOn() {
  return GetInt(PrefsKeys::Vibrate, 1) != 0;
}
void Data::SetisVibrationOn(bool on) {
  SaveInt(PrefsKeys::Vibrate, on ? 1 : 0);
}

std::optional<nlohmann::json> Data::getJsonData(std::string_view key) {
  std::string text = engine::PlayerPrefs::GetString(key, "");
  if (text.empty()) return std::nullopt;
  // With exceptions off, a parse failure comes back as a discarded value. Valid JSON that is not
  // an object, such as an array, is refused as well.
  nlohmann::json object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (object.is_discarded() || !object.is_object()) {
    // A damaged entry reads as no items; the owner then starts the family afresh.
    engine::Debug::LogWarning(engine::Str("Data: \"", key, "\" does not hold a JSON object"));
    return std::nullopt;
  }
  return object;
}

void Data::setJsonData(std::string_view key, const nlohmann::json& object) {
  SaveString(key, object.dump());
}
