// Every kitchen mini-game, one line each: its folder, its process type, the
// content builder that registers its template and models, and the bot
// strategy that plays it. The game's boot reads the builders and the bot the
// strategies, each in this order; a new mini-game adds one line here.
//
// X(folder, ProcessType value, builder in ember::content, strategy factory in autoplay)
#pragma once

#define EMBER_MINI_GAMES(X)                                                                  \
  X(cash_register, CashRegister, RegisterCashRegisterContent, MakeCashRegisterStrategy)      \
  X(knife_sharpening, Knifesharpening, RegisterKnifeSharpening, MakeKnifeSharpeningStrategy) \
  X(pouring_water, PouringWater, RegisterPouringWater, MakePouringWaterStrategy)             \
  X(food_puzzle, FoodPuzzle, RegisterFoodPuzzleContent, MakeFoodPuzzleStrategy)              \
  X(washing_up, WashingUp, RegisterWashingUp, MakeWashingUpStrategy)                         \
  X(table_cleaning, TableCleaning, RegisterTableCleaning, MakeTableCleaningStrategy)         \
  X(food_selection, FoodSelection, RegisterFoodSelectionContent, MakeFoodSelectionStrategy)  \
  X(cutting_food, CuttingFood, RegisterCuttingFoodContent, MakeCuttingFoodStrategy)
