// Every tuning number the remote configuration may set plays at both ends of
// the range the game accepts: the bot finishes the levels, mini-games and the
// timed food puzzle included, with the value at its lowest and at its highest.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string_view>

#include "../platform/services/temp_dir.h"
#include "config/data_config_table.h"
#include "platform/engine/prefs/prefs.h"
#include "run_game.h"

namespace {

struct Tuning {
  const char* key;
  bool integer;
  bool ranged;
  double low, high;
};

// clang-format off
#define EMBER_RANGE(low, high) true, low, high
#define EMBER_ROW(name, key, type, def, fallback, remoteType, remoteDefault, range) \
  Tuning{key, std::string_view(#type) == "Int", range},
#define Range EMBER_RANGE
#define NoRange false, 0, 0
const Tuning kTuning[] = {EMBER_TUNING_VALUES(EMBER_ROW)};
#undef Range
#undef NoRange
#undef EMBER_ROW
#undef EMBER_RANGE
// clang-format on

std::string Number(double v, bool integer) {
  char text[32];
  std::snprintf(text, sizeof text, integer ? "%.0f" : "%g", v);
  return text;
}

// The value alone, beside the switches that bring the timed food puzzle in.
std::string Document(const Tuning& t, double v) {
  std::string doc = "{\"parameters\": {";
  for (auto [key, value] : {std::pair<const char*, const char*>{"Burner_SortPuzzleType", "1"},
                            {"Burner_Timelimit_FoodPuzzleProcess", "true"}})
    if (std::string_view(key) != t.key)
      doc += std::string("\"") + key + "\": {\"defaultValue\": {\"value\": \"" + value + "\"}}, ";
  return doc + "\"" + t.key + "\": {\"defaultValue\": {\"value\": \"" + Number(v, t.integer) +
         "\"}}}}";
}

// Plays every ranged value at its lowest (or highest) end on level 5: the
// visit that comes first there plays the grill and every mini-game.
void PlayEveryEnd(bool highest) {
  constexpr int kLevels = 1;
  ServicesTempDir dir;
  struct Case {
    std::string name;
    std::filesystem::path config, data;
    std::unique_ptr<GameProcess> game;
  };
  std::vector<Case> cases;
  for (const Tuning& t : kTuning) {
    if (!t.ranged) continue;
    const double v = highest ? t.high : t.low;
    Case c;
    c.name = std::string(t.key) + "=" + Number(v, t.integer);
    c.config = dir.Write("config" + std::to_string(cases.size()) + ".json", Document(t, v));
    c.data = dir.path / ("data" + std::to_string(cases.size()));
    engine::PrefsStore(c.data / "prefs.db").SetInt("currentLevel", 5);
    cases.push_back(std::move(c));
  }
  ASSERT_GT(cases.size(), 30u);
  constexpr size_t kSideBySide = 4;
  for (size_t first = 0; first < cases.size(); first += kSideBySide) {
    const size_t end = std::min(first + kSideBySide, cases.size());
    for (size_t i = first; i < end; ++i)
      cases[i].game = std::make_unique<GameProcess>(
          std::vector<std::string>{"--headless", "--autoplay", "--levels", std::to_string(kLevels),
                                   "--seed", "1", "--frames", "80000", "--log-level", "error",
                                   "--data-dir", cases[i].data.string(), "--remote-config",
                                   cases[i].config.string()},
          cases[i].data.string() + ".txt");
    for (size_t i = first; i < end; ++i) {
      Case& c = cases[i];
      SCOPED_TRACE(c.name);
      int code = c.game->Wait();
      std::string output = c.game->Output();
      int levels = 0;
      for (size_t at = output.find("{\"level\":"); at != std::string::npos;
           at = output.find("{\"level\":", at + 1))
        ++levels;
      EXPECT_EQ(code, 0) << output;
      EXPECT_EQ(levels, kLevels) << "the bot finishes every level:\n" << output;
      c.game.reset();
    }
  }
}

TEST(TuningEnds, EveryNumberPlaysAtTheLowEndOfItsRange) {
  PlayEveryEnd(false);
}

TEST(TuningEnds, EveryNumberPlaysAtTheHighEndOfItsRange) {
  PlayEveryEnd(true);
}

}  // namespace
