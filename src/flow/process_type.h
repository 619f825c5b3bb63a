// The kitchen processes of a level. The number is also the step that the
// post-step analytics event reports.
#pragma once

#include <cstdint>

enum class ProcessType : int32_t {
  WashingUp = 1,
  FoodPuzzle = 2,
  CuttingFood = 3,
  Burner = 4,
  Seasoning = 5,
  CashRegister = 6,
  PouringWater = 7,
  TableCleaning = 8,
  Knifesharpening = 9,
  FoodSelection = 10,
  Result = 999,
};
