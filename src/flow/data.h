// Typed access to the core player values in the preferences store, and to its
// JSON-valued entries. Reads go to the store every time; writes save at once.
// A Data component copies the level and the switches into Global when created,
// so each start screen begins with the stored level.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

class Data : public engine::Component {
 public:
  void Awake() override;

  static int Coin();  // coin balance, 0 when absent
  static void SetCoin(int value);
  static int CurrentLevel();  // next level to play, 1 when absent
  static void SetCurrentLevel(int value);
  static int CurrentVipLevel();  // next VIP level index, 1 when absent
  static void SetCurrentVipLevel(int value);
  static bool isSoundOn();  // any non-zero stored value is on; on when absent
  static void SetisSoundOn(bool on);
  static bool isVibrationOn();  // as isSoundOn
  static void SetisVibrationOn(bool on);

  // The JSON object stored under `key`, or nothing when absent, empty or unreadable.
  static std::optional<nlohmann::json> getJsonData(std::string_view key);
  static void setJsonData(std::string_view key, const nlohmann::json& object);

  // Writes that belong with a reward still to come: the next level's numbers
  // (and the offer's gift) are kept at the level's end and written in the same
  // commit as the level's coins (WriteHeld), or at the latest when the next
  // Data component is created; a game killed in between plays the level again.
  static void HoldUntilReward(std::function<void()> writes);
  static void WriteHeld();

  // Whether the level being played (Global::_curLevel) has paid the coins of
  // the mini-game of `processType` already; MarkMiniGamePaid notes it, in the
  // caller's commit. A new level number starts with none paid.
  static bool MiniGamePaid(int processType);
  static void MarkMiniGamePaid(int processType);
  static void ForgetMiniGamesPaid();  // a retry plays the level's mini-games afresh

  // Writes an integer and saves (every write of the game saves at once).
  static void SaveInt(std::string_view key, int value);
  static void SaveString(std::string_view key, std::string_view value);
};
