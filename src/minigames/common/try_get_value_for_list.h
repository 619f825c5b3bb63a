// Safe lookups into a list by index: a missing list, a negative index or one
// past the end is "out of range" instead of undefined behaviour.
#pragma once

#include <vector>

namespace ember::MiniGame {

struct TryGetValueForList {
  template <typename T>
  static bool IsIndexOutOfRange(const std::vector<T>* list, int index) {
    return !list || index < 0 || index >= static_cast<int>(list->size());
  }

  // Also out of range when the element itself is missing (a null handle or pointer).
  template <typename T>
  static bool IsIndexOutOfRangeOrNull(const std::vector<T>* list, int index) {
    return IsIndexOutOfRange(list, index) || !(*list)[index];
  }

  // false and an empty value when out of range, else true and the element.
  template <typename T>
  static bool TryGetValue(const std::vector<T>* list, int index, T& value) {
    if (IsIndexOutOfRange(list, index)) {
      value = T{};
      return false;
    }
    value = (*list)[index];
    return true;
  }
};

}  // namespace ember::MiniGame
