// The rules behind keys, the chest bonus and the mystery bar, as plain
// functions of their inputs so the screens and the tests share one reading.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ember::bonus {

inline constexpr int kMaxKeys = 3;
inline constexpr int kPageSize = 9;
inline constexpr int kBarSteps = 15;

// Whether a level's key stays. `roll` answers a real in [0, 100]; it is asked
// only while the other conditions hold, once for the consecutive option and
// once more on an odd level.
struct KeyChance {
  int keysHeld = 0;
  int level = 1;
  int latestKeyLevel = 0;
  bool disabled = false;
  bool consecutive = false;
  float rate = 25;
};
bool KeyStays(const KeyChance& chance, const std::function<float()>& roll);

// One catalogue position a chest may hold: its index and its family's store key.
struct ChestCandidate {
  int index = 0;
  std::string keyStore;
  std::string name;
};
// Every unowned position of the listed store pages ("b1,b2,item1"); a page that
// does not parse, is 0 or less or lies beyond its family gives nothing.
// `names` answers a family's catalogue names, `owned` its owned-items object.
std::vector<ChestCandidate> ChestCandidates(
    std::string_view categories,
    const std::function<const std::vector<std::string>&(std::string_view)>& names,
    const std::function<nlohmann::ordered_json(std::string_view)>& owned);
// The candidates whose name is not on the declined list ("a,b,").
std::vector<ChestCandidate> AllowedCandidates(const std::vector<ChestCandidate>& all,
                                              std::string_view ignoreList);
// The declined list with the name added once, or without it.
std::string WithIgnored(std::string ignoreList, std::string_view name);
std::string WithoutIgnored(std::string ignoreList, std::string_view name);

// Percent the mystery bar grows by on this result.
int MysteryIncrement(int unlockedSoFar, int switchTimes, int first, int second);
// The values the bar shows while it grows from `from` by `increment` (capped at
// 100): 15 steps of the whole part of increment / 15, then the exact new value.
std::vector<int> MysteryBarSteps(int from, int increment);

}  // namespace ember::bonus
