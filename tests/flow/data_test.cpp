/*
 * Checks the stored player data and its copy in Global's static fields. Data's static accessors
 * read and write PlayerPrefs, while adding a Data component copies the stored values into Global.
 * The later tests cover the Global helpers: haptics, which consult the store and not the copy, and
 * a delay run as a coroutine on a component.
 */
#include "flow/data.h"

#include <gtest/gtest.h>

#include "flow/global.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/services/haptics.h"

using namespace engine;

namespace {

TEST(Data, FreshInstallDefaults) {
  World world;
  EXPECT_EQ(Data::Coin(), 0);
  EXPECT_EQ(Data::CurrentLevel(), 1);
  EXPECT_EQ(Data::CurrentVipLevel(), 1);
  EXPECT_TRUE(Data::isSoundOn());
  EXPECT_TRUE(Data::isVibrationOn());
  EXPECT_FALSE(Data::getJsonData("burners").has_value());
}

TEST(Data, SwitchesReadAnyNonZeroAsOn) {
  World world;
  Data::SetisSoundOn(false);
  EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
  EXPECT_FALSE(Data::isSoundOn());
  PlayerPrefs::SetInt("Sound", 7);
  PlayerPrefs::SetInt("Vibrate", -2);
  EXPECT_TRUE(Data::isSoundOn());
  EXPECT_TRUE(Data::isVibrationOn());
}

TEST(Data, ComponentCopiesStoredValuesIntoGlobal) {
  World world;
  Data::SetCurrentLevel(12);
  Data::SetCurrentVipLevel(3);
  Data::SetisVibrationOn(false);
  // A stale value is planted first, so that reading 12 afterwards proves the component overwrote
  // it.
  Global::_curLevel = 99;
  GameObject::Create("Data")->AddComponent<Data>();
  EXPECT_EQ(Global::_curLevel, 12);
  EXPECT_EQ(Global::_curVipLevel, 3);
  EXPECT_FALSE(Global::_isVibrationOn);
  EXPECT_TRUE(Global::_isSoundOn);
}

TEST(Data, JsonEntriesRoundTripAndDamagedOnesReadAsNone) {
  World world;
  Data::setJsonData("burners", {{"0", "burnerGroup1"}});
  EXPECT_EQ(PlayerPrefs::GetString("burners"), R"({"0":"burnerGroup1"})");
  EXPECT_EQ((*Data::getJsonData("burners"))["0"], "burnerGroup1");
  PlayerPrefs::SetString("nozzles", "{not json");
  // This text is valid JSON, but an array and not an object, and it too reads as none.
  PlayerPrefs::SetString("decorations", "[1,2]");
  EXPECT_FALSE(Data::getJsonData("nozzles").has_value());
  EXPECT_FALSE(Data::getJsonData("decorations").has_value());
}

TEST(Global, VibrationHapticMapsTypeNumbersAndObeysTheStoredSwitch) {
  World world;
  services::RecordingHaptics haptics;
  services::HapticsService::Set(&haptics);
  using K = services::HapticKind;
  // Numbers 1 to 6 each have their own kind; the three outside that range, 0, 7 and -1, fall back
  // to Selection.
  for (int n : {1, 2, 3, 4, 5, 6, 0, 7, -1}) Global::VibrationHaptic(n);
  EXPECT_EQ(haptics.played,
            (std::vector<K>{K::Success, K::Warning, K::Failure, K::LightImpact, K::MediumImpact,
                            K::HeavyImpact, K::Selection, K::Selection, K::Selection}));
  haptics.Clear();
  Data::SetisVibrationOn(false);
  Global::_isVibrationOn = true;  // the store decides, not the cache
  Global::VibrationHaptic(1);
  EXPECT_TRUE(haptics.played.empty());
  // The recorder is a local object, so the service must let go of it before the test returns.
  services::HapticsService::Set(nullptr);
}

TEST(Global, DelayCallsOnceAfterGameTimeAndStopsWithItsComponent) {
  World world;
  auto* owner = GameObject::Create("owner")->AddComponent<Data>();
  int calls = 0;
  owner->StartCoroutine(Global::Delay(0.5f, [&] { ++calls; }));
  // The run stops at 0.45 s, short of the 0.5 s delay, and the next 0.1 s carries it past to 0.55
  // s.
  world.RunSeconds(0.45);
  EXPECT_EQ(calls, 0);
  world.RunSeconds(0.1);
  EXPECT_EQ(calls, 1);
  owner->StartCoroutine(Global::Delay(0.5f, [&] { ++calls; }));
  Destroy(owner->gameObject());
  world.RunSeconds(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
