/*
 * Works out whether a key stays, which items a chest may offer, and how the mystery bar advances.
 * Nothing is kept between calls: rolls, item names and owned items come in as functions, and the
 * ignore list is passed in and returned as text. ChestCandidates gathers unowned items from
 * category pages, and AllowedCandidates drops the ignored names from such a list.
 */
#include "progression/bonus_rules.h"

#include <algorithm>
#include <charconv>

#include "progression/item_family.h"

namespace ember::bonus {

bool KeyStays(const KeyChance& c, const std::function<float()>& roll) {
  if (c.keysHeld > kMaxKeys - 1 || c.level == c.latestKeyLevel || c.disabled) return false;
  // On an odd level a failed consecutive roll is followed by a second one. With independent
  // uniform rolls over 0..1 and a rate of 0.5, that makes 0.75 on odd levels and 0.5 on even ones.
  // Without consecutive, even levels never keep the key.
  if (c.consecutive && roll() <= c.rate) return true;
  return c.level % 2 == 1 && roll() <= c.rate;
}

namespace {

// The page number after the family prefix, or 0 when it does not parse.
int PageNumber(std::string_view category, std::string_view prefix) {
  size_t at = category.find(prefix);
  std::string_view digits = category.substr(at + prefix.size());
  int page = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), page);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return page;
}

}  // namespace

std::vector<ChestCandidate> ChestCandidates(
    std::string_view categories,
    const std::function<const std::vector<std::string>&(std::string_view)>& names,
    const std::function<nlohmann::ordered_json(std::string_view)>& owned) {
  std::vector<ChestCandidate> out;
  size_t start = 0;
  while (start <= categories.size()) {
    size_t comma = categories.find(',', start);
    std::string_view category = categories.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    start = comma == std::string_view::npos ? categories.size() + 1 : comma + 1;
    if (category.size() <= 1) continue;
    std::string_view keyStore, prefix;
    if (category.find('b') != std::string_view::npos) {
      keyStore = ItemFamily::kBurners;
      prefix = "b";
    } else if (category.find("item") != std::string_view::npos) {
      keyStore = ItemFamily::kDecorations;
      prefix = "item";
    } else {
      continue;
    }
    int page = PageNumber(category, prefix);
    const std::vector<std::string>& family = names(keyStore);
    int first = (page - 1) * kPageSize;
    // Pages count from 1, so page 2 starts at index kPageSize. Page 0 stands for an unreadable
    // number.
    if (page <= 0 || first >= static_cast<int>(family.size())) continue;
    int last = std::min(page * kPageSize, static_cast<int>(family.size()));
    nlohmann::ordered_json have = owned(keyStore);
    for (int i = first; i < last; ++i) {
      // Owned items are keyed by their index as text, "12" for index 12; anything but an object
      // counts as owning nothing.
      if (have.is_object() && have.contains(std::to_string(i))) continue;
      out.push_back({i, std::string(keyStore), family[i]});
    }
  }
  return out;
}

std::vector<ChestCandidate> AllowedCandidates(const std::vector<ChestCandidate>& all,
                                              std::string_view ignoreList) {
  std::vector<ChestCandidate> out;
  for (const ChestCandidate& c : all)
    if (ignoreList.find(c.name + ",") == std::string_view::npos) out.push_back(c);
  return out;
}

std::string WithIgnored(std::string ignoreList, std::string_view name) {
  // Each name is stored with its comma, as in "A,B,", so adding B again changes nothing.
  std::string entry = std::string(name) + ",";
  if (!name.empty() && ignoreList.find(entry) == std::string::npos) ignoreList += entry;
  return ignoreList;
}

std::string WithoutIgnored(std::string ignoreList, std::string_view name) {
  std::string entry = std::string(name) + ",";
  // The empty name is excluded because its entry would be a bare comma, and every separator would
  // be erased.
  for (size_t at; !name.empty() && (at = ignoreList.find(entry)) != std::string::npos;)
    ignoreList.erase(at, entry.size());
  return ignoreList;
}

// With switchTimes 3, counts 0, 1 and 2 use first, and 3 onwards use second.
int MysteryIncrement(int unlockedSoFar, int switchTimes, int first, int second) {
  return unlockedSoFar < switchTimes ? first : second;
}

std::vector<int> MysteryBarSteps(int from, int increment) {
  int to = std::min(from + std::max(increment, 0), 100);
  int step = (to - from) / kBarSteps;
  std::vector<int> shown;
  for (int i = 1; i <= kBarSteps; ++i) shown.push_back(from + step * i);
  // The division drops the remainder, so the exact end is added. From 90 with increment 25, the
  // end is capped at 100.
  shown.push_back(to);
  return shown;
}

}  // namespace ember::bonus
